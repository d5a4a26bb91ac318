// Reversing currents of a primary harmonic station.
#include "marine/tc_current.h"

#include "marine/tc_fixed.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kScanStep = 600;
constexpr uint32_t kProbeStep = 3600;
constexpr uint32_t kReportWindow = 108000;  // 30 hours
constexpr uint32_t kSearchWindow = 144000;  // 40 hours
// Latest start for which start + kSearchWindow still fits in 32 bits.
constexpr uint32_t kLastStart = 0xFFFFFFFFu - kSearchWindow;
constexpr int32_t kTen = 10 * TC_FIXED_ONE;

constexpr auto prepareValues = tc_PrepareValues;

// Keeps the low 32 bits, so a sum too large for int32 wraps as two's complement instead of
// overflowing.
int32_t wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// From 16.16 to a whole number.
int32_t rounded(int32_t v)
{
    return static_cast<int32_t>(fixed_round_shift(v, 16));
}

}  // namespace

// The plain case adds the mean in 64 bits and wraps once. The hydraulic case takes the root of the
// sum's size and gives it back its sign. With a sum of -4.0 and mean 1, the root is -2.0, times
// ten -20.0, plus the mean -19.0, and the final factor of ten gives -190.0.
int32_t evaluate_primary_current(const void* model, const TidePair* pairs, uint32_t t)
{
    const auto* current = static_cast<const CurrentSet*>(model);
    const HarmonicSet* set = &current->set;
    const int32_t sum = sum_variable_components(set, pairs, t);
    const int64_t mean = int64_t{set->mean} * 65536;
    if (!current->hydraulic) {
        return wrap(sum + mean);
    }
    const int32_t magnitude = sum < 0 ? wrap(-int64_t{sum}) : sum;
    // Negating INT32_MIN wraps to itself, so a magnitude still negative here is replaced by the
    // largest value before the root is taken.
    int32_t root = fixed_square_root(magnitude < 0 ? INT32_MAX : magnitude);
    if (sum < 0) {
        root = -root;
    }
    return wrap((int64_t{fixed_multiply(root, kTen)} + mean) * 10);
}

// Has the setup signature search_zero calls; the ratios go unused because only derivative pairs
// need them.
void setup_primary_current(const void* model, const int32_t*, TidePair* pairs, uint32_t t)
{
    prepareValues(&static_cast<const CurrentSet*>(model)->set, t, pairs);
}

int32_t compute_primary_current(const CurrentSet* given, uint32_t t)
{
    CurrentSet set = *given;
    // The bounded copy holds the constituent count to the size of the local pair table, and the
    // caller's set stays untouched.
    set.set = tc_BoundedSet(&given->set);
    TidePair pairs[BP_CONSTITUENTS];
    prepareValues(&set.set, t, pairs);
    return rounded(evaluate_primary_current(&set, pairs, t));
}

// Pairs are prepared at t and kept until a sample lies more than 1800 s from their reference. With
// a step of 600 s, samples 0 to 3 share the first pairs and sample 4, at 2400 s, prepares new
// ones.
void compute_primary_current_array(const CurrentSet* given, uint32_t t, uint32_t step, int32_t count, int32_t* speeds)
{
    if (count <= 0) {
        return;
    }
    CurrentSet set = *given;
    set.set = tc_BoundedSet(&given->set);
    TidePair pairs[BP_CONSTITUENTS];
    prepareValues(&set.set, t, pairs);
    uint32_t reference = t;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        if (tc_Stale(sample, reference)) {
            prepareValues(&set.set, sample, pairs);
            reference = sample;
        }
        speeds[i] = rounded(evaluate_primary_current(&set, pairs, sample));
    }
}

// Moves to a start where speed and derivative are both non-zero, then probes hour by hour for a
// sign change of either and refines it with search_zero. Speed is tested first, so an hour holding
// both a slack and an extreme gives the slack.
void next_primary_current(CurrentEvent* out, const CurrentSet* given, uint32_t start, int32_t* ratios)
{
    CurrentSet current = *given;
    current.set = tc_BoundedSet(&given->set);
    const HarmonicSet* set = &current.set;
    compute_component_ratios(set, search_min_period(set), ratios);
    TidePair values[BP_CONSTITUENTS];
    TidePair slopes[BP_CONSTITUENTS];
    prepareValues(set, start, values);
    setup_derivative(set, ratios, slopes, start);
    uint32_t reference = start;
    *out = CurrentEvent{TC_NO_CURRENT_EVENT, start};
    // Leaves kind 8 at the start time already stored in out.
    if (start > kLastStart) {
        return;
    }
    // Both values at t, the pairs evaluated again beyond 1800 s.
    auto at = [&](uint32_t t, int32_t* v, int32_t* d) {
        // Both pair tables share one reference time, so they must be refreshed together.
        if (tc_Stale(t, reference)) {
            prepareValues(set, t, values);
            setup_derivative(set, ratios, slopes, t);
            reference = t;
        }
        *v = evaluate_primary_current(&current, values, t);
        // The derivative is that of the harmonic sum even for a hydraulic station: the signed root
        // rises with the sum, so both peak at the same times.
        if (d != nullptr) {
            *d = evaluate_tide_derivative(set, slopes, t);
        }
    };
    const uint32_t report = start + kReportWindow;
    const uint32_t end = start + kSearchWindow;
    uint32_t p = start;
    int32_t v = 0;
    int32_t d = 0;
    at(p, &v, &d);
    // A zero has no sign to compare, so an event exactly at the start is stepped over. A current
    // that stays zero ends this loop at report, and the first probe past it then yields kind 8.
    while ((v == 0 || d == 0) && p < report) {
        p = std::min(p + kScanStep, report);
        at(p, &v, &d);
    }
    uint32_t q = p;
    while (p < end) {
        q = p + kProbeStep;
        int32_t w = 0;
        at(q, &w, nullptr);
        // The sign at the left end names the event: speed rising from negative meets slack before
        // flood. A positive derivative means the speed is falling, so the extreme ahead is maximum
        // ebb.
        const int slack = v <= 0 ? TC_SLACK_BEFORE_FLOOD : TC_SLACK_BEFORE_EBB;
        const int extreme = d > 0 ? TC_MAX_EBB : TC_MAX_FLOOD;
        CurrentEvent found{TC_NO_CURRENT_EVENT, q};
        if (w == 0) {
            found.kind = slack;
        } else if (!tc_SameSign(v, w)) {
            found = CurrentEvent{slack, search_zero(&current, ratios, values, &reference, p, q, v, w,
                                                    setup_primary_current, evaluate_primary_current)};
        } else {
            int32_t e = 0;
            // The second call adds the derivative, needed only when the speed kept its sign.
            at(q, &w, &e);
            if (e == 0) {
                found.kind = extreme;
            } else if (!tc_SameSign(d, e)) {
                // The value pairs follow the derivative pairs' reference.
                uint32_t slopeReference = reference;
                found = CurrentEvent{extreme, search_zero(set, ratios, slopes, &slopeReference, p, q, d, e,
                                                          tc_SetupTideDerivative, tc_EvaluateTideDerivative)};
            } else {
                // No sign changed, so q becomes the new left end. Both w and e are non-zero here,
                // which keeps the next sign tests valid.
                p = q;
                v = w;
                d = e;
                continue;
            }
        }
        // Events from 30 hours on are not reported.
        *out = q >= report ? CurrentEvent{TC_NO_CURRENT_EVENT, q} : found;
        return;
    }
    // The kind is still 8 from the start; only the time moves to the last probe.
    out->time = q;
}

