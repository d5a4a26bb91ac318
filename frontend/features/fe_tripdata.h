// Trip data: the running statistics of the user's trip, kept in the settings
// page (TripData, 76 bytes from PC_TRIP_DATA), updated once per new fix, and
// the small time and distance computations of the navigation windows.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

// ---- TripData fields, from the start of the record ----
constexpr size_t TRIP_DISTANCE = 0;        // double, nautical miles, kept across resets
constexpr size_t TRIP_RUN_DISTANCE = 8;    // double, nautical miles of the current run
constexpr size_t TRIP_AVERAGE_SPEED = 16;  // double, knots
constexpr size_t TRIP_MAXIMUM_SPEED = 24;  // double, knots
constexpr size_t TRIP_MAXIMUM_ALTITUDE = 32;  // u16, whole metres
constexpr size_t TRIP_MINIMUM_ALTITUDE = 34;  // u16, whole metres, 10000 after a reset
constexpr size_t TRIP_START_TIME = 36;     // packed hhmmss of the first fix after a reset
constexpr size_t TRIP_START_DATE = 40;     // packed ddmmyy of that fix
constexpr size_t TRIP_STARTED = 44;        // 1 once the start time and date are set
constexpr size_t TRIP_ELAPSED = 48;        // time offset hhmmss since the run started
constexpr size_t TRIP_PREVIOUS_OFFSET = 52;  // time offset added to the elapsed time
constexpr size_t TRIP_RUNNING = 56;        // 1 while the run runs
constexpr size_t TRIP_DAYS = 60;           // midnights passed since the run started
constexpr size_t TRIP_MIDNIGHT_SEEN = 64;  // 1 from the first fix after a midnight until the day passes the start
constexpr size_t TRIP_RUN_START = 68;      // packed hhmmss at which the run started
constexpr size_t TRIP_SAMPLES = 72;        // u32, counted samples plus one
constexpr size_t TRIP_SIZE = 76;

constexpr uint16_t TRIP_NO_MINIMUM_ALTITUDE = 10000;

// The page offset of the trip's moving flag in the edition's layout
// (fe_settings_layout.cpp), cleared at start-up.
extern const size_t PC_TRIP_RUNNING;

// The fix record handed to the activity log.
struct AutoLogFix {
    int32_t x;            // Mercator metres
    int32_t y;
    uint32_t course;      // whole degrees
    double altitude;      // metres
    double speed;         // knots
    double vdop;
    double pdop;
    char quality;         // GGA quality character
    char fixMode;         // '1' none, '2' 2D, '3' 3D
};
// One step of the automatic activity log.
KtxStatus AutoLog_CalcData(FrontEndDBase* db, const AutoLogFix* fix, int32_t good);

// Takes the current fix into the trip statistics, once per fix time; the
// activity log's result, or KTX_SUCCESS when the fix was not processed.
KtxStatus fe_CalcsTripData(FrontEndDBase* db);
// Puts the trip data's state as at start-up: no fix time processed yet.
void fe_InitTripDataState();

// The local time "hh:mm:ss" (13 bytes) and date (11 bytes) of the fix, or
// "--:--:--" and "-- -- --" in PLAN and without a time. KTX_SUCCESS.
KtxStatus fe_CalcLocalTimeAndDate(FrontEndDBase* db, char* timeText, char* dateText);
// Range and bearing from one Mercator position to another and the time to go
// (packed hhmmss) at a speed in knots; an unusable speed or distance gives
// the time 0.
KtxStatus fe_CalcsDistAndTimeToGo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, double speed,
                                  double* range, double* bearing, double* timeToGo);
// The distance to the end of the route (nautical miles), the arrival time
// (packed hhmmss) and date (packed ddmmyy), local by the settings' offset.
KtxStatus fe_CalcsEndTimeAndDistance(FrontEndDBase* db, double* distance, double* arrivalTime,
                                     uint32_t* arrivalDate);
