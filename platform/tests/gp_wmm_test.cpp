/*
 * Checks the WMM-2010 declination code in three ways: against printed test values, against a
 * second evaluation written here, and at the limits of place and time. parseCoefficients reads the
 * coefficient text, referenceField sums it in double precision into a Field, and the tests compare
 * the Field's declination with the returned one. Altitudes are in kilometres for referenceField
 * and geomg1 but in metres for wmm_GetMagVariation. geomag runs before geomg1 and also re-arms the
 * check of the year.
 */
#include "platform/gp_wmm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An independent double-precision evaluation of the same coefficients, in the
// form of the model's technical report: geodetic to geocentric through
// Earth-centred coordinates, Schmidt semi-normalised Legendre functions from
// the unnormalised recursion, field components rotated to the ellipsoid.
struct Coefficient {
    int n;
    int m;
    // g and h are in nanotesla at the epoch 2010.0; dg and dh are their change per year, applied
    // as g + dt * dg.
    double g;
    double h;
    double dg;
    double dh;
};

// Skips the header line, then reads six numbers per line until a line starts with 9999. That end
// mark is tested before the parsing, or it would be stored as a coefficient.
std::vector<Coefficient> parseCoefficients()
{
    std::istringstream text(gp_WmmCofText);
    std::string line;
    std::getline(text, line);
    std::vector<Coefficient> result;
    while (std::getline(text, line) && line.compare(0, 4, "9999") != 0) {
        std::istringstream fields(line);
        Coefficient c = {};
        fields >> c.n >> c.m >> c.g >> c.h >> c.dg >> c.dh;
        result.push_back(c);
    }
    return result;
}

// Field vector along geodetic north, east and down, in nanotesla. Declination counts positive to
// the east and inclination positive downwards, both in degrees. atan2 keeps the quadrant, so a
// field pointing south-east has a declination between 90 and 180.
struct Field {
    double north;
    double east;
    double down;
    double declination() const { return std::atan2(east, north) * 180.0 / M_PI; }
    double horizontal() const { return std::hypot(north, east); }
    double inclination() const { return std::atan2(down, horizontal()) * 180.0 / M_PI; }
    double intensity() const { return std::sqrt(north * north + east * east + down * down); }
};

