// The junction panel on the screen and its view: the icon table, the fonts
// and places of the distance, the arrival time's cadence, the unit labels,
// when the view opens, moves and closes the panel, and its picture.
#include "road/gui/CurrentWindow.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/GuidanceTexts.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/guidance/guidance_panels.h"
#include "road/navigator/CNavigator.h"
#include "ui/tests/reference_compare.h"

// Checks the junction panel at two levels: direct wm_SchematicPanel calls, and a CSchematicView
// that decides what the panel shows and when. Text is judged by pixels: Written paints the
// expected string with a given font and place into the same window, and that cut is compared with
// the panel's own. Icons are judged by what IconIn finds in the icon area. The window, its shown
// flag and the Guidance() data are shared, so a test has to leave the view off and the panel
// hidden.
extern WD SchematicPanelWD;
extern uint8_t SchematicPanelShown;

namespace {

// With the panel at (0, 0).
constexpr Rect kIconArea{7, 30, 59, 50};
constexpr Rect kRoadArea{7, 5, 228, 20};
constexpr Rect kDistanceArea{66, 45, 67, 34};
constexpr Rect kArrivalArea{138, 32, 48, 20};

class SchematicPanel : public GuidancePanelTest {
protected:
    void SetUp() override
    {
        GuidancePanelTest::SetUp();
        ASSERT_EQ(wm_SchematicPanelCreate(), KTX_SUCCESS);
        wm_SchematicPanelSetPos(0, 0);
    }
    void TearDown() override
    {
        // Show takes 0 to put the panel up and 1 to take it down, the reverse of what the name
        // suggests.
        wm_SchematicPanelShow(1);
        wm_SchematicPanelSetPos(0, 0);
        GuidancePanelTest::TearDown();
    }
    static uint32_t Update(const char* next, int16_t unit = 2, const char* arrival = "10:00")
    {
        return wm_SchematicPanelUpdate("Road", next, unit, arrival, "5.0", 0);
    }
    // Builds the expected image with the panel's own window and text routine, so both sides share
    // the same font rendering. It paints over the live panel: an image of what the panel showed
    // has to be cut before this call.
    static Rgb565Image Written(int32_t area, const Rect& r, int32_t font, int32_t x, int32_t y, const char* text)
    {
        WN_WinRefresh(&SchematicPanelWD, 0, &scrfull);
        EXPECT_EQ(panel_WriteText(&SchematicPanelWD, area, panel_Font(font, 0), x, y, text), KTX_SUCCESS);
        WN_WinRefresh(&SchematicPanelWD, 1, &scrfull);
        return CutArea(r);
    }
    static int32_t LabelText(int32_t label)
    {
        const Widget& w = SchematicPanelWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][label];
        return static_cast<const LabelControl*>(w.control)->code;
    }
    // dx and dy shift the search for a panel moved away from (0, 0); an area without an icon gives
    // nullopt.
    static std::optional<IconSeen> Icon(int dx = 0, int dy = 0)
    {
        return IconIn(kIconArea.x + dx, kIconArea.y + dy, kIconArea.w, kIconArea.h);
    }
};

TEST_F(SchematicPanel, TheIconTable)
{
    ASSERT_EQ(wm_SchematicPanelShow(0), KTX_SUCCESS);
    std::vector<IconCase> cases = ListedIcons();
    cases.push_back({0, {2, 0, 20, 15}});
    for (const IconCase& c : cases) {
        ASSERT_EQ(wm_SchematicPanelSetIcon(c.code), KTX_SUCCESS) << c.code;
        EXPECT_EQ(Icon(), c.icon) << "code " << c.code;
    }
    for (int32_t code : kUnlistedIcons) {
        // Puts an icon up first; otherwise an area that was already empty would pass without the
        // unlisted code clearing anything.
        wm_SchematicPanelSetIcon(120);
        EXPECT_EQ(wm_SchematicPanelSetIcon(code), KTX_SUCCESS);
        WN_WinRefresh(&SchematicPanelWD, 1, &scrfull);
        EXPECT_EQ(Icon(), std::nullopt) << "code " << code << " empties the area";
    }
}

