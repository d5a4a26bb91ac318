// Current prediction of a primary harmonic station: reversing currents (a
// signed speed in thousandths of a knot, positive for flood) and rotary
// currents (two components combined into a direction in arc-minutes,
// 0-21599, and a speed), their curves and events, at prediction times.
#pragma once

#include "marine/tc_engine.h"
#include "marine/tc_records.h"
#include "marine/tc_station.h"
#include "marine/tc_tide.h"

#include <cstdint>

// Event kinds (also the sample kinds 4, 5, 8 of tc_records.h).
constexpr int TC_MAX_FLOOD = 0;
constexpr int TC_MAX_EBB = 1;
constexpr int TC_SLACK_BEFORE_FLOOD = 2;
constexpr int TC_SLACK_BEFORE_EBB = 3;
constexpr int TC_NO_CURRENT_EVENT = 8;
// Kinds of a speed extremum of a rotary current.
constexpr int TC_SPEED_MAXIMUM = 0;
constexpr int TC_SPEED_MINIMUM = 2;

// A full turn in arc-minutes.
constexpr int32_t TC_ARC_TURN = 21600;
// Speeds below a tenth of a knot carry no direction.
constexpr int32_t TC_DIRECTION_SPEED = 100;

struct CurrentEvent {
    int kind;
    uint32_t time;
};

// A rotary value and a rotary event.
struct RotaryValue {
    int32_t direction;  // arc-minutes
    int32_t speed;      // thousandths of a knot
};
struct RotaryExtreme {
    int kind;
    uint32_t time;
    int32_t direction;
    int32_t speed;
};

// ---- Reversing currents ----

// The unrounded 16.16 speed at t with the pairs of a time near it: S + mean
// x 65536, or for a hydraulic station (fixed_multiply(r, 10) + mean x
// 65536) x 10 with r = sign(S) sqrt(|S|).
int32_t evaluate_primary_current(const void* model, const TidePair* pairs, uint32_t t);
// The value pairs of the CurrentSet model at t.
void setup_primary_current(const void* model, const int32_t* scratch, TidePair* pairs, uint32_t t);
// The speed at t, rounded half away from zero.
int32_t compute_primary_current(const CurrentSet* set, uint32_t t);
// Speeds at t, t + step, ... (pairs evaluated again beyond 1800 s).
void compute_primary_current_array(const CurrentSet* set, uint32_t t, uint32_t step, int32_t count, int32_t* speeds);
// The next maximum flood or ebb (derivative zero) or slack (speed zero)
// after start, within 30 hours; kind 8 when none. ratios: the set's count.
void next_primary_current(CurrentEvent* out, const CurrentSet* set, uint32_t start, int32_t* ratios);
// The next or previous extreme of the signed speed (kind 0 maximum flood, 1
// maximum ebb, 6 none) with its speed.
void search_next_current_extreme(TCExtremeEntry* out, const CurrentSet* set, uint32_t t, int32_t* ratios);
void search_previous_current_extreme(TCExtremeEntry* out, const CurrentSet* set, uint32_t t, int32_t* ratios);

// The direction of a signed speed: ebb when negative, flood otherwise, 0
// below a tenth of a knot.
uint16_t tc_CurrentDirection(int32_t speed, uint16_t flood, uint16_t ebb);

// A sample of a signed speed on the caller's clock: kind 4 flood or 5 ebb
// with its direction (0 below a tenth of a knot), speed in knots
// (magnitude).
void tc_CurrentSample(TCCurrentSample* out, uint32_t callerSeconds, int32_t speed, uint16_t flood, uint16_t ebb);
// Speeds from caller seconds in chunks of the value scratch: each sample's
// caller seconds, speed in knots (magnitude), kind 4 flood or 5 ebb with the
// flood or ebb direction (arc-minutes; 0 below a tenth of a knot).
void TC_compute_primary_current_array(const CurrentSet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                      TCCurrentSample* out, int32_t* values, int32_t* ratios);
// Successive current events from caller seconds, each search 1 hour after
// the last event; speed signed, in knots.
void TC_next_primary_currents(const CurrentSet* set, uint32_t callerSeconds, TCCurrentSample* out, int32_t count,
                              int32_t* ratios);

// ---- Rotary currents ----

