/*
 * Checks the retry counts of semaphores, the time base of 10 ms ticks, and the creation, priority
 * and suspension of tasks, which run as POSIX threads. A new task reports its start by posting the
 * semaphore named in its creation, and the creating call returns only once it could take that
 * semaphore. Tests therefore create the semaphore before the task, share results with it through
 * atomics, and join it through its entry in KTX_Task_Table before they end.
 */
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/tests/timing.h"

namespace {

using Clock = std::chrono::steady_clock;


// Retry counts on an empty semaphore: 0 never sleeps, n takes about n ticks
// (the upper bounds leave room for a loaded machine).
TEST(RetryCount, EmptySemaphoreTiming)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_DGN_END, "DGN_END", 0), KTX_SUCCESS);
    EXPECT_TRUE(k5test::NeverSleeps([] { EXPECT_EQ(Obtain_Semaphore(KTX_SEM_DGN_END, 0), KTX_NOT_AVAILABLE); }));

    // The lower bounds lie 1 ms under the nominal time: two ticks are 20 ms, three are 30 ms.
    struct Case {
        int32_t count;
        double minimumMs;
        double maximumMs;
    } cases[] = {{2, 19, 200}, {3, 29, 300}};
    for (const Case& c : cases) {
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_DGN_END, "DGN_END", 0), KTX_SUCCESS);
        auto start = Clock::now();
        EXPECT_EQ(Obtain_Semaphore(KTX_SEM_DGN_END, c.count), KTX_NOT_AVAILABLE) << c.count;
        double elapsed = k5test::ElapsedMs(start);
        EXPECT_GE(elapsed, c.minimumMs) << c.count;
        EXPECT_LT(elapsed, c.maximumMs) << c.count;
    }
}

TEST(RetryCount, SemaphoreTakenOnceThenEmpty)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_DGN_END, "DGN_END", 1), KTX_SUCCESS);
    // A count of -1 waits without limit, but the semaphore starts with one unit, so this returns
    // at once.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_DGN_END, -1), KTX_SUCCESS);
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_DGN_END, 0), KTX_NOT_AVAILABLE);
    EXPECT_EQ(Release_Semaphore(KTX_SEM_DGN_END), KTX_SUCCESS);
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_DGN_END, 5), KTX_SUCCESS);
    EXPECT_EQ(Obtain_Semaphore(-1, 0), KTX_ERR_SEM_WAIT);
    // KTX_SEMAPHORES is the first index past the table. Waiting, posting and creating each answer
    // a bad index with their own code.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEMAPHORES, 0), KTX_ERR_SEM_WAIT);
    EXPECT_EQ(Release_Semaphore(KTX_SEMAPHORES), KTX_ERR_SEM_POST);
    EXPECT_EQ(Create_KTX_Semaphore(KTX_SEMAPHORES, "X", 0), KTX_ERR_SEM_CREATE);
}

