// The ring of twelve reference extremes of a secondary station, their
// corrected times and the window of their values.
#include "marine/tc_secondary.h"

#include "marine/tc_fixed.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Loading puts six extremes before the requested time in slots 0 to 5 and six later ones from slot
// 6 on, so the first bracket lies between slots 5 and 6.
constexpr int32_t kFirstCurrent = 6;
constexpr uint32_t kTideStep = 10800;
constexpr uint32_t kCurrentStep = 3600;
// The slack search starts this long after the bracket's first extreme, so that it looks ahead of
// that extreme.
constexpr uint32_t kSlackLead = 300;
constexpr int32_t kHalf = TC_FIXED_ONE / 2;
// Advances of one update at most: far beyond what a request needs (a year
// of extremes), so that damaged time differences cannot hold the device.
constexpr int kMostAdvances = 4096;

int32_t ringIndex(int32_t i)
{
    // The second addition makes negative positions work, since % keeps the sign in C++: -1 gives
    // 11, and 12 gives 0.
    return ((i % TC_RING_ENTRIES) + TC_RING_ENTRIES) % TC_RING_ENTRIES;
}

int32_t saturate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

uint32_t shifted(uint32_t t, int32_t difference)
{
    // Unsigned addition of a negative difference subtracts it modulo 2^32: 5000 with -600 gives
    // 4400.
    return t + static_cast<uint32_t>(difference);
}

// Whether the unsigned time a lies before b.
bool before(uint32_t a, uint32_t b)
{
    return a < b;
}

TCExtremeEntry& entryAt(ExtremesRing* ring, int32_t i)
{
    return ring->entries[ringIndex(i)];
}
const TCExtremeEntry& entryAt(const ExtremesRing* ring, int32_t i)
{
    return ring->entries[ringIndex(i)];
}

// The time difference depends on ring->low and ring->high, so the window must have been computed
// before an entry is corrected.
void correct(ExtremesRing* ring, TCExtremeEntry* entry)
{
    entry->corrected = shifted(entry->time, ring->operations->timeDifference(ring, entry));
}

// ---- The operations of the three kinds ----

void nextTide(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* ratios)
{
    search_next_tide_extreme(out, static_cast<const HarmonicSet*>(model), t, ratios);
}
void previousTide(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* ratios)
{
    search_previous_tide_extreme(out, static_cast<const HarmonicSet*>(model), t, ratios);
}
bool nullTide(const TCExtremeEntry* entry)
{
    // Only kind and time decide whether an extreme is null here, which is why the current
    // operations can use this function too.
    const TideExtreme extreme{entry->kind, entry->time};
    return is_null_tide_extreme(&extreme);
}
void nextCurrent(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* ratios)
{
    search_next_current_extreme(out, static_cast<const CurrentSet*>(model), t, ratios);
}
void previousCurrent(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* ratios)
{
    search_previous_current_extreme(out, static_cast<const CurrentSet*>(model), t, ratios);
}
void nextRotary(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* ratios)
{
    search_next_rotary_extreme(out, static_cast<const RotarySet*>(model), t, ratios);
}
void previousRotary(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* ratios)
{
    search_previous_rotary_extreme(out, static_cast<const RotarySet*>(model), t, ratios);
}

// Clears the whole ring, including its pointers to the corrections, so the callers must set tide
// or currents after this call. The model and the scratch array are borrowed.
void initRing(ExtremesRing* ring, const void* model, uint32_t step, const ExtremesOperations* operations,
              int32_t* ratios)
{
    *ring = ExtremesRing{};
    ring->model = model;
    ring->step = step;
    ring->operations = operations;
    ring->scratch = ratios;
}

int64_t midpoint(uint32_t a, uint32_t b)
{
    // The signed 64-bit difference also allows b before a: 100 and 50 give 75.
    return int64_t{a} + (int64_t{b} - int64_t{a}) / 2;
}

int32_t meanMaximumDifference(const SecondaryCurrentCorrections* c)
{
    // The sum is formed in 64 bits, so two large differences cannot overflow before they are
    // halved.
    return saturate((int64_t{c->floodTime} + c->ebbTime) / 2);
}

