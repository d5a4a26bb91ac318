// Heights of a primary harmonic station.
#include "marine/tc_tide.h"

#include "marine/tc_fixed.h"
#include "marine/tc_records.h"
#include "marine/tc_trend.h"

#include <algorithm>
#include <cstdlib>

// Predicts tide heights from a set of harmonic constituents and finds high and low waters as sign
// changes of the height's derivative. Pairs are built for one time and reused for nearby ones,
// with a reference time travelling beside them to show when they are stale. The extreme searches
// scale those pairs into derivative pairs, probe forwards or backwards in three-hour steps, then
// hand a bracket to search_zero. The TC_ wrappers convert caller time to station time and back,
// and scale millimetres to metres. They also serve the admiralty curve by passing its functions to
// the same templates.
void tc_PrepareValues(const HarmonicSet* set, uint32_t t, TidePair* pairs)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, t);
    set_tide_data(set, values, pairs);
}

int32_t tc_HeightWith(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    // The mean is widened and scaled by 65536 to match the 16 fraction bits of the constituents'
    // sum, so rounding happens once, on the total. A mean of 1500 with a sum of 32768 stands for
    // 1500.5 and gives 1501.
    const int64_t sum = int64_t{set->mean} * 65536 + sum_variable_components(set, pairs, t);
    return static_cast<int32_t>(fixed_round_shift(sum, 16));
}

namespace {

constexpr auto prepare = tc_PrepareValues;
constexpr auto height = tc_HeightWith;

}  // namespace

HarmonicSet tc_BoundedSet(const HarmonicSet* set)
{
    HarmonicSet copy = *set;
    // Callers keep their pairs in stack arrays of BP_CONSTITUENTS entries, so this clamp stops a
    // larger count from running past them. A negative count becomes 0.
    copy.count = copy.count < 0 ? 0 : copy.count > BP_CONSTITUENTS ? BP_CONSTITUENTS : copy.count;
    return copy;
}

int32_t compute_primary_tide(const HarmonicSet* given, uint32_t t)
{
    const HarmonicSet set = tc_BoundedSet(given);
    TidePair pairs[BP_CONSTITUENTS];
    prepare(&set, t, pairs);
    return height(&set, pairs, t);
}

void compute_primary_tide_array(const HarmonicSet* given, uint32_t t, uint32_t step, int32_t count, int32_t* heights)
{
    if (count <= 0) {
        return;
    }
    const HarmonicSet bound = tc_BoundedSet(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    prepare(set, t, pairs);
    uint32_t reference = t;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        // With a step of 600 and t = 0, the samples at 0 to 1800 share the first pairs and the one
        // at 2400 prepares new ones, because a distance of exactly 1800 s is still accepted.
        if (std::llabs(int64_t{sample} - int64_t{reference}) > TC_REFRESH_SECONDS) {
            prepare(set, sample, pairs);
            reference = sample;
        }
        heights[i] = height(set, pairs, sample);
    }
}

// ---- Extremes ----

namespace {

constexpr uint32_t kScanStep = 600;
// A bracket is noticed only when its two ends differ in sign. Two zeros inside one probe step
// would leave the signs equal and go unseen, so the step has to stay shorter than the spacing of
// neighbouring extremes.
constexpr uint32_t kProbeStep = 10800;
constexpr uint32_t kWindow = 144000;
constexpr uint32_t kLastStart = 4294823296u;  // start + 40 h would overflow
constexpr uint32_t kLinearEnd = 60;

bool sameSign(int32_t a, int32_t b)
{
    return tc_SameSign(a, b);
}

bool far(uint32_t a, uint32_t b)
{
    return tc_Stale(a, b);
}

constexpr TCSetupOperation setupTide = tc_SetupTideDerivative;
constexpr TCEvaluateOperation evaluateTide = tc_EvaluateTideDerivative;

// The derivative at t, the pairs set up again beyond 1800 s.
int32_t derivativeAt(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs, uint32_t* reference, uint32_t t)
{
    // The reference moves together with the pairs. It is shared with search_zero, so a refresh
    // made while probing is still known during the refinement, and the other way round.
    if (far(t, *reference)) {
        setup_derivative(set, ratios, pairs, t);
        *reference = t;
    }
    return evaluate_tide_derivative(set, pairs, t);
}

// round(f x vlo / (vlo - vhi)) seconds.
uint32_t secantOffset(uint32_t f, int32_t vlo, int32_t vhi)
{
    // The subtraction is done unsigned because signed overflow would be undefined. For f = 60, vlo
    // = 300 and vhi = -100 the span is 400, the quotient 0.75 and the offset 45 s.
    const auto span = static_cast<int32_t>(static_cast<uint32_t>(vlo) - static_cast<uint32_t>(vhi));
    const int32_t q = fixed_divide(vlo, span);
    const int64_t d = fixed_round_shift(int64_t{f} * q, 16);
    // Clamping to 0..f keeps the offset inside the bracket.
    return d < 0 ? 0u : d > int64_t{f} ? f : static_cast<uint32_t>(d);
}

}  // namespace

