// The next-instruction page on the screen: its icon table, the fonts of the
// distance, the unit labels and placeholder names, the arrival time's
// cadence, the page as the voice guidance fills it, and its picture.
#include "road/core/lang_string.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/guidance/guidance_panels.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"
#include "ui/tests/reference_compare.h"

// Checks the next-instruction page by its pixels: the test updates the page, cuts an area from the
// screen and compares it with the same area after writing the expected text directly. Icons are
// recognised by what is visible in the icon area, and unit labels by their text code. The last
// fixture lets the view fill the page from set advice, so it covers the path from guidance data to
// screen. Opening the page empties it and restarts its update count, so a test opens first and
// updates afterwards.
extern WD SafePanelWD;
extern uint8_t SafePanelShown;
extern int16_t SafePanelUpdateCount;

namespace {

// Screen rectangles of the page's fields. Written takes the area number separately, and the two
// have to belong together: 0 road, 1 next distance, 2 next road, 4 arrival, 6 time.
constexpr Rect kIconArea{40, 195, 65, 50};
constexpr Rect kRoadArea{10, 262, 225, 25};
constexpr Rect kNextDistanceArea{120, 207, 70, 38};
constexpr Rect kNextRoadArea{25, 160, 210, 25};
constexpr Rect kArrivalArea{105, 75, 85, 25};
constexpr Rect kTimeArea{105, 15, 85, 25};

class SafePanel : public GuidancePanelTest {
protected:
    void SetUp() override
    {
        GuidancePanelTest::SetUp();
        ASSERT_EQ(wm_SafePanelCreate(), KTX_SUCCESS);
    }
    // Closes the page even if a test stopped halfway, so the next one starts with it closed.
    void TearDown() override
    {
        wm_SafePanelShow(1);
        GuidancePanelTest::TearDown();
    }
    // Destination, remaining distance and remaining time are fixed, because the tests using this
    // helper do not look at them.
    static uint32_t Update(const char* road, const char* next, int16_t nextUnit, const char* nextRoad,
                           const char* arrival = "10:00", int16_t remainingUnit = 0)
    {
        return wm_SafePanelUpdate(road, next, nextUnit, nextRoad, "Dest", arrival, "12.0", remainingUnit, "01:00");
    }
    // The area as it looks with the text written directly.
    static Rgb565Image Written(int32_t area, const Rect& r, int32_t font, int32_t x, int32_t y, const char* text)
    {
        WN_WinRefresh(&SafePanelWD, 0, &scrfull);
        EXPECT_EQ(panel_WriteText(&SafePanelWD, area, panel_Font(font, 1), x, y, text), KTX_SUCCESS);
        WN_WinRefresh(&SafePanelWD, 1, &scrfull);
        return CutArea(r);
    }
    // Reads the code from the widget data, so it works whether or not the page is open.
    static int32_t LabelText(int32_t label)
    {
        const Widget& w = SafePanelWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][label];
        return static_cast<const LabelControl*>(w.control)->code;
    }
    // Gives no value when the area shows no icon.
    static std::optional<IconSeen> Icon() { return IconIn(kIconArea.x, kIconArea.y, kIconArea.w, kIconArea.h); }
};

TEST_F(SafePanel, TheIconTableWhileOpenAndNothingWhileClosed)
{
    // The point checked below, 60, 220, lies inside the icon area, so on a black screen any
    // drawing by the closed page would show there.
    FillFb(kBlack);
    EXPECT_EQ(wm_SafePanelSetIcon(120), KTX_SUCCESS);
    EXPECT_EQ(Fb(60, 220), kBlack) << "nothing drawn while closed";
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    for (const IconCase& c : ListedIcons()) {
        ASSERT_EQ(wm_SafePanelSetIcon(c.code), KTX_SUCCESS) << c.code;
        EXPECT_EQ(Icon(), c.icon) << "code " << c.code;
    }
    ASSERT_EQ(wm_SafePanelSetIcon(16), KTX_SUCCESS);
    EXPECT_EQ(wm_SafePanelSetIcon(0), KTX_SUCCESS);
    // The icon of code 16 is still there, so code 0 is accepted but changes nothing, unlike the
    // unlisted codes below.
    EXPECT_EQ(Icon(), (IconSeen{2, 2, 20, 15})) << "code 0 leaves the icon";
    for (int32_t code : kUnlistedIcons) {
        // Puts a known icon in place first; otherwise an area that was already empty would pass.
        wm_SafePanelSetIcon(120);
        EXPECT_EQ(wm_SafePanelSetIcon(code), KTX_SUCCESS);
        WN_WinRefresh(&SafePanelWD, 1, &scrfull);
        EXPECT_EQ(Icon(), std::nullopt) << "code " << code << " empties the area";
    }
}