Field referenceField(double latitude, double longitude, double altitudeKm, double year)
{
    // Parsed once, at the first call, since the grid test alone calls this function 5472 times.
    static const std::vector<Coefficient> coefficients = parseCoefficients();
    const double a = 6378.137;
    const double flattening = 1.0 / 298.257223563;
    const double e2 = flattening * (2.0 - flattening);
    // Reference radius of the model in kilometres, distinct from the ellipsoid's a. The
    // coefficients belong to this radius, so the two must not be swapped.
    const double reference = 6371.2;
    double phi = latitude * M_PI / 180.0;
    double lambda = longitude * M_PI / 180.0;
    double primeVertical = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    // p is the distance from the Earth's axis and z the height above the equatorial plane. Their
    // angle is the geocentric latitude, about 44.81 degrees for a geodetic latitude of 45 at sea
    // level.
    double p = (primeVertical + altitudeKm) * std::cos(phi);
    double z = (primeVertical * (1.0 - e2) + altitudeKm) * std::sin(phi);
    double r = std::hypot(p, z);
    double phiC = std::asin(z / r);
    double x = std::sin(phiC);
    // Divisor in the derivative and in the east component, so the latitude must stay off the
    // poles; the callers here go no nearer than 89.99 degrees.
    double cosC = std::cos(phiC);

    const int N = 12;
    double P[N + 2][N + 2] = {};  // unnormalised, without the Condon-Shortley phase
    for (int m = 0; m <= N; ++m) {
        double pmm = 1.0;
        for (int i = 1; i <= m; ++i) {
            // Builds 1 * 3 * ... * (2m - 1) * cosC^m, the start of each column; m = 2 gives 3 *
            // cosC^2.
            pmm *= (2.0 * i - 1.0) * cosC;
        }
        P[m][m] = pmm;
        if (m + 1 <= N) {
            P[m + 1][m] = x * (2.0 * m + 1.0) * pmm;
        }
        for (int n = m + 2; n <= N; ++n) {
            // Climbs in degree at a fixed order from the two entries below. For n = 2, m = 0 this
            // is (3 * x * x - 1) / 2.
            P[n][m] = ((2.0 * n - 1.0) * x * P[n - 1][m] - (n + m - 1.0) * P[n - 2][m]) / (n - m);
        }
    }
    double dt = year - 2010.0;
    double xs = 0.0, ys = 0.0, zs = 0.0;
    for (const Coefficient& c : coefficients) {
        int n = c.n;
        int m = c.m;
        double factorialRatio = 1.0;  // (n - m)! / (n + m)!
        // Multiplies out just the factors that do not cancel: n = 2, m = 1 gives 1 / (2 * 3) and
        // so a Schmidt factor of sqrt(2 / 6) = 0.577. For m = 0 the loop does not run.
        for (int i = n - m + 1; i <= n + m; ++i) {
            factorialRatio /= i;
        }
        double schmidt = m == 0 ? 1.0 : std::sqrt(2.0 * factorialRatio);
        double pnm = schmidt * P[n][m];
        double previous = n - 1 >= m ? P[n - 1][m] : 0.0;
        // Derivative with respect to geocentric latitude, from the same and the next lower degree.
        // For n = 1, m = 0 it is (1 - x * x) / cosC = cosC, as expected for a sine.
        double dpnm = -schmidt * (n * x * P[n][m] - (n + m) * previous) / cosC;
        double g = c.g + dt * c.dg;
        double h = c.h + dt * c.dh;
        double ratio = std::pow(reference / r, n + 2);
        double cosTerm = g * std::cos(m * lambda) + h * std::sin(m * lambda);
        double sinTerm = g * std::sin(m * lambda) - h * std::cos(m * lambda);
        xs += -ratio * cosTerm * dpnm;
        ys += ratio * m * sinTerm * pnm / cosC;
        zs += -(n + 1) * ratio * cosTerm * pnm;
    }
    // Angle between the geocentric and geodetic verticals, negative in the north. It turns north
    // and down into each other and leaves east alone.
    double psi = phiC - phi;
    return Field{xs * std::cos(psi) - zs * std::sin(psi), ys, xs * std::sin(psi) + zs * std::cos(psi)};
}

// The published test values of WMM-2010 (altitude km, declination,
// inclination and grid variation in degrees, intensity in nT).
TEST(Wmm, EvaluationMatchesThePublishedTestValues)
{
    struct Case {
        float year, altitude, lat, lon;
        // The expected grid variation equals the declination at the equator. In the far south the
        // longitude is added: 70.21 + 240 - 360 = -49.79.
        double declination, inclination, intensity, grid;
    } cases[] = {
        {2010.0f, 0, 80, 0, -6.13, 82.98, 54756.2, -6.13},
        {2010.0f, 0, 0, 120, 0.97, -16.50, 41128.9, 0.97},
        {2010.0f, 0, -80, 240, 70.21, -72.62, 55961.8, -49.79},
        {2010.0f, 100, 80, 0, -6.57, 83.04, 52582.6, -6.57},
        {2010.0f, 100, 0, 120, 0.94, -16.62, 39090.1, 0.94},
        {2010.0f, 100, -80, 240, 69.62, -72.79, 53218.3, -50.38},
        {2012.5f, 0, 80, 0, -5.21, 83.00, 54829.5, -5.21},
        {2012.5f, 0, 0, 120, 0.88, -16.31, 41082.8, 0.88},
        {2012.5f, 0, -80, 240, 70.04, -72.53, 55755.7, -49.96},
        {2012.5f, 100, 80, 0, -5.63, 83.05, 52648.9, -5.63},
        {2012.5f, 100, 0, 120, 0.86, -16.43, 39046.7, 0.86},
        {2012.5f, 100, -80, 240, 69.45, -72.70, 53024.9, -50.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << " " << c.altitude << " km " << c.lat << " " << c.lon);
        int maxDegree = 12;
        // Initialising for each case makes the geomg1 call below the first one after it, so its
        // year is checked too.
        ASSERT_EQ(geomag(&maxDegree), KTX_SUCCESS);
        float dec = 0, dip = 0, ti = 0, gv = 0;
        ASSERT_EQ(geomg1(c.altitude, c.lat, c.lon, c.year, &dec, &dip, &ti, &gv), KTX_SUCCESS);
        EXPECT_NEAR(dec, c.declination, 0.005);
        EXPECT_NEAR(dip, c.inclination, 0.005);
        EXPECT_NEAR(ti, c.intensity, 0.1);
        EXPECT_NEAR(gv, c.grid, 0.005);

        double variation = 0.0;
        ASSERT_EQ(wmm_GetMagVariation(c.lat, c.lon, c.altitude * 1000.0f, c.year, &variation), KTX_SUCCESS);
        EXPECT_NEAR(variation, c.declination, 0.005);
    }
}