TEST_F(SchematicPanel, TheDistancesFontAndPlace)
{
    ASSERT_EQ(wm_SchematicPanelShow(0), KTX_SUCCESS);
    struct Case {
        const char* text;
        int32_t font;
        int32_t x, y;
    };
    // Length alone does not choose the font: 12.5 and 1250 both have four characters, yet the
    // first keeps font 4 at (3, 3) and the second gets font 3 at (9, 5). 999 and 1000 sit on the
    // two sides of the change, and 12.50 takes font 3 but starts at x 3.
    for (const Case& c : {Case{"350", 4, 3, 3}, Case{"1.2", 4, 3, 3}, Case{"12.5", 4, 3, 3}, Case{"1250", 3, 9, 5},
                          Case{"1000", 3, 9, 5}, Case{"12.50", 3, 3, 5}, Case{"999", 4, 3, 3}}) {
        ASSERT_EQ(Update(c.text), KTX_SUCCESS);
        const Rgb565Image shown = CutArea(kDistanceArea);
        EXPECT_EQ(shown.pixels, Written(1, kDistanceArea, c.font, c.x, c.y, c.text).pixels) << c.text;
        // Fonts 3 and 4 add up to 7, so 7 - c.font is the other one; the check proves that the two
        // can be told apart here.
        EXPECT_NE(shown.pixels, Written(1, kDistanceArea, 7 - c.font, c.x, c.y, c.text).pixels) << c.text;
    }
}

TEST_F(SchematicPanel, UnitLabelsAndTheArrivalCadence)
{
    EXPECT_EQ(LabelText(0), 158);
    EXPECT_EQ(LabelText(2), 18);
    ASSERT_EQ(wm_SchematicPanelShow(0), KTX_SUCCESS);
    struct Case {
        int16_t next, remaining;
        int32_t nextText, remainingText;
    };
    // For the next distance, 2 gives label 158 and the other values tried give 218; for the
    // remaining distance, 0 gives 18 and the non-zero values give 19. The last row returns to the
    // first codes, showing that the labels switch back.
    for (const Case& c : {Case{3, 1, 218, 19}, Case{7, -1, 218, 19}, Case{2, 0, 158, 18}}) {
        ASSERT_EQ(wm_SchematicPanelUpdate("Road", "350", c.next, "10:00", "5.0", c.remaining), KTX_SUCCESS);
        EXPECT_EQ(LabelText(0), c.nextText) << c.next;
        EXPECT_EQ(LabelText(2), c.remainingText) << c.remaining;
    }
    // Hiding and showing restarts the count of updates, so that the three made above do not shift
    // the cadence.
    ASSERT_EQ(wm_SchematicPanelShow(1), KTX_SUCCESS);
    ASSERT_EQ(wm_SchematicPanelShow(0), KTX_SUCCESS);
    std::vector<Rgb565Image> seen;
    // The arrival time is drawn on update 1 and again on update 6: 10:02 to 10:05 are passed over,
    // 10:06 appears, and 10:07 waits again. Each update brings a new time, so a redraw that came
    // too early would show.
    for (const char* t : {"10:01", "10:02", "10:03", "10:04", "10:05", "10:06", "10:07"}) {
        ASSERT_EQ(Update("350", 2, t), KTX_SUCCESS);
        seen.push_back(CutArea(kArrivalArea));
    }
    EXPECT_EQ(seen[0].pixels, Written(2, kArrivalArea, 2, 2, 2, "10:01").pixels);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(seen[i].pixels, seen[0].pixels) << "update " << i + 1;
    }
    EXPECT_EQ(seen[5].pixels, Written(2, kArrivalArea, 2, 2, 2, "10:06").pixels) << "update 6";
    EXPECT_EQ(seen[6].pixels, seen[5].pixels) << "update 7";
}

