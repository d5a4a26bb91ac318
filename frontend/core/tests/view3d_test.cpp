// The 3D view's callbacks, driven through the view's stand-in loop that hands
// the waiting front-end messages to the callback, and the list of the 3D
// datasets on the card.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/core/fe_lcdset.h"
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/core/tests/view3d_standin.h"

#include "backend/ne_messages.h"
#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "tools/sandbox/sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The charts some tests load go at the end (WithCharts).
class View3D : public WithCharts<StatusTest> {
protected:
    // The base set-up comes first because db is used right after it. The event, the last key and
    // the recorded activations are globals that would carry over from the test before, and the
    // callback is registered so that I3D_Start3D has one to call.
    void SetUp() override
    {
        StatusTest::SetUp();
        db->status = FE_ST_NAV;
        currentevent = FE_3D_NO_EVENT;
        LastPressedKey = 0;
        I3D_SetEventCallback(fe_TwoDEventCallBack);
        gStandInNavWinActivations.clear();
    }

    // Queues one keyboard message with the key code in the first body byte, the same place where
    // Callback puts it and KeysWaiting reads it.
    static void SendKey(uint8_t code)
    {
        const KtxMessageOf<KTX_BODY_KBD> key = {1, {code, 0, 0, 0}};
        ASSERT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
    }
    // Calls the handler directly, past the queue and the loop, so a test can see the return value
    // and the done flag that I3D_Start3D keeps to itself.
    static int32_t Callback(int queue, uint8_t code, int32_t* done)
    {
        KtxFeqBuffer message{};
        message.type = 1;
        message.body[0] = code;
        return fe_TwoDEventCallBack(queue, &message, done);
    }
    // The codes left on the KBD queue.
    static std::vector<int> KeysWaiting()
    {
        std::vector<int> codes;
        KtxFeqBuffer message{};
        // Reading takes the messages off without waiting, so a second call in a test sees only the
        // keys queued since the first.
        while (FEQ_ReceiveFromSpecificQueue(KTX_Q_KBD, &message, 0) == KTX_SUCCESS) {
            codes.push_back(message.body[0]);
        }
        return codes;
    }
    // Puts one .dds file for each name where the card's path for it leads. The folder may not
    // exist yet, so it is made first.
    void MakeDatasets(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            char path[CFA_PATH_CHARS];
            ASSERT_EQ(cfa_MakeFullPath(name.c_str(), ".dds", 0, path), KTX_SUCCESS);
            const std::filesystem::path file = Path(path);
            std::filesystem::create_directories(file.parent_path());
            // The unnamed stream closes at the end of this statement, so the file is complete
            // before the check below.
            std::ofstream(file) << "dataset";
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
        }
    }
};

TEST_F(View3D, TheHandlerTable)
{
    // The table is indexed with the event codes, so the codes and the order of its rows have to
    // change together.
    EXPECT_EQ(TwoDEventFunction[FE_3D_OPEN_MENU], &fe_CallBack_OpenMenuEvent);
    EXPECT_EQ(TwoDEventFunction[FE_3D_POWER_KEY], &fe_CallBack_PowerKeyEvent);
}

TEST_F(View3D, GotoKeysGoBackToTheQueueForTheMenuAfterTheView)
{
    SendKey(FE_3D_CODE_GOTO);
    SendKey(FE_3D_CODE_GOTO_RELEASED);
    SendKey(75);  // LEFT: the view's own
    // The loop counts the waiting messages before it starts, three here. The callback puts the two
    // GOTO codes back on the same queue, and that fixed count keeps the loop from reading them
    // again without end.
    ASSERT_EQ(I3D_Start3D(), 0);
    EXPECT_EQ(KeysWaiting(), (std::vector<int>{FE_3D_CODE_GOTO, FE_3D_CODE_GOTO_RELEASED}));
    EXPECT_EQ(currentevent, FE_3D_NO_EVENT);
    int32_t done = 0;
    EXPECT_EQ(Callback(KTX_Q_KBD, 75, &done), FE_3D_HANDLE_KEY);
    EXPECT_TRUE(KeysWaiting().empty());
}

