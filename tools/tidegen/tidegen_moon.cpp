// The phases of the Moon after Meeus, Astronomical Algorithms, chapter 49,
// and the integer model of the tide engine that the correction table mends.
#include "tools/tidegen/tidegen.h"

#include <cmath>

namespace {

// Computes when each quarter of the Moon falls and how far the engine's integer model misses it.
// The quarter number q runs through both paths: tidegen_PhaseTime evaluates the series at k = q /
// 4 and takes off delta T, while tidegen_ModelTime uses integer arithmetic apart from its sine
// entries. tidegen_PhaseCorrection subtracts the second from the first, so any change to the
// model's rounding changes the table as well. No state is kept between calls.
constexpr double kRad = 3.14159265358979323846 / 180.0;

double sinDeg(double degrees) { return std::sin(degrees * kRad); }
double cosDeg(double degrees) { return std::cos(degrees * kRad); }

// The periodic terms of new and full moon (Meeus table 49.A): coefficient
// of new moon, of full moon, power of E, multiples of M, M' and F.
struct SyzygyTerm {
    double newMoon;
    double fullMoon;
    int e;
    int m;
    int mp;
    int f;
};
const SyzygyTerm kSyzygyTerms[] = {
    {-0.40720, -0.40614, 0, 0, 1, 0}, {0.17241, 0.17302, 1, 1, 0, 0},  {0.01608, 0.01614, 0, 0, 2, 0},
    {0.01039, 0.01043, 0, 0, 0, 2},   {0.00739, 0.00734, 1, -1, 1, 0}, {-0.00514, -0.00515, 1, 1, 1, 0},
    {0.00208, 0.00209, 2, 2, 0, 0},   {-0.00111, -0.00111, 0, 0, 1, -2}, {-0.00057, -0.00057, 0, 0, 1, 2},
    {0.00056, 0.00056, 1, 1, 2, 0},   {-0.00042, -0.00042, 0, 0, 3, 0}, {0.00042, 0.00042, 1, 1, 0, 2},
    {0.00038, 0.00038, 1, 1, 0, -2},  {-0.00024, -0.00024, 1, -1, 2, 0}, {-0.00007, -0.00007, 0, 2, 1, 0},
    {0.00004, 0.00004, 0, 0, 2, -2},  {0.00004, 0.00004, 0, 3, 0, 0},  {0.00003, 0.00003, 0, 1, 1, -2},
    {0.00003, 0.00003, 0, 0, 2, 2},   {-0.00003, -0.00003, 0, 1, 1, 2}, {0.00003, 0.00003, 0, -1, 1, 2},
    {-0.00002, -0.00002, 0, -1, 1, -2}, {-0.00002, -0.00002, 0, 1, 3, 0}, {0.00002, 0.00002, 0, 0, 4, 0},
};

// The periodic terms of the quarters: coefficient, power of E, multiples.
struct QuarterTerm {
    double coefficient;
    int e;
    int m;
    int mp;
    int f;
};
const QuarterTerm kQuarterTerms[] = {
    {-0.62801, 0, 0, 1, 0}, {0.17172, 1, 1, 0, 0},   {-0.01183, 1, 1, 1, 0}, {0.00862, 0, 0, 2, 0},
    {0.00804, 0, 0, 0, 2},  {0.00454, 1, -1, 1, 0},  {0.00204, 2, 2, 0, 0},  {-0.00180, 0, 0, 1, -2},
    {-0.00070, 0, 0, 1, 2}, {-0.00040, 0, 0, 3, 0},  {-0.00034, 1, -1, 2, 0}, {0.00032, 1, 1, 0, 2},
    {0.00032, 1, 1, 0, -2}, {-0.00028, 2, 2, 1, 0},  {0.00027, 1, 1, 2, 0},  {-0.00005, 0, -1, 1, -2},
    {0.00004, 0, 0, 2, 2},  {-0.00004, 0, 1, 1, 2},  {0.00004, 0, -2, 1, 0}, {0.00003, 0, 1, 1, -2},
    {0.00003, 0, 3, 0, 0},  {0.00002, 0, 0, 2, -2},  {0.00002, 0, -1, 1, 2}, {-0.00002, 0, 1, 3, 0},
};

// The planetary arguments (table 49.B): constant, rate per lunation,
// coefficient.
struct PlanetaryTerm {
    double constant;
    double rate;
    double coefficient;
};
const PlanetaryTerm kPlanetaryTerms[] = {
    {299.77, 0.107408, 0.000325}, {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056},  {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040},  {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

// The engine's integer rules for the model's periodic term.
int64_t roundShift(int64_t v, unsigned k)
{
    // Halves round away from zero for both signs: with k = 1, 3 gives 2 and -3 gives -2. The
    // negative branch shifts a positive number, since shifting v itself would round towards minus
    // infinity. k must be at least 1.
    const int64_t half = int64_t{1} << (k - 1);
    return v >= 0 ? (v + half) >> k : -((half - v) >> k);
}

// One turn is 512 steps and 1.0 is 65536, so entry 128 is 65536. Entry 512 is also asked for, as
// the upper neighbour of 511, and comes out as 0.
int64_t sineEntry(int i) { return std::lround(65536.0 * std::sin(2.0 * 3.14159265358979323846 * i / 512.0)); }

}  // namespace

double tidegen_MeeusPhase(double k)
{
    // Julian centuries from 2000, at 1236.85 lunations to the century; the powers of t carry the
    // slow drift of the arguments.
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    // Scales the terms in the Sun's anomaly M for the slowly shrinking eccentricity of the Earth's
    // orbit; the term's e field is the exponent.
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double mp = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double omega = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

    // Taking off the floor keeps the fraction positive for lunations before 2000: k = -0.25 gives
    // 0.75, the last quarter.
    const double fraction = k - std::floor(k);
    // The remainder folds a fraction that rounds up to 4 back to new moon, so 0.99 becomes phase 0
    // rather than 4.
    const int phase = static_cast<int>(std::lround(fraction * 4.0)) % 4;
    double sum = -0.00017 * sinDeg(omega);
    if (phase == 0 || phase == 2) {
        for (const SyzygyTerm& term : kSyzygyTerms) {
            sum += (phase == 0 ? term.newMoon : term.fullMoon) * std::pow(e, term.e) *
                   sinDeg(term.m * m + term.mp * mp + term.f * f);
        }
    } else {
        for (const QuarterTerm& term : kQuarterTerms) {
            sum += term.coefficient * std::pow(e, term.e) * sinDeg(term.m * m + term.mp * mp + term.f * f);
        }
        // The quarters need a further shift of equal form and opposite sign: added at the first
        // quarter, subtracted at the last.
        const double w = 0.00306 - 0.00038 * e * cosDeg(m) + 0.00026 * cosDeg(mp) - 0.00002 * cosDeg(mp - m) +
                         0.00002 * cosDeg(mp + m) + 0.00002 * cosDeg(2.0 * f);
        sum += phase == 1 ? w : -w;
    }
    for (const PlanetaryTerm& term : kPlanetaryTerms) {
        double argument = term.constant + term.rate * k;
        // Only the first planetary argument has a quadratic part. The test compares addresses, so
        // the loop must go by reference; a copied term would not match.
        if (&term == &kPlanetaryTerms[0]) {
            argument -= 0.009173 * t2;
        }
        sum += term.coefficient * sinDeg(argument);
    }
    return jde + sum;
}

double tidegen_DeltaT(double year)
{
    // Espenak and Meeus, polynomial expressions for delta T (1986-2005 and
    // 2005-2050, the latter also used into 2051).
    const double u = year - 2000.0;
    // The two polynomials do not join exactly: at 2005.0 the first would give about 64.72 s and
    // the second gives 64.67 s.
    if (year < 2005.0) {
        return 63.86 + 0.3345 * u - 0.060374 * u * u + 0.0017275 * u * u * u + 0.000651814 * std::pow(u, 4) +
               0.00002373599 * std::pow(u, 5);
    }
    return 62.92 + 0.32217 * u + 0.005589 * u * u;
}

double tidegen_PhaseTime(int quarter)
{
    // Quarter 6, for example, is k = 1.5, a full moon.
    const double jde = tidegen_MeeusPhase(quarter / 4.0);
    const double seconds = (jde - TIDEGEN_JD_2000) * TIDEGEN_SECONDS_PER_DAY;
    return seconds - tidegen_DeltaT(2000.0 + (jde - TIDEGEN_JD_2000) / 365.25);
}

int64_t tidegen_ModelTime(int quarter)
{
    // P(q) = -24 round(1862.4 sin(A) ) with A = (36694 + 17559 q) mod 65536,
    // the sine by 7-bit interpolation and the product of the magnitudes
    // without their low bytes' product.
    const uint32_t angle = (36694u + 17559u * static_cast<uint32_t>(quarter)) & 0xFFFFu;
    // The top 9 bits pick one of 512 entries and the low 7 bits weigh the step to the next. For q
    // = 0 the angle is 36694, so i = 286 with remainder 86, and the sine is -23586 - 503 = -24089.
    const int i = static_cast<int>(angle >> 7);
    const int64_t sine = sineEntry(i) + roundShift((sineEntry(i + 1) - sineEntry(i)) * (angle & 127u), 7);
    const uint64_t a = 122055819u;
    // Works on the magnitude and restores the sign afterwards, so that the dropped low bits affect
    // both signs alike.
    const uint64_t b = static_cast<uint64_t>(sine < 0 ? -sine : sine);
    int64_t product = static_cast<int64_t>((a >> 8) * (b >> 8) + (((a & 255u) * (b >> 8) + (a >> 8) * (b & 255u) + 128u) >> 8));
    if (sine < 0) {
        product = -product;
    }
    // For q = 0 the rounded product is -685, so the model gives 483638 + 24 * 685 = 500078
    // seconds.
    return 483638 + 637861 * int64_t{quarter} - 24 * roundShift(product, 16);
}

int32_t tidegen_PhaseCorrection(int quarter)
{
    // Adding this value to the model's time gives back the phase time to the nearest second.
    return static_cast<int32_t>(std::lround(tidegen_PhaseTime(quarter) - static_cast<double>(tidegen_ModelTime(quarter))));
}
