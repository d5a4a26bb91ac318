// Corrected samples and events of a secondary rotary-current station.
#include "marine/tc_secondary.h"

#include "marine/tc_fixed.h"

#include <algorithm>

namespace {

constexpr uint32_t kNextEvent = 3600;
constexpr int32_t kHalf = TC_FIXED_ONE / 2;
constexpr int32_t kHalfTurn = TC_ARC_TURN / 2;

// Owns the rotary set built from the given one, and a copy of the corrections whose reference is
// turned to that set, so the ring and the samples use the same data.
struct BoundedSecondaryRotary {
    TCBoundedRotary rotary;
    SecondaryCurrentCorrections corrections;

    explicit BoundedSecondaryRotary(const SecondaryCurrentCorrections* given)
        : rotary(static_cast<const RotarySet*>(given->reference)), corrections(*given)
    {
        corrections.reference = &rotary.set;
    }
    // A copy would keep pointing to the rotary set of its source.
    BoundedSecondaryRotary(const BoundedSecondaryRotary&) = delete;
    BoundedSecondaryRotary& operator=(const BoundedSecondaryRotary&) = delete;
};

// The secondary speed of a reference speed s approaching an event of the
// kind: flood corrections towards a maximum flood or a slack before ebb.
int32_t correctedRotarySpeed(const SecondaryCurrentCorrections* c, const ExtremesRing* ring, int kind, int32_t s)
{
    // A rotary speed does not tell flood from ebb by its sign, so the kind chooses the half of the
    // blend and the speed how far into it. In a window of 100 to 300, 250 gives w 0.75: g is 0.875
    // towards flood and 0.125 towards ebb.
    const int32_t w = tc_SpeedFraction(s, ring->low, ring->high);
    int32_t g = kHalf;
    if (kind == TC_MAX_FLOOD || kind == TC_SLACK_BEFORE_EBB) {
        g = kHalf + w / 2;
    } else if (kind == TC_MAX_EBB || kind == TC_SLACK_BEFORE_FLOOD) {
        g = kHalf - w / 2;
    }
    return tc_CorrectedValue(s, g, c->ebbSpeed, c->floodSpeed, c->ebbRatio, c->floodRatio);
}

// The secondary direction of a reference direction d approaching an event
// of the kind: d's place between the reference directions of the two
// extremes around it, carried over to the secondary's flood and ebb.
int32_t correctedDirection(const SecondaryCurrentCorrections* c, const ExtremesRing* ring, int kind, int32_t d)
{
    const int32_t j = kind == TC_SLACK_BEFORE_FLOOD || kind == TC_SLACK_BEFORE_EBB
                          ? (ring->current + 1) % TC_RING_ENTRIES
                          : ring->current;
    const TCExtremeEntry& next = ring->entries[j];
    const TCExtremeEntry& previous = ring->entries[ring->previous];
    // Without a kind at any of these places there is no arc to measure d against, and half a turn
    // is returned as a fixed direction.
    if (kind == TC_NO_CURRENT_EVENT || next.kind == TC_NO_CURRENT_EVENT || previous.kind == TC_NO_CURRENT_EVENT) {
        return kHalfTurn;
    }
    const int32_t a = next.extra;
    const int32_t b = previous.extra;
    int kj = next.kind;
    int32_t hi = b;
    int32_t lo = a;
    // True when d lies on the arc that rises from b to a, possibly through zero: in degrees, with
    // b 350 and a 20, a direction of 5 does. Otherwise d lies on the arc rising from a to b. In
    // both cases lo and hi become the arc's start and end.
    if (a >= b ? b <= d && d <= a : d >= b || d <= a) {
        hi = a;
        lo = b;
        // Only whether kj is zero matters from here on. As the ends have changed places it is
        // inverted: 0 becomes 1, and 1 or more becomes 0.
        kj = kj > 1 ? 0 : 1 - kj;
    }
    // Unwraps the arc so that it can be measured by subtraction: 350 to 20 becomes 350 to 380, and
    // a direction of 5 becomes 365. Equal ends become a full turn, so the span is never zero.
    if (lo >= hi) {
        hi += TC_ARC_TURN;
    }
    if (lo > d) {
        d += TC_ARC_TURN;
    }
    const int64_t span = int64_t{hi} - lo;
    // Measured down from hi, so q is 0 at hi and 1 at lo; in the example 380 - 365 = 15 of 30
    // gives one half.
    const int64_t place = std::clamp<int64_t>(int64_t{hi} - d, 0, span);
    const int32_t q = fixed_long_ratio(static_cast<uint32_t>(place), static_cast<uint32_t>(span));
    int32_t from = kj != 0 ? c->flood : c->ebb;
    const int32_t to = kj != 0 ? c->ebb : c->flood;
    // The secondary direction also falls from its start to its end, so the start is raised by a
    // turn when it is the smaller. From flood 30 to ebb 210 it runs from 390 down to 210, and one
    // half gives 300.
    if (from < to) {
        from += TC_ARC_TURN;
    }
    int32_t direction = from - tc_FractionOf(q, from - to);  // directions lie within two turns
    if (direction >= TC_ARC_TURN) {
        direction -= TC_ARC_TURN;
    }
    return direction;
}

}  // namespace

