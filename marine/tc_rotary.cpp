// Rotary currents of a primary harmonic station: two components combined
// into a direction and a speed, the speed's extrema and their events.
#include "marine/tc_current.h"

#include "marine/tc_fixed.h"

#include <algorithm>

namespace {

// Sums two harmonic components at a moment and turns the resulting vector into a direction and a
// speed. Speed extrema are found by stepping along the derivative until its sign changes, then
// narrowing to the zero; nearby extrema of one kind are merged and named as flood, ebb or slack
// from the station's flood and ebb directions. Constituent pairs are computed for a reference time
// and reused until tc_Stale reports them too old, so pairs and reference must change together. The
// TC_ functions at the end run this on the caller's clock and fill the samples.
constexpr uint32_t kScanStep = 600;
constexpr uint32_t kProbeStep = 3600;
constexpr uint32_t kReportWindow = 108000;  // 30 hours
constexpr uint32_t kSearchWindow = 144000;  // 40 hours
constexpr uint32_t kLead = 11400;           // events are merged from 3 h 10 min before
constexpr uint32_t kMergeWindow = 10800;
constexpr uint32_t kApart = 600;
constexpr uint32_t kMinimumLook = 3600;  // a minimum takes the direction of the extremum after it
constexpr int32_t kHalfTurn = TC_ARC_TURN / 2;

// The sum is made unsigned so that an overflow wraps, where signed addition would be undefined.
int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The set's mean is in whole units while the sum carries 16 fraction bits, so the mean is scaled
// by 65536 before the two are added.
int32_t componentValue(const CurrentSet* component, const TidePair* pairs, uint32_t t)
{
    return wrapAdd(sum_variable_components(&component->set, pairs, t),
                   static_cast<int32_t>(static_cast<uint32_t>(component->set.mean) * 65536u));
}

// Drops seven low bits with rounding, which keeps the products of derivative and value smaller
// before they are summed.
int32_t roundedShift7(int32_t v)
{
    return static_cast<int32_t>(fixed_round_shift(v, 7));
}

// a lies on the arc going up from lo to hi, both ends included.
bool onArc(int32_t g, int32_t lo, int32_t hi)
{
    // When lo is above hi the arc passes through zero: from 300 to 100, both 350 and 50 lie on it
    // and 200 does not.
    return lo <= hi ? lo <= g && g <= hi : g >= lo || g <= hi;
}

// Recomputes the pairs only when they are stale for t, and then moves the reference to t so that
// later samples judge staleness from there.
void rotaryValueAt(RotaryValue* out, const RotarySet* set, RotaryPairs* pairs, uint32_t* reference, uint32_t t)
{
    if (tc_Stale(t, *reference)) {
        compute_primary_rotary_data(set, pairs->value[0], pairs->value[1], t);
        *reference = t;
    }
    tc_RotaryValueWith(out, set, pairs->value[0], pairs->value[1], t);
}

}  // namespace

// Works on private copies, so bounding the components leaves the given set untouched.
TCBoundedRotary::TCBoundedRotary(const RotarySet* given) : set(*given)
{
    for (int c = 0; c < 2; ++c) {
        components[c] = *given->components[c];
        components[c].set = tc_BoundedSet(&given->components[c]->set);
        // The set now points into this object and is valid only while the object lives at this
        // address.
        set.components[c] = &components[c];
    }
}

// The pairs must have been computed for t or for a time near enough that tc_Stale accepts it.
void tc_RotaryValueWith(RotaryValue* out, const RotarySet* set, const TidePair* first, const TidePair* second,
                        uint32_t t)
{
    convert_rotary_current(out, componentValue(set->components[0], first, t),
                           componentValue(set->components[1], second, t), set->rotation);
}

// The astronomical values depend on the time alone, so they are computed once and serve both
// components.
void compute_primary_rotary_data(const RotarySet* set, TidePair* first, TidePair* second, uint32_t t)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, t);
    set_tide_data(&set->components[0]->set, values, first);
    set_tide_data(&set->components[1]->set, values, second);
}

void convert_rotary_current(RotaryValue* out, int32_t first, int32_t second, uint16_t rotation)
{
    int32_t angle = 0;
    int32_t magnitude = 0;
    cartesian_to_polar(first, second, &angle, &magnitude);
    const auto speed = static_cast<int32_t>(fixed_round_shift(magnitude, 16));
    // A magnitude under half a unit, such as 0x7FFF, rounds to 0; a current without speed gets
    // direction 0 instead of a meaningless angle.
    if (speed == 0) {
        *out = RotaryValue{0, 0};
        return;
    }
    // The angle is a 16-bit fraction of a turn: 0x4000 adds a quarter of TC_ARC_TURN to the
    // rotation. The product is widened to 64 bits before the shift, and the loop below takes off
    // whole turns.
    int32_t direction = rotation + static_cast<int32_t>(fixed_round_shift(int64_t{angle} * TC_ARC_TURN, 16));
    while (direction >= TC_ARC_TURN) {
        direction -= TC_ARC_TURN;
    }
    *out = RotaryValue{direction, speed};
}

