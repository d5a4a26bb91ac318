// The GUI thread's passes over queued messages, the application codes, the
// keyboard-queue functions and the window key dispatch.
#include "road/core/app/gui_thread.h"
#include "road/core/app/tests/app_test_support.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "tools/sandbox/sandbox_test.h"

#include <sys/msg.h>

#include <algorithm>

namespace {

// Puts messages straight into the program's System V queues, runs one GUI pass or one handler, and
// compares the recorded calls with the expected ones. Key and Event fill the two queues, Pass runs
// a single gui_loop_pass and reads back the code it handed on, and Called searches the log. The
// log app_Calls, the preset results in app_Results and the yes-or-no answers in app_Answers are
// shared state, so SetUp clears them and the tests clear the log again between steps. The last
// test needs no queues and checks a country lookup on its own.
class GuiLoopTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test sends to a
        // queue that was not created.
        ASSERT_TRUE(create_message_queues());
        init_gui_semaphore();
        reset_gui_fairness();
        app_Calls.clear();
        app_Results.clear();
        app_Answers.clear();
        app_IsMapScreen = false;
        app_AppMode = APPMODE_NAVIGATION;
        // In this window a key ends in wm_Win8ProcessKey, which is the call the tests look for
        // when they check that a key got through or was held back.
        wm_SetCurrentWindow(WINID_OTHER_SETTINGS);
    }
    void Key(int32_t code)
    {
        APP_MESSAGE message{KEY_MESSAGE_TYPE, code};
        // msgsnd takes the size of the body without the leading type field. IPC_NOWAIT turns a
        // full queue into a failed check instead of a test that hangs.
        ASSERT_EQ(msgsnd(keyboard_queue_id(), &message, APP_MESSAGE_BODY, IPC_NOWAIT), 0);
    }
    void Event(long type, int32_t code)
    {
        APP_MESSAGE message{type, code};
        ASSERT_EQ(msgsnd(app_queue_id(), &message, APP_MESSAGE_BODY, IPC_NOWAIT), 0);
    }
    // The code each pass hands on, or 0 when it handed on nothing.
    int32_t Pass()
    {
        // Clearing first ties the log to this one pass, so a Called after Pass cannot match
        // something an earlier pass did.
        app_Calls.clear();
        gui_loop_pass();
        for (const std::string& call : app_Calls) {
            // The rfind at position 0 is a starts-with test. The entry with code 0 is passed over,
            // so "wm_SetDispatchedKey 407" gives 407 while a pass that logs just the zero entry
            // gives 0.
            if (call.rfind("wm_SetDispatchedKey ", 0) == 0 && call != "wm_SetDispatchedKey 0") {
                return std::stoi(call.substr(std::string("wm_SetDispatchedKey ").size()));
            }
        }
        return 0;
    }
    bool Called(const std::string& name) const
    {
        // The whole entry has to match, arguments included: "ProcessKey 28" is not found by way of
        // "wm_MsgBoxProcessKey 28".
        return std::find(app_Calls.begin(), app_Calls.end(), name) != app_Calls.end();
    }
};

TEST_F(GuiLoopTest, PassesTakeKeysFirstAndServeTheGpsAfterFiveKeys)
{
    for (int32_t key : {72, 80, 75, 77, 22, 23}) {
        Key(key);
    }
    Event(APP_TYPE_GPS, APP_CODE_GPS_FIX);
    // Six keys and one GPS fix are waiting from the start. Five keys go first, the fix takes the
    // sixth pass, and key 23 follows in the seventh.
    const int32_t expected[] = {72, 80, 75, 77, 22, APP_CODE_GPS_FIX, 23};
    for (size_t pass = 0; pass < std::size(expected); ++pass) {
        // Read before the pass because the check is on the change: it is 0 for a pass that takes a
        // key and 1 for index 5, the GPS pass.
        const int owed = gui_wakeups_owed();
        EXPECT_EQ(Pass(), expected[pass]) << "pass " << pass + 1;
        // The GPS pass gives back the wake-up of the key it did not take.
        EXPECT_EQ(gui_wakeups_owed(), owed + (pass == 5 ? 1 : 0)) << "pass " << pass + 1;
    }
    EXPECT_EQ(Pass(), 0);
}

