/*
 * Sails a ship along a three-point route and compares the engine's leg values with geometry worked
 * out independently on a flat chart. The usual order is a fix the engine has accepted, then the
 * route built on page 6, then the activation of a target. Further fixes update the nav page, which
 * the tests read directly or through the answers, while proximity, overshoot and arrival come out
 * as alarms.
 */
#include "backend/tests/nav_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The test's own leg geometry: a flat chart of nautical miles around the
// points, east x and north y, good to the scale table's whole degrees.
struct Miles {
    double x;
    double y;
};

NvGeoPos Degrees(NvMeterPos meters)
{
    NvGeoPos geo{};
    EXPECT_EQ(nv_MeterToDegr(&meters, &geo), KTX_SUCCESS);
    return geo;
}

// A minute of latitude is one nautical mile, hence the 60. Longitude shrinks by the cosine of the
// reference latitude: 0.1 degree at latitude 10 is 6 * 0.985 = 5.91 miles. Points compared with
// each other must share one reference.
Miles Flat(NvGeoPos p, double referenceLat)
{
    return {p.lon * 60.0 * std::cos(referenceLat * kPi / 180.0), p.lat * 60.0};
}

double Range(Miles a, Miles b) { return std::hypot(b.x - a.x, b.y - a.y); }

double Bearing(Miles a, Miles b)
{
    // East over north measures the angle clockwise from north. Points to the west come out
    // negative, so due west turns from -90 into 270.
    double angle = std::atan2(b.x - a.x, b.y - a.y) * 180.0 / kPi;
    return angle < 0 ? angle + 360.0 : angle;
}

// Positive left of the leg from a towards b.
double CrossTrack(Miles a, Miles b, Miles p)
{
    double vx = b.x - a.x;
    double vy = b.y - a.y;
    // Cross product over leg length: a leg from (0, 0) to (6, 0) and a ship at (3, 1) give (6 * 1
    // - 0 * 3) / 6 = 1, north of an eastbound leg and so left. The two ends must differ, or the
    // length is 0.
    return (vx * (p.y - a.y) - vy * (p.x - a.x)) / std::hypot(vx, vy);
}

double Cosine(double degrees) { return std::cos(degrees * kPi / 180.0); }

using Alarm = std::pair<int32_t, int32_t>;
using AlarmList = std::vector<Alarm>;

class RouteFollowing : public NavEngine {
protected:
    void SetUp() override
    {
        NavEngine::SetUp();
        StartEngine();
        // The first leg runs due east along latitude 10 and the second due north, about 6 miles
        // each, so the leg bearings are simply 90 and 0.
        points_ = {Meters(10.0, 20.0), Meters(10.0, 20.1), Meters(10.1, 20.1)};
    }

    // A fix the engine has reported as valid.
    void FixAt(double lat, double lon, double knots, double course)
    {
        Fix(lat, lon, knots, course);
        Cycle();
        Cycle();
    }

    // Activates a target; the fix reports before it are taken off the queue.
    void Activate(int16_t target)
    {
        ActivateRoute(target);
        Cycle();
        // This also drops a route alarm raised in the activation cycle; a test that cares about
        // one calls ActivateRoute and Cycle itself.
        Alarms();
    }

    std::vector<NvMeterPos> points_;
};

