// Fixed-point sine, cosine, arctangent, distance and polar form.
#include "marine/tc_fixed.h"

namespace {

// Tables of 9-bit interpolation (arctangent and distance) take ratios of
// 0 .. 1.0.
uint32_t clampRatio(int32_t r)
{
    // The cap at 65536 keeps the index u >> 9 at 128 or less, so reading i + 1 ends on entry 129,
    // the last.
    return r < 0 ? 0u : r > TC_FIXED_ONE ? static_cast<uint32_t>(TC_FIXED_ONE) : static_cast<uint32_t>(r);
}

}  // namespace

int32_t fixed_positive_sin(uint32_t angle)
{
    const uint32_t s = angle & 0xFFFFu;
    const uint32_t i = s >> 7;
    const int32_t f = static_cast<int32_t>(s & 127u);
    const int32_t step = sin_array[i + 1] - sin_array[i];
    // step is negative where the sine falls, hence the signed rounding shift.
    return sin_array[i] + static_cast<int32_t>(fixed_round_shift(int64_t{step} * f, 7));
}

int32_t fixed_positive_cos(uint32_t angle)
{
    // A sum past a full turn needs no reduction, as the sine keeps only the low 16 bits.
    return fixed_positive_sin(angle + TC_RIGHT_ANGLE);
}

int32_t fixed_reduced_atan(int32_t r)
{
    const uint32_t u = clampRatio(r);
    const uint32_t i = u >> 9;
    const uint32_t f = u & 511u;
    const uint32_t step = static_cast<uint32_t>(atan_array[i + 1] - atan_array[i]);
    return static_cast<int32_t>(atan_array[i] + ((step * f + 256u) >> 9));
}

int32_t fixed_distance(int32_t r)
{
    const uint32_t u = clampRatio(r);
    const uint32_t i = u >> 9;
    const uint32_t f = u & 511u;
    const uint32_t step = static_cast<uint32_t>(distance_array[i + 1] - distance_array[i]);
    return distance_array[i] + static_cast<int32_t>((step * f + 256u) >> 9);
}

void cartesian_to_polar(int32_t x, int32_t y, int32_t* angle, int32_t* magnitude)
{
    const uint32_t ux = x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x);
    const uint32_t uy = y < 0 ? 0u - static_cast<uint32_t>(y) : static_cast<uint32_t>(y);
    int32_t r = 0;
    uint32_t a = 0;
    uint32_t m = 0;
    // Dividing the smaller side by the larger keeps the ratio within 0 .. 1, the range of both
    // tables.
    if (uy < ux) {
        r = fixed_long_ratio(uy, ux);
        a = static_cast<uint32_t>(fixed_reduced_atan(r));
        m = ux;
    } else if (uy == 0) {
        *angle = 0;
        *magnitude = 0;
        return;
    } else {
        r = fixed_long_ratio(ux, uy);
        // The ratio is now measured from the y axis, so the angle is the complement: x = y = 1.0
        // gives 16384 - 8192 = 8192.
        a = TC_RIGHT_ANGLE - static_cast<uint32_t>(fixed_reduced_atan(r));
        m = uy;
    }
    if (x < 0) {
        a = 0x8000u - a;
    }
    // A tiny negative y can round to angle 0; without the second test it would become 65536,
    // outside 0 .. 0xFFFF.
    if (y < 0 && a != 0) {
        a = TC_TURN - a;
    }
    *angle = static_cast<int32_t>(a);
    *magnitude = fixed_multiply(static_cast<int32_t>(m), fixed_distance(r));
}