int32_t meanSlackDifference(const SecondaryCurrentCorrections* c)
{
    return saturate((int64_t{c->slackFloodTime} + c->slackEbbTime) / 2);
}

}  // namespace

const ExtremesOperations tc_tide_extremes = {nextTide, previousTide, nullTide, compute_secondary_tide_time,
                                             skip_slack_search};
// The address of this table also serves as a mark: tc_ReferenceTime compares against it to learn
// whether the bracket is divided at a slack.
const ExtremesOperations tc_current_extremes = {nextCurrent, previousCurrent, nullTide, compute_secondary_current_time,
                                                search_current_slack};
const ExtremesOperations tc_rotary_extremes = {nextRotary, previousRotary, is_null_rotary_extreme,
                                               compute_secondary_rotary_time, skip_slack_search};

void tc_InitTideRing(ExtremesRing* ring, const SecondaryTideCorrections* corrections, int32_t* ratios)
{
    initRing(ring, corrections->reference, kTideStep, &tc_tide_extremes, ratios);
    ring->tide = corrections;
}

void tc_InitCurrentRing(ExtremesRing* ring, const SecondaryCurrentCorrections* corrections, int32_t* ratios)
{
    initRing(ring, corrections->reference, kCurrentStep, &tc_current_extremes, ratios);
    ring->currents = corrections;
}

void tc_InitRotaryRing(ExtremesRing* ring, const SecondaryCurrentCorrections* corrections, int32_t* ratios)
{
    initRing(ring, corrections->reference, kCurrentStep, &tc_rotary_extremes, ratios);
    ring->currents = corrections;
}

int32_t tc_FractionOf(int32_t fraction, int32_t value)
{
    // Fractions have 16 fractional bits, so the 64-bit product is shifted back by 16 with
    // rounding: 32768 of 100 is 50.
    return saturate(fixed_round_shift(int64_t{fraction} * value, 16));
}

// Gives low at fraction 0 and high at TC_FIXED_ONE; low need not be the smaller one. From 10 to 30
// at a quarter gives 15.
int32_t tc_Blend(int32_t low, int32_t high, int32_t fraction)
{
    return saturate(int64_t{low} + fixed_round_shift(int64_t{fraction} * (int64_t{high} - low), 16));
}

// Blends the ratio and the offset by the same fraction, then adds the offset to the scaled value.
// With v 200, fraction one half, offsets 10 and 20 and ratios 1.0 and 1.5, the ratio is 1.25 and
// the result 15 + 250 = 265.
int32_t tc_CorrectedValue(int32_t v, int32_t fraction, int32_t lowOffset, int32_t highOffset, int32_t lowRatio,
                          int32_t highRatio)
{
    const int32_t ratio = tc_Blend(lowRatio, highRatio, fraction);
    return saturate(int64_t{tc_Blend(lowOffset, highOffset, fraction)} + tc_FractionOf(ratio, v));
}

// Places a value in the window with zero fixed at one half, so each side has its own scale. For a
// window of -200 to 400, -100 gives 0.5 - 100/400 = 0.25 and 200 gives 0.5 + 200/800 = 0.75.
int32_t tc_LevelFraction(int32_t value, int32_t low, int32_t high)
{
    if (value >= high) {
        return TC_FIXED_ONE;
    }
    if (value <= low) {
        return 0;
    }
    // The two tests above leave low below value here, so low is negative and the span cannot be
    // zero. The limit to UINT32_MAX matters for the lowest int32_t, whose doubled magnitude is
    // 2^32.
    if (value < 0) {
        const auto magnitude = static_cast<uint32_t>(-int64_t{value});
        const auto span = static_cast<uint32_t>(std::min<int64_t>(-2 * int64_t{low}, UINT32_MAX));
        return kHalf - fixed_long_ratio(magnitude, span);
    }
    // Here high is above a value of at least zero, so this span is positive as well.
    const auto span = static_cast<uint32_t>(std::min<int64_t>(2 * int64_t{high}, UINT32_MAX));
    return kHalf + fixed_long_ratio(static_cast<uint32_t>(value), span);
}

