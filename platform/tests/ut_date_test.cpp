/*
 * Checks the packed date and time functions against fixed tables and, for calendar arithmetic,
 * against gmtime_r and timegm of the C library. The table tests share one shape: a loop presets
 * the outputs, calls the function, then compares the return code and the outputs, so a refused
 * call that writes a wrong value also shows. A packed date holds day, month and two-digit year as
 * pairs of decimal digits, a packed time hours, minutes and seconds. Return codes have no common
 * meaning: 0 is success for some functions and 1 for others. The tests share constants only and
 * need no order among themselves.
 */
#include "platform/ktx_status.h"
#include "platform/ut_date.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Both limits are unsigned, so kLastSigned + 1 is 2147483648; on a signed int the same sum would
// overflow.
constexpr uint32_t kLastSigned = INT32_MAX;    // 2038-01-19 03:14:07, the last second of signed counts
constexpr uint32_t kLastSecond = UINT32_MAX;   // 2106-02-07 06:28:15

TEST(UtDate, ValidityOfDatesAndTimes)
{
    // Here 0 means valid and 1 invalid, and the same number goes through both checks. 290208 is 29
    // February 2008, a good date, but hour 29 makes it a bad time; 10009 is 01:00:09, a good time,
    // but month 0 makes it a bad date. Leading zeros vanish in the packed form, so 60 stands for
    // 00:00:60 and fails on its seconds.
    struct Case {
        uint32_t value;
        int date;
        int time;
    } cases[] = {
        {290209, 1, 1},  {290208, 0, 1},  {290200, 0, 1},  {311299, 0, 1},     {311300, 1, 1},
        {10009, 1, 0},   {11309, 1, 0},   {310409, 1, 1},  {300409, 0, 1},     {9, 1, 0},
        {0, 1, 0},       {235959, 1, 0},  {240000, 1, 1},  {236000, 1, 1},     {6000, 1, 1},
        {60, 1, 1},      {125959, 1, 0},  {10170, 0, 1},   {0xFFFFFFFFu, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ut_dateisvalid(c.value), c.date) << c.value;
        EXPECT_EQ(ut_timeisvalid(c.value), c.time) << c.value;
    }

    // The pair starts with 1 and 2 so that a refused call shows whether it wrote the date. The
    // second call has a good date and a bad time, and the date must still be 1 afterwards: nothing
    // may be stored before both halves are checked.
    UtDateTime pair = {1, 2};
    EXPECT_EQ(ut_mkdatetime(&pair, 290209, 120000), 1);
    EXPECT_EQ(ut_mkdatetime(&pair, 280209, 126000), 1);
    EXPECT_EQ(pair.date, 1u);
    EXPECT_EQ(ut_mkdatetime(&pair, 280209, 134531), 0);
    PackedDate date = 0;
    PackedTime time = 0;
    EXPECT_EQ(ut_getdate(pair, &date), 0);
    EXPECT_EQ(ut_gettime(pair, &time), 0);
    EXPECT_EQ(date, 280209u);
    EXPECT_EQ(time, 134531u);
}

TEST(UtDate, FieldsAndTheCompleteYear)
{
    // 70309 is 07 03 09: 70309 / 10000 = 7, 70309 / 100 % 100 = 3 and 70309 % 100 = 9. The lost
    // leading zero does no harm, because the fields are counted from the right.
    uint32_t v[6] = {};
    ut_getday(70309, &v[0]);
    ut_getmonth(70309, &v[1]);
    ut_getyear(70309, &v[2]);
    ut_gethour(134531, &v[3]);
    ut_getmin(134531, &v[4]);
    ut_getsec(134531, &v[5]);
    EXPECT_EQ(v[0], 7u);
    EXPECT_EQ(v[1], 3u);
    EXPECT_EQ(v[2], 9u);
    EXPECT_EQ(v[3], 13u);
    EXPECT_EQ(v[4], 45u);
    EXPECT_EQ(v[5], 31u);

    // The century step lies between 69 and 70: year 69 is 2069 and year 70 is 1970. The text forms
    // tested by DateForms put the step elsewhere.
    const uint32_t pivots[][2] = {{10169, 2069}, {10170, 1970}, {10199, 1999}, {10100, 2000}};
    for (const auto& p : pivots) {
        uint32_t year = 0;
        EXPECT_EQ(ut_getcompleteyear(p[0], &year), 0);
        EXPECT_EQ(year, p[1]);
    }
}