void compute_primary_rotary(RotaryValue* out, const RotarySet* given, uint32_t t)
{
    const TCBoundedRotary bound(given);
    TidePair first[BP_CONSTITUENTS];
    TidePair second[BP_CONSTITUENTS];
    compute_primary_rotary_data(&bound.set, first, second, t);
    tc_RotaryValueWith(out, &bound.set, first, second, t);
}

// Gives the same kind of value as compute_primary_rotary but shares one set of pairs between
// neighbouring samples. Each time is formed from the start and the index.
void compute_primary_rotary_array(const RotarySet* given, uint32_t t, uint32_t step, int32_t count, RotaryValue* out)
{
    if (count <= 0) {
        return;
    }
    const TCBoundedRotary bound(given);
    RotaryPairs pairs;
    compute_primary_rotary_data(&bound.set, pairs.value[0], pairs.value[1], t);
    uint32_t reference = t;
    for (int32_t i = 0; i < count; ++i) {
        rotaryValueAt(&out[i], &bound.set, &pairs, &reference, t + static_cast<uint32_t>(i) * step);
    }
}

// ---- Speed extrema ----

void compute_rotary_derivative_coefficients(const RotarySet* set, const int32_t* ratios, RotaryPairs* pairs)
{
    // One ratio array serves both components, the second one's part starting at
    // TC_ROTARY_RATIO_SECOND; prepareRotary fills it in the same layout.
    compute_derivative_coefficients(&set->components[0]->set, ratios, pairs->derivative[0]);
    compute_derivative_coefficients(&set->components[1]->set, ratios + TC_ROTARY_RATIO_SECOND, pairs->derivative[1]);
}

// Has the shape search_zero expects of a setup callback. The pair argument goes unused because two
// components need four pair arrays, which are reached through the model.
void setup_rotary(const void* model, const int32_t* ratios, TidePair*, uint32_t t)
{
    const auto* rotary = static_cast<const RotaryModel*>(model);
    RotaryPairs* pairs = rotary->pairs;
    compute_primary_rotary_data(rotary->set, pairs->value[0], pairs->value[1], t);
    for (int c = 0; c < 2; ++c) {
        const HarmonicSet& set = rotary->set->components[c]->set;
        // The coefficients are worked out in place on a copy, since the derivative test also needs
        // the unchanged value pairs.
        std::copy(pairs->value[c], pairs->value[c] + set.count, pairs->derivative[c]);
    }
    compute_rotary_derivative_coefficients(rotary->set, ratios, pairs);
}

// Sums derivative times value over both components, which is proportional to the rate of change of
// half the squared speed. It therefore crosses zero at the speed's extrema without a square root.
// The scans below read a negative result as rising speed and a positive one as falling speed.
int32_t evaluate_rotary_current_derivative(const void* model, const TidePair*, uint32_t t)
{
    const auto* rotary = static_cast<const RotaryModel*>(model);
    int32_t total = 0;
    for (int c = 0; c < 2; ++c) {
        const CurrentSet* component = rotary->set->components[c];
        const int32_t d = roundedShift7(compute_primary_derivative(&component->set, rotary->pairs->derivative[c], t));
        const int32_t v = roundedShift7(componentValue(component, rotary->pairs->value[c], t));
        total = wrapAdd(total, fixed_multiply(d, v));
    }
    return total;
}

namespace {

// Rate ratios of both components relative to the faster of their two
// fastest constituents, and the pairs at t.
void prepareRotary(const RotarySet* set, int32_t* ratios, RotaryPairs* pairs, uint32_t t)
{
    // Both components must be scaled by the same constituent; with separate scales their products
    // would not add up to one derivative and the zeros would shift.
    const uint32_t fastest =
        min_period_index(search_min_period(&set->components[0]->set), search_min_period(&set->components[1]->set));
    compute_component_ratios(&set->components[0]->set, fastest, ratios);
    compute_component_ratios(&set->components[1]->set, fastest, ratios + TC_ROTARY_RATIO_SECOND);
    const RotaryModel model{set, pairs};
    setup_rotary(&model, ratios, nullptr, t);
}

// The reference is shared with search_zero, so pairs refreshed during a scan stay matched to their
// time.
int32_t rotarySlopeAt(const RotaryModel* model, const int32_t* ratios, uint32_t* reference, uint32_t t)
{
    if (tc_Stale(t, *reference)) {
        setup_rotary(model, ratios, nullptr, t);
        *reference = t;
    }
    return evaluate_rotary_current_derivative(model, nullptr, t);
}

}  // namespace

