// Windows 4 and 25 on the real toolkit with the real setup record and the
// recording router: the route choices reach the router and the file, the
// "Recalculate?" question only with a route, Exit on "Road Speeds" leaves
// without applying, the speeds in miles, their 0-200 bounds and "Restore
// Factory Settings".
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_startup.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "ui/tests/reference_compare.h"

#include <cstring>
#include <filesystem>

namespace {

// Drives the car navigation page (window 4) and the road speeds page (window 25) by key codes and
// then compares three places: the working values in g_SetupValues, the values block of the saved
// file, and the list of recorded calls. The fixture prepares globals, setup record and file before
// it creates the windows, so a later difference comes from the keys pressed. OpenCarPage enters
// window 4, Press follows the current window from page to page, and Saved reads the file back.
// ResetSetup marks the point from which recorded calls count, so its place among the key presses
// matters.
constexpr const char* kSetupFile = "/mnt/NAND/rvx/car.set";
// The two tables differ in each of the eight rows (120 against 130, 30 against 25), so a restore
// that skipped a row would show up.
constexpr int16_t kSpeeds[8] = {120, 100, 90, 80, 70, 50, 40, 30};
constexpr int16_t kFactory[8] = {130, 110, 95, 85, 65, 55, 45, 25};

class CarPages : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The marker box beside "Road Speeds" draws an icon of the program.
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        // Both globals outlive a test, so they are rebuilt from their defaults before this test's
        // speeds go in.
        g_SetupDisplay = SetupDisplay{};
        g_SetupValues = SetupValues{};
        for (int i = 0; i < 8; ++i) {
            g_SetupValues.SetRoadClassSpeed(i, kSpeeds[i]);
        }
        g_SetupValues.SetSafeSpeed(80);
        std::memcpy(GuiController().GetAppVariables()->RoadSpeeds, kFactory, sizeof kFactory);
        *wm_Win6Get() = CUnitsWin();
        wm_SetSafeSpeedValue(80);
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
        *setup = CSetupInfo();
        // Load gets the path and both globals. The Save below must succeed, because even tests
        // that expect nothing to be applied parse this file through Saved().
        setup->Load(Path(kSetupFile).c_str(), &g_SetupValues, &g_SetupDisplay);
        setup->ApplyToRouter(7, g_SetupValues);
        ASSERT_EQ(setup->Save(), 1);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win4Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win25Create(), KTX_SUCCESS);
        // Comes last so that calls recorded while the fixture applied the values cannot satisfy or
        // spoil a check; RouterCalled() searches the whole list.
        ResetSetup();
    }
    void TearDown() override
    {
        // The braced list needs one element type, hence the cast of the setup menu's pointer to
        // CWin*. Pages still shown are hidden while the toolkit is up, before PanelTest::TearDown.
        for (CWin* page : {wm_Win25Get(), wm_Win4Get(), static_cast<CWin*>(wm_Win3Get())}) {
            if (page->IsShown()) {
                page->Hide();
            }
        }
        *wm_Win6Get() = CUnitsWin();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    // Window 4 opened from the setup menu.
    static void OpenCarPage()
    {
        // The setup menu has to be the current window first, since leaving the page is expected to
        // lead back to it. For window 4 the argument 1 opens and 0 closes.
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        ASSERT_EQ(wm_Win4ShowHide(1), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION);
    }
    // The current window is looked up again for each press, so a key that opens window 25 sends
    // the next one there. With times 0 nothing is sent, which the case tables use for the first
    // row. A failed ASSERT ends only this helper, not the calling test.
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_GetCurrentWindow() == WINID_ROAD_SPEEDS ? wm_Win25ProcessKey(key) : wm_Win4ProcessKey(key),
                      KTX_SUCCESS)
                << key;
        }
    }
    // The values block of the file on the card.
    SetupValues Saved() const { return SavedSetupValues(Read(kSetupFile)); }
    // Find gives the position of the first matching call or -1. The shortened name matches both
    // SetRouteType and SetRouteLevel.
    static bool RouterCalled() { return Recorded().Find("SetRoute") >= 0; }
};

