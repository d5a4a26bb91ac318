// The road program's threads and their two System V message queues: the
// table of 14 thread slots through which every thread is created, cancelled,
// detached and joined; the application queue (key 102) with its poster, and
// the keyboard queue (key 100); the start and stop of the four start-up
// threads; the idle timer; the signal that the road network is loaded.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>

// ---- Thread table ----

constexpr int THREAD_SLOTS = 14;

// Slots and the priority values their creators pass (slots 0, 5, 8 and 13
// are not used). Threads are created with default attributes and inherit
// the scheduling of their creator: the values are not applied.
constexpr int SLOT_KEYBOARD = 1;
constexpr int SLOT_GPS_READER = 2;
constexpr int SLOT_GUI = 3;
constexpr int SLOT_IDLE_TIMER = 4;
constexpr int SLOT_WAIT_CURSOR = 6;
constexpr int SLOT_MSGBOX_TIMER = 7;
constexpr int SLOT_PANEL_TIMER = 9;
constexpr int SLOT_NETWORK_LOAD = 10;
constexpr int SLOT_VOICE_PLAYER = 11;
constexpr int SLOT_GPS_SIGNAL_READER = 12;

constexpr int PRIORITY_KEYBOARD = 60;
constexpr int PRIORITY_GPS_READER = 70;
constexpr int PRIORITY_GUI = 50;
constexpr int PRIORITY_IDLE_TIMER = 80;
constexpr int PRIORITY_NETWORK_LOAD = 60;
constexpr int PRIORITY_OTHER = 80;

typedef void* (*THREAD_ENTRY)(void* argument);

// Creates a joinable thread running entry(argument) and keeps its handle in
// the slot: 0, or the creation's error number (EINVAL for a slot outside
// 0-13).
int create_thread_in_slot(int slot, int priority, THREAD_ENTRY entry, void* argument);
// Cancels the slot's thread, waits for it to end and empties the slot; an
// empty slot is left alone.
void cancel_thread_in_slot(int slot);
// Detach and join keep the handle in the slot.
void detach_thread_in_slot(int slot);
void join_thread_in_slot(int slot);
bool thread_slot_empty(int slot);

// ---- Message queues ----

constexpr key_t KEYBOARD_QUEUE_KEY = 100;
constexpr key_t APP_QUEUE_KEY = 102;

// Message types: keys on the keyboard queue; on the application queue the
// general events, the GPS notices, the 3D view's refreshes of window 49 and
// the sensor notices.
constexpr long KEY_MESSAGE_TYPE = 1;
constexpr long APP_TYPE_EVENT = 2;
constexpr long APP_TYPE_GPS = 3;
constexpr long APP_TYPE_WINDOW49 = 4;
constexpr long APP_TYPE_SENSOR = 5;

// Application codes (above 300; lower codes are key codes).
constexpr int32_t APP_CODE_NETWORK_LOADED = 304;
constexpr int32_t APP_CODE_IDLE = 403;
constexpr int32_t APP_CODE_GPS_FIX = 407;
constexpr int32_t APP_CODE_GPS_SATELLITES = 414;
constexpr int32_t APP_CODE_TICK = 417;
constexpr int32_t APP_CODE_KEY_LOCK_ON = 419;
constexpr int32_t APP_CODE_KEY_LOCK_OFF = 420;
constexpr int32_t APP_CODE_SENSOR_HPA = 424;
constexpr int32_t APP_CODE_SENSOR_BDA = 425;
constexpr int32_t APP_CODE_SENSOR_BDL = 426;
constexpr int32_t APP_CODE_SENSOR_PRA = 427;
constexpr int32_t APP_CODE_SENSOR_HEADING = 428;
constexpr int32_t APP_CODE_SENSOR_CIP = 429;

// A message of either queue: the type, then the 4-byte body.
struct APP_MESSAGE {
    long type;
    int32_t code;
};
constexpr size_t APP_MESSAGE_BODY = sizeof(int32_t);

// Gets both queues (mode 0777), removes them with whatever an earlier run
// left in them and gets them again empty. False, after "Failed creating
// message queue" or "Failed creating keyboard queue", when one cannot be had.
bool create_message_queues();
// The queues' ids, -1 before they are created.
int app_queue_id();
int keyboard_queue_id();

// Under the post lock: sends {type, code} to the application queue (waiting
// while it is full), then wakes the GUI thread. The send's result, 0 or -1
// (-1 once stop_threads has removed the queue).
int post_app_message(long type, int32_t code);

// ---- Start and stop ----

// The run flag: 1 while the threads run; cleared by stop_threads, after which
// every thread ends at its next loop turn.
extern std::atomic<uint8_t> g_bRunFlag;

// Creates the queues, the network-load signal and the GPS input's locks,
// empties the slots and starts the keyboard thread, the GPS reader, the GUI
// thread and the idle timer (slots 1-4), then joins them (1, 3, 2, 4). True
// when all four were created, after they have ended; false when a queue or
// a thread could not be created (the threads already started keep running).
bool start_threads();
// Clears the run flag, removes the application queue and closes the GPS
// signal reader's port. 0.
int stop_threads();

// ---- Idle timer ----

// The idle marker, read by the idle timer: it keeps it at IDLE_MARKER_IDLE,
// the keypad thread sets IDLE_MARKER_KEY at every key.
constexpr int IDLE_MARKER_IDLE = 1;
constexpr int IDLE_MARKER_KEY = 2;
extern std::atomic<int> g_nIdleMarker;

constexpr double IDLE_SECONDS = 10.0;

// Slot 4: posts APP_CODE_TICK every second and APP_CODE_IDLE when
// IDLE_SECONDS have passed without a key.
void* idle_timer_thread(void* argument);

// ---- Road network load ----

// Empties the network-load signal; start_threads does it first.
void init_network_load();
// Called by the network-load thread when the network is loaded (the result
// is not looked at): releases one wait_network_load, prints
// "NETWORK_LOAD_COMPLETE 1" and posts APP_CODE_NETWORK_LOADED.
void notify_network_load_complete(int result);
void wait_network_load();
