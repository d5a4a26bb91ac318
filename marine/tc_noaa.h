// The harmonic method's operations on a loaded station, on the caller's
// clock: one height or current value at a date and time, a series of them,
// and the day's events. primary: the station has no reference (its own
// constants); a secondary station corrects its reference's. The type word
// of a current station is the one its load returned (the reference's).
//
// Heights are in metres, speeds in knots (the single current value signed,
// negative during ebb), directions in degrees; times are PackedTime values
// on the caller's clock.
#pragma once

#include "marine/tc_records.h"
#include "marine/tc_station.h"

#include <cstdint>

// One height: kind 2 (>= 0) or 3 (< 0), time the given time. A secondary
// station needs all six corrections, else TC_MISSING_VALUE.
KtxStatus tc_NOAATide(TideStation* station, PackedDate date, PackedTime time, TCSample* out, bool primary);
// count heights step x 3 minutes apart from the given time (times run on
// past 24:00:00).
KtxStatus tc_NOAATides(TideStation* station, PackedDate date, PackedTime time, int32_t count, uint16_t step,
                       TCSample* out, bool primary);
// The day's high and low waters in the 5 slots (kind 6 for slots not
// filled); times rounded to the minute. A secondary station missing some
// correction gives its reference's extremes corrected where the three
// values of their kind are present (kind 6 otherwise).
KtxStatus tc_NOAADailyTides(TideStation* station, PackedDate date, TCSample* out, bool primary);

// One current value (rotary types through a one-sample array; type bits
// 2-3 of 4 give TC_UNSUPPORTED_TYPE). A secondary station needs its four
// time differences and two ratios, else TC_MISSING_VALUE.
KtxStatus tc_NOAACurrent(CurrentStation* station, uint16_t type, PackedDate date, PackedTime time, TCCurrentSample* out,
                         bool primary);
// count current values step x 3 minutes apart (type bits 2-3 of 4 give
// TC_UNHANDLED_KIND); speeds are magnitudes.
KtxStatus tc_NOAACurrents(CurrentStation* station, uint16_t type, PackedDate date, PackedTime time, int32_t count,
                          uint16_t step, TCCurrentSample* out, bool primary);
// The day's maxima and slacks in the 11 slots (kind 8 for slots not
// filled): the corrected events of a secondary station with all six
// values, else the reference's events (corrected by
// tc_NOAADailySecondaryCurrents for a secondary station). Event times are
// TimeOffset values from midnight, rounded to the minute.
KtxStatus tc_NOAADailyCurrents(CurrentStation* station, uint16_t type, PackedDate date, TCCurrentSample* out,
                               bool primary);
// The reference's events from midnight (caller seconds), then corrected for
// a secondary station.
KtxStatus tc_NOAADailySimpleCurrents(CurrentStation* station, uint16_t type, uint32_t midnight, TCCurrentSample* out,
                                     bool primary);
// Each reference event with the secondary's difference and ratio of its
// kind (kind 8 when they are missing or the event leaves the day; slacks
// take the speed -1).
KtxStatus tc_NOAADailySecondaryCurrents(const CurrentStation* station, TCCurrentSample* out);
// One primary rotary sample at the given time.
KtxStatus tc_NOAAPrimaryRotaryCurrent(CurrentStation* station, PackedDate date, PackedTime time, TCCurrentSample* out);

// A time on the caller's clock rounded to the minute (a remainder of 30 s
// or less down, 31 s or more up).
uint32_t tc_RoundToMinute(uint32_t callerSeconds);
// The seconds of the caller seconds past midnight, and whether they lie on
// that day.
int64_t tc_SecondsFrom(uint32_t callerSeconds, uint32_t midnight);
bool tc_OnDay(int64_t seconds);
