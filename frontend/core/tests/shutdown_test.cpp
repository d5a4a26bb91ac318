// The power key's countdown window and the orderly shutdown, the low-battery
// halt and the restart. The backup task's side of the final store is a
// thread of the test; halts, restarts and unmounts are the PC's reports.
#include "frontend/core/fe_battery.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/core/tests/final_store.h"
#include "frontend/tests/reference_compare.h"

#include "backend/rtm.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/sys_devices.h"
#include "platform/sys_input.h"
#include "ui/screenshot.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Drives the key handler, the restart and the battery check through one fixture that builds the
// queues, semaphores and windows they work on. Paths that come back are checked in the test
// process by result, descriptor and screen. Paths that end the process run in a child: ChildStart
// registers the exit report and writes the battery state, the body starts the shutdown, and the
// parent matches the exit code and the order of the lines on stderr. FakeBackup has to be called
// before the step that waits for the final store. Returned reports a child that came back instead
// of ending.
const KtxMessageOf<KTX_BODY_KBD> kEnterKey = {1, {28, 0, 0, 0}};

class Shutdown;
// The exit report is a static function without a fixture, so it finds the running one here. Null
// outside SetUp and TearDown, which the report checks before use.
Shutdown* current = nullptr;

class Shutdown : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        current = this;
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(sys_KB_Open(), 0);
        ASSERT_EQ(fe_OpenBkgndWin(&scrfull), KTX_SUCCESS);
        // The frame is global, so it is cleared first; contents left by an earlier test would
        // otherwise go into the create.
        ShutDownWD = WD{};
        ASSERT_EQ(WN_WinCreate(&ShutDownWD, &ShutDownWinInitInfo), KTX_SUCCESS);
        // Also global. The countdown moves its value from 1 to 0, so each test has to start from
        // the same contents.
        ShutDownDescr = {0, 1, 0, 100, -1, -1};
    }
    void TearDown() override
    {
        sys_KB_Close();
        current = nullptr;
        FrontEndTest::TearDown();
    }

    // PWR pressed `held` ticks ago.
    static FeKeyEvent Pwr(uint32_t held)
    {
        // The press time is worked back from the clock at the moment of the call: at tick 5000,
        // Pwr(100) carries 4900. A stored event therefore grows older as the clock moves on.
        return {FE_KEY_INDEX_PWR, FE_KEY_PRESSED, static_cast<int32_t>(KTX_Retrieve_Clock() - held), 1};
    }
    KtxStatus Key(const FeKeyEvent& key) { return wm_SHUTDOWN_KeyProcess(db, &key, &db->keyInfo); }

    // The window opened by a held PWR, then counted down to 0.
    KtxStatus CountDown()
    {
        const FeKeyEvent first = Pwr(100);
        EXPECT_EQ(Key(first), KTX_SUCCESS);
        // The first call opens the window at value 1. A further 100 ticks make one full step, so
        // the second call takes the value to 0 and runs the shutdown itself. The same event serves
        // twice, its age now being 200.
        host_AdvanceClock(100);
        return Key(first);
    }

    // Without this answer the shutdown waits until its time-out, which one test below does on
    // purpose.
    static void FakeBackup() { fe_TestAnswerFinalStore(); }

    // At the child's end: the power manager's last command, the keypad, and
    // then a child that re-executed the binary removes its own sandbox (a
    // forked one leaves its parent's to the parent).
    static void AtChildExit()
    {
        int32_t command = -1;
        // Size 0 and no create flag only look up an existing segment. If there is none, shmget
        // gives -1, the attach fails too, and the report keeps the command at -1.
        void* memory = shmat(shmget(host_IpcKey(1), 0, 0), nullptr, SHM_RDONLY);
        if (memory != reinterpret_cast<void*>(-1)) {
            std::memcpy(&command, memory, sizeof command);
            shmdt(memory);
        }
        std::fprintf(stderr, "power manager command %d\n", command);
        // The close doubles as a probe: it gives 0 only if the keypad was still open, so a
        // shutdown that closed it already prints "closed".
        std::fprintf(stderr, "keys waiting %u, keypad %s\n", FEQ_GetNumberOfMessages(KTX_Q_KBD),
                     sys_KB_Close() == 0 ? "open" : "closed");
        if (current && getpid() == current->creator_) {
            sandbox_Remove(current->root_);
        }
    }
    void ChildStart(const std::string& battery)
    {
        // Registered before anything else, so that an end at any later point of the child still
        // prints the report.
        host_AtEndProcess(AtChildExit);
        // An ASSERT would only return from this helper and let the child run on with the wrong
        // battery state, so a failed write ends the child.
        if (!Write("/dev/battery", battery + "\n")) {
            ExitChild(false);
        }
    }
    // The count is what matters, as the backup's line reports it. Point i lies at (1000i, 2000i),
    // so 3 points are (0, 0), (1000, 2000) and (2000, 4000).
    void AppendRoutePoints(int count)
    {
        for (int i = 0; i < count; ++i) {
            uint32_t handle = 0;
            ASSERT_EQ(rtm_SHPH_AppendPoint(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, 1000 * i, 2000 * i, nullptr,
                                           nullptr, nullptr, nullptr, "WP", &handle),
                      KTX_SUCCESS);
        }
    }
    [[noreturn]] void Returned(KtxStatus result)
    {
        std::fprintf(stderr, "returned 0x%08X\n", result);
        ExitChild(false);
    }

    // The frame buffer.
    Rgb565Image Screen() const
    {
        const std::string bytes = Read("/dev/fb");
        Rgb565Image image;
        image.width = 240;
        image.height = 320;
        // RGB565 takes two bytes a pixel, so a full screen is 240 x 320 x 2 = 153600 bytes.
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        EXPECT_EQ(bytes.size(), image.pixels.size() * 2);
        // The size check above does not stop the function, so the copy is held to the shorter of
        // the two buffers.
        std::memcpy(image.pixels.data(), bytes.data(), std::min(bytes.size(), image.pixels.size() * 2));
        return image;
    }
    std::string ReferenceDir() const { return std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference"; }
};

