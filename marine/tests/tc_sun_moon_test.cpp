// Sun and moon times against positions of the test's own, from Meeus,
// Astronomical Algorithms (2nd ed.): the Sun of chapter 25, the Moon's main
// periodic terms of chapter 47 made topocentric, sidereal time of chapter
// 12, the altitude crossings found by bisection.
#include "marine/tc_sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Checks the sunrise, sunset, moonrise and moonset functions by working out each event a second
// way and comparing times and statuses. The reference path runs from a Julian date to a body
// position, then to its altitude above the event threshold, and a scan over Unix seconds finds
// where that altitude changes sign. Tests that use it first turn a packed local date into the UTC
// second of local midnight, so a reference crossing minus that midnight compares directly with a
// returned time of day. Angles are held in degrees, longitudes count positive to the east, and
// radians appear just inside trigonometric calls. The reference takes its epoch and threshold from
// the library header, and the epoch has its own check among the helpers.
constexpr double kDeg = std::numbers::pi / 180.0;

// Using floor rather than fmod keeps negative input in range: -30 has floor(-30 / 360) = -1 and
// becomes 330.
double normalised(double degrees) { return degrees - 360.0 * std::floor(degrees / 360.0); }

// Greenwich mean sidereal time in degrees (Meeus 12.4).
double gmstDegrees(double jd)
{
    // Centuries of 36525 days from the J2000 epoch. The fast daily term below uses days directly,
    // and t enters just the small corrections.
    const double t = (jd - 2451545.0) / 36525.0;
    return normalised(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t -
                      t * t * t / 38710000.0);
}

// Takes centuries from J2000, not a Julian date, and returns degrees. The polynomial is in
// arcseconds, hence the division by 3600.
double meanObliquity(double t)
{
    return 23.0 + 26.0 / 60.0 + 21.448 / 3600.0 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600.0;
}

struct Equatorial {
    double ra;   // degrees
    double dec;  // degrees
};

// Rotates ecliptic longitude and latitude about the equinox axis by the obliquity, all in degrees.
// The right ascension comes straight from atan2, so it may be negative; callers use it just inside
// sines and cosines, where a full turn makes no difference.
Equatorial fromEcliptic(double lambda, double beta, double epsilon)
{
    // Both atan2 arguments have been divided by cos(beta). That keeps the quadrant right as long
    // as beta stays strictly between -90 and 90, which holds for the Sun at 0 and the Moon at a
    // few degrees.
    const double ra = std::atan2(std::sin(lambda * kDeg) * std::cos(epsilon * kDeg) -
                                     std::tan(beta * kDeg) * std::sin(epsilon * kDeg),
                                 std::cos(lambda * kDeg));
    const double dec = std::asin(std::sin(beta * kDeg) * std::cos(epsilon * kDeg) +
                                 std::cos(beta * kDeg) * std::sin(epsilon * kDeg) * std::sin(lambda * kDeg));
    return {ra / kDeg, dec / kDeg};
}

// The Sun's apparent position (Meeus chapter 25, lower accuracy).
Equatorial sunPosition(double jd)
{
    const double t = (jd - 2451545.0) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m * kDeg) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m * kDeg) + 0.000289 * std::sin(3 * m * kDeg);
    const double omega = 125.04 - 1934.136 * t;
    // The two small terms turn the true longitude into the apparent one, for aberration and
    // nutation. The obliquity below gets the matching nutation term from the same omega.
    const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(omega * kDeg);
    const double epsilon = meanObliquity(t) + 0.00256 * std::cos(omega * kDeg);
    return fromEcliptic(lambda, 0.0, epsilon);
}

