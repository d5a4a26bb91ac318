// Sun and moon positions, altitudes and the search for their rising and
// setting.
#include "marine/tc_sun_moon.h"

#include <cmath>
#include <numbers>

namespace {

// Finds when the Sun or the Moon crosses the event altitude. A date gives the sidereal time and
// the body's right ascension and declination, those give its altitude, a secant search varies the
// date until the altitude fits, and an outer search tries guesses until the crossing is the next
// rise or set. The day functions at the end start from local midnight and sort the events found
// into rise and set. The inner functions take longitude in hours, positive to the west; those on
// Unix seconds take degrees, positive to the east.
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kJ2000 = 2451545.0;
constexpr double kSecantStep = 0.002;        // day
constexpr double kSecantEnd = 0.00017361;    // day, 15 s
constexpr double kSecantSpan = 0.5;          // day
constexpr int kSecantIterations = 12;
constexpr double kRisingProbe = 5.787037e-5; // day, 5 s
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kGuessStep = 1.0 / 6.0;     // day, 4 h
constexpr int32_t kDay = 86400;

double sinDeg(double x) { return std::sin(x * kDegree); }
double cosDeg(double x) { return std::cos(x * kDegree); }

// x modulo 1 in [0, 1).
double fraction(double x) { return x - std::floor(x); }

}  // namespace

double tc_time_t2julian(int64_t seconds) { return static_cast<double>(seconds) / 86400.0 + kUnixEpochJd; }

int64_t tc_julian2time_t(double julianDate) { return static_cast<int64_t>((julianDate - kUnixEpochJd) * 86400.0); }

double tc_sign(double x) { return x < 0.0 ? -1.0 : 1.0; }

// Takes x before y, unlike atan2, and moves the result from -pi..pi to one positive turn: (0, -1)
// gives 3 pi / 2, not -pi / 2.
double tc_atan_circ(double x, double y)
{
    const double angle = std::atan2(y, x);
    return angle < 0.0 ? angle + 2.0 * kPi : angle;
}

void tc_lst(double julianDate, double longitudeHours, double* siderealTime)
{
    // Julian days begin at noon, so midnight lies at .5: for 2451545.25 this gives 2451544.5, and
    // ut is 0.75.
    const double jdmid = std::floor(julianDate - 0.5) + 0.5;
    const double ut = julianDate - jdmid;
    const double t = (jdmid - kJ2000) / 36525.0;
    double s = fraction((24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t) / 86400.0);
    // The sidereal clock gains about four minutes a day, hence the factor on ut. A place further
    // west has an earlier sidereal time, hence the minus.
    s += 1.0027379093 * ut - longitudeHours / 24.0;
    double hours = 24.0 * (s - std::floor(s));
    if (hours < 0.0) {
        hours += 24.0;
    }
    *siderealTime = hours;
}

void tc_altit(double declination, double hourAngle, double latitude, double* altitude)
{
    // An hour of hour angle is 15 degrees. Below, x is held to -1..1, since rounding could push it
    // just past 1, where asin gives NaN.
    const double x = cosDeg(declination) * cosDeg(hourAngle * 15.0) * cosDeg(latitude) +
                     sinDeg(declination) * sinDeg(latitude);
    *altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, x))) / kDegree;
}

void tc_lpsun(double julianDate, double* rightAscension, double* declination)
{
    const double n = julianDate - kJ2000;
    // The angles are not reduced to one turn, as they end up in sines and cosines.
    const double l = 280.46 + 0.9856474 * n;
    const double g = 357.528 + 0.9856003 * n;
    const double lambda = l + 1.915 * sinDeg(g) + 0.02 * sinDeg(2.0 * g);
    const double epsilon = 23.439 - 4e-7 * n;
    *rightAscension = tc_atan_circ(cosDeg(lambda), cosDeg(epsilon) * sinDeg(lambda)) * 12.0 / kPi;
    *declination = std::asin(sinDeg(epsilon) * sinDeg(lambda)) / kDegree;
}