// Unlike tc_LevelFraction this is one straight line from low to high, with no special place for
// zero: 250 in a window of 100 to 300 gives 0.75.
int32_t tc_SpeedFraction(int32_t speed, int32_t low, int32_t high)
{
    if (speed <= low) {
        return 0;
    }
    if (speed >= high) {
        return TC_FIXED_ONE;
    }
    if (low >= high) {
        return kHalf;
    }
    return fixed_long_ratio(static_cast<uint32_t>(int64_t{speed} - low), static_cast<uint32_t>(int64_t{high} - low));
}

void tc_ExtremesWindow(ExtremesRing* ring, uint32_t t)
{
    const int32_t n = ring->current;
    // Positions n + 7 to n + 16 wrap round to the ten entries from five before the current one to
    // four after it. The two outermost, n + 6 and n + 5, are left for the steps below.
    int32_t low = entryAt(ring, n + 7).value;
    int32_t high = low;
    for (int32_t i = n + 8; i <= n + 16; ++i) {
        low = std::min(low, entryAt(ring, i).value);
        high = std::max(high, entryAt(ring, i).value);
    }
    // f: 1 at the previous entry's corrected time, 0 at the current one's
    // (t held to the bracket); 0.5 for an empty or reversed bracket.
    const uint32_t to = entryAt(ring, n).corrected;
    const uint32_t from = entryAt(ring, ring->previous).corrected;
    int32_t f = kHalf;
    if (before(from, to)) {
        // For a bracket from 1000 to 5000 and t at 2000, 3000 are left and f is 0.75. The clamp
        // keeps f between 0 and 1 when t lies outside the bracket.
        const int64_t left = std::clamp<int64_t>(int64_t{to} - int64_t{t}, 0, int64_t{to} - from);
        f = fixed_long_ratio(static_cast<uint32_t>(left), to - from);
    }
    const int32_t a = entryAt(ring, n + 6).value;
    if (a > high) {
        high = tc_Blend(a, high, f);
    }
    if (a < low) {
        low = tc_Blend(a, low, f);
    }
    const int32_t b = entryAt(ring, n + 5).value;
    if (b > high) {
        high = tc_Blend(high, b, f);
    }
    if (b < low) {
        low = tc_Blend(low, b, f);
    }
    ring->low = low;
    ring->high = high;
}

// An extreme at the bottom of the window gets lowTime, one at the top highTime, and others a
// blend: with 600 and 1200, a fraction of 0.75 gives 1050.
int32_t compute_secondary_tide_time(const ExtremesRing* ring, const TCExtremeEntry* entry)
{
    const SecondaryTideCorrections* c = ring->tide;
    const int32_t f = tc_LevelFraction(entry->value, ring->low, ring->high);
    return tc_Blend(c->lowTime, c->highTime, f);
}

// The weaker a maximum is against the window, the more its difference moves from its own flood or
// ebb time to the mean slack one. With floodTime 1200 and a slack mean of 600, a flood of 150
// under a window maximum of 200 gets 600 + 0.75 * 600 = 1050.
int32_t compute_secondary_current_time(const ExtremesRing* ring, const TCExtremeEntry* entry)
{
    const SecondaryCurrentCorrections* c = ring->currents;
    int64_t q = 0;
    int64_t reference = 0;
    int32_t d = 0;
    if (entry->kind == TC_MAX_FLOOD) {
        q = entry->value;
        reference = ring->high;
        d = c->floodTime;
    } else if (entry->kind == TC_MAX_EBB) {
        // Ebb speeds are negative, so both signs are turned to let one comparison serve both
        // kinds; 64 bits hold the negated lowest int32_t.
        q = -int64_t{entry->value};
        reference = -int64_t{ring->low};
        d = c->ebbTime;
    } else {
        return meanMaximumDifference(c);
    }
    const int32_t m = meanSlackDifference(c);
    if (q >= reference) {
        return d;
    }
    // A maximum flood that still runs in the ebb direction, or the reverse, is treated like a
    // slack. Past this test q is at least 0 and below reference, so the divisor is positive.
    if (q < 0) {
        return m;
    }
    const int32_t fraction = fixed_long_ratio(static_cast<uint32_t>(q), static_cast<uint32_t>(reference));
    return tc_Blend(m, d, fraction);
}

