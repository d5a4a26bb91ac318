// Fixed-point arithmetic of the tide engine.
//
// Values are signed 16.16 fixed point (65536 = 1.0); angles are fractions of
// a turn, 65536 being a full turn (only the low 16 bits reach the sine and
// cosine). Every result is bit-exact: the extreme searches compare signs and
// the corrections interpolate with these values. Arguments outside the
// ranges stated below give some value, never undefined behaviour; products
// past 32 bits wrap as two's complement.
#pragma once

#include <cstdint>

constexpr int32_t TC_FIXED_ONE = 0x10000;
constexpr uint32_t TC_TURN = 0x10000u;
constexpr uint32_t TC_RIGHT_ANGLE = 0x4000u;

constexpr int TC_SIN_ENTRIES = 513;
constexpr int TC_ATAN_ENTRIES = 130;
constexpr int TC_DISTANCE_ENTRIES = 130;
constexpr int TC_SQRT_ENTRIES = 257;
constexpr int TC_SQRT_SCALES = 9;

// round(65536 sin(2 pi i / 512)), i = 0 .. 512.
extern const int32_t sin_array[TC_SIN_ENTRIES];
// round(65536 atan(i / 128) / 2 pi), i = 0 .. 129 (entry 128 is 8192).
extern const uint16_t atan_array[TC_ATAN_ENTRIES];
// round(65536 sqrt(1 + (i / 128)^2)), i = 0 .. 129.
extern const int32_t distance_array[TC_DISTANCE_ENTRIES];
// round(65536 sqrt(i / 64)), i = 0 .. 256.
extern const int32_t sqrt_array[TC_SQRT_ENTRIES];
// 2^i, i = 0 .. 8.
extern const int32_t sqrt_scale[TC_SQRT_SCALES];

// v / 2^k rounded half away from zero: (v + 2^(k-1)) >> k for v >= 0,
// -((2^(k-1) - v) >> k) otherwise (1 <= k <= 62).
int64_t fixed_round_shift(int64_t v, unsigned k);

// a * b from the magnitudes' high and low bytes, leaving out the product of
// the low bytes (fixed_multiply(1, 1) is 0); negated when exactly one
// operand is negative and the result is not 0.
int32_t fixed_multiply(int32_t a, int32_t b);
// a / b (b not 0): the integer quotient of the magnitudes and the
// remainder's fixed_long_ratio, with the sign rule of fixed_multiply.
int32_t fixed_divide(int32_t a, int32_t b);
// a / b as a 16.16 fraction for 0 <= a <= b: 16 bits of restoring division
// plus a 17th bit added for rounding (a = b gives 65536).
int32_t fixed_long_ratio(uint32_t a, uint32_t b);
// a * a from the magnitude's bytes: Ah^2 + ((Ah Al + 64) >> 7).
int32_t fixed_square(int32_t a);
// sqrt(a) for a >= 0: a table estimate and one Newton step from 4.0 up,
// the scaled table below.
int32_t fixed_square_root(int32_t a);

// Sine and cosine of an angle (low 16 bits) by 7-bit interpolation.
int32_t fixed_positive_sin(uint32_t angle);
int32_t fixed_positive_cos(uint32_t angle);
// atan(r) for 0 <= r <= 1 (16.16) as a fraction of a turn (0 .. 8192), and
// sqrt(1 + r^2) in 16.16, both by 9-bit interpolation. Ratios outside 0 .. 1
// are taken at the nearer end.
int32_t fixed_reduced_atan(int32_t r);
int32_t fixed_distance(int32_t r);
// The polar form of (x, y): the angle from the x axis towards the y axis
// (0 .. 0xFFFF) and the magnitude.
void cartesian_to_polar(int32_t x, int32_t y, int32_t* angle, int32_t* magnitude);
