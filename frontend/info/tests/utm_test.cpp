#include "frontend/info/utm.h"
#include "frontend/info/tests/utm_geoconvert.h"

#include "platform/tests/outside_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The grid of the recorded GeoConvert values: every latitude at every offset
// from the central meridian of every zone.
constexpr double kLatitudes[] = {-79.5, -70, -55, -40, -25, -10, -0.5, 0.5, 10, 25, 40, 55, 70, 83.9};
constexpr double kOffsets[] = {-2.999, -2, -1, 0, 0.5, 1, 1.5, 2, 2.999};
constexpr int32_t kZones[] = {1, 31, 60};
constexpr size_t kPerZone = std::size(kLatitudes) * std::size(kOffsets);
static_assert(std::size(kUtmGeoConvert) == 2 * kPerZone * std::size(kZones));

struct GridPoint {
    int32_t zone;
    double latitude, offset, easting, northing;  // the tool's easting and northing
};

// The grid with GeoConvert's coordinates, its zone forced; the recorded
// ones when the tool is not installed.
std::vector<GridPoint> gridWithTool()
{
    std::vector<GridPoint> grid;
    for (size_t z = 0; z < std::size(kZones); ++z) {
        std::ostringstream input;
        input.precision(10);
        std::vector<double> recorded;
        for (size_t i = 0; i < kPerZone; ++i) {
            const double lat = kLatitudes[i / std::size(kOffsets)];
            const double offset = kOffsets[i % std::size(kOffsets)];
            input << lat << " " << 6.0 * kZones[z] - 183.0 + offset << "\n";
            const double* at = &kUtmGeoConvert[2 * (z * kPerZone + i)];
            recorded.insert(recorded.end(), {static_cast<double>(kZones[z]), at[0], at[1]});
            grid.push_back({kZones[z], lat, offset, 0.0, 0.0});
        }
        const std::vector<double> values =
            outsideValues("GeoConvert", "-u -z " + std::to_string(kZones[z]) + " -p 3", input.str(), recorded);
        for (size_t i = 0; i < kPerZone; ++i) {
            GridPoint& p = grid[z * kPerZone + i];
            p.easting = values[3 * i + 1];
            p.northing = values[3 * i + 2];
        }
    }
    return grid;
}

// The series is truncated: its easting error grows with the distance from
// the central meridian (about 10 cm at a zone's edge on the equator).
double eastingTolerance(double offset)
{
    const double away = std::fabs(offset);
    return away <= 1.0 ? 0.001 : away <= 2.0 ? 0.015 : 0.11;
}

TEST(Utm, ForwardAgreesWithGeoConvert)
{
    for (const GridPoint& p : gridWithTool()) {
        SCOPED_TRACE(::testing::Message() << "zone " << p.zone << " lat " << p.latitude << " offset " << p.offset);
        int32_t zone = 0;
        char band = 0;
        double easting = 0.0, northing = 0.0;
        LatLonToUtmWGS84(&zone, &band, &easting, &northing, p.latitude, 6.0 * p.zone - 183.0 + p.offset);
        // Zone 1's western edge lies beyond -180 only for offsets below -3.
        ASSERT_EQ(zone, p.zone);
        EXPECT_NEAR(easting - 0.5, p.easting, eastingTolerance(p.offset));
        EXPECT_NEAR(northing - 0.5, p.northing, 0.004);
    }
}

TEST(Utm, InverseOfGeoConvertCoordinates)
{
    constexpr double kMetresPerDegree = 111320.0;
    for (const GridPoint& p : gridWithTool()) {
        SCOPED_TRACE(::testing::Message() << "zone " << p.zone << " lat " << p.latitude << " offset " << p.offset);
        const char band = p.latitude < 0.0 ? 'M' : 'N';
        double lat = 0.0, lon = 0.0;
        UtmToLatLonWGS84(p.zone, band, p.easting, p.northing, &lat, &lon);
        const double north = (lat - p.latitude) * kMetresPerDegree;
        const double east = (lon - (6.0 * p.zone - 183.0 + p.offset)) * kMetresPerDegree * std::cos(lat * M_PI / 180.0);
        EXPECT_LT(std::hypot(north, east), std::fabs(p.offset) <= 2.0 ? 0.03 : 0.25);
    }
}

