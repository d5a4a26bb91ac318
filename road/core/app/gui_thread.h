// The GUI thread of the road program: it waits on the GUI semaphore, takes
// at most one message per wake-up from the keyboard queue (key 100) and the
// application queue (key 102) and hands keys to the window key dispatch and
// application codes to handle_app_message.
#pragma once

#include "road/core/app_threads.h"

#include <cstdint>

// The GUI semaphore: initialised by the GUI thread, posted once per queued
// message.
void init_gui_semaphore();
void wait_gui_wakeup();
void wake_gui_thread();
// The semaphore's count of wake-ups owed (for tests and diagnostics).
int gui_wakeups_owed();

// One pass of the loop after a wake-up: reads one message and handles it.
// The fairness counter is kept between passes.
void gui_loop_pass();
void reset_gui_fairness();

// Readers of the application queue, none of them waiting; each returns
// 0x80000000.
uint32_t read_gps_message(APP_MESSAGE* message);
uint32_t read_latest_window49_message(APP_MESSAGE* message);
uint32_t read_sensor_message(APP_MESSAGE* message);

uint32_t handle_app_message(int32_t code);

void flush_keyboard_queue();
int get_keyboard_queue_count();
void trim_keyboard_queue();

// The map engine's callback: 1 for a movement key waiting, 2 for a zoom key
// (consumed), 0 for none; step flag 1 also refreshes the map area.
int map_draw_key_check(int stepFlag);
// The number of map-area refreshes map_draw_key_check has made.
extern int g_nMapDrawRefreshCount;

uint32_t shutdown_application();
uint32_t dispatch_key_to_controller(int32_t code);

// The window key dispatch.
uint32_t dispatch_key_to_window(int32_t code);
