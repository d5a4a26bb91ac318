// The tide constituent engine: the table of harmonic constituents, the
// astronomical quantities of a moment (node factors and nodal phase
// corrections interpolated from sampled tables), the prepared pairs and sums
// of a component set, and the admiralty simplified harmonic sum with its
// series and its search for the next high or low water.
//
// Times are unsigned seconds since 2000-01-01 00:00 (the tables span
// 2000-01-01 to 2051-01-14 08:25:36; later times take the last sample).
// Numbers are 16.16 fixed point, angles 1/65536 turn. Sums and products
// that a station's constants push past 32 bits wrap as two's complement.
// The engine keeps no state: two tasks may run it at once.
#pragma once

#include "chart/bp_context.h"

#include <cstdint>

// ---- Station records summed here ----

// ConstituentRecord, one constituent of a station, is declared with the
// port-services context that holds the tables of them.

// A component set: the mean (base) in the amplitude unit, the constituent
// count and table; for a loaded station also its standard-time offset and
// the context's local offset minus that offset (seconds).
struct HarmonicSet {
    int32_t mean;
    int32_t count;
    const ConstituentRecord* table;
    int32_t stationOffset;
    int32_t localMinusStation;
};

// One {phase, amplitude} group of the admiralty record: phase in 16.16
// revolutions, amplitude in millimetres.
struct AdmiraltyTideGroup {
    int32_t phase;
    uint16_t amplitude;
};

// The admiralty groups: M2, S2, K1, O1, then the quarter- and
// sixth-diurnal shallow-water terms.
constexpr int BA_GROUP_M2 = 0;
constexpr int BA_GROUP_S2 = 1;
constexpr int BA_GROUP_K1 = 2;
constexpr int BA_GROUP_O1 = 3;
constexpr int BA_GROUP_QUARTER = 4;
constexpr int BA_GROUP_SIXTH = 5;
constexpr int BA_GROUPS = 6;

// The simplified harmonic description of a standard port for one date.
struct AdmiraltyTideParams {
    int16_t meanLevel;            // mm
    int16_t meanLevelCorrection;  // mm
    AdmiraltyTideGroup groups[BA_GROUPS];
    int32_t stationOffset;        // seconds
    int32_t localMinusStation;    // seconds
};

// ---- Constituent table ----

// One constituent: its period in seconds times 2^k (rounded), k, the slot
// of its node factor in the astronomical array, its equilibrium argument at
// the epoch (1/65536 turn) and the slot of its nodal phase correction
// (array index TC_ANGLE_BASE + slot). The speed is 2^k / d turns a second.
struct TideConstituent {
    uint32_t d;
    uint32_t k;
    uint32_t fSlot;
    uint32_t v0;
    uint32_t uSlot;
};

constexpr int TC_CONSTITUENTS = 133;
extern const TideConstituent constituent_table[TC_CONSTITUENTS];

// The row of a constituent number; numbers past the table (a damaged
// station record) read as the table's empty rows: period 1 s, factor 1,
// no argument.
const TideConstituent& tc_ConstituentRow(uint32_t constituent);

// A row's speed in the form compute_angle takes it: with 2^(k+17) = whole
// d + rest, floor(t 2^(k+17) / d) = t whole + floor(t rest / d), the last
// quotient taken with the reciprocal floor((2^64 - 1) / d).
struct TideSpeed {
    uint32_t d;
    uint32_t whole;
    uint32_t rest;
    uint64_t reciprocal;
};
// The speed of a constituent number (numbers past the table as the empty
// rows).
const TideSpeed& tc_ConstituentSpeed(uint32_t constituent);

// ---- Astronomical array ----

constexpr int TC_ASTRO_WORDS = 85;  // 0 .. 42 node factors, 43 .. 84 angles
constexpr int TC_ANGLE_BASE = 43;

constexpr int TC_SAMPLES = 769;           // every 2^21 s
constexpr int TC_FINE_SAMPLES = 3073;     // every 2^19 s
constexpr unsigned TC_SAMPLE_SHIFT = 21;
constexpr unsigned TC_FINE_SAMPLE_SHIFT = 19;