TEST(Utm, ZoneAndBandRules)
{
    struct Case {
        double lat, lon;
        int32_t zone;
        char band;
    } cases[] = {
        {0, 0, 30, 'N'},        {0, 0.5, 31, 'N'},      {0, -0.5, 30, 'N'},    {0, 6, 32, 'N'},
        {0, -6, 29, 'N'},       {0, 179.9, 60, 'N'},    {0, 180, 61, 'N'},     {0, -179.9, 1, 'N'},
        {-0.01, 10, 32, 'M'},   {83.99, 10, 32, 'X'},   {84, 10, 32, '*'},     {72, 10, 32, 'X'},
        {71.99, 10, 32, 'W'},   {75, 10, 32, 'X'},      {85, 10, 32, '*'},     {-80, 10, 32, 'C'},
        {-80.01, 10, 32, '*'},  {-81, 10, 32, '*'},     {56, 5, 31, 'V'},      {-72.5, 10, 32, 'C'},
        {-72, 10, 32, 'D'},     {7.99, 10, 32, 'N'},    {8, 10, 32, 'P'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
        int32_t zone = 0;
        char band = 0;
        double easting = 0.0, northing = 0.0;
        LatLonToUtmWGS84(&zone, &band, &easting, &northing, c.lat, c.lon);
        EXPECT_EQ(zone, c.zone);
        EXPECT_EQ(band, c.band);
    }
}

TEST(Utm, CentralMeridianOnTheEquatorAndTheClamp)
{
    int32_t zone = 0;
    char band = 0;
    double easting = 0.0, northing = 0.0;
    LatLonToUtmWGS84(&zone, &band, &easting, &northing, 0.0, 3.0);
    EXPECT_EQ(zone, 31);
    EXPECT_EQ(band, 'N');
    EXPECT_DOUBLE_EQ(easting, 500000.5);
    EXPECT_DOUBLE_EQ(northing, 0.5);

    // Just south of the equator the northing lies within a metre of 10000000.
    for (double lat : {-1e-9, -1e-6, -5e-6}) {
        LatLonToUtmWGS84(&zone, &band, &easting, &northing, lat, 3.0);
        EXPECT_EQ(northing, 9999999.0) << lat;
    }
    LatLonToUtmWGS84(&zone, &band, &easting, &northing, -1e-4, 3.0);
    EXPECT_LT(northing, 9999999.0);
    EXPECT_NEAR(northing, 10000000.0 - 11.05 + 0.5, 0.05);
}

// The band letters C to M, in either case, mean the southern false
// northing; N to X and anything else the northern one.
TEST(Utm, InverseFalseNorthingByBandLetter)
{
    double north = 0.0, lon = 0.0;
    UtmToLatLonWGS84(32, 'N', 500000.0, 4982950.0, &north, &lon);
    EXPECT_NEAR(north, 45.0, 1e-4);
    EXPECT_NEAR(lon, 9.0, 1e-9);
    for (char band : {'C', 'c', 'M', 'm', 'H'}) {
        double lat = 0.0;
        UtmToLatLonWGS84(32, band, 500000.0, 10000000.0 - 4982950.0, &lat, &lon);
        EXPECT_NEAR(lat, -north, 1e-9) << band;
    }
    for (char band : {'N', 'n', 'S', 'X', '*'}) {
        double lat = 0.0;
        UtmToLatLonWGS84(32, band, 500000.0, 4982950.0, &lat, &lon);
        EXPECT_NEAR(lat, north, 1e-9) << band;
    }
}

} // namespace
