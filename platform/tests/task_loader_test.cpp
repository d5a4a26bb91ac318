/*
 * Boots the task start-up inside the sandbox and follows it through a log in which the tasks note
 * when they start and when they post. Boot runs the creation on a thread of its own, waits for the
 * full number of entries, lets the test inspect the live system, and then shuts everything down so
 * that the same process can boot again. Steps that end in the halt screen run in a forked child,
 * and the parent reads the screen from the sandbox afterwards.
 */
#include "platform/task_loader.h"

#include "platform/host.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/sys_display.h"
#include "platform/sys_input.h"
#include "platform/sys_serial.h"
#include "platform/tests/loader_neighbours.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <sys/msg.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>

namespace {

// Each task posts before the next one starts; the last has no post to wait for. Boot waits for
// this many entries, and the entry at index 4 is the one that changes when the simulator takes the
// place of the input task.
const std::vector<std::string> kStartOrder = {
    "start 2", "post 2", "start 6", "post 6", "start 3 input", "post 3", "start 7",
    "post 7",  "start 11", "post 11", "start 8", "post 8", "start 10",
};

// A fatal code ends the process with status 0 through the halt screen; a
// start-up that halts inside a test must fail it, not end it quietly.
std::atomic<bool> booting{false};

// Runs as the process ends and does nothing unless a boot is under way. In that case it prints the
// halt screen and turns the quiet status 0 into 1.
void failIfBooting()
{
    if (booting) {
        std::fprintf(stderr, "the start-up halted: %s\n", sandbox_ReadFile(host_Path("/dev/tty0")).c_str());
        // An exit handler must not call exit again, so the process ends here directly and the
        // remaining handlers are skipped.
        std::_Exit(1);
    }
}

class Loader : public SandboxTest {
protected:
    void SetUp() override
    {
        // The static makes the registration happen once per process, although SetUp runs for each
        // test. Both ways to end are covered: the ordinary exit and the host's own end of the
        // process.
        static const bool guarded = std::atexit(failIfBooting) == 0 && host_AtEndProcess(failIfBooting) == 0;
        ASSERT_TRUE(guarded);
        SandboxTest::SetUp();
        ASSERT_GE(OpenSerialPort(), 0);
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        // The log, the counter and the prepared results are shared by the whole process, so what
        // an earlier test left behind must go before the next boot.
        loader_ClearLog();
        loader_ScratchCalls = 0;
        loader_ScratchResult = KTX_SUCCESS;
        loader_BackupPagesResult = KTX_SUCCESS;
    }

    // Runs the start-up until every task has started, hands the log to the
    // check, shuts the tasks down and closes the devices for the next boot.
    void Boot(const std::function<void(const std::vector<std::string>&)>& check)
    {
        booting = true;
        // On a thread of its own, so that this one can watch the log while the start-up is still
        // running. Its result is collected only after the shutdown.
        auto creation = std::async(std::launch::async, Task_Loader_Creation);
        ASSERT_TRUE(loader_WaitForLog(kStartOrder.size())) << ::testing::PrintToString(loader_Log());
        // The tasks are still alive here, so the check can look at queues, semaphores and pages as
        // the tasks find them.
        check(loader_Log());
        loader_ShutDown();
        EXPECT_EQ(creation.get(), KTX_SUCCESS);
        booting = false;
        // A second open of the keypad is refused, so without this close the next boot in the same
        // process would fail.
        sys_KB_Close();
        sys_SD_Close(SD_GPS_PORT);
        loader_ClearLog();
    }

    // The code line of the halt screen.
    std::string HaltCode() const
    {
        std::string screen = Read("/dev/tty0");
        size_t at = screen.find(" Error code : 0x");
        // Without a code line the whole screen is returned, so that a failed comparison shows what
        // was there instead.
        return at == std::string::npos ? screen : screen.substr(at, screen.find('\n', at) - at);
    }

