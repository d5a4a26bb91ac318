// The astronomical array of a moment: node factors and nodal phase
// corrections interpolated from the sampled tables.
#include "marine/tc_engine.h"
#include "marine/tc_fixed.h"

namespace {

// T[i] + rounded((T[i+1] - T[i]) r / 2^shift) at t; from the last sample on
// the last sample.
int32_t interpolate(const int32_t* table, int samples, unsigned shift, uint32_t t)
{
    const uint32_t i = t >> shift;
    // Also guards table[i + 1] below, which would run past the end for the last sample.
    if (i >= static_cast<uint32_t>(samples - 1)) {
        return table[samples - 1];
    }
    const int64_t r = t & ((1u << shift) - 1u);
    // The difference is widened to 64 bits before the multiplication, as the product with r can
    // exceed 32 bits. Halfway between samples 100 and 200 the result is 150.
    return table[i] + static_cast<int32_t>(fixed_round_shift((int64_t{table[i + 1]} - table[i]) * r, shift));
}

// Angle words wrap as the device's 32-bit words do.
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// This is 2^16, so adding whole turns leaves the low 16 bits of an angle word unchanged.
constexpr int32_t kTurn = 0x10000;

}  // namespace

void compute_global_tide_data(int32_t values[TC_ASTRO_WORDS], uint32_t t)
{
    // Interpolated slots come first, since the products and angles below are built from them.
    for (const TideCoefficient& c : coefficient_table) {
        values[c.slot] = interpolate(c.table, TC_SAMPLES, TC_SAMPLE_SHIFT, t);
    }
    for (const TideCoefficient& c : coefficient_large_table) {
        values[c.slot] = interpolate(c.table, TC_FINE_SAMPLES, TC_FINE_SAMPLE_SHIFT, t);
    }

    values[0] = TC_FIXED_ONE;
    values[2] = fixed_multiply(65007, values[7]);  // Mf's factor: 0.99193 of formula 79's
    values[13] = fixed_square(values[3]);
    values[24] = fixed_square(values[6]);
    // Reads slot 24 just set, so it holds the fourth power of slot 6.
    values[33] = fixed_square(values[24]);
    for (const TideCoefficientOp& op : coefficient_multiplication_table) {
        // Entries run in table order, so one may use a product stored by an earlier one. The same
        // holds for the sums in coefficient_addition_table.
        values[op.dst] = fixed_multiply(values[op.a], values[op.b]);
    }
    values[23] = fixed_multiply(values[19], fixed_square(values[11]));
    values[28] = fixed_square(values[20]);

    const int32_t xi = values[37];
    const int32_t nu = values[38];
    const int32_t twoXi = add(xi, xi);
    // u is a view into values, not a separate array; the last assignments address slots by their
    // absolute index again.
    int32_t* u = values + TC_ANGLE_BASE;
    u[0] = 0;
    u[1] = sub(kTurn, twoXi);
    u[2] = sub(kTurn, nu);
    u[3] = values[39];
    u[4] = values[40];
    u[5] = add(values[42], kTurn);
    u[6] = sub(kTurn, values[42]);
    u[7] = values[41];
    u[8] = add(sub(twoXi, nu), kTurn);
    u[9] = add(sub(nu, twoXi), kTurn);
    for (const TideCoefficientOp& op : coefficient_addition_table) {
        u[op.dst] = add(u[op.a], u[op.b]);
    }
    values[84] = add(sub(values[62], values[54]), kTurn);
    values[80] = add(sub(values[49], values[56]), 3 * kTurn);
    values[81] = add(values[57], add(values[47], values[47]));
    values[82] = sub(add(xi, values[56]), nu);
    values[83] = add(sub(values[62], values[47]), 2 * kTurn);
    values[79] = sub(3 * kTurn, values[56]);
}
