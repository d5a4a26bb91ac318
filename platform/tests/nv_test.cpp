/*
 * Checks the nv_ functions for projection, angles, distance, steering and unit conversion, mostly
 * by running tables of inputs against expected statuses and outputs. The projection and the rhumb
 * line ranges are also compared with cct and RhumbSolve through outsideValues, which falls back on
 * the numbers recorded in the tables when a tool is not installed. Outputs are often preset to odd
 * values such as 7, 9 or 99, so a row shows whether a failing call clears them or leaves them
 * alone. Many tests chain the functions, placing or projecting a point and then measuring it, so a
 * fault in nv_DegrToMeter or nv_MeterToDegr shows up in several tests at once. The tests share
 * only constants and one helper and can run in any order.
 */
#include "platform/nv.h"
#include "platform/tests/outside_tool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// NaN compares false with everything, so a limit check written as "value > limit" would let it
// through; the tables use it to demand that it is refused.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// The first step scales tan(latitude) by 1 - es = 0.99328116, which is 1 / 1.0067642927, and the
// second is a plain Mercator on a sphere. The two constants must stay in step with mappedLatitude,
// or the PROJ and RhumbSolve checks would test different models.
const char* kProjection =
    "+proj=pipeline +step +proj=geoc +a=6378388 +es=0.0067188444694 +step +proj=merc +R=6378388";

// The system's latitude mapping: atan(tan(lat) / 1.0067642927).
double mappedLatitude(double lat)
{
    // Latitude 45 gives atan(0.99328116), about 44.807 degrees. The equator stays at 0 and the
    // sign is kept, because tan and atan are both odd functions.
    return std::atan(std::tan(lat * M_PI / 180.0) / 1.0067642927) * 180.0 / M_PI;
}

// Degrees to metres against PROJ (cct): the tool's x and y truncated
// towards zero. The recorded values are cct's output for these inputs.
TEST(NvProjection, DegreesToMetresAgreeWithProj)
{
    // Longitude comes before latitude here, because that is the order cct reads; NvGeoPos takes
    // latitude first, so the two are swapped when geo is filled. Longitude 180 gives pi * 6378388
    // = 20038296.8825, the largest x the projection yields.
    struct Case {
        double lon, lat, x, y;
    } cases[] = {
        {0, 45, 0.0, 5591388.4115},
        {180, 0, 20038296.8825, 0.0},
        {0, 0, 0.0, 0.0},
        {18.4, -33.9, 2048359.2369, -3991613.0148},
        {24.94, 60.17, 2776417.3569, 8400744.6781},
        {-45, 79.9, -5009574.2206, 15433199.6603},
        {170, -79.9, 18925058.1668, -15433199.6603},
        {7.5, 46.5, 834929.0368, 5829929.2464},
        {-120.5, 10, -13414526.5241, 1111491.4929},
        {-67.3, -55.5, -7492096.5566, -7424411.4702},
        {179.999, 80, 20038185.5587, 15496980.1691},
        {-180, -80, -20038296.8825, -15496980.1691},
        {-0.0001, 0.0001, -11.1324, 11.0576},
    };
    std::ostringstream input;
    // Ten significant digits print every input just as the table has it.
    input.precision(10);
    std::vector<double> recorded;
    for (const Case& c : cases) {
        // cct works on four coordinates, so height and time go in as 0 and come back as two more
        // numbers. That is why recorded gets four values a row and the results are read with a
        // stride of 4.
        input << c.lon << " " << c.lat << " 0 0\n";
        recorded.insert(recorded.end(), {c.x, c.y, 0.0, 0.0});
    }
    // The list has the length of recorded whichever source it comes from, since outsideValues
    // returns the recording when the counts differ, so the indexing below stays in range.
    std::vector<double> values = outsideValues("cct", std::string("-d 4 ") + kProjection, input.str(), recorded);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
        double x = values[4 * i];
        double y = values[4 * i + 1];
        NvGeoPos geo = {c.lat, c.lon};
        NvMeterPos m = {};
        ASSERT_EQ(nv_DegrToMeter(&geo, &m), KTX_SUCCESS);
        // Truncation makes the result jump by a whole metre when a coordinate lies close to an
        // integer, hence the tolerance of 1. The two checks after these pin the direction:
        // -11.1324 may become -11 but not -12.
        EXPECT_NEAR(m.x, std::trunc(x), 1.0);
        EXPECT_NEAR(m.y, std::trunc(y), 1.0);
        EXPECT_LE(std::fabs(m.y), std::fabs(y) + 1e-6);  // truncated, never rounded away from zero
        EXPECT_LE(std::fabs(m.x), std::fabs(x) + 1e-6);
    }
}

// Metres to degrees against the inverse of the same pipeline.
TEST(NvProjection, MetresToDegreesAgreeWithProj)
{
    // The inputs are whole metres as NvMeterPos holds them, so the expected degrees fall slightly
    // short of round values: x 20038296 is 0.8825 m short of the 180th meridian and gives
    // 179.9999920723.
    struct Case {
        int32_t x, y;
        double lon, lat;
    } cases[] = {
        {0, 5591388, 0.0, 44.9999973776},
        {-1000000, 15433198, -8.9827993394, 79.8999973840},
        {123456, -15433198, 1.1089804752, -79.8999973840},
        {2776417, 8400744, 24.9399967936, 60.1699969649},
        {-13414526, 1111491, -120.4999952917, 9.9999956115},
        {-7492096, -7424411, -67.2999949998, -55.4999976023},
        {1, -1, 0.0000089828, -0.0000090436},
        {20038296, -20, 179.9999920723, -0.0001808712},
    };
    std::ostringstream input;
    std::vector<double> recorded;
    for (const Case& c : cases) {
        input << c.x << " " << c.y << " 0 0\n";
        recorded.insert(recorded.end(), {c.lon, c.lat, 0.0, 0.0});
    }
    // -I runs the pipeline backwards, and ten decimals keep the tool's rounding well below the
    // 1e-8 degree tolerance.
    std::vector<double> values = outsideValues("cct", std::string("-I -d 10 ") + kProjection, input.str(), recorded);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
        double lon = values[4 * i];
        double lat = values[4 * i + 1];
        NvMeterPos m = {c.x, c.y};
        NvGeoPos geo = {};
        ASSERT_EQ(nv_MeterToDegr(&m, &geo), KTX_SUCCESS);
        EXPECT_NEAR(geo.lat, lat, 1e-8);  // a millimetre
        EXPECT_NEAR(geo.lon, lon, 1e-8);
    }
}

