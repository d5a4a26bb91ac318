// Tide prediction of a primary harmonic station: heights in millimetres at
// prediction times (unsigned seconds since 2000-01-01 00:00 in the station's
// standard time).
#pragma once

#include "marine/tc_engine.h"
#include "marine/tc_records.h"

#include <cstdint>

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

// The operations search_zero drives: new pairs at a time, and the value at
// a time.
using TCSetupOperation = void (*)(const void* model, const int32_t* scratch, TidePair* pairs, uint32_t t);
using TCEvaluateOperation = int32_t (*)(const void* model, const TidePair* pairs, uint32_t t);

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
