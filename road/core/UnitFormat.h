// Unit formatting: distances in metres, speeds in km/h and times in seconds
// as the short texts the views print, in the chosen unit system, with the
// code of the unit the text is in. No state.
//
// Every text goes into the caller's buffer of the given size, cut to fit and
// terminated. A null buffer (or a size of 0) gets nothing and the function
// returns 0 with the value and the code untouched. Values are clamped to the
// 32-bit range (NaN to 0) wherever they become integers.
#pragma once

#include <cstddef>
#include <cstdint>

// Unit systems (the navigator's distance-unit setting).
constexpr uint16_t UNITS_METRIC = 0;
constexpr uint16_t UNITS_IMPERIAL = 1;

// Unit codes written for the caller.
constexpr int16_t UNIT_KM = 0;
constexpr int16_t UNIT_MILES = 1;
constexpr int16_t UNIT_METRES = 2;
constexpr int16_t UNIT_YARDS = 3;
constexpr int16_t UNIT_KMH = 4;
constexpr int16_t UNIT_MPH = 5;

// The program's imperial factors (not the statute ones; the voice prompts and
// the road speeds use the same): 1567 m and 1.567 km to the mile, 0.9216 m to
// the yard (both single-precision values widened), 1760 yd to the mile.
constexpr double FMT_METRES_PER_MILE = 1567.0;
constexpr double FMT_KM_PER_MILE = static_cast<double>(1.567f);
constexpr double FMT_METRES_PER_YARD = static_cast<double>(0.9216f);
constexpr double FMT_YARDS_PER_MILE = 1760.0;
constexpr double FMT_FEET_PER_METRE = 3.28;

// The value truncated toward zero, clamped to the 32-bit range; NaN gives 0.
int32_t fmt_ToInt32(double value);

// Converts in place between unit codes 0-3: km to miles or metres, metres to
// km, miles or yards; 0.0 and every other pair stay unchanged.
void fmt_ConvertUnits(double& value, int16_t from, int16_t to);

// Rounds to a multiple of ten (0 and below give 0, 1 to 5 stay); returns the
// value before rounding.
int32_t fmt_RoundToTens(int32_t& value);

// A distance, with one decimal below 100 km or miles; the value is left in
// the unit of the text. 1 with a buffer (also for an unknown unitMode, which
// writes nothing), 0 without.
int fmt_Distance(double& metres, uint16_t unitMode, int16_t& code, char* text, size_t size);
// A distance in whole units; result as fmt_Distance.
int fmt_LengthWithUnit(double& metres, uint16_t unitMode, int16_t& code, char* text, size_t size);

// A speed with one decimal; imperial leaves mph in the caller's float.
int fmt_Speed(float& kmh, uint16_t unitMode, int16_t& code, char* text, size_t size);
// A speed in whole units; the caller's float is not changed.
int fmt_SpeedWhole(float kmh, uint16_t unitMode, int16_t& code, char* text, size_t size);
// Converts a speed in place (imperial) and sets its code; returns 1.
int fmt_ConvertSpeed(float& kmh, uint16_t unitMode, int16_t& code);

// Whole feet through yards, for the unit code 3 only (other codes write
// nothing and return 1); the value is left in feet.
int fmt_Feet(double& metres, int16_t unit, int16_t& code, char* text, size_t size);
// Whole feet at 3.28 to the metre.
int32_t MetresToFeet(int32_t metres);

// "hh:mm" (seconds dropped) and "hh:mm:ss"; 1, or 0 for a zero duration
// (after writing "00:00" or "00:00:00") or without a buffer.
int fmt_DurationHM(int32_t seconds, char* text, size_t size);
int fmt_TimeHMS(int32_t seconds, char* text, size_t size);

// The local clock time "hh:mm" that many seconds from now; 1, or 0 without a
// buffer.
int fmt_TimeHM(int32_t seconds, char* text, size_t size);

// The wall clock fmt_TimeHM reads, in seconds since 1970; null restores the
// system's.
using FmtClock = int64_t (*)();
void fmt_SetClock(FmtClock clock);
