// Angles, prepared pairs, sums, periods and rate ratios of a component set.
#include "marine/tc_engine.h"
#include "marine/tc_fixed.h"

namespace {

// x / 2^s rounded: ((x >> (s - 1)) + 1) >> 1; s = 0 leaves x.
uint32_t shiftRounded(uint32_t x, uint32_t s)
{
    return s == 0 ? x : ((x >> (s - 1)) + 1u) >> 1;
}

// The two rows' d brought to one scale: the larger-k side shifted right.
void commonScale(const TideConstituent& a, const TideConstituent& b, uint32_t* da, uint32_t* db)
{
    *da = a.d;
    *db = b.d;
    if (b.k >= a.k) {
        *db = shiftRounded(b.d, b.k - a.k);
    } else {
        *da = shiftRounded(a.d, a.k - b.k);
    }
}

// The high 64 bits of a 64 x 64-bit product.
uint64_t multiplyHigh(uint64_t a, uint64_t b)
{
#ifdef __SIZEOF_INT128__
    return static_cast<uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64);
#else
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t low = a0 * b0, cross0 = a0 * b1, cross1 = a1 * b0;
    const uint64_t middle = (low >> 32) + (cross0 & 0xFFFFFFFFu) + (cross1 & 0xFFFFFFFFu);
    return a1 * b1 + (cross0 >> 32) + (cross1 >> 32) + (middle >> 32);
#endif
}

template <int32_t (*Trig)(uint32_t)>
int32_t sumComponents(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    uint32_t sum = 0;
    for (int32_t i = 0; i < set->count; ++i) {
        const int32_t angle = compute_angle(set->table[i].constituent, pairs[i].y, t);
        sum += static_cast<uint32_t>(fixed_multiply(Trig(static_cast<uint32_t>(angle)), pairs[i].x));
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

int32_t compute_angle(uint32_t constituent, int32_t offset, uint32_t t)
{
    // With e = (t 2^k) mod d, the 17 bits of restoring division in
    // fixed_long_ratio(e, d) are floor(e 2^17 / d) = floor(t 2^(k+17) / d) mod
    // 2^17, and the ratio is those bits rounded to 16: (bits + 1) >> 1. The
    // quotient floor(t rest / d) comes from the reciprocal, one short at most.
    const TideSpeed& speed = tc_ConstituentSpeed(constituent);
    const uint64_t x = uint64_t{t} * speed.rest;
    uint64_t q = multiplyHigh(x, speed.reciprocal);
    if (x - q * speed.d >= speed.d) {
        ++q;
    }
    const uint32_t bits = (t * speed.whole + static_cast<uint32_t>(q)) & 0x1FFFFu;
    return static_cast<int32_t>(static_cast<uint32_t>(offset) + ((bits + 1u) >> 1));
}

void set_tide_data(const HarmonicSet* set, const int32_t values[TC_ASTRO_WORDS], TidePair* pairs)
{
    for (int32_t i = 0; i < set->count; ++i) {
        const ConstituentRecord& element = set->table[i];
        const TideConstituent& row = tc_ConstituentRow(element.constituent);
        pairs[i].x = static_cast<int32_t>(element.amplitude * static_cast<uint32_t>(values[row.fSlot]));
        pairs[i].y = static_cast<int32_t>(row.v0 + static_cast<uint32_t>(values[TC_ANGLE_BASE + row.uSlot]) -
                                          static_cast<uint32_t>(element.phase) + TC_TURN);
    }
}

int32_t sum_variable_components(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    return sumComponents<fixed_positive_cos>(set, pairs, t);
}

int32_t compute_primary_derivative(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    return sumComponents<fixed_positive_sin>(set, pairs, t);
}

uint32_t min_period_index(uint32_t a, uint32_t b)
{
    const TideConstituent& ra = tc_ConstituentRow(a);
    const TideConstituent& rb = tc_ConstituentRow(b);
    uint32_t da = 0;
    uint32_t db = 0;
    commonScale(ra, rb, &da, &db);
    return db < da || (db == da && ra.k <= rb.k) ? b : a;
}

uint32_t search_min_period(const HarmonicSet* set)
{
    if (set->count <= 0) {
        return 0;
    }
    uint32_t shortest = set->table[0].constituent;
    for (int32_t i = 1; i < set->count; ++i) {
        shortest = min_period_index(shortest, set->table[i].constituent);
    }
    return shortest;
}

void compute_component_ratios(const HarmonicSet* set, uint32_t reference, int32_t* ratios)
{
    const TideConstituent& ref = tc_ConstituentRow(reference);
    for (int32_t i = 0; i < set->count; ++i) {
        const TideConstituent& row = tc_ConstituentRow(set->table[i].constituent);
        uint32_t periodRef = 0;
        uint32_t period = 0;
        commonScale(ref, row, &periodRef, &period);
        ratios[i] = fixed_long_ratio(periodRef, period);
    }
}
