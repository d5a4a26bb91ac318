// The route information of the legs list (names, distances in the unit of
// the settings, leg and total times at the planning speed, fuel) and the
// warnings of the user-file results.
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/tests/fe_fixture.h"

#include "backend/rtm.h"
#include "platform/nv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Distances, times, fuel and bearings of a route are checked against values that can be worked out
// by hand. The fixture lays out an empty route page, and the tests append points at exact ranges
// straight into it, without key presses. Speed, consumption, unit and bearing mode go into the
// settings page before fd_GetRouteInfo is called, as each call works from the settings of that
// moment. The warning test at the end needs no fixture: it feeds result codes through a table.
class RouteInfo : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The page has to be laid out before a line can be started in it; the points are then
        // appended to that line.
        ASSERT_EQ(rtm_InitPage(Page(), RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(Page(), RTM_LINE_ROUTE), KTX_SUCCESS);
        // 2 gives true bearings and 1 magnetic ones; distance unit 1 is nautical miles. Tests that
        // need something else override these afterwards.
        pc_SetInt(db->settings, PC_MAGVAR, 2);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);
    }
    static void* Page() { return KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data; }

    static NvMeterPos Mercator(double lat, double lon)
    {
        NvGeoPos geo{lat, lon};
        NvMeterPos at{};
        EXPECT_EQ(nv_DegrToMeter(&geo, &at), KTX_SUCCESS);
        return at;
    }
    // The point due north of from at the range given (nautical miles), as
    // the navigation maths measure it.
    static NvMeterPos NorthOf(const NvMeterPos& from, double miles)
    {
        NvGeoPos start{};
        EXPECT_EQ(nv_MeterToDegr(&from, &start), KTX_SUCCESS);
        // First guess: one mile is one minute of latitude, so 15 miles are 0.25 degrees.
        double lat = start.lat + miles / 60.0;
        NvMeterPos to{};
        for (int i = 0; i < 6; ++i) {
            to = Mercator(lat, start.lon);
            // Pins the point to the start's meridian, so that rounding in the conversion cannot
            // tilt the leg away from due north.
            to.x = from.x;
            NvRngBrg measured{};
            EXPECT_EQ(nv_CalcRngBrg(&from, &to, 0.0, &measured), KTX_SUCCESS);
            // Feeds the remaining error back as latitude: measured 14.9 for 15 miles adds 0.1 / 60
            // of a degree for the next round.
            lat += (miles - measured.range) / 60.0;
        }
        return to;
    }
    static void Append(const NvMeterPos& at)
    {
        const uint8_t kind = FE_WPT_ORDINARY;
        ASSERT_EQ(rtm_SHPH_AppendPoint(Page(), at.x, at.y, nullptr, nullptr, &kind, nullptr, nullptr, nullptr),
                  KTX_SUCCESS);
    }
    // Legs of 15 and 5 nautical miles northwards: 1 h 30 and 30 min at 10 kn.
    void TwoLegs()
    {
        const NvMeterPos a = Mercator(45.0, 7.0);
        const NvMeterPos b = NorthOf(a, 15.0);
        const NvMeterPos c = NorthOf(b, 5.0);
        Append(a);
        Append(b);
        Append(c);
    }
    void Plan(double speed, double perHour)
    {
        pc_SetDouble(db->settings, PC_ROUTE_SPEED, speed);
        pc_SetDouble(db->settings, PC_FUEL_PER_HOUR, perHour);
    }

    FeRouteInfo info{};
};

TEST_F(RouteInfo, LegsTimesAndFuelAtThePlanningSpeed)
{
    TwoLegs();
    Plan(10.0, 5.0);
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    ASSERT_EQ(info.legs, 2);
    // Append gives no names, so these are generated, with numbers starting at 01.
    EXPECT_EQ(std::string(info.names[0]), "WAYPNT01");
    EXPECT_EQ(std::string(info.names[1]), "WAYPNT02");
    // Times are packed as hours, minutes and seconds in decimal digits: 13000 is 1:30:00 and 3000
    // is 0:30:00.
    EXPECT_EQ(info.legTime[0], 13000) << "1 h 30 min";
    EXPECT_EQ(info.legTime[1], 3000);
    EXPECT_DOUBLE_EQ(info.totalTime[0], 13000.0);
    // Plain addition of 13000 and 3000 would give 16000, that is 60 minutes; the carry into the
    // hours makes it 20000.
    EXPECT_DOUBLE_EQ(info.totalTime[1], 20000.0) << "the offsets add up as times";
    // The points lie on whole Mercator metres: distances within a metre.
    EXPECT_NEAR(info.legDistance[0], 15.0, 1e-3);
    EXPECT_NEAR(info.totals[1][0], 20.0, 1e-3);
    // Fuel runs on from leg to leg: 1.5 h at 5 an hour is 7.5, and 2 h in total is 10.
    EXPECT_NEAR(info.fuel[0], 7.5, 1e-3);
    EXPECT_NEAR(info.fuel[1], 10.0, 1e-3);
    // Kept in nautical miles before the next call overwrites info; the other units are checked by
    // converting these values.
    const double miles = info.totals[1][0], leg = info.legDistance[0], fuel = info.fuel[1];
    // A bearing due north may come out just above 0 or just below 360. The half-turn shift brings
    // both next to 180: 359.995 becomes 179.995.
    EXPECT_NEAR(std::fmod(info.totals[0][1] + 180.0, 360.0), 180.0, 0.01) << "due north";
    EXPECT_DOUBLE_EQ(info.speed, 10.0);
    EXPECT_DOUBLE_EQ(info.consumption, 5.0);
    NvGeoPos end{};
    NvMeterPos last{};
    ASSERT_EQ(rtm_SHSI_GetPosition(Page(), 2, &last), KTX_SUCCESS);
    ASSERT_EQ(nv_MeterToDegr(&last, &end), KTX_SUCCESS);
    // Entry 1 is compared with route point 2, so a leg's position is that of its end.
    EXPECT_DOUBLE_EQ(info.positions[1][0], end.lat);
    EXPECT_DOUBLE_EQ(info.positions[1][1], end.lon);

    // In kilometres the distances change, the fuel does not.
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(info.totals[1][0], nv_NMilesKilometers(miles, 0));
    EXPECT_DOUBLE_EQ(info.legDistance[0], nv_NMilesKilometers(leg, 0));
    EXPECT_DOUBLE_EQ(info.fuel[1], fuel);
    // Statute miles.
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 3);
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(info.totals[1][0], nv_NMilesTMiles(miles, 0));
    EXPECT_DOUBLE_EQ(info.fuel[1], fuel);
}

