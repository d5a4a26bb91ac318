// Time and date offsets, time-of-day arithmetic and moving packed dates.
#include "platform/ut_date.h"

#include "platform/ut_date_internal.h"

#include <cstdlib>

using ut_internal::packedMonthLength;

namespace {

constexpr int64_t kMaxTimeOffset = 99995959;  // 9999:59:59
// The same limit in seconds: 9999 * 3600 + 59 * 60 + 59.
constexpr int64_t kMaxOffsetSeconds = 35999999;
constexpr int64_t kMaxDateOffset = 311299;
// 99 years of 365 days plus 12 months of 30 days, which keeps the year count of ut_daystodateofs
// within two digits.
constexpr int64_t kMaxOffsetDays = 36495;
constexpr int64_t kMaxLocalOffset = 120000;  // 12 hours
constexpr int64_t kSecondsPerDay = 86400;

// Days in one cycle of the packed calendar: 100 two-digit years, every
// fourth one (00 included) a leap year.
constexpr int32_t kPackedCycleDays = 100 * 365 + 25;

// Must follow the same leap rule as packedMonthLength; otherwise the month loop in
// packedDateOfIndex could run past December.
int32_t packedYearLength(uint32_t year) { return year % 4 == 0 ? 366 : 365; }

uint32_t secondsOfTime(PackedTime time)
{
    return (time / 10000) * 3600 + ((time % 10000) / 100) * 60 + time % 100;
}

// The day index of a valid packed date within its 100-year cycle.
int32_t packedDayIndex(PackedDate date)
{
    uint32_t day = date / 10000;
    uint32_t month = (date % 10000) / 100;
    uint32_t year = date % 100;
    // Index 0 is 1 January 00. For 70309 the years 00 to 08 give 3288 days, January and February
    // 59, and the day 6, in all 3353.
    int32_t index = 0;
    for (uint32_t y = 0; y < year; ++y) {
        index += packedYearLength(y);
    }
    for (uint32_t m = 1; m < month; ++m) {
        index += static_cast<int32_t>(packedMonthLength(m, year));
    }
    return index + static_cast<int32_t>(day) - 1;
}

// Inverse of packedDayIndex. The index must lie from 0 up to, but not including, kPackedCycleDays,
// or the year would reach 100 and spill into the month digits.
PackedDate packedDateOfIndex(int32_t index)
{
    uint32_t year = 0;
    while (index >= packedYearLength(year)) {
        index -= packedYearLength(year);
        ++year;
    }
    uint32_t month = 1;
    while (index >= static_cast<int32_t>(packedMonthLength(month, year))) {
        index -= static_cast<int32_t>(packedMonthLength(month, year));
        ++month;
    }
    return static_cast<uint32_t>(index + 1) * 10000 + month * 100 + year;
}

// Moves a valid packed date by whole days, across any number of month and
// year ends; year 99 is followed by year 00.
PackedDate movePackedDate(PackedDate date, int64_t days)
{
    // The remainder takes the sign of the sum, so a negative one is raised by a full cycle. One
    // day before 1 January 00 is index -1, which becomes 36524: 31 December 99.
    int64_t index = (packedDayIndex(date) + days) % kPackedCycleDays;
    if (index < 0) {
        index += kPackedCycleDays;
    }
    return packedDateOfIndex(static_cast<int32_t>(index));
}

} // namespace

int32_t ut_timeofstosecs(TimeOffset offset)
{
    // Widened first, because the most negative 32-bit value has no positive counterpart in 32
    // bits.
    int64_t magnitude = std::llabs(static_cast<int64_t>(offset));
    if (magnitude > kMaxTimeOffset) {
        return 0;
    }
    // The fields are split without the sign, which is put back at the end: -13000 is 3600 + 1800
    // seconds, returned as -5400.
    int64_t seconds = (magnitude / 10000) * 3600 + ((magnitude % 10000) / 100) * 60 + magnitude % 100;
    return static_cast<int32_t>(offset < 0 ? -seconds : seconds);
}

// Inverse of ut_timeofstosecs, with the fields in normal form: 5400 gives 13000. Out-of-range
// input gives 0, the same result as no offset.
TimeOffset ut_secstotimeofs(int32_t seconds)
{
    int64_t magnitude = std::llabs(static_cast<int64_t>(seconds));
    if (magnitude > kMaxOffsetSeconds) {
        return 0;
    }
    int64_t packed = (magnitude / 3600) * 10000 + ((magnitude % 3600) / 60) * 100 + magnitude % 60;
    return static_cast<TimeOffset>(seconds < 0 ? -packed : packed);
}

