/*
 * Turns distances, speeds and times into short texts and reports the code of the unit chosen, in
 * most cases converting the caller's value on the way. fmt_Distance and fmt_LengthWithUnit share
 * formatDistance, which converts to the unit system first, then picks the small or the big unit by
 * size, and rounds and prints last. Floating-point values printed whole pass through fmt_ToInt32,
 * so huge or NaN input still gives a defined number. The clock behind fmt_TimeHM is the one
 * variable kept between calls, and fmt_SetClock replaces it.
 */
#include "road/core/UnitFormat.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

int64_t systemClock() { return static_cast<int64_t>(std::time(nullptr)); }

FmtClock g_clock = systemClock;

bool hasBuffer(const char* text, size_t size) { return text && size > 0; }

// Nearest integer in the current rounding mode (half to even by default).
double roundNearest(double value) { return std::nearbyint(value); }

// Cuts the fraction off rather than rounding: 12.9 prints 12. Callers that want the nearest
// integer pass the value through roundNearest first.
void printWhole(char* text, size_t size, double value)
{
    std::snprintf(text, size, "%ld", static_cast<long>(fmt_ToInt32(value)));
}

void printTenths(char* text, size_t size, double value) { std::snprintf(text, size, "%1.1f", value); }

// A distance in metres, left in the unit of the text, with the code of the
// small unit below the threshold; tenths chooses one decimal under 100 big
// units (and yards rounded to tens) over whole units throughout.
int formatDistance(double& value, uint16_t unitMode, int16_t& code, char* text, size_t size, bool tenths)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    double perBig = 0;
    int16_t small = 0, big = 0;
    if (unitMode == UNITS_METRIC) {
        perBig = 1000.0;
        small = UNIT_METRES;
        big = UNIT_KM;
    } else if (unitMode == UNITS_IMPERIAL) {
        value /= FMT_METRES_PER_YARD;
        perBig = FMT_YARDS_PER_MILE;
        small = UNIT_YARDS;
        big = UNIT_MILES;
    } else {
        return 1;
    }
    // The limit is 1000 m or 1760 yd, and a value equal to it already takes the big unit: 950 m
    // prints 950 in metres, while 1000 m prints 1.0 in kilometres when tenths is set.
    if (value < perBig) {
        if (!tenths) {
            value = roundNearest(value);
            printWhole(text, size, value);
        } else if (unitMode == UNITS_IMPERIAL) {
            // Only the printed number is rounded to tens, not the caller's value: 1500 m is 1627.6
            // yd, cut to 1627 and printed as 1630, while value keeps 1627.6.
            int32_t yards = fmt_ToInt32(value);
            fmt_RoundToTens(yards);
            printWhole(text, size, yards);
        } else {
            printWhole(text, size, value);
        }
        code = small;
        return 1;
    }
    value /= perBig;
    // Exactly 100 still gets its decimal: 100000 m prints 100.0, but 100400 m prints 100 and
    // leaves 100 in value.
    if (!tenths || value > 100.0) {
        value = roundNearest(value);
        printWhole(text, size, value);
    } else {
        printTenths(text, size, value);
    }
    code = big;
    return 1;
}

} // namespace