bool tc_SameSign(int32_t a, int32_t b)
{
    return (a >= 0 && b >= 0) || (a < 0 && b < 0);
}

bool tc_Stale(uint32_t a, uint32_t b)
{
    // Widening to 64 bits before subtracting lets the difference go negative, so the order of the
    // two times does not matter.
    return std::llabs(int64_t{a} - int64_t{b}) > TC_REFRESH_SECONDS;
}

void tc_SetupTideDerivative(const void* model, const int32_t* ratios, TidePair* pairs, uint32_t t)
{
    // The cast from void is unchecked: the model handed to search_zero with this operation must be
    // a HarmonicSet.
    setup_derivative(static_cast<const HarmonicSet*>(model), ratios, pairs, t);
}

int32_t tc_EvaluateTideDerivative(const void* model, const TidePair* pairs, uint32_t t)
{
    return evaluate_tide_derivative(static_cast<const HarmonicSet*>(model), pairs, t);
}

void compute_derivative_coefficients(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs)
{
    for (int32_t i = 0; i < set->count; ++i) {
        // The scaling is done in place, so it may run only once per preparation; a second run
        // would apply the ratios twice. Pairs scaled this way no longer serve tc_HeightWith.
        pairs[i].x = fixed_multiply(pairs[i].x, ratios[i]);
    }
}

void setup_derivative(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs, uint32_t t)
{
    prepare(set, t, pairs);
    compute_derivative_coefficients(set, ratios, pairs);
}

int32_t evaluate_tide_derivative(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    return compute_primary_derivative(set, pairs, t);
}

uint32_t search_zero(const void* model, const int32_t* scratch, TidePair* pairs, uint32_t* reference, uint32_t lo,
                     uint32_t hi, int32_t vlo, int32_t vhi, TCSetupOperation setup, TCEvaluateOperation evaluate)
{
    // Throughout the loop vlo and vhi are the values at lo and hi and have opposite signs, so a
    // zero stays enclosed.
    for (;;) {
        const uint32_t f = hi - lo;
        if (f <= kLinearEnd) {
            return lo + secantOffset(f, vlo, vhi);
        }
        const uint32_t d = secantOffset(f, vlo, vhi);
        // The guess is one third midpoint and two thirds secant, which places it between about f/6
        // and 5f/6. Each pass therefore cuts a fair part off the bracket even when the secant
        // clings to one end. With f = 10800 and d = 8100 it is lo + 7200.
        uint32_t g = lo + static_cast<uint32_t>((uint64_t{f / 2} + 2u * uint64_t{d}) / 3u);
        if (g <= lo || g >= hi) {
            g = lo + f / 2;
        }
        if (far(g, *reference)) {
            setup(model, scratch, pairs, g);
            *reference = g;
        }
        const int32_t v = evaluate(model, pairs, g);
        if (v == 0) {
            return g;
        }
        // The guess replaces the end whose sign it shares, which keeps the signs at the two ends
        // opposite.
        if (sameSign(v, vlo)) {
            lo = g;
            vlo = v;
        } else {
            hi = g;
            vhi = v;
        }
    }
}

