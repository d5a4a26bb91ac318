// Window 8 on the real toolkit with the real setup record: the inverted
// switches, battery saving on and off, the simulation refused outside car
// and walking and without a route, asked for with one and ended without a
// question, and "Chart Info" opening the chart list on the release of Enter.
#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/PagedListWin.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/BatterySaving.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <filesystem>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/other.set";

// The page works on the real setup record, tied to a file in the sandbox, while its neighbours are
// recorded calls. Recorded() serves both ways: a test sets the route state and the charts there,
// and reads back the messages, questions and simulation calls that the keys caused.
class OtherSettings : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);  // the arrow after "Chart Info"
        g_SetupDisplay = SetupDisplay{};
        g_nTravelMode = TRAVEL_MODE_CAR;
        *wm_Win8Get() = COtherSettingsWin();
        // Like window 8 itself, the sub-pages are shared objects that would carry state over from
        // the test before.
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
        *setup = CSetupInfo();
        // Loading ties the record to this path, which is where leaving the page saves it. The
        // directory has to exist by then.
        setup->Load(Path(kSetupFile).c_str(), &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win8Create(), KTX_SUCCESS);
        // Forgets the calls made while the windows were created.
        ResetSetup();
    }
    void TearDown() override
    {
        // Tests may end with the chart list, its legend and its frame still open, so they are
        // closed here before the base fixture ends.
        wm_Win26Close();
        wm_ChartListLegendClose();
        wm_ChartListFrameClose();
        // The casts give the list a single element type, which the loop needs. The battery saving
        // window is included because its test leaves it open.
        for (CWin* page : {wm_Win37Get(), static_cast<CWin*>(wm_Win8Get()), static_cast<CWin*>(wm_Win3Get())}) {
            if (page->IsShown()) {
                page->Hide();
            }
        }
        *wm_Win8Get() = COtherSettingsWin();
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    // Puts the setup menu on the row that leads to this page before opening it, as if the page had
    // been chosen there.
    static void Open()
    {
        wm_Win3Get()->row = SETUP_ROW_OTHER;
        ASSERT_EQ(wm_Win8Open(), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_OTHER_SETTINGS);
    }
    // Keys used here: 80 moves down, 75 and 77 step the row's value, 28 is Enter, 156 its release
    // (28 + 128) and 47 Exit. A failed ASSERT ends only this helper.
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win8ProcessKey(key), KTX_SUCCESS) << key;
        }
    }
};

TEST_F(OtherSettings, OpensWithTheInvertedSwitchesAndLeavesSaving)
{
    g_SetupDisplay.SetHelpBars(1);
    Open();
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 175"));
    scr_CompareWithReference(Cut(0, 210, 240, 80), std::string(K5_TEST_SOURCE_DIR) + "/reference/other_settings.png",
                             "other_settings");
    // Enter and Exit both leave the page and save. DOWN is pressed first so that the return to row
    // 0 on closing can be seen.
    for (int32_t key : {28, 47}) {
        Open();
        Press(80);
        ResetSetup();
        Press(key);
        EXPECT_FALSE(wm_Win8Get()->IsShown()) << key;
        EXPECT_TRUE(wm_Win3Get()->IsShown()) << key;
        EXPECT_EQ(wm_Win8Get()->row, 0) << key;
        EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 175")) << key;
        EXPECT_EQ(Read(kSetupFile).size(), setupfile::SIZE) << key;
        // Closing brought the setup menu back; it is hidden again before the page is opened for
        // the next key.
        wm_Win3Get()->Hide();
    }
}

// The first key leaves the switch at 0 and opens nothing; the second sets it to 1, and only then
// does window 37 appear and become the current one.
TEST_F(OtherSettings, BatterySavingOnOpensItsWindow)
{
    Open();
    Press(77);
    EXPECT_EQ(wm_Win8Get()->batterySaving, 0);
    EXPECT_FALSE(wm_Win37Get()->IsShown());
    Press(75);
    EXPECT_EQ(wm_Win8Get()->batterySaving, 1);
    EXPECT_TRUE(wm_Win37Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_BATTERY_SAVING);
}

