// Secondary harmonic stations: their reference's tide or current, shifted
// in time and scaled by the corrections given for the reference's extremes,
// interpolated between the extremes around each moment. The extremes are
// kept in a ring of twelve that moves on as time advances.
//
// Times are the secondary's prediction seconds; the TC_ wrappers convert
// from and to the caller's clock with the secondary's own (local offset -
// station offset).
#pragma once

#include "marine/tc_current.h"
#include "marine/tc_station.h"
#include "marine/tc_tide.h"

#include <cstdint>

constexpr int TC_RING_ENTRIES = 12;

struct ExtremesRing;

// The operations that make a ring of tide, reversing-current or rotary
// extremes: next and previous extreme (model: the reference), the
// end-of-extremes test, the corrected time of an entry and the slack
// search.
struct ExtremesOperations {
    void (*next)(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* scratch);
    void (*previous)(TCExtremeEntry* out, const void* model, uint32_t t, int32_t* scratch);
    bool (*isNull)(const TCExtremeEntry* entry);
    int32_t (*timeDifference)(const ExtremesRing* ring, const TCExtremeEntry* entry);
    void (*slack)(ExtremesRing* ring);
};
extern const ExtremesOperations tc_tide_extremes;
extern const ExtremesOperations tc_current_extremes;
extern const ExtremesOperations tc_rotary_extremes;

struct ExtremesRing {
    TCExtremeEntry entries[TC_RING_ENTRIES];
    int32_t current;   // the first entry whose corrected time is not before the time computed
    int32_t previous;  // the entry before it
    int32_t low;       // window minimum and maximum of the values
    int32_t high;
    uint32_t slackTime;       // reversing currents: the reference's slack in the bracket
    uint32_t slackCorrected;  // and its corrected time
    uint32_t step;            // 10800 s for tides, 3600 s for currents
    const void* model;        // the reference: HarmonicSet, CurrentSet or RotarySet
    const SecondaryTideCorrections* tide;
    const SecondaryCurrentCorrections* currents;
    const ExtremesOperations* operations;
    int32_t* scratch;
};

// A ring for the corrections (its reference the model).
void tc_InitTideRing(ExtremesRing* ring, const SecondaryTideCorrections* corrections, int32_t* ratios);
void tc_InitCurrentRing(ExtremesRing* ring, const SecondaryCurrentCorrections* corrections, int32_t* ratios);
void tc_InitRotaryRing(ExtremesRing* ring, const SecondaryCurrentCorrections* corrections, int32_t* ratios);

// Fills the ring around t; moves it on to t.
void load_extremes_array(ExtremesRing* ring, uint32_t t);
void update_extremes_array(ExtremesRing* ring, uint32_t t);
// The window minimum and maximum at t: the ten middle entries, blended with
// the oldest and the newest by t's place in the current bracket.
void tc_ExtremesWindow(ExtremesRing* ring, uint32_t t);

// 16.16 fractions of a value within the window: the level fraction of a
// signed height or speed (0.5 at 0), the speed fraction of a rotary speed.
int32_t tc_LevelFraction(int32_t value, int32_t low, int32_t high);
int32_t tc_SpeedFraction(int32_t speed, int32_t low, int32_t high);
// round(fraction x value), 16.16 fraction.
int32_t tc_FractionOf(int32_t fraction, int32_t value);
// low + round(fraction x (high - low)), saturated to 32 bits.
int32_t tc_Blend(int32_t low, int32_t high, int32_t fraction);
// The corrected value of a reference value v at a fraction between the
// low (ebb) and high (flood) corrections: the blended offset plus v times
// the blended ratio (16.16), each product rounded.
int32_t tc_CorrectedValue(int32_t v, int32_t fraction, int32_t lowOffset, int32_t highOffset, int32_t lowRatio,
                          int32_t highRatio);

// The corrected times of the three kinds of entry.
int32_t compute_secondary_tide_time(const ExtremesRing* ring, const TCExtremeEntry* entry);
int32_t compute_secondary_current_time(const ExtremesRing* ring, const TCExtremeEntry* entry);
int32_t compute_secondary_rotary_time(const ExtremesRing* ring, const TCExtremeEntry* entry);
// Slack searches: the reference's slack after the previous entry, or the
// bracket's midpoints; none for tides and rotary currents.
void search_current_slack(ExtremesRing* ring);
void skip_slack_search(ExtremesRing* ring);

// The reference time of a secondary time: the bracket [corrected previous,
// corrected current] mapped linearly onto the reference times (through the
// slack for reversing currents). t is held to the bracket; an empty or
// reversed bracket maps to the previous entry's reference time.
uint32_t tc_ReferenceTime(const ExtremesRing* ring, uint32_t t);
uint32_t tc_MapBracket(uint32_t t, uint32_t from, uint32_t to, uint32_t referenceFrom, uint32_t referenceTo);

