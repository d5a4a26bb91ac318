// Roundings of the 3D view: nearest(v), the integer nearest to v with halves
// away from zero (1.0 added when v is positive, 0.5 taken off, truncated),
// in the precision of its argument. A value beyond the 32-bit range gives
// the range's end, not a number 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

template <typename Real>
inline int32_t v3d_Saturate(Real v)
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<Real>(2147483648.0)) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= static_cast<Real>(-2147483648.0)) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

// v truncated to 64 bits, the range's end beyond it, NaN 0.
inline int64_t v3d_Saturate64(double v)
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (v <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(v);
}

inline int32_t v3d_Nearest(double v) { return v3d_Saturate(v > 0 ? (v + 1.0) - 0.5 : v - 0.5); }
inline int32_t v3d_NearestF(float v) { return v3d_Saturate(v > 0 ? (v + 1.0f) - 0.5f : v - 0.5f); }
