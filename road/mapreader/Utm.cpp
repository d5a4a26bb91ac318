/*
 * Converts between geographic degrees and metres on a transverse Mercator grid, using series
 * expansions on an ellipsoid picked from a table. Both directions take their ellipsoid terms from
 * terms_of, which turns down a bad index before any output is written. set_utm_zone_text parses a
 * zone text into two shared globals. The forward conversion reads the zone number from there, and
 * the inverse does so when it gets no zone text of its own, so the zone has to be set before
 * converting.
 */
#include "road/mapreader/Utm.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// From row 1 on the id equals the row's index, so inserting or moving a row would change what
// existing indexes, ELLIPSOID_WGS84 among them, select.
const Ellipsoid ellipsoidTable[ELLIPSOID_COUNT] = {
    {-1, "Placeholder", 0, 0},
    {1, "Airy", 6377563, 0.00667054},
    {2, "Australian National", 6378160, 0.006694542},
    {3, "Bessel 1841", 6377397, 0.006674372},
    {4, "Bessel 1841 (Nambia) ", 6377484, 0.006674372},
    {5, "Clarke 1866", 6378206, 0.006768658},
    {6, "Clarke 1880", 6378249, 0.006803511},
    {7, "Everest", 6377276, 0.006637847},
    {8, "Fischer 1960 (Mercury) ", 6378166, 0.006693422},
    {9, "Fischer 1968", 6378150, 0.006693422},
    {10, "GRS 1967", 6378160, 0.006694605},
    {11, "GRS 1980", 6378137, 0.00669438},
    {12, "Helmert 1906", 6378200, 0.006693422},
    {13, "Hough", 6378270, 0.00672267},
    {14, "International", 6378388, 0.00672267},
    {15, "Krassovsky", 6378245, 0.006693422},
    {16, "Modified Airy", 6377340, 0.00667054},
    {17, "Modified Everest", 6377304, 0.006637847},
    {18, "Modified Fischer 1960", 6378155, 0.006693422},
    {19, "South American 1969", 6378160, 0.006694542},
    {20, "WGS 60", 6378165, 0.006693422},
    {21, "WGS 66", 6378145, 0.006694542},
    {22, "WGS-72", 6378135, 0.006694318},
    {23, "WGS-84", 6378137, 0.00669438},
};

int32_t utmZoneNumber = 32;
char utmZoneText[4] = "";

namespace {

// The program's pi is 3.14159265.
constexpr double kDegToRad = 0.0174532925;
// This is 180 / 3.14159265, the reciprocal of kDegToRad. The two must use the same pi, or degrees
// would drift in a round trip.
constexpr double kRadToDeg = 57.29577957855229;
// Scale along the central meridian: the forward series multiplies by it, the inverse divides by
// it.
constexpr double kScale = 0.9996;
// Added so that points west of the central meridian still get positive eastings.
constexpr double kFalseEasting = 500000.0;
// Added for southern latitudes, whose distance from the equator is negative.
constexpr double kFalseNorthing = 10000000.0;

// The text's leading decimal integer after blanks and a sign (0 without
// digits, saturated at the 32-bit range) and the character right after it.
const char* leading_integer(const char* text, int32_t* value)
{
    const char* p = text;
    while (*p == ' ') {
        ++p;
    }
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    int64_t n = 0;
    while (*p >= '0' && *p <= '9') {
        // Accumulating stops once n passes INT32_MAX, so n is at most 21474836479 and cannot
        // overflow 64 bits. The remaining digits are still skipped, because the caller needs the
        // character after the whole number.
        if (n <= INT32_MAX) {
            n = n * 10 + (*p - '0');
        }
        ++p;
    }
    if (negative) {
        n = -n;
    }
    *value = static_cast<int32_t>(n < INT32_MIN ? INT32_MIN : (n > INT32_MAX ? INT32_MAX : n));
    return p;
}

// "%d%c" of the zone and the letter (nothing for a NUL) into 4 bytes; false
// when the text needs more.
bool format_zone_text(char* out, int32_t zone, char letter)
{
    // A 32-bit number takes at most 11 characters, so the letter and the terminator fit as well.
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d", static_cast<int>(zone));
    if (letter != '\0') {
        text[length++] = letter;
        text[length] = '\0';
    }
    // Three characters and the terminator fill the 4 bytes. Zone 32 with 'U' fits as "32U"; zone
    // -10 with 'U' is cut to "-10" and the result is false.
    const bool fits = length <= 3;
    std::memcpy(out, text, fits ? static_cast<size_t>(length) + 1 : 3);
    out[3] = '\0';
    return fits;
}

// The ellipsoid's terms that both series use.
struct Terms {
    // The digits are powers of the eccentricity e: e2 is its square, e4 and e6 the fourth and
    // sixth powers.
    double a, e2, e4, e6;
    double ep2;  // e'^2
    double m1;   // 1 - e^2/4 - 3e^4/64 - 5e^6/256
};

// False for an index outside the table.
bool terms_of(int32_t index, Terms* t)
{
    if (index < 0 || index >= ELLIPSOID_COUNT) {
        return false;
    }
    t->a = ellipsoidTable[index].equatorialRadius;
    t->e2 = ellipsoidTable[index].eccentricitySquared;
    t->e4 = t->e2 * t->e2;
    t->e6 = t->e4 * t->e2;
    t->ep2 = t->e2 / (1.0 - t->e2);
    // a * m1 is the meridian arc's length per radian of latitude, before the sine terms. The
    // forward series multiplies by it and the inverse divides by it.
    t->m1 = 1.0 - t->e2 / 4.0 - 3.0 * t->e4 / 64.0 - 5.0 * t->e6 / 256.0;
    return true;
}

// An angle in degrees folded into -180 .. 180 (180 itself stays).
double fold_degrees(double degrees)
{
    // The formula below would turn 180 into -180, so values already in range return unchanged.
    if (degrees >= -180.0 && degrees <= 180.0) {
        return degrees;
    }
    // 190 becomes 190 - 360 * 1 = -170, and -190 becomes -190 + 360 = 170.
    return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
}

// The zone's central meridian in degrees.
double central_meridian(int32_t zone)
{
    // Zone 1 gives -177, zone 32 gives 9 and zone 60 gives 177.
    return 6.0 * zone - 183.0;
}

}  // namespace