// ---- Corrected curves and events ----

// A corrected event: kind, time, value (height in mm or signed speed);
// rotary events also a direction.
struct SecondaryEvent {
    int kind;
    uint32_t time;
    int32_t value;
    int32_t direction;
};

void compute_secondary_tide_array(const SecondaryTideCorrections* corrections, uint32_t t, uint32_t step, int32_t count,
                                  int32_t* heights, int32_t* ratios);
void next_secondary_tides(const SecondaryTideCorrections* corrections, uint32_t t, SecondaryEvent* out, int32_t count,
                          int32_t* ratios);

// The corrected speed at t with reference pairs of a time near it (model:
// the ring), and those pairs at t's reference time.
int32_t evaluate_secondary_current(const void* model, const TidePair* pairs, uint32_t t);
void setup_secondary_current(const void* model, const int32_t* scratch, TidePair* pairs, uint32_t t);
void compute_secondary_current_array(const SecondaryCurrentCorrections* corrections, uint32_t t, uint32_t step,
                                     int32_t count, int32_t* speeds, int32_t* ratios);
void next_secondary_currents(const SecondaryCurrentCorrections* corrections, uint32_t t, SecondaryEvent* out,
                             int32_t count, int32_t* ratios);

void compute_secondary_rotary_array(const SecondaryCurrentCorrections* corrections, uint32_t t, uint32_t step,
                                    int32_t count, RotaryValue* out, int32_t* kinds, int32_t* ratios);
void next_secondary_rotaries(const SecondaryCurrentCorrections* corrections, uint32_t t, SecondaryEvent* out,
                             int32_t count, int32_t* ratios);

// The wrappers on the caller's clock (as the primary ones). Events come in
// batches of 50, the next batch 10800 s (tides), 1800 s (currents) or
// 3600 s (rotary) after the last event.
void TC_compute_secondary_tide_array(const SecondaryTideCorrections* corrections, uint32_t callerSeconds, uint32_t step,
                                     int32_t count, TCSample* out, int32_t* values, int32_t* ratios);
void TC_next_secondary_tides(const SecondaryTideCorrections* corrections, uint32_t callerSeconds, TCSample* out,
                             int32_t count, int32_t* ratios);
void TC_compute_secondary_current_array(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                        uint32_t step, int32_t count, TCCurrentSample* out, int32_t* values,
                                        int32_t* ratios);
void TC_next_secondary_currents(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                TCCurrentSample* out, int32_t count, int32_t* ratios);
void TC_compute_secondary_rotary_array(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                       uint32_t step, int32_t count, TCCurrentSample* out, BPSamplePair* pairs,
                                       int32_t* kinds, int32_t* ratios);
void TC_next_secondary_rotaries(const SecondaryCurrentCorrections* corrections, uint32_t callerSeconds,
                                TCCurrentSample* out, int32_t count, int32_t* ratios);

// ---- What the corrected event operations share ----

// Events of a loaded ring from t: for each slot the current entry once the
// ring has moved to the search time, made into an event by make(entry);
// the search moves on `gap` seconds past it. A ring that cannot move on
// (no further reference extreme) fills the slots left with kind `none`.
template <typename Make>
void tc_RingEvents(ExtremesRing* ring, uint32_t t, SecondaryEvent* out, int32_t count, uint32_t gap, int none,
                   Make make)
{
    uint32_t from = t;
    for (int32_t i = 0; i < count; ++i) {
        update_extremes_array(ring, from);
        const TCExtremeEntry& entry = ring->entries[ring->current];
        if (entry.corrected < from) {
            for (; i < count; ++i) {
                out[i] = SecondaryEvent{none, from, 0, 0};
            }
            return;
        }
        update_extremes_array(ring, entry.corrected);
        out[i] = make(entry);
        from = entry.corrected + gap;
    }
}

// Events on the caller's clock in batches of 50: next(t, events, n) finds
// a batch from prediction seconds t, convert(sample, event) makes each
// sample, and the next batch starts `gap` seconds after the last event.
constexpr int32_t TC_EVENT_BATCH = 50;
template <typename Sample, typename Next, typename Convert>
void tc_EventBatches(uint32_t t, Sample* out, int32_t count, uint32_t gap, Next next, Convert convert)
{
    SecondaryEvent events[TC_EVENT_BATCH];
    for (int32_t done = 0; done < count;) {
        const int32_t batch = count - done < TC_EVENT_BATCH ? count - done : TC_EVENT_BATCH;
        next(t, events, batch);
        for (int32_t i = 0; i < batch; ++i) {
            convert(&out[done + i], events[i]);
        }
        t = events[batch - 1].time + gap;
        done += batch;
    }
}