// Pins the exact edges of both directions, which are not the same: nv_DegrToMeter takes latitudes
// up to 80, while nv_MeterToDegr already refuses the y that 79.9 degrees produces.
TEST(NvProjection, LimitsAndRoundTrip)
{
    // A bad latitude leaves both outputs 0, but a bad longitude still delivers the y of the good
    // latitude: {45, 180.5} fails with x 0 and y 5591388. Callers that ignore the status would
    // therefore see a half valid point.
    struct Forward {
        double lat, lon;
        KtxStatus status;
        int32_t x, y;
    } forward[] = {
        {45.0, 0.0, KTX_SUCCESS, 0, 5591388},
        {0.0, 180.0, KTX_SUCCESS, 20038296, 0},
        {79.9, 0.0, KTX_SUCCESS, 0, 15433199},  // beyond the way back, as the charts
        {80.5, 10.0, NV_ERR_LATITUDE, 0, 0},
        {-80.0001, 10.0, NV_ERR_LATITUDE, 0, 0},
        {45.0, 180.5, NV_ERR_LONGITUDE, 0, 5591388},
        {kNan, 0.0, NV_ERR_LATITUDE, 0, 0},
        {45.0, kNan, NV_ERR_LONGITUDE, 0, 5591388},
    };
    for (const Forward& c : forward) {
        NvGeoPos geo = {c.lat, c.lon};
        // The 7s make sure that the expected zeros were written by the call.
        NvMeterPos m = {7, 7};
        EXPECT_EQ(nv_DegrToMeter(&geo, &m), c.status) << c.lat << " " << c.lon;
        EXPECT_EQ(m.x, c.x) << c.lat << " " << c.lon;
        EXPECT_EQ(m.y, c.y) << c.lat << " " << c.lon;
    }
    // The last y accepted is 15433198, tested further down, and the last x is 20038300. That x is
    // about 3 m past 180 degrees, so the result is cut back to exactly 180, which is why the
    // degrees can be compared with EXPECT_EQ.
    struct Back {
        int32_t x, y;
        KtxStatus status;
        double lat, lon;
    } back[] = {
        {0, 15433199, NV_ERR_LATITUDE, 0.0, 0.0},
        {5, -15433199, NV_ERR_LATITUDE, 0.0, 0.0},
        {20038301, 0, NV_ERR_LONGITUDE, 0.0, 0.0},
        {20038300, 0, KTX_SUCCESS, 0.0, 180.0},  // limited to 180
        {-20038300, 0, KTX_SUCCESS, 0.0, -180.0},
    };
    for (const Back& c : back) {
        NvMeterPos m = {c.x, c.y};
        NvGeoPos geo = {7.0, 7.0};
        EXPECT_EQ(nv_MeterToDegr(&m, &geo), c.status) << c.x << " " << c.y;
        EXPECT_EQ(geo.lat, c.lat);
        EXPECT_EQ(geo.lon, c.lon);
    }
    NvGeoPos north = {};
    NvMeterPos top = {0, 15433198};
    EXPECT_EQ(nv_MeterToDegr(&top, &north), KTX_SUCCESS);
    EXPECT_NEAR(north.lat, 79.9, 1e-5);

    // The steps cover latitudes -79.85 to 79.25 and longitudes -179.5 to 170.8, inside the limits
    // of both directions. Truncation loses less than a metre, or about 0.9e-5 degree of longitude,
    // so 1e-5 just allows for it.
    for (double lat = -79.85; lat <= 79.9; lat += 3.7) {
        for (double lon = -179.5; lon <= 180.0; lon += 11.3) {
            NvGeoPos geo = {lat, lon};
            NvMeterPos m = {};
            ASSERT_EQ(nv_DegrToMeter(&geo, &m), KTX_SUCCESS);
            NvGeoPos again = {};
            ASSERT_EQ(nv_MeterToDegr(&m, &again), KTX_SUCCESS);
            EXPECT_NEAR(again.lat, lat, 1e-5);  // a metre
            EXPECT_NEAR(again.lon, lon, 1e-5);
        }
    }
}