void tc_lpmoon(double julianDate, double latitude, double siderealTime, double* rightAscension,
               double* declination)
{
    const double t = (julianDate - kJ2000) / 36525.0;
    const double lambda = 218.32 + 481267.883 * t + 6.29 * sinDeg(134.9 + 477198.85 * t) -
                          1.27 * sinDeg(259.2 - 413335.38 * t) + 0.66 * sinDeg(235.7 + 890534.23 * t) +
                          0.21 * sinDeg(269.9 + 954397.70 * t) - 0.19 * sinDeg(357.5 + 35999.05 * t) -
                          0.11 * sinDeg(186.6 + 966404.05 * t);
    const double beta = 5.13 * sinDeg(93.3 + 483202.03 * t) + 0.28 * sinDeg(228.2 + 960400.87 * t) -
                        0.28 * sinDeg(318.3 + 6003.18 * t) - 0.17 * sinDeg(217.6 - 407332.20 * t);
    const double parallax = 0.9508 + 0.0518 * cosDeg(134.9 + 477198.85 * t) +
                            0.0095 * cosDeg(259.2 - 413335.38 * t) + 0.0078 * cosDeg(235.7 + 890534.23 * t) +
                            0.0028 * cosDeg(269.9 + 954397.70 * t);
    // Distance in Earth radii from the parallax: 0.9508 degrees gives about 60.
    const double r = 1.0 / sinDeg(parallax);
    const double l = cosDeg(beta) * cosDeg(lambda);
    // 0.9175 and 0.3978 are the cosine and sine of the obliquity, turning ecliptic axes into
    // equatorial ones.
    const double m = 0.9175 * cosDeg(beta) * sinDeg(lambda) - 0.3978 * sinDeg(beta);
    const double n = 0.3978 * cosDeg(beta) * sinDeg(lambda) + 0.9175 * sinDeg(beta);
    const double theta = siderealTime * 15.0;
    // Subtracts the observer's place on a globe of radius 1. The Moon is near enough for this to
    // shift it by up to about a degree, so latitude and sidereal time matter here but not for the
    // Sun.
    const double x = r * l - cosDeg(latitude) * cosDeg(theta);
    const double y = r * m - cosDeg(latitude) * sinDeg(theta);
    const double z = r * n - sinDeg(latitude);
    const double distance = std::sqrt(x * x + y * y + z * z);
    *rightAscension = tc_atan_circ(x, y) * 12.0 / kPi;
    *declination = std::asin(z / distance) / kDegree;
}

void tc_body_altitude(double julianDate, double latitude, double longitudeHours, int body, double* altitude)
{
    double sidereal = 0.0;
    tc_lst(julianDate, longitudeHours, &sidereal);
    double ra = 0.0;
    double dec = 0.0;
    if (body == TC_BODY_MOON) {
        tc_lpmoon(julianDate, latitude, sidereal, &ra, &dec);
    } else {
        tc_lpsun(julianDate, &ra, &dec);
    }
    // The hour angle may be negative or above 12 hours, as it goes only into a cosine. Sidereal
    // time was worked out first because the lunar position needs it.
    tc_altit(dec, sidereal - ra, latitude, altitude);
}

// A secant search: the slope between the last two altitudes gives the next step. On failure
// *julianDate is TC_NO_JULIAN_DATE and *rising is left alone, so the status has to be checked.
KtxStatus tc_jd_sun_alt(double target, double guess, double latitude, double longitudeHours, int* rising, int body,
                        double* julianDate)
{
    *julianDate = TC_NO_JULIAN_DATE;
    double previous = 0.0;
    double current = 0.0;
    tc_body_altitude(guess, latitude, longitudeHours, body, &previous);
    double j = guess + kSecantStep;
    tc_body_altitude(j, latitude, longitudeHours, body, &current);
    double derivative = (current - previous) / kSecantStep;
    if (derivative == 0.0) {
        return TC_ALTITUDE_NOT_FOUND;
    }
    double delta = -(current - target) / derivative;
    // Stops when the next step would be under 15 seconds. That step is not taken, so current is
    // still the altitude at j, which the rising test below relies on.
    for (int iteration = 1; std::fabs(delta) >= kSecantEnd; ++iteration) {
        if (iteration > kSecantIterations) {
            return TC_ALTITUDE_NOT_FOUND;
        }
        j += delta;
        if (std::fabs(j - guess) > kSecantSpan) {
            return TC_ALTITUDE_NOT_FOUND;
        }
        previous = current;
        tc_body_altitude(j, latitude, longitudeHours, body, &current);
        // Delta is the step just taken and at least kSecantEnd in size, so the division is never
        // by zero.
        derivative = (current - previous) / delta;
        if (derivative == 0.0) {
            return TC_ALTITUDE_NOT_FOUND;
        }
        delta = -(current - target) / derivative;
    }
    double before = 0.0;
    tc_body_altitude(j - kRisingProbe, latitude, longitudeHours, body, &before);
    *rising = before < current ? 1 : 0;
    *julianDate = j;
    return KTX_SUCCESS;
}

