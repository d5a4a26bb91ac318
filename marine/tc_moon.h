// The principal phases of the Moon (new moon, first quarter, full moon,
// last quarter) from a mean quarter-period series, one periodic term and a
// correction per quarter, for quarters 0 (the new moon of 6 January 2000)
// to 2523 (the last quarter of 5 January 2051).
//
// Times are seconds since 2000-01-01 00:00 UTC; the TC_ forms take and give
// seconds since 1970. A moment the table cannot answer gives
// TC_DATE_OUT_OF_RANGE; nothing reads beyond the table.
#pragma once

#include "marine/tc_records.h"
#include "marine/tc_status.h"
#include "platform/ut_date.h"

#include <cstdint>

constexpr int TC_MOON_PHASES = 2524;
// Quarter k's time less its model, seconds.
extern const int16_t moon_phase_correction[TC_MOON_PHASES];

// Phase numbers (quarter mod 4).
constexpr uint32_t TC_NEW_MOON = 0;
constexpr uint32_t TC_FIRST_QUARTER = 1;
constexpr uint32_t TC_FULL_MOON = 2;
constexpr uint32_t TC_LAST_QUARTER = 3;

// TC_EPOCH_2000, seconds from 1970 to 2000, comes with the records.

// T(k) = 483638 + 637861 k + P(k) + moon_phase_correction[k] (0 <= k <= 2523).
int64_t tc_MoonPhaseTime(int32_t quarter);

// The first phase after t, the last phase before t.
KtxStatus next_moon_phase(uint32_t t, uint32_t* time, uint32_t* phase);
KtxStatus previous_moon_phase(uint32_t t, uint32_t* time, uint32_t* phase);
// Lunations since quarter 0 (16.16); the fraction is the Moon's age.
KtxStatus moon_phase_fraction(uint32_t t, int32_t* lunations);

KtxStatus TC_next_moon_phase(uint32_t unixTime, uint32_t* time, uint32_t* phase);
KtxStatus TC_previous_moon_phase(uint32_t unixTime, uint32_t* time, uint32_t* phase);
KtxStatus TC_moon_phase_fraction(uint32_t unixTime, int32_t* lunations);

// The local date and time (at the offset, seconds) of the pair are replaced
// by those of the next or previous phase. Dates before 1 February 2000 and
// moments from the table's last phase on give TC_DATE_OUT_OF_RANGE, a date
// or time that does not convert TC_ERR_DATE_CONVERSION.
KtxStatus tc_GetNextMoonPhase(int32_t offset, UtDateTime* dateTime, uint32_t* phase);
KtxStatus tc_GetPrevMoonPhase(int32_t offset, UtDateTime* dateTime, uint32_t* phase);
KtxStatus tc_GetNextPrevMoonPhase(int32_t offset, UtDateTime* dateTime, uint32_t* phase, int direction);
// The phase number of the last phase before the local date and time.
KtxStatus tc_GetMoonPhase(int32_t offset, PackedDate date, PackedTime time, uint32_t* phase);

// Meeus's older series (Astronomical Formulae for Calculators): the Julian
// ephemeris date of phase 0-3 of lunation n counted from January 1900.
void tc_flmoon(int32_t n, uint32_t phase, double* julianDate);