TEST_F(GuiLoopTest, AKeyBeforeAnEventAndTheOtherQueuesInTurn)
{
    Key(28);
    Event(APP_TYPE_EVENT, APP_CODE_IDLE);
    Event(APP_TYPE_SENSOR, APP_CODE_SENSOR_HPA);
    // With a key, an event and a sensor message queued together, the passes hand them on in that
    // order, one for each pass.
    EXPECT_EQ(Pass(), 28);
    EXPECT_TRUE(Called("wm_Win8ProcessKey 28"));
    EXPECT_EQ(Pass(), APP_CODE_IDLE);
    EXPECT_TRUE(Called("ProcessKey 403"));
    EXPECT_EQ(Pass(), APP_CODE_SENSOR_HPA);
    EXPECT_TRUE(Called("HandleSensorMessage 424"));
}

TEST_F(GuiLoopTest, OnlyTheNewestWindow49RefreshCountsAndOnlyOnWindow49)
{
    Event(APP_TYPE_WINDOW49, 1);
    Event(APP_TYPE_WINDOW49, 423);
    EXPECT_EQ(Pass(), 0);  // another window: left queued
    wm_SetCurrentWindow(WINID_3D_VIEW);
    // The newer code 423 is handed on and the older 1 is discarded with it; the empty pass that
    // follows proves that 1 did not stay in the queue.
    EXPECT_EQ(Pass(), 423);
    EXPECT_TRUE(Called("refresh_3d_view"));
    EXPECT_EQ(Pass(), 0);
}

TEST_F(GuiLoopTest, KeyLockDropsKeysButNotApplicationCodes)
{
    app_Answers["wm_KeyLockPanelIsShown"] = true;
    Key(28);
    // The pass still takes the key and records it as dispatched, hence 28. The lock shows in the
    // two checks below: neither the message box nor the window gets it.
    EXPECT_EQ(Pass(), 28);
    EXPECT_FALSE(Called("wm_Win8ProcessKey 28"));
    EXPECT_FALSE(Called("wm_MsgBoxProcessKey 28"));
    // This code arrives through the application queue while the lock panel is still up. If the
    // lock held it back as it does keys, the panel could not be hidden this way.
    Event(APP_TYPE_EVENT, APP_CODE_KEY_LOCK_OFF);
    EXPECT_EQ(Pass(), APP_CODE_KEY_LOCK_OFF);
    EXPECT_TRUE(Called("wm_KeyLockPanelHide"));
}

TEST_F(GuiLoopTest, PowerKeysGoToThePowerKeyHandlerOnly)
{
    for (int32_t key : {45, 173}) {
        Key(key);
        EXPECT_EQ(Pass(), key);
        EXPECT_TRUE(Called("wm_PowerKeyProcess " + std::to_string(key)));
        EXPECT_FALSE(Called("wm_MsgBoxProcessKey " + std::to_string(key)));
    }
}