int32_t ut_dateofstodays(DateOffset offset)
{
    int64_t magnitude = std::llabs(static_cast<int64_t>(offset));
    if (magnitude > kMaxDateOffset) {
        return 0;
    }
    // For 10203 this is 1 + 60 + 1095 = 1156 days.
    int64_t days = magnitude / 10000 + 30 * ((magnitude % 10000) / 100) + 365 * (magnitude % 100);
    return static_cast<int32_t>(offset < 0 ? -days : days);
}

DateOffset ut_daystodateofs(int32_t days)
{
    if (std::llabs(static_cast<int64_t>(days)) > kMaxOffsetDays) {
        return 0;
    }
    // Integer division truncates toward zero, so all three parts carry the sign of the input: 1156
    // gives 10203 and -1156 gives -10203. A count of 30 days always comes back as one month.
    int32_t years = days / 365;
    int32_t months = (days % 365) / 30;
    int32_t rest = (days % 365) % 30;
    return rest * 10000 + months * 100 + years;
}

TimeOffset ut_addtimeofs(TimeOffset a, TimeOffset b)
{
    // Checked here because ut_timeofstosecs turns an out-of-range offset into 0, and the sum would
    // then silently be the other operand.
    if (std::llabs(static_cast<int64_t>(a)) > kMaxTimeOffset || std::llabs(static_cast<int64_t>(b)) > kMaxTimeOffset) {
        return 0;
    }
    // Adding seconds rather than packed values makes the carries come out right: 5959 + 1 is 3600
    // seconds, or 10000.
    int64_t sum = static_cast<int64_t>(ut_timeofstosecs(a)) + ut_timeofstosecs(b);
    if (std::llabs(sum) > kMaxOffsetSeconds) {
        return 0;
    }
    return ut_secstotimeofs(static_cast<int32_t>(sum));
}

int32_t ut_difftime(PackedTime a, PackedTime b)
{
    if (a > 235959 || b > 235959) {
        return 0;
    }
    // Both sides become signed before the subtraction, so an earlier first time gives a negative
    // result.
    return static_cast<int32_t>(secondsOfTime(a)) - static_cast<int32_t>(secondsOfTime(b));
}

int ut_calctime(PackedTime time, TimeOffset offset, PackedTime* result, int32_t* dayCarry)
{
    if (ut_timeisvalid(time) != 0 || std::llabs(static_cast<int64_t>(offset)) > kMaxTimeOffset) {
        return 0;
    }
    int64_t seconds = static_cast<int64_t>(secondsOfTime(time)) + ut_timeofstosecs(offset);
    int64_t carry = seconds / kSecondsPerDay;
    int64_t ofDay = seconds % kSecondsPerDay;
    // Rounds the day down instead of toward zero. 00:30:00 with offset -10000 is -1800 seconds,
    // which becomes 84600 with a carry of -1: 23:30:00 the day before.
    if (ofDay < 0) {
        ofDay += kSecondsPerDay;
        --carry;
    }
    *result = static_cast<PackedTime>((ofDay / 3600) * 10000 + ((ofDay % 3600) / 60) * 100 + ofDay % 60);
    *dayCarry = static_cast<int32_t>(carry);
    return 1;
}

// Returns -1 for an offset beyond 12 hours either way, so callers can tell it from the 0 that
// ut_calctime returns for an invalid time.
int ut_calclocaltime(PackedTime time, TimeOffset offset, PackedTime* result, int32_t* dayCarry)
{
    if (std::llabs(static_cast<int64_t>(offset)) > kMaxLocalOffset) {
        return -1;
    }
    return ut_calctime(time, offset, result, dayCarry);
}

// The offset counts as a fixed number of days, not calendar months: 310109 moved by 100, one
// month, goes 30 days on to 20309.
int ut_calcdate(PackedDate date, DateOffset offset, PackedDate* result)
{
    if (ut_dateisvalid(date) != 0) {
        return 0;
    }
    *result = movePackedDate(date, ut_dateofstodays(offset));
    return 1;
}

int ut_localtimeanddate(PackedTime time, PackedDate date, TimeOffset offset, PackedTime* localTime,
                        PackedDate* localDate)
{
    if (std::llabs(static_cast<int64_t>(offset)) > kMaxLocalOffset) {
        return -1;
    }
    // ut_calctime checks only the time, while movePackedDate relies on a valid date.
    if (ut_dateisvalid(date) != 0) {
        return 0;
    }
    PackedTime moved = 0;
    int32_t carry = 0;
    // The day carry found here moves the date below, keeping both results in step: 233000 on
    // 311299 with offset 10000 becomes 3000 on 10100.
    if (ut_calctime(time, offset, &moved, &carry) == 0) {
        return 0;
    }
    *localTime = moved;
    *localDate = movePackedDate(date, carry);
    return 1;
}
