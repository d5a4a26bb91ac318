// The nearest-POI view and its panel over the real toolkit: stepping
// through the list both ways, the marks over the map, the distance texts in
// both unit systems, the position the distance is measured from, and the
// panel's moves.
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/tests/subviews/subview_test.h"
#include "road/gui/wm_windows.h"

namespace {

enum Area : int32_t { kSecond, kFirst, kDistance };

class NearestPoi : public SubViewTest {
protected:
    void SetUp() override
    {
        SubViewTest::SetUp();
        ASSERT_EQ(wm_NearPoiPanelCreate(), KTX_SUCCESS);
        // A known start: the border pixels and the later moves are measured from (0, 0).
        wm_NearPoiPanelSetPos(0, 0);
        // This theme name comes back in the recorded "MAPDE_ShowEntitiesOnTop poi" call.
        GuiController().GetMapVariables()->DefaultPoiTheme = "poi";
        view_.Initialise(&Navigator(), &GuiController());
    }
    void TearDown() override
    {
        // Switching the view off also closes its panel, which would otherwise stay open for the
        // next test.
        view_.SetActiveStatus(false);
        PanelTest::TearDown();
    }
    // POIs with ids 11, 12, … east of the vehicle at (1000, 2000), 300 m
    // apart.
    static void List(int count)
    {
        // Appends without emptying the list, so a second call in one test would repeat the ids
        // from 11 on.
        for (int i = 0; i < count; ++i) {
            POIINFO poi;
            poi.poiId = 11 + i;
            poi.x = 1300 + 300 * i;
            poi.y = 2000;
            poi.name = "Fuel " + std::to_string(i);
            poi.roadName = "Main Street";
            Navigator().poiList.pois.push_back(poi);
        }
    }
    // The texts printed into the distance area: number and unit.
    static std::vector<std::string> DistanceTexts()
    {
        std::vector<std::string> texts;
        for (const Print& print : PrintsIn(kDistance)) {
            texts.push_back(print.text);
        }
        return texts;
    }