TEST_F(RouteFollowing, ValuesFollowTheLegAndTheAnswersCarryThem)
{
    FixAt(9.99, 20.03, 10.0, 90.0);
    BuildRoute(points_);
    int16_t count = 0;
    rtm_GetCountOfLine(Route(), &count);
    ASSERT_EQ(count, 3);
    Request(NE_KIND_USUAL_NAV, 0);
    Request(NE_KIND_SPECIAL_NAV, 0);
    Cycle();
    EXPECT_TRUE(Answers().empty()) << "no route answers without an active route";
    Activate(1);
    Cycle();
    std::vector<NeAnswerMessage> answers = Answers();
    const uint8_t* usual = Last(answers, NE_KIND_USUAL_NAV);
    const uint8_t* special = Last(answers, NE_KIND_SPECIAL_NAV);
    ASSERT_NE(usual, nullptr);
    ASSERT_NE(special, nullptr);

    const double lat0 = 10.0;
    Miles origin = Flat(Degrees(points_[0]), lat0);
    Miles target = Flat(Degrees(points_[1]), lat0);
    Miles last = Flat(Degrees(points_[2]), lat0);
    Miles ship = Flat({9.99, 20.03}, lat0);
    const double range = Range(ship, target);
    const double bearing = Bearing(ship, target);
    // The part of the speed that closes on the target: the ship lies 0.6 mile south of the leg,
    // the bearing is about 82, and 10 knots give about 9.9.
    const double wcv = 10.0 * Cosine(90.0 - bearing);
    EXPECT_NEAR(ne_Read<double>(usual, NE_USUAL_RANGE), range, range * 0.01);
    EXPECT_NEAR(ne_Read<double>(usual, NE_USUAL_BEARING), bearing, 0.5);
    EXPECT_NEAR(ne_Read<double>(usual, NE_USUAL_BRG_ORIGIN), 90.0, 0.1);
    EXPECT_NEAR(ne_Read<double>(usual, NE_USUAL_XTE), CrossTrack(origin, target, ship), 0.01);
    EXPECT_LT(ne_Read<double>(usual, NE_USUAL_XTE), 0.0) << "right of the leg";
    UtHmsTime ttg = ne_ReadTime(usual, NE_USUAL_TTG);
    EXPECT_NEAR(Convert_Time_In_Seconds(ttg), range / wcv * 3600.0, range / wcv * 3600.0 * 0.01 + 1.0);
    for (size_t offset = NE_USUAL_VALID_RANGE; offset <= NE_USUAL_VALID_TTG; offset += 4) {
        EXPECT_EQ(ne_Read<int32_t>(usual, offset), 1) << offset;
    }
    EXPECT_NEAR(ne_Read<double>(special, NE_SPECIAL_WCV), wcv, 0.1);
    EXPECT_NEAR(ne_Read<double>(special, NE_SPECIAL_SMG), 10.0, 1e-6) << "course along the leg";
    EXPECT_NEAR(ne_Read<double>(special, NE_SPECIAL_CMG), Bearing(origin, ship), 0.5);
    // Range to the target plus the remaining leg, about 4.18 + 6.0 miles. The ETA below is a
    // duration at the full 10 knots, some 3665 s, whereas the time to go uses the closing
    // velocity.
    const double atArrival = range + Range(target, last);
    EXPECT_NEAR(ne_Read<double>(special, NE_SPECIAL_RANGE_ARRIVAL), atArrival, atArrival * 0.01);
    EXPECT_NEAR(Convert_Time_In_Seconds(ne_ReadTime(special, NE_SPECIAL_ETA)), atArrival / 10.0 * 3600.0,
                atArrival / 10.0 * 36.0 + 1.0);
    // The bearing relative to the course of 90, brought into 0 to 360: about 352, a turn of 8
    // degrees to the left.
    EXPECT_NEAR(ne_Read<double>(special, NE_SPECIAL_HEAD_TO_STEER), 360.0 + bearing - 90.0, 0.5);
    EXPECT_NEAR(ne_Read<double>(special, NE_SPECIAL_PROXIMITY), target.x - ship.x, (target.x - ship.x) * 0.01);
    for (size_t offset = NE_SPECIAL_VALID_CMG; offset <= NE_SPECIAL_VALID_RANGE_ARRIVAL; offset += 4) {
        EXPECT_EQ(ne_Read<int32_t>(special, offset), 1) << offset;
    }
    EXPECT_EQ(Nav().dynamicValidity, 1);
    EXPECT_EQ(Nav().staticValidity, 1);
    EXPECT_EQ(Nav().originWptId, 0);
    EXPECT_EQ(Nav().targetWptId, 1);
    EXPECT_NEAR(Nav().targetLon, 20.1, 1e-4);

    // Moving on along the leg: the values follow.
    FixAt(10.0, 20.06, 10.0, 90.0);
    EXPECT_NEAR(Nav().crossTrackError, 0.0, 0.001);
    EXPECT_NEAR(Nav().rngToDest, target.x - Flat({10.0, 20.06}, lat0).x, 0.01);
    EXPECT_TRUE(Alarms().empty());

    // SOG 0: no closing velocity, no time to go.
    FixAt(10.0, 20.06, 0.0, 90.0);
    EXPECT_EQ(Nav().wptCloseVel, 0.0);
    EXPECT_EQ(Nav().timeToGo.hours, -1);
    EXPECT_EQ(static_cast<uint8_t>(Nav().timeToGo.minutes), 255);
    EXPECT_EQ(Nav().proximityFlag, 0);
    Answers();
    Cycle();
    EXPECT_EQ(ne_Read<int32_t>(Last(Answers(), NE_KIND_USUAL_NAV), NE_USUAL_VALID_TTG), 0);
}