// Steps forward from s in hours until the derivative changes sign. Without an event the kind is
// TC_NO_CURRENT_EVENT and the time is where the search stopped, or s if it never began.
void next_local_primary_rotary(CurrentEvent* out, const RotarySet* given, uint32_t s, int32_t* ratios)
{
    *out = CurrentEvent{TC_NO_CURRENT_EVENT, s};
    // The search window would run past the end of the 32-bit seconds, and the comparisons with the
    // limit would fail.
    if (s > 0xFFFFFFFFu - kSearchWindow) {
        return;
    }
    const TCBoundedRotary bound(given);
    RotaryPairs pairs;
    prepareRotary(&bound.set, ratios, &pairs, s);
    const RotaryModel model{&bound.set, &pairs};
    uint32_t reference = s;
    const uint32_t limit = s + kReportWindow;
    uint32_t p = s;
    int32_t a = evaluate_rotary_current_derivative(&model, nullptr, p);
    // A zero derivative gives no sign to compare with, so the start moves on in 10-minute steps.
    // An extremum exactly at s is thereby passed over.
    while (a == 0 && p < limit) {
        p = std::min(p + kScanStep, limit);
        a = rotarySlopeAt(&model, ratios, &reference, p);
    }
    if (a == 0) {
        out->time = p;
        return;
    }
    // Speed rising before the zero means a maximum, falling a minimum.
    const int kind = a <= 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM;
    for (;;) {
        const uint32_t q = p + kProbeStep;
        const int32_t e = rotarySlopeAt(&model, ratios, &reference, q);
        // The limit is tested before the sign, so a change found by the probe that reaches it is
        // not reported. From s itself, the 30th probe lands on s + 108000 and ends the search.
        if (q >= limit) {
            out->time = q;
            return;
        }
        if (e == 0) {
            *out = CurrentEvent{kind, q};
            return;
        }
        // Opposite signs bracket the zero. Two extrema inside one hour leave the signs equal and
        // go unseen.
        if (!tc_SameSign(a, e)) {
            *out = CurrentEvent{kind, search_zero(&model, ratios, nullptr, &reference, p, q, a, e, setup_rotary,
                                                  evaluate_rotary_current_derivative)};
            return;
        }
        p = q;
        a = e;
    }
}

// Mirrors the forward search, but the hourly probes may reach back 40 hours while the scan over a
// zero derivative stops at 30.
void previous_local_primary_rotary(CurrentEvent* out, const RotarySet* given, uint32_t s, int32_t* ratios)
{
    *out = CurrentEvent{TC_NO_CURRENT_EVENT, s};
    if (s < kSearchWindow) {
        return;
    }
    const TCBoundedRotary bound(given);
    RotaryPairs pairs;
    prepareRotary(&bound.set, ratios, &pairs, s);
    const RotaryModel model{&bound.set, &pairs};
    uint32_t reference = s;
    const uint32_t scanLimit = s - kReportWindow;
    const uint32_t limit = s - kSearchWindow;
    uint32_t p = s;
    int32_t w = evaluate_rotary_current_derivative(&model, nullptr, p);
    while (w == 0 && p > scanLimit) {
        p = std::max(p - kScanStep, scanLimit);
        w = rotarySlopeAt(&model, ratios, &reference, p);
    }
    if (w == 0) {
        out->time = p;
        return;
    }
    // The sign is now the one after the extremum, so the test is the reverse of the forward one:
    // falling speed follows a maximum.
    const int kind = w > 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM;
    for (;;) {
        const uint32_t q = p - kProbeStep;
        const int32_t e = rotarySlopeAt(&model, ratios, &reference, q);
        if (q <= limit) {
            out->time = q;
            return;
        }
        if (e == 0) {
            *out = CurrentEvent{kind, q};
            return;
        }
        // The bracket is handed over in time order, the earlier q first.
        if (!tc_SameSign(e, w)) {
            *out = CurrentEvent{kind, search_zero(&model, ratios, nullptr, &reference, q, p, e, w, setup_rotary,
                                                  evaluate_rotary_current_derivative)};
            return;
        }
        p = q;
        w = e;
    }
}

