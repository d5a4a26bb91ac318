// Window 46 on the real toolkit with the real setup record: each instance
// opens with the stored choice, row 1 named after the mode, the choice
// changes only on row 1 and wraps, the commit stores the mode's word with
// options 1-4 and asks "Recalculate?" only while a route is followed and a
// value changed.
#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "ui/tests/reference_compare.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/route.set";

class RouteOptions : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The ">" beside the trail levels is a string of the code table.
        WinStringTable codes{RvxCodeTable, RVX_CODE_TEXTS};
        ASSERT_EQ(WN_SetCodeTable(&codes), KTX_SUCCESS);
        g_SetupDisplay = SetupDisplay{};
        g_SetupValues = SetupValues{};
        g_nTravelMode = TRAVEL_MODE_WALKING;
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        // One record is shared by the whole process, so it is emptied before being tied to this
        // test's file and to the global working values.
        CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
        *setup = CSetupInfo();
        setup->Load(Path(kSetupFile).c_str(), &g_SetupValues, &g_SetupDisplay);
        // Makes the working values the ones in force. The page later compares against these to
        // decide whether anything changed.
        setup->ApplyToRouter(7, g_SetupValues);
        // Writes a starting file, so Saved() has something to read even in a test that commits
        // nothing.
        ASSERT_EQ(setup->Save(), 1);
        // The setup menu must exist before page 46 is used, because a commit returns to it and
        // shows it.
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        for (int instance = 0; instance < 2; ++instance) {
            ASSERT_EQ(wm_Win46Init(instance, 230), KTX_SUCCESS);
            ASSERT_EQ(wm_Win46Create(instance), KTX_SUCCESS);
        }
        // Comes last, so calls recorded while the windows were built do not count in the tests.
        ResetSetup();
    }
    void TearDown() override
    {
        // The windows are global and outlive the fixture, so whatever a test left open is hidden
        // while the panel still exists.
        for (CWin* page : {wm_Win46Get(0), wm_Win46Get(1), static_cast<CWin*>(wm_Win3Get())}) {
            if (page->IsShown()) {
                page->Hide();
            }
        }
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    // Instance 0 serves walking and instance 1 every other mode. The answer follows g_nTravelMode,
    // so set the mode before calling Open or Press.
    static int Instance() { return g_nTravelMode == TRAVEL_MODE_WALKING ? 0 : 1; }
    static void Open()
    {
        // Pretends the user came from the setup menu, so the later check for WINID_SETUP_MENU
        // shows a real change back from page 46.
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        ASSERT_EQ(wm_Win46Open(Instance()), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_ROUTE_OPTIONS);
        ASSERT_TRUE(wm_Win46Get(Instance())->IsShown());
    }
    // Codes used below: 72 up, 80 down, 75 left, 77 right; 28 and 47 both commit the page.
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win46ProcessKey(Instance(), key), KTX_SUCCESS) << key;
        }
    }
    // Reads the file afresh, so the tests check what was stored and not what is in memory.
    SetupValues Saved() const { return SavedSetupValues(Read(kSetupFile)); }
    // The fixture starts with these options at 0, so finding 1 proves that a commit wrote them.
    static void ExpectOptionsSet(const SetupValues& values, const std::string& name)
    {
        for (int option = 1; option <= SetupValues::ROUTE_OPTIONS; ++option) {
            EXPECT_EQ(values.Option(option), 1) << name << " option " << option;
        }
    }
    static void Reference(const char* name)
    {
        scr_CompareWithReference(Cut(0, 230, 240, 60), std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png",
                                 name);
    }
};

