// The controller's distance: the navigation maths' rhumb line, against
// GeographicLib's RhumbSolve -i on the WGS84 ellipsoid.
#include "road/gui/DistanceKm.h"

#include <gtest/gtest.h>

namespace {

// Two positions in degrees and the reference length between them. The test of positions outside
// the range gives 0 for the length and does not use it.
struct Pair {
    double latitudeA;
    double longitudeA;
    double latitudeB;
    double longitudeB;
    double rhumbMetres;  // RhumbSolve -i
};

TEST(DistanceKm, ARhumbLineInKilometresUpToAFewHundredKilometres)
{
    // The pairs cover both hemispheres, the equator, the neighbourhood of the 180 degree meridian
    // and latitudes up to 79 degrees.
    const Pair pairs[] = {
        {45, 9, 45.5, 9.5, 68033.064},         {46, 7, 46, 8, 77463.299},
        {10, -75, 10.2, -74, 111815.743},      {-33.9, 18.4, -34.5, 19.1, 92693.416},
        {60, 5, 61.5, 10, 319761.594},         {0, 179.5, 0.5, 179.9, 70988.336},
        {78, 15, 79, 20, 157618.166},          {-45, 170, -44, 172, 194025.809},
    };
    for (const Pair& p : pairs) {
        const double km = wm_DistanceKm(p.latitudeA, p.longitudeA, p.latitudeB, p.longitudeB);
        // The navigator's model and its 1.85227 km per nautical mile.
        EXPECT_NEAR(km, p.rhumbMetres / 1000.0, p.rhumbMetres / 1000.0 * 0.006)
            << p.latitudeA << " " << p.longitudeA << " to " << p.latitudeB << " " << p.longitudeB;
        EXPECT_NEAR(wm_DistanceKm(p.latitudeB, p.longitudeB, p.latitudeA, p.longitudeA), km, 1e-9) << "symmetric";
    }
    // A distance of 0 has to stay distinct from -1, the result for positions that cannot be
    // projected.
    EXPECT_DOUBLE_EQ(wm_DistanceKm(45, 9, 45, 9), 0.0) << "equal points are no failure";
}

TEST(DistanceKm, PositionsBeyondTheProjectionGiveMinusOne)
{
    // Each row has one coordinate out of range, in the first or the second position: latitudes
    // 80.5 and -81, longitudes 180.5 and -200. One bad position is enough for the whole result to
    // be -1.
    const Pair outside[] = {
        {80.5, 10, 70, 10, 0}, {70, 10, -81, 10, 0}, {45, 180.5, 45, 179, 0}, {45, 9, 45, -200, 0},
    };
    for (const Pair& p : outside) {
        EXPECT_EQ(wm_DistanceKm(p.latitudeA, p.longitudeA, p.latitudeB, p.longitudeB), -1.0)
            << p.latitudeA << " " << p.longitudeA << " to " << p.latitudeB << " " << p.longitudeB;
    }
}

} // namespace