TEST(NvProjection, DegreesAndMinutes)
{
    NvGeoPos geo = {46.5, -7.25};
    NvMeterPos m = {};
    ASSERT_EQ(nv_DegrToMeter(&geo, &m), KTX_SUCCESS);
    NvDmsPos dms = {};
    ASSERT_EQ(nv_MetersToGeographic(&m, &dms), KTX_SUCCESS);
    EXPECT_EQ(dms.latDeg, 46.0);
    EXPECT_NEAR(dms.latMin, 30.0, 1e-3);
    // Degrees and minutes both carry the sign, so -7.25 splits into -7 and -15, and not into -7
    // and 15 or -8 and 45.
    EXPECT_EQ(dms.lonDeg, -7.0);
    EXPECT_NEAR(dms.lonMin, -15.0, 1e-3);
    // The fraction of a minute stays in the minutes; the seconds come back as 0. The way back in
    // nv_GeographicToMeters does accept seconds.
    EXPECT_EQ(dms.latSec, 0.0);
    NvMeterPos again = {};
    ASSERT_EQ(nv_GeographicToMeters(&again, &dms), KTX_SUCCESS);
    // The position is truncated to metres a second time here, so it may end up one metre nearer to
    // zero than m.
    EXPECT_NEAR(again.x, m.x, 1);
    EXPECT_NEAR(again.y, m.y, 1);

    // Minutes that come out as 60 roll into the degrees.
    NvMeterPos nearlyOne = {111324, 0};  // 1.0000004 degrees
    ASSERT_EQ(nv_MetersToGeographic(&nearlyOne, &dms), KTX_SUCCESS);
    EXPECT_EQ(dms.lonDeg, 1.0);
    // A split into 0 degrees and 60 minutes would fail both checks, and nv_GeographicToMeters
    // would refuse it as input.
    EXPECT_LT(dms.lonMin, 60.0);

    NvMeterPos outside = {0, 15433199};
    EXPECT_EQ(nv_MetersToGeographic(&outside, &dms), NV_ERR_LATITUDE);
    EXPECT_EQ(dms.latDeg, 0.0);

    // The fields run latitude degrees, minutes, seconds, then the same for longitude. Minutes and
    // seconds must stay below 60 in size, whatever their sign. {80, 30, 0} has valid fields but
    // adds up to 80.5, past the projection's limit, and {-179, -59, -59} is still just inside 180.
    struct Bad {
        NvDmsPos dms;
        KtxStatus status;
    } bad[] = {
        {{10, 60, 0, 5, 0, 0}, NV_ERR_LATITUDE},
        {{10, 0, -60, 5, 0, 0}, NV_ERR_LATITUDE},
        {{10, 0, 0, 5, 60, 0}, NV_ERR_LONGITUDE},
        {{10, 0, 0, 5, 0, 61}, NV_ERR_LONGITUDE},
        {{80, 30, 0, 5, 0, 0}, NV_ERR_LATITUDE},
        {{10, 59, 59, -179, -59, -59}, KTX_SUCCESS},
    };
    for (const Bad& c : bad) {
        NvMeterPos out = {};
        EXPECT_EQ(nv_GeographicToMeters(&out, &c.dms), c.status) << c.dms.latDeg << " " << c.dms.latMin;
    }

    // The degrees decide the sign when they are not 0: -10, 30, 36 is -(10 + 30/60 + 36/3600) =
    // -10.51. With 0 degrees the sign of the minutes counts, so 0, -30, 0 gives -0.5. The limit
    // applies to the sum, so 360 passes but 360 degrees 1 minute does not, and a failure sets the
    // value to 0.
    struct Sess {
        int32_t d, m, s;
        KtxStatus status;
        double value;
    } sess[] = {
        {10, 30, 36, KTX_SUCCESS, 10.51},   {-10, 30, 36, KTX_SUCCESS, -10.51}, {0, -30, 0, KTX_SUCCESS, -0.5},
        {360, 0, 0, KTX_SUCCESS, 360.0},    {360, 1, 0, NV_ERR_ANGLE, 0.0},     {361, 0, 0, NV_ERR_ANGLE, 0.0},
        {10, 60, 0, NV_ERR_ANGLE, 0.0},     {10, 0, -60, NV_ERR_ANGLE, 0.0},    {-361, 0, 0, NV_ERR_ANGLE, 0.0},
    };
    for (const Sess& c : sess) {
        double value = 99.0;
        EXPECT_EQ(nv_SessToDecm(c.d, c.m, c.s, &value), c.status) << c.d << " " << c.m << " " << c.s;
        EXPECT_NEAR(value, c.value, 1e-12);
    }
}

TEST(NvProjection, Midpoints)
{
    // The middle lies on the shorter arc. From 160 to -170 that arc is 30 degrees long, so the
    // middle is 160 + 15 = 175, where a plain average would give -5.
    struct Case {
        NvGeoPos a, b;
        KtxStatus status;
        NvGeoPos middle;
    } cases[] = {
        {{10, 20}, {20, 40}, KTX_SUCCESS, {15, 30}},
        {{10, -20}, {20, -40}, KTX_SUCCESS, {15, -30}},
        {{0, -10}, {0, 30}, KTX_SUCCESS, {0, 10}},
        {{0, 170}, {0, -170}, KTX_SUCCESS, {0, 180}},    // across the 180th meridian
        {{0, 160}, {0, -170}, KTX_SUCCESS, {0, 175}},
        {{0, -160}, {0, 170}, KTX_SUCCESS, {0, -175}},
        {{0, 0}, {0, -100}, KTX_SUCCESS, {0, -50}},
        {{81, 0}, {0, 0}, NV_ERR_LATITUDE, {0, 0}},
        {{0, 0}, {0, 181}, NV_ERR_LONGITUDE, {0, 0}},
    };
    for (const Case& c : cases) {
        NvGeoPos middle = {};
        EXPECT_EQ(nv_MiddlePosition(&c.a, &c.b, &middle), c.status) << c.a.lon << " " << c.b.lon;
        EXPECT_NEAR(middle.lat, c.middle.lat, 1e-9);
        // 180 and -180 are the same meridian, so the sign is only compared when the expected
        // middle is not on it.
        EXPECT_NEAR(std::fabs(middle.lon), std::fabs(c.middle.lon), 1e-9) << c.a.lon << " " << c.b.lon;
        if (std::fabs(c.middle.lon) != 180.0) {
            EXPECT_NEAR(middle.lon, c.middle.lon, 1e-9);
        }
    }
    // The middle is taken in degrees and not in metres: latitude 45 lies halfway between 40 and
    // 50, but its Mercator y is not halfway between theirs. The longitudes are 14 degrees apart
    // across the date line, which gives 170 + 7 = 177.
    NvGeoPos a = {40, 170};
    NvGeoPos b = {50, -176};
    NvMeterPos ma = {};
    NvMeterPos mb = {};
    nv_DegrToMeter(&a, &ma);
    nv_DegrToMeter(&b, &mb);
    NvMeterPos middle = {};
    ASSERT_EQ(nv_MiddleMMPosition(&ma, &mb, &middle), KTX_SUCCESS);
    NvGeoPos expected = {45, 177};
    NvMeterPos me = {};
    nv_DegrToMeter(&expected, &me);
    EXPECT_NEAR(middle.x, me.x, 1);  // the metres are truncated on the way
    EXPECT_NEAR(middle.y, me.y, 1);
    NvMeterPos outside = {0, 15433199};
    EXPECT_EQ(nv_MiddleMMPosition(&ma, &outside, &middle), NV_ERR_LATITUDE);
}

