// Corrected heights and high and low waters of a secondary tide station.
#include "marine/tc_secondary.h"

#include "marine/tc_trend.h"

#include <algorithm>

namespace {

// Predicts a secondary tide station from its reference. A moment is mapped through a ring of
// extremes to a time at the reference, the harmonic height there is worked out, and that height is
// corrected by where it lies between the ring's low and high. The two inner functions take station
// seconds and give millimetres; the two TC_ functions convert from caller seconds, run them and
// fill the samples. The ring has to be initialised and loaded for the start time before anything
// is read from it.
constexpr uint32_t kNextEvent = 10800;

// The corrections over a copy of the reference held to the pair table.
struct BoundedTide {
    HarmonicSet set;
    SecondaryTideCorrections corrections;

    explicit BoundedTide(const SecondaryTideCorrections* given)
        : set(tc_BoundedSet(given->reference)), corrections(*given)
    {
        // The copied reference still points to the caller's set; without this step the ring would
        // read the unbounded one.
        corrections.reference = &set;
    }
    // A copy's corrections would point into the source object's set, so copying is off.
    BoundedTide(const BoundedTide&) = delete;
    BoundedTide& operator=(const BoundedTide&) = delete;
};

// The secondary height of a reference height h (mm) in the ring's window.
int32_t correctedHeight(const SecondaryTideCorrections* c, const ExtremesRing* ring, int32_t h)
{
    // The ring has to be at the window that h belongs to, since its low and high decide how the
    // two corrections are weighed.
    return tc_CorrectedValue(h, tc_LevelFraction(h, ring->low, ring->high), c->lowHeight, c->highHeight, c->lowRatio,
                             c->highRatio);
}

}  // namespace

void compute_secondary_tide_array(const SecondaryTideCorrections* given, uint32_t t, uint32_t step, int32_t count,
                                  int32_t* heights, int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    const BoundedTide bound(given);
    ExtremesRing ring;
    tc_InitTideRing(&ring, &bound.corrections, ratios);
    load_extremes_array(&ring, t);
    TidePair pairs[BP_CONSTITUENTS];
    uint32_t reference = tc_ReferenceTime(&ring, t);
    tc_PrepareValues(&bound.set, reference, pairs);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        // The window moves first, as both the reference time and the height correction read it.
        update_extremes_array(&ring, sample);
        const uint32_t r = tc_ReferenceTime(&ring, sample);
        // The prepared pairs are reused until tc_Stale rejects them. The test compares reference
        // times, not sample times, because the pairs were made for a reference time.
        if (tc_Stale(r, reference)) {
            tc_PrepareValues(&bound.set, r, pairs);
            reference = r;
        }
        heights[i] = correctedHeight(&bound.corrections, &ring, tc_HeightWith(&bound.set, pairs, r));
    }
}

void next_secondary_tides(const SecondaryTideCorrections* given, uint32_t t, SecondaryEvent* out, int32_t count,
                          int32_t* ratios)
{
    const BoundedTide bound(given);
    ExtremesRing ring;
    tc_InitTideRing(&ring, &bound.corrections, ratios);
    load_extremes_array(&ring, t);
    tc_RingEvents(&ring, t, out, count, kNextEvent, TC_NO_EXTREME, [&](const TCExtremeEntry& entry) {
        return SecondaryEvent{entry.kind, entry.corrected, correctedHeight(&bound.corrections, &ring, entry.value), 0};
    });
}

void TC_compute_secondary_tide_array(const SecondaryTideCorrections* corrections, uint32_t callerSeconds, uint32_t step,
                                     int32_t count, TCSample* out, int32_t* values, int32_t* ratios)
{
    if (count <= 0) {
        return;
    }
    tc_TrendSamples(corrections, corrections->localMinusStation, callerSeconds, step, count, out, values,
                    [ratios](const SecondaryTideCorrections* c, uint32_t t, uint32_t s, int32_t n, int32_t* v) {
                        compute_secondary_tide_array(c, t, s, n, v, ratios);
                    });
    // One sample has no neighbour to show a trend, so the next event decides: low water ahead
    // means a falling tide, hence ebb.
    if (count == 1) {
        SecondaryEvent next{};
        next_secondary_tides(corrections, tc_CallerToStation(callerSeconds, corrections->localMinusStation), &next, 1,
                             ratios);
        out[0].kind = next.kind == TC_LOW_WATER ? TC_KIND_EBB : TC_KIND_FLOOD;
    }
}

void TC_next_secondary_tides(const SecondaryTideCorrections* corrections, uint32_t callerSeconds, TCSample* out,
                             int32_t count, int32_t* ratios)
{
    const int32_t localMinusStation = corrections->localMinusStation;
    tc_EventBatches(
        tc_CallerToStation(callerSeconds, localMinusStation), out, count, kNextEvent,
        [&](uint32_t t, SecondaryEvent* events, int32_t n) { next_secondary_tides(corrections, t, events, n, ratios); },
        [&](TCSample* sample, const SecondaryEvent& event) {
            sample->kind = static_cast<uint8_t>(event.kind);
            sample->time = static_cast<int32_t>(tc_StationToCaller(event.time, localMinusStation));
            // Millimetres to metres: 1234 gives 1.234.
            sample->height = event.value * 0.001;
        });
}
