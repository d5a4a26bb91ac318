#include "road/core/app_threads.h"

#include "platform/host.h"
#include "platform/sys_input.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "road/core/tests/thread_test_support.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/msg.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class AppThreads : public ThreadTest {};

// Waits in a cancellation point until cancelled; marks its end on the way out.
void* blockUntilCancelled(void* ended)
{
    struct Mark {
        std::atomic<bool>* ended;
        ~Mark() { *ended = true; }
    } mark{static_cast<std::atomic<bool>*>(ended)};
    for (;;) {
        pause();
    }
    return nullptr;
}

void* endAtOnce(void* ended)
{
    *static_cast<std::atomic<bool>*>(ended) = true;
    return nullptr;
}

TEST_F(AppThreads, SlotsKeepTheirThreadsUntilCancelled)
{
    // An empty slot is left alone.
    EXPECT_TRUE(thread_slot_empty(SLOT_WAIT_CURSOR));
    cancel_thread_in_slot(SLOT_WAIT_CURSOR);
    EXPECT_TRUE(thread_slot_empty(SLOT_WAIT_CURSOR));

    // Cancelling a used slot waits for its thread to end, then empties it.
    std::atomic<bool> ended{false};
    ASSERT_EQ(create_thread_in_slot(SLOT_WAIT_CURSOR, PRIORITY_OTHER, blockUntilCancelled, &ended), 0);
    EXPECT_FALSE(thread_slot_empty(SLOT_WAIT_CURSOR));
    cancel_thread_in_slot(SLOT_WAIT_CURSOR);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(thread_slot_empty(SLOT_WAIT_CURSOR));

    // Join and detach keep the handle.
    std::atomic<bool> joined{false};
    ASSERT_EQ(create_thread_in_slot(SLOT_NETWORK_LOAD, PRIORITY_NETWORK_LOAD, endAtOnce, &joined), 0);
    join_thread_in_slot(SLOT_NETWORK_LOAD);
    EXPECT_TRUE(joined);
    EXPECT_FALSE(thread_slot_empty(SLOT_NETWORK_LOAD));
    // The detached thread's mark outlives the test, which waits for it: no
    // write of the thread may land in a later frame.
    static std::atomic<bool> detached;
    detached = false;
    ASSERT_EQ(create_thread_in_slot(SLOT_MSGBOX_TIMER, PRIORITY_OTHER, endAtOnce, &detached), 0);
    detach_thread_in_slot(SLOT_MSGBOX_TIMER);
    EXPECT_FALSE(thread_slot_empty(SLOT_MSGBOX_TIMER));
    while (!detached) {
        std::this_thread::yield();
    }

    // Slots outside the table take no thread.
    std::atomic<bool> unused{false};
    EXPECT_EQ(create_thread_in_slot(THREAD_SLOTS, PRIORITY_OTHER, endAtOnce, &unused), EINVAL);
    EXPECT_EQ(create_thread_in_slot(-1, PRIORITY_OTHER, endAtOnce, &unused), EINVAL);
    EXPECT_TRUE(thread_slot_empty(THREAD_SLOTS));
    cancel_thread_in_slot(-1);
}

TEST_F(AppThreads, QueuesAreCreatedAfreshWithoutEarlierMessages)
{
    APP_MESSAGE left{APP_TYPE_EVENT, APP_CODE_TICK};
    ASSERT_EQ(msgsnd(app_queue_id(), &left, APP_MESSAGE_BODY, 0), 0);
    left = {KEY_MESSAGE_TYPE, 28};
    ASSERT_EQ(msgsnd(keyboard_queue_id(), &left, APP_MESSAGE_BODY, 0), 0);
    ASSERT_EQ(msgsnd(keyboard_queue_id(), &left, APP_MESSAGE_BODY, 0), 0);

    ASSERT_TRUE(create_message_queues());
    for (int queue : {app_queue_id(), keyboard_queue_id()}) {
        msqid_ds status{};
        ASSERT_EQ(msgctl(queue, IPC_STAT, &status), 0);
        EXPECT_EQ(status.msg_qnum, 0u);
        EXPECT_EQ(status.msg_perm.mode & 0777, 0777u);
    }
    EXPECT_EQ(msgget(host_IpcKey(APP_QUEUE_KEY), 0), app_queue_id());
    EXPECT_EQ(msgget(host_IpcKey(KEYBOARD_QUEUE_KEY), 0), keyboard_queue_id());
}