// A semaphore of the table that was never created (15 and 18 are not) holds
// nothing to wait for: every wait, the blocking one too, fails at once with
// the wait's failure code and a line that names it, and a release with the
// release's code.
TEST(RetryCount, ASemaphoreNeverCreatedFailsAtOnceWithALine)
{
    constexpr int kNeverCreated = 15;
    for (const int32_t count : {-1, 0, 3}) {
        testing::internal::CaptureStderr();
        std::atomic<bool> done{false};
        std::atomic<KtxStatus> result{KTX_SUCCESS};
        // The wait runs in a thread of its own, so that one which never ends shows up as a failed
        // check after five seconds instead of hanging the test.
        std::thread waiter([&] {
            result = Obtain_Semaphore(kNeverCreated, count);
            done = true;
        });
        const auto start = Clock::now();
        while (!done && Clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // This must come before the join, which would otherwise wait for ever on a blocked waiter.
        if (!done) {
            sem_post(&KTX_Semaphores_Table[kNeverCreated]);  // lets the waiter end
        }
        waiter.join();
        // Read after the join, when the waiter can write nothing more.
        const std::string line = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(done) << "count " << count << ": the wait ended";
        EXPECT_EQ(result, KTX_ERR_SEM_WAIT) << count;
        EXPECT_EQ(line, "Obtain_Semaphore: semaphore 15 was never created\n") << count;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(Release_Semaphore(kNeverCreated), KTX_ERR_SEM_POST);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Release_Semaphore: semaphore 15 was never created\n");
}

TEST(TimeBase, SleepSplitsSecondsAndTicks)
{
    EXPECT_TRUE(k5test::NeverSleeps([] { KTX_Sleep(0); }));

    auto start = Clock::now();
    // 125 ticks are one second and 25 ticks. The whole 1250 ms would not fit the nanosecond part
    // of a timespec, which has to stay below one second.
    KTX_Sleep(125);
    double elapsed = k5test::ElapsedMs(start);
    EXPECT_GE(elapsed, 1249);
    EXPECT_LT(elapsed, 1400);
}

TEST(TimeBase, ClockCountsTicksOfTenMilliseconds)
{
    uint32_t before = KTX_Retrieve_Clock();
    KTX_Sleep(20);
    uint32_t ticks = KTX_Retrieve_Clock() - before;
    // The sleep may start in the middle of a tick, hence the allowance of one below 20.
    EXPECT_GE(ticks, 19u);
    EXPECT_LE(ticks, 30u);
}

// ---- Task creation ----

std::atomic<int> seenArgument{0};
std::atomic<int> seenSlot{-1};

// The post comes last: the creating thread goes on as soon as it is made and then reads both
// values. The argument arrives as a pointer to an int, although the creator passes a plain number.
void* postingTask(void* argument)
{
    seenArgument = *static_cast<int*>(argument);
    seenSlot = KTX_Current_Task_Slot();
    Release_Semaphore(KTX_SEM_NE_INIT);
    return nullptr;
}

TEST(TaskCreation, WaitsForTheStartupPost)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_NE_INIT, "NE_INIT", 0), KTX_SUCCESS);
    seenArgument = 0;
    ASSERT_EQ(Create_KTX_Task(KTX_SLOT_NAV_ENG, "NAV_ENG", postingTask, 1, 0, 8192, 50, KTX_SEM_NE_INIT),
              KTX_SUCCESS);
    // The creation returned only after the post, so the task has run.
    EXPECT_EQ(seenArgument.load(), 1);
    EXPECT_EQ(seenSlot.load(), KTX_SLOT_NAV_ENG);
    // The task may still be returning after its post; the join waits for its real end.
    pthread_join(KTX_Task_Table[KTX_SLOT_NAV_ENG], nullptr);
}

std::atomic<int> lateArgument{0};
std::atomic<bool> creationReturned{false};
std::atomic<bool> readAfterReturn{false};

// Writes over the stack region a returned call used.
[[gnu::noinline]] void clobberStack()
{
    // The volatile array makes the compiler keep the writes, and as the function is not inlined it
    // gets a frame where the finished call had its own. The fill value -7 cannot be mistaken for
    // the expected argument 1.
    volatile int scratch[256];
    for (int i = 0; i < 256; ++i) {
        scratch[i] = -7;
    }
    (void)scratch[0];
}

void* lateReadingTask(void* argument)
{
    // Reads its argument once the creating call has returned (or after 5 s).
    for (int tick = 0; tick < 500 && !creationReturned.load(); ++tick) {
        KTX_Sleep(1);
    }
    // Records how the loop ended: false means the task gave up waiting before the creation had
    // returned.
    readAfterReturn = creationReturned.load();
    lateArgument = *static_cast<int*>(argument);
    return nullptr;
}

TEST(TaskCreation, BackupStyleCreationReturnsAtOnceAndTheArgumentSurvives)
{
    // The semaphore starts at 1 here, not at 0, so the creation can take it at once and does not
    // depend on a post from the task.
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_INT, "BKP_INT", 1), KTX_SUCCESS);
    // The task waits for the creation to return: a creation that waited for
    // the task would return only after the task gave up waiting.
    creationReturned = false;
    ASSERT_EQ(Create_KTX_Task(KTX_SLOT_FL_BKP, "FL_BKP", lateReadingTask, 1, 0, 65536, 45, KTX_SEM_BKP_INT),
              KTX_SUCCESS);
    // The stack is overwritten before the flag is raised, because the task reads its argument as
    // soon as it sees the flag. An argument kept in the creating call's frame would be lost by
    // then.
    clobberStack();
    creationReturned = true;
    pthread_join(KTX_Task_Table[KTX_SLOT_FL_BKP], nullptr);
    EXPECT_TRUE(readAfterReturn.load());
    EXPECT_EQ(lateArgument.load(), 1);
}

// Stays blocked after its first post, so the thread is still alive while the test asks for its
// scheduling and changes it. The test's release at the end lets it return.
void* priorityTask(void*)
{
    Release_Semaphore(KTX_SEM_EO_INIT);
    Obtain_Semaphore(KTX_SEM_DGN_END, -1);
    return nullptr;
}