TEST_F(View3D, ThePowerKeyKeepsTheBrightnessPopup)
{
    int32_t done = 0;
    // The press opens the popup and leaves currentevent at FE_3D_POWER_KEY, so the power handler
    // stays in charge until the popup has gone.
    EXPECT_EQ(Callback(KTX_Q_KBD, FE_3D_CODE_POWER, &done), FE_3D_KEY_TAKEN);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 1);
    EXPECT_EQ(LastPressedKey, FE_3D_CODE_POWER);
    EXPECT_EQ(currentevent, FE_3D_POWER_KEY);
    // A release is the press code plus 128. It is taken as well and does not close the popup.
    EXPECT_EQ(Callback(KTX_Q_KBD, FE_3D_CODE_POWER + 128, &done), FE_3D_KEY_TAKEN);
    // Other messages while the popup is open run its time-out.
    host_AdvanceClock(700);
    EXPECT_EQ(Callback(KTX_Q_ANSWER, 0, &done), FE_3D_HANDLE_KEY);
    EXPECT_EQ(fe_LCDSET_IsOpen(), 0);
    EXPECT_EQ(currentevent, FE_3D_NO_EVENT) << "the popup gone, the power handler lets go";
}

TEST_F(View3D, TheKeyLockTakesEveryKey)
{
    int32_t lock = 1;
    db->keyLockOn3D = &lock;
    int32_t done = 0;
    // Without the lock this key would go back on the queue for the menu. With it the key is used
    // up: nothing is queued and no event is set.
    EXPECT_EQ(Callback(KTX_Q_KBD, FE_3D_CODE_GOTO, &done), FE_3D_KEY_TAKEN);
    EXPECT_EQ(currentevent, FE_3D_NO_EVENT);
    EXPECT_TRUE(KeysWaiting().empty());
    // The pointer leads to a local variable, so it is cleared before that variable goes out of
    // scope.
    db->keyLockOn3D = nullptr;
}

TEST_F(View3D, AFixChangeSwitchesTheNavigationWindowAndOtherDataDoNot)
{
    db->fixStatus = db->lastFixStatus = FE_FIX_OK;
    int32_t done = 0;
    // Back-end data with the fix unchanged: coded, nothing followed.
    EXPECT_EQ(Callback(KTX_Q_ANSWER, 0, &done), FE_3D_HANDLE_KEY);
    EXPECT_EQ(done, 0);
    // This alarm goes through the queue and the loop, with 1 in its second argument. The callback
    // sets the fix to FE_FIX_NONE, and the changed fix calls NavWinActivate with 0.
    ASSERT_EQ(Send_Alarm(NE_ALARM_NO_POSITION, 1), KTX_SUCCESS);
    ASSERT_EQ(I3D_Start3D(), 0);
    EXPECT_EQ(db->fixStatus, FE_FIX_NONE);
    EXPECT_EQ(db->lastFixStatus, FE_FIX_NONE) << "remembered";
    EXPECT_EQ(gStandInNavWinActivations, std::vector<int32_t>{0}) << "the window closes with the fix";
    KtxFeqBuffer alarm{};
    alarm.type = 1;
    // The same alarm with 0 in the second word reports the position back. It turns the fix into
    // FE_FIX_REGAINED, and done becomes 1, where the unchanged fix above left it 0.
    const int32_t words[] = {NE_ALARM_NO_POSITION, 0, 0};
    std::memcpy(alarm.body, words, sizeof words);
    db->fixStatus = FE_FIX_OK;
    db->positionChanged = 1;
    EXPECT_EQ(fe_TwoDEventCallBack(KTX_Q_ALARM, &alarm, &done), FE_3D_HANDLE_KEY);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(db->fixStatus, FE_FIX_REGAINED);
    EXPECT_EQ(db->lastFixStatus, FE_FIX_NONE) << "a regained fix is not remembered";
    EXPECT_EQ(db->positionChanged, 0);
}

TEST_F(View3D, WithoutACardTheViewEnds)
{
    // The card counts as present only while this file exists, so removing it stands for taking the
    // card out.
    std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid"));
    int32_t done = 0;
    EXPECT_EQ(Callback(KTX_Q_KBD, 75, &done), FE_3D_END);
    // The count starts at 9, so the 0 expected below must have been written by the call.
    uint8_t count = 9;
    char slot[1][32];
    char* names[] = {slot[0]};
    EXPECT_EQ(I2D_Available3DDatasets(names, &count, 1), FE_3D_NO_DATASET);
    EXPECT_EQ(count, 0);
}

