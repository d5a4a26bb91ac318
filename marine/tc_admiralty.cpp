// The admiralty simplified harmonic sum: the M2 and S2 groups with their
// inferred companions, the K1 and O1 groups and the two shallow-water terms,
// its series and its search for the next high or low water.
#include "marine/tc_engine.h"
#include "marine/tc_fixed.h"

namespace {

constexpr uint32_t kProbeStep = 600;      // s, until the height moves
constexpr uint32_t kBracketStep = 10800;  // s, coarse bracket
constexpr uint32_t kSearchSpan = 144000;  // s, 40 hours
constexpr uint32_t kFinalBracket = 180;   // s

// Sums go through unsigned values because signed overflow is undefined in C++; here 0x7FFFFFFF + 1
// simply becomes the lowest negative number.
int32_t wrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t wrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
// An integer times a fixed value, wrapping.
int32_t wrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// Fills the astronomical array for the station's UTC and prepares the pairs.
void prepare(const AdmiraltyTideParams* params, AdmiraltySets* sets, uint32_t t)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, t - static_cast<uint32_t>(params->stationOffset));
    ba_set_tide_data(sets, values);
}

// The difference is taken in 64 bits so that a time before the last refresh comes out negative;
// the search moves backwards as well as forwards. A distance of exactly the limit still counts as
// fresh.
bool stale(uint32_t refreshTime, uint32_t t)
{
    const int64_t moved = int64_t{t} - refreshTime;
    return moved > TC_REFRESH_SECONDS || moved < -int64_t{TC_REFRESH_SECONDS};
}

// The height at t, the pairs prepared again by the 1800-s rule.
int32_t heightAt(const AdmiraltyTideParams* params, AdmiraltySets* sets, uint32_t* refreshTime, uint32_t t)
{
    // The pairs and refreshTime change together; if one were updated without the other, later
    // heights would use pairs prepared for the wrong time.
    if (stale(*refreshTime, t)) {
        prepare(params, sets, t);
        *refreshTime = t;
    }
    return compute_ba_tide(params, sets, t);
}

// Halving the distance avoids the overflow that adding two large times could cause.
uint32_t midpointOf(uint32_t start, uint32_t end) { return start + (end - start) / 2; }

}  // namespace

// Derives every constituent from its group: the phase is shifted by the table's offset and the
// amplitude scaled by its ratio.
void build_single_table(const AdmiraltyTideGroup groups[BA_GROUPS], ConstituentRecord* out,
                        const AdmiraltyElement* table, int rows)
{
    for (int i = 0; i < rows; ++i) {
        const AdmiraltyTideGroup& group = groups[table[i].group];
        out[i].constituent = table[i].constituent;
        out[i].phase = wrapAdd(table[i].phaseOffset, group.phase);
        // The ratio has 16 fraction bits and half a unit is added before the shift. A ratio of
        // 0x8000 with amplitude 101 gives 50.5, stored as 51.
        const uint32_t amplitude = static_cast<uint32_t>(table[i].ratio) * group.amplitude;
        out[i].amplitude = static_cast<uint16_t>((amplitude + 0x8000u) >> 16);
    }
}

// Lays the three tables end to end in one element array, with the pairs in step. The sets point
// into this same AdmiraltySets, so a copy of it would still refer to the original's arrays.
void ba_build_sets(const AdmiraltyTideParams* params, AdmiraltySets* sets)
{
    const struct {
        const AdmiraltyElement* table;
        int rows;
    } kinds[BA_SETS] = {
        {ba_m2_elements, BA_M2_ELEMENTS}, {ba_s2_elements, BA_S2_ELEMENTS}, {ba_simple_elements, BA_SIMPLE_ELEMENTS}};
    int first = 0;
    for (int s = 0; s < BA_SETS; ++s) {
        build_single_table(params->groups, sets->elements + first, kinds[s].table, kinds[s].rows);
        sets->sets[s] = HarmonicSet{0, kinds[s].rows, sets->elements + first, params->stationOffset,
                                    params->localMinusStation};
        sets->setPairs[s] = sets->pairs + first;
        first += kinds[s].rows;
    }
    // The other sets keep a mean of 0, so the mean level enters the height once.
    sets->sets[BA_SET_SIMPLE].mean = int32_t{params->meanLevel} + params->meanLevelCorrection;
}

