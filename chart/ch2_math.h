// Numeric helpers of the chart reader: single-precision rounding and
// conversions to 32-bit integers that saturate instead of overflowing
// (values computed from file contents may be anything).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The value rounded to single precision, kept as a double.
inline double ch2_Single(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

inline float ch2_Float(double value) { return static_cast<float>(ch2_Single(value)); }

// Truncated toward zero, saturated to the 32-bit range; NaN gives 0.
inline int32_t ch2_Trunc(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

inline int32_t ch2_Floor(double value) { return ch2_Trunc(std::floor(value)); }

// 2^exponent; exponents far outside the double range give 0 or infinity.
inline double ch2_Pow2(int64_t exponent)
{
    constexpr int64_t kLimit = 4096;
    const int64_t bounded = exponent > kLimit ? kLimit : (exponent < -kLimit ? -kLimit : exponent);
    return std::ldexp(1.0, static_cast<int>(bounded));
}

// The constant the system takes for ln 2 in its zoom and range formulas.
constexpr double CH2_LN2 = 0.69314718;
constexpr double CH2_EPSILON = 2.220446049250313e-16;

inline int32_t ch2_Clamp32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}
