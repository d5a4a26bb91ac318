// The Transverse Mercator series on an ellipsoid, in the form of the
// geodetic survey's grid routines.
#include "frontend/info/utm.h"

#include <cmath>

namespace {

// Every northing here is scaled by this factor. LatLonToUtm multiplies it in, and UtmToLatLon
// divides it out again, so both must use the same value.
constexpr double kScale = 0.9996;  // on the central meridian
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthingSouth = 10000000.0;
constexpr double kNorthingLimit = 9999999.0;
constexpr double kDegreesPerRadian = 57.29577951308;
constexpr char kBands[] = "CDEFGHJKLMNPQRSTUVWX";
constexpr int kFootpointSteps = 5;

// The meridional-arc coefficients of an ellipsoid.
struct Arc {
    double ap, bp, cp, dp, ep;
};

struct Ellipsoid {
    double a, e2, ep2;  // semi-major axis, e squared, e' squared
    Arc arc;
};

double CalculateESquared(double a, double b) { return (a * a - b * b) / (a * a); }
double CalculateE2Squared(double a, double b) { return (a * a - b * b) / (b * b); }

// Everything is derived from the semi-major axis a and the flattening f. The arc coefficients are
// series in n = (a - b) / (a + b), cut off after the fifth power, and are worked out anew on each
// conversion.
Ellipsoid ellipsoid(double a, double f)
{
    const double b = a * (1.0 - f);
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    Arc arc{};
    arc.ap = a * (1.0 - n + 5.0 / 4.0 * (n2 - n3) + 81.0 / 64.0 * (n4 - n5));
    arc.bp = 3.0 * a / 2.0 * (n - n2 + 7.0 / 8.0 * (n3 - n4) + 55.0 / 64.0 * n5);
    arc.cp = 15.0 * a / 16.0 * (n2 - n3 + 3.0 / 4.0 * (n4 - n5));
    arc.dp = 35.0 * a / 48.0 * (n3 - n4 + 11.0 / 16.0 * n5);
    arc.ep = 315.0 * a / 512.0 * (n4 - n5);
    return {a, CalculateESquared(a, b), CalculateE2Squared(a, b), arc};
}

double denom(double e2, double phi)
{
    const double s = std::sin(phi);
    return std::sqrt(1.0 - e2 * s * s);
}

// Radius of curvature in the prime vertical.
double sphsn(double a, double e2, double phi)
{
    const double s = std::sin(phi);
    return a / std::sqrt(1.0 - e2 * s * s);
}

// Radius of curvature in the meridian.
double sphsr(double a, double e2, double phi)
{
    const double d = denom(e2, phi);
    return a * (1.0 - e2) / (d * d * d);
}

// Meridional arc from the equator.
double sphtmd(const Arc& c, double phi)
{
    // Takes radians and is odd in phi, so a southern latitude gives a negative arc; the callers
    // add or remove the false northing themselves.
    return c.ap * phi - c.bp * std::sin(2.0 * phi) + c.cp * std::sin(4.0 * phi) - c.dp * std::sin(6.0 * phi) +
           c.ep * std::sin(8.0 * phi);
}

// In radians: zone 31 gives 6 * 31 - 183 = 3 degrees east.
double centralMeridian(int32_t zone) { return (6.0 * zone - 183.0) / kDegreesPerRadian; }

char bandOf(double latitude)
{
    if (latitude >= 84.0 || latitude < -80.0) {
        return '*';
    }
    if (latitude >= 72.0) {
        return 'X';
    }
    // The checks above keep the index between 0 and 18. Latitude 0 gives 80 * 0.125 = 10, 'N',
    // while -0.01 gives 9.99, cut to 9, 'M'.
    return kBands[static_cast<int>((latitude + 80.0) * 0.125)];
}

bool southernBand(char band)
{
    const char upper = band >= 'a' && band <= 'z' ? static_cast<char>(band - 'a' + 'A') : band;
    return upper >= 'C' && upper <= 'M';
}

} // namespace