    CNearPoiView view_;
};

TEST_F(NearestPoi, TheArrowKeysStepThroughTheListAndWrapBothWays)
{
    List(3);
    view_.SetActiveStatus(true);
    const struct {
        int32_t key;
        // Index after the key, each step going on from the one before. Keys 72 and 75 go forward,
        // 77 and 80 back: 72 takes 2 to 0 and 80 takes 0 to 2. Keys 28 and 74 leave the index at
        // 2.
        int16_t index;
    } steps[] = {{72, 1}, {75, 2}, {72, 0}, {80, 2}, {77, 1}, {80, 0}, {77, 2}, {28, 2}, {74, 2}};
    for (const auto& step : steps) {
        Model().prints.clear();
        EXPECT_EQ(view_.ProcessKey(step.key), 0x80000000u);
        EXPECT_EQ(view_.m_selectedIndex, step.index) << step.key;
        // A key that does not move the selection must not redraw the panel either, though the
        // return value is the same.
        const bool moves = step.key == 72 || step.key == 75 || step.key == 77 || step.key == 80;
        EXPECT_EQ(PrintsIn(kFirst), moves ? (Prints{{kFirst, 2, 4, 2, "Fuel " + std::to_string(step.index)}})
                                          : Prints{});
    }
    // Switched off, the selection starts again at the first.
    view_.SetActiveStatus(false);
    EXPECT_EQ(view_.m_selectedIndex, 0);
    EXPECT_FALSE(wm_NearPoiPanelIsShown());
    Model().prints.clear();
    view_.ProcessKey(72);
    EXPECT_EQ(view_.m_selectedIndex, 0) << "an inactive view takes no keys";
    EXPECT_TRUE(Model().prints.empty());
}

TEST_F(NearestPoi, AListOfOneShowsItsPointWithoutMarksAndTheKeysKeepIt)
{
    List(1);
    view_.SetActiveStatus(true);
    EXPECT_EQ(view_.Update(POI_LIST_CHANGED), 0x80000000u);
    EXPECT_FALSE(Recorded("MAPDE_ShowEntitiesOnTop poi"));
    EXPECT_EQ(PrintsIn(kFirst), (Prints{{kFirst, 2, 4, 2, "Fuel 0"}}));
    EXPECT_EQ(PrintsIn(kSecond), (Prints{{kSecond, 2, 4, 2, "Main Street"}}));
    // With one entry both directions wrap from 0 to 0.
    view_.ProcessKey(72);
    view_.ProcessKey(80);
    EXPECT_EQ(view_.m_selectedIndex, 0);
}

TEST_F(NearestPoi, TheOtherPointsAreMarkedOverTheMapAndARefusedMarkIsReported)
{
    List(3);
    view_.SetActiveStatus(true);
    EXPECT_EQ(view_.Update(POI_LIST_CHANGED), 0x80000000u);
    EXPECT_TRUE(Recorded("MAPDE_ShowEntitiesOnTop poi"));
    // Id 11 is the selected point and is left out of the marks; the other two follow in list
    // order.
    EXPECT_EQ(Model().onTop, (std::vector<int32_t>{12, 13}));
    Model().topListTaken = false;
    // Shows first that the view's usual result does not count as fatal, so the next check can tell
    // a refused mark from a normal update.
    EXPECT_FALSE(ktx_IsFatal(0x80000000u));
    EXPECT_TRUE(ktx_IsFatal(view_.Update(POI_LIST_CHANGED)));
    // Other codes draw nothing.
    Model().prints.clear();
    Model().calls.clear();
    EXPECT_EQ(view_.Update(POSITION_UPDATED), 0x80000000u);
    EXPECT_TRUE(Model().prints.empty());
    EXPECT_TRUE(Model().calls.empty());
    // A change of units redraws the texts, unlike the position update above.
    view_.Update(UNITS_CHANGED);
    EXPECT_EQ(PrintsIn(kFirst).size(), 1u);
}

TEST_F(NearestPoi, TheDistanceKeepsOneDecimalAboveAThousandUnitsAndIsNeverRounded)
{
    const struct {
        // Distances come in metres whatever the units. Whole values are cut, so 999.9 prints 999,
        // while the kilometre decimal is formatted to the nearest: 123456 prints 123.5. In units
        // 1, 1000 m still prints in yards and 2000 m in miles.
        float metres;
        int32_t units;
        const char* number;
        const char* unit;
    } rows[] = {{1500.0f, 0, "1.5", "km"},   {999.9f, 0, "999", "m"},     {345.0f, 0, "345", "m"},
                {123456.0f, 0, "123.5", "km"}, {1000.0f, 1, "1085", "yd"}, {2000.0f, 1, "1.2", "Mi"},
                {0.0f, 1, "0", "yd"}};
    for (const auto& row : rows) {
        Model().prints.clear();
        EXPECT_EQ(wm_NearPoiPanelUpdate("first", "second", row.metres, row.units), KTX_SUCCESS);
        // Number and unit share one area, the number at x 2 and the unit at x 42.
        EXPECT_EQ(PrintsIn(kDistance), (Prints{{kDistance, 2, 4, 2, row.number}, {kDistance, 2, 42, 2, row.unit}}))
            << row.metres;
    }
}

TEST_F(NearestPoi, TheDistanceIsFromTheListsCentreWithoutAFixAMatchOrWhenTheListSaysSo)
{
    // The first POI 300 m east of the vehicle, 600 m from the list's centre.
    const struct {
        char fix;
        bool matched;
        uint8_t atCursor;
        // From the vehicle at (1000, 2000) the POI at (1300, 2000) is 300 away; from the centre at
        // (1300, 2600) it is 600. The vehicle counts only with fix '2' or '3', a matched position
        // and searchAtCursor 0.
        const char* distance;
    } rows[] = {{'3', true, 0, "300"}, {'2', true, 0, "300"}, {'1', true, 0, "600"},
                {'0', true, 0, "600"}, {'3', false, 0, "600"}, {'3', true, 1, "600"}};
    List(1);
    Navigator().poiList.centreX = 1300;
    Navigator().poiList.centreY = 2600;
    view_.SetActiveStatus(true);
    for (const auto& row : rows) {
        SetFix(row.fix);
        // Both coordinates at -1 stand for no matched position.
        Navigator().matchedInfo.x = row.matched ? 1000 : -1;
        Navigator().matchedInfo.y = row.matched ? 2000 : -1;
        Navigator().poiList.searchAtCursor = row.atCursor;
        Model().prints.clear();
        EXPECT_EQ(view_.ShowSelectedPoi(), KTX_SUCCESS);
        EXPECT_EQ(DistanceTexts(), (std::vector<std::string>{row.distance, "m"})) << row.fix << row.matched;
    }
}

TEST_F(NearestPoi, AMissingPointOrControllerLeavesThePanelAsItIs)
{
    view_.SetActiveStatus(true);
    Model().prints.clear();
    // The list is still empty, so index 0 has no entry: the call returns without printing.
    EXPECT_EQ(view_.ShowSelectedPoi(), 0x80000000u);
    List(2);
    // Now the list has entries, and the null controller alone stops the drawing.
    view_.Initialise(&Navigator(), nullptr);
    EXPECT_EQ(view_.ShowSelectedPoi(), 0x80000000u);
    EXPECT_TRUE(Model().prints.empty());
}

TEST_F(NearestPoi, UpdatePosReopensAnActivePanelWithTheListAndStoresTheMoveOfAnInactiveOne)
{
    List(2);
    view_.UpdatePos(0, 25);
    int32_t x = -1;
    int32_t y = -1;
    wm_NearPoiPanelGetPos(&x, &y);
    EXPECT_EQ(y, 25);
    EXPECT_FALSE(wm_NearPoiPanelIsShown());

    view_.SetActiveStatus(true);
    // The panel is 60 high and y grows upwards, so its top line lies 59 above its position.
    EXPECT_EQ(Fb(120, 25 + 59), 0x8410) << "the panel's top border";
    Model().calls.clear();
    view_.UpdatePos(0, 25);
    EXPECT_TRUE(Model().calls.empty()) << "the same position changes nothing";
    view_.UpdatePos(0, 0);
    EXPECT_TRUE(wm_NearPoiPanelIsShown());
    // The calls were cleared before the move, so this mark comes from the reopening.
    EXPECT_TRUE(Recorded("MAPDE_ShowEntitiesOnTop poi"));
    EXPECT_EQ(Fb(120, 59), 0x8410);
    view_.Update(POI_LIST_CHANGED);
    ExpectReference(Cut(0, 0, 240, 60), "nearest_poi_panel");
}

} // namespace