KtxStatus tc_find_next_body_event(double* julianDate, double latitude, double longitudeHours, int* rising,
                                  int direction, int body)
{
    if (direction != 1 && direction != -1) {
        return TC_UNHANDLED_KIND;
    }
    const double e = direction;
    // The minute keeps a search that starts at an event from finding the same one again, as the
    // secant result may be some seconds off.
    const double start = *julianDate + e * kMinute;
    const double step = e * kGuessStep;
    double altitude = 0.0;
    tc_body_altitude(start, latitude, longitudeHours, body, &altitude);
    // Going forward, a body below the threshold must rise next; going back, a body above it must
    // have risen last. Both give 1.
    const int expected = direction > 0 ? (altitude < TC_EVENT_ALTITUDE) : (altitude > TC_EVENT_ALTITUDE);
    for (int i = 0; i * kGuessStep <= TC_EVENT_HORIZON_DAYS; ++i) {
        double found = 0.0;
        int flag = 0;
        if (tc_jd_sun_alt(TC_EVENT_ALTITUDE, start + i * step, latitude, longitudeHours, &flag, body, &found) !=
            KTX_SUCCESS) {
            // A guess without a solution is no error, for instance near the top of the arc where
            // the slope is flat; the guess 4 hours on is tried.
            continue;
        }
        if ((direction > 0 ? found > start : found < start) && flag == expected) {
            *julianDate = found;
            *rising = flag;
            return KTX_SUCCESS;
        }
    }
    // The body stays above or below the threshold (polar day or night).
    *julianDate = start + e * TC_EVENT_HORIZON_DAYS;
    *rising = expected;
    // Success without a crossing: the date is the end of the horizon, so a caller has to compare
    // it with the span it asked about.
    return KTX_SUCCESS;
}