TEST_F(RouteOptions, WalkingOpensWithTheStoredRoadsAndOnlyRowOneChanges)
{
    // With the help bars on, opening and closing the page leave key bar calls in the recording.
    g_SetupDisplay.SetHelpBars(1);
    g_SetupValues.SetWalkRouteLevel(1);
    Open();
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 195"));
    EXPECT_EQ(wm_Win46Row(0), 0);
    Reference("route_options_walking");

    // Row 0 ("Path") takes no change.
    Press(75);
    Press(77);
    Press(80);
    EXPECT_EQ(wm_Win46Row(0), 1);
    // The stored level 1 steps to 0, which is the value of "All".
    Press(77);  // "All"
    Press(28);
    EXPECT_FALSE(wm_Win46Get(0)->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 195"));
    EXPECT_TRUE(wm_Win3Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
    // The commit also puts the selection back on row 0, so the next opening starts there.
    EXPECT_EQ(wm_Win46Row(0), 0);
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequest"), -1);
    EXPECT_EQ(Saved().WalkRouteLevel(), 0);
    ExpectOptionsSet(Saved(), "walking");

    // Opened again: "All" is kept; LEFT acts as RIGHT; PAGE commits too.
    wm_Win3Get()->Hide();
    Open();
    Press(72);  // UP on row 0: row 1
    EXPECT_EQ(wm_Win46Row(0), 1);
    // Walking has two levels, so LEFT from 0 wraps to 1, just as RIGHT would.
    Press(75);
    Press(47);
    EXPECT_EQ(Saved().WalkRouteLevel(), 1);
}

TEST_F(RouteOptions, OutdoorModesNameRowOneAndStepTheirOwnTrailLevel)
{
    // The level moves by one per press and wraps over 0 to 2. Cycling from 1 with four RIGHTs
    // gives 1 + 4 = 5, which wraps to 2; hiking from 2 with two LEFTs gives 0.
    struct Case {
        int32_t mode;
        int32_t stored;  // the level when the page opens
        int32_t key;
        int presses;
        int32_t level;  // stored on commit
        const char* reference;
    } cases[] = {
        {TRAVEL_MODE_HIKING, 0, 75, 1, 2, "route_options_hiking"},  // "Easy" LEFT: "Difficult"
        {TRAVEL_MODE_SKI, 2, 77, 1, 0, "route_options_ski"},        // "Difficult" RIGHT: "Easy"
        {TRAVEL_MODE_CYCLING, 1, 77, 4, 2, nullptr},
        {TRAVEL_MODE_HIKING, 2, 75, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = "mode " + std::to_string(c.mode);
        g_nTravelMode = c.mode;
        g_SetupValues = SetupValues{};
        // The modes not under test hold 1 and walking holds 0, so a commit that wrote to the wrong
        // mode's word would show up below.
        g_SetupValues.SetHikingRouteLevel(c.mode == TRAVEL_MODE_HIKING ? c.stored : 1);
        g_SetupValues.SetCyclingRouteLevel(c.mode == TRAVEL_MODE_CYCLING ? c.stored : 1);
        g_SetupValues.SetSkiRouteLevel(c.mode == TRAVEL_MODE_SKI ? c.stored : 1);
        Open();
        if (c.reference != nullptr) {
            Reference(c.reference);
        }
        Press(80);
        Press(c.key, c.presses);
        Press(28);
        const SetupValues saved = Saved();
        EXPECT_EQ(saved.HikingRouteLevel(), c.mode == TRAVEL_MODE_HIKING ? c.level : 1) << name;
        EXPECT_EQ(saved.CyclingRouteLevel(), c.mode == TRAVEL_MODE_CYCLING ? c.level : 1) << name;
        EXPECT_EQ(saved.SkiRouteLevel(), c.mode == TRAVEL_MODE_SKI ? c.level : 1) << name;
        EXPECT_EQ(saved.WalkRouteLevel(), 0) << name;
        ExpectOptionsSet(saved, name);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU) << name;
        wm_Win3Get()->Hide();
    }
}

TEST_F(RouteOptions, ALevelOutsideTheThreeIsKeptUntilChanged)
{
    g_nTravelMode = TRAVEL_MODE_SKI;
    // Levels run from 0 to 2, so 9 has no name to show. Committing without touching row 1 must
    // store it back unchanged.
    g_SetupValues.SetSkiRouteLevel(9);
    Open();
    Press(28);
    EXPECT_EQ(Saved().SkiRouteLevel(), 9);
    wm_Win3Get()->Hide();
    Open();
    Press(80);
    Press(77);  // from the "Easy" shown
    Press(28);
    // The step starts from the shown "Easy", level 0, and not from 9: 0 + 1 = 1.
    EXPECT_EQ(Saved().SkiRouteLevel(), 1);
}

TEST_F(RouteOptions, WhileARouteIsFollowedOnlyAChangeAsksRecalculate)
{
    // Unchanged: applied without a question.
    Recorded().navigatorState = 1;
    // A commit sets options 1 to 4 to 1. They are put in force beforehand, since otherwise the
    // options alone would count as a change and raise the question.
    g_SetupValues.SetOption(1, 1);
    g_SetupValues.SetOption(2, 1);
    g_SetupValues.SetOption(3, 1);
    g_SetupValues.SetOption(4, 1);
    GetUserDataManager()->GetSetupInfo()->ApplyToRouter(7, g_SetupValues);
    Open();
    Press(28);
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequest"), -1);
    wm_Win3Get()->Hide();

    // Each case starts with level 0 in force and picks 1. Answer 28 keeps 1 and recalculates; the
    // other three answers go back to 0.
    struct Case {
        int32_t answer;
        int32_t walkLevel;  // in force afterwards
        bool recalculated;
    } cases[] = {{28, 1, true}, {47, 0, false}, {71, 0, false}, {83, 0, false}};
    for (const Case& c : cases) {
        const std::string name = "answer " + std::to_string(c.answer);
        // Starts the page from what the record holds, not from what the previous answer left in
        // the working values.
        GetUserDataManager()->GetSetupInfo()->CopyValues(&g_SetupValues);
        Open();
        Press(80);
        Press(77);
        // Clears the calls of earlier cases, so each check below sees this answer alone. The
        // followed route has to be set again afterwards.
        ResetSetup();
        Recorded().navigatorState = 1;
        Press(28);
        EXPECT_TRUE(Recorded().Called("wm_ConfirmShowRequest 175 72 width 170")) << name;
        ASSERT_EQ(Recorded().confirmCallback, &wm_RoadNetworkConfirm) << name;
        EXPECT_EQ(Saved().WalkRouteLevel(), 0) << name << ": nothing saved before the answer";
        // The recorded dialog does not answer by itself, so the test plays its part and calls the
        // callback with the key.
        ASSERT_EQ(wm_RoadNetworkConfirm(c.answer), KTX_SUCCESS) << name;
        EXPECT_TRUE(Recorded().Called("wm_ConfirmClose")) << name;
        EXPECT_EQ(Recorded().Called("dispatch_key_to_controller 518"), c.recalculated) << name;
        EXPECT_EQ(Saved().WalkRouteLevel(), c.walkLevel) << name;
        // A refusal must undo the working value too, or the next opening would show a choice that
        // was never applied.
        EXPECT_EQ(g_SetupValues.WalkRouteLevel(), c.walkLevel) << name;
        // Back to all roads for the next answer.
        g_SetupValues.SetWalkRouteLevel(0);
        wm_ApplyRoadNetwork();
        wm_Win3Get()->Hide();
    }
}

TEST_F(RouteOptions, CloseHidesWithoutStoring)
{
    g_SetupDisplay.SetHelpBars(1);
    g_nTravelMode = TRAVEL_MODE_CYCLING;
    Open();
    Press(80);
    Press(77);
    // Cycling uses instance 1.
    ASSERT_EQ(wm_Win46Close(1), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win46Get(1)->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 195"));
    // A new choice on row 1 stays in the page until a commit, so closing leaves the working
    // values, the options and the file as they were.
    EXPECT_EQ(g_SetupValues.CyclingRouteLevel(), 0);
    EXPECT_EQ(g_SetupValues.Option(1), 0);
    EXPECT_EQ(Saved().CyclingRouteLevel(), 0);
}

} // namespace