TEST(NvAngles, Reductions)
{
    // The result lies in [0, 360). -1e-20 is the hard case: adding 360 to it rounds to exactly
    // 360.0 in a double, which the strict comparison below refuses.
    const double round[][2] = {{-30, 330}, {360, 0}, {720.5, 0.5}, {-360, 0}, {359.9, 359.9}, {-1e-20, 0}, {0, 0}};
    for (const auto& c : round) {
        EXPECT_NEAR(nv_RoundTo360(c[0]), c[1], 1e-9) << c[0];
        EXPECT_LT(nv_RoundTo360(c[0]), 360.0);
    }
    // The result lies between -180 and 180 with both ends allowed, and each end keeps its sign:
    // 180 stays 180 and -180 stays -180. -725 loses two full turns and gives -5.
    const double co[][2] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180}, {540, 180}, {370, 10}, {-725, -5}};
    for (const auto& c : co) {
        EXPECT_NEAR(nv_Coangle(c[0]), c[1], 1e-9) << c[0];
    }
    // One turn is 40076600 m, twice the largest x of 20038300. A negative multiple of it comes out
    // as 40076600 and not as 0, unlike 40076600 itself. 2147483648 does not fit in an int32_t, so
    // the LL keeps the remainder for INT32_MIN in 64 bits.
    const int32_t around[][2] = {{-1, 40076599},  {0, 0},        {40076600, 0},      {40076601, 1},
                                 {-40076600, 40076600}, {INT32_MIN, 40076600 - 2147483648LL % 40076600},
                                 {INT32_MAX, 2147483647 % 40076600}};
    for (const auto& c : around) {
        EXPECT_EQ(nv_AllAround(c[0]), c[1]) << c[0];
    }
    // The variation is subtracted to get a magnetic heading and added to get a true one, and the
    // result is reduced to a full circle: 10 - 15 = -5 becomes 355, and 355 + 15 = 370 becomes 10.
    EXPECT_NEAR(nv_MagHead(10, 15), 355, 1e-9);
    EXPECT_NEAR(nv_TrueHead(355, 15), 10, 1e-9);
    EXPECT_NEAR(nv_MagHead(350, -20), 10, 1e-9);
}

TEST(NvAngles, RouteAngle)
{
    // Angles run clockwise from north, with x to the east and y to the north. From x -20000000 to
    // 20000000 the plain difference of 40000000 is more than half a turn, so the way is 40000000 -
    // 40076600 = -76600, a heading of about 270.07. Here y 15433199 is still accepted, and equal
    // points have a status of their own.
    struct Case {
        NvMeterPos from, to;
        KtxStatus status;
        double angle;
    } cases[] = {
        {{0, 0}, {0, 1000}, KTX_SUCCESS, 0},
        {{0, 0}, {1000, 0}, KTX_SUCCESS, 90},
        {{0, 0}, {-1000, 0}, KTX_SUCCESS, 270},
        {{0, 0}, {0, -1000}, KTX_SUCCESS, 180},
        {{0, 0}, {1000, 1000}, KTX_SUCCESS, 45},
        {{0, 0}, {1000, -1000}, KTX_SUCCESS, 135},
        {{0, 0}, {-1000, -1000}, KTX_SUCCESS, 225},
        {{0, 0}, {-1000, 1000}, KTX_SUCCESS, 315},
        {{20000000, 5}, {-20000000, 5}, KTX_SUCCESS, 90},   // the short way across the date line
        {{-20000000, 0}, {20000000, 100}, KTX_SUCCESS, 360 - std::atan2(76600, 100) * 180 / M_PI},
        {{5, 5}, {5, 5}, NV_SAME_POINTS, 0},
        {{0, 15433200}, {0, 0}, NV_ERR_ROUTE_POINT, 0},
        {{0, 0}, {20038301, 0}, NV_ERR_ROUTE_POINT, 0},
        {{0, 15433199}, {0, -15433199}, KTX_SUCCESS, 180},
    };
    for (const Case& c : cases) {
        double angle = 99.0;
        EXPECT_EQ(nv_RouteAngle(&c.from, &c.to, &angle), c.status) << c.to.x << " " << c.to.y;
        // On a failure, and for equal points, the angle becomes 0, which alone can't be told from
        // due north; only the status separates them.
        EXPECT_NEAR(angle, c.angle, 1e-9) << c.to.x << " " << c.to.y;
    }
    NvGeoPos a = {46.0, 7.0};
    NvGeoPos b = {46.0, 8.0};
    double angle = 99.0;
    EXPECT_EQ(nv_GeoRouteAngle(&a, &b, &angle), KTX_SUCCESS);
    EXPECT_NEAR(angle, 90.0, 1e-3);
    NvGeoPos bad = {85.0, 8.0};
    EXPECT_EQ(nv_GeoRouteAngle(&a, &bad, &angle), NV_ERR_LATITUDE);
    // The angle held about 90 from the call before, so this shows that the failure cleared it.
    EXPECT_EQ(angle, 0.0);
}