namespace {

KtxStatus nextEvent(uint32_t* seconds, double latitude, double longitude, int direction, int* rising, int body)
{
    double jd = tc_time_t2julian(*seconds);
    // East degrees to west hours: -75 becomes 5.
    const KtxStatus status = tc_find_next_body_event(&jd, latitude, longitude / -15.0, rising, direction, body);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const int64_t t = tc_julian2time_t(jd);
    if (t < 0 || t > int64_t{UINT32_MAX}) {
        return TC_ERR_DATE_CONVERSION;
    }
    *seconds = static_cast<uint32_t>(t);
    return KTX_SUCCESS;
}

// The local time of day of an event, and its day of month.
KtxStatus localTimeOf(uint32_t seconds, int32_t offset, PackedTime* time, uint32_t* day)
{
    PackedDate date = 0;
    if (ut_time2date(seconds, &date, time, offset) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *day = date / 10000;
    return KTX_SUCCESS;
}

// Forward events from *from until one whose rising flag is wanted, each
// written to *time; false when the event lies past the day or repeats.
KtxStatus eventOfKind(uint32_t* from, uint32_t midnight, double latitude, double longitude, int32_t offset,
                      int wanted, PackedTime* time, bool* found)
{
    *found = false;
    // Works on a copy, so *from changes only when the wanted event is found.
    uint32_t t = *from;
    uint32_t last = t;
    for (bool first = true;; first = false) {
        int rising = 0;
        KtxStatus status = tc_next_sun_event(&t, latitude, longitude, 1, &rising);
        if (status != KTX_SUCCESS) {
            return status;
        }
        uint32_t day = 0;
        status = localTimeOf(t, offset, time, &day);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // An event exactly a day after midnight still counts. An unchanged time means that the
        // search no longer advances, and without that test the loop might not end.
        if (int64_t{t} - midnight > kDay || (!first && t == last)) {
            return KTX_SUCCESS;
        }
        if (rising == wanted) {
            *from = t;
            *found = true;
            return KTX_SUCCESS;
        }
        last = t;
    }
}

KtxStatus midnightOf(int32_t offset, PackedDate date, uint32_t* midnight)
{
    uint32_t seconds = 0;
    if (ut_dateisvalid(date) != 0 || ut_date2time(offset, date, 0, &seconds) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *midnight = static_cast<uint32_t>(seconds);
    return KTX_SUCCESS;
}

}  // namespace

// The time goes in as the start and comes out as the event, so repeated calls walk from event to
// event.
KtxStatus tc_next_sun_event(uint32_t* seconds, double latitude, double longitude, int direction, int* rising)
{
    return nextEvent(seconds, latitude, longitude, direction, rising, TC_BODY_SUN);
}

KtxStatus tc_next_moon_event(uint32_t* seconds, double latitude, double longitude, int direction, int* rising)
{
    return nextEvent(seconds, latitude, longitude, direction, rising, TC_BODY_MOON);
}

KtxStatus tc_GetSunriseSunset(int32_t offset, PackedDate date, double latitude, double longitude, PackedTime* rise,
                              PackedTime* set)
{
    uint32_t midnight = 0;
    KtxStatus status = midnightOf(offset, date, &midnight);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t t = midnight;
    bool haveRise = false;
    status = eventOfKind(&t, midnight, latitude, longitude, offset, 1, rise, &haveRise);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (!haveRise) {
        t = midnight;
    }
    bool haveSet = false;
    // Starts from the rise if there was one, so the set follows it. The limit of a day is still
    // counted from midnight.
    status = eventOfKind(&t, midnight, latitude, longitude, offset, 0, set, &haveSet);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // With one event missing the other time is still good: *set with TC_NO_SUNRISE, *rise with
    // TC_NO_SUNSET.
    if (!haveRise && !haveSet) {
        return TC_NO_SUN_EVENTS;
    }
    if (!haveRise) {
        return TC_NO_SUNRISE;
    }
    return haveSet ? KTX_SUCCESS : TC_NO_SUNSET;
}

KtxStatus tc_GetMoonriseMoonset(int32_t offset, PackedDate date, double latitude, double longitude,
                                PackedTime* rise, PackedTime* set)
{
    uint32_t midnight = 0;
    KtxStatus status = midnightOf(offset, date, &midnight);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t first = midnight;
    int firstRising = 0;
    status = tc_next_moon_event(&first, latitude, longitude, 1, &firstRising);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t second = first;
    int secondRising = 0;
    status = tc_next_moon_event(&second, latitude, longitude, 1, &secondRising);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Expects the two events to be a rise and a set, and takes the first as the rise unless it is
    // a set followed by a rise.
    const bool secondIsRise = secondRising != 0 && firstRising == 0;
    const uint32_t riseTime = secondIsRise ? second : first;
    const uint32_t setTime = secondIsRise ? first : second;
    uint32_t riseDay = 0;
    uint32_t setDay = 0;
    status = localTimeOf(riseTime, offset, rise, &riseDay);
    if (status == KTX_SUCCESS) {
        status = localTimeOf(setTime, offset, set, &setDay);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The Moon rises about 50 minutes later each day, so either event can fall outside the date.
    // With a set at 11:30 on the 14th and the next rise at 00:20 on the 15th, a request for the
    // 14th gives TC_NO_MOONRISE.
    const uint32_t day = date / 10000;
    if (riseDay != day && setDay != day) {
        return TC_NO_MOON_EVENTS;
    }
    if (riseDay != day) {
        return TC_NO_MOONRISE;
    }
    return setDay != day ? TC_NO_MOONSET : KTX_SUCCESS;
}