// Each sample first moves the ring to its own time, then reads the reference station at the mapped
// time, and corrects direction and speed by the kind of the extreme ahead. Samples must go forward
// in time, as the ring does not turn back.
void compute_secondary_rotary_array(const SecondaryCurrentCorrections* given, uint32_t t, uint32_t step, int32_t count,
                                    RotaryValue* out, int32_t* kinds, int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    const BoundedSecondaryRotary bound(given);
    const RotarySet* set = &bound.rotary.set;
    ExtremesRing ring;
    tc_InitRotaryRing(&ring, &bound.corrections, ratios);
    load_extremes_array(&ring, t);
    RotaryPairs pairs;
    uint32_t reference = tc_ReferenceTime(&ring, t);
    compute_primary_rotary_data(set, pairs.value[0], pairs.value[1], reference);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        update_extremes_array(&ring, sample);
        const uint32_t r = tc_ReferenceTime(&ring, sample);
        // Both compared times are reference times; the pairs are computed again only when they are
        // stale, and reference then records the time they belong to.
        if (tc_Stale(r, reference)) {
            compute_primary_rotary_data(set, pairs.value[0], pairs.value[1], r);
            reference = r;
        }
        RotaryValue value{};
        tc_RotaryValueWith(&value, set, pairs.value[0], pairs.value[1], r);
        // Read after the ring was updated, since the update may make another entry the current
        // one.
        const int kind = ring.entries[ring.current].kind;
        out[i] = RotaryValue{correctedDirection(&bound.corrections, &ring, kind, value.direction),
                             correctedRotarySpeed(&bound.corrections, &ring, kind, value.speed)};
        kinds[i] = identify_rotary(kind);
    }
}

void next_secondary_rotaries(const SecondaryCurrentCorrections* given, uint32_t t, SecondaryEvent* out, int32_t count,
                             int32_t* ratios)
{
    const BoundedSecondaryRotary bound(given);
    ExtremesRing ring;
    tc_InitRotaryRing(&ring, &bound.corrections, ratios);
    load_extremes_array(&ring, t);
    // Slacks are entries of the ring here, so no search for zero speed is needed as in
    // next_secondary_currents. The function passed in reads the ring's window and bracket as they
    // stand when it is called, and takes the reference direction from entry.extra.
    tc_RingEvents(&ring, t, out, count, kNextEvent, TC_NO_CURRENT_EVENT, [&](const TCExtremeEntry& entry) {
        return SecondaryEvent{entry.kind, entry.corrected,
                              correctedRotarySpeed(&bound.corrections, &ring, entry.kind, entry.value),
                              correctedDirection(&bound.corrections, &ring, entry.kind, entry.extra)};
    });
}

// Splits the request into chunks that fit values. The pairs and kinds arrays are filled from index
// 0 in each chunk, so afterwards they hold only the last chunk, while out receives every sample.
void TC_compute_secondary_rotary_array(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                       uint32_t step, int32_t count, TCCurrentSample* out, BPSamplePair* pairs,
                                       int32_t* kinds, int32_t* ratios)
{
    const uint32_t start = tc_CallerToStation(callerSeconds, corrections->localMinusStation);
    RotaryValue values[BP_SAMPLE_SLOTS];
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, BP_SAMPLE_SLOTS);
        // The start is computed from the samples already done, so chunks join without a gap: after
        // 100 samples at step 600 the next chunk begins 60000 after start.
        compute_secondary_rotary_array(corrections, start + static_cast<uint32_t>(done) * step, step, chunk, values,
                                       kinds, ratios);
        for (int32_t i = 0; i < chunk; ++i) {
            pairs[i] = BPSamplePair{values[i].direction, values[i].speed};
            tc_RotarySample(&out[done + i], callerSeconds + static_cast<uint32_t>(done + i) * step, kinds[i], pairs[i]);
        }
        done += chunk;
    }
}

void TC_next_secondary_rotaries(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                TCCurrentSample* out, int32_t count, int32_t* ratios)
{
    const int32_t localMinusStation = corrections->localMinusStation;
    // The search runs in station time and each event is converted back to the caller's time when
    // its sample is written; both directions must use the same localMinusStation.
    tc_EventBatches(
        tc_CallerToStation(callerSeconds, localMinusStation), out, count, kNextEvent,
        [&](uint32_t t, SecondaryEvent* events, int32_t n) {
            next_secondary_rotaries(corrections, t, events, n, ratios);
        },
        [&](TCCurrentSample* sample, const SecondaryEvent& event) {
            tc_RotarySample(sample, tc_StationToCaller(event.time, localMinusStation), event.kind,
                            BPSamplePair{event.direction, event.value});
        });
}