// Rhumb lines against GeographicLib's RhumbSolve on the sphere of radius
// 6378388 m, fed with the mapped latitudes so both use one model. Bearings
// agree to the truncation of y; ranges differ by the 60 nautical miles per
// degree of (unmapped) latitude, at most 1 % over these legs.
TEST(NvDistance, RangeAndBearingAgreeWithRhumbSolve)
{
    // RhumbSolve prints three numbers a line. The area is not tested against nv_, but it must be
    // in the recording, or the counts would differ and outsideValues would report a failure.
    struct Case {
        double lat1, lon1, lat2, lon2;
        double azimuth, metres, area;  // RhumbSolve's output
    } cases[] = {
        {46.5, 7.5, 47.2, 8.9, 53.91563661869, 132363.418490, 722969797628},
        {60.17, 24.94, 59.33, 18.07, -103.62067684841, 398404.305697, -4206726052243},
        {43.3, 5.4, 43.31, 7.3, 89.58709888455, 154413.646105, 922033653881},    // within 5 degrees of east
        {-33.9, 18.4, -34.4, 19.2, 126.93367761687, 92400.042966, -317412327160},
        {10, -120.5, 12, -118, 51.00152816177, 351597.157432, 336542314544},
        {50, 179.5, 50.5, -179.5, 52.05346175757, 90627.394794, 544422125188},   // across the date line
        {0, 0, 0.5, -0.1, -11.38430225044, 56397.576572, -307743547},
        {70, 20, 70.02, 25, 89.33015349529, 191432.170619, 3333791507379},       // within 5 degrees of east
        {-55.5, -67.3, -54.8, -68.3, -39.28692500164, 100916.223662, 581433537145},
        {45, 0, 44, -0.02, -179.17994463595, 111319.649072, -9919787932},
    };
    std::ostringstream input;
    // Mapped latitudes are long fractions. The stream's usual six digits would move the points,
    // and the tool's answers would no longer match the recording to a relative 1e-9.
    input.precision(15);
    std::vector<double> recorded;
    for (const Case& c : cases) {
        input << mappedLatitude(c.lat1) << " " << c.lon1 << " " << mappedLatitude(c.lat2) << " " << c.lon2 << "\n";
        recorded.insert(recorded.end(), {c.azimuth, c.metres, c.area});
    }
    std::vector<double> values = outsideValues("RhumbSolve", "-e 6378388 0 -i -p 6", input.str(), recorded);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << c.lat1 << " " << c.lon1 << " to " << c.lat2 << " " << c.lon2);
        double azimuth = values[3 * i];
        double metres = values[3 * i + 1];
        // RhumbSolve gives azimuths from -180 to 180 and nv_ bearings run from 0 to 360, so
        // -103.62 becomes 256.38.
        azimuth = azimuth < 0 ? azimuth + 360.0 : azimuth;
        double miles = metres / 1852.0;

        NvGeoPos a = {c.lat1, c.lon1};
        NvGeoPos b = {c.lat2, c.lon2};
        NvMeterPos ma = {};
        NvMeterPos mb = {};
        ASSERT_EQ(nv_DegrToMeter(&a, &ma), KTX_SUCCESS);
        ASSERT_EQ(nv_DegrToMeter(&b, &mb), KTX_SUCCESS);
        NvRngBrg rb = {};
        ASSERT_EQ(nv_CalcRngBrg(&ma, &mb, 0.0, &rb), KTX_SUCCESS);
        EXPECT_NEAR(rb.bearing, azimuth, 0.005);
        EXPECT_NEAR(rb.range / miles, 1.0, 0.01);

        double distance = 0.0;
        // nv_CalcDistance needs the course from its caller and does not work it out, so it gets
        // the tool's azimuth, while nv_CalcRngBrg derives the bearing from the two points.
        ASSERT_EQ(nv_CalcDistance(&a, &b, azimuth, &distance), KTX_SUCCESS);
        EXPECT_NEAR(distance / miles, 1.0, 0.01);
        EXPECT_NEAR(distance, rb.range, 0.01);  // one formula, two ways in

        // A variation turns the bearing and leaves the range.
        NvRngBrg magnetic = {};
        ASSERT_EQ(nv_CalcRngBrg(&ma, &mb, 12.5, &magnetic), KTX_SUCCESS);
        EXPECT_NEAR(magnetic.bearing, nv_RoundTo360(rb.bearing - 12.5), 1e-9);
        EXPECT_EQ(magnetic.range, rb.range);
    }
}

TEST(NvDistance, RangeAndDistanceFailures)
{
    NvMeterPos a = {0, 0};
    NvMeterPos b = {1000, 1000};
    NvRngBrg rb = {-1, -1};
    EXPECT_EQ(nv_CalcRngBrg(&a, &b, 360.5, &rb), NV_ERR_ANGLE);
    NvMeterPos outside = {0, 15433200};
    EXPECT_EQ(nv_CalcRngBrg(&a, &outside, 0, &rb), NV_ERR_ROUTE_POINT);
    // The route angle takes y 15433199, the way back to degrees does not.
    for (const int32_t y : {15433199, -15433199}) {
        NvMeterPos beyondInverse = {0, y};
        EXPECT_EQ(nv_CalcRngBrg(&a, &beyondInverse, 0, &rb), NV_ERR_LATITUDE) << y;
        EXPECT_EQ(nv_CalcRngBrg(&beyondInverse, &a, 0, &rb), NV_ERR_LATITUDE) << y;
        // Unlike the functions that clear their outputs, nv_CalcRngBrg leaves the range at its
        // preset -1 in all the failures above.
        EXPECT_EQ(rb.range, -1.0);
    }
    // Equal points: no distance, and no failure for callers that add up legs.
    EXPECT_EQ(nv_CalcRngBrg(&b, &b, 3.0, &rb), KTX_SUCCESS);
    // nv_RouteAngle answers equal points with NV_SAME_POINTS; nv_CalcRngBrg turns that case into a
    // success with range 0.
    EXPECT_EQ(rb.range, 0.0);

    // One degree of latitude is 60 miles. Courses from -360 up to 360 are accepted, so -360 counts
    // as due north, and a failure sets the distance to 0.
    struct Case {
        NvGeoPos from, to;
        double course;
        KtxStatus status;
    } cases[] = {
        {{80.1, 0}, {0, 0}, 0, NV_ERR_LATITUDE},
        {{0, 0}, {0, -180.1}, 0, NV_ERR_LONGITUDE},
        {{0, 0}, {1, 0}, 360.1, NV_ERR_ANGLE},
        {{0, 0}, {1, 0}, -360.0, KTX_SUCCESS},
    };
    for (const Case& c : cases) {
        double distance = 99.0;
        EXPECT_EQ(nv_CalcDistance(&c.from, &c.to, c.course, &distance), c.status);
        EXPECT_EQ(distance, c.status == KTX_SUCCESS ? 60.0 : 0.0);
    }
    // Due east along a parallel: cos(latitude) * 60 miles per degree of longitude.
    NvGeoPos west = {60, 179.5};
    // With no difference in latitude the distance has to come from the longitudes, which are 1
    // degree apart across the date line and not 359: 1 * 60 * cos(60) = 30.
    NvGeoPos east = {60, -179.5};
    double distance = 0.0;
    EXPECT_EQ(nv_CalcDistance(&west, &east, 90.0, &distance), KTX_SUCCESS);
    EXPECT_NEAR(distance, 30.0, 1e-9);
}

