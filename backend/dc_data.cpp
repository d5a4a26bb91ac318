// The simulated fix: position steps, the clock and calendar, the waves and
// the wind over the moving ship.
#include "backend/dc_simul.h"

#include <cmath>
#include <limits>

namespace {

// Carries a simulated ship forward one second at a time and works out the wind over it. A position
// is unpacked into signed degrees, moved, and packed again by store. Latitude has to move before
// longitude, whose step divides by the cosine of the stored latitude. The clock lets the hours
// reach 24, the value at which dc_Get_Date turns the day.
constexpr double kRadian = 57.29577951289617;
// Degrees per radian over 3600 s. Divided by kEarth it gives the turn for one knot: 10 knots make
// about 0.0000462 degrees a second, close to 10 minutes of arc an hour.
constexpr double kStep = 0.015915494309137825;  // degrees a second per knot, with kEarth
constexpr double kEarth = 3444.0;
constexpr double kPi = 3.1415926536;
constexpr double kTwoPi = 6.2831853072;
constexpr double kNorthStop = 75.0;
constexpr double kSouthStop = -60.0;
constexpr double kCalmWind = 0.001;

void store(double value, int16_t* degrees, double* minutes, char* hemisphere, char positive, char negative)
{
    double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    *degrees = static_cast<int16_t>(whole);
    *minutes = (magnitude - whole) * 60.0;
    *hemisphere = value < 0 ? negative : positive;
}

// Finite or 0: a garbled speed or heading never reaches an integer field.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int month, int year)
{
    switch (month) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return leapYear(year + 2000) ? 29 : 28;
    default:
        return 31;
    }
}

double into360(double angle)
{
    double reduced = std::fmod(angle, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

} // namespace

double dc_Latitude(const DcFix* fix)
{
    double value = fix->latDegrees + fix->latMinutes / 60.0;
    return fix->latHemisphere == 'S' ? -value : value;
}

double dc_Longitude(const DcFix* fix)
{
    double value = fix->lonDegrees + fix->lonMinutes / 60.0;
    return fix->lonHemisphere == 'W' ? -value : value;
}

void dc_Get_Latitude(DcFix* fix, double heading, double knots)
{
    double lat = dc_Latitude(fix) + finiteOrZero(std::cos(heading / kRadian) * kStep * knots / kEarth);
    // The stops also keep the cosine that dc_Get_Longitude divides by above 0.25. A start beyond a
    // stop is pulled back to it on the first step.
    if (lat > kNorthStop) {
        lat = kNorthStop;
    } else if (lat < kSouthStop) {
        lat = kSouthStop;
    }
    store(lat, &fix->latDegrees, &fix->latMinutes, &fix->latHemisphere, 'N', 'S');
}

void dc_Get_Longitude(DcFix* fix, double heading, double knots)
{
    double lon = dc_Longitude(fix) +
                 finiteOrZero(std::sin(heading / kRadian) * kStep * knots / kEarth / std::cos(dc_Latitude(fix) / kRadian));
    if (lon > 180.0) {
        lon -= 360.0;
    } else if (lon < -180.0) {
        lon += 360.0;
    }
    // A huge speed can leave more than one turn over: 1000 becomes 640 above, then -80 here,
    // stored as 80 W.
    if (!(std::fabs(lon) <= 180.0)) {
        lon = std::remainder(lon, 360.0);
    }
    store(lon, &fix->lonDegrees, &fix->lonMinutes, &fix->lonHemisphere, 'E', 'W');
}

void dc_Get_UTC_Time(DcFix* fix, bool first)
{
    if (first) {
        return;
    }
    if (++fix->seconds < 60) {
        return;
    }
    fix->seconds = 0;
    if (++fix->minutes < 60) {
        return;
    }
    fix->minutes = 0;
    ++fix->hours;
}

void dc_Get_Date(DcFix* fix)
{
    if (fix->hours != 24 || fix->minutes != 0 || fix->seconds != 0) {
        return;
    }
    // 28 February of year 23 gives day 29 against 28, so it goes on to 1 March.
    if (++fix->day <= daysIn(fix->month, fix->year)) {
        return;
    }
    fix->day = 1;
    if (++fix->month <= 12) {
        return;
    }
    fix->month = 1;
    if (++fix->year == 100) {
        fix->year = 0;
    }
}

double dc_Waved(double value, DcWave wave, double t)
{
    // Tested before the period, so a steady value with period 0 stays a number.
    if (wave.amplitude == 0) {
        return value;
    }
    if (wave.period == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Value 20, amplitude 10 and period 60 give 22 at 15 s and 18 at 45 s.
    return value * (1.0 + (wave.amplitude / 100.0) * std::sin(kTwoPi * t / wave.period));
}

void dc_Get_WindData(const DcParameters* p, double t, double* speed, double* angle)
{
    double d = dc_Waved(p->windDirection, p->windDirectionWave, t);
    d = std::isfinite(d) ? into360(d) : d;
    double s = dc_Waved(p->windSpeed, p->windSpeedWave, t);
    const double h = p->heading;
    const double v = p->speed;
    const double dr = d * kPi / 180.0;
    const double hr = h * kPi / 180.0;
    double squared = s * s + v * v - 2.0 * s * v * std::cos(dr - hr);
    // Rounding can take the square just below 0 when wind and ship match, hence the floor. The
    // floor also turns NaN into 0, so NaN is put back below.
    double w = std::sqrt(squared > 0.0 ? squared : 0.0);
    if (std::isnan(squared)) {
        w = squared;
    }
    *speed = w;
    // NaN fails this test too and is handed on as the angle. Wind 10 at 90 over a ship doing 10 on
    // heading 0 gives speed 14.14 and angle 135, counted from north and not from the bow.
    if (w > kCalmWind) {
        double a = std::atan2((s * std::sin(dr) - v * std::sin(hr)) / w, (s * std::cos(dr) - v * std::cos(hr)) / w);
        *angle = into360(a * 180.0 / kPi);
    } else {
        *angle = std::isnan(w) ? w : std::atan2(0.0, 1.0);
    }
}
