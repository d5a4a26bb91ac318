// Packed date and time fields, validation and conversions to and from doubles.
#include "platform/ut_date.h"

#include "platform/ut_date_internal.h"

using ut_internal::packedMonthLength;

int ut_getdate(UtDateTime dateTime, PackedDate* date)
{
    *date = dateTime.date;
    return 0;
}

int ut_gettime(UtDateTime dateTime, PackedTime* time)
{
    *time = dateTime.time;
    return 0;
}

int ut_getday(PackedDate date, uint32_t* day)
{
    *day = date / 10000;
    return 0;
}

// The remainder drops the day and the division drops the year: 70309 gives 309, then 3.
int ut_getmonth(PackedDate date, uint32_t* month)
{
    *month = (date % 10000) / 100;
    return 0;
}

int ut_getyear(PackedDate date, uint32_t* year)
{
    *year = date % 100;
    return 0;
}

int ut_getcompleteyear(PackedDate date, uint32_t* year)
{
    uint32_t twoDigits = date % 100;
    *year = twoDigits > 69 ? twoDigits + 1900 : twoDigits + 2000;
    return 0;
}

int ut_gethour(PackedTime time, uint32_t* hour)
{
    *hour = time / 10000;
    return 0;
}

int ut_getmin(PackedTime time, uint32_t* minute)
{
    *minute = (time % 10000) / 100;
    return 0;
}

int ut_getsec(PackedTime time, uint32_t* second)
{
    *second = time % 100;
    return 0;
}

int ut_dateisvalid(uint32_t date)
{
    // 311299 is 31 December 99, the largest value a valid date can have.
    if (date > 311299) {
        return 1;
    }
    uint32_t day = date / 10000;
    uint32_t month = (date % 10000) / 100;
    uint32_t year = date % 100;
    // The month has to be checked before packedMonthLength is called, because that indexes its
    // table with month - 1.
    if (month == 0 || month > 12) {
        return 1;
    }
    // Uses the packed leap rule, so 290200 is valid and 290201 is not.
    if (day == 0 || day > packedMonthLength(month, year)) {
        return 1;
    }
    return 0;
}

int ut_timeisvalid(uint32_t time)
{
    if (time > 235959) {
        return 1;
    }
    // The upper bound alone would let through values such as 126000, whose minutes are 60.
    if ((time % 10000) / 100 >= 60 || time % 100 >= 60 || time / 10000 > 23) {
        return 1;
    }
    return 0;
}

// Both values are checked before either is stored, so a refused pair leaves the target unchanged.
int ut_mkdatetime(UtDateTime* dateTime, PackedDate date, PackedTime time)
{
    if (ut_timeisvalid(time) != 0 || ut_dateisvalid(date) != 0) {
        return 1;
    }
    dateTime->date = date;
    dateTime->time = time;
    return 0;
}

int ut_gpdatetodate(const UtGpDate* gpDate, PackedDate* date)
{
    uint32_t day = gpDate->day;
    uint32_t month = gpDate->month;
    uint32_t year = gpDate->year;
    // The tests run from left to right, so the month is known to be in range by the time its
    // length is looked up.
    if (year >= 100 || month < 1 || month > 12 || day < 1 || day > packedMonthLength(month, year)) {
        return 0;
    }
    *date = day * 10000 + month * 100 + year;
    return 1;
}

int ut_gptimetotime(const UtHmsTime* gpTime, PackedTime* time)
{
    // Hours and minutes are signed and need a lower bound as well; seconds are unsigned. After
    // this test the casts below cannot turn a negative number into a large one.
    if (gpTime->seconds >= 60 || gpTime->minutes < 0 || gpTime->minutes > 59 || gpTime->hours < 0 ||
        gpTime->hours > 23) {
        return 0;
    }
    *time = static_cast<uint32_t>(gpTime->hours) * 10000 + static_cast<uint32_t>(gpTime->minutes) * 100 +
            gpTime->seconds;
    return 1;
}

// The double holds the packed number itself, so 70309 becomes 70309.0. A double represents every
// 32-bit integer exactly. An invalid date leaves the output unwritten.
int ut_datetof(PackedDate date, double* value)
{
    if (ut_dateisvalid(date) != 0) {
        return 0;
    }
    *value = static_cast<double>((date / 10000) * 10000 + ((date % 10000) / 100) * 100 + date % 100);
    return 1;
}

int ut_timetof(PackedTime time, double* value)
{
    if (ut_timeisvalid(time) != 0) {
        return 0;
    }
    *value = static_cast<double>((time / 10000) * 10000 + ((time % 10000) / 100) * 100 + time % 100);
    return 1;
}

// Values outside 0 .. 311299 (or not a number) can never make a valid date,
// and are refused before the conversion to an integer.
int ut_ftodate(double value, PackedDate* date)
{
    // Written as a negated range because every comparison with a NaN is false, so a NaN is refused
    // too.
    if (!(value >= 0.0 && value < 311300.0)) {
        return 0;
    }
    // A fraction is dropped: 70309.9 splits into day 7 and rest 309, and packs to 70309.
    uint32_t day = static_cast<uint32_t>(value / 10000.0);
    uint32_t rest = static_cast<uint32_t>(value) - day * 10000;
    uint32_t packed = day * 10000 + rest;
    if (ut_dateisvalid(packed) != 0) {
        return 0;
    }
    *date = packed;
    return 1;
}

int ut_ftotime(double value, PackedTime* time)
{
    // The bound only makes the conversion safe to perform; values from 235960 to 235999 pass it
    // and are refused by ut_timeisvalid.
    if (!(value >= 0.0 && value < 236000.0)) {
        return 0;
    }
    uint32_t packed = static_cast<uint32_t>(value);
    if (ut_timeisvalid(packed) != 0) {
        return 0;
    }
    *time = packed;
    return 1;
}