// Splits the circle in two along the line from middle to opposite and tells which half a direction
// lies in. With flood 60 and ebb 240 degrees, middle is 150 and opposite 330, so a maximum at 200
// is an ebb. The ratios are overwritten when the extremum is a minimum.
int identify_rotary_event(const RotaryExtreme* extreme, const RotarySet* set, int32_t* ratios)
{
    const int32_t flood = set->flood;
    const int32_t ebb = set->ebb;
    const int32_t middle = (flood + ebb) / 2;
    const int32_t opposite = middle > kHalfTurn - 1 ? middle + kHalfTurn - TC_ARC_TURN : middle + kHalfTurn;
    if (extreme->kind == TC_SPEED_MAXIMUM) {
        const int32_t lo = ebb >= flood ? middle : opposite;
        const int32_t hi = ebb >= flood ? opposite : middle;
        const int32_t g = extreme->direction;
        // Both ends are excluded here and included in the flood arc below, so a direction on the
        // dividing line counts as flood in either case.
        const bool inside = lo < hi ? lo < g && g < hi : g > lo || g < hi;
        return inside ? TC_MAX_EBB : TC_MAX_FLOOD;
    }
    CurrentEvent next{};
    // The direction at a minimum says little about the coming stream, so the next extremum
    // decides. Starting an hour later avoids finding the same minimum again; if none follows, the
    // direction where the search stopped is used.
    next_local_primary_rotary(&next, set, extreme->time + kMinimumLook, ratios);
    RotaryValue after{};
    compute_primary_rotary(&after, set, next.time);
    const int32_t g = after.direction;
    const bool floodSide = ebb < flood ? onArc(g, middle, opposite) : onArc(g, opposite, middle);
    return floodSide ? TC_SLACK_BEFORE_FLOOD : TC_SLACK_BEFORE_EBB;
}

// Names the stream running before the given event: flood runs until its maximum and on until the
// slack before ebb.
int identify_rotary(int kind)
{
    switch (kind) {
    case TC_MAX_FLOOD:
    case TC_SLACK_BEFORE_EBB:
        return TC_KIND_FLOOD;
    case TC_MAX_EBB:
    case TC_SLACK_BEFORE_FLOOD:
        return TC_KIND_EBB;
    default:
        return TC_KIND_NO_CURRENT;
    }
}

namespace {

RotaryExtreme withValue(const CurrentEvent& event, const RotarySet* set)
{
    RotaryValue value{};
    compute_primary_rotary(&value, set, event.time);
    return RotaryExtreme{event.kind, event.time, value.direction, value.speed};
}

// The comparison is strict, so of two equal extrema the one found first is kept.
bool stronger(const RotaryExtreme& candidate, const RotaryExtreme& best)
{
    return candidate.kind == TC_SPEED_MAXIMUM ? candidate.speed > best.speed : candidate.speed < best.speed;
}

// The best extremum from a search time, merging those of its kind that
// follow (forward) or precede it within 3 hours.
bool mergedExtreme(RotaryExtreme* best, const RotarySet* set, uint32_t from, bool forward, int32_t* ratios)
{
    auto find = [&](uint32_t t, CurrentEvent* event) {
        (forward ? next_local_primary_rotary : previous_local_primary_rotary)(event, set, t, ratios);
    };
    CurrentEvent event{};
    find(from, &event);
    if (event.kind == TC_NO_CURRENT_EVENT) {
        *best = RotaryExtreme{TC_NO_CURRENT_EVENT, event.time, 0, 0};
        return false;
    }
    *best = withValue(event, set);
    for (uint32_t last = event.time;;) {
        // Searching from 600 s beyond the last event keeps the same zero from being found twice.
        find(forward ? last + kApart : last - kApart, &event);
        // The distance is signed and counts from the best extremum, so the window moves with it. A
        // maximum of 900 at 0 s gives way to one of 1100 at 8000 s, and the merge then runs on to
        // 18800 s.
        const int64_t apart = forward ? int64_t{event.time} - best->time : int64_t{best->time} - event.time;
        if (event.kind == TC_NO_CURRENT_EVENT || apart > kMergeWindow) {
            return true;
        }
        const RotaryExtreme candidate = withValue(event, set);
        if (candidate.kind == best->kind && stronger(candidate, *best)) {
            *best = candidate;
        }
        // An extremum of the other kind is not merged, yet the search still moves past it.
        last = event.time;
    }
}

}  // namespace