TEST_F(RouteFollowing, ProximityOvershootAndArrivalEachWaitForTheFrontEnd)
{
    FixAt(10.0, 20.099, 1.0, 90.0);
    BuildRoute(points_);
    Activate(1);
    const double range = Nav().rngToDest;
    const double closing = Nav().wptCloseVel;
    ASSERT_GT(closing, 0.9);
    // The speed that makes the time to go a given number of seconds.
    auto speedFor = [&](double seconds) { return 1.0 * range * 3600.0 / (seconds * closing); };

    FixAt(10.0, 20.099, speedFor(25.05), 90.0);
    EXPECT_EQ(Convert_Time_In_Seconds(Nav().timeToGo), 25.0);
    EXPECT_TRUE(Alarms().empty()) << "25.0 s is no proximity";
    FixAt(10.0, 20.099, speedFor(24.9), 90.0);
    EXPECT_EQ(Codes(Alarms()), (AlarmList{{NE_ALARM_PROXIMITY, 1}}));
    EXPECT_EQ(engine_.route.commandState, NE_ROUTE_IDLE);
    FixAt(10.0, 20.0995, speedFor(24.9), 90.0);
    EXPECT_TRUE(Alarms().empty()) << "the engine waits for command 1";

    // Past the target, at rest: overshoot.
    Activate(1);
    FixAt(10.0, 20.11, 0.0, 90.0);
    EXPECT_EQ(Codes(Alarms()), (AlarmList{{NE_ALARM_OVERSHOOT, 1}}));

    // The next target is the last point: its proximity is the arrival.
    ActivateRoute(-1);
    Cycle();
    EXPECT_EQ(engine_.routeStatus.target, 2);
    EXPECT_EQ(Nav().targetWptId, 2);
    EXPECT_EQ(Nav().originWptId, 1);
    EXPECT_NEAR(Nav().brgOrigToDest, 0.0, 0.1);
    EXPECT_TRUE(Alarms().empty());
    // About 0.006 mile short at 10 knots is some 2 s, well under the 25 s limit; on the last point
    // the code is arrival in place of proximity.
    FixAt(10.0999, 20.1, 10.0, 0.0);
    EXPECT_EQ(Codes(Alarms()), (AlarmList{{NE_ALARM_ARRIVAL, 1}}));

    ActivateRoute(-1, 0, 0);
    Cycle();
    EXPECT_EQ(Nav().routeActive, 0);
    EXPECT_EQ(Nav().targetWptId, -1);
    EXPECT_EQ(Nav().originWptId, -1);
    EXPECT_EQ(engine_.route.commandState, NE_ROUTE_IDLE);
}

TEST_F(RouteFollowing, ReverseActivationReversesThePage)
{
    FixAt(10.05, 20.05, 5.0, 0.0);
    BuildRoute(points_);
    ActivateRoute(0, 1);
    Cycle();
    NvMeterPos first{};
    rtm_SHSI_GetPosition(Route(), 0, &first);
    EXPECT_EQ(first.x, points_[2].x);
    EXPECT_EQ(first.y, points_[2].y);
    EXPECT_EQ(Nav().routeDirection, 0) << "the page itself is reversed";
}

TEST_F(RouteFollowing, RemovingTheTargetWhenItIsTheLastPointMovesToTheNewLast)
{
    FixAt(10.05, 20.05, 5.0, 0.0);
    BuildRoute(points_);
    Activate(2);
    EditRoute(NE_EDIT_REMOVE, 2);
    Cycle();
    EXPECT_EQ(engine_.routeStatus.target, 1);
    // The status holds both the index and the handle of the target. The insert below shifts the
    // index from 1 to 2 while the handle keeps naming the same point, so the two must be kept in
    // step.
    uint32_t handle = 0;
    rtm_SHSI_GetPointHandle(Route(), 1, &handle);
    EXPECT_EQ(engine_.routeStatus.handle, handle);
    EXPECT_EQ(Nav().targetWptId, 1);
    EXPECT_NEAR(Nav().targetLat, 10.0, 1e-4);

    // An insert before the target moves it on; the point it names stays.
    EditRoute(NE_EDIT_INSERT, 0, Meters(9.9, 19.9), "START");
    Cycle();
    EXPECT_EQ(engine_.routeStatus.target, 2);
    EXPECT_EQ(engine_.routeStatus.handle, handle);
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    rtm_SHSI_GetComment(Route(), 0, name);
    EXPECT_STREQ(name, "START");
}