void set_utm_zone_text(const char* text)
{
    if (text == nullptr || std::strlen(text) > 4) {
        utmZoneText[0] = '\0';
        return;
    }
    int32_t zone = 0;
    const char* after = leading_integer(text, &zone);
    // Formatting goes to a local buffer first, so that zone number and zone text change together
    // and a text that does not fit leaves the number alone.
    char formatted[4];
    if (!format_zone_text(formatted, zone, *after)) {
        utmZoneText[0] = '\0';
        return;
    }
    utmZoneNumber = zone;
    std::memcpy(utmZoneText, formatted, sizeof utmZoneText);
}

char utm_band_letter(double latitude)
{
    static const char kLetters[] = "CDEFGHJKLMNPQRSTUVWX";
    // The last band is 12 degrees high instead of 8 and includes 84 itself, so the division below
    // cannot serve it.
    if (latitude >= 72.0 && latitude <= 84.0) {
        return 'X';
    }
    if (latitude >= -80.0 && latitude < 72.0) {
        return kLetters[static_cast<int>(std::floor((latitude + 80.0) / 8.0))];
    }
    return 'Z';
}

void latlon_to_utm(double latitude, double longitude, double* northing, double* easting, char* zoneText,
                   int32_t ellipsoid)
{
    Terms k = {};
    if (!terms_of(ellipsoid, &k)) {
        return;
    }
    const double a = k.a;
    const double e2 = k.e2;
    const double e4 = k.e4;
    const double e6 = k.e6;
    const double ep2 = k.ep2;
    // 190 becomes -170 here. trunc rounds towards zero, so -190 stays -190; fold_degrees below
    // brings the difference from the meridian into range in either case.
    const double turns = std::trunc((longitude + 180.0) / 360.0);
    const double lon = (longitude + 180.0) - turns * 360.0 - 180.0;

    const double phi = latitude * kDegToRad;
    // The longitude from the zone's central meridian the short way round:
    // across the date line (zone 60 at -179.5, zone 1 at 179.5) too.
    const double fromCentre = fold_degrees(lon - central_meridian(utmZoneNumber)) * kDegToRad;
    if (zoneText != nullptr) {
        format_zone_text(zoneText, utmZoneNumber, utm_band_letter(latitude));
    }

    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    // N is the radius of curvature in the prime vertical at this latitude. T, K and A are the
    // series' usual shorthands; A, the scaled longitude difference, is 0 on the central meridian,
    // which makes the easting exactly 500000 there.
    const double N = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    const double T = tanPhi * tanPhi;
    const double K = ep2 * cosPhi * cosPhi;
    const double A = cosPhi * fromCentre;
    // The arc length along the meridian from the equator to phi, negative in the south.
    const double M = a * (k.m1 * phi -
                          (3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0) * std::sin(2.0 * phi) +
                          (15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0) * std::sin(4.0 * phi) -
                          (35.0 * e6 / 3072.0) * std::sin(6.0 * phi));
    const double A2 = A * A;
    const double A3 = A2 * A;
    const double A4 = A3 * A;
    const double A5 = A4 * A;
    const double A6 = A5 * A;

    if (easting != nullptr) {
        *easting = kScale * N *
                       (A + (1.0 - T + K) * A3 / 6.0 +
                        (5.0 - 18.0 * T + T * T + 72.0 * K - 58.0 * ep2) * A5 / 120.0) +
                   kFalseEasting;
    }
    if (northing != nullptr) {
        double y = kScale * (M + N * tanPhi *
                                     (A2 / 2.0 + (5.0 - T + 9.0 * K + 4.0 * K * K) * A4 / 24.0 +
                                      (61.0 - 58.0 * T + T * T + 600.0 * K - 330.0 * ep2) * A6 / 720.0));
        // The equator itself counts as north and gets northing 0, not 10000000.
        if (latitude < 0.0) {
            y += kFalseNorthing;
        }
        *northing = y;
    }
}