TEST_F(Shutdown, PwrHeldOverNinetyNineTicksOpensTheCountdown)
{
    EXPECT_EQ(Key(Pwr(0)), FE_NOT_CONSUMED);
    EXPECT_EQ(Key(Pwr(99)), FE_NOT_CONSUMED);
    EXPECT_EQ(wm_SHUTDOWN_IsOpen(), 0);
    EXPECT_EQ(Key(Pwr(100)), KTX_SUCCESS);
    EXPECT_EQ(wm_SHUTDOWN_IsOpen(), 1);
    EXPECT_EQ(ShutDownDescr.value, 1);
    // Counted events within the step leave the countdown where it is.
    host_AdvanceClock(50);
    // The press is 300 ticks old but the window has been open for only 50. The step is timed from
    // the countdown, not from the key's age.
    EXPECT_EQ(Key(Pwr(300)), KTX_SUCCESS);
    EXPECT_EQ(ShutDownDescr.value, 1);
    EXPECT_EQ(wm_SHUTDOWN_IsOpen(), 1);
    fe_CompareWithReference(Screen(), ReferenceDir(), "shutdown-failures", "shutdown_countdown");
}

TEST_F(Shutdown, AnyEventThatDoesNotCountClosesTheWindow)
{
    // The last entry's time is taken here and ages while the other two run. It counts as a new
    // press as long as it stays under 100 ticks.
    const FeKeyEvent others[] = {
        {3, FE_KEY_PRESSED, 0, 1},                    // ENTER
        {FE_KEY_INDEX_PWR, FE_KEY_RELEASED, 0, 0},    // PWR let go
        Pwr(0),                                       // PWR pressed anew
    };
    for (const FeKeyEvent& other : others) {
        ASSERT_EQ(Key(Pwr(100)), KTX_SUCCESS);
        ASSERT_EQ(wm_SHUTDOWN_IsOpen(), 1);
        // The same event is sent twice: it is consumed while it closes the window and passed on
        // once the window is closed.
        EXPECT_EQ(Key(other), KTX_SUCCESS) << "the close's result";
        EXPECT_EQ(wm_SHUTDOWN_IsOpen(), 0);
        EXPECT_EQ(Key(other), FE_NOT_CONSUMED) << "with the window closed";
    }
    // A new countdown starts again from 1.
    EXPECT_EQ(Key(Pwr(100)), KTX_SUCCESS);
    EXPECT_EQ(ShutDownDescr.value, 1);
}