TEST_F(GuiLoopTest, ApplicationCodesTable)
{
    struct Row {
        int32_t code;
        const char* call;
    };
    const Row rows[] = {
        {0, nullptr},                       // nothing
        {-5, nullptr},
        {416, "wm_MsgBoxProcessKey 416"},       // a window timer's code reaches the dispatch
        {302, "wm_MsgBoxProcessKey 302"},
        {430, "wm_MsgBoxProcessKey 430"},
        {401, "ProcessKey 401"},
        {APP_CODE_GPS_FIX, "ProcessKey 407"},
        {411, "wm_MsgBoxShowText"},
        {412, "wm_WaitCursorStop"},
        {APP_CODE_GPS_SATELLITES, "ShowSatInfo"},
        {APP_CODE_TICK, "wm_BatteryTick"},
        {APP_CODE_KEY_LOCK_ON, "wm_KeyLockPanelShow"},
        {APP_CODE_NETWORK_LOADED, "RestoreModeRoute"},
        {425, "HandleSensorMessage 425"},
        {429, "HandleSensorMessage 429"},
    };
    for (const Row& row : rows) {
        app_Calls.clear();
        // Codes of 0 or less go through the keyboard queue and a full pass, where no message box
        // call may follow. Their rows have a null call name, so the continue also keeps Called
        // from building a string out of null.
        if (row.code <= 0) {
            Key(row.code);
            gui_loop_pass();
            EXPECT_EQ(std::count_if(app_Calls.begin(), app_Calls.end(),
                                    [](const std::string& c) { return c.rfind("wm_MsgBoxProcessKey", 0) == 0; }),
                      0)
                << row.code;
            continue;
        }
        handle_app_message(row.code);
        EXPECT_TRUE(Called(row.call)) << row.code << " " << row.call;
    }
    // With the start panel shown the network-load event leaves the window.
    app_Answers["wm_StartPanelIsShown"] = true;
    wm_SetCurrentWindow(WINID_START_NOTICE);
    handle_app_message(APP_CODE_NETWORK_LOADED);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_START_NOTICE);
    app_Answers["wm_StartPanelIsShown"] = false;
    handle_app_message(APP_CODE_NETWORK_LOADED);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
}

TEST_F(GuiLoopTest, EveryTickReachesTheCursorAndBatteryTicksWhateverTheStartUpStepAnswers)
{
    // One result has the top bit set, which stands for success in these tests, and the other has
    // it clear. Both must come back unchanged, with the two ticks still made after the start-up
    // step.
    for (uint32_t startup : {0x80000000u, 0x4104u}) {
        app_Calls.clear();
        app_Results["wm_StartupSequence"] = startup;
        EXPECT_EQ(handle_app_message(APP_CODE_TICK), startup);
        EXPECT_EQ(app_Calls, (std::vector<std::string>{"wm_StartupSequence", "wm_CursorInfoTick", "wm_BatteryTick"}))
            << std::hex << startup;
    }
    app_Results.erase("wm_StartupSequence");
}

TEST_F(GuiLoopTest, SimulationAdvancesWhenNoGpsNoticeWaits)
{
    app_Answers["IsSimulationActive"] = true;
    const int owed = gui_wakeups_owed();
    // Nothing is queued, so the pass hands on no code and moves the simulation one point further.
    // The owed wake-ups rise by one, as in the GPS pass that left a key waiting.
    EXPECT_EQ(Pass(), 0);
    EXPECT_TRUE(Called("SetNextSimPoint"));
    EXPECT_EQ(gui_wakeups_owed(), owed + 1);
}

TEST_F(GuiLoopTest, MapDrawKeyCheckClassifiesAndPutsBackMovementKeys)
{
    EXPECT_EQ(map_draw_key_check(0), 0);
    EXPECT_EQ(get_keyboard_queue_count(), 0);
    Key(74);
    // The results differ in what happens to the key: 74 gives 2 and is used up, while 72 gives 1
    // and is back in the queue afterwards.
    EXPECT_EQ(map_draw_key_check(0), 2);
    EXPECT_EQ(get_keyboard_queue_count(), 0);
    Key(72);
    EXPECT_EQ(map_draw_key_check(0), 1);
    EXPECT_EQ(get_keyboard_queue_count(), 1);
    // Key 72 was put back by the check above and would otherwise be read ahead of 28.
    flush_keyboard_queue();
    Key(28);
    // The counter is a global that other drawing may have moved, so the check is on the increase
    // and not on a fixed value.
    const int refreshes = g_nMapDrawRefreshCount;
    EXPECT_EQ(map_draw_key_check(1), 0);
    EXPECT_EQ(get_keyboard_queue_count(), 1);
    EXPECT_EQ(g_nMapDrawRefreshCount, refreshes + 1);
}