// Uses the tide search on the current's harmonic set: a high water of the sum is a maximum flood,
// a low water a maximum ebb. The speed itself comes from the current model, hydraulic root
// included.
void search_next_current_extreme(TCExtremeEntry* out, const CurrentSet* set, uint32_t t, int32_t* ratios)
{
    TideExtreme extreme{};
    next_primary_tide(&extreme, &set->set, t, ratios);
    *out = TCExtremeEntry{extreme.time, extreme.time, extreme.kind, compute_primary_current(set, extreme.time), 0};
}

void search_previous_current_extreme(TCExtremeEntry* out, const CurrentSet* set, uint32_t t, int32_t* ratios)
{
    TideExtreme extreme{};
    previous_primary_tide(&extreme, &set->set, t, ratios);
    *out = TCExtremeEntry{extreme.time, extreme.time, extreme.kind, compute_primary_current(set, extreme.time), 0};
}

uint16_t tc_CurrentDirection(int32_t speed, uint16_t flood, uint16_t ebb)
{
    // Widened to 64 bits so that INT32_MIN has a magnitude. A speed of -99 gives 0, -100 gives the
    // ebb direction.
    if (std::llabs(int64_t{speed}) < TC_DIRECTION_SPEED) {
        return 0;
    }
    return speed < 0 ? ebb : flood;
}

// Zero counts as flood. A speed of -1234 becomes kind ebb with 1.234 knots.
void tc_CurrentSample(TCCurrentSample* out, uint32_t callerSeconds, int32_t speed, uint16_t flood, uint16_t ebb)
{
    out->time = static_cast<int32_t>(callerSeconds);
    out->kind = speed < 0 ? TC_KIND_EBB : TC_KIND_FLOOD;
    out->direction = tc_CurrentDirection(speed, flood, ebb);
    out->speed = static_cast<double>(std::llabs(int64_t{speed})) * 0.001;
}

// Predicts on the station's clock but stamps samples on the caller's. The values scratch must hold
// BP_SAMPLE_SLOTS entries, or count if that is smaller.
void TC_compute_primary_current_array(const CurrentSet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                      TCCurrentSample* out, int32_t* values, int32_t*)
{
    const int32_t localMinusStation = set->set.localMinusStation;
    const uint32_t start = tc_CallerToStation(callerSeconds, localMinusStation);
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, BP_SAMPLE_SLOTS);
        // Each chunk starts at its own offset from start, so the samples run on evenly across
        // chunks.
        compute_primary_current_array(set, start + static_cast<uint32_t>(done) * step, step, chunk, values);
        for (int32_t i = 0; i < chunk; ++i) {
            tc_CurrentSample(&out[done + i], callerSeconds + static_cast<uint32_t>(done + i) * step, values[i],
                             set->flood, set->ebb);
        }
        done += chunk;
    }
}

// Unlike the sampled series, kind here is the raw event kind and speed keeps its sign. A search
// without an event still fills its slot, with kind 8 and the speed at the time the search
// returned.
void TC_next_primary_currents(const CurrentSet* set, uint32_t callerSeconds, TCCurrentSample* out, int32_t count,
                              int32_t* ratios)
{
    const int32_t localMinusStation = set->set.localMinusStation;
    uint32_t t = tc_CallerToStation(callerSeconds, localMinusStation);
    for (int32_t i = 0; i < count; ++i) {
        CurrentEvent event{};
        next_primary_current(&event, set, t, ratios);
        const int32_t v = compute_primary_current(set, event.time);
        out[i].kind = static_cast<uint8_t>(event.kind);
        out[i].time = static_cast<int32_t>(tc_StationToCaller(event.time, localMinusStation));
        out[i].speed = v * 0.001;
        out[i].direction = tc_CurrentDirection(v, set->flood, set->ebb);
        // Starting an hour later keeps the search from finding the same event again.
        t = event.time + kProbeStep;
    }
}
