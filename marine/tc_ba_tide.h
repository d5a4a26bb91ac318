// The admiralty tide method on a loaded station: heights, series and the
// day's high and low waters of a standard port (primary) or of a secondary
// port from its standard port's events and its time and height
// differences.
//
// Dates and times are on the caller's clock (the context's local offset);
// times of day in event lists are signed HHMMSS values that may run below
// 0 or from 24:00:00 on for an event of the day before or after. Heights
// in metres. The single and daily operations use the params the caller
// derived for the date (tc_GetTideParamByDate); the series derives them.
#pragma once

#include "marine/tc_records.h"
#include "marine/tc_station.h"

#include <cstdint>

// One height: kind 2 (>= 0) or 3, time the given time.
KtxStatus tc_BATide(AdmiraltyTideStation* station, bool primary, PackedDate date, PackedTime time, TCSample* event);
// hours x 20 / step samples, step x 3 minutes apart (the step's low 16 bits).
KtxStatus tc_BATides(AdmiraltyTideStation* station, bool primary, PackedDate date, PackedTime time, int32_t hours,
                     uint32_t step, TCSample* samples);
// At most five high and low waters of the date in time order, kind 6 in the
// slots not filled; primary: the standard port's.
KtxStatus tc_BADailyTides(AdmiraltyTideStation* station, bool primary, PackedDate date, TCSample* events);
// The standard port's high waters of the date as seconds since 1970 (UTC),
// at most three; the outputs are zeroed first and may be one variable (the
// last written wins). None gives TC_MISSING_VALUE.
KtxStatus tc_GetHWTides(AdmiraltyTideStation* station, PackedDate date, int32_t* count, uint32_t* hw1,
                        uint32_t* hw2, uint32_t* hw3);
// The standard port's last extreme before and first at or after the
// instant, times of day of the date.
KtxStatus tc_GetBABigEvents(AdmiraltyTideStation* station, PackedDate date, PackedTime time, TCSample* before,
                            TCSample* after);

KtxStatus tc_BASecondaryTide(AdmiraltyTideStation* station, PackedDate date, PackedTime time, TCSample* event);
KtxStatus tc_BASecondaryTides(AdmiraltyTideStation* station, PackedDate date, PackedTime time, int32_t hours,
                              uint32_t step, TCSample* samples);
KtxStatus tc_BASecondaryDailyTides(AdmiraltyTideStation* station, PackedDate date, TCSample* events);
// Missing neap height differences: with only the spring ones the record is
// rewritten in place to one straight line through both spring points;
// otherwise an event whose kind cannot be converted gets kind 6.
KtxStatus tc_SetBASecHeight(AdmiraltyTideStation* station, TCSample* event);
// A standard-port event of the date converted to the secondary port.
KtxStatus tc_GetBABigSec(AdmiraltyTideStation* station, PackedDate date, TCSample* event);
// The secondary time of an event by differences that depend on the
// standard time, repeating every 12 hours.
KtxStatus tc_GetBASecWaterTime(AdmiraltyTideStation* station, TCSample* event, bool highWater);