TEST_F(View3D, TheOpeningWithoutALoadedChartDoesNothing)
{
    SendKey(FE_3D_CODE_GOTO);
    SendKey(75);
    ASSERT_EQ(fe_Open3DWindow(1.0, 2.0, 1), KTX_SUCCESS);
    // The call reports success although nothing ran, so the queue is the proof: a running view
    // would have used up 75.
    EXPECT_EQ(KeysWaiting(), (std::vector<int>{FE_3D_CODE_GOTO, 75})) << "the view did not run";
}

// The sandbox's charts loaded, the first chosen for the view.
void LoadTheSandboxCharts(const std::string& root, FrontEndDBase* db)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_FED_SEM, "FED_SEM", 1), KTX_SUCCESS);
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
    ASSERT_EQ(sandbox_WriteCharts(root), "");
    ASSERT_EQ(cfa_Init(), KTX_SUCCESS);
    int32_t card = 0;
    cfa_CheckStatus(0, &card);
    // The charts are loaded with this semaphore held by the caller, and it is given back before
    // the map context is asked for.
    ASSERT_EQ(Obtain_Semaphore(KTX_SEM_CF_SEM, -1), KTX_SUCCESS);
    fe_LoadAllCharts(db);
    Release_Semaphore(KTX_SEM_CF_SEM);
    ASSERT_GT(NumOfLoadedCharts, 0);
    MapContext* map = nullptr;
    ASSERT_EQ(fe_GetMapContext(&map, 0), KTX_SUCCESS);
    map->header.slot = 1;
}

TEST_F(View3D, TheViewRunsOverALoadedChartAndGivesTheImageLockBack)
{
    // A failed ASSERT in a helper leaves only the helper. This wrapper ends the test too, so it
    // does not go on without charts.
    ASSERT_NO_FATAL_FAILURE(LoadTheSandboxCharts(root_, db));
    SendKey(FE_3D_CODE_GOTO);
    SendKey(75);  // LEFT: the view's own
    ASSERT_EQ(fe_Open3DWindow(1.0, 2.0, 0), KTX_SUCCESS);
    EXPECT_EQ(KeysWaiting(), (std::vector<int>{FE_3D_CODE_GOTO})) << "GOTO put back for the menu, LEFT used";
    // A time-out of 0 does not wait: if the view had kept the semaphore, this would fail at once
    // instead of hanging.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_FED_SEM, 0), KTX_SUCCESS) << "released when the view ended";
    Release_Semaphore(KTX_SEM_FED_SEM);
}

// The view's own keys (ENTER's release turns its key mode, the arrows move
// its camera) go to the view alone: the chart's status under it neither
// places a marker nor a route waypoint, nor takes the arrows for its
// cursor; the keys' states are followed all the same.
TEST_F(View3D, TheViewsKeysLeaveTheStatusUnderItAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(LoadTheSandboxCharts(root_, db));
    for (const int32_t status : {FE_ST_NAV, FE_ST_PLAN}) {
        SCOPED_TRACE(status);
        db->status = status;
        // The fields get values that a marker, a waypoint or a cursor move would change. They are
        // set again in each round, so the second status does not start from what the first one
        // left.
        db->optEvent = FeOptEvent{FE_DIALOG_NONE, 0, 0, 0, 0, 0};
        db->routeEditPhase = 1;
        db->spotSearchKind = 1;
        db->currentWindowId = FE_WIN_NONE;
        db->cursorDirection = 1;
        db->event = EV_NONE;
        AlarmDescr = fe_InitialAlarmDescr;
        // Each key is sent as press and release, 28 and 156, 72 and 200, 50 and 178. No key stays
        // held, which is why pressedCount has to end at 0.
        for (const uint8_t code : {28, 156, 72, 200, 50, 178}) {
            SendKey(code);
        }
        ASSERT_EQ(fe_Open3DWindow(1.0, 2.0, 0), KTX_SUCCESS);
        EXPECT_TRUE(KeysWaiting().empty()) << "the view used them";
        EXPECT_EQ(db->status, status);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        EXPECT_EQ(db->routeEditPhase, 1);
        EXPECT_EQ(db->cursorDirection, 1);
        EXPECT_EQ(db->event, EV_NONE);
        EXPECT_EQ(AlarmDescr.pending, 0) << "no warning raised under the view";
        EXPECT_EQ(db->keyInfo.keys[FE_KEY_ENTER].state, FE_KEY_RELEASED) << "the keys' states followed";
        EXPECT_EQ(db->keyInfo.pressedCount, 0);
    }
}

