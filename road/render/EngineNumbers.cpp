/*
 * Turns computed and scanned values into int32 coordinates and factors by fixed rounding and range
 * rules. The scale, middle and square helpers all round through nearest_int32, so halves fall the
 * same way in each. No state is kept between calls.
 */
#include "road/render/EngineNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

int32_t nearest_int32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    constexpr double kLeast = std::numeric_limits<int32_t>::min();
    const double rounded = std::round(value);
    // 2.5 gives 3 and -2.5 gives -3. The limits are tested before the cast, which is undefined for
    // a double outside int32.
    if (rounded >= kMost) {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= kLeast) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

int32_t held_int32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t scale_factor_of(int64_t screen, int64_t map)
{
    if (map == 0) {
        return std::numeric_limits<int32_t>::max();
    }
    // 480 pixels over 60000 units give 80.
    const float factor = static_cast<float>(screen) / static_cast<float>(map) * 10000.0f;
    return nearest_int32(factor);
}

int32_t middle_of(int32_t a, int32_t b)
{
    return nearest_int32(static_cast<float>(int64_t{a} + b) * 0.5f);
}

tagMAPRECT centred_square(int32_t cx, int32_t cy, int32_t side)
{
    // Side 5 gives half 3, so the rectangle spans 6.
    const int64_t half = nearest_int32(side * 0.5);
    return {static_cast<int32_t>(cx - half), static_cast<int32_t>(cy + half), static_cast<int32_t>(cx + half),
            static_cast<int32_t>(cy - half)};
}

int32_t scan_integers(const std::string& text, int32_t* out, int32_t count)
{
    const char* at = text.c_str();
    int32_t stored = 0;
    while (stored < count) {
        while (*at == ' ' || (*at >= '\t' && *at <= '\r')) {
            ++at;
        }
        // A sign without a digit ends the scan: "7 -x" stores 7 and returns 1.
        const char* digits = at + (*at == '+' || *at == '-' ? 1 : 0);
        if (*digits < '0' || *digits > '9') {
            break;
        }
        char* end = nullptr;
        // strtoll holds a value past 64 bits at the nearest end.
        const long long value = std::strtoll(at, &end, 10);
        out[stored++] = static_cast<int32_t>(value);
        at = end;
    }
    return stored;
}