TEST_F(SafePanel, TheNextDistancesFontFollowsItsLeadingNumber)
{
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    struct Case {
        const char* text;
        int32_t font;
        int32_t x, y;
    };
    // Below 1000 the text has font 4 at 5, 5, from 1000 on font 3 at 5, 10; 999 and 1000 mark the
    // border. "12.5" counts as 12 and keeps font 4.
    for (const Case& c : {Case{"950", 4, 5, 5}, Case{"1500", 3, 5, 10}, Case{"12.5", 4, 5, 5}, Case{"999", 4, 5, 5},
                          Case{"1000", 3, 5, 10}}) {
        ASSERT_EQ(Update("Road", c.text, 2, "Next"), KTX_SUCCESS);
        const Rgb565Image shown = CutArea(kNextDistanceArea);
        EXPECT_EQ(shown.pixels, Written(1, kNextDistanceArea, c.font, c.x, c.y, c.text).pixels) << c.text;
        // 7 minus the font swaps 3 and 4. The picture must differ from the other font's, or the
        // comparison above would prove nothing.
        EXPECT_NE(shown.pixels, Written(1, kNextDistanceArea, 7 - c.font, c.x, c.y, c.text).pixels)
            << c.text << " tells the fonts apart";
    }
}

TEST_F(SafePanel, UnitLabelsAndPlaceholderNames)
{
    // The codes the labels have before any update.
    EXPECT_EQ(LabelText(1), 158);
    EXPECT_EQ(LabelText(7), 18);
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    struct Case {
        int16_t unit;
        int32_t text;
    };
    // The same unit goes to both labels, which have to follow one table: 0 gives 18, 2 gives 158,
    // 3 and 7 give 218, and both 1 and -1 give 19.
    for (const Case& c : {Case{3, 218}, Case{7, 218}, Case{0, 18}, Case{1, 19}, Case{-1, 19}, Case{2, 158}}) {
        ASSERT_EQ(Update("Road", "950", c.unit, "Next", "10:00", c.unit), KTX_SUCCESS);
        EXPECT_EQ(LabelText(1), c.text) << c.unit;
        EXPECT_EQ(LabelText(7), c.text) << c.unit;
    }
    // The same placeholder goes into both road fields; the current road replaces it by a language
    // text, the next road does not.
    ASSERT_EQ(Update("Unnamed SkiTrail", "950", 2, "Unnamed SkiTrail"), KTX_SUCCESS);
    const Rgb565Image road = CutArea(kRoadArea);
    const Rgb565Image next = CutArea(kNextRoadArea);
    EXPECT_EQ(road.pixels, Written(0, kRoadArea, 2, 5, 3, get_lang_string(313)).pixels) << "text 313";
    EXPECT_EQ(next.pixels, Written(2, kNextRoadArea, 2, 5, 3, "Unnamed SkiTrail").pixels) << "next road as given";
    // Shows that the two texts look different on the screen, so the match with text 313 means
    // something.
    EXPECT_NE(road.pixels, Written(0, kRoadArea, 2, 5, 3, "Unnamed SkiTrail").pixels);
}

TEST_F(SafePanel, TheArrivalTimeIsWrittenOnTheFirstAndEverySixthUpdate)
{
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    // Every update brings another time, so the picture tells which update was the last one
    // written.
    const char* times[] = {"10:01", "10:02", "10:03", "10:04", "10:05", "10:06", "10:07"};
    std::vector<Rgb565Image> seen;
    for (const char* t : times) {
        ASSERT_EQ(Update("Road", "950", 2, "Next", t), KTX_SUCCESS);
        // All seven pictures are taken before the first Written call, which would change the
        // arrival field.
        seen.push_back(CutArea(kArrivalArea));
    }
    EXPECT_EQ(seen[0].pixels, Written(4, kArrivalArea, 3, 5, 3, "10:01").pixels);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(seen[i].pixels, seen[0].pixels) << "update " << i + 1;
    }
    // Updates 2 to 5 leave 10:01 standing and the sixth replaces it; the seventh, with yet another
    // time, is skipped again.
    EXPECT_NE(seen[5].pixels, seen[0].pixels) << "update 6";
    EXPECT_EQ(seen[6].pixels, seen[5].pixels) << "update 7";
    // Closing and opening starts the count again.
    ASSERT_EQ(wm_SafePanelShow(1), KTX_SUCCESS);
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    ASSERT_EQ(Update("Road", "950", 2, "Next", "10:01"), KTX_SUCCESS);
    // As the first update after an opening it is written at once. Had the count gone on from
    // seven, the field would have stayed empty.
    EXPECT_EQ(CutArea(kArrivalArea).pixels, seen[0].pixels);
}

TEST_F(SafePanel, AnUpdateWhileClosedIsClearedByTheNextOpening)
{
    ASSERT_EQ(Update("Via Roma", "950", 2, "Corso Italia"), KTX_SUCCESS);
    // An update on the closed page still counts, so without the reset at the opening the next
    // arrival time would be skipped.
    EXPECT_EQ(SafePanelUpdateCount, 1);
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    EXPECT_EQ(SafePanelUpdateCount, 0);
    const Rgb565Image road = CutArea(kRoadArea);
    // The road written while closed is gone: the field looks like one with no text.
    EXPECT_EQ(road.pixels, Written(0, kRoadArea, 2, 5, 3, nullptr).pixels) << "opened empty";
    EXPECT_NE(road.pixels, Written(0, kRoadArea, 2, 5, 3, "Via Roma").pixels);
}