// Moves from a at the window's lowest speed to b at its highest. Maxima start from the mean slack
// difference and end at their own; slacks start from their own and end at the mean of the maxima.
// A slack before flood with 300 and a mean of 900, at a quarter of the window, gets 450.
int32_t compute_secondary_rotary_time(const ExtremesRing* ring, const TCExtremeEntry* entry)
{
    const SecondaryCurrentCorrections* c = ring->currents;
    const int32_t slacks = meanSlackDifference(c);
    const int32_t maxima = meanMaximumDifference(c);
    int32_t a = maxima;
    int32_t b = maxima;
    switch (entry->kind) {
    case TC_MAX_FLOOD:
        a = slacks;
        b = c->floodTime;
        break;
    case TC_MAX_EBB:
        a = slacks;
        b = c->ebbTime;
        break;
    case TC_SLACK_BEFORE_FLOOD:
        a = c->slackFloodTime;
        break;
    case TC_SLACK_BEFORE_EBB:
        a = c->slackEbbTime;
        break;
    // For other kinds a and b are both the mean of the maxima, so the span is 0 and the speed has
    // no effect.
    default:
        break;
    }
    const int32_t span = saturate(int64_t{b} - a);
    const int32_t s = entry->value;
    int32_t r = 0;
    if (s <= ring->low) {
        r = 0;
    } else if (s >= ring->high) {
        r = span;
    } else if (ring->low >= ring->high) {
        r = span / 2;
    } else {
        r = tc_FractionOf(tc_SpeedFraction(s, ring->low, ring->high), span);
    }
    return saturate(int64_t{a} + r);
}

// Finds the point at which tc_ReferenceTime divides the bracket. It reads the corrected times of
// both ends, so it must run after those entries were corrected and after current and previous were
// moved.
void search_current_slack(ExtremesRing* ring)
{
    const TCExtremeEntry& previous = entryAt(ring, ring->previous);
    const TCExtremeEntry& current = entryAt(ring, ring->current);
    CurrentEvent event{};
    next_primary_current(&event, static_cast<const CurrentSet*>(ring->model), previous.time + kSlackLead,
                         ring->scratch);
    const bool slack = event.kind == TC_SLACK_BEFORE_FLOOD || event.kind == TC_SLACK_BEFORE_EBB;
    // A slack beyond the bracket belongs to another one.
    if (slack && !before(event.time, previous.time) && !before(current.time, event.time)) {
        const SecondaryCurrentCorrections* c = ring->currents;
        ring->slackTime = event.time;
        ring->slackCorrected =
            shifted(event.time, event.kind == TC_SLACK_BEFORE_FLOOD ? c->slackFloodTime : c->slackEbbTime);
        return;
    }
    // Without a slack in the bracket both times take their midpoints, which leaves the mapping
    // practically one straight line: 1000 and 5000 corrected to 1600 and 6000 give 3000 and 3800.
    ring->slackTime = static_cast<uint32_t>(midpoint(previous.time, current.time));
    ring->slackCorrected = static_cast<uint32_t>(midpoint(previous.corrected, current.corrected));
}

// Fills the slack place in the tide and rotary tables, so the ring can call it without a test;
// their brackets are mapped in one piece and do not read the slack fields.
void skip_slack_search(ExtremesRing*) {}

// Carries t linearly from one bracket to the other, holding it to the ends. With 1000 to 5000
// mapped on 400 to 4800, 2000 gives 400 + 4400 * 1000 / 4000 = 1500. An empty or reversed bracket
// gives referenceFrom, which also avoids dividing by zero.
uint32_t tc_MapBracket(uint32_t t, uint32_t from, uint32_t to, uint32_t referenceFrom, uint32_t referenceTo)
{
    if (!before(from, to)) {
        return referenceFrom;
    }
    const int64_t place = std::clamp<int64_t>(int64_t{t}, from, to) - from;
    const int64_t span = int64_t{referenceTo} - int64_t{referenceFrom};
    return static_cast<uint32_t>(int64_t{referenceFrom} + span * place / (int64_t{to} - from));
}

