// The keyboard task through the sandbox's keypad FIFO: press and release
// codes, the repeat throttle, a key log written and a log replayed with its
// timing, PWR twice ending the replay, and the keypad closed by the
// shutdown.
#include "frontend/core/fe_keys.h"
#include "frontend/core/tests/fe_fixture.h"

#include "backend/dc_simul.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_input.h"
#include "tools/sandbox/keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class KeyboardTask : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(sys_KB_Open(), 0);
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        dc_ResetKeyLog();
    }
    void TearDown() override
    {
        sys_KB_Close();
        dc_ResetKeyLog();
        FrontEndTest::TearDown();
    }

    // The codes waiting on the KBD queue, taken off it.
    static std::vector<int> Sent()
    {
        std::vector<int> codes;
        KtxMessageOf<KTX_BODY_KBD> message{};
        while (FEQ_ReceiveFromSpecificQueue(KTX_Q_KBD, &message, 0) == KTX_SUCCESS) {
            codes.push_back(message.body[0]);
        }
        return codes;
    }

    void Keys(const std::vector<std::string>& words) { ASSERT_EQ(sandbox_SendKeys(root_, words), ""); }

    // A key log of the events (code, ticks after the first).
    static void WriteLog(const std::vector<std::pair<int32_t, uint32_t>>& events)
    {
        for (const auto& [code, time] : events) {
            const DcKeyEvent key = {code, code >= 128 ? DC_RELEASE : DC_PRESS, 1000 + time};
            ASSERT_EQ(dc_Write_Log_File(&key), KTX_SUCCESS);
        }
        dc_ResetKeyLog();
    }

    // Sixteen events, one block of the log: ENTER and PAGE pressed and
    // released in turn, the gaps given between them.
    static std::vector<std::pair<int32_t, uint32_t>> Block(const std::vector<uint32_t>& gaps)
    {
        std::vector<std::pair<int32_t, uint32_t>> events;
        const int32_t codes[] = {28, 156, 47, 175};
        uint32_t time = 0;
        for (int i = 0; i < DC_LOG_LINES; ++i) {
            time += i == 0 ? 0 : gaps[static_cast<size_t>(i - 1) % gaps.size()];
            events.push_back({codes[i % 4], time});
        }
        return events;
    }

    // The step at the end of a replay restarts the system, which ends the
    // process: a child forked on this sandbox takes it.
    void ExpectRestartAtTheNextStep()
    {
        StopDrawTask();
        GTEST_FLAG_SET(death_test_style, "fast");
        EXPECT_EXIT(fe_KeyboardStep(&task), ::testing::ExitedWithCode(0), "the device would restart");
    }

    FeKeyboardTask task{};
};

TEST_F(KeyboardTask, PressAndReleaseCodesReachTheFrontEnd)
{
    Keys({"ENTER", "PAGE:down", "RIGHT-DOWN"});
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    }
    EXPECT_EQ(Sent(), (std::vector<int>{28, 156, 47, 23, 151}));
}

TEST_F(KeyboardTask, RepeatsOfTheSameClassWaitForTheFrontEnd)
{
    Keys({"LEFT:down", "LEFT:down", "UP:down", "ZOOM+:down", "ZOOM+:down", "ENTER:down", "ENTER:down",
          "LEFT:up"});
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    }
    // The second LEFT and UP share the cursor class with the LEFT unread;
    // presses of class 0 and releases always pass.
    EXPECT_EQ(Sent(), (std::vector<int>{75, 78, 28, 28, 203}));
    // With the queue read, a repeat passes again.
    Keys({"LEFT:down", "LEFT:down"});
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    EXPECT_EQ(Sent(), (std::vector<int>{75}));
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    EXPECT_EQ(Sent(), (std::vector<int>{75}));
}

TEST_F(KeyboardTask, AcquisitionLogsTheKeysItSends)
{
    task.mode = DC_MODE_ACQUIRE;
    std::vector<std::string> words;
    for (int i = 0; i < DC_LOG_LINES / 2; ++i) {
        words.push_back(i % 2 ? "PAGE" : "ZOOM-");
    }
    Keys(words);
    for (int i = 0; i < DC_LOG_LINES; ++i) {
        ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    }
    EXPECT_EQ(Sent().size(), static_cast<size_t>(DC_LOG_LINES));
    const std::string log = Read(DC_KEY_LOG);
    ASSERT_EQ(log.size(), static_cast<size_t>(DC_LOG_BLOCK));
    EXPECT_EQ(log.rfind("PRESS ", 0), 0u);
    EXPECT_NE(log.find("RELEASE "), std::string::npos);
    // The log replays as the keys came.
    task = FeKeyboardTask{};
    task.mode = DC_MODE_REPLAY;
    for (int i = 0; i < DC_LOG_LINES; ++i) {
        ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    }
    const std::vector<int> replayed = Sent();
    ASSERT_EQ(replayed.size(), static_cast<size_t>(DC_LOG_LINES));
    EXPECT_EQ(replayed[0], 74);
    EXPECT_EQ(replayed[1], 74 + 128);
    EXPECT_EQ(replayed[2], 47);
}