// The value pairs of both components at t.
void compute_primary_rotary_data(const RotarySet* set, TidePair* first, TidePair* second, uint32_t t);
// The polar value of the two components (16.16): speed rounded, direction
// rotation + the angle in arc-minutes (21600 kept as 0); {0, 0} at speed 0.
void convert_rotary_current(RotaryValue* out, int32_t first, int32_t second, uint16_t rotation);
void compute_primary_rotary(RotaryValue* out, const RotarySet* set, uint32_t t);
// The rotary value at t with the components' pairs of a time near it.
void tc_RotaryValueWith(RotaryValue* out, const RotarySet* set, const TidePair* first, const TidePair* second,
                        uint32_t t);
// A copy of a rotary set whose components' counts are held to the pair
// tables (a loaded set never holds more).
struct TCBoundedRotary {
    CurrentSet components[2];
    RotarySet set;

    explicit TCBoundedRotary(const RotarySet* given);
    TCBoundedRotary(const TCBoundedRotary&) = delete;
    TCBoundedRotary& operator=(const TCBoundedRotary&) = delete;
};
void compute_primary_rotary_array(const RotarySet* set, uint32_t t, uint32_t step, int32_t count, RotaryValue* out);

// The working state of the rotary derivative: both components' value and
// derivative pairs, their rate ratios (scratch: 2 x 256 entries).
struct RotaryPairs {
    TidePair value[2][BP_CONSTITUENTS];
    TidePair derivative[2][BP_CONSTITUENTS];
};
struct RotaryModel {
    const RotarySet* set;
    RotaryPairs* pairs;
};
constexpr int TC_ROTARY_RATIO_SECOND = 256;
// The derivative pairs from the value pairs.
void compute_rotary_derivative_coefficients(const RotarySet* set, const int32_t* ratios, RotaryPairs* pairs);
// Both components' pairs at t (model: a RotaryModel).
void setup_rotary(const void* model, const int32_t* ratios, TidePair* unused, uint32_t t);
// -1/2 d(speed^2)/dt, scaled: positive while the speed falls.
int32_t evaluate_rotary_current_derivative(const void* model, const TidePair* unused, uint32_t t);

// The next or previous speed extremum (kind 0 maximum, 2 minimum, 8 none
// within 30 hours, 40 hours back).
void next_local_primary_rotary(CurrentEvent* out, const RotarySet* set, uint32_t t, int32_t* ratios);
void previous_local_primary_rotary(CurrentEvent* out, const RotarySet* set, uint32_t t, int32_t* ratios);
// The event kind 0-3 of a speed extremum from the flood and ebb directions.
int identify_rotary_event(const RotaryExtreme* extreme, const RotarySet* set, int32_t* ratios);
// Sample kind of an event kind: 0 or 3 give 4, 1 or 2 give 5, else 8.
int identify_rotary(int kind);
// The next classified rotary event after t: extrema of one kind within 3
// hours merged into the stronger.
void next_primary_rotary(RotaryExtreme* out, const RotarySet* set, uint32_t t, int32_t* ratios);
// The ring entries of the next and previous rotary events: value the speed,
// extra the direction.
void search_next_rotary_extreme(TCExtremeEntry* out, const RotarySet* set, uint32_t t, int32_t* ratios);
void search_previous_rotary_extreme(TCExtremeEntry* out, const RotarySet* set, uint32_t t, int32_t* ratios);
bool is_null_rotary_extreme(const TCExtremeEntry* entry);

// A rotary sample or event on the caller's clock from {direction, speed}:
// direction 0 below a tenth of a knot, speed in knots.
void tc_RotarySample(TCCurrentSample* out, uint32_t callerSeconds, int kind, const BPSamplePair& value);
// Rotary samples from caller seconds (chunks of the pair scratch), the kind
// from the next rotary event after each sample; direction in arc-minutes.
void TC_compute_primary_rotary_array(const RotarySet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                     TCCurrentSample* out, BPSamplePair* pairs, int32_t* kinds, int32_t* ratios);
// Successive rotary events, each search 1 hour after the last event.
void TC_next_primary_rotaries(const RotarySet* set, uint32_t callerSeconds, TCCurrentSample* out, int32_t count,
                              int32_t* ratios);