TEST_F(RouteInfo, WithoutASpeedThereIsNoTimeAndNoFuel)
{
    TwoLegs();
    const struct {
        // The last row has a speed but no consumption: its fuel must be zero, while its times are
        // real and are left out of the check.
        double speed, perHour;
    } cases[] = {{0.0, 5.0}, {0.0, 0.0}, {10.0, 0.0}};
    for (const auto& c : cases) {
        Plan(c.speed, c.perHour);
        // No figure from the row before may survive into this one.
        info = FeRouteInfo{};
        ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
        for (int leg = 0; leg < 2; ++leg) {
            EXPECT_EQ(info.fuel[leg], 0.0) << c.speed << " " << c.perHour;
            if (c.speed == 0.0) {
                EXPECT_EQ(info.legTime[leg], 0);
                EXPECT_EQ(info.totalTime[leg], 0.0);
            }
        }
    }
}

TEST_F(RouteInfo, MagneticBearingsTakeTheVariation)
{
    TwoLegs();
    // Set before both calls, so the first one also shows the true bearing with a variation
    // present.
    db->magVariation = {10.0, 1};
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    const double trueBearing = info.totals[0][1];
    pc_SetInt(db->settings, PC_MAGVAR, 1);
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    // Wraps the difference into -180 to 180: a true bearing of 0 and a magnetic one of 350 give
    // 890, then 170, then -10.
    const double difference = std::fmod(info.totals[0][1] - trueBearing + 540.0, 360.0) - 180.0;
    // Only the size is checked, not which way the variation is applied.
    EXPECT_NEAR(std::fabs(difference), 10.0, 0.01);
}

TEST_F(RouteInfo, ShortRoutes)
{
    // A value no result here can have, so the -1 below must have been written by the call. The
    // count is points less one, also for an empty route.
    info.legs = 99;
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    EXPECT_EQ(info.legs, -1) << "empty";
    Append(Mercator(45.0, 7.0));
    ASSERT_EQ(fd_GetRouteInfo(db, &info), KTX_SUCCESS);
    EXPECT_EQ(info.legs, 0) << "one waypoint, no leg";
    EXPECT_EQ(fd_UpdateRouteInfo(nullptr), FE_ERR_NO_DATABASE);
    // Fills the route information held in the database instead of a caller's structure.
    ASSERT_EQ(fd_UpdateRouteInfo(db), KTX_SUCCESS);
    EXPECT_EQ(db->routeInfo.legs, 0);
}

TEST(StoreRecallWarnings, ResultsMapToTheirWarnings)
{
    const struct {
        KtxStatus result;
        int32_t warning;
        // Two results are turned into success, those with warnings 39 and 10; the others in the
        // table are handed back unchanged. Only warning 10 also sets the flag.
        KtxStatus returned;
        int32_t flag;
    } cases[] = {
        {0x18000102u, 39, KTX_SUCCESS, 0}, {0x1800011Du, 43, 0x1800011Du, 0},
        {0x18001101u, 42, 0x18001101u, 0}, {0x18001115u, 42, 0x18001115u, 0},
        {0x18001119u, 42, 0x18001119u, 0}, {0x1800111Cu, 42, 0x1800111Cu, 0},
        {0x18001130u, 42, 0x18001130u, 0}, {0x18001132u, 42, 0x18001132u, 0},
        {0x18001116u, 10, KTX_SUCCESS, 1}, {0x18001117u, 40, 0x18001117u, 0},
        {0x18001118u, 41, 0x18001118u, 0}, {0x18001133u, 41, 0x18001133u, 0},
        {0x18001100u, 41, 0x18001100u, 0}, {0x04000012u, 41, 0x04000012u, 0},
    };
    for (const auto& c : cases) {
        // -1 is not a warning in the table, so a result that left it unwritten would fail.
        int32_t warning = -1, flag = 0;
        EXPECT_EQ(fe_StoreRecallWarningManager(c.result, &warning, &flag), c.returned) << std::hex << c.result;
        EXPECT_EQ(warning, c.warning) << std::hex << c.result;
        EXPECT_EQ(flag, c.flag) << std::hex << c.result;
    }
}

} // namespace