TEST_F(KeyboardTask, ReplayKeepsTheLoggedTimingThenRestartsCyclically)
{
    const std::vector<uint32_t> gaps = {3, 12, 0, 25};
    WriteLog(Block(gaps));
    ASSERT_TRUE(Write("/mnt/UPDATE/log/repmode", "Cyclic Scratch"));
    task.mode = DC_MODE_REPLAY;
    std::vector<uint32_t> at;
    for (int i = 0; i < DC_LOG_LINES; ++i) {
        ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
        at.push_back(KTX_Retrieve_Clock());
    }
    EXPECT_EQ(Sent(), (std::vector<int>{28, 156, 47, 175, 28, 156, 47, 175, 28, 156, 47, 175, 28, 156, 47, 175}));
    for (size_t i = 1; i < at.size(); ++i) {
        const uint32_t gap = gaps[(i - 1) % gaps.size()];
        EXPECT_GE(at[i] - at[i - 1], gap) << i;
        EXPECT_LE(at[i] - at[i - 1], gap + 10) << i;
    }
    // The end of the log: the next round is armed, and the system restarts.
    EXPECT_FALSE(std::filesystem::exists(Path(DC_REPLAY_FLAG)));
    ExpectRestartAtTheNextStep();
    EXPECT_TRUE(std::filesystem::exists(Path(DC_REPLAY_FLAG)));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(KeyboardTask, ReplayOnceArmsNothing)
{
    WriteLog(Block({1}));
    ASSERT_TRUE(Write("/mnt/UPDATE/log/repmode", "One-shot Scratch"));
    task.mode = DC_MODE_REPLAY;
    for (int i = 0; i < DC_LOG_LINES; ++i) {
        ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    }
    EXPECT_EQ(Sent().size(), static_cast<size_t>(DC_LOG_LINES));
    ExpectRestartAtTheNextStep();
    EXPECT_FALSE(std::filesystem::exists(Path(DC_REPLAY_FLAG)));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(KeyboardTask, PwrTwiceASecondApartEndsTheReplay)
{
    WriteLog(Block({400}));  // four seconds between the logged keys
    task.mode = DC_MODE_REPLAY;
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    EXPECT_EQ(Sent(), (std::vector<int>{28}));
    std::thread user([this] { Keys({"wait:100", "PWR:down", "wait:1100", "PWR:down"}); });
    const uint32_t start = KTX_Retrieve_Clock();
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    const uint32_t waited = KTX_Retrieve_Clock() - start;
    user.join();
    EXPECT_EQ(task.mode, DC_MODE_NORMAL);
    EXPECT_LT(waited, 300u);
    EXPECT_GE(waited, 110u);
    EXPECT_TRUE(Sent().empty());  // the key waiting in the log is not given
    // Reading goes on from the keypad.
    Keys({"GOTO"});
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    EXPECT_EQ(Sent(), (std::vector<int>{71}));
}

TEST_F(KeyboardTask, ASinglePwrPressDoesNotEndTheReplay)
{
    WriteLog(Block({150}));
    task.mode = DC_MODE_REPLAY;
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    std::thread user([this] { Keys({"wait:100", "PWR", "wait:600", "PWR"}); });
    ASSERT_EQ(fe_KeyboardStep(&task), KTX_SUCCESS);
    user.join();
    EXPECT_EQ(task.mode, DC_MODE_REPLAY);
    EXPECT_EQ(Sent(), (std::vector<int>{28, 156}));
}

TEST_F(KeyboardTask, StartPostsTheSemaphoreAndTakesTheMode)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_KBD_INT, "KBD_INT", 0), KTX_SUCCESS);
    ASSERT_TRUE(Write(DC_CONFIG_FILE, ""));
    ASSERT_TRUE(Write(DC_ACQUIRE_FLAG, ""));
    ASSERT_TRUE(Write(DC_REPMODE_FILE, "One-shot Scratch"));
    EXPECT_EQ(fe_KeyboardStart(&task), KTX_SUCCESS);
    EXPECT_EQ(task.mode, DC_MODE_ACQUIRE);
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_KBD_INT, 0), KTX_SUCCESS);
}

} // namespace

namespace {

TEST_F(KeyboardTask, AKeypadClosedByTheShutdownStopsTheTaskWithoutAHalt)
{
    ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
    sys_KB_Close();
    EXPECT_EQ(fe_KeyboardStep(&task), FE_ERR_KEYPAD_READ);  // no shutdown asked: the fatal code
    ASSERT_EQ(Set_Event(KTX_EV_SHUT_MGT, 0x01), KTX_SUCCESS);
    EXPECT_EQ(fe_KeyboardStep(&task), FE_KEYBOARD_STOPPED);
    EXPECT_FALSE(ktx_IsFatal(FE_KEYBOARD_STOPPED));
    ASSERT_EQ(sys_KB_Open(), 0);
}

} // namespace