TEST(TaskCreation, OnlyTheLowByteOfThePriorityCounts)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_EO_INIT, "EO_INIT", 0), KTX_SUCCESS);
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_DGN_END, "DGN_END", 0), KTX_SUCCESS);
    // 0x132 is 306; its low byte 0x32, which is 50, is the priority expected below.
    ASSERT_EQ(Create_KTX_Task(KTX_SLOT_EXT_OUT, "EXT_OUT", priorityTask, 1, 0, 4096, 0x132, KTX_SEM_EO_INIT),
              KTX_SUCCESS);
    int policy = 0;
    sched_param parameters{};
    ASSERT_EQ(pthread_getschedparam(KTX_Task_Table[KTX_SLOT_EXT_OUT], &policy, &parameters), 0);
    // Real-time scheduling needs permission from the system. Where the thread runs under another
    // policy, the priorities are not compared.
    if (policy == SCHED_RR) {
        EXPECT_EQ(parameters.sched_priority, 0x32);
        EXPECT_EQ(KTX_Set_Task_Priority(KTX_SLOT_EXT_OUT, 60), KTX_SUCCESS);
        ASSERT_EQ(pthread_getschedparam(KTX_Task_Table[KTX_SLOT_EXT_OUT], &policy, &parameters), 0);
        EXPECT_EQ(parameters.sched_priority, 60);
    }
    Release_Semaphore(KTX_SEM_DGN_END);
    pthread_join(KTX_Task_Table[KTX_SLOT_EXT_OUT], nullptr);
}

TEST(TaskCreation, BadSlotOrEntryFails)
{
    EXPECT_EQ(Create_KTX_Task(KTX_TASK_SLOTS, "X", postingTask, 1, 0, 0, 50, KTX_SEM_NE_INIT), KTX_ERR_THREAD);
    EXPECT_EQ(Create_KTX_Task(1, "X", nullptr, 1, 0, 0, 50, KTX_SEM_NE_INIT), KTX_ERR_THREAD);
}

// ---- Suspension gate ----

std::atomic<int> loops{0};
std::atomic<bool> stopLooping{false};

// The gate is the first step of each turn, so a suspended task stops there before it counts. The
// post ahead of the loop is what lets the creation return.
void* loopingTask(void*)
{
    Release_Semaphore(KTX_SEM_EI1_INT);
    while (!stopLooping) {
        KTX_Task_Suspend_Point();
        ++loops;
        KTX_Sleep(1);
    }
    return nullptr;
}

TEST(TaskSuspension, ASuspendedTaskStopsAtItsGateUntilResumed)
{
    ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_EI1_INT, "EI1_INT", 0), KTX_SUCCESS);
    stopLooping = false;
    ASSERT_EQ(Create_KTX_Task(KTX_SLOT_EXT_IN1, "EXT_IN1", loopingTask, 1, 0, 4096, 70, KTX_SEM_EI1_INT),
              KTX_SUCCESS);
    KTX_Sleep(5);
    ASSERT_EQ(Suspend_KTX_Task(KTX_SLOT_EXT_IN1), KTX_SUCCESS);
    // Suspension takes effect only at the gate, so the turn under way gets time to finish before
    // the count is read.
    KTX_Sleep(3);
    int frozen = loops;
    // A running task would add several turns in these ten ticks.
    KTX_Sleep(10);
    EXPECT_EQ(loops.load(), frozen);
    // The calling thread is no task: its gate never stops it.
    KTX_Task_Suspend_Point();
    ASSERT_EQ(Resume_KTX_Task(KTX_SLOT_EXT_IN1), KTX_SUCCESS);
    KTX_Sleep(10);
    EXPECT_GT(loops.load(), frozen);
    // Set only after the task was resumed: one still held at its gate would not reach the loop
    // condition, and the join would not return.
    stopLooping = true;
    pthread_join(KTX_Task_Table[KTX_SLOT_EXT_IN1], nullptr);
}

TEST(TaskSuspension, SlotsWithoutATaskFail)
{
    EXPECT_EQ(Suspend_KTX_Task(9), KTX_ERR_SUSPEND);
    EXPECT_EQ(Resume_KTX_Task(9), KTX_ERR_RESUME);
    EXPECT_EQ(Suspend_KTX_Task(KTX_TASK_SLOTS), KTX_ERR_SUSPEND);
    // A priority change on an empty slot answers with the same code as a resume.
    EXPECT_EQ(KTX_Set_Task_Priority(9, 50), KTX_ERR_RESUME);
}

} // namespace
