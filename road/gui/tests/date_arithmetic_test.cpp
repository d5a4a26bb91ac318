// DDMMYY dates moved by days: month ends, leap years (00 among them), the
// wrap between 99 and 00, invalid months and days, and every day of
// 2000-2069 stepped forward and back against the standard calendar.
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/DateArithmetic.h"

#include <chrono>

namespace {

struct Move {
    double from;
    int32_t days;
    double to;
};

TEST(DateArithmetic, MovesOverMonthEndsLeapYearsAndTheCenturyWrap)
{
    const Move moves[] = {
        {10300, -1, 290200},  // 1 March 2000: 00 is a leap year
        {10301, -1, 280201},
        {10304, -1, 290204},
        {311299, 1, 10100},   // 99 wraps to 00
        {10100, -1, 311299},  // and back
        {50600, -5, 310500},  // the last day of the month before
        {50600, -4, 10600},
        {50600, -6, 300500},
        {280204, 1, 290204},
        {280203, 1, 10303},
        {150604, 0, 150604},
        {150604, 365, 150605},
        {150604, -366, 150603},
        {10105, -366, 10104},
        {311204, 31, 310105},
        {311204, 32, 10205},
        {10113, -1, 311212},  // month 13 counts as January
        {10013, 1, 20113},    // month 0 too
        {320104, 1, 20104},   // a day past the month is the 1st
        {300204, 0, 300204},  // nothing moved, nothing mended
    };
    for (const Move& move : moves) {
        double date = move.from;
        EXPECT_EQ(date_AddDays(&date, move.days), move.to) << move.from << " " << move.days;
        EXPECT_EQ(date, move.to) << move.from << " " << move.days;
    }
    double date = 10304;
    EXPECT_EQ(date_AddDaysForward(&date, 59), 290404);
    EXPECT_EQ(date, 290404);
}

TEST(DateArithmetic, LeapYearsOfTwoDigitYears)
{
    for (int32_t year = 0; year < 100; ++year) {
        EXPECT_EQ(date_IsLeapYear(year), year % 4 == 0 ? 1 : 0) << year;
    }
}

TEST(DateArithmetic, EveryDayOfTheCenturyAgainstTheCalendar)
{
    using namespace std::chrono;
    auto ddmmyy = [](const year_month_day& d) {
        return static_cast<unsigned>(d.day()) * 10000.0 + static_cast<unsigned>(d.month()) * 100.0 +
               static_cast<int>(d.year()) % 100;
    };
    for (sys_days day = sys_days(2000y / January / 1); day < sys_days(2070y / January / 1); day += days(1)) {
        const double today = ddmmyy(year_month_day(day));
        for (const int32_t step : {1, -1, 45, -45, 400, -400}) {
            const sys_days target = day + days(step);
            if (target < sys_days(2000y / January / 1) || target >= sys_days(2070y / January / 1)) {
                continue;
            }
            double date = today;
            ASSERT_EQ(date_AddDays(&date, step), ddmmyy(year_month_day(target))) << today << " " << step;
        }
    }
}

} // namespace
