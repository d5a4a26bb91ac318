// What the admiralty tide files share: standard-port extremes on the
// caller's clock and times of day of a date.
#pragma once

#include "marine/tc_records.h"
#include "marine/tc_station.h"

#include <cstdint>

// A standard-port extreme: caller seconds, kind, height in metres.
struct BAExtreme {
    int64_t time;
    int kind;
    double height;
};

// The next extreme from caller seconds, its time rounded to the minute
// (a remainder above 30 s up) when asked.
KtxStatus tc_BAExtreme(const AdmiraltyTideStation* station, uint32_t from, BAExtreme* out, bool rounded);
// The time of day of caller seconds t as listed under the date of
// midnight: its own time of day, a day more or less when it falls on
// another date (more when it lies after reference).
KtxStatus tc_BATimeOfDay(int64_t t, int64_t midnight, int64_t reference, int32_t* timeOfDay);
void tc_KindBySign(TCSample* sample);
// The largest of the secondary port's present time differences, seconds.
int64_t tc_BALargestTimeDifference(const AdmiraltyTideStation* station);
