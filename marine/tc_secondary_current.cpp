// Corrected speeds and events of a secondary reversing-current station.
#include "marine/tc_secondary.h"

#include "marine/tc_fixed.h"

#include <algorithm>

namespace {

// Added to the time of the last event to get the start of the next search, so that the ring moves
// past the entry just reported: an event at 10000 makes the next search begin at 13600.
constexpr uint32_t kNextEvent = 3600;
constexpr uint32_t kNextBatch = 1800;

// Holds its own copy of the reference set and of the corrections. The copied set is replaced by
// the result of tc_BoundedSet and corrections.reference is turned to it, so the ring's searches
// and the speed evaluation both work from the same bounded set while the caller's objects stay
// unchanged.
struct BoundedCurrent {
    CurrentSet set;
    SecondaryCurrentCorrections corrections;

    explicit BoundedCurrent(const SecondaryCurrentCorrections* given)
        : set(*static_cast<const CurrentSet*>(given->reference)), corrections(*given)
    {
        set.set = tc_BoundedSet(&set.set);
        corrections.reference = &set;
    }
    // A member-wise copy would leave corrections.reference pointing into the object copied from,
    // so copying is ruled out.
    BoundedCurrent(const BoundedCurrent&) = delete;
    BoundedCurrent& operator=(const BoundedCurrent&) = delete;
};

// The secondary speed of a reference speed v: ebb corrections at the
// window's minimum, flood ones at its maximum.
int32_t correctedSpeed(const SecondaryCurrentCorrections* c, const ExtremesRing* ring, int32_t v)
{
    // With a window of -200 to 400, a speed of 200 has the fraction 0.75: the offset and the ratio
    // are then each three quarters of the way from the ebb correction to the flood one.
    return tc_CorrectedValue(v, tc_LevelFraction(v, ring->low, ring->high), c->ebbSpeed, c->floodSpeed, c->ebbRatio,
                             c->floodRatio);
}

int32_t referenceSpeed(const CurrentSet* set, const TidePair* pairs, uint32_t r)
{
    return static_cast<int32_t>(fixed_round_shift(evaluate_primary_current(set, pairs, r), 16));
}

// The slack search's model: the ring and its corrections.
struct SecondaryModel {
    const ExtremesRing* ring;
    const BoundedCurrent* current;
};

}  // namespace

// Takes t in the secondary station's time, maps it through the ring's present bracket and corrects
// the reference speed found there. The pairs must have been prepared for a reference time near the
// mapped one, and the ring must already stand at the bracket that holds t.
int32_t evaluate_secondary_current(const void* model, const TidePair* pairs, uint32_t t)
{
    const auto* m = static_cast<const SecondaryModel*>(model);
    const uint32_t r = tc_ReferenceTime(m->ring, t);
    return correctedSpeed(&m->current->corrections, m->ring, referenceSpeed(&m->current->set, pairs, r));
}

// Prepares the pairs for the reference time that belongs to t, not for t itself, to match the
// mapping in evaluate_secondary_current.
void setup_secondary_current(const void* model, const int32_t*, TidePair* pairs, uint32_t t)
{
    const auto* m = static_cast<const SecondaryModel*>(model);
    tc_PrepareValues(&m->current->set.set, tc_ReferenceTime(m->ring, t), pairs);
}

// Samples must run forward in time, because the ring only advances. The ring keeps pointers to
// bound.corrections and to ratios, so both must live as long as it does.
void compute_secondary_current_array(const SecondaryCurrentCorrections* given, uint32_t t, uint32_t step, int32_t count,
                                     int32_t* speeds, int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    const BoundedCurrent bound(given);
    ExtremesRing ring;
    tc_InitCurrentRing(&ring, &bound.corrections, ratios);
    load_extremes_array(&ring, t);
    TidePair pairs[BP_CONSTITUENTS];
    uint32_t reference = tc_ReferenceTime(&ring, t);
    tc_PrepareValues(&bound.set.set, reference, pairs);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        update_extremes_array(&ring, sample);
        const uint32_t r = tc_ReferenceTime(&ring, sample);
        // The pairs are prepared anew only when the reference time has moved too far from the one
        // they were made for; reference must change together with them.
        if (tc_Stale(r, reference)) {
            tc_PrepareValues(&bound.set.set, r, pairs);
            reference = r;
        }
        speeds[i] = correctedSpeed(&bound.corrections, &ring, referenceSpeed(&bound.set, pairs, r));
    }
}