// Schureman's node factors (fixed) and nodal angles (1/65536 turn, signed
// and continuous; minus_ni_1, minus_ni_q and xi_ni_r plus one turn).
extern const int32_t f73_table[TC_SAMPLES];
extern const int32_t f75_table[TC_SAMPLES];
extern const int32_t f76_table[TC_SAMPLES];
extern const int32_t f77_table[TC_SAMPLES];
extern const int32_t f78_table[TC_SAMPLES];
extern const int32_t f79_table[TC_SAMPLES];
extern const int32_t f149_table[TC_SAMPLES];
extern const int32_t f227_table[TC_SAMPLES];
extern const int32_t f235_table[TC_SAMPLES];
extern const int32_t xi_table[TC_SAMPLES];
extern const int32_t ni_table[TC_SAMPLES];
extern const int32_t minus_ni_1_table[TC_SAMPLES];
extern const int32_t ni_2_table[TC_SAMPLES];
extern const int32_t f206_table[TC_FINE_SAMPLES];
extern const int32_t f215_table[TC_FINE_SAMPLES];
extern const int32_t minus_ni_q_table[TC_FINE_SAMPLES];
extern const int32_t xi_ni_r_table[TC_FINE_SAMPLES];

// A sampled table and the array word it fills.
struct TideCoefficient {
    const int32_t* table;
    int slot;
};
constexpr int TC_COEFFICIENTS = 13;
constexpr int TC_LARGE_COEFFICIENTS = 4;
extern const TideCoefficient coefficient_table[TC_COEFFICIENTS];
extern const TideCoefficient coefficient_large_table[TC_LARGE_COEFFICIENTS];

// values[dst] = values[a] * values[b] (factors), or the angle sums
// values[43 + dst] = values[43 + a] + values[43 + b].
struct TideCoefficientOp {
    int dst;
    int a;
    int b;
};
constexpr int TC_MULTIPLICATIONS = 19;
constexpr int TC_ADDITIONS = 26;
extern const TideCoefficientOp coefficient_multiplication_table[TC_MULTIPLICATIONS];
extern const TideCoefficientOp coefficient_addition_table[TC_ADDITIONS];

// Fills the astronomical array for t.
void compute_global_tide_data(int32_t values[TC_ASTRO_WORDS], uint32_t t);

// The time after which the harmonic and admiralty loops evaluate the array
// and their pairs again.
constexpr uint32_t TC_REFRESH_SECONDS = 1800;

// ---- Sums of a component set ----

// A prepared element: amplitude times node factor (fixed, amplitude unit)
// and the angle offset (1/65536 turn).
struct TidePair {
    int32_t x;
    int32_t y;
};

// The constituent's angle at t: offset + t 2^k / d turns.
int32_t compute_angle(uint32_t constituent, int32_t offset, uint32_t t);
// One pair per element: x = amplitude f, y = V0 + u - phase + 1 turn.
void set_tide_data(const HarmonicSet* set, const int32_t values[TC_ASTRO_WORDS], TidePair* pairs);
// Sum of x cos(angle) (fixed), and of x sin(angle).
int32_t sum_variable_components(const HarmonicSet* set, const TidePair* pairs, uint32_t t);
int32_t compute_primary_derivative(const HarmonicSet* set, const TidePair* pairs, uint32_t t);

// The row of the shorter period (b also on equal periods when k(a) <= k(b)).
uint32_t min_period_index(uint32_t a, uint32_t b);
// The row of the set's shortest-period element.
uint32_t search_min_period(const HarmonicSet* set);
// Per element: period(reference) / period(element) = its speed relative to
// the reference's (fixed; exact below 1, so the reference is the shortest).
void compute_component_ratios(const HarmonicSet* set, uint32_t reference, int32_t* ratios);

// ---- Admiralty simplified harmonic sum ----