TEST(NvDistance, TimeToGo)
{
    // The sign of the speed is ignored, and sizes such as 0.05 are too small to divide by, while
    // 0.1 is accepted. When the time is too long the hours are still filled in, 25000 / 10 = 2500,
    // and they stop at INT32_MAX where the quotient would overflow the integer.
    struct Case {
        double distance, speed;
        KtxStatus status;
        int32_t hours;
        int minutes, seconds;
    } cases[] = {
        {10, 4, KTX_SUCCESS, 2, 30, 0},
        {10, -4, KTX_SUCCESS, 2, 30, 0},
        {10, 0.05, NV_SPEED_TOO_SMALL, 0, 0, 0},
        {10, kNan, NV_SPEED_TOO_SMALL, 0, 0, 0},
        {-1, 4, NV_ERR_DISTANCE, 0, 0, 0},
        {kNan, 4, NV_ERR_DISTANCE, 0, 0, 0},
        {0, 4, KTX_SUCCESS, 0, 0, 0},
        {629.8 / 3600.0, 1, KTX_SUCCESS, 0, 10, 29},  // 10'29.8": truncated, not rounded
        {47.5, 1, KTX_SUCCESS, 47, 30, 0},          // minutes are not carried into hours
        {25000, 10, NV_DISTANCE_TOO_LONG, 2500, 0, 0},
        {1e300, 0.1, NV_DISTANCE_TOO_LONG, INT32_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        NvTimeToGo t = {7, 7, 7};
        EXPECT_EQ(nv_CalcTimeToGo(c.distance, c.speed, &t), c.status) << c.distance << " at " << c.speed;
        EXPECT_EQ(t.hours, c.hours) << c.distance << " at " << c.speed;
        EXPECT_EQ(t.minutes, c.minutes) << c.distance << " at " << c.speed;
        EXPECT_EQ(t.seconds, c.seconds) << c.distance << " at " << c.speed;
    }
}

TEST(NvDistance, CorrectionPowerOfTwoAndConsumption)
{
    // The factor is that of the nearest whole degree, with the sign ignored: 0.49 takes the value
    // for 0, 0.5 that for 1, and -45.4 that for 45. The limit is tested on the latitude before
    // rounding, so 80.01 fails although it would round to 80.
    const double correction[][2] = {{0, 1.0015}, {0.49, 1.0015}, {0.5, 1.0013}, {-45.4, 0.7051},
                                    {60, 0.4972}, {79.6, 0.1707}, {80, 0.1707}};
    for (const auto& c : correction) {
        double factor = 0.0;
        EXPECT_EQ(nv_DistCorrection(c[0], &factor), KTX_SUCCESS) << c[0];
        EXPECT_EQ(factor, c[1]) << c[0];
    }
    double factor = 9.0;
    EXPECT_EQ(nv_DistCorrection(80.01, &factor), NV_ERR_LATITUDE);
    EXPECT_EQ(factor, 0.0);
    EXPECT_EQ(nv_DistCorrection(kNan, &factor), NV_ERR_LATITUDE);

    // The exponent is rounded on the logarithmic scale, so the change from 10 to 11 comes at 1024
    // * sqrt(2) = 1448.15, between 1448 and 1449. Zero and negative numbers give 0 with success,
    // so the status can't be used to detect them.
    const int32_t powers[][2] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {1024, 10}, {1448, 10}, {1449, 11},
                                 {0, 0}, {-8, 0}, {INT32_MAX, 31}};
    for (const auto& c : powers) {
        int32_t exponent = -1;
        EXPECT_EQ(nv_ExpOfTwo(c[0], &exponent), KTX_SUCCESS);
        EXPECT_EQ(exponent, c[1]) << c[0];
    }

    // The result is hours * rate * 0.19, rounded to a whole number. NV_DISTANCE_TOO_LONG still
    // delivers it, 30000 / 10 * 1 * 0.19 = 570, whereas the other failures set it to 0.
    struct Diesel {
        double distance, speed, rate;
        KtxStatus status;
        double result;
    } diesel[] = {
        {100, 10, 50, KTX_SUCCESS, 95},     // 100 / 10 * 50 * 0.19
        {10, 10, 13, KTX_SUCCESS, 2},       // 2.47 rounds down
        {10, 10, 14, KTX_SUCCESS, 3},       // 2.66 rounds up
        {-1, 10, 50, NV_ERR_DISTANCE, 0},
        {100, 10, 0, NV_ERR_RATE, 0},
        {100, 0, 50, NV_SPEED_TOO_SMALL, 0},
        {30000, 10, 1, NV_DISTANCE_TOO_LONG, 570},
    };
    for (const Diesel& c : diesel) {
        double result = -1.0;
        EXPECT_EQ(nv_DieselConsumption(c.distance, c.speed, c.rate, &result), c.status) << c.distance;
        EXPECT_EQ(result, c.result) << c.distance;
    }
}