// ---- The mends ----

TEST_F(RouteFollowing, APositionBeyondTheProjectionLeavesTheCycleWithoutValues)
{
    FixAt(10.05, 20.05, 5.0, 0.0);
    BuildRoute(points_);
    Activate(1);
    EXPECT_EQ(Nav().dynamicValidity, 1);
    FixAt(85.0, 20.05, 5.0, 0.0);
    EXPECT_EQ(Nav().dynamicValidity, 0);
    EXPECT_EQ(Nav().proximityFlag, 0);
    EXPECT_EQ(Nav().overShootFlag, 0);
    // Only the computed values lapse. The route stays active and navigating, so the next usable
    // fix brings them back without a new command.
    EXPECT_EQ(Nav().routeActive, 1);
    EXPECT_EQ(engine_.route.commandState, NE_ROUTE_NAVIGATING);
    EXPECT_TRUE(Alarms().empty());
    FixAt(10.05, 20.05, 5.0, 0.0);
    EXPECT_EQ(Nav().dynamicValidity, 1) << "back within the projection";

    // A trim that pushes the position there does the same.
    Command(NE_CMD_GPS_TRIM, [](uint8_t* p) { ne_Write<double>(p, NE_TRIM_LATITUDE, 75.0); });
    // 10.05 + 75 is 85.05 degrees: the trimmed position, not the decoded one, has to fit the
    // projection.
    FixAt(10.05, 20.05, 5.0, 0.0);
    EXPECT_EQ(Nav().dynamicValidity, 0);
}

TEST_F(RouteFollowing, TwoPointsAtOnePlaceGiveALegWithoutSteering)
{
    FixAt(10.05, 20.05, 5.0, 0.0);
    BuildRoute({points_[0], points_[0], points_[1]});
    Activate(1);
    EXPECT_EQ(Nav().dynamicValidity, 1);
    // A leg of length 0 has no direction to measure a cross track from. The bearing to the target
    // stands in for it, which puts the ship on the leg: error 0, distance along it equal to the
    // range, speed along it equal to the closing velocity.
    EXPECT_EQ(Nav().crossTrackError, 0.0);
    EXPECT_EQ(Nav().overShootFlag, 0);
    EXPECT_EQ(Nav().proximityDist, Nav().rngToDest);
    EXPECT_NEAR(Nav().speedMadeGood, Nav().wptCloseVel, 1e-9) << "the leg reads as the bearing to the target";
}

TEST_F(RouteFollowing, TargetZeroStartsItsLegWhereTheShipWas)
{
    FixAt(9.99, 19.95, 5.0, 90.0);
    BuildRoute(points_);
    Activate(0);
    // Point 0 has no predecessor, hence origin -1. The position at activation serves as the start
    // of the leg and must be kept, since later fixes are measured against it.
    EXPECT_EQ(Nav().originWptId, -1);
    EXPECT_EQ(Nav().dynamicValidity, 1);
    EXPECT_NEAR(Nav().crossTrackError, 0.0, 1e-6) << "the ship is on its own leg";
    // Moving north of the line from the start to point 0: left of the leg.
    FixAt(10.0, 19.97, 5.0, 90.0);
    const double lat0 = 10.0;
    Miles start = Flat({9.99, 19.95}, lat0);
    Miles target = Flat(Degrees(points_[0]), lat0);
    Miles ship = Flat({10.0, 19.97}, lat0);
    EXPECT_NEAR(Nav().crossTrackError, CrossTrack(start, target, ship), 0.01);
    EXPECT_GT(Nav().crossTrackError, 0.0);
    EXPECT_NEAR(Nav().courseMadeGood, Bearing(start, ship), 0.5);
}

} // namespace