void LatLonToUtm(double a, double f, int32_t* zone, char* band, double* easting, double* northing, double latitude,
                 double longitude)
{
    const Ellipsoid el = ellipsoid(a, f);
    *zone = static_cast<int32_t>(std::trunc(longitude / 6.0)) + (longitude > 0.0 ? 31 : 30);
    *band = bandOf(latitude);

    const double phi = latitude / kDegreesPerRadian;
    // Longitude 180 falls in zone 61, whose meridian is 183, so the difference stays at -3 degrees
    // and does not jump by a full turn.
    const double dl = longitude / kDegreesPerRadian - centralMeridian(*zone);
    const double s = std::sin(phi), c = std::cos(phi);
    const double t = std::tan(phi), t2 = t * t;
    const double eta2 = el.ep2 * c * c;
    const double nu = sphsn(el.a, el.e2, phi);
    const double c3 = c * c * c;

    const double t1 = kScale * sphtmd(el.arc, phi);
    const double t2term = kScale * nu * s * c / 2.0;
    const double t3 = kScale * nu * s * c3 * (5.0 - t2 + 9.0 * eta2 + 4.0 * eta2 * eta2) / 24.0;
    // Chosen by the sign of the latitude and not by the band, so a point south of -80, with band
    // '*', still gets the southern offset.
    const double falseNorthing = latitude < 0.0 ? kFalseNorthingSouth : 0.0;
    const double dl2 = dl * dl;
    *northing = falseNorthing + t1 + t2term * dl2 + t3 * dl2 * dl2 + 0.5;
    // At latitude -0.000001 the sum is about 10000000 - 0.11 + 0.5, which has eight digits before
    // the point; the limit keeps it to seven.
    if (*northing >= kNorthingLimit) {
        *northing = kNorthingLimit;
    }

    // Easting uses odd powers of dl and northing even ones, so points mirrored across the central
    // meridian share a northing.
    const double t6 = kScale * nu * c;
    const double t7 = kScale * nu * c3 * (1.0 - t2 + eta2) / 6.0;
    *easting = kFalseEasting + t6 * dl + t7 * dl2 * dl + 0.5;
}

void LatLonToUtmWGS84(int32_t* zone, char* band, double* easting, double* northing, double latitude,
                      double longitude)
{
    LatLonToUtm(UTM_WGS84_A, UTM_WGS84_F, zone, band, easting, northing, latitude, longitude);
}

void UtmToLatLon(double a, double f, int32_t zone, char band, double easting, double northing, double* latitude,
                 double* longitude)
{
    const Ellipsoid el = ellipsoid(a, f);
    const double falseNorthing = southernBand(band) ? kFalseNorthingSouth : 0.0;
    // True arc length from the equator, negative in the south. The half metre added by LatLonToUtm
    // is not taken off here.
    const double m = (northing - falseNorthing) / kScale;

    // The footpoint latitude is the one on the central meridian whose arc equals m. The first
    // guess treats the meridian as a circle with its equatorial radius.
    double phi1 = m / sphsr(el.a, el.e2, 0.0);
    for (int i = 0; i < kFootpointSteps; ++i) {
        // Newton's step: the slope of the arc against latitude is the meridional radius. The step
        // count is fixed, with no convergence test.
        phi1 += (m - sphtmd(el.arc, phi1)) / sphsr(el.a, el.e2, phi1);
    }

    const double r = sphsr(el.a, el.e2, phi1);
    const double nu = sphsn(el.a, el.e2, phi1);
    const double t = std::tan(phi1), t2 = t * t;
    const double c = std::cos(phi1);
    const double eta2 = el.ep2 * c * c;
    const double d = easting - kFalseEasting;
    const double d2 = d * d;
    const double k2 = kScale * kScale;
    const double nu3 = nu * nu * nu;

    // On the central meridian d is 0 and the footpoint is the answer. Elsewhere the leading term
    // moves the latitude towards the equator, in the south too, because t changes sign with phi1.
    const double lat = phi1 - d2 * t / (2.0 * r * nu * k2) +
                       d2 * d2 * t * (5.0 + 3.0 * t2 + eta2 - 4.0 * eta2 * eta2 - 9.0 * t2 * eta2) /
                           (24.0 * r * nu3 * k2 * k2);
    // Odd powers of d keep its sign, so eastings below 500000 come out west of the meridian. The
    // division by c needs a footpoint away from the poles.
    const double lon = centralMeridian(zone) + d / (nu * c * kScale) -
                       d2 * d * (1.0 + 2.0 * t2 + eta2) / (6.0 * nu3 * c * k2 * kScale);
    *latitude = lat * kDegreesPerRadian;
    *longitude = lon * kDegreesPerRadian;
}

void UtmToLatLonWGS84(int32_t zone, char band, double easting, double northing, double* latitude, double* longitude)
{
    UtmToLatLon(UTM_WGS84_A, UTM_WGS84_F, zone, band, easting, northing, latitude, longitude);
}
