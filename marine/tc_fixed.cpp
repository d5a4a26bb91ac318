// Fixed-point multiplication, division, ratio, square and square root.
#include "marine/tc_fixed.h"

// Does signed 16.16 arithmetic in integers. Products, quotients and squares are formed on unsigned
// magnitudes, so wrapping is defined and both signs round alike. Division adds a long-division
// fraction to an integer quotient. The square root scales its argument into the table's range and,
// for large arguments, calls the division for its Newton step.
const int32_t sqrt_scale[TC_SQRT_SCALES] = {1, 2, 4, 8, 16, 32, 64, 128, 256};

namespace {

uint32_t magnitude(int32_t v)
{
    // Unsigned subtraction also covers INT32_MIN, whose magnitude 0x80000000 has no positive
    // int32_t.
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

int32_t withSign(uint32_t result, bool negative)
{
    return static_cast<int32_t>(negative && result != 0 ? 0u - result : result);
}

// The product of two magnitudes without the low bytes' product (wraps past
// 32 bits).
uint32_t multiplyMagnitudes(uint32_t a, uint32_t b)
{
    const uint32_t ah = a >> 8;
    const uint32_t al = a & 0xFFu;
    const uint32_t bh = b >> 8;
    const uint32_t bl = b & 0xFFu;
    // The dropped al * bl is worth less than one unit of the result; 128 rounds the cross terms.
    // 1.5 * 1.5 gives 384 * 384 = 147456, which is 2.25.
    return ah * bh + ((al * bh + ah * bl + 128u) >> 8);
}

// The table interpolation of the square root at u (0x10000 <= u < 0x40000).
uint32_t sqrtTable(uint32_t u)
{
    const uint32_t i = u >> 10;
    const int32_t low = sqrt_array[i];
    const int32_t step = sqrt_array[i + 1] - low;
    return static_cast<uint32_t>(low + ((step * static_cast<int32_t>(u & 1023u) + 512) >> 10));
}

}  // namespace

int64_t fixed_round_shift(int64_t v, unsigned k)
{
    const int64_t half = int64_t{1} << (k - 1);
    return v >= 0 ? (v + half) >> k : -((half - v) >> k);
}

int32_t fixed_multiply(int32_t a, int32_t b)
{
    return withSign(multiplyMagnitudes(magnitude(a), magnitude(b)), (a < 0) != (b < 0));
}

int32_t fixed_long_ratio(uint32_t a, uint32_t b)
{
    // 64 bits, because doubling a remainder near a large b would overflow 32.
    uint64_t remainder = a;
    uint32_t bits = 0;
    for (int i = 0; i < 17; ++i) {
        remainder <<= 1;
        bits <<= 1;
        if (remainder >= b) {
            remainder -= b;
            bits |= 1u;
        }
    }
    return static_cast<int32_t>((bits >> 1) + (bits & 1u));
}

int32_t fixed_divide(int32_t a, int32_t b)
{
    const uint32_t ua = magnitude(a);
    const uint32_t ub = magnitude(b);
    if (ub == 0) {
        return 0;  // no caller divides by 0
    }
    const uint32_t q = ua / ub;
    // Added, not ORed: the rounded fraction can reach 65536 and must carry into the quotient. 7 /
    // 2 gives 3 * 65536 + 32768.
    const uint32_t result = (q << 16) + static_cast<uint32_t>(fixed_long_ratio(ua - q * ub, ub));
    return withSign(result, (a < 0) != (b < 0));
}

int32_t fixed_square(int32_t a)
{
    const uint32_t ua = magnitude(a);
    const uint32_t ah = ua >> 8;
    const uint32_t al = ua & 0xFFu;
    return static_cast<int32_t>(ah * ah + ((ah * al + 64u) >> 7));
}

int32_t fixed_square_root(int32_t a)
{
    // Zero would never leave the scaling loop below, since shifting leaves it 0.
    if (a == 0) {
        return 0;
    }
    uint32_t u = static_cast<uint32_t>(a);
    unsigned i = 0;
    if (u >= 0x40000u) {
        while (u > 0xFFFFFu) {
            u = (u + 8u) >> 4;
            i += 2;
        }
        while (u >= 0x40000u) {
            u = (u + 2u) >> 2;
            i += 1;
        }
        // For 9.0, u becomes 2.25 and i is 1, so the estimate is 2 * 1.5 = 3.0 and its mean with
        // 9.0 / 3.0 stays 3.0.
        const uint32_t estimate = static_cast<uint32_t>(sqrt_scale[i]) * sqrtTable(u);
        const uint32_t sum = estimate + static_cast<uint32_t>(fixed_divide(a, static_cast<int32_t>(estimate)));
        return static_cast<int32_t>((sum + 1u) >> 1);
    }
    while (u < 0x4000u) {
        u <<= 4;
        i += 2;
    }
    unsigned j = 0;
    if (u < 0x10000u) {
        u <<= 2;
        j = 1;
    }
    const uint32_t r = sqrtTable(u);
    // fixed_round_shift needs a shift of at least 1.
    if (i + j == 0) {
        return static_cast<int32_t>(r);
    }
    return static_cast<int32_t>(fixed_round_shift(r, i + j));
}