// Needs ba_build_sets to have run, since that sets the pointers used here.
void ba_set_tide_data(AdmiraltySets* sets, const int32_t values[TC_ASTRO_WORDS])
{
    for (int s = 0; s < BA_SETS; ++s) {
        set_tide_data(&sets->sets[s], values, sets->setPairs[s]);
    }
}

void sum_ba_components(const HarmonicSet* set, const TidePair* pairs, uint32_t t, int32_t* sineSum,
                       int32_t* cosineSum)
{
    *sineSum = compute_primary_derivative(set, pairs, t);
    *cosineSum = wrapAdd(wrapMul(set->mean, TC_FIXED_ONE), sum_variable_components(set, pairs, t));
}

// Adds the M2 and S2 sums, derives the shallow-water terms from the size and angle of that
// combined tide, then adds the simple set and the mean level. The pairs must already be prepared
// for a time near t.
int32_t compute_ba_tide(const AdmiraltyTideParams* params, const AdmiraltySets* sets, uint32_t t)
{
    int32_t sineM = 0;
    int32_t cosineM = 0;
    int32_t sineS = 0;
    int32_t cosineS = 0;
    sum_ba_components(&sets->sets[BA_SET_M2], sets->setPairs[BA_SET_M2], t, &sineM, &cosineM);
    sum_ba_components(&sets->sets[BA_SET_S2], sets->setPairs[BA_SET_S2], t, &sineS, &cosineS);
    const int32_t cosine = wrapAdd(cosineM, cosineS);

    // The combined semidiurnal tide R cos(theta): R in fixed millimetres,
    // r in fixed metres.
    int32_t theta = 0;
    int32_t magnitude = 0;
    cartesian_to_polar(cosine, wrapSub(0, wrapAdd(sineM, sineS)), &theta, &magnitude);
    // Rounds to the nearest, halves away from zero: 1500 gives 2 and -1500 gives -2.
    const int32_t r = magnitude >= 0 ? (magnitude + 500) / 1000 : -((500 - int64_t{magnitude}) / 1000);
    const int32_t q = fixed_square(r);

    const AdmiraltyTideGroup& quarterGroup = params->groups[BA_GROUP_QUARTER];
    const AdmiraltyTideGroup& sixthGroup = params->groups[BA_GROUP_SIXTH];
    const uint32_t th = static_cast<uint32_t>(theta);
    // The quarter-diurnal term grows with the square of the tide and runs at twice its angle; the
    // sixth-diurnal one below takes the cube, r times q, and three times the angle.
    const int32_t quarter =
        fixed_multiply(wrapMul(q, quarterGroup.amplitude),
                       fixed_positive_cos(static_cast<uint32_t>(quarterGroup.phase) + 2u * th));
    const int32_t sixth =
        fixed_multiply(wrapMul(fixed_multiply(r, q), sixthGroup.amplitude),
                       fixed_positive_cos(static_cast<uint32_t>(sixthGroup.phase) + 3u * th));

    const HarmonicSet& simple = sets->sets[BA_SET_SIMPLE];
    int32_t height = wrapAdd(cosine, wrapAdd(quarter, sixth));
    height = wrapAdd(height, sum_variable_components(&simple, sets->setPairs[BA_SET_SIMPLE], t));
    return wrapAdd(height, wrapMul(simple.mean, TC_FIXED_ONE));
}

int32_t ba_compute_primary_tide(const AdmiraltyTideParams* params, uint32_t t)
{
    AdmiraltySets sets;
    ba_build_sets(params, &sets);
    prepare(params, &sets, t);
    // Drops the 16 fraction bits with rounding, giving a whole number.
    return static_cast<int32_t>(fixed_round_shift(compute_ba_tide(params, &sets, t), 16));
}

void ba_compute_primary_tide_array(const AdmiraltyTideParams* params, uint32_t t, uint32_t step, int32_t count,
                                   int32_t* values)
{
    if (count <= 0) {
        return;
    }
    AdmiraltySets sets;
    ba_build_sets(params, &sets);
    prepare(params, &sets, t);
    // Must match the time used in the prepare call just above. With a 600-s step, samples up to t
    // + 1800 share those pairs and the one at t + 2400 renews them.
    uint32_t refreshTime = t;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        values[i] = static_cast<int32_t>(fixed_round_shift(heightAt(params, &sets, &refreshTime, sample), 16));
    }
}

