// Moving a DDMMYY date by days over the two-digit years' calendar: years
// wrap from 99 to 00 and back.
#include "road/gui/DateArithmetic.h"

#include <cmath>

namespace {

// Entry 0 is a filler so that the month number indexes the table directly; callers must pass a
// month from 1 to 12.
constexpr int64_t kMonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int64_t lengthOf(int64_t month, int64_t year)
{
    return month == 2 && date_IsLeapYear(static_cast<int32_t>(year)) ? 29 : kMonthLengths[month];
}

// The date's day, month and year, the month and the day made valid.
struct Date {
    int64_t day;
    int64_t month;
    int64_t year;

    // Splits the number by remainders: 150324 gives day 15, month 3 and year 24. The month is
    // settled first because the day's limit depends on it. Day 0 is kept, so one day forward from
    // 0 gives 10100, the first of January 00.
    explicit Date(double value)
    {
        // Only a finite value in range converts; anything else reads as 0.
        const double whole = std::isfinite(value) && std::fabs(value) < 1e15 ? std::trunc(value) : 0.0;
        const auto x = static_cast<int64_t>(whole);
        month = x % 10000 / 100;
        if (month < 1 || month > 12) {
            month = 1;
        }
        year = x % 100;
        day = x / 10000;
        if (day < 0 || day > lengthOf(month, year)) {
            day = 1;
        }
    }
    double Value() const { return static_cast<double>(day * 10000 + month * 100 + year); }
    void NextMonth()
    {
        if (++month > 12) {
            month = 1;
            year = year == 99 ? 0 : year + 1;
        }
    }
    void PreviousMonth()
    {
        if (--month < 1) {
            month = 12;
            year = year == 0 ? 99 : year - 1;
        }
    }
};

} // namespace

int32_t date_IsLeapYear(int32_t year)
{
    return year % 100 != 0 ? (year % 4 == 0 ? 1 : 0) : (year % 400 == 0 ? 1 : 0);
}

double date_AddDaysForward(double* date, int32_t days)
{
    Date moved(*date);
    // The total counts from the start of the month, and each full month is taken off it. 280224
    // plus 2 days makes 30, one more than 29, so the result is 10324.
    int64_t total = int64_t{days} + moved.day;
    while (total > lengthOf(moved.month, moved.year)) {
        total -= lengthOf(moved.month, moved.year);
        moved.NextMonth();
    }
    moved.day = total;
    *date = moved.Value();
    return *date;
}

double date_AddDays(double* date, int32_t days)
{
    // Zero days returns the number untouched, without the correction of a bad month or day that
    // the other paths make.
    if (days == 0) {
        return *date;
    }
    if (days > 0) {
        return date_AddDaysForward(date, days);
    }
    Date moved(*date);
    // Widened before the minus, since the lowest int32_t has no positive counterpart in 32 bits.
    int64_t back = -int64_t{days};
    bool monthEnd = false;
    // Each round goes back to the last day of the previous month. 50324 less 10 days uses up 5 to
    // reach 29 February, and the remaining 5 give 240224.
    while (back >= moved.day && !monthEnd) {
        back -= moved.day;
        moved.PreviousMonth();
        moved.day = lengthOf(moved.month, moved.year);
        monthEnd = back == 0;
    }
    if (!monthEnd) {
        moved.day -= back;
    }
    *date = moved.Value();
    return *date;
}
