#include "road/core/keypad_thread.h"

#include "platform/sys_input.h"
#include "road/core/app_threads.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "road/core/tests/thread_test_support.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The keypad thread over the sandbox's keypad FIFO, on the test clock
// (ticks of 10 ms); the test reads the queues as the GUI thread would.
class KeypadThread : public ThreadTest {
protected:
    void SetUp() override
    {
        ThreadTest::SetUp();
        ASSERT_EQ(sys_KB_Open(), 0);
        handledBefore_ = keypad_events_handled();
        ASSERT_EQ(create_thread_in_slot(SLOT_KEYBOARD, PRIORITY_KEYBOARD, keyboard_thread, nullptr), 0);
    }
    void TearDown() override
    {
        // The thread notices the cleared flag after its next key.
        g_bRunFlag = 0;
        Send({"PWR:up"});
        join_thread_in_slot(SLOT_KEYBOARD);
        sys_KB_Close();
        ThreadTest::TearDown();
    }

    // Sends key words and counts their events: a key's name is its press
    // and its release, NAME:down and NAME:up one event.
    void Send(const std::vector<std::string>& words)
    {
        ASSERT_EQ(sandbox_SendKeys(root_, words), "");
        for (const std::string& word : words) {
            sent_ += word.find(':') == std::string::npos ? 2 : 1;
        }
    }
    // Waits (at most a minute) until the thread has handled every event sent,
    // its lock step included: only then may the test clock move.
    bool Handled()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (keypad_events_handled() - handledBefore_ < sent_) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The next key the thread forwards.
    int32_t Key()
    {
        APP_MESSAGE message{};
        EXPECT_TRUE(core_WaitMessage(keyboard_queue_id(), KEY_MESSAGE_TYPE, &message));
        return message.code;
    }
    // The next code it posts to the application queue.
    int32_t AppCode()
    {
        APP_MESSAGE message{};
        EXPECT_TRUE(core_WaitMessage(app_queue_id(), APP_TYPE_EVENT, &message));
        return message.code;
    }
    // Waits until the keyboard queue holds `count` keys.
    bool KeysWaiting(int count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (core_QueueCount(keyboard_queue_id()) < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    FakeThreadClock clock_;
    unsigned int handledBefore_ = 0;
    unsigned int sent_ = 0;
};

TEST_F(KeypadThread, HoldingBothZoomKeysTogglesTheLock)
{
    // ZOOM+ at tick 0, ZOOM- at tick 20: both forwarded.
    Send({"ZOOM+:down"});
    EXPECT_EQ(Key(), 78);
    clock_.Advance(200);
    Send({"ZOOM-:down"});
    EXPECT_EQ(Key(), 74);
    // A repeat 40 ticks after the later press: not yet.
    clock_.Advance(400);
    Send({"ZOOM-:down"});
    EXPECT_EQ(Key(), 74);
    // The first event 50 ticks after it shows the lock panel and wakes the
    // GUI thread twice (the post and the key).
    ASSERT_TRUE(Handled());
    const unsigned int beforeLock = core_GuiWakeups();
    clock_.Advance(100);
    Send({"ZOOM-:down"});
    EXPECT_EQ(AppCode(), APP_CODE_KEY_LOCK_ON);
    ASSERT_TRUE(Handled());
    const unsigned int locked = core_GuiWakeups();
    EXPECT_EQ(locked, beforeLock + 2);

    // Held on: no second toggle. While locked every key is swallowed.
    clock_.Advance(1000);
    Send({"ZOOM+:down", "ENTER", "UP", "PWR", "ZOOM+:up", "ZOOM-:up"});
    // The pair again, with ENTER, held for 60 ticks: unlocked.
    Send({"ZOOM-:down", "ZOOM+:down", "ENTER:down"});
    ASSERT_TRUE(Handled());
    clock_.Advance(600);
    Send({"ZOOM+:down"});
    EXPECT_EQ(AppCode(), APP_CODE_KEY_LOCK_OFF);
    ASSERT_TRUE(Handled());
    EXPECT_EQ(core_QueueCount(keyboard_queue_id()), 0);
    EXPECT_EQ(core_QueueCount(app_queue_id()), 0);

    // Keys go through again; none of the swallowed ones woke the GUI thread.
    Send({"ZOOM+:up", "ZOOM-:up", "ENTER:up"});
    EXPECT_EQ(Key(), 206);
    EXPECT_EQ(Key(), 202);
    EXPECT_EQ(Key(), 156);
    ASSERT_TRUE(Handled());
    EXPECT_EQ(core_GuiWakeups(), locked + 5);
}

TEST_F(KeypadThread, PressesTooFarApartLockNothing)
{
    Send({"ZOOM+:down"});
    EXPECT_EQ(Key(), 78);
    clock_.Advance(510);
    Send({"ZOOM-:down"});
    EXPECT_EQ(Key(), 74);
    clock_.Advance(2000);
    Send({"ZOOM-:down", "ENTER:down"});
    EXPECT_EQ(Key(), 74);
    EXPECT_EQ(Key(), 28);
    EXPECT_EQ(core_QueueCount(app_queue_id()), 0);
}

TEST_F(KeypadThread, RepeatsOfAClassAreDroppedWhileTheGuiThreadIsBehind)
{
    g_bKeepDrawing = 1;
    g_nIdleMarker = IDLE_MARKER_IDLE;
    Send({"UP:down"});
    ASSERT_TRUE(KeysWaiting(1));
    // The movement key told the map drawing and the idle timer.
    EXPECT_EQ(g_bKeepDrawing, 0);
    EXPECT_EQ(g_nIdleMarker, IDLE_MARKER_KEY);

    // Repeats of UP find the queue not empty: dropped, and they do not
    // interrupt the drawing; ENTER is of another class, and LEFT after it too.
    g_bKeepDrawing = 1;
    Send({"UP:down", "UP:down", "ENTER:down"});
    ASSERT_TRUE(KeysWaiting(2));
    EXPECT_EQ(g_bKeepDrawing, 1);
    Send({"LEFT:down", "LEFT:down", "LEFT:down"});
    ASSERT_TRUE(KeysWaiting(3));
    EXPECT_EQ(g_bKeepDrawing, 0);
    // Releases (class 0) always go; PWR too, its release as 173.
    Send({"PWR", "UP:up", "LEFT:up"});
    ASSERT_TRUE(KeysWaiting(7));
    const std::vector<int32_t> expected = {72, 28, 75, 45, 173, 200, 203};
    EXPECT_EQ(core_TakeCodes(keyboard_queue_id()), expected);

    // With the queue empty a repeat goes through.
    Send({"DOWN:down"});
    EXPECT_EQ(Key(), 80);
    Send({"DOWN:down"});
    EXPECT_EQ(Key(), 80);
}

TEST_F(KeypadThread, KeysOutsideTheKeypadGiveNoCode)
{
    const int fifo = open(Path("/dev/keypad").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    input_event events[4] = {};
    events[0].type = EV_KEY;
    events[0].code = KEY_A;
    events[0].value = 1;
    events[2].type = EV_KEY;
    events[2].code = KEY_A;
    events[2].value = 0;
    ASSERT_EQ(write(fifo, events, sizeof events), static_cast<ssize_t>(sizeof events));
    close(fifo);
    Send({"GOTO"});
    EXPECT_EQ(Key(), 71);
    EXPECT_EQ(Key(), 199);
    EXPECT_EQ(core_QueueCount(keyboard_queue_id()), 0);
}

TEST(KeyTable, CodesMapToIndexesAndClasses)
{
    struct Case {
        int code;
        bool listed;
        int index;
        int event;
        int keyClass;
    } cases[] = {
        {78, true, 0, KEY_EVENT_PRESS, KEY_CLASS_ZOOM},    {74, true, 1, KEY_EVENT_PRESS, KEY_CLASS_ZOOM},
        {202, true, 1, KEY_EVENT_RELEASE, KEY_CLASS_OTHER}, {28, true, 3, KEY_EVENT_PRESS, KEY_CLASS_COMMAND},
        {23, true, 14, KEY_EVENT_PRESS, KEY_CLASS_MOVE},   {173, true, 10, KEY_EVENT_RELEASE, KEY_CLASS_OTHER},
        {45, true, 10, KEY_EVENT_PRESS, KEY_CLASS_OTHER},  {30, false, 0, 0, KEY_CLASS_OTHER},
        {128, false, 0, 0, KEY_CLASS_OTHER},               {0, false, 0, 0, KEY_CLASS_OTHER},
    };
    for (const Case& c : cases) {
        int index = 0;
        int event = 0;
        EXPECT_EQ(key_index_of(c.code, &index, &event), c.listed) << c.code;
        if (c.listed) {
            EXPECT_EQ(index, c.index) << c.code;
            EXPECT_EQ(event, c.event) << c.code;
        }
        EXPECT_EQ(key_class(c.code), c.keyClass) << c.code;
    }
}

TEST(KeyLock, StepsGiveTheirActions)
{
    FakeThreadClock clock;
    reset_key_states();
    struct Step {
        uint64_t advance;  // milliseconds before the event
        int code;
        int action;
    } steps[] = {
        {0, 74, LOCK_FORWARD},   {500, 78, LOCK_FORWARD},  // 50 ticks apart
        {490, 78, LOCK_FORWARD}, {10, 78, LOCK_SHOW_PANEL}, {0, 74, LOCK_SWALLOW},
        {5000, 28, LOCK_SWALLOW}, {0, 156, LOCK_SWALLOW},  {0, 206, LOCK_SWALLOW}, {0, 202, LOCK_SWALLOW},
        {0, 78, LOCK_SWALLOW},   {100, 74, LOCK_SWALLOW},  {490, 74, LOCK_SWALLOW}, {10, 74, LOCK_HIDE_PANEL},
        {0, 78, LOCK_FORWARD},   {0, 206, LOCK_FORWARD},   {0, 202, LOCK_FORWARD},
    };
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        EXPECT_EQ(lock_step(step.code), step.action) << step.code << " at " << clock.Now();
    }
    EXPECT_FALSE(lock_combination_held());
}

class DisplaySwitch : public SandboxTest {};

TEST_F(DisplaySwitch, TheLcdAndItsBacklightGoOn)
{
    ASSERT_TRUE(Write("/sys/devices/platform/s3c2410-lcd/power/state", "1"));
    ASSERT_TRUE(Write("/sys/class/backlight/nav-bl/power", "1"));
    EXPECT_EQ(switch_display_on(), 0);
    EXPECT_EQ(Read("/sys/devices/platform/s3c2410-lcd/power/state"), "0");
    EXPECT_EQ(Read("/sys/class/backlight/nav-bl/power"), "0");
}

} // namespace