void next_primary_tide(TideExtreme* out, const HarmonicSet* given, uint32_t start, int32_t* ratios)
{
    const HarmonicSet bound = tc_BoundedSet(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    compute_component_ratios(set, search_min_period(set), ratios);
    setup_derivative(set, ratios, pairs, start);
    uint32_t reference = start;
    *out = TideExtreme{TC_NO_EXTREME, start};
    // The result already says "no extreme" at start, so this return leaves a complete answer. From
    // here on start + kWindow fits in 32 bits.
    if (start >= kLastStart) {
        return;
    }
    const uint32_t end = start + kWindow;
    uint32_t p = start;
    int32_t b = evaluate_tide_derivative(set, pairs, p);
    // A zero derivative at start gives no direction, so the search moves on in 600 s steps until
    // the tide rises or falls. Starting exactly on a high water thus leads to the low water after
    // it.
    while (b == 0 && p < end) {
        p = p + kScanStep < end ? p + kScanStep : end;
        b = derivativeAt(set, ratios, pairs, &reference, p);
    }
    if (b == 0) {
        out->time = p;
        return;
    }
    // A positive derivative means a falling tide, so the turn ahead is a low water.
    const int kind = b > 0 ? TC_LOW_WATER : TC_HIGH_WATER;
    for (;;) {
        const uint32_t q = p + kProbeStep;
        const int32_t w = derivativeAt(set, ratios, pairs, &reference, q);
        if (w == 0) {
            *out = TideExtreme{kind, q};
            return;
        }
        if (!sameSign(b, w)) {
            // A crossing whose probe ends at or past the window is reported as none, with time
            // showing where the search stopped. Without a flat start the 13th probe lies 140400 s
            // on and counts, while the 14th, at 151200 s, is beyond the 144000 s window.
            if (q < end) {
                *out = TideExtreme{kind, search_zero(set, ratios, pairs, &reference, p, q, b, w, setupTide, evaluateTide)};
            } else {
                out->time = q;
            }
            return;
        }
        p = q;
        b = w;
        if (q >= end) {
            out->time = q;
            return;
        }
    }
}

void previous_primary_tide(TideExtreme* out, const HarmonicSet* given, uint32_t start, int32_t* ratios)
{
    const HarmonicSet bound = tc_BoundedSet(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    compute_component_ratios(set, search_min_period(set), ratios);
    setup_derivative(set, ratios, pairs, start);
    uint32_t reference = start;
    *out = TideExtreme{TC_NO_EXTREME, start};
    // An earlier start would make the unsigned limit wrap below zero.
    if (start < kWindow) {
        return;
    }
    const uint32_t limit = start - kWindow;
    uint32_t p = start;
    int32_t w = evaluate_tide_derivative(set, pairs, p);
    while (w == 0 && p > limit) {
        p = p - kScanStep > limit ? p - kScanStep : limit;
        w = derivativeAt(set, ratios, pairs, &reference, p);
    }
    if (w == 0) {
        out->time = p;
        return;
    }
    // The rule is the reverse of the forward search: a tide falling at p has come from a high
    // water.
    const int kind = w > 0 ? TC_HIGH_WATER : TC_LOW_WATER;
    for (;;) {
        // Stops before the next probe would wrap below zero. From start = 144000, thirteen probes
        // lead down to 3600, where the search ends without an extreme.
        if (p < kProbeStep) {
            out->time = p;
            return;
        }
        const uint32_t q = p - kProbeStep;
        const int32_t e = derivativeAt(set, ratios, pairs, &reference, q);
        if (e == 0) {
            *out = TideExtreme{kind, q};
            return;
        }
        if (!sameSign(e, w)) {
            // The bracket runs from the earlier time q to the later p, so e belongs to lo and w to
            // hi.
            if (q > limit) {
                *out = TideExtreme{kind, search_zero(set, ratios, pairs, &reference, q, p, e, w, setupTide, evaluateTide)};
            } else {
                out->time = q;
            }
            return;
        }
        p = q;
        w = e;
        if (q <= limit) {
            out->time = q;
            return;
        }
    }
}

bool is_null_tide_extreme(const TideExtreme* extreme)
{
    return extreme->kind == TC_NO_EXTREME;
}

namespace {

// Successive extremes on the caller's clock: next(model, t, ratios) finds
// one, height(model, t) gives its millimetres.
template <typename Model, typename Next, typename Height>
void nextExtremes(const Model* model, int32_t localMinusStation, uint32_t callerSeconds, TCSample* out,
                  int32_t count, int32_t* ratios, Next next, Height height)
{
    uint32_t t = tc_CallerToStation(callerSeconds, localMinusStation);
    for (int32_t i = 0; i < count; ++i) {
        TideExtreme extreme{};
        next(&extreme, model, t, ratios);
        out[i].kind = static_cast<uint8_t>(extreme.kind);
        out[i].time = static_cast<int32_t>(tc_StationToCaller(extreme.time, localMinusStation));
        out[i].height = height(model, extreme.time) * 0.001;
        // Skipping three hours keeps the next search from finding the same extreme again; one
        // found at 100000 restarts at 110800. After an empty search, time is where that search
        // ended, so the series carries on from there.
        t = extreme.time + kProbeStep;
    }
}

// Drops the unused ratios so that the admiralty search fits the call nextExtremes makes.
void nextAdmiralty(TideExtreme* out, const AdmiraltyTideParams* params, uint32_t t, int32_t*)
{
    ba_next_primary_tide(out, params, t);
}

}  // namespace

void TC_next_primary_tides(const HarmonicSet* set, uint32_t callerSeconds, TCSample* out, int32_t count,
                           int32_t* ratios)
{
    nextExtremes(set, set->localMinusStation, callerSeconds, out, count, ratios, next_primary_tide,
                 compute_primary_tide);
}

void TC_compute_primary_tide_array(const HarmonicSet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                   TCSample* out, int32_t* values, int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    tc_TrendSamples(set, set->localMinusStation, callerSeconds, step, count, out, values, compute_primary_tide_array);
    // A lone sample has no neighbour and was compared with 0, so its trend is replaced by the
    // direction of the next extreme. Anything but a low water ahead, including no extreme at all,
    // gives flood.
    if (count == 1) {
        TideExtreme next{};
        next_primary_tide(&next, set, tc_CallerToStation(callerSeconds, set->localMinusStation), ratios);
        out[0].kind = next.kind == TC_LOW_WATER ? TC_KIND_EBB : TC_KIND_FLOOD;
    }
}

void TC_ba_next_primary_tides(const AdmiraltyTideParams* params, uint32_t callerSeconds, TCSample* out,
                              int32_t count, int32_t* ratios)
{
    nextExtremes(params, params->localMinusStation, callerSeconds, out, count, ratios, nextAdmiralty,
                 ba_compute_primary_tide);
}

void TC_ba_compute_primary_tide_array(const AdmiraltyTideParams* params, uint32_t callerSeconds, uint32_t step,
                                      int32_t count, TCSample* out, int32_t* values, int32_t*)
{
    if (count > 0) {
        tc_TrendSamples(params, params->localMinusStation, callerSeconds, step, count, out, values,
                     ba_compute_primary_tide_array);
    }
}

void search_next_tide_extreme(TCExtremeEntry* out, const HarmonicSet* set, uint32_t t, int32_t* ratios)
{
    // With no extreme found, the entry still holds the height at the time where the search
    // stopped, so kind must be checked before value is used. The corrected time starts equal to
    // the reference time.
    TideExtreme extreme{};
    next_primary_tide(&extreme, set, t, ratios);
    *out = TCExtremeEntry{extreme.time, extreme.time, extreme.kind, compute_primary_tide(set, extreme.time), 0};
}

void search_previous_tide_extreme(TCExtremeEntry* out, const HarmonicSet* set, uint32_t t, int32_t* ratios)
{
    TideExtreme extreme{};
    previous_primary_tide(&extreme, set, t, ratios);
    *out = TCExtremeEntry{extreme.time, extreme.time, extreme.kind, compute_primary_tide(set, extreme.time), 0};
}
