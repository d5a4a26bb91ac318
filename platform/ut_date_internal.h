// Month lengths shared by the date utilities.
#pragma once

#include <cstdint>

namespace ut_internal {

constexpr uint32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of a month (1..12) of a packed two-digit year: leap when the two
// digits are divisible by 4.
constexpr uint32_t packedMonthLength(uint32_t month, uint32_t year)
{
    return (month == 2 && year % 4 == 0) ? 29 : kMonthDays[month - 1];
}

} // namespace ut_internal
