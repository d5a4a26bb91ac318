// The automatic activity log: every new fix second classed by what the user
// was doing (on a run of a difficulty, on a lift, moving off the network,
// standing, without a fix), with distance, time and top speed summed per
// class in the daily-log record of the settings page, and the log files
// that store and recall that record.
#pragma once

#include "chart/chart_frontend.h"
#include "frontend/info/fe_info_status.h"
#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

// ---- The daily-log record (220 bytes at PC_DAILY_LOG; the file format) ----
// Doubles are two 32-bit words, the most significant first; read and write
// them with the settings page's accessors.
constexpr size_t DLOG_ROW_BYTES = 20;
constexpr size_t DLOG_ROW_DISTANCE = 0;   // double, metres
constexpr size_t DLOG_ROW_SECONDS = 8;    // int32
constexpr size_t DLOG_ROW_TOP_SPEED = 12; // double, knots
constexpr size_t DLOG_MAX_ELEVATION = 180;  // u16, metres
constexpr size_t DLOG_MIN_ELEVATION = 182;  // u16, metres; 10000 while none is known
constexpr size_t DLOG_START_TIME = 184;   // double, packed hhmmss of the first valid fix
constexpr size_t DLOG_START_DATE = 192;   // double, packed ddmmyy; 0.0: no log started
constexpr size_t DLOG_LAST_TIME = 200;    // double, of the last addition
constexpr size_t DLOG_LAST_DATE = 208;
constexpr size_t DLOG_CHANGED = 216;      // int32: 1 changed since the window showed it
constexpr size_t DLOG_SIZE = 220;
constexpr size_t DLOG_FILE_SIZE = 221;    // the record, then the trailer
constexpr uint8_t DLOG_TRAILER = 76;
constexpr uint16_t DLOG_NO_MIN_ELEVATION = 10000;

// Trail classes: the rows of the record.
constexpr int32_t AL_GREEN = 0;
constexpr int32_t AL_BLUE = 1;
constexpr int32_t AL_RED = 2;
constexpr int32_t AL_BLACK = 3;
constexpr int32_t AL_LIFT = 4;
constexpr int32_t AL_ROAD = 5;
constexpr int32_t AL_NO_MM = 6;
constexpr int32_t AL_STOP = 7;
constexpr int32_t AL_NOFIX = 8;
constexpr int32_t AL_CLASSES = 9;
constexpr size_t AL_CLASS_NAME_CHARS = 10;
extern const char Trail_Type[AL_CLASSES][AL_CLASS_NAME_CHARS];

static_assert(DLOG_ROW_BYTES * AL_CLASSES == DLOG_MAX_ELEVATION);

// The log switch after the record: 1 the log runs, any other value stops it
// (the log menu writes 2).
constexpr int32_t AL_SWITCH_ON = 1;
constexpr int32_t AL_SWITCH_OFF = 2;

// ---- Record fields ----
double al_RowDistance(const uint8_t* log, int32_t row);
int32_t al_RowSeconds(const uint8_t* log, int32_t row);
double al_RowTopSpeed(const uint8_t* log, int32_t row);

// ---- The log ----

// Sets up the contexts of the log and the map matcher (extent of the world,
// buffers and radius 120, weights 5, 9, 0, free matching); the log stays
// stopped. The first failing context status, else KTX_SUCCESS.
KtxStatus AutoLog_Init(int32_t width, int32_t height);
// Starts a stopped log afresh (reset). KTX_SUCCESS.
KtxStatus AutoLog_Start();
// Stops the log; its counters stay. KTX_SUCCESS.
KtxStatus AutoLog_Stop();
// Puts the counters, accumulators and state as after a start; the running
// flag stays. For the log menus' delete, after fe_SUB_InitLogData.
void AutoLog_Reset();
// 1 while the log runs.
int32_t AutoLog_IsRunning();

// ---- Files (LOG/NAME.dat on the card) ----

// Stores the settings page's record as the log file `name` (at most 11
// characters): the 220 record bytes, then the trailer. KTX_SUCCESS,
// AL_CARD_FULL, AL_FILE_FAILED, or the directory creation's status.
KtxStatus AutoLog_WriteLogData(FrontEndDBase* db, const char* name);
// Recalls the log file `name` into the settings page's record; a file that
// cannot be opened, read whole or closed gives AL_FILE_FAILED and leaves the
// record as it was. The log's own counters stay.
KtxStatus AutoLog_ReadLogData(FrontEndDBase* db, const char* name);