TEST_F(AppThreads, PostsFromManyThreadsNeverMixTypeAndCode)
{
    constexpr int kThreads = 16;
    constexpr int kPosts = 10000;
    const unsigned int wakeups = core_GuiWakeups();

    // The reader keeps the queue from filling for long; a full queue makes
    // the posters wait, which is part of the test.
    std::vector<int> next(kThreads, 0);
    int mixed = 0;
    int outOfOrder = 0;
    std::thread reader([&] {
        for (int i = 0; i < kThreads * kPosts; ++i) {
            APP_MESSAGE message{};
            if (msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, 0, 0) < 0) {
                ++mixed;
                continue;
            }
            const int sender = message.code / kPosts;
            if (sender >= kThreads || message.type != APP_TYPE_EVENT + sender % 4) {
                ++mixed;
                continue;
            }
            outOfOrder += message.code % kPosts != next[sender] ? 1 : 0;
            next[sender] = message.code % kPosts + 1;
        }
    });
    std::atomic<int> failed{0};
    std::vector<std::thread> posters;
    for (int sender = 0; sender < kThreads; ++sender) {
        posters.emplace_back([sender, &failed] {
            for (int i = 0; i < kPosts; ++i) {
                failed += post_app_message(APP_TYPE_EVENT + sender % 4, sender * kPosts + i) != 0 ? 1 : 0;
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    reader.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(core_GuiWakeups() - wakeups, static_cast<unsigned int>(kThreads * kPosts));
}

TEST_F(AppThreads, PostsAfterStopFailAndStillWakeTheGuiThread)
{
    const int keyboard = keyboard_queue_id();
    EXPECT_EQ(stop_threads(), 0);
    EXPECT_EQ(g_bRunFlag, 0);
    EXPECT_LT(msgget(host_IpcKey(APP_QUEUE_KEY), 0), 0);
    // The keyboard queue stays until the next start.
    EXPECT_EQ(msgget(host_IpcKey(KEYBOARD_QUEUE_KEY), 0), keyboard);

    const unsigned int wakeups = core_GuiWakeups();
    EXPECT_EQ(post_app_message(APP_TYPE_EVENT, APP_CODE_TICK), -1);
    EXPECT_EQ(core_GuiWakeups(), wakeups + 1);
}

TEST_F(AppThreads, EachNetworkLoadReleasesOneWaiter)
{
    init_network_load();
    std::mutex lock;
    std::condition_variable changed;
    int released = 0;
    auto waiter = [&] {
        wait_network_load();
        std::lock_guard<std::mutex> guard(lock);
        ++released;
        changed.notify_all();
    };
    auto releasedReach = [&](int count) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(60), [&] { return released >= count; });
    };
    std::thread first(waiter);
    std::thread second(waiter);

    testing::internal::CaptureStdout();
    notify_network_load_complete(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NETWORK_LOAD_COMPLETE 1\n");
    ASSERT_TRUE(releasedReach(1));
    APP_MESSAGE message{};
    ASSERT_TRUE(core_TakeMessage(app_queue_id(), 0, &message));
    EXPECT_EQ(message.type, APP_TYPE_EVENT);
    EXPECT_EQ(message.code, APP_CODE_NETWORK_LOADED);

    notify_network_load_complete(0);
    ASSERT_TRUE(releasedReach(2));
    first.join();
    second.join();
    EXPECT_EQ(released, 2);

    // A completion before the wait is kept for it.
    notify_network_load_complete(0);
    wait_network_load();
}

TEST_F(AppThreads, TheIdleTimerTicksEverySecondAndReportsTenSecondsWithoutAKey)
{
    FakeThreadClock clock;
    g_nIdleMarker = IDLE_MARKER_KEY;
    ASSERT_EQ(create_thread_in_slot(SLOT_IDLE_TIMER, PRIORITY_IDLE_TIMER, idle_timer_thread, nullptr), 0);
    ASSERT_TRUE(clock.WaitSleeping());
    EXPECT_EQ(g_nIdleMarker, IDLE_MARKER_IDLE);

    // Each second of the test clock: the codes posted until the timer sleeps again.
    auto second = [&] {
        clock.Advance(1000);
        EXPECT_TRUE(clock.WaitSleeping());
        return core_TakeCodes(app_queue_id(), APP_TYPE_EVENT);
    };
    const std::vector<int32_t> tick = {APP_CODE_TICK};
    const std::vector<int32_t> idle = {APP_CODE_TICK, APP_CODE_IDLE};
    for (int s = 1; s <= 9; ++s) {
        EXPECT_EQ(second(), tick) << s;
    }
    EXPECT_EQ(second(), idle);

    // A key (marker 2) during second 10 restarts the period at the next tick.
    g_nIdleMarker = IDLE_MARKER_KEY;
    EXPECT_EQ(second(), tick);
    EXPECT_EQ(g_nIdleMarker, IDLE_MARKER_IDLE);
    for (int s = 12; s <= 20; ++s) {
        EXPECT_EQ(second(), tick) << s;
    }
    EXPECT_EQ(second(), idle);

    g_bRunFlag = 0;
    clock.Release();
    join_thread_in_slot(SLOT_IDLE_TIMER);
}

TEST_F(AppThreads, StartThreadsRunsTheFourThreadsUntilTheyAreStopped)
{
    // Something an earlier run left in the application queue.
    APP_MESSAGE left{APP_TYPE_EVENT, APP_CODE_IDLE};
    ASSERT_EQ(msgsnd(app_queue_id(), &left, APP_MESSAGE_BODY, 0), 0);

    FakeThreadClock clock;
    ASSERT_EQ(sys_KB_Open(), 0);
    // The GPS reader plays back a file that does not exist: it only sleeps.
    g_bPlayLog = 1;
    testing::internal::CaptureStdout();
    bool started = false;
    std::thread starter([&] { started = start_threads(); });
    // The idle timer and the GPS reader sleep on the test clock.
    ASSERT_TRUE(clock.WaitSleeping(2));
    for (int slot : {SLOT_KEYBOARD, SLOT_GPS_READER, SLOT_GUI, SLOT_IDLE_TIMER}) {
        EXPECT_FALSE(thread_slot_empty(slot)) << slot;
    }
    EXPECT_EQ(core_QueueCount(app_queue_id()), 0);

    // The keyboard thread forwards a key.
    ASSERT_EQ(sandbox_SendKeys(root_, {"ENTER:down"}), "");
    APP_MESSAGE key{};
    ASSERT_TRUE(core_WaitMessage(keyboard_queue_id(), KEY_MESSAGE_TYPE, &key));
    EXPECT_EQ(key.code, 28);

    // Stopped: the idle timer and the reader at their next turn, the GUI
    // thread at its next wake-up, the keyboard thread after its next key.
    EXPECT_EQ(stop_threads(), 0);
    clock.Release();
    wake_gui_thread();
    ASSERT_EQ(sandbox_SendKeys(root_, {"ENTER:up"}), "");
    starter.join();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(started);
    EXPECT_NE(output.find("thread gpsreader "), std::string::npos) << output;
    g_bPlayLog = 0;
    sys_KB_Close();
}

} // namespace