uint32_t tc_ReferenceTime(const ExtremesRing* ring, uint32_t t)
{
    const TCExtremeEntry& previous = entryAt(ring, ring->previous);
    const TCExtremeEntry& current = entryAt(ring, ring->current);
    if (ring->operations != &tc_current_extremes) {
        return tc_MapBracket(t, previous.corrected, current.corrected, previous.time, current.time);
    }
    // std::clamp needs its lower bound not above the upper one, so a reversed bracket is handled
    // first. The clamp holds the corrected slack between the two extremes, so that neither part of
    // the bracket is reversed.
    const uint32_t slack = before(current.corrected, previous.corrected)
                               ? previous.corrected
                               : std::clamp(ring->slackCorrected, previous.corrected, current.corrected);
    if (before(t, slack)) {
        return tc_MapBracket(t, previous.corrected, slack, previous.time, ring->slackTime);
    }
    return tc_MapBracket(t, slack, current.corrected, ring->slackTime, current.time);
}

// Fills the ring around t in reference times first, because the time corrections need a window and
// the window needs entries. Only then are the entries corrected, the bracket moved to suit the
// corrected times, and the slack found.
void load_extremes_array(ExtremesRing* ring, uint32_t t)
{
    const ExtremesOperations* ops = ring->operations;
    ring->current = kFirstCurrent;
    ring->previous = kFirstCurrent - 1;
    uint32_t from = t;
    for (int32_t i = kFirstCurrent - 1; i >= 0; --i) {
        ops->previous(&ring->entries[i], ring->model, from, ring->scratch);
        ring->entries[i].corrected = ring->entries[i].time;
        // The search steps back past the extreme just found; near zero the subtraction would wrap,
        // so it starts from 0 instead.
        from = ring->entries[i].time > ring->step ? ring->entries[i].time - ring->step : 0;
    }
    from = ring->entries[kFirstCurrent - 1].time + ring->step;
    for (int32_t i = kFirstCurrent; i < TC_RING_ENTRIES; ++i) {
        ops->next(&ring->entries[i], ring->model, from, ring->scratch);
        // Until the corrections are known, the reference time stands in as the corrected time, so
        // the bracket and the first window can be found.
        ring->entries[i].corrected = ring->entries[i].time;
        from = ring->entries[i].time + ring->step;
    }
    while (ring->current < TC_RING_ENTRIES - 1 && before(ring->entries[ring->current].corrected, t)) {
        ring->previous = ring->current;
        ++ring->current;
    }
    tc_ExtremesWindow(ring, t);
    for (TCExtremeEntry& entry : ring->entries) {
        correct(ring, &entry);
    }
    // Corrections can move an earlier extreme past t, and update_extremes_array cannot go back, so
    // the bracket is moved back here. Stopping at 1 keeps a previous entry.
    while (ring->current > 1 && before(t, ring->entries[ring->current - 1].corrected)) {
        --ring->current;
        ring->previous = ring->current - 1;
    }
    ops->slack(ring);
    // Handles the opposite case, a current entry corrected to before t, and computes the window
    // again from the corrected times.
    update_extremes_array(ring, t);
}

// Moves the bracket forward until the current entry's corrected time is not before t; it never
// moves back. Each step replaces the oldest entry with the extreme that follows the newest, and
// corrects it with the window as last computed.
void update_extremes_array(ExtremesRing* ring, uint32_t t)
{
    const ExtremesOperations* ops = ring->operations;
    for (int advances = 0; before(entryAt(ring, ring->current).corrected, t) && advances < kMostAdvances; ++advances) {
        const int32_t oldest = ringIndex(ring->current + 6);
        TCExtremeEntry next{};
        ops->next(&next, ring->model, entryAt(ring, ring->current + 5).time + ring->step, ring->scratch);
        // Nothing has been stored yet, so the ring keeps its last bracket, and its current entry
        // stays before t. next_secondary_currents recognises the end of the events by this.
        if (ops->isNull(&next)) {
            return;
        }
        ring->entries[oldest] = next;
        ring->previous = ring->current;
        ring->current = ringIndex(ring->current + 1);
        correct(ring, &ring->entries[oldest]);
        ops->slack(ring);
    }
    // Done even when the bracket has not moved, since the window depends on where t lies in it.
    tc_ExtremesWindow(ring, t);
}