TEST_F(GuiLoopTest, TrimLeavesTwoKeysAndFlushLeavesNone)
{
    for (int i = 0; i < 5; ++i) {
        Key(72);
    }
    trim_keyboard_queue();
    EXPECT_EQ(get_keyboard_queue_count(), 2);
    // A second trim finds two keys and must leave both; trimming sets an upper limit and does not
    // remove a fixed number.
    trim_keyboard_queue();
    EXPECT_EQ(get_keyboard_queue_count(), 2);
    flush_keyboard_queue();
    EXPECT_EQ(get_keyboard_queue_count(), 0);
}

// ---- Window key dispatch ----

TEST_F(GuiLoopTest, DispatchOneRowPerWindow)
{
    struct Row {
        int32_t window;
        int32_t mode;
        const char* handler;  // null: none
        bool handlerResult;
    };
    // The mode matters for windows 46 and 47: it picks the first argument of the handler, as in
    // mode 6 giving 1 for window 46, or leaves the window without a handler, as in mode 3. Window
    // -2 stands for an unknown number.
    const Row rows[] = {
        {0, 3, "wm_PoiCategoriesProcessKey 28", true}, {5, 3, "wm_Win5ProcessKey 28", false},
        {9, 3, "wm_CityWinProcessKey 28", true},       {24, 3, nullptr, false},
        {26, 3, "wm_Win26ProcessKey 28", true},        {35, 3, nullptr, false},
        {46, 3, nullptr, false},                       {46, 4, "wm_Win46ProcessKey 0 28", false},
        {46, 6, "wm_Win46ProcessKey 1 28", false},     {47, 5, "wm_Win47ProcessKey 2 28", false},
        {47, 8, nullptr, false},                       {52, 3, "popup 2 confirms 0", true},
        {57, 3, "wm_CountryWinProcessKey 28", true},   {58, 3, nullptr, false},
        {-2, 3, nullptr, false},
    };
    for (const Row& row : rows) {
        wm_SetCurrentWindow(row.window);
        wm_SetSetupMode(row.mode);
        app_Calls.clear();
        app_Results.clear();
        if (row.handler) {
            app_Results[row.handler] = 0x80000001u;
        }
        // Both presets count as success but differ, so the returned value tells whose result was
        // passed on: 0x80000001 from the window's handler, 0x80000002 from the leave code 409.
        app_Results["ProcessKey 409"] = 0x80000002u;
        const uint32_t result = dispatch_key_to_window(28);
        EXPECT_EQ(app_Calls.front(), "wm_MsgBoxProcessKey 28") << row.window;
        EXPECT_TRUE(Called("ProcessKey 409")) << row.window;
        if (row.handler) {
            EXPECT_TRUE(Called(row.handler)) << row.window;
        }
        EXPECT_EQ(result, row.handlerResult ? 0x80000001u : 0x80000002u) << row.window;
        // Message box, leave code and one handler make three calls at most, so a key that also
        // reached a second window would be noticed.
        EXPECT_LE(app_Calls.size(), row.handler ? 3u : 2u) << row.window;
    }
    // SetUp does not reset the setup mode, so the mode of the last row would otherwise carry over
    // into later tests.
    wm_SetSetupMode(3);
}

TEST_F(GuiLoopTest, DispatchStopsAtAFailingMessageBoxOrLeaveCode)
{
    // The top bit is clear, which marks a failure. The dispatch returns this 5 at once, and the
    // second half does the same with 7 one step later, before the window's handler.
    app_Results["wm_MsgBoxProcessKey 28"] = 0x00000005u;
    EXPECT_EQ(dispatch_key_to_window(28), 5u);
    EXPECT_FALSE(Called("ProcessKey 409"));
    app_Results.clear();
    app_Calls.clear();
    app_Results["ProcessKey 409"] = 0x00000007u;
    EXPECT_EQ(dispatch_key_to_window(28), 7u);
    EXPECT_FALSE(Called("wm_Win8ProcessKey 28"));
}