TEST(UtDate, BackEndRecordsAndDoubles)
{
    // Success is 1 here, the reverse of ut_mkdatetime and ut_getdate. Year 99 is accepted and 100
    // refused, since a packed date has two digits for the year.
    struct GpDate {
        UtGpDate in;
        int ok;
        PackedDate out;
    } dates[] = {
        {{29, 2, 8}, 1, 290208}, {{29, 2, 9}, 0, 0}, {{31, 12, 99}, 1, 311299}, {{1, 1, 100}, 0, 0},
        {{0, 1, 9}, 0, 0},       {{1, 13, 9}, 0, 0}, {{31, 6, 9}, 0, 0},        {{1, 0, 9}, 0, 0},
    };
    for (const GpDate& c : dates) {
        PackedDate out = 0;
        EXPECT_EQ(ut_gpdatetodate(&c.in, &out), c.ok) << int(c.in.day) << "/" << int(c.in.month);
        EXPECT_EQ(out, c.out);
    }
    // The fields are signed, so values below zero must be refused as well as those past the end.
    // Unchecked, hour 1 with minute -1 would pack to 10000 - 100 = 9900, which reads as 00:99:00.
    struct GpTime {
        UtHmsTime in;
        int ok;
        PackedTime out;
    } times[] = {
        {{23, 59, 59}, 1, 235959}, {{0, 0, 0}, 1, 0},   {{24, 0, 0}, 0, 0},
        {{1, -1, 0}, 0, 0},        {{1, 60, 0}, 0, 0},  {{1, 0, 60}, 0, 0},
        {{-1, 0, 0}, 0, 0},
    };
    for (const GpTime& c : times) {
        PackedTime out = 0;
        EXPECT_EQ(ut_gptimetotime(&c.in, &out), c.ok) << c.in.hours;
        EXPECT_EQ(out, c.out);
    }

    // The double holds the packed digits themselves, 70309.0, and not a count of days or seconds.
    double value = -1.0;
    EXPECT_EQ(ut_datetof(70309, &value), 1);
    EXPECT_EQ(value, 70309.0);
    EXPECT_EQ(ut_datetof(300209, &value), 0);
    EXPECT_EQ(ut_timetof(134531, &value), 1);
    EXPECT_EQ(value, 134531.0);
    EXPECT_EQ(ut_timetof(126000, &value), 0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fraction is cut off, not rounded: 311299.9 is still 31 December 1999, while rounding
    // would give month 13. The sign has to be judged before the cut, because -0.5 would become 0,
    // which is a valid midnight. NaN and 1e20 must be refused before a cast, since converting a
    // double that does not fit the integer type is undefined.
    struct FromDouble {
        double value;
        int date;
        PackedDate packedDate;
        int time;
        PackedTime packedTime;
    } doubles[] = {
        {70309.7, 1, 70309, 1, 70309},  {311299.9, 1, 311299, 0, 0}, {290209.0, 0, 0, 0, 0},
        {134531.0, 0, 0, 1, 134531},    {-1.0, 0, 0, 0, 0},          {-0.5, 0, 0, 0, 0},
        {1e20, 0, 0, 0, 0},             {nan, 0, 0, 0, 0},           {235959.99, 0, 0, 1, 235959},
    };
    for (const FromDouble& c : doubles) {
        PackedDate date = 0;
        PackedTime time = 0;
        EXPECT_EQ(ut_ftodate(c.value, &date), c.date) << c.value;
        EXPECT_EQ(date, c.packedDate) << c.value;
        EXPECT_EQ(ut_ftotime(c.value, &time), c.time) << c.value;
        EXPECT_EQ(time, c.packedTime) << c.value;
    }
}

TEST(UtDate, OffsetConversions)
{
    // The sign covers the whole offset: -13000 is minus 1 h 30 min, or -5400 seconds. The limit is
    // on the packed number and not on each field, so 99 passes as 99 seconds while 99995960 lies
    // just past 99995959 and gives 0. That 0 cannot be told from the result of a zero offset.
    const int32_t timeToSecs[][2] = {
        {-13000, -5400}, {10101, 3661}, {99995959, 35999999}, {-99995959, -35999999},
        {99995960, 0},   {INT32_MIN, 0}, {99, 99},             {0, 0},
    };
    for (const auto& c : timeToSecs) {
        EXPECT_EQ(ut_timeofstosecs(c[0]), c[1]) << c[0];
    }
    // 35999999 seconds are 9999 h 59 min 59 s, the largest offset that fits; one second more gives
    // 0.
    const int32_t secsToTime[][2] = {
        {3661, 10101}, {-1, -1}, {-3661, -10101}, {35999999, 99995959}, {36000000, 0}, {INT32_MIN, 0},
    };
    for (const auto& c : secsToTime) {
        EXPECT_EQ(ut_secstotimeofs(c[0]), c[1]) << c[0];
    }
    // A date offset counts a month as 30 days and a year as 365, whatever the calendar says.
    // -10203 is therefore minus 1 day, 2 months and 3 years, or -(1 + 60 + 1095) = -1156 days.
    const int32_t dateToDays[][2] = {
        {10000, 1}, {-10203, -(1 + 60 + 3 * 365)}, {311299, 31 + 360 + 99 * 365}, {311300, 0}, {INT32_MIN, 0},
    };
    for (const auto& c : dateToDays) {
        EXPECT_EQ(ut_dateofstodays(c[0]), c[1]) << c[0];
    }
    // Years are taken out first, then months, then days: 400 = 365 + 30 + 5 gives 5 days, 1 month
    // and 1 year, packed as 50101. The limit 36495 is 99 * 365 + 12 * 30, which is less than the
    // 36526 days that the offset 311299 stands for, so the two directions do not cover the same
    // range.
    const int32_t daysToDate[][2] = {
        {1, 10000}, {-1, -10000}, {400, 50101}, {36495, 1299}, {-36495, -1299}, {36496, 0},
    };
    for (const auto& c : daysToDate) {
        EXPECT_EQ(ut_daystodateofs(c[0]), c[1]) << c[0];
    }

    // The sum is carried in base 60 and not in decimal: 1 h minus 1 h 30 min is -3000, minus 30
    // minutes, where plain subtraction of the packed numbers also gives -3000 but 5959 + 1 would
    // give 5960.
    EXPECT_EQ(ut_addtimeofs(10000, -13000), -3000);
    EXPECT_EQ(ut_addtimeofs(5959, 1), 10000);
    EXPECT_EQ(ut_addtimeofs(235959, 240001), 480000);  // no wrap at 24 hours
    EXPECT_EQ(ut_addtimeofs(99995959, 1), 0);
    EXPECT_EQ(ut_addtimeofs(99995960, -99995960), 0);

    // The result is the first time minus the second, in seconds, with no wrap at midnight:
    // 00:00:00 minus 23:59:59 is -86399 and not 1. An invalid time gives 0, the same as two equal
    // times.
    EXPECT_EQ(ut_difftime(120000, 113000), 1800);
    EXPECT_EQ(ut_difftime(0, 235959), -86399);
    EXPECT_EQ(ut_difftime(240000, 0), 0);
}

TEST(UtDate, TimeOfDayCarriesWholeDays)
{
    // The carry counts whole days and rounds downwards, so the moved time stays within the day.
    // 12:00 plus 100 hours is 112 hours, or 4 days and 16:00; 00:10:00 minus 00:10:01 is -1
    // second, which becomes 23:59:59 with a carry of -1. An offset out of range is refused here
    // and does not count as zero.
    struct Case {
        PackedTime time;
        TimeOffset offset;
        int result;
        PackedTime moved;
        int32_t carry;
    } cases[] = {
        {233000, 10000, 1, 3000, 1},     {233000, -240000, 1, 233000, -1}, {120000, 1000000, 1, 160000, 4},
        {1000, -1001, 1, 235959, -1},    {0, -4800000, 1, 0, -20},         {235959, 1, 1, 0, 1},
        {240000, 0, 0, 0, 0},            {120000, 99995960, 0, 0, 0},      {120000, 0, 1, 120000, 0},
    };
    for (const Case& c : cases) {
        PackedTime moved = 0;
        int32_t carry = 0;
        EXPECT_EQ(ut_calctime(c.time, c.offset, &moved, &carry), c.result) << c.time << " " << c.offset;
        EXPECT_EQ(moved, c.moved) << c.time << " " << c.offset;
        EXPECT_EQ(carry, c.carry) << c.time << " " << c.offset;
    }
    PackedTime moved = 0;
    int32_t carry = 0;
    // A local offset may be 12 hours at the most, in either direction. One second more gives -1,
    // while exactly -120000 is accepted.
    EXPECT_EQ(ut_calclocaltime(233000, 120001, &moved, &carry), -1);
    EXPECT_EQ(ut_calclocaltime(233000, -120000, &moved, &carry), 1);
    EXPECT_EQ(moved, 113000u);
    EXPECT_EQ(carry, 0);
}

TEST(UtDate, MovingADateCrossesAnyNumberOfMonths)
{
    // The offset is turned into days before the date moves. 010100 plus 311299 is 36526 days; a
    // hundred packed years have 36525, so the date wraps round the century and lands one day
    // later, on 020100. The offset 311300 is invalid, counts as 0 days and leaves the date as it
    // was, yet the call still returns 1.
    struct Case {
        PackedDate date;
        DateOffset offset;
        PackedDate moved;
    } cases[] = {
        {310109, 10000, 10209},    {311299, 10000, 10100},   {10309, -10000, 280209},  {10308, -10000, 290208},
        {300109, 50000, 40209},    {10309, -20000, 270209},  {100309, -150000, 230209}, {10100, -10000, 311299},
        {150609, 100, 150709},     {10309, 1, 10310},        {10308, 1, 10309},        {281208, 40000, 10109},
        {10100, 311299, 20100},    {10109, -311299, 311208}, {150609, 311300, 150609},  {290200, 0, 290200},
    };
    for (const Case& c : cases) {
        PackedDate moved = 0;
        EXPECT_EQ(ut_calcdate(c.date, c.offset, &moved), 1) << c.date << " " << c.offset;
        EXPECT_EQ(moved, c.moved) << c.date << " " << c.offset;
    }
    // An invalid date, unlike an invalid offset, fails the call; the preset 7 shows that the
    // output is not written.
    PackedDate moved = 7;
    EXPECT_EQ(ut_calcdate(300209, 10000, &moved), 0);
    EXPECT_EQ(moved, 7u);
}

// For 2000..2099 the packed leap rule is the Gregorian one, so the C library
// can check every move that stays inside that century.
TEST(UtDate, MovingADateAgreesWithTheCLibrary)
{
    // The dates run past 2038: the reference needs a 64-bit time_t (32-bit
    // targets build with one), and the seconds are counted in 64 bits.
    static_assert(sizeof(time_t) >= sizeof(int64_t));
    // The moves reach across month ends, leap days and several years, and stay far below the 36495
    // days that ut_daystodateofs can pack.
    const int32_t dayMoves[] = {1, -1, 2, -2, 29, -29, 31, -31, 59, -60, 366, -365, 1000, -1500};
    int checked = 0;
    for (int32_t day = 0; day < 36525; day += 3) {
        const int64_t startSeconds = int64_t{946684800} + int64_t{day} * 86400;  // from 2000-01-01
        time_t start = static_cast<time_t>(startSeconds);
        struct tm s = {};
        gmtime_r(&start, &s);
        // tm_mon counts from 0 and tm_year from 1900, so 1 January 2000 has the fields 1, 0 and
        // 100 and packs to 10100.
        PackedDate date = static_cast<PackedDate>(s.tm_mday * 10000 + (s.tm_mon + 1) * 100 + s.tm_year % 100);
        for (int32_t move : dayMoves) {
            time_t end = static_cast<time_t>(startSeconds + int64_t{move} * 86400);
            struct tm e = {};
            gmtime_r(&end, &e);
            // Outside 2000 to 2099 the two-digit year is ambiguous and the leap rules can differ,
            // as in 2100, so such moves are left out.
            if (e.tm_year < 100 || e.tm_year > 199) {
                continue;
            }
            PackedDate expected =
                static_cast<PackedDate>(e.tm_mday * 10000 + (e.tm_mon + 1) * 100 + e.tm_year % 100);
            // the offset in years, months and days counts as the same number of days
            PackedDate moved = 0;
            ASSERT_EQ(ut_calcdate(date, ut_daystodateofs(move), &moved), 1);
            ASSERT_EQ(moved, expected) << date << " moved by " << move;
            ++checked;
        }
    }
    // 12175 start dates with 14 moves each make 170450 pairs, less the few skipped at the ends.
    // The bound keeps the test from passing with hardly any comparison made.
    EXPECT_GT(checked, 150000);
}

TEST(UtDate, LocalTimeAndDate)
{
    // A result of 1 is success, 0 a bad time or date and -1 an offset beyond 12 hours. The last
    // row has a bad date and a bad offset and expects -1, so the offset decides first. 00:30 on 1
    // March 2009 minus one hour is 23:30 on 28 February, and in 2008 on the 29th.
    struct Case {
        PackedTime time;
        PackedDate date;
        TimeOffset offset;
        int result;
        PackedTime localTime;
        PackedDate localDate;
    } cases[] = {
        {3000, 10309, -10000, 1, 233000, 280209},   {3000, 10308, -10000, 1, 233000, 290208},
        {230000, 311299, 20000, 1, 10000, 10100},   {3000, 10100, -10000, 1, 233000, 311299},
        {120000, 150609, 53000, 1, 173000, 150609}, {120000, 150609, 120001, -1, 0, 0},
        {120000, 300209, 10000, 0, 0, 0},           {250000, 150609, 10000, 0, 0, 0},
        {120000, 300209, -120001, -1, 0, 0},
    };
    for (const Case& c : cases) {
        PackedTime localTime = 0;
        PackedDate localDate = 0;
        EXPECT_EQ(ut_localtimeanddate(c.time, c.date, c.offset, &localTime, &localDate), c.result)
            << c.time << " " << c.date << " " << c.offset;
        EXPECT_EQ(localTime, c.localTime);
        EXPECT_EQ(localDate, c.localDate);
    }
}

::testing::AssertionResult sameFields(const struct tm& a, const struct tm& b)
{
    // The weekday and the daylight saving flag are not compared, so these tests say nothing about
    // them.
    if (a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_yday == b.tm_yday &&
        a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a.tm_year << "-" << a.tm_mon << "-" << a.tm_mday << " " << a.tm_hour
                                         << ":" << a.tm_min << ":" << a.tm_sec << " day " << a.tm_yday << " vs "
                                         << b.tm_year << "-" << b.tm_mon << "-" << b.tm_mday << " " << b.tm_hour
                                         << ":" << b.tm_min << ":" << b.tm_sec << " day " << b.tm_yday;
}

// Every day from 1970 to 2106-02-07, at a second of the day that moves.
TEST(UtCalendar, BrokenDownTimeAgreesWithGmtime)
{
    for (int64_t day = 0; day * 86400 <= int64_t{kLastSecond}; ++day) {
        // 7919 and 86400 have no common factor, so no second of the day comes up twice in the
        // 49711 days of the loop.
        int64_t seconds = day * 86400 + (day * 7919) % 86400;
        // The 32-bit count ends 23295 seconds into its last day; a later second would wrap round
        // when it is cast to uint32_t.
        if (seconds > int64_t{kLastSecond}) {
            seconds = kLastSecond;
        }
        time_t t = static_cast<time_t>(seconds);
        struct tm expected = {};
        gmtime_r(&t, &expected);
        struct tm actual = {};
        ASSERT_EQ(ut_gmtime(static_cast<uint32_t>(seconds), &actual), 0);
        ASSERT_TRUE(sameFields(actual, expected)) << seconds;
    }
    struct tm actual = {};
    ASSERT_EQ(ut_gmtime(kLastSigned, &actual), 0);
    EXPECT_EQ(actual.tm_year, 138);
    EXPECT_EQ(actual.tm_mon, 0);
    EXPECT_EQ(actual.tm_mday, 19);
    EXPECT_EQ(actual.tm_hour * 10000 + actual.tm_min * 100 + actual.tm_sec, 31407);
    ASSERT_EQ(ut_gmtime(kLastSecond, &actual), 0);
    EXPECT_EQ(actual.tm_year, 206);
    EXPECT_EQ(actual.tm_mon, 1);
    EXPECT_EQ(actual.tm_mday, 7);
    EXPECT_EQ(actual.tm_hour * 10000 + actual.tm_min * 100 + actual.tm_sec, 62815);

    int32_t year = 0;
    EXPECT_EQ(ut_yearofuttimet(kLastSigned, &year), 0);
    EXPECT_EQ(year, 2038);
    // Past the signed limit the year must not jump back: read as a signed number, this count would
    // fall in 1901.
    EXPECT_EQ(ut_yearofuttimet(kLastSigned + 1, &year), 0);
    EXPECT_EQ(year, 2038);
    EXPECT_EQ(ut_yearofuttimet(2524608000u, &year), 0);  // 2050-01-01
    EXPECT_EQ(year, 2050);
    // This takes a full year and applies the century rule: 2100 is not a leap year, 2000 and 2400
    // are.
    for (int y : {1970, 1996, 2000, 2100, 2400}) {
        EXPECT_EQ(ut_yearisleap(y), y == 1996 || y == 2000 || y == 2400 ? 1 : 0) << y;
    }
}

TEST(UtCalendar, SecondsOfABrokenDownTimeAgreeWithTimegm)
{
    // Each step adds five days and 3607 seconds, so the hour, minute and second change along with
    // the date.
    for (int64_t seconds = 0; seconds <= int64_t{kLastSecond}; seconds += 86400 * 5 + 3607) {
        time_t t = static_cast<time_t>(seconds);
        struct tm broken = {};
        gmtime_r(&t, &broken);
        // The first pass expects 0 seconds, so a start value of 1 exposes a call that writes
        // nothing.
        uint32_t found = 1;
        ASSERT_EQ(ut_tm2gmt(&found, &broken), 0);
        ASSERT_EQ(int64_t{found}, int64_t{timegm(&broken)});
    }
    for (uint32_t second : {kLastSigned, kLastSigned + 1, kLastSecond}) {
        struct tm last = {};
        time_t t = second;
        gmtime_r(&t, &last);
        uint32_t found = 1;
        EXPECT_EQ(ut_tm2gmt(&found, &last), 0);
        EXPECT_EQ(found, second);
    }

    // timegm normalises an impossible time; the bisection finds no exact second.
    struct Impossible {
        int year, month, day, hour, minute, second;
    } impossible[] = {
        {109, 1, 30, 0, 0, 0},    // 30 February 2009
        {101, 1, 29, 12, 0, 0},   // 29 February 2001
        {109, 3, 31, 0, 0, 0},    // 31 April
        {109, 5, 1, 24, 0, 0},    // hour 24
        {109, 5, 1, 10, 60, 0},   // minute 60
        {109, 12, 1, 0, 0, 0},    // month 12
        {69, 11, 31, 23, 59, 59}, // before 1970
        {149, 1, 29, 0, 0, 0},    // 29 February 2049
        {206, 1, 7, 6, 28, 16},   // after the last second
    };
    for (const Impossible& c : impossible) {
        struct tm broken = {};
        broken.tm_year = c.year;
        broken.tm_mon = c.month;
        broken.tm_mday = c.day;
        broken.tm_hour = c.hour;
        broken.tm_min = c.minute;
        broken.tm_sec = c.second;
        // timegm rewrites its argument, so it works on a copy and broken keeps its impossible
        // fields for ut_tm2gmt.
        struct tm normalised = broken;
        timegm(&normalised);
        EXPECT_FALSE(sameFields(normalised, broken) && normalised.tm_year >= 70 && normalised.tm_year < 206);
        uint32_t found = 1;
        EXPECT_EQ(ut_tm2gmt(&found, &broken), UT_ERR_NO_SUCH_TIME) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(found, 1u);
    }
    // The day of the month counts from 1, so it has to be set: day 0 would mean 31 December 1969.
    // The other fields are right at zero.
    struct tm epoch = {};
    epoch.tm_year = 70;
    epoch.tm_mday = 1;
    uint32_t found = 1;
    EXPECT_EQ(ut_tm2gmt(&found, &epoch), 0);
    EXPECT_EQ(found, 0u);

    struct tm a = epoch;
    struct tm b = epoch;
    EXPECT_EQ(ut_compare_tm(&a, &b), 0);
    // The larger unit decides: one minute in a outweighs five seconds in b, and a later year
    // outweighs both.
    b.tm_sec = 5;
    a.tm_min = 1;
    EXPECT_EQ(ut_compare_tm(&a, &b), 1);
    a.tm_year = 71;
    EXPECT_EQ(ut_compare_tm(&b, &a), -1);
}

TEST(UtCalendar, PackedDatesAndSeconds)
{
    // The offset is how far the local clock is ahead of UTC, and it is subtracted: midnight on 1
    // January 2000 at +3600 is 946684800 - 3600 = 946681200. The preset 99 survives an invalid
    // date or time, but a result before 1970 is stored modulo 2^32 even though the call reports an
    // error.
    struct Case {
        int32_t offset;
        PackedDate date;
        PackedTime time;
        int result;
        uint32_t seconds;
    } cases[] = {
        {0, 10170, 0, 0, 0},
        {0, 311299, 235959, 0, 946684799},
        {0, 10100, 0, 0, 946684800},
        {0, 190138, 31407, 0, kLastSigned},
        {0, 190138, 31408, 0, kLastSigned + 1},  // the signed count's end passes
        {0, 10150, 0, 0, 2524608000u},
        {0, 311250, 235959, 0, 2556143999u},
        {0, 311269, 235959, 0, 3155759999u},      // the last date of two-digit years
        {3600, 10100, 0, 0, 946681200},            // a clock one hour ahead of UTC
        {-7200, 10100, 0, 0, 946692000},
        {3600, 10170, 0, UT_ERR_NO_SUCH_TIME, static_cast<uint32_t>(-3600)},  // negative, stored all the same
        {0, 300209, 0, UT_ERR_NO_SUCH_TIME, 99},
        {0, 290249, 0, UT_ERR_NO_SUCH_TIME, 99},
        {0, 150609, 246000, UT_ERR_NO_SUCH_TIME, 99},
    };
    for (const Case& c : cases) {
        uint32_t seconds = 99;
        EXPECT_EQ(ut_date2time(c.offset, c.date, c.time, &seconds), c.result) << c.date << " " << c.time;
        EXPECT_EQ(seconds, c.seconds) << c.date << " " << c.time;
    }

    // Here the offset is added, and the sum must stay within 0 and kLastSecond; one second beyond
    // either end is an error. The last second packs to year 06 for 2106, which cannot be told from
    // 2006, so that row works in this direction only.
    struct Back {
        uint32_t seconds;
        int32_t offset;
        int result;
        PackedDate date;
        PackedTime time;
    } backs[] = {
        {0, 0, 0, 10170, 0},
        {0, 3600, 0, 10170, 10000},
        {946684799, 0, 0, 311299, 235959},
        {946684800, 0, 0, 10100, 0},
        {1234567890, 0, 0, 130209, 233130},
        {kLastSigned, 0, 0, 190138, 31407},
        {kLastSigned, 1, 0, 190138, 31408},
        {2524608000u, 0, 0, 10150, 0},
        {2556143999u, 0, 0, 311250, 235959},
        {kLastSecond, 0, 0, 70206, 62815},
        {0, -1, UT_ERR_TIME_RANGE, 0, 0},
        {kLastSecond, 1, UT_ERR_TIME_RANGE, 0, 0},
    };
    for (const Back& c : backs) {
        PackedDate date = 0;
        PackedTime time = 0;
        EXPECT_EQ(ut_time2date(c.seconds, &date, &time, c.offset), c.result) << c.seconds;
        EXPECT_EQ(date, c.date) << c.seconds;
        EXPECT_EQ(time, c.time) << c.seconds;
    }

    // There and back to the end of 2069, with the C library for the seconds.
    for (int64_t seconds = 18000; seconds <= 3155759999; seconds += 86400 * 37 + 4001) {
        PackedDate date = 0;
        PackedTime time = 0;
        // The local clock is five hours behind, so the loop starts at 18000, the first count whose
        // local time is not before 1970. It ends with 2069 because year 70 packs like 1970 and
        // would not come back.
        ASSERT_EQ(ut_time2date(static_cast<uint32_t>(seconds), &date, &time, -18000), 0);
        uint32_t again = 0;
        ASSERT_EQ(ut_date2time(-18000, date, time, &again), 0);
        ASSERT_EQ(int64_t{again}, seconds) << date << " " << time;
    }
}

TEST(UtDateText, DateForms)
{
    // Forms 1 and 3 put the day first, 2 and 4 the month, and 3 and 4 write four digits for the
    // year. Their century step is at 80 and not at 70: year 79 prints as 2079 and 80 as 1980. An
    // invalid date gives 0 and an unknown form -1, both with the buffer left empty.
    struct Case {
        PackedDate date;
        int form;
        int result;
        const char* text;
    } cases[] = {
        {70309, 1, 1, "07 03 09"},   {70309, 2, 1, "03 07 09"},   {70309, 3, 1, "07 03 2009"},
        {70309, 4, 1, "03 07 2009"}, {10179, 3, 1, "01 01 2079"}, {10180, 3, 1, "01 01 1980"},
        {311299, 4, 1, "12 31 1999"}, {300209, 1, 0, ""},         {70309, 0, -1, ""},
        {70309, 5, -1, ""},
    };
    for (const Case& c : cases) {
        char buffer[16] = {};
        EXPECT_EQ(ut_dateasc(c.date, buffer, c.form), c.result) << c.date << " form " << c.form;
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(UtDateText, TimeForms)
{
    // Forms 0 and 1 show two units, and switch from hours and minutes to minutes and seconds when
    // the hour is 0. Forms 1 and 3 take the hour modulo 12, so noon is hour 0: 12:05:00 prints as
    // 05'00" PM in form 1.
    struct Case {
        PackedTime time;
        int form;
        int result;
        const char* text;
    } cases[] = {
        {134531, 0, 1, "13h45'"},        {4531, 0, 1, "45'31\""},          {134531, 1, 1, "01h45' PM"},
        {120500, 1, 1, "05'00\" PM"},    {4531, 1, 1, "45'31\" AM"},       {114500, 1, 1, "11h45' AM"},
        {134531, 2, 1, "13h45'31\""},    {4531, 2, 1, "00h45'31\""},       {134531, 3, 1, "01h45'31\" PM"},
        {4531, 3, 1, "00h45'31\" AM"},   {235959, 3, 1, "11h59'59\" PM"},  {240000, 2, 0, ""},
        {134531, 4, -1, ""},             {134531, -1, -1, ""},
    };
    for (const Case& c : cases) {
        char buffer[16] = {};
        EXPECT_EQ(ut_timeasc(c.time, buffer, c.form), c.result) << c.time << " form " << c.form;
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(UtDateText, DigitChecks)
{
    // The day is checked against 31 only and not against the month, so 310209 passes. The length
    // must fit the form exactly, and an unknown form gives 0 here and not -1.
    struct DateCase {
        const char* text;
        int form;
        int result;
    } dates[] = {
        {"070309", 1, 1},   {"07032009", 2, 1}, {"030709", 3, 1},   {"03072009", 4, 1}, {"310209", 1, 1},
        {"320109", 1, 0},   {"001209", 1, 0},   {"071309", 1, 0},   {"130709", 3, 0},   {"0703091", 1, 0},
        {"07030", 1, 0},    {"07 309", 1, 0},   {"070309", 2, 0},   {"070309", 5, 0},   {"", 1, 0},
    };
    for (const DateCase& c : dates) {
        EXPECT_EQ(ut_ValidDate(c.text, c.form), c.result) << c.text << " form " << c.form;
    }
    // Form 2 is a twelve-hour clock that ends at 11:59:59, so 120000 fails. A point may follow the
    // six digits, with or without digits after it.
    struct TimeCase {
        const char* text;
        int form;
        int result;
    } times[] = {
        {"235959", 1, 1},   {"235959.5", 1, 1}, {"235959.", 1, 1},  {"235959.123", 1, 1}, {"120000", 2, 0},
        {"115959", 2, 1},   {"240000", 1, 0},   {"126000", 1, 0},   {"120060", 1, 0},     {"235959.5a", 1, 0},
        {"235959a", 1, 0},  {"23595", 1, 0},    {"", 1, 0},         {"120000", 3, 0},     {"12:00:00", 1, 0},
    };
    for (const TimeCase& c : times) {
        EXPECT_EQ(ut_ValidTime(c.text, c.form), c.result) << c.text << " form " << c.form;
    }
}

} // namespace
