// The phases of the Moon by Meeus's older series (Astronomical Formulae for
// Calculators), kept beside the table model; nothing calls it.
#include "marine/tc_moon.h"

#include <cmath>

namespace {

// Evaluates a polynomial for the mean date of a phase, then adds sine corrections chosen by the
// kind of phase. Angles stay in degrees and may grow far past 360 without reduction, which the
// periodic sine and cosine allow; the two helpers convert to radians.
double sinDeg(double degrees) { return std::sin(degrees * 3.14159265358979323846 / 180.0); }
double cosDeg(double degrees) { return std::cos(degrees * 3.14159265358979323846 / 180.0); }

}  // namespace

void tc_flmoon(int32_t n, uint32_t phase, double* julianDate)
{
    // A phase is a quarter step of the lunation count: n = 1, phase = 2 gives k = 1.5.
    const double k = n + phase / 4.0;
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    double jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 1.55e-7 * t3 +
                0.00033 * sinDeg(166.56 + 132.87 * t - 0.009173 * t2);
    const double m = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
    const double mp = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
    const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;
    // The remainder only selects the series; a phase above 3 still advances k, so n = 0, phase = 5
    // is the first quarter of lunation 1.
    const uint32_t kind = phase % 4;
    if (kind == TC_NEW_MOON || kind == TC_FULL_MOON) {
        jd += (0.1734 - 0.000393 * t) * sinDeg(m) + 0.0021 * sinDeg(2 * m) - 0.4068 * sinDeg(mp) +
              0.0161 * sinDeg(2 * mp) - 0.0004 * sinDeg(3 * mp) + 0.0104 * sinDeg(2 * f) -
              0.0051 * sinDeg(m + mp) - 0.0074 * sinDeg(m - mp) + 0.0004 * sinDeg(2 * f + m) -
              0.0004 * sinDeg(2 * f - m) - 0.0006 * sinDeg(2 * f + mp) + 0.0010 * sinDeg(2 * f - mp) +
              0.0005 * sinDeg(m + 2 * mp);
    } else {
        jd += (0.1721 - 0.0004 * t) * sinDeg(m) + 0.0021 * sinDeg(2 * m) - 0.6280 * sinDeg(mp) +
              0.0089 * sinDeg(2 * mp) - 0.0004 * sinDeg(3 * mp) + 0.0079 * sinDeg(2 * f) -
              0.0119 * sinDeg(m + mp) - 0.0047 * sinDeg(m - mp) + 0.0003 * sinDeg(2 * f + m) -
              0.0004 * sinDeg(2 * f - m) - 0.0006 * sinDeg(2 * f + mp) + 0.0021 * sinDeg(2 * f - mp) +
              0.0003 * sinDeg(m + 2 * mp) + 0.0004 * sinDeg(m - 2 * mp) - 0.0003 * sinDeg(2 * m + mp);
        const double w = 0.0028 - 0.0004 * cosDeg(m) + 0.0003 * cosDeg(mp);
        // w stays between 0.0021 and 0.0035 days, so a first quarter moves three to five minutes
        // later and a last quarter as much earlier.
        jd += kind == TC_FIRST_QUARTER ? w : -w;
    }
    *julianDate = jd;
}
