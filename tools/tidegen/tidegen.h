// The tide engine's generated tables, computed from published formulas:
// Schureman's node factors and nodal angles (Manual of Harmonic Analysis and
// Prediction of Tides) over the Moon's and the Sun's mean elements, Meeus's
// phases of the Moon (Astronomical Algorithms, chapter 49) less the
// Espenak-Meeus delta T polynomial, and the fixed-point function tables.
#pragma once

#include <cstdint>
#include <string>

// Times are seconds since 2000-01-01 00:00, taken as uniform time (the
// elements are evaluated without a delta T correction).
constexpr double TIDEGEN_SECONDS_PER_DAY = 86400.0;
constexpr double TIDEGEN_JD_2000 = 2451544.5;  // Julian date of 2000-01-01 00:00

// Mean elements in degrees (not reduced): the Moon's longitude s, the Sun's
// h, the lunar perigee p, the Moon's ascending node N and the solar perigee.
struct TidegenElements {
    double s;
    double h;
    double p;
    double node;
    double solarPerigee;
};
TidegenElements tidegen_Elements(double seconds);

// The sampled tables, in the order of their index.
enum TidegenTable {
    TIDEGEN_F73, TIDEGEN_F75, TIDEGEN_F76, TIDEGEN_F77, TIDEGEN_F78, TIDEGEN_F79, TIDEGEN_F149,
    TIDEGEN_F227, TIDEGEN_F235, TIDEGEN_XI, TIDEGEN_NU, TIDEGEN_MINUS_NU_PRIME, TIDEGEN_TWO_NU_SECOND,
    TIDEGEN_F206, TIDEGEN_F215, TIDEGEN_MINUS_NU_Q, TIDEGEN_XI_NU_R, TIDEGEN_TABLES
};

struct TidegenTableInfo {
    const char* name;
    bool angle;        // degrees to 1/65536 turn, else a factor to 16.16
    unsigned shift;    // sampled every 2^shift seconds
    int entries;
};
extern const TidegenTableInfo tidegen_Tables[TIDEGEN_TABLES];

// The tables' values at an instant: node factors, and angles in degrees,
// signed and continuous (-nu', and the M1 and L2 combinations, plus 360).
void tidegen_NodalValues(double seconds, double values[TIDEGEN_TABLES]);

// Meeus's ephemeris Julian date of the phase of lunation k (k = 0 the new
// moon of 6 January 2000; fractions .25, .5, .75 the quarters and full moon).
double tidegen_MeeusPhase(double k);
// Delta T (TT - UT, seconds) of a decimal year.
double tidegen_DeltaT(double year);
// The UTC time of quarter q (seconds since 2000-01-01 00:00 UTC).
double tidegen_PhaseTime(int quarter);
// The integer model of the quarter's time without its correction:
// 483638 + 637861 q + the periodic term, by the engine's integer rules.
int64_t tidegen_ModelTime(int quarter);
// The table entry: the phase time less the model, rounded to seconds.
int32_t tidegen_PhaseCorrection(int quarter);
constexpr int TIDEGEN_MOON_PHASES = 2524;

// The generated C++ sources, each with a first line naming this tool and
// its sources.
std::string tidegen_FixedTablesSource();
std::string tidegen_NodeTablesSource();
std::string tidegen_MoonPhaseSource();
