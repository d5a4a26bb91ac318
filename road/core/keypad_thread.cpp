// The keypad thread and the key lock.
#include "road/core/keypad_thread.h"

#include "platform/sys_display.h"
#include "platform/sys_input.h"
#include "road/core/app_threads.h"
#include "road/core/core_neighbours.h"
#include "road/core/thread_clock.h"

#include <sys/msg.h>

#include <atomic>

namespace {

struct KeyEntry {
    int code;
    int index;
    int keyClass;
};

// The indices run from 0 to 14 with 2 unused, so they fit the KEY_STATES entries of keyStates; a
// new key needs an index below KEY_STATES.
constexpr KeyEntry kKeys[] = {
    {22, 12, KEY_CLASS_MOVE},    {23, 14, KEY_CLASS_MOVE},    {28, 3, KEY_CLASS_COMMAND},
    {45, 10, KEY_CLASS_OTHER},   {47, 8, KEY_CLASS_COMMAND},  {49, 11, KEY_CLASS_MOVE},
    {50, 13, KEY_CLASS_MOVE},    {71, 9, KEY_CLASS_COMMAND},  {72, 6, KEY_CLASS_MOVE},
    {74, 1, KEY_CLASS_ZOOM},     {75, 4, KEY_CLASS_MOVE},     {77, 5, KEY_CLASS_MOVE},
    {78, 0, KEY_CLASS_ZOOM},     {80, 7, KEY_CLASS_MOVE},
};

// Knows press codes only: the highest is 80, so a release code, above 128, finds nothing unless
// the caller takes the offset off first.
const KeyEntry* pressEntry(int code)
{
    for (const KeyEntry& entry : kKeys) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

// The presses that tell a map draw in progress that a movement or zoom key
// came.
constexpr int kInterruptingKeys[] = {74, 78, 75, 77, 80, 72, 22, 49, 50, 23};

// Releases are not in the list, so letting go of a key does not stop a drawing.
bool interrupts(int code)
{
    for (int key : kInterruptingKeys) {
        if (key == code) {
            return true;
        }
    }
    return false;
}

struct KeyState {
    int state;
    uint32_t pressTick;
};

// Written only by the keypad thread.
KeyState keyStates[KEY_STATES];
// Whether the combination was held at the previous event; lock_step compares against it to toggle
// once per hold.
bool comboPrevious = false;
bool lockOn = false;
std::atomic<unsigned int> eventsHandled{0};

// With IPC_NOWAIT a full queue loses the key instead of blocking the keypad thread.
void forwardKey(int code)
{
    APP_MESSAGE message{KEY_MESSAGE_TYPE, code};
    msgsnd(keyboard_queue_id(), &message, APP_MESSAGE_BODY, IPC_NOWAIT);
}

} // namespace

int key_class(int code)
{
    const KeyEntry* entry = pressEntry(code);
    return entry ? entry->keyClass : KEY_CLASS_OTHER;
}

bool key_index_of(int code, int* index, int* event)
{
    // For example 206 is the release of 78 and gives index 0; 128 itself counts as a press code
    // and is not found.
    const bool release = code > KEY_RELEASE_OFFSET;
    const KeyEntry* entry = pressEntry(release ? code - KEY_RELEASE_OFFSET : code);
    if (!entry) {
        return false;
    }
    *index = entry->index;
    *event = release ? KEY_EVENT_RELEASE : KEY_EVENT_PRESS;
    return true;
}

void reset_key_states()
{
    for (KeyState& key : keyStates) {
        key = {KEY_STATE_RELEASED, 0};
    }
}

void update_key_state(int code)
{
    int index = 0;
    int event = 0;
    if (!key_index_of(code, &index, &event)) {
        return;
    }
    KeyState& key = keyStates[index];
    // Repeats of a key already pressed change nothing, so pressTick stays at the first press and
    // the hold time can grow.
    if (event == KEY_EVENT_PRESS && key.state == KEY_STATE_RELEASED) {
        key = {KEY_STATE_PRESSED, thread_clock().Ticks()};
    } else if (event == KEY_EVENT_RELEASE && key.state == KEY_STATE_PRESSED) {
        key = {KEY_STATE_RELEASED, 0};
    }
}

bool lock_combination_held()
{
    int first = 0;
    int second = 0;
    int event = 0;
    key_index_of(KEY_LOCK_FIRST_KEY, &first, &event);
    key_index_of(KEY_LOCK_SECOND_KEY, &second, &event);
    const KeyState& a = keyStates[first];
    const KeyState& b = keyStates[second];
    if (a.state != KEY_STATE_PRESSED || b.state != KEY_STATE_PRESSED) {
        return false;
    }
    // Presses at ticks 100 and 130 are 30 apart, and the combination counts as held from tick 180,
    // when 50 ticks have passed since the later press.
    const uint32_t later = a.pressTick > b.pressTick ? a.pressTick : b.pressTick;
    // The smaller tick is taken from the larger because an unsigned difference the other way round
    // would wrap to a huge value.
    const uint32_t apart = a.pressTick > b.pressTick ? a.pressTick - b.pressTick : b.pressTick - a.pressTick;
    return apart <= KEY_LOCK_PRESS_TICKS && thread_clock().Ticks() - later > KEY_LOCK_HOLD_TICKS;
}

int lock_step(int code)
{
    update_key_state(code);
    const bool held = lock_combination_held();
    int action;
    // The lock toggles on the change from not held to held. Repeats during the same hold find
    // comboPrevious set and are swallowed or forwarded by the lock's new state.
    if (held && !comboPrevious) {
        lockOn = !lockOn;
        action = lockOn ? LOCK_SHOW_PANEL : LOCK_HIDE_PANEL;
    } else {
        action = lockOn ? LOCK_SWALLOW : LOCK_FORWARD;
    }
    comboPrevious = held;
    return action;
}

int map_key_event(int* code)
{
    KbKeyRecord key{};
    const int result = sys_KB_Read_Char(&key, -1);
    *code = 0;
    // A key outside the table leaves the code 0 with a successful result, which keyboard_thread
    // skips like a failed read.
    if (result == 0 && pressEntry(key.code)) {
        *code = key.released ? key.code + KEY_RELEASE_OFFSET : key.code;
    }
    return result;
}

void* keyboard_thread(void*)
{
    reset_key_states();
    // Code 0 has class KEY_CLASS_OTHER, so the first key cannot be dropped as a repeat.
    int previous = 0;
    // Every read counts once it is handled, the ones given up on too.
    for (; g_bRunFlag; eventsHandled.fetch_add(1, std::memory_order_release)) {
        int code = 0;
        if (map_key_event(&code) != 0 || code == 0) {
            continue;
        }
        // Set before the throttling and the lock, so dropped and swallowed keys restart the idle
        // period too.
        g_nIdleMarker = IDLE_MARKER_KEY;

        // While the GUI thread is behind, a key of the class just forwarded
        // (a repeat, mostly) is dropped.
        const int keyClass = key_class(code);
        // Releases have class KEY_CLASS_OTHER and so pass this test, which lets lock_step see
        // them. A dropped key skips lock_step and leaves previous as it was.
        if (keyClass != KEY_CLASS_OTHER && keyClass == key_class(previous) && get_keyboard_queue_count() >= 1) {
            continue;
        }
        if (interrupts(code)) {
            g_bKeepDrawing.store(0, std::memory_order_relaxed);
        }

        const int action = lock_step(code);
        switch (action) {
        case LOCK_SHOW_PANEL:
            trim_keyboard_queue();
            post_app_message(APP_TYPE_EVENT, APP_CODE_KEY_LOCK_ON);
            break;
        case LOCK_HIDE_PANEL:
            post_app_message(APP_TYPE_EVENT, APP_CODE_KEY_LOCK_OFF);
            break;
        case LOCK_FORWARD:
            forwardKey(code);
            break;
        default:
            break;
        }
        if (action != LOCK_SWALLOW) {
            wake_gui_thread();
        }
        // A release stored here has class KEY_CLASS_OTHER, so the next press passes the throttle
        // even with keys still queued.
        previous = code;
    }
    return nullptr;
}

// The acquire load pairs with the release increment: a caller that sees the new count also sees
// the effects of that event's handling.
unsigned int keypad_events_handled() { return eventsHandled.load(std::memory_order_acquire); }

int switch_display_on() { return sys_LCD_On_Off(1); }
