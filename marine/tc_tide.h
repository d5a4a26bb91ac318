// Tide prediction of a primary harmonic station: heights in millimetres at
// prediction times (unsigned seconds since 2000-01-01 00:00 in the station's
// standard time).
#pragma once

#include "marine/tc_engine.h"
#include "marine/tc_records.h"

#include <cstdint>

// The set with its count held to the pair table (a loaded set never holds
// more).
HarmonicSet tc_BoundedSet(const HarmonicSet* set);

// The pairs of the set at t, and the height at t with pairs of a time near
// it (rounded half away from zero to whole millimetres).
void tc_PrepareValues(const HarmonicSet* set, uint32_t t, TidePair* pairs);
int32_t tc_HeightWith(const HarmonicSet* set, const TidePair* pairs, uint32_t t);

// The height at t: mean + the constituents' sum, rounded half away from
// zero to whole millimetres.
int32_t compute_primary_tide(const HarmonicSet* set, uint32_t t);
// Heights at t, t + step, ... (count values); the astronomical array and
// the pairs are evaluated again when a sample lies more than 1800 s from
// the last evaluation.
void compute_primary_tide_array(const HarmonicSet* set, uint32_t t, uint32_t step, int32_t count, int32_t* heights);

// ---- High and low waters: zeros of the derivative ----

// Derivative pairs carry f A r (r the rate relative to the set's fastest
// constituent); their sine sum is -(dh/dt) over the fastest rate, positive
// while the tide falls.
void compute_derivative_coefficients(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs);
void setup_derivative(const HarmonicSet* set, const int32_t* ratios, TidePair* pairs, uint32_t t);
int32_t evaluate_tide_derivative(const HarmonicSet* set, const TidePair* pairs, uint32_t t);

// Whether two values have the same sign (both >= 0 or both < 0), and
// whether two times lie more than the refresh time apart.
bool tc_SameSign(int32_t a, int32_t b);
bool tc_Stale(uint32_t a, uint32_t b);

// The operations search_zero drives: new pairs at a time, and the value at
// a time.
using TCSetupOperation = void (*)(const void* model, const int32_t* scratch, TidePair* pairs, uint32_t t);
using TCEvaluateOperation = int32_t (*)(const void* model, const TidePair* pairs, uint32_t t);

// search_zero's operations on the derivative of a HarmonicSet model
// (scratch: its rate ratios).
void tc_SetupTideDerivative(const void* model, const int32_t* ratios, TidePair* pairs, uint32_t t);
int32_t tc_EvaluateTideDerivative(const void* model, const TidePair* pairs, uint32_t t);

// The zero of the value between lo and hi (values of opposite signs): the
// linear end within 60 s, secant guesses (or the midpoint) before; the pairs
// set up again when the guess lies more than 1800 s from *reference.
uint32_t search_zero(const void* model, const int32_t* scratch, TidePair* pairs, uint32_t* reference, uint32_t lo,
                     uint32_t hi, int32_t vlo, int32_t vhi, TCSetupOperation setup, TCEvaluateOperation evaluate);

// The first high or low water after start, the last before it (kind
// TC_NO_EXTREME when none lies within 40 hours). ratios: scratch of the
// set's count.
void next_primary_tide(TideExtreme* out, const HarmonicSet* set, uint32_t start, int32_t* ratios);
void previous_primary_tide(TideExtreme* out, const HarmonicSet* set, uint32_t start, int32_t* ratios);
bool is_null_tide_extreme(const TideExtreme* extreme);

// Successive high and low waters from caller seconds: each found by
// next_primary_tide, its time back on the caller's clock (caller seconds,
// the bits of an unsigned value), its height in metres; the next search
// starts 3 hours after the one found.

void TC_next_primary_tides(const HarmonicSet* set, uint32_t callerSeconds, TCSample* out, int32_t count,
                           int32_t* ratios);

// Heights from caller seconds at step seconds apart, computed in chunks of
// the 256-value scratch: each sample's caller seconds, height in metres and
// trend (5 falling when the previous value is at least this one, else 4);
// the first of several takes the second's trend, a single sample the trend
// towards the next extreme.
void TC_compute_primary_tide_array(const HarmonicSet* set, uint32_t callerSeconds, uint32_t step, int32_t count,
                                   TCSample* out, int32_t* values, int32_t* ratios);

// The same two wrappers for the admiralty sum of a date's params, whose
// (local offset - station offset) converts the times; the curve's single
// sample keeps the trend from 0.
void TC_ba_next_primary_tides(const AdmiraltyTideParams* params, uint32_t callerSeconds, TCSample* out,
                              int32_t count, int32_t* ratios);
void TC_ba_compute_primary_tide_array(const AdmiraltyTideParams* params, uint32_t callerSeconds, uint32_t step,
                                      int32_t count, TCSample* out, int32_t* values, int32_t* ratios);

// ---- Extremes with their values, as the secondary corrections keep them ----

// Reference time and corrected time (prediction seconds), kind, value
// (height in mm, speed in thousandths of a knot, signed, or rotary speed)
// and extra (rotary: direction in arc-minutes).
struct TCExtremeEntry {
    uint32_t time;
    uint32_t corrected;
    int32_t kind;
    int32_t value;
    int32_t extra;
};

// The next (previous) high or low water after (before) t with its height;
// kind TC_NO_EXTREME when none lies within 40 hours.
void search_next_tide_extreme(TCExtremeEntry* out, const HarmonicSet* set, uint32_t t, int32_t* ratios);
void search_previous_tide_extreme(TCExtremeEntry* out, const HarmonicSet* set, uint32_t t, int32_t* ratios);