TEST_F(SchematicPanel, ThePanel)
{
    ASSERT_EQ(wm_SchematicPanelShow(0), KTX_SUCCESS);
    ASSERT_EQ(wm_SchematicPanelUpdate("Corso Italia", "350", 2, "14:25", "12.5", 0), KTX_SUCCESS);
    ASSERT_EQ(wm_SchematicPanelSetIcon(1), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, kScreenWidth, 85),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/schematic_panel.png", "schematic_panel");
}

class SchematicViewTest : public SchematicPanel {
protected:
    void SetUp() override
    {
        SchematicPanel::SetUp();
        view_.Initialise(&GuidanceNavigator(), &GuiController());
        Guidance().advice.distance = 350;
        Guidance().advice.remainingDistance = 5000;
        Guidance().advice.nextRoadName.Set("Corso Italia");
        Guidance().advice.adviceCode = 120;
    }
    void TearDown() override
    {
        // The view goes off before the base class tears down, and the map window comes back
        // because the current window is global and decides whether the panel opens.
        view_.SetActiveStatus(false);
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        SchematicPanel::TearDown();
    }
    CSchematicView view_;
};

TEST_F(SchematicViewTest, SwitchingOnDrawsTheNextManoeuvreUnlessTheInformationWindowIsOff)
{
    Guidance().infoWindowOn = false;
    view_.SetActiveStatus(true);
    EXPECT_FALSE(view_.GetActiveStatus());
    EXPECT_FALSE(SchematicPanelShown);
    EXPECT_EQ(view_.Update(POSITION_UPDATED), 0u);

    Guidance().infoWindowOn = true;
    view_.SetActiveStatus(true);
    EXPECT_TRUE(view_.GetActiveStatus());
    EXPECT_TRUE(SchematicPanelShown);
    EXPECT_EQ(Icon(), (IconSeen{6, 21, 10, 5}));
    EXPECT_EQ(CutArea(kRoadArea).pixels, Written(0, kRoadArea, 2, 4, 2, "Corso Italia").pixels);
    view_.SetActiveStatus(false);
    EXPECT_FALSE(SchematicPanelShown);
}

TEST_F(SchematicViewTest, FarManoeuvresBlankRoadsAndTheEndOfGuidance)
{
    view_.SetActiveStatus(true);
    // The limit is 3000 in the unit shown: 2700 m is about 2929 yards and stays near, while 2800 m
    // passes it. With units 2 even 9000 keeps the manoeuvre's own icon.
    struct Case {
        int32_t units;
        int32_t distance;
        IconSeen icon;
    };
    // 3001 m is far in metres; 2800 m is 3038 yards.
    for (const Case& c : {Case{0, 3001, {6, 49, 10, 5}}, Case{0, 2999, {6, 21, 10, 5}}, Case{1, 2800, {6, 49, 10, 5}},
                          Case{1, 2700, {6, 21, 10, 5}}, Case{2, 9000, {6, 21, 10, 5}}}) {
        Guidance().units = c.units;
        Guidance().advice.distance = c.distance;
        EXPECT_EQ(view_.Update(POSITION_UPDATED), 1u);
        EXPECT_EQ(Icon(), c.icon) << c.units << " " << c.distance;
    }
    Guidance().advice.nextRoadName.Set("   ");
    view_.Update(POSITION_UPDATED);
    EXPECT_EQ(CutArea(kRoadArea).pixels, Written(0, kRoadArea, 2, 4, 2, "(unnamed)").pixels);

    // Losing the route makes Update switch the view off itself, and it still returns 1 for that
    // call.
    Guidance().routeLinks = 0;
    EXPECT_EQ(view_.Update(POSITION_UPDATED), 1u);
    EXPECT_FALSE(view_.GetActiveStatus()) << "no route left";
    EXPECT_FALSE(SchematicPanelShown);
    // The route is put back so that the two zero distances are the sole reason for the refusal.
    Guidance().routeLinks = 5;
    Guidance().advice.distance = 0;
    Guidance().advice.remainingDistance = 0;
    view_.SetActiveStatus(true);
    EXPECT_FALSE(view_.GetActiveStatus()) << "both distances 0";
}