// {group, constituent row, phase offset (1/65536 turn), amplitude ratio}.
struct AdmiraltyElement {
    int group;
    uint16_t constituent;
    int32_t phaseOffset;
    int32_t ratio;
};
constexpr int BA_M2_ELEMENTS = 7;
constexpr int BA_S2_ELEMENTS = 3;
constexpr int BA_SIMPLE_ELEMENTS = 10;
constexpr int BA_ELEMENTS = BA_M2_ELEMENTS + BA_S2_ELEMENTS + BA_SIMPLE_ELEMENTS;
extern const AdmiraltyElement ba_m2_elements[BA_M2_ELEMENTS];
extern const AdmiraltyElement ba_s2_elements[BA_S2_ELEMENTS];
extern const AdmiraltyElement ba_simple_elements[BA_SIMPLE_ELEMENTS];

// The three sets of a date: M2 (base 0), S2 (base 0) and the simple set
// (base = mean level + its correction), their elements and their pairs.
constexpr int BA_SET_M2 = 0;
constexpr int BA_SET_S2 = 1;
constexpr int BA_SET_SIMPLE = 2;
constexpr int BA_SETS = 3;
struct AdmiraltySets {
    ConstituentRecord elements[BA_ELEMENTS];
    HarmonicSet sets[BA_SETS];
    TidePair pairs[BA_ELEMENTS];
    TidePair* setPairs[BA_SETS];

    AdmiraltySets() = default;
    AdmiraltySets(const AdmiraltySets&) = delete;  // the sets point into the arrays
    AdmiraltySets& operator=(const AdmiraltySets&) = delete;
};

// The elements of one admiralty table for the date's groups: phase = offset
// + group phase, amplitude = rounded(ratio x group amplitude / 65536).
void build_single_table(const AdmiraltyTideGroup groups[BA_GROUPS], ConstituentRecord* out,
                        const AdmiraltyElement* table, int rows);
// Builds the three sets of the params (pairs not prepared).
void ba_build_sets(const AdmiraltyTideParams* params, AdmiraltySets* sets);
// Prepares the pairs of the three sets for the astronomical array.
void ba_set_tide_data(AdmiraltySets* sets, const int32_t values[TC_ASTRO_WORDS]);
// Sine sum and cosine sum (with base x 65536) of one set.
void sum_ba_components(const HarmonicSet* set, const TidePair* pairs, uint32_t t, int32_t* sineSum,
                       int32_t* cosineSum);
// The admiralty height at t (fixed millimetres).
int32_t compute_ba_tide(const AdmiraltyTideParams* params, const AdmiraltySets* sets, uint32_t t);
// The height at t (integer millimetres); the astronomical array is taken at
// t less the station offset.
int32_t ba_compute_primary_tide(const AdmiraltyTideParams* params, uint32_t t);
// Heights at t, t + step, ... (count values, integer millimetres), the array
// and pairs prepared again before a sample more than 1800 s after the last
// preparation.
void ba_compute_primary_tide_array(const AdmiraltyTideParams* params, uint32_t t, uint32_t step, int32_t count,
                                   int32_t* values);

// Extreme kinds.
constexpr int TC_HIGH_WATER = 0;
constexpr int TC_LOW_WATER = 1;
constexpr int TC_NO_EXTREME = 6;

struct TideExtreme {
    int kind;
    uint32_t time;
};

// Whether the midpoint of [start, end] can hold the extreme of the kind: its
// height at least both bracket heights for a high water, at most both for a
// low water. The sets are prepared again (at the midpoint) when it lies more
// than 1800 s from *refreshTime, which then moves there.
bool has_extreme(const AdmiraltyTideParams* params, AdmiraltySets* sets, uint32_t* refreshTime, uint32_t start,
                 uint32_t end, int32_t startHeight, int32_t endHeight, uint32_t* midpoint, int32_t* midpointHeight,
                 int kind);
// The next high or low water after t; kind TC_NO_EXTREME when none is
// found within 40 hours.
void ba_next_primary_tide(TideExtreme* out, const AdmiraltyTideParams* params, uint32_t t);
