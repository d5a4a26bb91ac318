// Seconds since 1970-01-01 00:00:00 UTC and broken-down UTC times, with a
// small Gregorian calendar of its own.
#include "platform/ut_date.h"

#include "platform/ktx_status.h"
#include "platform/ut_date_internal.h"

#include <cstdint>

namespace {

constexpr uint32_t kSecondsPerDay = 86400;

int yearLength(int year) { return ut_yearisleap(year) != 0 ? 366 : 365; }

// The date and time fields of a packed date and time, the year expanded
// with the 70 pivot.
struct tm brokenOfPacked(PackedDate date, PackedTime time)
{
    uint32_t year = 0;
    ut_getcompleteyear(date, &year);
    struct tm broken = {};
    // struct tm counts years from 1900 and months from 0, so 70309 becomes year 109, month 2, day
    // 7.
    broken.tm_year = static_cast<int>(year) - 1900;
    broken.tm_mon = static_cast<int>((date % 10000) / 100) - 1;
    broken.tm_mday = static_cast<int>(date / 10000);
    broken.tm_hour = static_cast<int>(time / 10000);
    broken.tm_min = static_cast<int>((time % 10000) / 100);
    broken.tm_sec = static_cast<int>(time % 100);
    return broken;
}

} // namespace

// The full Gregorian rule: 2000 is a leap year, 2100 is not. Packed two-digit years follow a
// simpler rule in packedMonthLength, so the two must not be swapped.
int ut_yearisleap(int year)
{
    return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

int ut_calcstime(int32_t secondsOfDay, struct tm* broken)
{
    broken->tm_hour = secondsOfDay / 3600;
    broken->tm_min = (secondsOfDay % 3600) / 60;
    broken->tm_sec = secondsOfDay % 60;
    return 0;
}

// Takes years since 1900 and a day of the year counted from 0, and subtracts month lengths until
// the rest fits. Day 59 of a common year loses 31 and 28, leaving 0 in month 2: 1 March. In a leap
// year the same day is 29 February.
int ut_calcsdate(int years, int dayOfYear, struct tm* broken)
{
    broken->tm_yday = dayOfYear;
    int february = ut_yearisleap(years + 1900) != 0 ? 29 : 28;
    int month = 0;
    int day = dayOfYear;
    // Stopping at month 11 gives December whatever is left and keeps the index inside the month
    // table.
    while (month < 11) {
        int length = month == 1 ? february : static_cast<int>(ut_internal::kMonthDays[month]);
        if (day < length) {
            break;
        }
        day -= length;
        ++month;
    }
    broken->tm_mon = month;
    broken->tm_mday = day + 1;
    return 0;
}

// Day 0 is 1 January 1970. Whole years are taken off first, and the remainder is the day of the
// year for ut_calcsdate; day 365 leaves 0 in 1971.
int ut_calcsUTCdate(int32_t days, struct tm* broken)
{
    int year = 1970;
    while (days >= yearLength(year)) {
        days -= yearLength(year);
        ++year;
    }
    broken->tm_year = year - 1900;
    return ut_calcsdate(year - 1900, days, broken);
}

// The largest input gives day 49710, so the cast to a signed count cannot overflow. The two
// helpers fill different fields, so their order does not matter.
int ut_gmtime(uint32_t seconds, struct tm* broken)
{
    ut_calcsUTCdate(static_cast<int32_t>(seconds / kSecondsPerDay), broken);
    ut_calcstime(static_cast<int32_t>(seconds % kSecondsPerDay), broken);
    return 0;
}

// Compares from year down to second, so the sign of the first difference gives the order in time.
// The day of the year is left out, so callers such as ut_date2time need not fill it in.
int ut_compare_tm(const struct tm* a, const struct tm* b)
{
    if (a->tm_year != b->tm_year) {
        return a->tm_year - b->tm_year;
    }
    if (a->tm_mon != b->tm_mon) {
        return a->tm_mon - b->tm_mon;
    }
    if (a->tm_mday != b->tm_mday) {
        return a->tm_mday - b->tm_mday;
    }
    if (a->tm_hour != b->tm_hour) {
        return a->tm_hour - b->tm_hour;
    }
    if (a->tm_min != b->tm_min) {
        return a->tm_min - b->tm_min;
    }
    return a->tm_sec - b->tm_sec;
}

// Bisection over 32 bits: the largest second whose time is not later than
// the wanted one, accepted only when it gives that time exactly.
int ut_tm2gmt(uint32_t* seconds, const struct tm* broken)
{
    uint32_t found = 0;
    struct tm probe = {};
    for (int bit = 31; bit >= 0; --bit) {
        // A bit stays set only if the time it gives is not too late, which works because ut_gmtime
        // never runs backwards. For five seconds past the start, 8 is refused, 4 kept, 6 refused
        // and 5 kept.
        const uint32_t candidate = found | (1u << bit);
        ut_gmtime(candidate, &probe);
        if (ut_compare_tm(&probe, broken) <= 0) {
            found = candidate;
        }
    }
    // The probe holds the last candidate tried, which may have been refused, so the time of the
    // result is worked out again.
    ut_gmtime(found, &probe);
    // A time before 1970 or a day such as 31 February ends here, since no second converts back to
    // those fields.
    if (ut_compare_tm(&probe, broken) != 0) {
        return UT_ERR_NO_SUCH_TIME;
    }
    *seconds = found;
    return 0;
}

int ut_yearofuttimet(uint32_t seconds, int32_t* year)
{
    struct tm broken = {};
    ut_gmtime(seconds, &broken);
    *year = broken.tm_year + 1900;
    return 0;
}

// The offset is plain seconds, not a packed time offset, and is subtracted from the local time:
// 01:00:00 on 1 January 1970 with offset 3600 gives 0.
int ut_date2time(int32_t offset, PackedDate date, PackedTime time, uint32_t* seconds)
{
    struct tm broken = brokenOfPacked(date, time);
    uint32_t utc = 0;
    int error = ut_tm2gmt(&utc, &broken);
    if (error != 0) {
        return error;
    }
    const int64_t result = static_cast<int64_t>(utc) - offset;
    if (result > static_cast<int64_t>(UINT32_MAX)) {
        return UT_ERR_NO_SUCH_TIME;
    }
    *seconds = static_cast<uint32_t>(result);
    return result < 0 ? UT_ERR_NO_SUCH_TIME : 0;
}

// The reverse of ut_date2time: the offset is added before the split into fields. When the sum is
// out of range, neither output is written.
int ut_time2date(uint32_t seconds, PackedDate* date, PackedTime* time, int32_t offset)
{
    const int64_t local = static_cast<int64_t>(seconds) + offset;
    if (local < 0 || local > static_cast<int64_t>(UINT32_MAX)) {
        return UT_ERR_TIME_RANGE;
    }
    struct tm broken = {};
    ut_gmtime(static_cast<uint32_t>(local), &broken);
    *date = static_cast<uint32_t>(broken.tm_mday) * 10000 + static_cast<uint32_t>(broken.tm_mon + 1) * 100 +
            static_cast<uint32_t>(broken.tm_year % 100);
    *time = static_cast<uint32_t>(broken.tm_hour) * 10000 + static_cast<uint32_t>(broken.tm_min) * 100 +
            static_cast<uint32_t>(broken.tm_sec);
    return 0;
}