TEST(NvSpeed, ComponentsOfSpeedOverGround)
{
    // Each output is speed * cos(bearing - course), with the outputs crossed: a belongs to the
    // second bearing and b to the first. Angles must lie strictly between -360 and 360, a tighter
    // rule than in nv_CalcDistance. Bad angles and a negative speed leave both outputs at 9, but
    // speed 0 sets them to 0.
    struct Case {
        double first, second, course, speed;
        KtxStatus status;
        double a, b;
    } cases[] = {
        {0, 90, 0, 10, KTX_SUCCESS, 0, 10},   // first output along the second bearing
        {0, 60, 30, 10, KTX_SUCCESS, 10 * std::cos(M_PI / 6), 10 * std::cos(M_PI / 6)},
        {0, 0, 180, 5, KTX_SUCCESS, -5, -5},
        {-359.9, 0, 0, 5, KTX_SUCCESS, 5, 5 * std::cos(359.9 * M_PI / 180)},
        {360, 0, 0, 5, NV_ERR_ANGLE, 9, 9},
        {0, -360, 0, 5, NV_ERR_ANGLE, 9, 9},
        {0, 0, 360, 5, NV_ERR_ANGLE, 9, 9},
        {0, 0, 0, -1, NV_ERR_SPEED, 9, 9},
        {0, 0, 0, 0, NV_SPEED_TOO_SMALL, 0, 0},
    };
    for (const Case& c : cases) {
        double a = 9.0;
        double b = 9.0;
        EXPECT_EQ(nv_GetComponentsOfSOG(c.first, c.second, c.course, c.speed, &a, &b), c.status) << c.course;
        EXPECT_NEAR(a, c.a, 1e-9) << c.first << " " << c.second << " " << c.course;
        EXPECT_NEAR(b, c.b, 1e-9) << c.first << " " << c.second << " " << c.course;
    }
    double a = 0.0;
    // Either output may be null when the caller wants just one component. The variable a is passed
    // in both places in turn and so receives 0 first and 10 after that.
    EXPECT_EQ(nv_GetComponentsOfSOG(0, 90, 0, 10, &a, nullptr), KTX_SUCCESS);
    EXPECT_NEAR(a, 0.0, 1e-9);
    EXPECT_EQ(nv_GetComponentsOfSOG(0, 90, 0, 10, nullptr, &a), KTX_SUCCESS);
    EXPECT_NEAR(a, 10.0, 1e-9);
}

TEST(NvSteering, CrossTrackDistanceToGoAndPassing)
{
    // This is the metre value of the factor nv_NMilesKilometers uses, not the usual 1852. Cutting
    // leg and offset to whole metres changes a distance by less than 0.0006 mile, which the 1e-3
    // tolerance below absorbs.
    const double mile = 1852.2700032;
    const int32_t leg = static_cast<int32_t>(20 * mile);
    const int32_t offset = static_cast<int32_t>(mile);
    // The cross track distance is negative to the right of the track and positive to the left, and
    // the scale multiplies both distances. Passed becomes 1 only beyond the destination, not on
    // it. In the date line row the position is 600 m past the origin, so leg - 600 remains. The
    // latitudes of all three points are judged before the longitudes, as the row with both wrong
    // shows, and failures leave the outputs at 9.
    struct Case {
        NvMeterPos origin, destination, position;
        double scale;
        KtxStatus status;
        double crossTrack, toGo;
        int32_t passed;
    } cases[] = {
        // northward leg of 20 miles
        {{0, 0}, {0, leg}, {offset, leg / 2}, 1.0, KTX_SUCCESS, -1.0, 10.0, 0},       // right of track
        {{0, 0}, {0, leg}, {-offset, leg / 2}, 1.0, KTX_SUCCESS, 1.0, 10.0, 0},       // left of track
        {{0, 0}, {0, leg}, {offset, leg / 2}, 0.5, KTX_SUCCESS, -0.5, 5.0, 0},        // scale factor
        {{0, 0}, {0, leg}, {0, leg + offset}, 1.0, KTX_SUCCESS, 0.0, 1.0, 1},         // beyond the destination
        {{0, 0}, {0, leg}, {0, -offset}, 1.0, KTX_SUCCESS, 0.0, 21.0, 0},             // behind the origin
        {{0, 0}, {0, leg}, {0, 0}, 1.0, KTX_SUCCESS, 0.0, 20.0, 0},                   // at the origin
        {{0, 0}, {0, leg}, {0, leg}, 1.0, KTX_SUCCESS, 0.0, 0.0, 0},                  // at the destination
        // eastward leg across the date line
        {{20038000, 0}, {-20038000 + leg - 600, 0}, {-20038000, offset}, 1.0, KTX_SUCCESS, 1.0,
         (leg - 600) / mile, 0},
        {{5, 5}, {5, 5}, {0, 0}, 1.0, NV_ERR_SAME_ENDS, 9, 9, 9},
        {{-20038300, 5}, {20038300, 5}, {0, 0}, 1.0, NV_ERR_SAME_ENDS, 9, 9, 9},  // both on the 180th meridian
        {{0, 0}, {0, 15433200}, {0, 0}, 1.0, NV_ERR_LATITUDE, 9, 9, 9},
        {{0, 0}, {20038301, 0}, {0, 15433200}, 1.0, NV_ERR_LATITUDE, 9, 9, 9},
        {{0, 0}, {20038301, 0}, {0, 0}, 1.0, NV_ERR_LONGITUDE, 9, 9, 9},
    };
    for (const Case& c : cases) {
        double crossTrack = 9.0;
        double toGo = 9.0;
        int32_t passed = 9;
        EXPECT_EQ(nv_CalcSteeringData(&c.origin, &c.destination, &c.position, c.scale, &crossTrack, &toGo, &passed),
                  c.status)
            << c.position.x << " " << c.position.y;
        EXPECT_NEAR(crossTrack, c.crossTrack, 1e-3) << c.position.x << " " << c.position.y;
        EXPECT_NEAR(toGo, c.toGo, 1e-3) << c.position.x << " " << c.position.y;
        EXPECT_EQ(passed, c.passed) << c.position.x << " " << c.position.y;
    }
}