// Over the globe, altitudes and the whole validity period the declination
// equals the double-precision evaluation to the hundredth of a degree.
TEST(Wmm, DeclinationMatchesAnIndependentEvaluation)
{
    const float years[] = {2010.0f, 2011.37f, 2013.8f, 2015.0f};
    const float altitudes[] = {-400.0f, 0.0f, 2500.0f, 12000.0f};
    int compared = 0;
    for (float year : years) {
        for (float altitude : altitudes) {
            for (int lat = -85; lat <= 85; lat += 10) {
                for (int lon = -180; lon <= 180; lon += 20) {
                    Field expected = referenceField(lat, lon, altitude / 1000.0, year);
                    double variation = 0.0;
                    ASSERT_EQ(wmm_GetMagVariation(static_cast<float>(lat), static_cast<float>(lon), altitude, year,
                                                  &variation),
                              KTX_SUCCESS);
                    // With 1000 nT left, an error of 1 nT across the field already turns the
                    // direction by about 0.06 degree, far beyond the tolerance of 0.01. The call
                    // above must still succeed at such points.
                    if (expected.horizontal() < 1000.0) {
                        continue;  // near a magnetic pole the direction is too sensitive to compare
                    }
                    ASSERT_NEAR(variation, expected.declination(), 0.01)
                        << year << " " << altitude << " m " << lat << " " << lon;
                    ++compared;
                }
            }
        }
    }
    // Keeps the test from passing with nearly the whole grid of 5472 points skipped.
    EXPECT_GT(compared, 1000);
}

TEST(Wmm, DeclinationIsUndefinedAtTheGeographicAndMagneticPoles)
{
    struct Case {
        float lat, lon, year;
    } cases[] = {
        {89.9995f, 10.0f, 2012.0f},    // within 0.001 degree of the north pole
        {-89.9995f, -70.0f, 2013.0f},  // and of the south pole
        {90.0f, 0.0f, 2011.0f},
        {85.48f, -139.56f, 2012.0f},   // the north dip pole: horizontal intensity below 100 nT
    };
    for (const Case& c : cases) {
        double variation = 0.0;
        // An undefined direction comes back as success with a NaN, so a caller has to test the
        // value as well as the status.
        EXPECT_EQ(wmm_GetMagVariation(c.lat, c.lon, 0.0f, c.year, &variation), KTX_SUCCESS);
        EXPECT_TRUE(std::isnan(variation)) << c.lat << " " << c.lon;
    }
    double variation = 0.0;
    // At 0.01 degree from the pole the point lies outside the 0.001 degree limit, so a number is
    // due.
    EXPECT_EQ(wmm_GetMagVariation(89.99f, 10.0f, 0.0f, 2012.0f, &variation), KTX_SUCCESS);
    EXPECT_FALSE(std::isnan(variation));
    EXPECT_NEAR(variation, referenceField(89.99f, 10.0f, 0.0, 2012.0).declination(), 0.05);
}

