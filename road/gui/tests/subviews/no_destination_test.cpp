// The no-destination view and its panel over the real toolkit: the
// direction sectors and the course kept while standing, when the view and
// the panel open, what the panel shows in the direction and the altitude
// layouts, the road name's fallbacks and bounds, and the panel's moves.
#include "road/datamodel/ObjectNames.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/tests/subviews/subview_test.h"
#include "road/gui/wm_windows.h"

#include <cmath>
#include <limits>

namespace {

// Sets course, speed, fix, travel mode and current window, then checks what CNavNoDestView and its
// panel make of them. The view becomes active with a good enough fix, while its panel also depends
// on the current window and the marker list, so the two states are checked apart. Activate() opens
// both and drops the records, leaving the prints and labels of the update under test. The values
// are the panel's text areas; the last one holds the direction or the altitude, depending on the
// layout.
enum Area : int32_t { kRoad, kSpeed, kTime, kLast };

class NoDestination : public SubViewTest {
protected:
    void SetUp() override
    {
        SubViewTest::SetUp();
        wm_NavNoDestPanelCreate();
        wm_NavNoDestPanelSetPos(0, 0);
        view_.Initialise(&Navigator(), &GuiController());
        Navigator().GetDynRouteInfo()->SetSpeed(36.0f);
        // Fast enough to count as moving, so the course set below is used and reads "E".
        Model().speed = 36.0f;
        Model().course = 90.0f;
    }
    void TearDown() override
    {
        wm_NavNoDestPanelShow(1);
        // Tests switch to other windows, and the panel does not open over all of them, so the map
        // is made current again.
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        PanelTest::TearDown();
    }
    std::string Direction()
    {
        // Room for the two letters of the longest text expected and its terminator.
        char text[4];
        EXPECT_EQ(wm_NavNoDestDirectionText(text), 0x80000000u);
        return text;
    }
    // The view on and drawn, the records of its opening dropped.
    void Activate()
    {
        view_.SetActiveStatus(true);
        // A failed ASSERT ends this helper alone; the calling test goes on with whatever was
        // recorded.
        ASSERT_TRUE(view_.GetActiveStatus());
        ASSERT_TRUE(wm_NavNoDestPanelIsShown());
        Model().prints.clear();
        Model().labels.clear();
    }
    // True if this label was given this text at some point since the labels were last cleared,
    // even if another text followed.
    static bool LabelSet(int32_t label, int32_t text)
    {
        for (const auto& set : Model().labels) {
            if (set == std::pair<int32_t, int32_t>{label, text}) {
                return true;
            }
        }
        return false;
    }

