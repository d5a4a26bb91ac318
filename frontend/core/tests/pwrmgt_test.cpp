// The requests to the power-management process, read back from the segment
// and semaphore the sandbox creates in its place.
#include "frontend/core/fe_shutdown.h"

#include "platform/host.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <array>
#include <cstring>

namespace {

using Words = std::array<int32_t, 8>;

// Sends the power-management requests and compares the shared memory they leave behind. SetUp
// fills the segment's eight words with -5, a request writes its own words, and Record copies them
// back, so a word still at -5 was left alone. The segment has key 1 and the semaphore key 3, both
// passed through host_IpcKey; the last two tests remove them to provoke refusals.
class PowerManager : public SandboxTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because Store attaches the segment that the sandbox
        // creates.
        SandboxTest::SetUp();
        Store(Words{-5, -5, -5, -5, -5, -5, -5, -5});
    }
    // Size 0 without IPC_CREAT only looks up an existing segment; once it is removed this gives
    // -1.
    static int Segment() { return shmget(host_IpcKey(1), 0, 0); }
    static void Store(const Words& words)
    {
        void* memory = shmat(Segment(), nullptr, 0);
        ASSERT_NE(memory, reinterpret_cast<void*>(-1));
        std::memcpy(memory, words.data(), sizeof words);
        shmdt(memory);
    }
    static Words Record()
    {
        // A failed attach returns eight zeros, which match no record expected here.
        Words words{};
        void* memory = shmat(Segment(), nullptr, SHM_RDONLY);
        EXPECT_NE(memory, reinterpret_cast<void*>(-1));
        if (memory != reinterpret_cast<void*>(-1)) {
            std::memcpy(words.data(), memory, sizeof words);
            shmdt(memory);
        }
        return words;
    }
    static int SemaphoreValue(key_t key) { return semctl(semget(host_IpcKey(key), 0, 0), 0, GETVAL); }
};

TEST_F(PowerManager, SavingOnWritesItsWordsByName)
{
    // (first time, second option active, second time, first option active)
    EXPECT_EQ(Send_Pwrmgt_Command_On(30, 1, 60, 0), KTX_SUCCESS);
    // The fourth argument lands in word 1 and the first three in words 2 to 4; words 5 to 7 keep
    // their -5.
    EXPECT_EQ(Record(), (Words{PWRMGT_SAVING_ON, 0, 30, 1, 60, -5, -5, -5}));
    EXPECT_EQ(Send_Pwrmgt_Command_On(45, 0, 120, 1), KTX_SUCCESS);
    EXPECT_EQ(Record(), (Words{PWRMGT_SAVING_ON, 1, 45, 0, 120, -5, -5, -5}));
    // The semaphore is given back.
    EXPECT_EQ(SemaphoreValue(3), 1);
}

TEST_F(PowerManager, SavingOnWithoutAnOptionWritesNothing)
{
    EXPECT_EQ(Send_Pwrmgt_Command_On(30, 0, 60, 0), PWRMGT_NO_OPTION);
    EXPECT_EQ(Record(), (Words{-5, -5, -5, -5, -5, -5, -5, -5}));
}

TEST_F(PowerManager, OffAndStopWriteTheCommandAlone)
{
    EXPECT_EQ(Send_Pwrmgt_Command_Off(), KTX_SUCCESS);
    EXPECT_EQ(Record(), (Words{PWRMGT_SAVING_OFF, -5, -5, -5, -5, -5, -5, -5}));
    EXPECT_EQ(Stop_Processes(), KTX_SUCCESS);
    EXPECT_EQ(Record(), (Words{PWRMGT_STOP, -5, -5, -5, -5, -5, -5, -5}));
    // The stop also leaves the semaphore of key 4 at 0, creating it.
    EXPECT_EQ(SemaphoreValue(4), 0);
    EXPECT_EQ(SemaphoreValue(3), 1);
}

TEST_F(PowerManager, AMissingSemaphoreOrSegmentIsRefused)
{
    ASSERT_EQ(semctl(semget(host_IpcKey(3), 0, 0), 0, IPC_RMID), 0);
    EXPECT_EQ(Stop_Processes(), KTX_ERR_GENERAL);
    EXPECT_EQ(Send_Pwrmgt_Command_Off(), KTX_ERR_GENERAL);
    // The segment still exists here, so -5 shows that both requests gave up before writing.
    EXPECT_EQ(Record()[0], -5);
    ASSERT_GE(semget(host_IpcKey(3), 1, IPC_CREAT | 0600), 0);
    ASSERT_EQ(shmctl(Segment(), IPC_RMID, nullptr), 0);
    EXPECT_EQ(Send_Pwrmgt_Command_On(30, 1, 60, 1), KTX_ERR_GENERAL);
}

TEST_F(PowerManager, ASegmentTooSmallForTheRecordIsNeverWritten)
{
    ASSERT_EQ(shmctl(Segment(), IPC_RMID, nullptr), 0);
    const int small = shmget(host_IpcKey(1), 16, IPC_CREAT | 0600);
    ASSERT_GE(small, 0);
    EXPECT_EQ(Send_Pwrmgt_Command_On(30, 1, 60, 1), KTX_ERR_GENERAL);
    // Sixteen bytes would hold the one word of a stop, yet it is refused too: the size is judged
    // against the record, not the command.
    EXPECT_EQ(Stop_Processes(), KTX_ERR_GENERAL);
}

} // namespace