TEST(Wmm, TimesOutsideTheModelPeriodGiveNoDeclination)
{
    // Marks an output that was not written: a year past the end leaves it alone, whereas a year
    // before the epoch overwrites it with NaN.
    const double untouched = 12.5;
    double variation = untouched;
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2015.5f, &variation), WMM_EXPIRED);
    EXPECT_EQ(variation, untouched);
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2030.0f, &variation), WMM_EXPIRED);

    // Before the epoch the model is not extrapolated backwards.
    for (float year : {2009.99f, 2009.5f, 2001.0f}) {
        variation = untouched;
        EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, year, &variation), WMM_BEFORE_EPOCH) << year;
        EXPECT_TRUE(std::isnan(variation)) << year;
    }

    // The end points belong to the period.
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2010.0f, &variation), KTX_SUCCESS);
    EXPECT_NEAR(variation, referenceField(45.0, 7.0, 0.0, 2010.0).declination(), 0.01);
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2015.0f, &variation), KTX_SUCCESS);
    EXPECT_NEAR(variation, referenceField(45.0, 7.0, 0.0, 2015.0).declination(), 0.01);
}

// The time is checked on the first evaluation after an initialisation only;
// the variation initialises on every call, so each call is checked.
TEST(Wmm, TimeIsCheckedOnTheFirstEvaluationAfterInitialising)
{
    int maxDegree = 12;
    ASSERT_EQ(geomag(&maxDegree), KTX_SUCCESS);
    float dec = 99.0f, dip = 0, ti = 0, gv = 0;
    EXPECT_EQ(geomg1(0.0f, 45.0f, 7.0f, 2016.0f, &dec, &dip, &ti, &gv), WMM_EXPIRED);
    EXPECT_EQ(dec, 99.0f);
    // The rejected 2016 did not use up the check, so 2009 is refused as well. The success with
    // 2012 does use it up, and 2016 is then extrapolated.
    EXPECT_EQ(geomg1(0.0f, 45.0f, 7.0f, 2009.0f, &dec, &dip, &ti, &gv), WMM_BEFORE_EPOCH);
    EXPECT_EQ(geomg1(0.0f, 45.0f, 7.0f, 2012.0f, &dec, &dip, &ti, &gv), KTX_SUCCESS);
    EXPECT_EQ(geomg1(0.0f, 45.0f, 7.0f, 2016.0f, &dec, &dip, &ti, &gv), KTX_SUCCESS);
    EXPECT_NEAR(dec, referenceField(45.0, 7.0, 0.0, 2016.0).declination(), 0.01);

    double variation = 0.0;
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2012.0f, &variation), KTX_SUCCESS);
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2015.5f, &variation), WMM_EXPIRED);
    // The evaluation one year on is not checked: 2014.5 + 1 still succeeds.
    EXPECT_EQ(wmm_GetMagVariation(45.0f, 7.0f, 0.0f, 2014.5f, &variation), KTX_SUCCESS);
}

TEST(Wmm, CoefficientTextIsThePublishedFile)
{
    // Fits 93 lines of 48 characters with 92 line feeds between them: 93 * 48 + 92 = 4556.
    EXPECT_EQ(std::strlen(gp_WmmCofText), 4556u);
    std::istringstream text(gp_WmmCofText);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(text, line)) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 93u);
    EXPECT_EQ(lines[0], "    2010.0            WMM-2010        11/20/2009");
    EXPECT_EQ(lines[1], "  1  0  -29496.6       0.0       11.6        0.0");
    EXPECT_EQ(lines[92], std::string(48, '9'));
    // Degrees 1 to 12 with n + 1 orders each: 2 + 3 + ... + 13 = 90.
    EXPECT_EQ(parseCoefficients().size(), 90u);
}

TEST(Wmm, ReadCofStringCopiesThroughTheTerminator)
{
    struct Case {
        const char* text;
        char terminator;
        // Index of the terminator, or the text length when there is none. The terminator is copied
        // too, so the rest of the text starts at position + 1, which is 3 in the first case.
        int position;
        const char* copied;
    } cases[] = {
        {"ab\ncd", '\n', 2, "ab\n"},
        {"abc", '\n', 3, "abc"},
        {"\nx", '\n', 0, "\n"},
        {"", '\n', 0, ""},
        {"12 34", ' ', 2, "12 "},
    };
    for (const Case& c : cases) {
        // ReadCofString is given no size, so the buffer must have room for the text up to and
        // including the terminator, plus a closing zero.
        char destination[16] = {};
        EXPECT_EQ(ReadCofString(c.text, destination, c.terminator), c.position) << c.text;
        EXPECT_STREQ(destination, c.copied);
    }
}

} // namespace