int32_t fmt_ToInt32(double value)
{
    // NaN fails both comparisons below and would reach the cast, where converting it to an integer
    // is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // The limits are tested before the cast, because converting a double outside the 32-bit range
    // is undefined behaviour.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

void fmt_ConvertUnits(double& value, int16_t from, int16_t to)
{
    if (value == 0.0) {
        return;
    }
    if (from == UNIT_KM) {
        if (to == UNIT_MILES) {
            value /= FMT_KM_PER_MILE;
        } else if (to == UNIT_METRES) {
            value *= 1000.0;
        }
    } else if (from == UNIT_METRES) {
        if (to == UNIT_KM) {
            value /= 1000.0;
        } else if (to == UNIT_MILES) {
            value /= FMT_METRES_PER_MILE;
        } else if (to == UNIT_YARDS) {
            value /= FMT_METRES_PER_YARD;
        }
    }
}

// The last digit decides, with 5 going up: 14 gives 10, 15 gives 20 and 6 gives 10, while 3 stays
// 3 so that a short distance does not turn into 0.
int32_t fmt_RoundToTens(int32_t& value)
{
    const int32_t before = value;
    if (value <= 0) {
        value = 0;
    } else if (value > 5) {
        const int32_t m = static_cast<int32_t>(std::fmod(static_cast<double>(value), 10.0));
        // Held in 64 bits because rounding up can pass the limit: 2147483645 first becomes
        // 2147483650, then drops to 2147483640.
        int64_t rounded = value;
        if (m >= 5) {
            rounded += 10 - m;
        } else {
            rounded -= m;
        }
        // The few values just below the 32-bit limit round down instead.
        if (rounded > std::numeric_limits<int32_t>::max()) {
            rounded -= 10;
        }
        value = static_cast<int32_t>(rounded);
    }
    return before;
}

int fmt_Distance(double& metres, uint16_t unitMode, int16_t& code, char* text, size_t size)
{
    return formatDistance(metres, unitMode, code, text, size, true);
}

int fmt_LengthWithUnit(double& metres, uint16_t unitMode, int16_t& code, char* text, size_t size)
{
    return formatDistance(metres, unitMode, code, text, size, false);
}

int fmt_Speed(float& kmh, uint16_t unitMode, int16_t& code, char* text, size_t size)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    if (unitMode == UNITS_METRIC) {
        std::snprintf(text, size, "%2.1f", static_cast<double>(kmh));
        code = UNIT_KMH;
    } else if (unitMode == UNITS_IMPERIAL) {
        // The caller's variable holds mph from here on, so passing it in again would convert it
        // twice. 100 km/h becomes about 63.8.
        kmh = static_cast<float>(static_cast<double>(kmh) / FMT_KM_PER_MILE);
        std::snprintf(text, size, "%2.1f", static_cast<double>(kmh));
        code = UNIT_MPH;
    }
    // An unknown unit system also ends here with 1 though text and code were left alone, so the
    // result tells only that there was a buffer.
    return 1;
}

int fmt_SpeedWhole(float kmh, uint16_t unitMode, int16_t& code, char* text, size_t size)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    double speed = static_cast<double>(kmh);
    if (unitMode == UNITS_METRIC) {
        code = UNIT_KMH;
    } else if (unitMode == UNITS_IMPERIAL) {
        speed /= FMT_KM_PER_MILE;
        code = UNIT_MPH;
    } else {
        return 1;
    }
    printWhole(text, size, roundNearest(speed));
    return 1;
}

int fmt_ConvertSpeed(float& kmh, uint16_t unitMode, int16_t& code)
{
    if (unitMode == UNITS_METRIC) {
        code = UNIT_KMH;
    } else if (unitMode == UNITS_IMPERIAL) {
        kmh = static_cast<float>(static_cast<double>(kmh) / FMT_KM_PER_MILE);
        code = UNIT_MPH;
    }
    return 1;
}

int fmt_Feet(double& metres, int16_t unit, int16_t& code, char* text, size_t size)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    if (unit != UNIT_YARDS) {
        return 1;
    }
    // Three feet to the yard: 10 m is 10.85 yd or 32.55 ft, printed as 32, and the caller keeps
    // the 32.55.
    metres = metres / FMT_METRES_PER_YARD * 3.0;
    std::snprintf(text, size, "%d", static_cast<int>(fmt_ToInt32(metres)));
    code = UNIT_YARDS;
    return 1;
}

int32_t MetresToFeet(int32_t metres) { return fmt_ToInt32(static_cast<double>(metres) * FMT_FEET_PER_METRE); }

int fmt_DurationHM(int32_t seconds, char* text, size_t size)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    // Hours do not wrap at 24, as this is a duration: 3725 s prints 01:02 and 90000 s prints
    // 25:00.
    std::snprintf(text, size, "%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60));
    return seconds != 0 ? 1 : 0;
}

int fmt_TimeHMS(int32_t seconds, char* text, size_t size)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    // The seconds past the last full hour: 3725 leaves 125, which gives 2 minutes and 5 seconds,
    // printed as 01:02:05.
    const int32_t rest = seconds % 3600;
    std::snprintf(text, size, "%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(rest / 60),
                  static_cast<int>(rest % 60));
    return seconds != 0 ? 1 : 0;
}

int fmt_TimeHM(int32_t seconds, char* text, size_t size)
{
    if (!hasBuffer(text, size)) {
        return 0;
    }
    // The zone is read again each time, so that a changed one shows at once.
    tzset();
    const std::time_t at = static_cast<std::time_t>(g_clock() + seconds);
    std::tm local{};
    // The conversion fails when the year does not fit the tm structure. The text is emptied then,
    // so that the caller does not show an earlier one.
    if (!localtime_r(&at, &local)) {
        text[0] = '\0';
        return 0;
    }
    std::snprintf(text, size, "%02d:%02d", local.tm_hour, local.tm_min);
    return 1;
}

void fmt_SetClock(FmtClock clock) { g_clock = clock ? clock : systemClock; }