TEST_F(CarPages, TheCarPageOpensWithTheStoredChoicesAndTheLegend)
{
    g_SetupDisplay.SetHelpBars(1);
    g_SetupValues.SetCarRouteOption(1);
    g_SetupValues.SetCarRouteLevel(1);
    OpenCarPage();
    EXPECT_TRUE(wm_Win4Get()->IsShown());
    // The legend's first argument runs opposite to wm_Win4ShowHide: 0 shows it and 1 takes it
    // away.
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 172"));
    scr_CompareWithReference(Cut(0, 207, 240, 83), std::string(K5_TEST_SOURCE_DIR) + "/reference/car_navigation.png",
                             "car_navigation");
    ASSERT_EQ(wm_Win4ShowHide(0), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win4Get()->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 172"));
}

TEST_F(CarPages, TheChoicesReachTheRouterAndTheFileWithoutAQuestionWhenNoRouteExists)
{
    // Left and right both turn a choice from 0 to 1, as each has only two values and wraps. Exit
    // (47) on these two rows applies the change just as Enter (28) does.
    struct Case {
        const char* name;
        int downs;      // from "Path"
        int32_t key;    // the change
        int32_t leave;  // the key that confirms
        int32_t option, level;
        const char* call;
    } cases[] = {
        {"Path shortest", 0, 77, 28, 1, 0, "SetRouteType 7 1"},
        {"Path with Exit", 0, 75, 47, 1, 0, "SetRouteType 7 1"},
        {"Roads no toll", 1, 77, 28, 0, 1, "SetRouteLevel 7 1"},
        {"Roads with Exit", 1, 75, 47, 0, 1, "SetRouteLevel 7 1"},
    };
    for (const Case& c : cases) {
        // An earlier case leaves a 1 behind, so the globals and, through ApplyToRouter, the setup
        // record go back to 0 before the page opens.
        g_SetupValues.SetCarRouteOption(0);
        g_SetupValues.SetCarRouteLevel(0);
        GetUserDataManager()->GetSetupInfo()->ApplyToRouter(7, g_SetupValues);
        OpenCarPage();
        Press(80, c.downs);
        Press(c.key);
        // Cleared between the change and the leaving key, so the router call found below was made
        // on leaving and not by ApplyToRouter above.
        ResetSetup();
        Press(c.leave);
        EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequest"), -1) << c.name;
        EXPECT_TRUE(Recorded().Called(c.call)) << c.name;
        EXPECT_EQ(Saved().CarRouteOption(), c.option) << c.name;
        EXPECT_EQ(Saved().CarRouteLevel(), c.level) << c.name;
        // The neighbouring value must survive the rewriting of the values block.
        EXPECT_EQ(Saved().SafeSpeed(), 80) << c.name;
        EXPECT_FALSE(wm_Win4Get()->IsShown()) << c.name;
        EXPECT_TRUE(wm_Win3Get()->IsShown()) << c.name;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU) << c.name;
        wm_Win3Get()->Hide();
    }
}

TEST_F(CarPages, WithARouteAChangeAsksRecalculateAndEnterRecalculates)
{
    Recorded().navigatorState = 1;
    // No change: no question even with a route.
    OpenCarPage();
    Press(28);
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequest"), -1);
    wm_Win3Get()->Hide();

    OpenCarPage();
    Press(77);
    ResetSetup();
    // Set again after the reset, so that Enter runs with a route whatever ResetSetup clears.
    Recorded().navigatorState = 1;
    Press(28);
    EXPECT_TRUE(Recorded().Called("wm_ConfirmShowRequest 175 72 width 170"));
    EXPECT_EQ(Recorded().confirmCallback, &wm_Win4RecalcAnswer);
    EXPECT_FALSE(RouterCalled());  // nothing applied before the answer
    EXPECT_EQ(Saved().CarRouteOption(), 0);

    ASSERT_EQ(wm_Win4RecalcAnswer(28), KTX_SUCCESS);
    // Positions in the call list: the box closes as the very next recorded call after it was
    // requested, before the router hears anything.
    EXPECT_EQ(Recorded().Find("wm_ConfirmClose"), Recorded().Find("wm_ConfirmShowRequest") + 1);
    EXPECT_TRUE(Recorded().Called("SetRouteType 7 1"));
    EXPECT_TRUE(Recorded().Called("wm_GotoMenuClose"));
    // The router must have the new type before 518 goes out. An absent 518 gives -1 and fails here
    // too.
    EXPECT_GT(Recorded().Find("dispatch_key_to_controller 518"), Recorded().Find("SetRouteType"));
    EXPECT_EQ(Saved().CarRouteOption(), 1);
    EXPECT_FALSE(wm_Win3Get()->IsShown());
    EXPECT_EQ(wm_Win3Get()->row, SETUP_ROW_NONE);
}

TEST_F(CarPages, ExitOnTheQuestionTakesTheRecordsValuesBack)
{
    for (int32_t key : {47, 71, 83}) {
        OpenCarPage();
        Press(77);
        Recorded().navigatorState = 1;
        Press(28);
        // While the question stands, the working values already hold the new choice; only the
        // router and the file wait for the answer.
        ASSERT_EQ(g_SetupValues.CarRouteOption(), 1) << key;
        ResetSetup();
        ASSERT_EQ(wm_Win4RecalcAnswer(key), KTX_SUCCESS);
        // The old choice returns to the working values, which also lets the next key of the loop
        // start from 0 without any preparation.
        EXPECT_EQ(g_SetupValues.CarRouteOption(), 0) << key;
        EXPECT_FALSE(RouterCalled()) << key;
        EXPECT_FALSE(Recorded().Called("dispatch_key_to_controller 518")) << key;
        EXPECT_EQ(Saved().CarRouteOption(), 0) << key;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU) << key;
        wm_Win3Get()->Hide();
    }
}