void utm_to_latlon(double northing, double easting, const char* zoneText, double* latitude, double* longitude,
                   int32_t ellipsoid)
{
    Terms k = {};
    if (!terms_of(ellipsoid, &k)) {
        return;
    }
    const double a = k.a;
    const double e2 = k.e2;
    const double ep2 = k.ep2;
    const double x = easting - kFalseEasting;
    double y = northing;
    int32_t zone = utmZoneNumber;
    if (zoneText != nullptr) {
        const char* after = leading_integer(zoneText, &zone);
        // "32U" is north and "32M" is south. The cast keeps bytes above 127 from comparing as
        // negative, and so as south, where char is signed.
        if (static_cast<unsigned char>(*after) < 'N') {
            y -= kFalseNorthing;
        }
    }

    const double root = std::sqrt(1.0 - e2);
    // e1 is the small parameter of the series that turns an arc length back into a latitude.
    const double e1 = (1.0 - root) / (1.0 + root);
    const double M = y / kScale;
    const double mu = M / (a * k.m1);
    // The footpoint latitude: the one on the central meridian whose arc length from the equator is
    // M. The terms in D below correct it for the distance from that meridian.
    const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * e1 * e1 * e1 / 32.0) * std::sin(2.0 * mu) +
                        (21.0 * e1 * e1 / 16.0 - 55.0 * e1 * e1 * e1 * e1 / 32.0) * std::sin(4.0 * mu) +
                        (151.0 * e1 * e1 * e1 / 96.0) * std::sin(6.0 * mu);

    const double sinPhi1 = std::sin(phi1);
    const double cosPhi1 = std::cos(phi1);
    const double tanPhi1 = std::tan(phi1);
    const double w = 1.0 - e2 * sinPhi1 * sinPhi1;
    const double N1 = a / std::sqrt(w);
    const double T1 = tanPhi1 * tanPhi1;
    const double K1 = ep2 * cosPhi1 * cosPhi1;
    // R1 is the radius of curvature along the meridian, while N1 is the one across it.
    const double R1 = a * (1.0 - e2) / std::pow(w, 1.5);
    // The distance from the central meridian as a fraction of N1, with the scale taken out. At
    // easting 500000 it is 0, so the latitude is phi1 and, in zone 32, the longitude is 9.
    const double D = x / (N1 * kScale);
    const double D2 = D * D;
    const double D3 = D2 * D;
    const double D4 = D3 * D;
    const double D5 = D4 * D;
    const double D6 = D5 * D;

    if (latitude != nullptr) {
        const double phi = phi1 - (N1 * tanPhi1 / R1) *
                                      (D2 / 2.0 - (5.0 + 3.0 * T1 + 10.0 * K1 - 4.0 * K1 * K1 - 9.0 * ep2) * D4 / 24.0 +
                                       (61.0 + 90.0 * T1 + 298.0 * K1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * K1 * K1) *
                                           D6 / 720.0);
        *latitude = phi * kRadToDeg;
    }
    if (longitude != nullptr) {
        const double bracket =
            (D - (1.0 + 2.0 * T1 + K1) * D3 / 6.0 +
             (5.0 - 2.0 * K1 + 28.0 * T1 - 3.0 * K1 * K1 + 8.0 * ep2 + 24.0 * T1 * T1) * D5 / 120.0) /
            cosPhi1;
        *longitude = fold_degrees(central_meridian(zone) + bracket * kRadToDeg);
    }
}