TEST_F(OtherSettings, TheSimulationIsRefusedOrAskedFor)
{
    struct Case {
        const char* name;
        int32_t mode;
        int32_t route;
        const char* shown;
    } cases[] = {
        {"hiking", TRAVEL_MODE_HIKING, 1, "wm_MsgBoxShowText 238 at 10 150 width 220 auto 1"},
        {"cycling", 7, 1, "wm_MsgBoxShowText 238 at 10 150 width 220 auto 1"},
        {"car without a route", TRAVEL_MODE_CAR, 0, "wm_MsgBoxShowText 200 at 40 150 width 160 auto 1"},
        {"walking without a route", TRAVEL_MODE_WALKING, 0, "wm_MsgBoxShowText 200 at 40 150 width 160 auto 1"},
        {"car with a route", TRAVEL_MODE_CAR, 1, "wm_ConfirmShowRequest 96 72 width 200"},
    };
    for (const Case& c : cases) {
        g_nTravelMode = c.mode;
        Open();
        Press(80);
        ResetSetup();
        // Set after ResetSetup, so the reset cannot disturb the route state that the key is about
        // to look at.
        Recorded().navigatorState = c.route;
        Press(77);
        EXPECT_TRUE(Recorded().Called(c.shown)) << c.name;
        EXPECT_FALSE(Recorded().Called("beginSimulation")) << c.name;
        // The switch stays on only while a question is pending, which the recorded callback shows.
        // After a refusal it has gone back to 0.
        EXPECT_EQ(wm_Win8Get()->simulation, Recorded().confirmCallback != nullptr ? 1 : 0) << c.name;
        wm_Win8Close();
    }
}