TEST_F(CarPages, ExitOnRoadSpeedsLeavesWithoutApplyingAndTheFocusWraps)
{
    OpenCarPage();
    Press(77);      // "Shortest", not applied
    // The page has three rows and the focus wraps. Exit on this third row drops the pending
    // change, unlike Exit on "Path" or "Roads", which applies it.
    Press(72);      // up from "Path" to "Road Speeds"
    Press(47);
    EXPECT_FALSE(wm_Win4Get()->IsShown());
    EXPECT_TRUE(wm_Win3Get()->IsShown());
    EXPECT_FALSE(RouterCalled());
    EXPECT_EQ(g_SetupValues.CarRouteOption(), 0);
    EXPECT_EQ(Saved().CarRouteOption(), 0);
    wm_Win3Get()->Hide();

    // Down three times comes back to "Path"; reopened from window 25 the
    // focus stays where it was.
    OpenCarPage();
    Press(80, 3);
    Press(77);
    Press(80, 2);
    EXPECT_FALSE(wm_Win25Get()->IsShown());
    Press(77);  // right on "Road Speeds" confirms: window 25 opens
    EXPECT_TRUE(wm_Win25Get()->IsShown());
    EXPECT_FALSE(wm_Win4Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_ROAD_SPEEDS);
    EXPECT_TRUE(Recorded().Called("wm_Win25PanelShowHide 0"));
    EXPECT_EQ(Saved().CarRouteOption(), 1);  // the choices applied on the way
    Press(47);
    EXPECT_TRUE(wm_Win4Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION);
    EXPECT_TRUE(Recorded().Called("wm_Win25PanelShowHide 1"));
    Press(47);  // still on "Road Speeds"
    EXPECT_FALSE(wm_Win4Get()->IsShown());
}

TEST_F(CarPages, MilesAreShownAndStoredWithTheFactor)
{
    // Shown miles are km/h divided by 1.567 and rounded down: 100 / 1.567 = 63.8 gives 63, and 1
    // gives 0. Negative speeds show as 0.
    struct Case {
        int16_t kmh;
        int16_t miles;
    } shown[] = {{100, 63}, {0, 0}, {-5, 0}, {1, 0}, {2, 1}, {200, 127}, {313, 199}};
    for (const Case& c : shown) {
        EXPECT_EQ(wm_RoadSpeedShown(c.kmh, 1), c.miles) << c.kmh;
        // With unit 0 the speed passes through unchanged; the negative case is replaced by 0
        // before this call.
        EXPECT_EQ(wm_RoadSpeedShown(c.kmh < 0 ? 0 : c.kmh, 0), c.kmh < 0 ? 0 : c.kmh) << c.kmh;
    }
    // The way back multiplies and rounds up: 63 × 1.567 = 98.7 gives 99. For 30000 the product,
    // about 47010, does not fit int16_t and 0 is stored.
    struct Back {
        uint16_t entered;
        int16_t kmh;
    } stored[] = {{63, 99}, {0, 0}, {1, 2}, {64, 101}, {127, 200}, {200, 314}, {30000, 0}};
    for (const Back& b : stored) {
        EXPECT_EQ(wm_RoadSpeedStored(b.entered, 1), b.kmh) << b.entered;
    }
    // 0x8001 is negative when read as int16_t, and 0 is stored for it.
    EXPECT_EQ(wm_RoadSpeedStored(0x8001, 0), 0);
    EXPECT_EQ(wm_RoadSpeedStored(150, 0), 150);

    // Through the page: 100 km/h shows 63; 63 stores 99 and a step up 101.
    wm_Win6Get()->distanceUnit = 1;
    g_SetupDisplay.SetHelpBars(1);
    OpenCarPage();
    Press(72);
    Press(28);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_ROAD_SPEEDS);
    EXPECT_EQ(wm_Win25Speed(0), 76);
    EXPECT_EQ(wm_Win25Speed(1), 63);
    scr_CompareWithReference(Cut(0, 80, 240, 210), std::string(K5_TEST_SOURCE_DIR) + "/reference/road_speeds_miles.png",
                             "road_speeds_miles");
    Press(80);
    // A step counts in the unit shown, so one press adds a mile: 63 becomes 64, and 64 × 1.567 =
    // 100.3 is stored as 101.
    Press(77);
    EXPECT_EQ(wm_Win25Speed(1), 64);
    ResetSetup();
    Press(28);
    EXPECT_EQ(Saved().RoadClassSpeed(0), 120);  // ceil(76 × 1.567) = 120
    EXPECT_EQ(Saved().RoadClassSpeed(1), 101);
    // This row was not touched, yet it passes through miles and back like the edited one.
    EXPECT_EQ(Saved().RoadClassSpeed(5), 49);   // 50 → 31 → 49
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION);
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequest"), -1);
}