TEST_F(SafePanel, ThePage)
{
    ASSERT_EQ(wm_SafePanelShow(0), KTX_SUCCESS);
    ASSERT_EQ(wm_SafePanelUpdate("Via Roma", "350", 2, "Corso Italia", "Piazza Duomo", "14:25", "12.5", 0, "00:17"),
              KTX_SUCCESS);
    ASSERT_EQ(wm_SafePanelSetIcon(120), KTX_SUCCESS);
    // The whole screen is compared, so this covers the fields and labels the other tests leave
    // out.
    scr_CompareWithReference(Cut(0, 0, kScreenWidth, kScreenHeight),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/safe_panel_page.png", "safe_panel_page");
}

// The page as the voice guidance fills it.
class SafeViewPage : public SafePanel {
protected:
    void SetUp() override
    {
        SafePanel::SetUp();
        view_.Initialise(&GuidanceNavigator(), &GuiController());
        Guidance().advice.distance = 350;
        Guidance().advice.remainingDistance = 5000;
        Guidance().advice.remainingTime = 125;
        Guidance().advice.roadName.Set("Via Roma");
        Guidance().advice.nextRoadName.Set("  Corso Italia ");
        Guidance().advice.adviceCode = 120;
        Guidance().routePoints = {"Start", "Via", "Piazza Duomo"};
    }
    void TearDown() override
    {
        // The view is switched off while the page still exists, before the base class closes it.
        view_.SetActiveStatus(false);
        SafePanel::TearDown();
    }
    CSafeView view_;
};

TEST_F(SafeViewPage, ActivationFillsThePageAtTheNextPosition)
{
    view_.SetActiveStatus(true);
    EXPECT_TRUE(SafePanelShown);
    // Switching on just opens the page; the advice reaches it with the next update.
    EXPECT_EQ(Icon(), std::nullopt) << "opening empties the page";
    EXPECT_EQ(view_.Update(POSITION_UPDATED), 1u);
    // The icon of advice code 120, shown because the manoeuvre is only 350 away.
    EXPECT_EQ(Icon(), (IconSeen{6, 21, 10, 5}));
    EXPECT_EQ(CutArea(kNextRoadArea).pixels, Written(2, kNextRoadArea, 2, 5, 3, "Corso Italia").pixels);
    EXPECT_EQ(CutArea(kTimeArea).pixels, Written(6, kTimeArea, 3, 5, 3, "00:02").pixels);
    EXPECT_EQ(view_.Update(SATELLITES_CHANGED), 0u) << "other codes leave the page";

    Guidance().advice.distance = 3200;
    // A name of blanks counts as no name, and the route count then decides what stands in for it:
    // the current road for 1, "(unnamed)" for 2.
    Guidance().advice.nextRoadName.Set("   ");
    Guidance().routeCount = 1;
    EXPECT_EQ(view_.Update(UNITS_CHANGED), 1u);
    // The advice code is still 120; the distance of 3200 alone changes the icon.
    EXPECT_EQ(Icon(), (IconSeen{6, 49, 10, 5})) << "a far manoeuvre shows code 6";
    EXPECT_EQ(CutArea(kNextRoadArea).pixels, Written(2, kNextRoadArea, 2, 5, 3, "Via Roma").pixels)
        << "one leg: the next road is the current one";
    Guidance().routeCount = 2;
    view_.Update(REDRAW);
    EXPECT_EQ(CutArea(kNextRoadArea).pixels, Written(2, kNextRoadArea, 2, 5, 3, "(unnamed)").pixels);

    // With both distances at 0 the update itself switches the view off and closes the page, and
    // returns 0 instead of 1.
    Guidance().advice.distance = 0;
    Guidance().advice.remainingDistance = 0;
    EXPECT_EQ(view_.Update(POSITION_UPDATED), 0u);
    EXPECT_FALSE(view_.GetActiveStatus()) << "nothing left to guide";
    EXPECT_FALSE(SafePanelShown);
}

TEST_F(SafeViewPage, InSimulationTheTimeComesFromTheTripSpeed)
{
    Gui().appMode = APPMODE_SIMULATION;
    view_.SetActiveStatus(true);
    struct Case {
        float kmh;
        const char* time;
    };
    // 5000 m at 36 km/h take 500 s; no speed gives no time.
    for (const Case& c : {Case{36.0f, "00:08"}, Case{0.0f, "00:00"}, Case{-5.0f, "00:00"}}) {
        Guidance().tripSpeed = c.kmh;
        EXPECT_EQ(view_.Update(POSITION_UPDATED), 1u);
        EXPECT_EQ(CutArea(kTimeArea).pixels, Written(6, kTimeArea, 3, 5, 3, c.time).pixels) << c.kmh;
    }
}

} // namespace