// Main terms of Meeus's tables 47.A and 47.B: D, M, M', F, longitude
// (1e-6 degree), distance (metres).
struct MoonTerm {
    // Integer multipliers of the four fundamental arguments; their weighted sum is the angle of
    // the term.
    int d, m, mp, f;
    // l is a sine coefficient, for longitude or latitude depending on the table, and r a cosine
    // coefficient for distance. The latitude loop does not read r, so it is 0 in that table.
    double l, r;
};
constexpr MoonTerm kLongitude[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111}, {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},   {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},      {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},      {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},      {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},      {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},       {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},      {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},
};
constexpr MoonTerm kLatitude[] = {
    {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0}, {2, 0, 0, -1, 173237, 0},
    {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0}, {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},
    {2, 0, 1, -1, 9266, 0},   {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
    {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},
};

// The Moon's topocentric position for an observer (flattened Earth).
Equatorial moonPosition(double jd, double latitude, double longitudeEast)
{
    // The mean arguments below grow to very many turns and are not reduced, since they are used
    // just through sines and cosines.
    const double t = (jd - 2451545.0) / 36525.0;
    const double lp = 218.3164477 + 481267.88123421 * t - 0.0015786 * t * t;
    const double d = 297.8501921 + 445267.1114034 * t - 0.0018819 * t * t;
    const double m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t * t;
    const double mp = 134.9633964 + 477198.8675055 * t + 0.0087414 * t * t;
    const double f = 93.2720950 + 483202.0175233 * t - 0.0036539 * t * t;
    // Scales terms that contain the Sun's anomaly, because the eccentricity of the Earth's orbit
    // slowly changes.
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t * t;
    double sl = 0;
    double sr = 0;
    double sb = 0;
    for (const MoonTerm& term : kLongitude) {
        const double arg = (term.d * d + term.m * m + term.mp * mp + term.f * f) * kDeg;
        // The power follows the size of the multiplier and not its sign: a term with m = -2 gets e
        // squared, and one with m = 0 gets exactly 1.
        const double factor = std::pow(e, std::abs(term.m));
        sl += factor * term.l * std::sin(arg);
        sr += factor * term.r * std::cos(arg);
    }
    for (const MoonTerm& term : kLatitude) {
        sb += std::pow(e, std::abs(term.m)) * term.l *
              std::sin((term.d * d + term.m * m + term.mp * mp + term.f * f) * kDeg);
    }
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.290 * t;
    const double a3 = 313.45 + 481266.484 * t;
    // Additive corrections outside the tables, in the same millionths of a degree, so they must be
    // added before the scaling by 1e-6.
    sl += 3958 * std::sin(a1 * kDeg) + 1962 * std::sin((lp - f) * kDeg) + 318 * std::sin(a2 * kDeg);
    sb += -2235 * std::sin(lp * kDeg) + 382 * std::sin(a3 * kDeg) + 175 * std::sin((a1 - f) * kDeg) +
          175 * std::sin((a1 + f) * kDeg) + 127 * std::sin((lp - mp) * kDeg) - 115 * std::sin((lp + mp) * kDeg);
    const Equatorial geo = fromEcliptic(lp + sl * 1e-6, sb * 1e-6, meanObliquity(t));
    // sr is in metres and the mean distance in kilometres, hence the division by 1000. Without
    // periodic terms this gives 385000.56 / 6378.14, about 60.4 radii, the same unit as the
    // observer's vector below.
    const double distance = (385000.56 + sr / 1000.0) / 6378.14;  // Earth radii
    // The reduced latitude on the flattened Earth. It gives the observer's distance from the axis
    // (rhoCos) and from the equatorial plane (rhoSin), both in equatorial radii.
    const double u = std::atan(0.99664719 * std::tan(latitude * kDeg));
    const double rhoSin = 0.99664719 * std::sin(u);
    const double rhoCos = std::cos(u);
    // Local sidereal time is the right ascension of the observer's meridian, which places the
    // observer in the same fixed frame as the Moon.
    const double theta = (gmstDegrees(jd) + longitudeEast) * kDeg;
    // Subtracting the observer's vector from the geocentric one applies the parallax. At about
    // 60.4 radii it reaches about 0.95 degrees at the horizon, nearly four minutes of the sky's
    // turning at 15 degrees an hour, so a geocentric position would use up most of the 300 seconds
    // the Moon tests allow.
    const double x = distance * std::cos(geo.dec * kDeg) * std::cos(geo.ra * kDeg) - rhoCos * std::cos(theta);
    const double y = distance * std::cos(geo.dec * kDeg) * std::sin(geo.ra * kDeg) - rhoCos * std::sin(theta);
    const double z = distance * std::sin(geo.dec * kDeg) - rhoSin;
    return {std::atan2(y, x) / kDeg, std::atan2(z, std::hypot(x, y)) / kDeg};
}

double altitudeOf(Equatorial position, double jd, double latitude, double longitudeEast)
{
    // Hour angle is local sidereal time less right ascension. It is not reduced to one turn, as
    // just its cosine is taken.
    const double hourAngle = (gmstDegrees(jd) + longitudeEast - position.ra) * kDeg;
    return std::asin(std::sin(latitude * kDeg) * std::sin(position.dec * kDeg) +
                     std::cos(latitude * kDeg) * std::cos(position.dec * kDeg) * std::cos(hourAngle)) /
           kDeg;
}

// Altitude less the event threshold, so an event is a change of sign: a body at altitude 0 gives
// +0.83. The Sun's position does not depend on the observer, while the Moon's does. A body other
// than TC_BODY_SUN is treated as the Moon.
double referenceAltitude(int body, double jd, double latitude, double longitude)
{
    const Equatorial position =
        body == TC_BODY_SUN ? sunPosition(jd) : moonPosition(jd, latitude, longitude);
    return altitudeOf(position, jd, latitude, longitude) - TC_EVENT_ALTITUDE;
}

// The first crossing of -0.83 degrees in the given sense within [from,
// from + span) seconds, by a 5-minute scan and bisection.
std::optional<double> referenceCrossing(int body, double from, double span, bool rising, double latitude,
                                        double longitude)
{
    const double step = 300.0;
    // from is in Unix seconds; adding it as days to the Julian date of second 0 gives the instant.
    double previous = referenceAltitude(body, tc_time_t2julian(0) + from / 86400.0, latitude, longitude);
    // The extra step in the bound lets the last sample reach the end of the span: 86400 seconds
    // gives samples up to from + 86400 itself. A body that crosses and returns between two samples
    // leaves no change of sign and is not seen.
    for (double t = from + step; t < from + span + step; t += step) {
        const double value = referenceAltitude(body, tc_time_t2julian(0) + t / 86400.0, latitude, longitude);
        // Strict on the earlier sample and inclusive on the later one, so a sample of exactly zero
        // counts for the interval it ends and not again for the next.
        if ((rising && previous < 0 && value >= 0) || (!rising && previous > 0 && value <= 0)) {
            double lo = t - step;
            double hi = t;
            // Nine halvings bring 300 seconds down to about 0.59, so the midpoint returned is
            // within about 0.3 seconds of the crossing.
            while (hi - lo > 1.0) {
                const double mid = (lo + hi) / 2;
                // When rising, a negative value means the crossing is still ahead and lo moves up;
                // when setting, a value of zero or more means the same. Comparing the sign with
                // rising covers both cases in one expression.
                const double v = referenceAltitude(body, tc_time_t2julian(0) + mid / 86400.0, latitude, longitude);
                ((v < 0) == rising ? lo : hi) = mid;
            }
            return (lo + hi) / 2;
        }
        previous = value;
    }
    return std::nullopt;
}

// Splits a time packed as decimal HHMMSS: 61530 gives 6 hours, 15 minutes and 30 seconds, which is
// 22530.
int32_t secondsOf(PackedTime time)
{
    return static_cast<int32_t>(time / 10000 * 3600 + time / 100 % 100 * 60 + time % 100);
}

// Packs as decimal DDMMYY, keeping two digits of the year: 20 March 2024 becomes 200324. Nothing
// is range checked, and a day below 10 simply gives a shorter number.
PackedDate packed(int day, int month, int year) { return day * 10000 + month * 100 + year % 100; }

// Dates through 2037: the date utilities take signed seconds until their
// mend, so 2038-2050 wait for it.
struct Place {
    double latitude;
    double longitude;
};

TEST(SunMoon, SiderealTimeOfMeeusExamples)
{
    double lst = 0;
    // Example 12.a: 1987-04-10 0h UT, 13h10m46.3668s.
    tc_lst(2446895.5, 0.0, &lst);
    EXPECT_NEAR(lst * 3600.0, 13 * 3600 + 10 * 60 + 46.3668, 0.01);
    // Example 12.b: 19h21m00s UT, 8h34m57.0896s.
    tc_lst(2446895.5 + (19 * 3600 + 21 * 60) / 86400.0, 0.0, &lst);
    // Sidereal time gains about 3m10.7s over these 19h21m, so the sum is about 32h34m57s and must
    // wrap to 8h34m57s.
    EXPECT_NEAR(lst * 3600.0, 8 * 3600 + 34 * 60 + 57.0896, 0.01);
    // West longitude in hours lowers it; the result stays in [0, 24).
    tc_lst(2446895.5, 14.0, &lst);
    // 13.1795 - 14 is negative, so the expected value adds 24 and becomes about 23.1795.
    EXPECT_NEAR(lst, 13.0 + 10.0 / 60 + 46.3668 / 3600 - 14.0 + 24.0, 1e-6);
}

TEST(SunMoon, ConversionsAndHelpers)
{
    EXPECT_DOUBLE_EQ(tc_time_t2julian(0), 2440587.5);
    // Noon on 1 January 2000: 10957.5 days after the Unix epoch, times 86400.
    EXPECT_EQ(tc_julian2time_t(2451545.0), 946728000);
    // A fraction of 0.75 tells truncation from rounding, which would give 2. The negative case
    // below tells truncation toward zero from floor, which would give -2.
    EXPECT_EQ(tc_julian2time_t(2440587.5 + 1.75 / 86400.0), 1);  // truncated
    EXPECT_EQ(tc_julian2time_t(2440587.5 - 1.75 / 86400.0), -1);
    EXPECT_EQ(tc_sign(-0.5), -1.0);
    // Zero counts as positive, so the result is never 0 for this input.
    EXPECT_EQ(tc_sign(0.0), 1.0);
    // The abscissa comes first, unlike atan2, and the result runs over a full circle: the point
    // (0, -1) gives three quarters of a turn, not a negative angle.
    EXPECT_NEAR(tc_atan_circ(0.0, -1.0), 1.5 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(tc_atan_circ(1.0, 0.0), 0.0, 1e-12);
    double altitude = 0;
    tc_altit(0.0, 0.0, 0.0, &altitude);
    EXPECT_NEAR(altitude, 90.0, 1e-9);
    // The middle argument is an hour angle in hours, so 12 is half a turn, and the altitude is 20
    // + 50 - 90 = -20.
    tc_altit(20.0, 12.0, 50.0, &altitude);  // lower culmination
    EXPECT_NEAR(altitude, -20.0, 1e-9);
    int rising = 0;
    double jd = 0;
    EXPECT_EQ(tc_find_next_body_event(&jd, 0, 0, &rising, 0, TC_BODY_SUN), TC_UNHANDLED_KIND);
}

TEST(SunMoon, SunriseAndSunsetAgainstTheReference)
{
    int compared = 0;
    // The strides spread the cases over places and dates without random numbers, so a failing i
    // can be repeated. i = 1 gives latitude -23, longitude -127 and 12 August 2001. Days stop at
    // 28 to be valid in each month, and latitudes stay within 60 degrees, where the Sun rises
    // every day.
    for (int i = 0; i < 120; ++i) {
        const double latitude = -60.0 + (i * 37 % 121);
        const double longitude = -180.0 + (i * 53 % 360);
        const int year = 2000 + i % 38;
        const int month = 1 + i * 7 % 12;
        const int day = 1 + i * 11 % 28;
        // The nearest whole-hour zone keeps local midnight close to solar midnight, so the rise
        // falls well inside the day. Longitude -127 gives -8.47, rounded to -8 hours, or -28800
        // seconds.
        const int32_t offset = static_cast<int32_t>(std::lround(longitude / 15.0)) * 3600;
        PackedTime rise = 0;
        PackedTime set = 0;
        const KtxStatus status = tc_GetSunriseSunset(offset, packed(day, month, year), latitude, longitude, &rise, &set);
        uint32_t midnight = 0;
        ASSERT_EQ(ut_date2time(offset, packed(day, month, year), 0, &midnight), 0);
        const auto refRise = referenceCrossing(TC_BODY_SUN, midnight, 86400, true, latitude, longitude);
        ASSERT_TRUE(refRise) << i;
        EXPECT_NEAR(secondsOf(rise), *refRise - midnight, 120) << i << " " << latitude << " " << longitude;
        // Searched from the rise and not from midnight, to get the set that ends this same
        // daylight.
        const auto refSet = referenceCrossing(TC_BODY_SUN, *refRise, 86400, false, latitude, longitude);
        ASSERT_TRUE(refSet);
        // A set after the end of the day, or within three minutes of it, is left out: a small
        // difference in time could put it on the other side of midnight and change the status.
        if (*refSet - midnight < 86400 - 180) {
            EXPECT_EQ(status, KTX_SUCCESS) << i;
            EXPECT_NEAR(secondsOf(set), *refSet - midnight, 120) << i;
            ++compared;
        }
    }
    // Guards against the condition above leaving out so many cases that the test passes with
    // little compared.
    EXPECT_GT(compared, 100);
}

TEST(SunMoon, EquinoxAtTheEquatorGivesTwelveHours)
{
    PackedTime rise = 0;
    PackedTime set = 0;
    // The threshold of 0.83 degrees counts at both ends of the day. At 15 degrees an hour, 1.66
    // degrees take about 398 seconds, close to the 7 minutes added below.
    ASSERT_EQ(tc_GetSunriseSunset(0, packed(20, 3, 2024), 0.0, 0.0, &rise, &set), KTX_SUCCESS);
    // The refraction threshold lengthens the day by a few minutes.
    EXPECT_NEAR(secondsOf(set) - secondsOf(rise), 12 * 3600 + 7 * 60, 4 * 60);
    // Around this date the Sun passes the meridian some seven minutes after 12:00, while the
    // threshold brings the rise about three minutes forward, so the rise falls a few minutes after
    // 06:00.
    EXPECT_NEAR(secondsOf(rise), 6 * 3600, 15 * 60);
}

TEST(SunMoon, PolarDayAndNightEndWithTheStatuses)
{
    struct Case {
        double latitude;
        PackedDate date;
        KtxStatus expected;
    };
    // In these cases the Sun stays on one side of the threshold all day. On 1 May its declination
    // is about 15 degrees, so at 89 N it never sinks below about 14 degrees.
    const Case cases[] = {
        {78.0, packed(21, 6, 2024), TC_NO_SUN_EVENTS},   // midnight sun
        {78.0, packed(21, 12, 2024), TC_NO_SUN_EVENTS},  // polar night
        {-78.0, packed(21, 12, 2024), TC_NO_SUN_EVENTS},
        {89.0, packed(1, 5, 2010), TC_NO_SUN_EVENTS},
    };
    for (const Case& c : cases) {
        PackedTime rise = 0;
        PackedTime set = 0;
        EXPECT_EQ(tc_GetSunriseSunset(0, c.date, c.latitude, 15.0, &rise, &set), c.expected) << c.latitude;
        PackedTime moonRise = 0;
        PackedTime moonSet = 0;
        // The Moon's declination swings over a month, so the season does not settle its status.
        // The check accepts any ordinary outcome and rejects an error status.
        const KtxStatus moon = tc_GetMoonriseMoonset(0, c.date, c.latitude, 15.0, &moonRise, &moonSet);
        EXPECT_TRUE(moon == KTX_SUCCESS || moon == TC_NO_MOONRISE || moon == TC_NO_MOONSET ||
                    moon == TC_NO_MOON_EVENTS);
    }
    // The days around the start of the midnight sun at 69.6 N: statuses as
    // the reference's crossings give them.
    for (int day = 5; day <= 31; ++day) {
        const PackedDate date = packed(day, 5, 2024);
        uint32_t midnight = 0;
        ASSERT_EQ(ut_date2time(0, date, 0, &midnight), 0);
        // With offset 0 the day is the UTC day, although the place lies at 19 E.
        const auto refRise = referenceCrossing(TC_BODY_SUN, midnight, 86400, true, 69.6, 19.0);
        // The set is sought from the rise to the end of the day, so an earlier set does not count.
        // With a set at 22:00 and a rise at 23:20, the remaining 40 minutes hold no set and
        // TC_NO_SUNSET is expected. Without a rise the whole day is searched.
        const auto refSet = referenceCrossing(TC_BODY_SUN, refRise.value_or(midnight), midnight + 86400.0 -
                                              refRise.value_or(midnight), false, 69.6, 19.0);
        // An empty crossing is not near. Within ten minutes of either midnight a small difference
        // in time could move an event to another day and change the expected status, so such days
        // are skipped.
        const auto near = [&](const std::optional<double>& t) {
            return t && (*t - midnight < 600 || *t - midnight > 86400 - 600);
        };
        if (near(refRise) || near(refSet)) {
            continue;
        }
        const KtxStatus expected = refRise ? (refSet ? KTX_SUCCESS : TC_NO_SUNSET)
                                           : (refSet ? TC_NO_SUNRISE : TC_NO_SUN_EVENTS);
        PackedTime rise = 0;
        PackedTime set = 0;
        EXPECT_EQ(tc_GetSunriseSunset(0, date, 69.6, 19.0, &rise, &set), expected) << day;
    }
}

TEST(SunMoon, MoonriseAndMoonsetAgainstTheReference)
{
    int compared = 0;
    for (int i = 0; i < 120; ++i) {
        const double latitude = -55.0 + (i * 37 % 111);
        const double longitude = -180.0 + (i * 53 % 360);
        const PackedDate date = packed(1 + i * 11 % 28, 1 + i * 7 % 12, 2000 + i % 38);
        const int32_t offset = static_cast<int32_t>(std::lround(longitude / 15.0)) * 3600;
        PackedTime rise = 0;
        PackedTime set = 0;
        const KtxStatus status = tc_GetMoonriseMoonset(offset, date, latitude, longitude, &rise, &set);
        uint32_t midnight = 0;
        ASSERT_EQ(ut_date2time(offset, date, 0, &midnight), 0);
        const auto refRise = referenceCrossing(TC_BODY_MOON, midnight, 86400, true, latitude, longitude);
        // Both searches start at midnight, unlike the Sun's, because the Moon may well set before
        // it rises on the same day, and both events are then compared.
        const auto refSet = referenceCrossing(TC_BODY_MOON, midnight, 86400, false, latitude, longitude);
        // True for a crossing more than ten minutes from both ends of the day, where it surely
        // belongs to this date.
        const auto inside = [&](const std::optional<double>& t) {
            return t && *t - midnight > 600 && *t - midnight < 86400 - 600;
        };
        if (inside(refRise)) {
            // The other event may be missing or close to midnight, so either status that still
            // includes a rise is accepted here.
            EXPECT_TRUE(status == KTX_SUCCESS || status == TC_NO_MOONSET) << i;
            EXPECT_NEAR(secondsOf(rise), *refRise - midnight, 300) << i << " " << latitude;
            ++compared;
        }
        if (inside(refSet)) {
            EXPECT_TRUE(status == KTX_SUCCESS || status == TC_NO_MOONRISE) << i;
            EXPECT_NEAR(secondsOf(set), *refSet - midnight, 300) << i << " " << latitude;
            ++compared;
        }
        // The exact status is demanded when one event is absent from the reference and the other
        // lies clearly inside the day. The Moon rises later from day to day, so a day without a
        // rise or without a set is a regular case.
        if (!refRise && inside(refSet)) {
            EXPECT_EQ(status, TC_NO_MOONRISE) << i;
        }
        if (!refSet && inside(refRise)) {
            EXPECT_EQ(status, TC_NO_MOONSET) << i;
        }
    }
    EXPECT_GT(compared, 150);
}

TEST(SunMoon, MoonsetOnTheNextDayKeepsTheRise)
{
    // Find a day whose moonset comes after midnight while the rise is on it.
    for (int day = 1; day <= 28; ++day) {
        const PackedDate date = packed(day, 3, 2021);
        uint32_t midnight = 0;
        ASSERT_EQ(ut_date2time(0, date, 0, &midnight), 0);
        const auto refRise = referenceCrossing(TC_BODY_MOON, midnight, 86400, true, 45.0, 0.0);
        // A rise in the last ten minutes is skipped too, since the tested function could place it
        // on the next day.
        if (!refRise || *refRise - midnight > 86400 - 600) {
            continue;
        }
        // No set on the day at all: the first two events are the rise and
        // the next day's set.
        if (referenceCrossing(TC_BODY_MOON, midnight - 600, 86400 + 1200, false, 45.0, 0.0)) {
            continue;
        }
        PackedTime rise = 0;
        PackedTime set = 0;
        // The missing set must not cost the rise: the status reports the one while the rise is
        // still delivered, as the next check confirms.
        EXPECT_EQ(tc_GetMoonriseMoonset(0, date, 45.0, 0.0, &rise, &set), TC_NO_MOONSET);
        EXPECT_NEAR(secondsOf(rise), *refRise - midnight, 300);
        // One matching day is enough. Running out of days is a failure, so the test cannot pass
        // without having compared anything.
        return;
    }
    FAIL() << "no such day in March 2021";
}

TEST(SunMoon, UnconvertibleDateFails)
{
    PackedTime rise = 0;
    PackedTime set = 0;
    // Read as DDMMYY, 320124 is day 32 of January.
    EXPECT_EQ(tc_GetSunriseSunset(0, 320124, 0, 0, &rise, &set), TC_ERR_DATE_CONVERSION);
    EXPECT_EQ(tc_GetMoonriseMoonset(0, 11324, 0, 0, &rise, &set), TC_ERR_DATE_CONVERSION);  // month 13
}

}  // namespace