// Tells whether the middle of an interval is at least as high, or as low, as both ends; equal
// heights count. The midpoint and its height are set for either answer, because the caller narrows
// the bracket with them.
bool has_extreme(const AdmiraltyTideParams* params, AdmiraltySets* sets, uint32_t* refreshTime, uint32_t start,
                 uint32_t end, int32_t startHeight, int32_t endHeight, uint32_t* midpoint, int32_t* midpointHeight,
                 int kind)
{
    *midpoint = midpointOf(start, end);
    *midpointHeight = heightAt(params, sets, refreshTime, *midpoint);
    if (kind == TC_HIGH_WATER) {
        return *midpointHeight >= startHeight && *midpointHeight >= endHeight;
    }
    return *midpointHeight <= startHeight && *midpointHeight <= endHeight;
}

void ba_next_primary_tide(TideExtreme* out, const AdmiraltyTideParams* params, uint32_t t)
{
    AdmiraltySets sets;
    ba_build_sets(params, &sets);
    prepare(params, &sets, t);
    uint32_t refreshTime = t;
    const int32_t h0 = compute_ba_tide(params, &sets, t);
    const uint32_t limit = t + kSearchSpan;

    // The first move of the height gives the kind.
    uint32_t f = t + kProbeStep;
    int32_t h = 0;
    // A flat stretch is stepped over until the height differs from the starting one.
    for (;; f += kProbeStep) {
        if (f >= limit) {
            *out = {TC_NO_EXTREME, f};
            return;
        }
        h = heightAt(params, &sets, &refreshTime, f);
        if (h != h0) {
            break;
        }
    }
    // A height that first rises leads to a high water, one that first falls to a low water.
    const int kind = h0 > h ? TC_LOW_WATER : TC_HIGH_WATER;

    // Coarse bracket [a, l] around f, where the trend turns.
    uint32_t a = f - kProbeStep;
    int32_t e = h0;
    uint32_t l = 0;
    int32_t m = 0;
    for (;;) {
        l = f + kBracketStep;
        m = heightAt(params, &sets, &refreshTime, l);
        // Stops when the step from f to l is level or goes the other way than the step from a to
        // f. With e = 100, h = 120 and m = 110 the rise has become a fall.
        if (m == h || (m < h) != (h < e)) {
            break;
        }
        // No turn yet: all three points move one step on, keeping their heights.
        a = f;
        e = h;
        f = l;
        h = m;
        if (f >= limit) {
            *out = {TC_NO_EXTREME, l};
            return;
        }
    }

    // Halving to 180 s around the centre f.
    while (l - a > kFinalBracket) {
        uint32_t p = 0;
        int32_t hp = 0;
        // Tries the left half first. If its midpoint is the extreme, f becomes the right end and
        // the midpoint the new centre.
        if (has_extreme(params, &sets, &refreshTime, a, f, e, h, &p, &hp, kind)) {
            l = f;
            m = h;
            f = p;
            h = hp;
            continue;
        }
        // Otherwise the left end moves in to that midpoint, and the right half is tried.
        a = p;
        e = hp;
        uint32_t p2 = 0;
        int32_t hp2 = 0;
        if (has_extreme(params, &sets, &refreshTime, f, l, h, m, &p2, &hp2, kind)) {
            a = f;
            e = h;
            f = p2;
            h = hp2;
        } else {
            // Neither midpoint beats the centre, so f stays and the bracket has closed in from
            // both sides.
            l = p2;
            m = hp2;
        }
    }

    // The vertex of the parabola through the three points.
    const int32_t denominator = wrapSub(wrapAdd(e, m), wrapAdd(h, h));
    // Zero means the three heights lie on a line and there is no vertex; f is kept as it is.
    if (denominator != 0) {
        // The shift is (e - m) / (e + m - 2h) times half of f - a. With heights 10, 14, 12 and f -
        // a = 80 that is -2 / -6 * 40, about 13 s later, towards the higher neighbour.
        const int64_t offset = int64_t{fixed_divide(wrapSub(e, m), denominator)} * ((f - a) / 2);
        // A negative shift works too, since the unsigned addition wraps and moves f back.
        f += static_cast<uint32_t>(fixed_round_shift(offset, 16));
    }
    *out = {kind, f};
}