TEST(NvSteering, PlacementByRangeAndBearing)
{
    NvGeoPos centreGeo = {0.0, 0.0};
    NvMeterPos centre = {};
    ASSERT_EQ(nv_DegrToMeter(&centreGeo, &centre), KTX_SUCCESS);
    // 60 miles make one degree of latitude. The eastward part is divided by the cosine of the
    // middle latitude: bearing -30 gives a latitude of cos(30) = 0.866, and the longitude -0.5 is
    // divided by cos(0.433 degrees).
    struct Case {
        double range, bearing;
        double lat, lon;
    } cases[] = {
        {60, 0, 1, 0},          {60, 360, 1, 0},        {60, 90, 0, 1},   {60, 180, -1, 0},
        {60, 270, 0, -1},       {60, -90, 0, -1},       {60, -30, std::sqrt(3) / 2, -0.5 / std::cos(std::sqrt(3) / 4 * M_PI / 180)},
        {0, 45, 0, 0},
    };
    for (const Case& c : cases) {
        NvMeterPos placed = {};
        ASSERT_EQ(nv_PolarToGeographic(&centre, c.range, c.bearing, &placed), KTX_SUCCESS) << c.bearing;
        NvGeoPos geo = {};
        ASSERT_EQ(nv_MeterToDegr(&placed, &geo), KTX_SUCCESS);
        EXPECT_NEAR(geo.lat, c.lat, 1e-5) << c.bearing;
        EXPECT_NEAR(geo.lon, c.lon, 1e-5) << c.bearing;
    }

    // Placed and measured again, the range and bearing come back, but for the
    // plane sailing of the placement against the grid bearing on the mapped
    // latitude (about 0.1 degree at 46 degrees of latitude).
    NvGeoPos startGeo = {46.5, 179.9};
    NvMeterPos start = {};
    ASSERT_EQ(nv_DegrToMeter(&startGeo, &start), KTX_SUCCESS);
    // From longitude 179.9, bearings 20 and 135 carry the point over the 180th meridian, while 200
    // and 315 stay on the near side.
    for (double bearing : {20.0, 135.0, 200.0, 315.0}) {
        NvMeterPos placed = {};
        ASSERT_EQ(nv_PolarToGeographic(&start, 25.0, bearing, &placed), KTX_SUCCESS);
        NvRngBrg rb = {};
        ASSERT_EQ(nv_CalcRngBrg(&start, &placed, 0.0, &rb), KTX_SUCCESS);
        EXPECT_NEAR(rb.bearing, bearing, 0.15);
        EXPECT_NEAR(rb.range, 25.0, 0.05);
    }

    // The range may be at most 21600 miles, one full circle of 360 * 60, but the point must also
    // land within the latitude limits: 6000 miles north is 100 degrees.
    struct Bad {
        NvMeterPos centre;
        double range, bearing;
        KtxStatus status;
    } bad[] = {
        {{0, 15433200}, 1, 0, NV_ERR_LATITUDE},
        {{0, 15433199}, 1, 0, NV_ERR_LATITUDE},   // beyond the way back to degrees
        {{20038301, 0}, 1, 0, NV_ERR_LONGITUDE},
        {{0, 0}, 1, 360.5, NV_ERR_ANGLE},
        {{0, 0}, -1, 0, NV_ERR_DISTANCE},
        {{0, 0}, 21600.5, 0, NV_ERR_DISTANCE},
        {{0, 0}, 6000, 0, NV_ERR_LATITUDE},       // north of 80 degrees
        {{0, 0}, 5400, 0, NV_ERR_LATITUDE},       // at the pole: no longitude either
    };
    for (const Bad& c : bad) {
        NvMeterPos placed = {};
        EXPECT_EQ(nv_PolarToGeographic(&c.centre, c.range, c.bearing, &placed), c.status) << c.range;
    }
}

TEST(NvSteering, CenteredSquare)
{
    NvGeoPos centreGeo = {45.0, 179.5};
    NvMeterPos centre = {};
    ASSERT_EQ(nv_DegrToMeter(&centreGeo, &centre), KTX_SUCCESS);
    NvMeterPos lower = {};
    NvMeterPos upper = {};
    // The 60 miles are half the side, and they count as one degree in longitude as well, with no
    // division by cos(45): the corners are 45 -+ 1 and 179.5 -+ 1, where 180.5 wraps to -179.5.
    ASSERT_EQ(nv_CenteredSquare(&centre, 60.0, &lower, &upper), KTX_SUCCESS);
    NvGeoPos low = {};
    NvGeoPos high = {};
    nv_MeterToDegr(&lower, &low);
    nv_MeterToDegr(&upper, &high);
    EXPECT_NEAR(low.lat, 44.0, 1e-5);
    EXPECT_NEAR(low.lon, 178.5, 1e-5);
    EXPECT_NEAR(high.lat, 46.0, 1e-5);
    EXPECT_NEAR(high.lon, -179.5, 1e-5);  // across the date line

    NvMeterPos outside = {0, 15433200};
    EXPECT_EQ(nv_CenteredSquare(&outside, 1.0, &lower, &upper), NV_ERR_LATITUDE);
    NvMeterPos far = {20038301, 0};
    EXPECT_EQ(nv_CenteredSquare(&far, 1.0, &lower, &upper), NV_ERR_LONGITUDE);
    EXPECT_EQ(nv_CenteredSquare(&centre, -1.0, &lower, &upper), NV_ERR_DISTANCE);
    EXPECT_EQ(nv_CenteredSquare(&centre, 21601.0, &lower, &upper), NV_ERR_DISTANCE);
    // 3000 miles are 50 degrees, so the upper edge would lie at latitude 95 although the centre is
    // valid.
    EXPECT_EQ(nv_CenteredSquare(&centre, 3000.0, &lower, &upper), NV_ERR_LATITUDE);
}

TEST(NvUnits, FactorsBothWays)
{
    // The factor does not follow the order of the names. With flag 0, nv_FeetMeters turns metres
    // into feet (10 gives 32.8), but nv_NMilesKilometers turns nautical miles into kilometres (10
    // gives 18.5).
    struct Case {
        double (*convert)(double, int);
        double factor;
    } cases[] = {
        {nv_FeetMeters, 3.280839895},       {nv_FathomsMeters, 0.54701999}, {nv_NMilesKilometers, 1.8522700032},
        {nv_NMilesTMiles, 1.1511900425},    {nv_LitersGallons, 3.78501},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.convert(10.0, 0), 10.0 * c.factor);
        EXPECT_DOUBLE_EQ(c.convert(10.0, 1), 10.0 / c.factor);
        // The flag is compared with 0 and not with 1, so -3 divides just as 1 does.
        EXPECT_DOUBLE_EQ(c.convert(10.0, -3), 10.0 / c.factor);
    }
}

} // namespace