TEST_F(Shutdown, TheCountdownEndsInTheFinalStoreUnmountAndHalt)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // The one point appended is stored as a route of 0 points, while two points below are stored
    // as 2. The two keys sent must be gone from the queue at the end.
    EXPECT_EXIT(
        {
            ChildStart("0 3900 0");
            AppendRoutePoints(1);
            FakeBackup();
            Frontend_Queues_Send(KTX_Q_KBD, &kEnterKey);
            Frontend_Queues_Send(KTX_Q_KBD, &kEnterKey);
            Returned(CountDown());
        },
        ::testing::ExitedWithCode(0),
        "backup: final store of a route of 0 points.*would unmount.*would halt.*power manager command 2.*"
        "keys waiting 0, keypad closed");
}

TEST_F(Shutdown, ExternalPowerEndsTheProgramWithTwoHundred)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // Each of these states ends the process, so each needs a child of its own. The exit code, not
    // 0, tells this end from a halt.
    for (const char* state : {"-7", "-8", "-9", "-10"}) {
        SCOPED_TRACE(state);
        EXPECT_EXIT(
            {
                ChildStart(std::string(state) + " 0 0");
                AppendRoutePoints(2);
                FakeBackup();
                Returned(CountDown());
            },
            ::testing::ExitedWithCode(FE_EXIT_BATTERY),
            "backup: final store of a route of 2 points.*power manager command 2");
    }
}

// No backup answers here. The wait has to end by itself and the halt must still follow, or a stuck
// backup task would keep the unit on.
TEST_F(Shutdown, AFinalStoreThatNeverComesTimesOutAndGoesOn)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    EXPECT_EXIT(
        {
            ChildStart("0 3900 0");
            Returned(CountDown());
        },
        ::testing::ExitedWithCode(0), "would halt.*power manager command 2");
}

TEST_F(Shutdown, ABatteryThatCannotBeReadEndsTheShutdown)
{
    ASSERT_TRUE(Write("/dev/battery", "garbage\n"));
    FakeBackup();
    // The driver's status comes back instead of a halt, so no child is needed.
    EXPECT_EQ(CountDown(), ktx_DriverStatus(SYS_ERR_BATTERY_STATUS));
    EXPECT_EQ(ShutDownDescr.value, 0);
    // The window shows the countdown at its end.
    fe_CompareWithReference(Screen(), ReferenceDir(), "shutdown-failures", "shutdown_countdown_end");
}

TEST_F(Shutdown, TheRestartStopsThePowerManagerAndReboots)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // No halt before the reboot: it would end the process first.
    EXPECT_EXIT(
        {
            ChildStart("0 3900 0");
            AppendRoutePoints(3);
            FakeBackup();
            Returned(wm_SystemRestartProcess(db));
        },
        ::testing::ExitedWithCode(0),
        "backup: final store of a route of 3 points.*would restart.*power manager command 2");
}

TEST_F(Shutdown, ARestartThePowerManagerRefusesDoesNotReboot)
{
    // With the segment gone from its key, the restart cannot hand over its command. A restart that
    // went on would end the process, so reaching the check below shows that it stopped.
    ASSERT_EQ(shmctl(shmget(host_IpcKey(1), 0, 0), IPC_RMID, nullptr), 0);
    FakeBackup();
    EXPECT_EQ(wm_SystemRestartProcess(db), KTX_ERR_GENERAL);
}

TEST_F(Shutdown, AnExhaustedBatteryHaltsAfterTheFinalStore)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // The result of the first call is not looked at. The halt must have come by the second, one
    // battery period later, or Returned reports it.
    EXPECT_EXIT(
        {
            ChildStart("-6 0 0");
            FakeBackup();
            fe_BatteryManagement(db);
            host_AdvanceClock(FE_BATTERY_PERIOD);
            Returned(fe_BatteryManagement(db));
        },
        ::testing::ExitedWithCode(0), "backup: final store of a route of 0 points.*would halt");
}

} // namespace
