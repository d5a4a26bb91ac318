// Records and time base shared by the tide and current prediction methods.
//
// Callers give dates and times of day on their local clock; the methods work
// on unsigned seconds since 2000-01-01 00:00 in the station's standard time:
// caller seconds (date and time read as UTC) - (local offset - station
// offset) - 946684800.
#pragma once

#include "chart/bp_context.h"
#include "platform/ktx_status.h"
#include "platform/ut_date.h"

#include <cstddef>
#include <cstdint>

// Sample and event kinds of TCSample.
constexpr uint8_t TC_KIND_HIGH_WATER = 0;
constexpr uint8_t TC_KIND_LOW_WATER = 1;
constexpr uint8_t TC_KIND_HEIGHT_POSITIVE = 2;
constexpr uint8_t TC_KIND_HEIGHT_NEGATIVE = 3;
constexpr uint8_t TC_KIND_NO_TIDE_EVENT = 6;

// Kinds of TCCurrentSample.
constexpr uint8_t TC_KIND_MAX_FLOOD = 0;
constexpr uint8_t TC_KIND_MAX_EBB = 1;
constexpr uint8_t TC_KIND_SLACK_BEFORE_FLOOD = 2;
constexpr uint8_t TC_KIND_SLACK_BEFORE_EBB = 3;
constexpr uint8_t TC_KIND_FLOOD = 4;
constexpr uint8_t TC_KIND_EBB = 5;
constexpr uint8_t TC_KIND_NO_CURRENT = 8;

// One tide sample or event: height in metres above chart datum, time of day
// on the caller's clock (runs past 24:00:00 in arrays).
struct TCSample {
    uint8_t kind;
    int32_t time;
    double height;
};
static_assert(sizeof(TCSample) == 16);
static_assert(offsetof(TCSample, time) == 4);
static_assert(offsetof(TCSample, height) == 8);

// One current sample or event: direction in degrees, speed in knots.
struct TCCurrentSample {
    uint8_t kind;
    int32_t time;
    double direction;
    double speed;
};
static_assert(sizeof(TCCurrentSample) == 24);
static_assert(offsetof(TCCurrentSample, time) == 4);
static_assert(offsetof(TCCurrentSample, direction) == 8);
static_assert(offsetof(TCCurrentSample, speed) == 16);

// Seconds from 1970 to 2000-01-01 00:00 UTC.
constexpr uint32_t TC_EPOCH_2000 = 946684800u;
// Midnight of the first date served (1 February 2000), less one second.
constexpr uint32_t TC_FIRST_MIDNIGHT_LIMIT = 949363199u;

// Daily event slots, and samples per hour at a step of one unit (3 min).
constexpr int TC_DAILY_TIDE_EVENTS = 5;
constexpr int TC_DAILY_CURRENT_EVENTS = 11;
constexpr uint32_t TC_STEP_SECONDS = 180;

// The sample count of an array of hours at a step of step x 3 minutes.
int32_t tc_SampleCount(int32_t hours, int32_t step);

// The local offset, signed HHMMSS, kept in the context in seconds.
void tc_SetLocalTimeOffset(BPContext* ctx, TimeOffset offset);

// Caller seconds to prediction seconds and back, for a (local offset -
// station offset) in seconds; both wrap modulo 2^32 as unsigned values.
uint32_t tc_CallerToStation(uint32_t callerSeconds, int32_t localMinusStation);
uint32_t tc_StationToCaller(uint32_t stationSeconds, int32_t localMinusStation);

// The caller seconds (date and time read as UTC) of a caller date and time,
// refused as tc_DateToStation refuses them.
KtxStatus tc_CallerSeconds(PackedDate date, PackedTime time, uint32_t* seconds);
// The prediction seconds of a caller date and time. Dates before 1 February
// 2000 give TC_DATE_OUT_OF_RANGE; dates the date utilities cannot convert
// TC_ERR_DATE_CONVERSION.
KtxStatus tc_DateToStation(PackedDate date, PackedTime time, int32_t localMinusStation, uint32_t* seconds);
// The caller date and time of prediction seconds.
KtxStatus tc_StationToDate(uint32_t seconds, int32_t localMinusStation, PackedDate* date, PackedTime* time);

// The time of day of sample i of an array starting at time with a step of
// stepSeconds: runs on past 24:00:00 instead of wrapping.
PackedTime tc_SampleTime(PackedTime start, uint32_t stepSeconds, int32_t index);