TEST_F(CarPages, SpeedsStepWithinZeroTo200)
{
    // A step that would end outside 0 to 200 is not taken. A stored 250 therefore stays put in
    // both directions, since 249 is still above the limit, and it is saved unclamped.
    struct Case {
        int16_t stored;
        int32_t key;
        uint16_t after;
    } cases[] = {
        {200, 77, 200}, {200, 75, 199}, {0, 75, 0}, {0, 77, 1}, {199, 77, 200}, {250, 75, 250}, {250, 77, 250},
    };
    for (const Case& c : cases) {
        g_SetupValues.SetRoadClassSpeed(3, c.stored);
        // The record gets the same speed as the globals, so the page opens with both in agreement.
        GetUserDataManager()->GetSetupInfo()->SetValues(g_SetupValues);
        OpenCarPage();
        Press(72);
        Press(28);
        Press(80, 3);
        Press(c.key);
        EXPECT_EQ(wm_Win25Speed(3), c.after) << c.stored << " " << c.key;
        Press(28);
        EXPECT_EQ(Saved().RoadClassSpeed(3), static_cast<int16_t>(c.after)) << c.stored;
        // Enter on the speeds page returned to window 4, which has to be closed before the next
        // case opens it.
        wm_Win4ShowHide(0);
    }
}

TEST_F(CarPages, RestoreFactorySettingsTakesTheConfiguredSpeeds)
{
    OpenCarPage();
    Press(72);
    Press(28);
    Press(72);      // from the first row to "Restore Factory Settings"
    Press(47);      // leaves without changes
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION);
    EXPECT_EQ(Saved().RoadClassSpeed(0), kSpeeds[0]);

    // The focus of window 4 is still on "Road Speeds", so Enter opens the speeds page again,
    // starting at its first row.
    Press(28);
    Press(80, 7);
    Press(80);      // from the last row to "Restore Factory Settings"
    Press(80);      // and round to the first row
    Press(77);
    EXPECT_EQ(wm_Win25Speed(0), kSpeeds[0] + 1);
    // Eight speeds and the restore row make a ring of nine: the first press up lands on "Restore
    // Factory Settings", the second on the last speed.
    Press(72);
    Press(72);      // back on the last row
    Press(75);
    EXPECT_EQ(wm_Win25Speed(7), kSpeeds[7] - 1);
    Press(80);
    Press(28);
    EXPECT_FALSE(wm_Win25Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION);
    // The configured speeds also replace the two unsaved edits, 121 in the first row and 29 in the
    // last, and are stored by that one Enter.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Saved().RoadClassSpeed(i), kFactory[i]) << i;
        EXPECT_EQ(g_SetupValues.RoadClassSpeed(i), kFactory[i]) << i;
    }
}

TEST_F(CarPages, AChangedSpeedWithARouteAsksRecalculateAndStillApplies)
{
    OpenCarPage();
    Press(72);
    Press(28);
    Press(77);
    Recorded().navigatorState = 1;
    ResetSetup();
    Recorded().navigatorState = 1;
    Press(28);
    EXPECT_TRUE(Recorded().Called("wm_ConfirmShowRequest 175 72 width 170"));
    EXPECT_TRUE(Recorded().Called("wm_GotoMenuClose"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_FALSE(wm_Win4Get()->IsShown());
    // The menu keeps its row here, whereas recalculating from window 4 leaves it at
    // SETUP_ROW_NONE.
    EXPECT_EQ(wm_Win3Get()->row, 3);
    EXPECT_EQ(Saved().RoadClassSpeed(0), kSpeeds[0] + 1);  // applied at once
    // Copied before the resets below, so the callback stays usable whatever they clear. Unlike
    // window 4, the speeds are already saved, and the answer decides only whether 518 is sent.
    const auto answer = Recorded().confirmCallback;
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(Recorded().Called("dispatch_key_to_controller 518"));
    // Exit on the question: the box closes and nothing more is sent.
    ResetSetup();
    ASSERT_EQ(answer(47), KTX_SUCCESS);
    EXPECT_TRUE(Recorded().Called("wm_ConfirmClose"));
    EXPECT_FALSE(Recorded().Called("dispatch_key_to_controller 518"));
    ResetSetup();
    ASSERT_EQ(answer(28), KTX_SUCCESS);
    EXPECT_TRUE(Recorded().Called("wm_ConfirmClose"));
    EXPECT_TRUE(Recorded().Called("dispatch_key_to_controller 518"));
}

} // namespace
