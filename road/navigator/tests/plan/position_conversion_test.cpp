// The position conversions: degrees to map metres and back within a metre,
// UTM both ways through the one zone text, other forms leaving the outputs.
#include "road/core/core_neighbours.h"
#include "road/navigator/PositionConversion.h"

#include "platform/nv.h"
#include "road/mapreader/Utm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979;

// Metres north and east between two positions in degrees, on a sphere of
// the earth's size.
double metresNorth(double lat1, double lat2) { return 6378137.0 * std::fabs(lat2 - lat1) * kPi / 180; }
double metresEast(double lat, double lon1, double lon2)
{
    return 6378137.0 * std::fabs(lon2 - lon1) * kPi / 180 * std::cos(lat * kPi / 180);
}

TEST(PositionConversion, MetresRoundTripWithinAMetre)
{
    const int32_t metres = 0;
    for (double lat : {-70.5, -33.25, 0.0, 12.3456789, 45.5, 69.9}) {
        for (double lon : {-179.5, -0.001, 0.0, 10.25, 123.4567, 179.9}) {
            double out1 = -1;
            double out2 = -1;
            EXPECT_EQ(ConvertGpsPosition(&metres, lat, lon, &out1, &out2), 0x80000000u);
            // The first output is the northing, the second the easting, both
            // whole metres.
            const NvGeoPos geo{lat, lon};
            NvMeterPos expected{};
            nv_DegrToMeter(&geo, &expected);
            EXPECT_EQ(out1, expected.y) << lat << " " << lon;
            EXPECT_EQ(out2, expected.x) << lat << " " << lon;
            double backLat = 0;
            double backLon = 0;
            EXPECT_EQ(ConvertToGeographic(&metres, out1, out2, &backLat, &backLon), 0x80000000u);
            // Whole map metres: less than a metre on either axis.
            EXPECT_LT(metresNorth(lat, backLat), 1.0) << lat << " " << lon;
            EXPECT_LT(metresEast(lat, lon, backLon), 1.0) << lat << " " << lon;
        }
    }
    // Fractions of a metre are cut, not rounded.
    double lat = 0;
    double lon = 0;
    ConvertToGeographic(&metres, 5000000.9, 1000000.9, &lat, &lon);
    double lat2 = 0;
    double lon2 = 0;
    ConvertToGeographic(&metres, 5000000.0, 1000000.0, &lat2, &lon2);
    EXPECT_EQ(lat, lat2);
    EXPECT_EQ(lon, lon2);
    // Out of range: the success status all the same.
    double out1 = 0;
    double out2 = 0;
    EXPECT_EQ(ConvertGpsPosition(&metres, 95.0, 10.0, &out1, &out2), 0x80000000u);
    EXPECT_EQ(ConvertToGeographic(&metres, NAN, 1e300, &lat, &lon), 0x80000000u);
}

TEST(PositionConversion, UtmSharesTheZoneText)
{
    const int32_t utm = 1;
    set_utm_zone_text("32T");
    for (double lat : {43.5, 45.5, 47.9}) {
        for (double lon : {8.0, 9.0, 10.25}) {
            std::memset(g_gpsZoneText, 0, sizeof g_gpsZoneText);
            double northing = 0;
            double easting = 0;
            ConvertGpsPosition(&utm, lat, lon, &northing, &easting);
            double n2 = 0;
            double e2 = 0;
            latlon_to_utm(lat, lon, &n2, &e2, nullptr, 23);
            EXPECT_EQ(northing, n2);
            EXPECT_EQ(easting, e2);
            EXPECT_STREQ(g_gpsZoneText, "32T");
            double backLat = 0;
            double backLon = 0;
            ConvertToGeographic(&utm, northing, easting, &backLat, &backLon);
            EXPECT_NEAR(backLat, lat, 1e-7);
            EXPECT_NEAR(backLon, lon, 1e-7);
        }
    }
    // A southern zone text turns the inverse south.
    std::strcpy(g_gpsZoneText, "32G");
    double lat = 0;
    double lon = 0;
    ConvertToGeographic(&utm, 5000000.0, 500000.0, &lat, &lon);
    EXPECT_LT(lat, 0.0);
    set_utm_zone_text("");
}

TEST(PositionConversion, OtherFormsChangeNothing)
{
    for (int32_t form : {2, -1, 100}) {
        double out1 = 7.5;
        double out2 = -3.25;
        ConvertGpsPosition(&form, 45.0, 10.0, &out1, &out2);
        EXPECT_EQ(out1, 7.5);
        EXPECT_EQ(out2, -3.25);
        ConvertToGeographic(&form, 5000000.0, 800000.0, &out1, &out2);
        EXPECT_EQ(out1, 7.5);
        EXPECT_EQ(out2, -3.25);
    }
}

}  // namespace
