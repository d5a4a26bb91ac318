// The back-end data handlers (fe_calls.h) take the navigation engine's
// answers into the front-end record. They read the message as the front end
// holds it: the type word, the answer kind, then the kind's data, so that a
// data offset n of backend/ne_messages.h lies at byte n + 8. This header
// holds what they share with the rest of the front end: the smoothing
// filter, the precision tests of a fix, the layouts of the two sensor-board
// answers the engine never builds, and the calls they make into the
// instrument windows.
#pragma once

#include "backend/ne_messages.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/ut_date.h"

#include <cstddef>
#include <cstdint>

// Where an answer's data start in the received message.
constexpr size_t FE_ANSWER_DATA = 4 + NE_ANSWER_DATA;

// Results of the fix data handler's magnetic variation (non-fatal).
constexpr KtxStatus FE_VARIATION_NO_DATE = 0x140000A7u;      // no usable date for the magnetic model
constexpr KtxStatus FE_VARIATION_NO_3D_ALTITUDE = 0x140000ABu;  // no altitude of a 3D fix
constexpr KtxStatus FE_VARIATION_NO_FIX = 0x140000ACu;       // no fix

// The warning raised when the magnetic model has expired.
constexpr int FE_WARNING_MODEL_EXPIRED = 79;

// The latitudes the record holds.
constexpr double FE_LATITUDE_SOUTH_LIMIT = -59.7;
constexpr double FE_LATITUDE_NORTH_LIMIT = 74.7;

// Kind 12, sensor data: seven values, then their seven validity words.
constexpr size_t FE_SENSOR_ALTITUDE = 0;     // int32, centimetres
constexpr size_t FE_SENSOR_HEADING = 4;      // double, degrees magnetic
constexpr size_t FE_SENSOR_PRESSURE = 12;    // int32, hundredths of hPa
constexpr size_t FE_SENSOR_WEATHER = 16;     // int32
constexpr size_t FE_SENSOR_PITCH = 20;       // int32, hundredths of a degree
constexpr size_t FE_SENSOR_ROLL = 24;        // int32, hundredths of a degree
constexpr size_t FE_SENSOR_LOG_COUNT = 28;   // int32
constexpr size_t FE_SENSOR_VALID = 32;       // seven words in the order of the values
constexpr int FE_SENSOR_VALUES = 7;

// Kind 13, the sensor board's data log: 105 pressure samples, one every 30
// minutes, each with a one-byte mark (1 valid), the date and time of the log,
// then the validity words of the log, its date and its time.
constexpr int FE_LOG_SAMPLES = 105;
constexpr size_t FE_LOG_DATE = 0;            // day, month, year bytes
constexpr size_t FE_LOG_TIME = 4;            // int32 hours, byte minutes, byte seconds
constexpr size_t FE_LOG_PRESSURES = 12;      // int32 each, hundredths of hPa
constexpr size_t FE_LOG_MARKS = FE_LOG_PRESSURES + 4 * FE_LOG_SAMPLES;
constexpr size_t FE_LOG_VALID = 540;
constexpr size_t FE_LOG_VALID_DATE = 544;
constexpr size_t FE_LOG_VALID_TIME = 548;
static_assert(FE_LOG_MARKS + FE_LOG_SAMPLES <= FE_LOG_VALID);
static_assert(FE_LOG_VALID_TIME + 4 <= NE_ANSWER_DATA_BYTES);
static_assert(FE_SENSOR_VALID + 4 * FE_SENSOR_VALUES <= NE_ANSWER_DATA_BYTES);

// ---- The smoothing filter ----
// kind 1: the value; 2: an angle in degrees drawn towards the previous one by
// the factor (0: none); 3: a value whose rise is held to 1.0 a call, drawn
// likewise; other kinds 0.
double fe_Filter(double value, double previous, double factor, int32_t kind);

// ---- Precision of a fix ----
// The edition's fix-quality steps: from each speed (knots) on, a step's HDOP
// (2D fixes) and PDOP (3D fixes) limit applies. A test passes on any one
// step; where it weighs no speed on the first step, that step holds at any
// speed. The ski values live in fe_fixsteps.cpp, an edition's in its own.
constexpr int FE_FIX_STEPS = 4;
struct FeFixSteps {
    double speeds[FE_FIX_STEPS];
    double hdopLimits[FE_FIX_STEPS];
    double pdopLimits[FE_FIX_STEPS];
};
extern const FeFixSteps fe_FixSteps;

// The precision flag: 1 when the dilution of the fix dimension (HDOP for
// '2', PDOP for '3' and above) is within the limit its speed allows, the
// quality is none of '0', '6', '7', '8' and the dilution is above 1.01.
int32_t fe_PrecisionFlag(char fixMode, char quality, double hdop, double pdop, double speed);
// Whether an HDOP is within the limit a speed allows, the first step
// weighing its speed too (a height step, a track point).
bool fe_HeightStepHdop(double hdop, double speed);

// A packed time or date of the record as an unsigned word (0 when it does
// not fit one).
uint32_t fe_PackedWord(double value);

// ---- The handlers' state ----
// Asks for the system clock to be set from the next complete GPS date and
// time (1), or not (0).
void fe_SetSystemDateTimeFlag(int32_t flag);
// Puts the handlers' state as at start-up: the next speed and course are
// taken unfiltered, the magnetic model may be used, no clock setting asked.
void fe_InitBackEndDataState();

// ---- Instrument windows ----
// The pressure log image that the barometer window draws.
constexpr int FE_PRESSURE_SAMPLES = 140;
constexpr int32_t FE_PRESSURE_NO_DATA = 0x11000007;
struct PressureGraphImage {
    PackedDate date;                          // of the last sample
    PackedTime time;
    int32_t lastIndex;                        // -1: no data
    double pressures[FE_PRESSURE_SAMPLES];    // hPa
    int32_t flags[FE_PRESSURE_SAMPLES];       // 1 valid
    int32_t imageStatus;                      // 2: new log data are in
    int32_t drawnFlag;
    double maximum;
    double minimum;
    double bottom;
    double top;
    double step;
    int32_t startHour;
    int32_t hourStep;
    double xScale;
    double yScale;
    double timeZoneOffset;
};
PressureGraphImage* fe_GetPressureGraphImage();
void fe_ResetPressureGraphImage(PressureGraphImage* graph);
// One new sample of the elevation/sensor graph.
KtxStatus fe_AddValESGraph(double value);
