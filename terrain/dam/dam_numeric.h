// The library's conversions into fixed values (1/8 m): round8 through
// single precision, trunc8 through double precision, and the rounding and
// ceiling the tile set-up uses. Values come from card files, so every
// conversion saturates to the 32-bit range and NaN gives 0.
#pragma once

#include "chart/ch2_math.h"

#include <cmath>
#include <cstdint>

// v to single precision, t = (int)(v x 16), then (t + 1) >> 1.
inline int32_t Dam_Round8(double v)
{
    const int64_t t = ch2_Trunc(static_cast<double>(ch2_Float(v)) * 16.0);
    return static_cast<int32_t>((t + 1) >> 1);
}

// (int)(v x 8.0) in double precision.
inline int32_t Dam_Trunc8(double v) { return ch2_Trunc(v * 8.0); }

// Nearest integer, halves away from zero.
inline int32_t Dam_RoundHalfAway(double v) { return ch2_Trunc(std::round(v)); }

// Truncated, plus 1 when a fraction remains.
inline int32_t Dam_RoundUp(double v)
{
    const int32_t t = ch2_Trunc(v);
    return static_cast<double>(t) != v && !std::isnan(v) && t < INT32_MAX ? t + 1 : t;
}
