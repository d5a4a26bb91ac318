// Date and time utilities over packed decimal values.
//
// A packed date is day * 10000 + month * 100 + two-digit year (7 March 2009
// is 70309), a packed time hour * 10000 + minute * 100 + second. A time
// offset is signed hours * 10000 + minutes * 100 + seconds (hours up to 9999);
// a date offset is signed days * 10000 + months * 100 + years and counts as
// days + 30 * months + 365 * years.
//
// In packed dates a year whose two digits are divisible by 4 is a leap year
// (00 included); the conversions to and from seconds since 1970-01-01 UTC use
// the Gregorian rule. Two-digit years read as 1970..1999 for 70..99 and as
// 2000..2069 for 00..69; ut_dateasc writes 19 for 80..99 and 20 for 00..79.
//
// Result conventions differ per function: most return 1 for success and 0
// for an invalid input, but ut_dateisvalid, ut_timeisvalid and ut_mkdatetime
// return 0 for valid; the calendar functions return 0 or an error number
// (UT_ERR_* in platform/ktx_status.h).
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>
#include <ctime>

typedef uint32_t PackedDate;
typedef uint32_t PackedTime;
typedef int32_t TimeOffset;
typedef int32_t DateOffset;

// A date and a time travelling together.
struct UtDateTime {
    PackedDate date;
    PackedTime time;
};

// The back end's date record: day, month and two-digit year as numbers.
struct UtGpDate {
    uint8_t day;
    uint8_t month;
    uint8_t year;
};
static_assert(sizeof(UtGpDate) == 3);

// The back end's hours-minutes-seconds record (also the time to go).
struct UtHmsTime {
    int32_t hours;
    int8_t minutes;
    uint8_t seconds;
};
static_assert(sizeof(UtHmsTime) == 8);

// Field access; no checks, each returns 0.
int ut_getdate(UtDateTime dateTime, PackedDate* date);
int ut_gettime(UtDateTime dateTime, PackedTime* time);
int ut_getday(PackedDate date, uint32_t* day);
int ut_getmonth(PackedDate date, uint32_t* month);
int ut_getyear(PackedDate date, uint32_t* year);
int ut_getcompleteyear(PackedDate date, uint32_t* year);
int ut_gethour(PackedTime time, uint32_t* hour);
int ut_getmin(PackedTime time, uint32_t* minute);
int ut_getsec(PackedTime time, uint32_t* second);

// Validation and construction.
int ut_dateisvalid(uint32_t date);   // 0 valid, 1 invalid
int ut_timeisvalid(uint32_t time);   // 0 valid, 1 invalid
int ut_mkdatetime(UtDateTime* dateTime, PackedDate date, PackedTime time);  // 0 stored, 1 invalid
int ut_ValidDate(const char* text, int form);  // 1 DDMMYY, 2 DDMMYYYY, 3 MMDDYY, 4 MMDDYYYY
int ut_ValidTime(const char* text, int form);  // 1 hours 00..23, 2 hours 00..11
int ut_gpdatetodate(const UtGpDate* gpDate, PackedDate* date);
int ut_gptimetotime(const UtHmsTime* gpTime, PackedTime* time);
int ut_datetof(PackedDate date, double* value);
int ut_timetof(PackedTime time, double* value);
int ut_ftodate(double value, PackedDate* date);
int ut_ftotime(double value, PackedTime* time);

// Offsets and arithmetic.
int32_t ut_timeofstosecs(TimeOffset offset);
TimeOffset ut_secstotimeofs(int32_t seconds);
int32_t ut_dateofstodays(DateOffset offset);
DateOffset ut_daystodateofs(int32_t days);
TimeOffset ut_addtimeofs(TimeOffset a, TimeOffset b);
int32_t ut_difftime(PackedTime a, PackedTime b);
int ut_calctime(PackedTime time, TimeOffset offset, PackedTime* result, int32_t* dayCarry);
int ut_calclocaltime(PackedTime time, TimeOffset offset, PackedTime* result, int32_t* dayCarry);
int ut_calcdate(PackedDate date, DateOffset offset, PackedDate* result);
int ut_localtimeanddate(PackedTime time, PackedDate date, TimeOffset offset, PackedTime* localTime,
                        PackedDate* localDate);

// Calendar and seconds since 1970-01-01 00:00:00 UTC. Seconds are unsigned
// 32-bit values (to February 2106; the same bytes as signed ones until
// 19 January 2038), computed in 64 bits. The broken-down time uses the
// fields tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year and tm_yday; the
// others are left alone.
int ut_yearisleap(int year);
int ut_gmtime(uint32_t seconds, struct tm* broken);
int ut_calcsUTCdate(int32_t days, struct tm* broken);
int ut_calcsdate(int years, int dayOfYear, struct tm* broken);
int ut_calcstime(int32_t secondsOfDay, struct tm* broken);
int ut_compare_tm(const struct tm* a, const struct tm* b);
// UT_ERR_NO_SUCH_TIME when no second from 0 to 0xFFFFFFFF gives that time.
int ut_tm2gmt(uint32_t* seconds, const struct tm* broken);
int ut_yearofuttimet(uint32_t seconds, int32_t* year);
// UT_ERR_NO_SUCH_TIME when the result lies before 1970 (its low 32 bits are
// stored all the same) or after the last second.
int ut_date2time(int32_t offset, PackedDate date, PackedTime time, uint32_t* seconds);
// UT_ERR_TIME_RANGE when seconds + offset lies outside the seconds' range.
int ut_time2date(uint32_t seconds, PackedDate* date, PackedTime* time, int32_t offset);

// Text. The buffer of ut_dateasc needs 11 bytes, that of ut_timeasc 13.
int ut_dateasc(PackedDate date, char* buffer, int form);
int ut_timeasc(PackedTime time, char* buffer, int form);