// The view covers the chart: map outlines that were on it are asked for
// again when it ends (the redraw after it draws them), none otherwise.
TEST_F(View3D, MapOutlinesOnTheChartAreAskedForAgainAfterTheView)
{
    ASSERT_NO_FATAL_FAILURE(LoadTheSandboxCharts(root_, db));
    for (int32_t shown : {0, 1}) {
        SCOPED_TRACE(shown);
        db->chartOutlineShown = shown;
        // Cleared in each round, so the 1 expected for shown outlines can only come from the view
        // that has just ended.
        db->chartOutlineRequest = 0;
        ASSERT_EQ(fe_Open3DWindow(1.0, 2.0, 0), KTX_SUCCESS);
        EXPECT_EQ(db->chartOutlineRequest, shown);
    }
}

// Runs the dataset listing over a table of 100 names of 32 bytes. List points the table at its
// slots and empties them before each call, so what a test reads afterwards was written by that
// call.
class Datasets : public View3D {
protected:
    void SetUp() override
    {
        View3D::SetUp();
        ASSERT_EQ(cfa_Init(), KTX_SUCCESS);
        int32_t card = 0;
        cfa_CheckStatus(0, &card);
    }
    KtxStatus List(int32_t maximum)
    {
        for (int i = 0; i < 100; ++i) {
            pointers_[i] = slots_[i];
            slots_[i][0] = '\0';
        }
        count_ = 0;
        return I2D_Available3DDatasets(pointers_, &count_, maximum);
    }
    char slots_[100][32];
    char* pointers_[100];
    uint8_t count_ = 0;
};

TEST_F(Datasets, NamesAreListedUpToSixtyFour)
{
    EXPECT_EQ(List(100), FE_3D_NO_DATASET);
    EXPECT_EQ(count_, 0);
    MakeDatasets({"ALPS"});
    EXPECT_EQ(List(100), KTX_SUCCESS);
    EXPECT_EQ(count_, 1);
    EXPECT_STREQ(slots_[0], "ALPS");
    std::vector<std::string> names;
    // Together with ALPS these make 65 datasets, one more than the list takes: 64 are kept and the
    // status tells that there were more. With a maximum of 31 the smaller limit decides.
    for (int i = 0; i < 64; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%03d", i);
        names.push_back(name);
    }
    MakeDatasets(names);
    EXPECT_EQ(List(100), FE_3D_TOO_MANY_DATASETS);
    EXPECT_EQ(count_, 64);
    EXPECT_EQ(List(31), FE_3D_TOO_MANY_DATASETS) << "never past the caller's table";
    EXPECT_EQ(count_, 31);
}

TEST_F(Datasets, ANameLongerThanEightCharactersStopsTheList)
{
    MakeDatasets({"NINECHARS"});
    // The long name stops the list before anything is in it, and an empty list gives
    // FE_3D_NO_DATASET rather than FE_3D_NAME_TOO_LONG.
    EXPECT_EQ(List(100), FE_3D_NO_DATASET);
    EXPECT_EQ(count_, 0);
    MakeDatasets({"EIGHTCHR"});
    // In directory order the long name stops the list where it comes.
    const KtxStatus result = List(100);
    // The order of a directory is not fixed, so both outcomes are accepted. If EIGHTCHR came first
    // it stays in the list, and the status names the long one as the reason for stopping.
    if (result == FE_3D_NAME_TOO_LONG) {
        EXPECT_EQ(count_, 1);
        EXPECT_STREQ(slots_[0], "EIGHTCHR");
    } else {
        EXPECT_EQ(result, FE_3D_NO_DATASET) << "the long name came first";
        EXPECT_EQ(count_, 0);
    }
}

} // namespace