TEST_F(GuiLoopTest, MapScreenKeys)
{
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    app_IsMapScreen = true;
    dispatch_key_to_window(28);
    // Other windows get 409 ahead of the key; the map screen must get the key alone.
    EXPECT_FALSE(Called("ProcessKey 409"));
    EXPECT_TRUE(Called("ProcessKey 28"));

    app_Calls.clear();
    app_Answers["getCursorViewState"] = true;
    dispatch_key_to_window(47);
    EXPECT_TRUE(Called("ProcessKey 47"));
    EXPECT_TRUE(Called("ProcessKey 403"));
    app_Calls.clear();
    // The cursor view answer is still true here, so the changed mode alone accounts for the
    // missing 403.
    app_AppMode = APPMODE_PLANNING;
    dispatch_key_to_window(47);
    EXPECT_FALSE(Called("ProcessKey 403"));

    app_Calls.clear();
    dispatch_key_to_window(71);
    EXPECT_TRUE(Called("ResetActiveView"));
    app_Calls.clear();
    app_Answers["getMapViewState"] = true;
    dispatch_key_to_window(71);
    EXPECT_TRUE(Called("wm_GotoMenuOpen"));
    app_Calls.clear();
    // The map view answer from the step above is still true, so this shows that the nearest-POI
    // view is looked at first: 28 and 156 are sent and the goto menu stays closed.
    app_Answers["getNearPoiViewState"] = true;
    dispatch_key_to_window(71);
    EXPECT_TRUE(Called("ProcessKey 28"));
    EXPECT_TRUE(Called("ProcessKey 156"));
    EXPECT_FALSE(Called("wm_GotoMenuOpen"));
}

TEST_F(GuiLoopTest, StartPanelPageWithoutViewsAndBeforeTheNetwork)
{
    wm_SetCurrentWindow(WINID_START_NOTICE);
    app_Answers["wm_StartPanelIsShown"] = true;
    // With no views left in the controller, the key must still close the panel and lead to the map
    // screen.
    GetController()->m_views.clear();
    // The splash is hidden: the network has loaded.
    dispatch_key_to_window(47);
    EXPECT_TRUE(Called("wm_StartPanelHide"));
    EXPECT_TRUE(Called("SPEECH_PlayStartPrompt"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    app_Calls.clear();
    wm_SetCurrentWindow(WINID_START_NOTICE);
    app_Answers["wm_StartPanelIsShown"] = false;
    dispatch_key_to_window(47);
    EXPECT_FALSE(Called("wm_StartPanelHide"));
}

TEST(CountryWin, SelectCountryByName)
{
    struct Row {
        std::vector<std::string> names;
        std::string name;
        int32_t index;
        std::string chosen;
    };
    // The match is exact and case-sensitive, and of two equal names the first counts, so "Italy"
    // gives 1 and not 2. An empty list, an empty name or a miss gives -1 and an empty choice.
    const Row rows[] = {
        {{}, "Italy", -1, ""},
        {{"France", "Italy", "Italy"}, "Italy", 1, "Italy"},
        {{"France", "Italy"}, "", -1, ""},
        {{"France", "Italy"}, "italy", -1, ""},
    };
    for (const Row& row : rows) {
        CCountryWin country;
        country.m_countryNames = row.names;
        // Start from an earlier choice, so that a lookup without a match has to clear both fields
        // and cannot pass by leaving them alone.
        country.m_chosenName = "Spain";
        country.m_chosenIndex = 4;
        country.SelectCountryByName(row.name);
        EXPECT_EQ(country.m_chosenIndex, row.index) << row.name;
        EXPECT_EQ(country.m_chosenName, row.chosen) << row.name;
    }
}

} // namespace
