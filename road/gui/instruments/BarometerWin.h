// The barometer window's parts below its entry points (InstrumentWindows.h):
// the sample history it keeps, the scale and time axis of the pressure
// graph, and the graph's pieces. Points are those of the graph's drawing
// area, y counted upwards; the plot spans x 40..200 and y 30..180.
#pragma once

#include "road/gui/InstrumentWindows.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

// The history as the block holds it: sample 0 is the newest, one every 30
// minutes; oldest is -1 without samples.
struct BAROMETERHISTORY {
    uint32_t date;              // DDMMYY
    uint32_t time;              // HHMMSS
    int32_t oldest;
    float pressure[BAROMETER_SAMPLES];
    int32_t flags[BAROMETER_SAMPLES];  // 1 valid
};
static_assert(sizeof(BAROMETERHISTORY) == BAROMETER_HISTORY_BYTES - BAROMETER_GRAPH_STATE_BYTES);

constexpr int32_t BAROMETER_SAMPLE_MINUTES = 30;
constexpr int32_t BAROMETER_INVALID_FLAG = 0x11000007;

struct BAROMETERSTATE {
    BAROMETERHISTORY history;
    int32_t newData;            // 2 after a record's history was copied
    int32_t drawn;              // 1 after the graph was drawn for it
    float largest, smallest;
    double bottom, top, step;
    float perPixel;             // pressure per pixel
    int32_t firstHour, hoursPerColumn, firstMinute, hoursSpanned;
    double minutesPerPixel;
    double firstDate;           // DDMMYY
    int32_t pressureNow, forecast, further;
    int32_t sensorMode;
    int32_t drawnOffset;        // local-time offset (hhmm00) the graph was drawn for
    uint32_t ticks;             // clock ticks of the last update
};
BAROMETERSTATE& wm_BarometerState();
extern WD BarometerWD;

// The local-time offset of the units page as hours × 10000 + minutes × 100.
int32_t wm_BarometerLocalOffset();
void wm_BarometerResetHistory();
// True when the history has an oldest index in 0..139 and a valid sample.
bool wm_BarometerHasSamples();
uint32_t wm_BarometerDrawForecast();
uint32_t wm_BarometerDrawGraph();
void wm_BarometerScale();
void wm_BarometerTimeAxis(int32_t offset);
uint32_t wm_BarometerPressureGrid();
uint32_t wm_BarometerHourGrid();
uint32_t wm_BarometerCurve();
uint32_t wm_BarometerDayMarks();
GrPoint wm_BarometerPoint(double pressure, double minutes);
// "14Dec26" for 141226: the day, a blank below 10, the month's name, the
// year from the sixth character. text holds at least 16 bytes.
void wm_BarometerDateText(double date, char* text, size_t size);