    bool Exists(const char* path) const { return std::filesystem::exists(Path(path)); }
};

TEST_F(Loader, StartsTheTasksInOrderEachAfterTheOneBeforePosted)
{
    Boot([&](const std::vector<std::string>& log) {
        EXPECT_EQ(log, kStartOrder);

        // Everything the tasks rely on exists before the first of them.
        for (int index : {0, 4, 6}) {
            // With flags of 0, msgget only looks up a queue and creates none, so a result of 0 or
            // more proves that the start-up made it.
            EXPECT_GE(msgget(host_IpcKey(index + 1), 0), 0) << "queue " << index;
        }
        int value = -1;
        sem_getvalue(&KTX_Semaphores_Table[KTX_SEM_PCAS_FL], &value);
        EXPECT_EQ(value, 1);
        // The backup task's start-up semaphore starts at 1 and its creation took it.
        sem_getvalue(&KTX_Semaphores_Table[KTX_SEM_BKP_INT], &value);
        EXPECT_EQ(value, 0);
        // Takes exactly eight characters, so the comparison does not rely on a terminating zero
        // after the name.
        EXPECT_EQ(std::string(KTX_Event_Groups_Table[KTX_EV_SHUT_MGT].name, 8), "SHUT_MGT");

        // A semaphore of -1 stands for a page without a lock: it must have lockable 0 and a null
        // semaphore pointer. The others must point at their own entry of the semaphore table.
        struct PageCase {
            int index;
            int semaphore;
            const void* data;
        } pages[] = {
            {KTX_PAGE_NMEA_INPUT1, KTX_SEM_NMEA_1, &KTXPage_NmeaInput1},
            {KTX_PAGE_PRIVATE_INPUT1, -1, &KTXPage_PrivateInput1},
            {KTX_PAGE_NMEA_OUTPUT, -1, &KTXPage_NmeaOutput},
            {KTX_PAGE_NMEA_BKEND_DB, KTX_SEM_NMEA_DB, &KTXPage_NmeaBkendDB},
            {KTX_PAGE_ROUTE_BKEND_DB, KTX_SEM_RTE_DB, &KTXPage_RouteBkendDB},
            {KTX_PAGE_NAVDATA_BKEND_DB, KTX_SEM_NAV_DB, &KTXPage_NavDataBkendDB},
        };
        for (const PageCase& c : pages) {
            const KtxPage& page = KTX_Pages_Table[c.index];
            EXPECT_EQ(page.data, c.data) << c.index;
            EXPECT_EQ(page.lockable, c.semaphore >= 0 ? 1 : 0) << c.index;
            EXPECT_EQ(page.semaphore, c.semaphore >= 0 ? &KTX_Semaphores_Table[c.semaphore] : nullptr) << c.index;
            EXPECT_EQ(page.size, -1) << c.index;
            EXPECT_EQ(page.count, 0) << c.index;
        }

        int mode = -1;
        EXPECT_EQ(sys_Get_LCD_mode(&mode), 0);
        EXPECT_EQ(mode, SYS_LCD_MODE_GRAPHICS);
        EXPECT_TRUE(Exists("/mnt/NAND/Backup_block_6"));
    });
}

TEST_F(Loader, SimulationFlagsChooseTheInputTask)
{
    constexpr KtxStatus kFailed = 0x04000012u;
    // The simulator runs only when the card, the configuration and a flag are present and the
    // preparation succeeds. Without one of the first three, the preparation is not even called.
    // When it fails, the three flags are deleted and the configuration stays, so the next boot is
    // an ordinary one.
    struct Case {
        const char* name;
        bool card;
        std::vector<const char*> files;
        KtxStatus preparation;
        int preparations;
        const char* input;
        std::vector<const char*> remaining;
    } cases[] = {
        {"no card: the flags are not looked at", false, {LOADER_SIMULATION_CONFIG, LOADER_SIMULATION_FLAG},
         KTX_SUCCESS, 0, "start 3 input", {LOADER_SIMULATION_CONFIG, LOADER_SIMULATION_FLAG}},
        {"failed replay preparation deletes the flags", true,
         {LOADER_SIMULATION_CONFIG, LOADER_REPLAY_FLAG, LOADER_ACQUIRE_FLAG, LOADER_SIMULATION_FLAG}, kFailed, 1,
         "start 3 input", {LOADER_SIMULATION_CONFIG}},
        {"prepared acquisition runs the simulator", true, {LOADER_SIMULATION_CONFIG, LOADER_ACQUIRE_FLAG},
         KTX_SUCCESS, 1, "start 3 simulator", {LOADER_SIMULATION_CONFIG, LOADER_ACQUIRE_FLAG}},
        {"a flag without the configuration", true, {LOADER_REPLAY_FLAG}, KTX_SUCCESS, 0, "start 3 input",
         {LOADER_REPLAY_FLAG}},
        {"the configuration without a flag", true, {LOADER_SIMULATION_CONFIG}, KTX_SUCCESS, 0, "start 3 input",
         {LOADER_SIMULATION_CONFIG}},
    };
    const char* all[] = {LOADER_SIMULATION_CONFIG, LOADER_SIMULATION_FLAG, LOADER_REPLAY_FLAG, LOADER_ACQUIRE_FLAG};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one sandbox, so files left by the case before are removed first.
        for (const char* file : all) {
            unlink(Path(file).c_str());
        }
        for (const char* file : c.files) {
            ASSERT_TRUE(Write(file, ""));
        }
        if (c.card) {
            ASSERT_TRUE(Write("/sys/block/mmcblk0/device/cid", "card\n"));
        } else {
            unlink(Path("/sys/block/mmcblk0/device/cid").c_str());
        }
        loader_ScratchCalls = 0;
        loader_ScratchResult = c.preparation;
        Boot([&](const std::vector<std::string>& log) {
            EXPECT_EQ(log[4], c.input);
            EXPECT_EQ(loader_ScratchCalls, c.preparations);
            for (const char* file : all) {
                bool kept = std::find(c.remaining.begin(), c.remaining.end(), file) != c.remaining.end();
                EXPECT_EQ(Exists(file), kept) << file;
            }
        });
    }
}