TEST_F(OtherSettings, TheAnswerStartsTheSimulationAndOffEndsItWithoutAQuestion)
{
    Open();
    Press(80);
    Recorded().navigatorState = 1;
    Press(77);
    // Kept in a local variable because the resets below clear the record, while the same answer
    // function is needed twice more.
    const auto answer = Recorded().confirmCallback;
    ASSERT_NE(answer, nullptr);

    // Exit: back on the page, the switch off.
    ResetSetup();
    ASSERT_EQ(answer(47), KTX_SUCCESS);
    EXPECT_TRUE(Recorded().Called("wm_ConfirmClose"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OTHER_SETTINGS);
    EXPECT_EQ(wm_Win8Get()->simulation, 0);
    EXPECT_FALSE(Recorded().Called("beginSimulation"));

    // Enter: the menus close and the simulation begins.
    Recorded().navigatorState = 1;
    // The page is still on the simulation row after Exit, so RIGHT asks again without moving
    // first.
    Press(77);
    ResetSetup();
    ASSERT_EQ(answer(28), KTX_SUCCESS);
    // The simulation runs on the map, so both menus have to be hidden by the time it begins. The
    // switch keeps its 1 for the next visit.
    EXPECT_TRUE(Recorded().Called("beginSimulation"));
    EXPECT_TRUE(Recorded().Called("wm_GotoMenuClose"));
    EXPECT_FALSE(wm_Win8Get()->IsShown());
    EXPECT_FALSE(wm_Win3Get()->IsShown());
    EXPECT_EQ(wm_Win3Get()->row, 3);
    EXPECT_EQ(wm_Win8Get()->simulation, 1);

    // Off again: ended at once.
    Open();
    Press(80);
    ResetSetup();
    Press(75);
    // Switching off needs no confirmation: the simulation ends within the key press, and the map
    // screen becomes current instead of the setup menu.
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequest"), -1);
    EXPECT_TRUE(Recorded().Called("endSimulation"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_EQ(wm_Win8Get()->simulation, 0);
    EXPECT_FALSE(wm_Win8Get()->IsShown());

    // Calls the function directly while the page is hidden: the switch is cleared all the same.
    wm_Win8Get()->simulation = 1;
    ASSERT_EQ(wm_Win8SimulationOff(), KTX_SUCCESS);
    EXPECT_EQ(wm_Win8Get()->simulation, 0);
}

// Two DOWNs reach "Chart Info". Pressing Enter or stepping back does nothing there; the release,
// 156, opens the list and makes it the current window.
TEST_F(OtherSettings, ChartInfoOpensTheListOnTheReleaseOfEnter)
{
    g_SetupDisplay.SetHelpBars(1);
    Recorded().charts = {"EuropeMap", "Alps", "Nordic"};
    Open();
    Press(80, 2);
    Press(28);  // nothing on "Chart Info"
    EXPECT_FALSE(wm_ChartListIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OTHER_SETTINGS);
    Press(75);  // nor stepping back
    EXPECT_FALSE(wm_ChartListIsShown());
    Press(156);
    EXPECT_TRUE(wm_ChartListIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PAGED_LIST);
    EXPECT_TRUE(wm_Win26IsPending());
    scr_CompareWithReference(Cut(0, 110, 240, 181), std::string(K5_TEST_SOURCE_DIR) + "/reference/chart_list.png",
                             "chart_list");
    // The list hands the chart and the key to the chart choice handler.
    ResetSetup();
    ASSERT_EQ(wm_Win26ProcessKey(80), KTX_SUCCESS);
    // The list chooses on the release of Enter too. One DOWN from the first entry gives index 1,
    // and the handler receives the key as 28, without the 128 of the release.
    ASSERT_EQ(wm_Win26ProcessKey(28 + 128), KTX_SUCCESS);
    EXPECT_TRUE(Recorded().Called("select_chart_from_list 1 28")) << (Recorded().calls.empty() ? "" : Recorded().calls[0]);
    ASSERT_EQ(wm_Win26Close(), KTX_SUCCESS);
    EXPECT_FALSE(wm_ChartListIsShown());
}

// The key legend in German, whose "Eingabe" and "Bestät." are the widest of
// its texts: each stands whole in its label, looked at.
TEST_F(OtherSettings, TheChartListsKeyLegendHoldsItsLongestTexts)
{
    // The second table added, language 1 here.
    WinStringTable german{RvxGermanTable, 405};
    // The table has to be added before the event below can select it as language 1.
    ASSERT_EQ(WN_AddLangTable(&german), KTX_SUCCESS);
    uint8_t language = 1;
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_LangChange, &language, nullptr, &scrfull), KTX_SUCCESS);
    g_SetupDisplay.SetHelpBars(1);
    Recorded().charts = {"EuropeMap", "Alps"};
    Open();
    Press(80, 2);
    Press(156);
    ASSERT_TRUE(wm_ChartListIsShown());
    // Only the top 35 lines of the area compared in the test above, which hold the legend.
    scr_CompareWithReference(Cut(0, 110, 240, 35), std::string(K5_TEST_SOURCE_DIR) + "/reference/chart_list_legend_german.png",
                             "chart_list_legend_german");
}

// No charts are set in the record, so the list comes up empty. RIGHT acts at once on this row,
// without waiting for a release.
TEST_F(OtherSettings, NoChartsIsReportedOnTheConsoleAndOnTheScreen)
{
    Open();
    Press(80, 2);
    ::testing::internal::CaptureStdout();
    Press(77);
    const std::string console = ::testing::internal::GetCapturedStdout();
    const std::string stars(61, '*');
    // The whole output is compared, so the key press may print nothing besides the framed word.
    EXPECT_EQ(console, stars + "\nFailed\n" + stars + "\n");
    EXPECT_TRUE(Recorded().Called("wm_MsgBoxShowRequest 138 63 width 160 auto 1"));
    // The failure leaves no empty list on the screen.
    EXPECT_FALSE(wm_ChartListIsShown());
}

} // namespace
