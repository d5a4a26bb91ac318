// Calls up of the road program core: what its modules use of the road
// libraries above it. Their owners define them (the log settings of the
// data utility, the setup windows of the views, the GUI thread, the map
// data reader, the map drawing, the navigator's position conversion); the
// core's tests define their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The log switches, 0 off or 1 on, set by read_log_settings from the log
// settings file before any thread starts and only read afterwards.
extern uint8_t g_bPlayLog;
extern uint8_t g_bTraceLog;
extern uint8_t g_bGpsLog;

// The folder of a log: the value of `key` in `section` of "./charts.ini"
// into `folder` (kept when the section is missing), "/mnt/SD/LogFiles/"
// when that leaves it empty, and ending with '/'.
void GetLogFolder(const std::string& section, const std::string& key, std::string& folder);

// The current language index (0 English ... 9 Norwegian): the language of
// setup window 6's object.
int16_t wm_Win6GetLanguage();

// The presentation flag of the current display settings: 0 selects the INI
// library's palette 0, any other value palette 1.
extern uint8_t nPresentation;

// The router's tile cache size in KB, set from "rvx.ini" before the router
// exists (RVX_APP_VARIABLES::Read) and read by the router's cache set-up;
// defined by the router (road/router/CRouteTileReader.h), 2000 at start.
extern int32_t grouterCacheSize;

// The version byte of the open map data (3 or less: the old class coding);
// 0 while the map data is closed. Declared alike by the map data readers.
uint8_t MAPDATAREADER_GetMapDataVersion();

// Whether option category `layerType` (0-5) is switched on in the current
// travel mode's setup: 1 on, 0 off, 1 for a category without an option in
// the mode; outside the travel modes 3-7, or above 5, the category itself.
int wm_SetupModeTable(int layerType);
// ---- The GUI thread (slot 3) ----

void* gui_thread(void* argument);
// Posts the GUI semaphore once: the GUI thread takes at most one message per
// wake-up.
void wake_gui_thread();
// The number of messages waiting in the keyboard queue, 0 when the query
// fails.
int get_keyboard_queue_count();
// Discards keys while the count read at the start is above 2.
void trim_keyboard_queue();

// ---- Map data and drawing ----

// 0 when the opened road map themes use the plain Mercator projection, 1
// otherwise; the GPS input passes its address to ConvertGpsPosition.
extern int32_t MapProjectionFlag;

// 1 while a map draw may run to its end; the map controller sets it before a
// draw, the keypad thread clears it when a movement or zoom key arrives.
// Defined by the map drawing (road/render).
extern std::atomic<int32_t> g_bKeepDrawing;

// ---- Position conversion of the navigator ----

// Geographic degrees (first latitude, second longitude) to map coordinates
// in the coordinate form *form: 0 projected metres (out1 northing, out2
// easting), 1 UTM; other forms leave both outputs. A status.
uint32_t ConvertGpsPosition(const int32_t* form, double first, double second, double* out1, double* out2);