    CNavNoDestView view_;
};

TEST_F(NoDestination, TheDirectionSectorsAreSearchedFromTheFirstRowWithInclusiveBounds)
{
    const struct {
        float course;
        // Sectors are 45 degrees wide with both bounds included, so at a shared bound the earlier
        // row wins: 22.5 is still "N" and 22.6 is "NE". North has a second part, from 337.5 to
        // 360. Values outside 0 to 360 match no row and give "UN", as does NaN, for which each
        // comparison is false.
        const char* text;
    } rows[] = {{0.0f, "N"},    {22.5f, "N"},   {22.6f, "NE"},  {67.5f, "NE"}, {67.6f, "E"},
                {112.5f, "E"},  {157.5f, "SE"}, {202.5f, "S"},  {247.5f, "SW"}, {292.5f, "W"},
                {337.5f, "NW"}, {337.6f, "N"},  {360.0f, "N"},  {361.0f, "UN"}, {-0.1f, "UN"},
                {std::numeric_limits<float>::quiet_NaN(), "UN"}};
    for (const auto& row : rows) {
        Model().course = row.course;
        EXPECT_EQ(Direction(), row.text) << row.course;
    }
}

TEST_F(NoDestination, StandingStillKeepsTheCourseOfTheLastMovement)
{
    // Before any movement the current course is taken and kept.
    const struct {
        float speed;
        float course;
        // The steps build on each other. Course 100 is taken at the first call and still holds at
        // 0.5, where 300 is ignored; at 0.6 the vehicle counts as moving and 300 gives "NW". A
        // negative speed counts as standing, so 180 is not taken until the speed is 10.
        const char* text;
    } steps[] = {{0.0f, 100.0f, "E"}, {0.5f, 300.0f, "E"}, {0.6f, 300.0f, "NW"}, {0.0f, 10.0f, "NW"},
                 {-3.0f, 180.0f, "NW"}, {10.0f, 180.0f, "S"}};
    for (const auto& step : steps) {
        Model().speed = step.speed;
        Model().course = step.course;
        EXPECT_EQ(Direction(), step.text) << step.speed << " km/h, " << step.course;
    }
}

TEST_F(NoDestination, TheViewOpensWithAFixAndThePanelOnlyOverTheMapOrThe3dView)
{
    const struct {
        char fix;
        int32_t window;
        bool markerList;
        // Follows the fix alone: '2' and '3' activate the view, whatever the window.
        bool active;
        // Needs an active view, the map or the 3D view as current window, and a closed marker
        // list. Window 5 or an open list leaves the view active with its panel hidden.
        bool shown;
    } rows[] = {{'0', WINID_MAP_SCREEN, false, false, false}, {'1', WINID_MAP_SCREEN, false, false, false},
                {'2', WINID_MAP_SCREEN, false, true, true},   {'3', WINID_3D_VIEW, false, true, true},
                {'3', 5, false, true, false},                 {'3', WINID_MAP_SCREEN, true, true, false}};
    for (const auto& row : rows) {
        view_.Initialise(&Navigator(), &GuiController());
        SetFix(row.fix);
        wm_SetCurrentWindow(row.window);
        Gui().markerListOpen = row.markerList;
        Model().prints.clear();
        view_.SetActiveStatus(true);
        EXPECT_EQ(view_.GetActiveStatus(), row.active) << row.fix << " " << row.window;
        EXPECT_EQ(wm_NavNoDestPanelIsShown(), row.shown) << row.fix << " " << row.window;
        // Shown, it is drawn at once.
        EXPECT_EQ(!PrintsIn(kRoad).empty(), row.shown);
        view_.SetActiveStatus(false);
        EXPECT_FALSE(view_.GetActiveStatus());
        EXPECT_FALSE(wm_NavNoDestPanelIsShown());
    }
}

TEST_F(NoDestination, TheCarPanelShowsRoadSpeedTimeAndDirectionCentred)
{
    Activate();
    EXPECT_EQ(view_.Update(POSITION_UPDATED), 0x80000000u);
    // x = 115 − 11 × length / 2 for the road, 37 − 11 × length / 2 for the
    // others; the 11 × 18 font, y 4.
    EXPECT_EQ(PrintsIn(kRoad), (Prints{{kRoad, 3, 93, 4, "E 45"}}));
    EXPECT_EQ(PrintsIn(kSpeed), (Prints{{kSpeed, 3, 15, 4, "36.0"}}));
    // Five characters: 11 × 5 / 2 is 27 in whole numbers, so x is 37 − 27 = 10.
    EXPECT_EQ(PrintsIn(kTime), (Prints{{kTime, 3, 10, 4, "12:34"}}));
    EXPECT_EQ(PrintsIn(kLast), (Prints{{kLast, 3, 32, 4, "E"}}));
    EXPECT_TRUE(LabelSet(3, 43));  // "km/h"
    EXPECT_TRUE(LabelSet(1, 78));  // "Local Time"

    Model().prints.clear();
    Model().labels.clear();
    Navigator().distanceUnits = 1;
    Model().timeSetting = 1;
    view_.Update(UNITS_CHANGED);
    // Still four characters, so x stays 15 although the value changed.
    EXPECT_EQ(PrintsIn(kSpeed), (Prints{{kSpeed, 3, 15, 4, "23.0"}}));
    EXPECT_TRUE(LabelSet(3, 89));   // "Mi/h"
    EXPECT_TRUE(LabelSet(1, 191));  // "GMT Time"
    ExpectReference(Cut(0, 0, 240, 84), "no_destination_direction");
}

TEST_F(NoDestination, OnlyPositionSignalRedrawAndUnitCodesRedrawAndTheGotoMenuClosesThePanel)
{
    Activate();
    // Runs through the codes 0 to 18, so one that wrongly starts or stops redrawing is caught.
    for (int32_t code = 0; code <= 18; ++code) {
        Model().prints.clear();
        view_.Update(static_cast<enumWHATCHANGED>(code));
        const bool redraws = code == 0 || code == 5 || code == 7 || code == 16;
        EXPECT_EQ(PrintsIn(kRoad).size(), redraws ? 1u : 0u) << code;
    }
    Model().prints.clear();
    wm_SetCurrentWindow(2);
    // The window change alone does not close the panel here; the next update notices it, closes
    // the panel and prints nothing, while the view stays active.
    view_.Update(POSITION_UPDATED);
    EXPECT_TRUE(Model().prints.empty());
    EXPECT_FALSE(wm_NavNoDestPanelIsShown());
    EXPECT_TRUE(view_.GetActiveStatus());
}

TEST_F(NoDestination, TheAltitudeLayoutShowsTheAltitudeInFeetOnlyForImperialUnits)
{
    const struct {
        int32_t travelMode;
        // Decides the number: 100 m stays 100 for units 0 and becomes 328 feet for units 1.
        int16_t units;
        // Decides the label alone: 94 for 0 and 346 for 1. The last two rows set it against units,
        // to show that number and label follow separate settings.
        int32_t distanceUnit;
        const char* altitude;
        int32_t label;
    } rows[] = {{5, 0, 0, "100", 94}, {5, 1, 1, "328", 346}, {6, 1, 0, "328", 94}, {7, 0, 1, "100", 346}};
    for (const auto& row : rows) {
        // Set before Activate(), because the panel picks its layout when it opens.
        wm_SetSetupMode(row.travelMode);
        Navigator().distanceUnits = row.units;
        Model().unitsMode = static_cast<uint16_t>(row.units);
        Model().distanceUnit = row.distanceUnit;
        Model().altitude = 100;
        Activate();
        view_.Update(REDRAW);
        EXPECT_EQ(PrintsIn(kLast), (Prints{{kLast, 3, 10, 4, row.altitude}})) << row.travelMode;
        EXPECT_TRUE(LabelSet(4, row.label)) << row.travelMode;
        if (row.travelMode == 5 && row.units == 1) {
            ExpectReference(Cut(0, 0, 240, 84), "no_destination_altitude");
        }
        // Closed at the end of each row, so that the next one opens anew with its own travel mode.
        view_.SetActiveStatus(false);
    }
    // The layout follows the travel mode at the next opening.
    wm_SetSetupMode(4);
    Activate();
    view_.Update(REDRAW);
    EXPECT_EQ(PrintsIn(kLast), (Prints{{kLast, 3, 32, 4, "E"}}));
}

TEST_F(NoDestination, AToolkitFailureEndsTheUpdateAndTheViewStillSucceeds)
{
    Activate();
    // Prints count from 0, so the road name is 0 and the speed 1.
    Model().refusedPrint = 1;  // the speed
    EXPECT_EQ(wm_NavNoDestPanelUpdate("E 45", "36.0", 4, "12:34"), kRefused);
    // The refused print is recorded too: the road and the speed make two. The time, the last area
    // and the labels are not reached.
    EXPECT_EQ(Model().prints.size(), 2u) << "nothing after the refused print";
    EXPECT_TRUE(Model().labels.empty());
    Model().prints.clear();
    // The refusal is still set, yet the view returns its usual result and does not pass the
    // panel's error on.
    EXPECT_EQ(view_.Update(REDRAW), 0x80000000u);
    // Closed, the panel takes no update.
    wm_NavNoDestPanelShow(1);
    Model().prints.clear();
    EXPECT_EQ(wm_NavNoDestPanelUpdate("E 45", "36.0", 4, "12:34"), 0x80000000u);
    EXPECT_TRUE(Model().prints.empty());
}

TEST_F(NoDestination, ABlankOrMissingRoadNameShowsTheUnnamedRoadAndLongNamesStayBounded)
{
    const std::string unnamed = GetUnnamedObjectText();
    const std::string longName(40, 'W');
    // Longer than the 255 characters the panel shows, so the expected text is cut there.
    const std::string tooLong(300, 'x');
    const struct {
        const char* road;
        std::string shown;
        // Blanks before a name are kept and counted: "  A1" has four characters and starts at 115
        // − 22 = 93. For 40 characters the formula gives 115 − 220 = −105, so the start is held at
        // 4.
        int32_t x;
    } rows[] = {{"   ", unnamed, static_cast<int32_t>(115 - 11 * unnamed.size() / 2)},
                {nullptr, unnamed, static_cast<int32_t>(115 - 11 * unnamed.size() / 2)},
                {"  A1", "  A1", 93},
                // Wider than the area: from x 4, not a wrapped unsigned x.
                {longName.c_str(), longName, 4},
                {tooLong.c_str(), std::string(255, 'x'), 4}};
    Activate();
    for (const auto& row : rows) {
        Model().road = row.road;
        Model().prints.clear();
        view_.Update(REDRAW);
        EXPECT_EQ(PrintsIn(kRoad), (Prints{{kRoad, 3, row.x, 4, row.shown}}));
    }
}

TEST_F(NoDestination, UpdatePosMovesAnOpenPanelAndOnlyStoresTheMoveOfAnInactiveOne)
{
    // Values the panel never has here, so a getter that wrote nothing would fail the check.
    int32_t x = -1;
    int32_t y = -1;
    // Inactive: stored.
    view_.UpdatePos(0, 25);
    wm_NavNoDestPanelGetPos(&x, &y);
    EXPECT_EQ(y, 25);
    EXPECT_FALSE(wm_NavNoDestPanelIsShown());

    Activate();
    // The panel is 84 high and y grows upwards, so its top line lies 83 above its position.
    EXPECT_EQ(Fb(120, 25 + 83), 0x8410) << "the panel's top border at y 25 + 83";
    view_.UpdatePos(0, 25);
    EXPECT_TRUE(Model().prints.empty()) << "the same position changes nothing";

    wm_SetCurrentWindow(WINID_3D_VIEW);
    view_.UpdatePos(0, 0);
    EXPECT_TRUE(wm_NavNoDestPanelIsShown());
    // Activate() cleared the prints and the repeated position added none, so this single print
    // belongs to the move.
    EXPECT_EQ(PrintsIn(kRoad).size(), 1u) << "reopened and redrawn under the 3D view";
    EXPECT_EQ(Fb(120, 83), 0x8410);

    Model().prints.clear();
    wm_SetCurrentWindow(5);
    // The panel is not reopened at the new place, because window 5 is not one it opens over.
    view_.UpdatePos(0, 25);
    EXPECT_FALSE(wm_NavNoDestPanelIsShown()) << "closed under another window";
    EXPECT_TRUE(Model().prints.empty());
    EXPECT_TRUE(view_.GetActiveStatus());
}

} // namespace
