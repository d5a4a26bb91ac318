// The keypad thread of slot 1: keypad events become the road program's key
// codes on the keyboard queue, with the key lock (holding ZOOM+ and ZOOM-
// together shows or hides the key-lock panel, and while the lock is on every
// key is swallowed), the throttling of repeated keys while the GUI thread is
// behind, and the marks for the idle timer and the map drawing. Also the
// display's switch-on at start-up.
#pragma once

#include <cstdint>

// A key code is the keypad's code for a press or repeat and the code plus
// KEY_RELEASE_OFFSET for its release; keys outside the keypad give 0.
constexpr int KEY_RELEASE_OFFSET = 128;

// Key classes: releases and codes not listed are class 0.
constexpr int KEY_CLASS_OTHER = 0;
constexpr int KEY_CLASS_ZOOM = 1;
constexpr int KEY_CLASS_MOVE = 2;
constexpr int KEY_CLASS_COMMAND = 3;

// The key state table: one entry per key index, its state and the tick of
// its press (0 while released).
constexpr int KEY_STATES = 15;
constexpr int KEY_STATE_PRESSED = 1;
constexpr int KEY_STATE_RELEASED = 2;
// Events of key_index_of.
constexpr int KEY_EVENT_PRESS = 1;
constexpr int KEY_EVENT_RELEASE = 2;

// The lock combination: both zoom keys pressed, their presses at most
// KEY_LOCK_PRESS_TICKS apart, and held for more than KEY_LOCK_HOLD_TICKS
// since the later press (clock ticks of 10 ms).
constexpr int KEY_LOCK_FIRST_KEY = 78;
constexpr int KEY_LOCK_SECOND_KEY = 74;
constexpr uint32_t KEY_LOCK_PRESS_TICKS = 50;
constexpr uint32_t KEY_LOCK_HOLD_TICKS = 49;

// Actions of lock_step.
constexpr int LOCK_SHOW_PANEL = 0;
constexpr int LOCK_HIDE_PANEL = 1;
constexpr int LOCK_SWALLOW = 2;
constexpr int LOCK_FORWARD = 3;

// Runs while the run flag is set; ends with 0.
void* keyboard_thread(void* argument);
// The keypad reads the thread has finished with (its handling of the event
// included), counted from the program's start: a test waits on it before it
// moves the clock the lock reads.
unsigned int keypad_events_handled();

// Waits for one keypad event and maps it to *code; the read's result (0 or
// the driver's error number).
int map_key_event(int* code);
int key_class(int code);
// The key index and the event of a listed press or release code; false for
// other codes.
bool key_index_of(int code, int* index, int* event);
// A press of a released key records it pressed at the current tick; a
// release of a pressed key records it released.
void update_key_state(int code);
bool lock_combination_held();
// Updates the key state and the lock with one event and gives its action.
int lock_step(int code);
void reset_key_states();

// Switches the LCD on: sys_LCD_On_Off's result.
int switch_display_on();