// Returns the first merged extremum strictly later than t, already named, or TC_NO_CURRENT_EVENT
// with the time where the search stopped.
void next_primary_rotary(RotaryExtreme* out, const RotarySet* set, uint32_t t, int32_t* ratios)
{
    // Starting early lets extrema just before t take part in the merge: for t = 20000 the first
    // search begins at 8600 + 600 = 9200. Near second 0 the start is held at 0.
    uint32_t p = t > kLead ? t - kLead : 0;
    do {
        if (!mergedExtreme(out, set, p + kApart, true, ratios)) {
            return;
        }
        p = out->time;
    } while (p <= t);
    out->kind = identify_rotary_event(out, set, ratios);
}

// Both times of the entry are the reference's own, as no correction is applied here.
void search_next_rotary_extreme(TCExtremeEntry* out, const RotarySet* set, uint32_t t, int32_t* ratios)
{
    RotaryExtreme extreme{};
    next_primary_rotary(&extreme, set, t, ratios);
    *out = TCExtremeEntry{extreme.time, extreme.time, extreme.kind, extreme.speed, extreme.direction};
}

// Starts 3 hours after t and goes back until a merged extremum lies strictly before t, so one at t
// itself is skipped.
void search_previous_rotary_extreme(TCExtremeEntry* out, const RotarySet* set, uint32_t t, int32_t* ratios)
{
    RotaryExtreme extreme{};
    uint32_t p = t + kLead;
    for (;;) {
        if (!mergedExtreme(&extreme, set, p - kApart, false, ratios)) {
            *out = TCExtremeEntry{extreme.time, extreme.time, TC_NO_CURRENT_EVENT, 0, 0};
            return;
        }
        p = extreme.time;
        if (p < t) {
            break;
        }
    }
    extreme.kind = identify_rotary_event(&extreme, set, ratios);
    *out = TCExtremeEntry{extreme.time, extreme.time, extreme.kind, extreme.speed, extreme.direction};
}

void tc_RotarySample(TCCurrentSample* out, uint32_t callerSeconds, int kind, const BPSamplePair& value)
{
    out->kind = static_cast<uint8_t>(kind);
    out->time = static_cast<int32_t>(callerSeconds);
    // Below TC_DIRECTION_SPEED the direction is reported as 0. Speeds come in thousandths of a
    // knot, so 1500 becomes 1.5.
    out->direction = value.second < TC_DIRECTION_SPEED ? 0.0 : value.first;
    out->speed = value.second * 0.001;
}

bool is_null_rotary_extreme(const TCExtremeEntry* entry)
{
    return entry->kind == TC_NO_CURRENT_EVENT;
}

// Works in chunks because the sample buffers hold BP_SAMPLE_SLOTS entries. Sample times come
// straight from the caller's seconds, without a trip through station time.
void TC_compute_primary_rotary_array(const RotarySet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                     TCCurrentSample* out, BPSamplePair* pairs, int32_t* kinds, int32_t* ratios)
{
    const int32_t localMinusStation = set->components[0]->set.localMinusStation;
    const uint32_t start = tc_CallerToStation(callerSeconds, localMinusStation);
    RotaryExtreme next{};
    bool searched = false;
    RotaryValue values[BP_SAMPLE_SLOTS];
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, BP_SAMPLE_SLOTS);
        const uint32_t from = start + static_cast<uint32_t>(done) * step;
        compute_primary_rotary_array(set, from, step, chunk, values);
        for (int32_t i = 0; i < chunk; ++i) {
            const uint32_t t = from + static_cast<uint32_t>(i) * step;
            // The event search is costly, so its result is kept, across chunks too, until a sample
            // passes its time.
            if (!searched || t > next.time) {
                next_primary_rotary(&next, set, t, ratios);
                searched = true;
            }
            pairs[i] = BPSamplePair{values[i].direction, values[i].speed};
            kinds[i] = identify_rotary(next.kind);
        }
        for (int32_t i = 0; i < chunk; ++i) {
            tc_RotarySample(&out[done + i], callerSeconds + static_cast<uint32_t>(done + i) * step, kinds[i], pairs[i]);
        }
        done += chunk;
    }
}

void TC_next_primary_rotaries(const RotarySet* set, uint32_t callerSeconds, TCCurrentSample* out, int32_t count,
                              int32_t* ratios)
{
    const int32_t localMinusStation = set->components[0]->set.localMinusStation;
    uint32_t t = tc_CallerToStation(callerSeconds, localMinusStation);
    for (int32_t i = 0; i < count; ++i) {
        RotaryExtreme event{};
        next_primary_rotary(&event, set, t, ratios);
        tc_RotarySample(&out[i], tc_StationToCaller(event.time, localMinusStation), event.kind,
                        BPSamplePair{event.direction, event.speed});
        // The next search starts an hour after this event: one at 50000 s is followed by one later
        // than 53600 s. An empty slot moves the search on from where it stopped.
        t = event.time + kProbeStep;
    }
}