// Approaching the destination there is no road after the manoeuvre: the
// destination's name stands there, whatever was picked (a street, a point
// of interest, a favourite); without a name the unnamed text.
TEST_F(SchematicViewTest, TheArrivalShowsTheDestinationsName)
{
    view_.SetActiveStatus(true);
    Guidance().routePoints = {"Castelnuovo", "Hotel Post"};
    Guidance().advice.adviceCode = GUIDANCE_DESTINATION_CODE;
    // No name, or the unnamed text the navigator put in place of none.
    for (const char* none : {"", "(unnamed)"}) {
        Guidance().advice.nextRoadName.Set(none);
        EXPECT_EQ(view_.Update(POSITION_UPDATED), 1u);
        EXPECT_EQ(CutArea(kRoadArea).pixels, Written(0, kRoadArea, 2, 4, 2, "Hotel Post").pixels) << none;
    }
    // A name made of blanks counts as no name, so the unnamed text replaces it.
    Guidance().routePoints = {"Castelnuovo", " "};
    view_.Update(POSITION_UPDATED);
    EXPECT_EQ(CutArea(kRoadArea).pixels, Written(0, kRoadArea, 2, 4, 2, "(unnamed)").pixels);
    // Another manoeuvre keeps the road after it.
    Guidance().routePoints = {"Castelnuovo", "Hotel Post"};
    Guidance().advice.adviceCode = 3;
    Guidance().advice.nextRoadName.Set("E 11");
    view_.Update(POSITION_UPDATED);
    EXPECT_EQ(CutArea(kRoadArea).pixels, Written(0, kRoadArea, 2, 4, 2, "E 11").pixels);
}

TEST_F(SchematicViewTest, ThePanelOpensOnlyOverTheMapOrTheGuidanceWindow)
{
    struct Case {
        int32_t window;
        bool markerList;
        bool opens;
    };
    for (const Case& c : {Case{3, false, false}, Case{7, false, true}, Case{WINID_MAP_SCREEN, true, false},
                          Case{WINID_MAP_SCREEN, false, true}}) {
        wm_SetCurrentWindow(c.window);
        Gui().markerListOpen = c.markerList;
        view_.SetActiveStatus(true);
        // The view becomes active in all four cases; the window and the marker list decide just
        // whether the panel is put up.
        EXPECT_TRUE(view_.GetActiveStatus());
        EXPECT_EQ(SchematicPanelShown != 0, c.opens) << c.window << " " << c.markerList;
        view_.SetActiveStatus(false);
    }
}

TEST_F(SchematicViewTest, MovingThePanel)
{
    view_.UpdatePos(0, 25);
    int32_t x = -1, y = -1;
    wm_SchematicPanelGetPos(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 25);
    EXPECT_FALSE(SchematicPanelShown) << "an inactive view only stores the place";

    view_.SetActiveStatus(true);
    EXPECT_EQ(Icon(0, 25), (IconSeen{6, 21, 10, 5}));
    // Wipes the screen so that a redraw, or its absence, can be seen: moving to the same place
    // leaves it black, and a new place brings the icon back.
    FillFb(kBlack);
    view_.UpdatePos(0, 25);
    EXPECT_EQ(Icon(0, 25), std::nullopt) << "the same place changes nothing";
    view_.UpdatePos(0, 0);
    EXPECT_TRUE(SchematicPanelShown);
    EXPECT_EQ(Icon(), (IconSeen{6, 21, 10, 5})) << "drawn again at its new place";
}

} // namespace