// Walks the ring from maximum to maximum and puts a slack in front of a maximum whose sign differs
// from that of the running speed w. Starting at speed 100 with an ebb of -200 ahead, it writes a
// slack before ebb and then the maximum ebb.
void next_secondary_currents(const SecondaryCurrentCorrections* given, uint32_t t, SecondaryEvent* out, int32_t count,
                             int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    const BoundedCurrent bound(given);
    ExtremesRing ring;
    tc_InitCurrentRing(&ring, &bound.corrections, ratios);
    load_extremes_array(&ring, t);
    const SecondaryModel model{&ring, &bound};
    TidePair pairs[BP_CONSTITUENTS];
    // This is a secondary time, unlike in compute_secondary_current_array: setup_secondary_current
    // does the mapping, so running is compared with it unmapped.
    uint32_t reference = t;
    setup_secondary_current(&model, ratios, pairs, t);
    int32_t w = evaluate_secondary_current(&model, pairs, t);
    uint32_t running = t;
    uint32_t from = t;
    for (int32_t i = 0; i < count;) {
        update_extremes_array(&ring, from);
        const TCExtremeEntry& entry = ring.entries[ring.current];
        // The ring could not advance as far as from, as when the next search gave a null extreme.
        // The remaining slots are filled so that the caller finds each one defined.
        if (entry.corrected < from) {
            std::fill(out + i, out + count, SecondaryEvent{TC_NO_CURRENT_EVENT, from, 0, 0});
            return;
        }
        // Computes the window for the moment of the maximum before its value is corrected. The
        // ring does not advance here, since the entry's time is not before itself, so the
        // reference to the entry stays good.
        update_extremes_array(&ring, entry.corrected);
        SecondaryEvent event{TC_NO_CURRENT_EVENT, entry.corrected, 0, 0};
        if (entry.kind == TC_MAX_FLOOD || entry.kind == TC_MAX_EBB) {
            event.kind = entry.kind;
            event.value = correctedSpeed(&bound.corrections, &ring, entry.value);
        }
        const SecondaryEvent* last = &out[i];
        if (event.kind != TC_NO_CURRENT_EVENT && !tc_SameSign(w, event.value)) {
            // A slack lies before the maximum: it takes this slot, the
            // maximum the next one when there is room.
            uint32_t slack = event.time;
            // When the search starts at the very time of the maximum there is no interval to
            // search, and the slack takes the maximum's time.
            if (running < event.time) {
                if (tc_Stale(running, reference)) {
                    setup_secondary_current(&model, ratios, pairs, running);
                    reference = running;
                }
                slack = search_zero(&model, ratios, pairs, &reference, running, event.time, w, event.value,
                                    setup_secondary_current, evaluate_secondary_current);
            }
            out[i] =
                SecondaryEvent{event.kind == TC_MAX_EBB ? TC_SLACK_BEFORE_EBB : TC_SLACK_BEFORE_FLOOD, slack, 0, 0};
            if (i + 1 < count) {
                out[i + 1] = event;
                last = &out[i + 1];
                ++i;
            }
        } else {
            out[i] = event;
        }
        ++i;
        // The walk goes on from the event written last. If a slack took the last slot, last still
        // points to it, and the loop ends because i has reached count.
        w = last->value;
        running = last->time;
        from = last->time + kNextEvent;
    }
}

// Works in chunks because values holds one chunk of at most BP_SAMPLE_SLOTS speeds, overwritten
// each time; every chunk loads its ring anew. Output times are counted from callerSeconds
// directly, so they need no conversion back from station time.
void TC_compute_secondary_current_array(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                        uint32_t step, int32_t count, TCCurrentSample* out, int32_t* values,
                                        int32_t* ratios)
{
    const uint32_t start = tc_CallerToStation(callerSeconds, corrections->localMinusStation);
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, BP_SAMPLE_SLOTS);
        compute_secondary_current_array(corrections, start + static_cast<uint32_t>(done) * step, step, chunk, values,
                                        ratios);
        for (int32_t i = 0; i < chunk; ++i) {
            tc_CurrentSample(&out[done + i], callerSeconds + static_cast<uint32_t>(done + i) * step, values[i],
                             corrections->flood, corrections->ebb);
        }
        done += chunk;
    }
}

void TC_next_secondary_currents(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                TCCurrentSample* out, int32_t count, int32_t* ratios)
{
    const int32_t localMinusStation = corrections->localMinusStation;
    tc_EventBatches(
        tc_CallerToStation(callerSeconds, localMinusStation), out, count, kNextBatch,
        [&](uint32_t t, SecondaryEvent* events, int32_t n) {
            next_secondary_currents(corrections, t, events, n, ratios);
        },
        [&](TCCurrentSample* sample, const SecondaryEvent& event) {
            tc_CurrentSample(sample, tc_StationToCaller(event.time, localMinusStation), event.value, corrections->flood,
                             corrections->ebb);
            // The kind is set after tc_CurrentSample, which is given only the time, the speed and
            // the two directions.
            sample->kind = static_cast<uint8_t>(event.kind);
        });
}
