// Heights of a primary harmonic station.
#include "marine/tc_tide.h"

#include "marine/tc_fixed.h"
#include "marine/tc_records.h"

#include <algorithm>
#include <cstdlib>

namespace {

void prepare(const HarmonicSet* set, uint32_t t, TidePair* pairs)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, t);
    set_tide_data(set, values, pairs);
}

int32_t height(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    const int64_t sum = int64_t{set->mean} * 65536 + sum_variable_components(set, pairs, t);
    return static_cast<int32_t>(fixed_round_shift(sum, 16));
}

}  // namespace

// The set with its count held to the pair table (a loaded set never
// holds more).
HarmonicSet bounded(const HarmonicSet* set)
{
    HarmonicSet copy = *set;
    copy.count = copy.count < 0 ? 0 : copy.count > BP_CONSTITUENTS ? BP_CONSTITUENTS : copy.count;
    return copy;
}

int32_t compute_primary_tide(const HarmonicSet* given, uint32_t t)
{
    const HarmonicSet set = bounded(given);
    TidePair pairs[BP_CONSTITUENTS];
    prepare(&set, t, pairs);
    return height(&set, pairs, t);
}

void compute_primary_tide_array(const HarmonicSet* given, uint32_t t, uint32_t step, int32_t count, int32_t* heights)
{
    if (count <= 0) {
        return;
    }
    const HarmonicSet bound = bounded(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    prepare(set, t, pairs);
    uint32_t reference = t;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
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
constexpr uint32_t kProbeStep = 10800;
constexpr uint32_t kWindow = 144000;
constexpr uint32_t kLastStart = 4294823296u;  // start + 40 h would overflow
constexpr uint32_t kLinearEnd = 60;

bool sameSign(int32_t a, int32_t b)
{
    return (a >= 0 && b >= 0) || (a < 0 && b < 0);
}

bool far(uint32_t a, uint32_t b)
{
    return std::llabs(int64_t{a} - int64_t{b}) > TC_REFRESH_SECONDS;
}

void setupTide(const void* model, const int32_t* ratios, TidePair* pairs, uint32_t t)
{
    setup_derivative(static_cast<const HarmonicSet*>(model), ratios, pairs, t);
}

int32_t evaluateTide(const void* model, const TidePair* pairs, uint32_t t)
{
    return evaluate_tide_derivative(static_cast<const HarmonicSet*>(model), pairs, t);
}

// The derivative at t, the pairs set up again beyond 1800 s.
int32_t derivativeAt(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs, uint32_t* reference, uint32_t t)
{
    if (far(t, *reference)) {
        setup_derivative(set, ratios, pairs, t);
        *reference = t;
    }
    return evaluate_tide_derivative(set, pairs, t);
}

// round(f x vlo / (vlo - vhi)) seconds.
uint32_t secantOffset(uint32_t f, int32_t vlo, int32_t vhi)
{
    const auto span = static_cast<int32_t>(static_cast<uint32_t>(vlo) - static_cast<uint32_t>(vhi));
    const int32_t q = fixed_divide(vlo, span);
    const int64_t d = fixed_round_shift(int64_t{f} * q, 16);
    return d < 0 ? 0u : d > int64_t{f} ? f : static_cast<uint32_t>(d);
}

}  // namespace

void compute_derivative_coefficients(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs)
{
    for (int32_t i = 0; i < set->count; ++i) {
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
    for (;;) {
        const uint32_t f = hi - lo;
        if (f <= kLinearEnd) {
            return lo + secantOffset(f, vlo, vhi);
        }
        const uint32_t d = secantOffset(f, vlo, vhi);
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
    const HarmonicSet bound = bounded(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    compute_component_ratios(set, search_min_period(set), ratios);
    setup_derivative(set, ratios, pairs, start);
    uint32_t reference = start;
    *out = TideExtreme{TC_NO_EXTREME, start};
    if (start >= kLastStart) {
        return;
    }
    const uint32_t end = start + kWindow;
    uint32_t p = start;
    int32_t b = evaluate_tide_derivative(set, pairs, p);
    while (b == 0 && p < end) {
        p = p + kScanStep < end ? p + kScanStep : end;
        b = derivativeAt(set, ratios, pairs, &reference, p);
    }
    if (b == 0) {
        out->time = p;
        return;
    }
    const int kind = b > 0 ? TC_LOW_WATER : TC_HIGH_WATER;
    for (;;) {
        const uint32_t q = p + kProbeStep;
        const int32_t w = derivativeAt(set, ratios, pairs, &reference, q);
        if (w == 0) {
            *out = TideExtreme{kind, q};
            return;
        }
        if (!sameSign(b, w)) {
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
    const HarmonicSet bound = bounded(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    compute_component_ratios(set, search_min_period(set), ratios);
    setup_derivative(set, ratios, pairs, start);
    uint32_t reference = start;
    *out = TideExtreme{TC_NO_EXTREME, start};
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
    const int kind = w > 0 ? TC_HIGH_WATER : TC_LOW_WATER;
    for (;;) {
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

void TC_next_primary_tides(const HarmonicSet* set, uint32_t callerSeconds, TCSample* out, int32_t count,
                           int32_t* ratios)
{
    uint32_t t = tc_CallerToStation(callerSeconds, set->localMinusStation);
    for (int32_t i = 0; i < count; ++i) {
        TideExtreme extreme{};
        next_primary_tide(&extreme, set, t, ratios);
        out[i].kind = static_cast<uint8_t>(extreme.kind);
        out[i].time = static_cast<int32_t>(tc_StationToCaller(extreme.time, set->localMinusStation));
        out[i].height = compute_primary_tide(set, extreme.time) * 0.001;
        t = extreme.time + kProbeStep;
    }
}

void TC_compute_primary_tide_array(const HarmonicSet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                   TCSample* out, int32_t* values, int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    const uint32_t start = tc_CallerToStation(callerSeconds, set->localMinusStation);
    int32_t previous = 0;
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, BP_SAMPLE_SLOTS);
        const uint32_t from = start + static_cast<uint32_t>(done) * step;
        compute_primary_tide_array(set, from, step, chunk, values);
        for (int32_t i = 0; i < chunk; ++i) {
            TCSample& sample = out[done + i];
            sample.time = static_cast<int32_t>(callerSeconds + static_cast<uint32_t>(done + i) * step);
            sample.height = values[i] * 0.001;
            sample.kind = previous >= values[i] ? TC_KIND_EBB : TC_KIND_FLOOD;
            previous = values[i];
        }
        done += chunk;
    }
    if (count >= 2) {
        out[0].kind = out[1].kind;
    } else {
        TideExtreme next{};
        next_primary_tide(&next, set, start, ratios);
        out[0].kind = next.kind == TC_LOW_WATER ? TC_KIND_EBB : TC_KIND_FLOOD;
    }
}