TEST_F(Loader, AFatalStepEndsInTheHaltScreen)
{
    // The halt happens in a forked copy of this test, in its sandbox. The
    // breaks stay in the sandbox, so each case breaks an earlier step than
    // the cases before it.
    GTEST_FLAG_SET(death_test_style, "fast");
    // In the last case the keypad and the serial port are gone as well, yet the screen shows
    // 8000009, because the flash blocks come before both in the start-up.
    struct Case {
        const char* name;
        // Called in the child only. Files it removes stay removed for later cases, but a variable
        // it sets, such as loader_BackupPagesResult, changes only in the child's memory.
        std::function<void()> breakIt;
        const char* code;
    } cases[] = {
        {"keypad missing", [&] { unlink(Path("/dev/keypad").c_str()); }, "8000203"},
        {"serial port missing: the serial layer's set-up fails",
         [&] { unlink(Path("/dev/ttySAC1").c_str()); }, "4000061"},
        {"backup pages cannot be set up", [&] { loader_BackupPagesResult = KTX_ERR_NULL; }, "4000010"},
        {"a missing backup block cannot be created",
         [&] {
             std::filesystem::remove_all(Path("/mnt/NAND"));
             Write("/mnt/NAND", "not a directory");
         },
         "8000009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the screen of the case before cannot pass for this one.
        ASSERT_TRUE(Write("/dev/tty0", ""));
        // If Task_Loader returned instead of halting, the exit with 1 would fail the expected
        // status of 0.
        EXPECT_EXIT(
            {
                c.breakIt();
                Task_Loader(nullptr);
                std::exit(1);
            },
            ::testing::ExitedWithCode(0), "");
        std::string expected = std::string(" Error code : 0x") + c.code;
        // The screen line is padded with blanks to 31 columns: 16 characters of text and 7 digits
        // leave 8 blanks.
        expected.resize(31, ' ');
        EXPECT_EQ(HaltCode(), expected);
    }
}

} // namespace
