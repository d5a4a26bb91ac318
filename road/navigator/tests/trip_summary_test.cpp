#include "road/navigator/CTripSummary.h"
#include "road/navigator/NavigatorClock.h"

#include "road/core/UnitFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// 19 December 2026, 10:00:00 UTC.
constexpr int64_t kMorning = 1797674400;
int64_t g_now = kMorning;
int64_t TestClock() { return g_now; }

class Trip : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        g_now = kMorning;
        nav_SetClock(TestClock);
        fmt_SetClock(TestClock);
    }
    void TearDown() override
    {
        nav_SetClock(nullptr);
        fmt_SetClock(nullptr);
        unsetenv("TZ");
        tzset();
    }
    // A position at the time, the trip computer's snapshot after it.
    void At(CTripSummary& trip, int64_t time, float northing, float easting, float speed)
    {
        g_now = time;
        GPSSIGNAL signal{};
        signal.northing = northing;
        signal.easting = easting;
        signal.speed = speed;
        trip.Update(signal);
        trip.TakeSnapshot(0);
    }
};

TEST_F(Trip, StepsCountWhenShortRecentAndMoving)
{
    struct Case {
        const char* what;
        int64_t gap;
        float north;  // the second position's northing offset
        float speed;
        double added;
    } cases[] = {
        {"60 m in 30 s", 30, 60.0f, 50.0f, 60.0},
        {"a step of 120 m", 30, 120.0f, 50.0f, 0.0},
        {"a step of 99.9 m", 30, 99.9f, 50.0f, 99.0},  // each axis truncated
        {"a gap of 59 s", 59, 60.0f, 50.0f, 60.0},
        {"a gap of 60 s", 60, 60.0f, 50.0f, 0.0},
        {"standing", 30, 60.0f, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTripSummary trip;
        At(trip, kMorning, 5000.0f, 1000.0f, 50.0f);  // the first position counts no step
        EXPECT_EQ(trip.GetValues().tripDistance, 0.0);
        At(trip, kMorning + c.gap, 5000.0f + c.north, 1000.0f, c.speed);
        EXPECT_DOUBLE_EQ(trip.GetValues().tripDistance, c.added);
        EXPECT_DOUBLE_EQ(trip.GetValues().runDistance, c.added);
        EXPECT_EQ(trip.GetTotalDistance(), static_cast<int32_t>(c.added));
    }
}

TEST_F(Trip, SpeedsStopsAndTimes)
{
    CTripSummary trip;
    At(trip, kMorning + 10, 5000000.0f, 1000000.0f, 40.0f);
    At(trip, kMorning + 20, 5000050.0f, 1000000.0f, 50.0f);
    At(trip, kMorning + 30, 5000100.0f, 1000000.0f, 60.0f);
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 50.0f);
    EXPECT_FLOAT_EQ(trip.GetValues().maxSpeed, 60.0f);
    // The first stopped position marks the stop; the next one measures it.
    At(trip, kMorning + 480, 5000100.0f, 1000000.0f, 0.0f);
    EXPECT_EQ(trip.GetStopDuration(), 0);
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 50.0f);
    At(trip, kMorning + 600, 5000100.0f, 1000000.0f, 0.0f);
    EXPECT_EQ(trip.GetStopDuration(), 120);
    const TRIPVALUES values = trip.GetValues();
    EXPECT_EQ(values.elapsed, 600);
    EXPECT_EQ(values.stopped, 120);
    EXPECT_EQ(trip.GetDifference(), 480);
    EXPECT_EQ(trip.GetRunTime(), 600);
    // Moving again ends the stop into the stopped total.
    At(trip, kMorning + 610, 5000100.0f, 1000000.0f, 30.0f);
    EXPECT_EQ(trip.GetStopDuration(), 0);
    EXPECT_EQ(trip.GetValues().stopped, 120);
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 45.0f);

    // After a reset the first position sets the mean to the maximum without
    // a sample; the mean is then the plain average again.
    trip.Reset();
    EXPECT_EQ(trip.GetValues().elapsed, 0);
    At(trip, kMorning + 620, 5000100.0f, 1000000.0f, 20.0f);
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 20.0f);
    At(trip, kMorning + 630, 5000100.0f, 1000000.0f, 10.0f);
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 10.0f);
    EXPECT_FLOAT_EQ(trip.GetValues().maxSpeed, 20.0f);
    EXPECT_EQ(trip.GetValues().elapsed, 20);
    EXPECT_EQ(trip.GetRunTime(), 630);  // the run goes on

    // Resume carries the trip's time over.
    g_now = kMorning + 700;
    trip.Resume();
    At(trip, kMorning + 705, 5000100.0f, 1000000.0f, 10.0f);
    EXPECT_EQ(trip.GetValues().elapsed, 25);
    EXPECT_EQ(trip.GetRunTime(), 635);
}

TEST_F(Trip, AStopAcrossMidnight)
{
    const int64_t before = kMorning + 14 * 3600 - 10;  // 23:59:50
    CTripSummary trip;
    At(trip, before - 5, 5000000.0f, 1000000.0f, 30.0f);
    At(trip, before, 5000000.0f, 1000000.0f, 0.0f);
    At(trip, before + 20, 5000000.0f, 1000000.0f, 0.0f);  // 00:00:10
    EXPECT_EQ(trip.GetStopDuration(), 20);
}

TEST_F(Trip, ASimulatedTripEstimatesItsArrivalOnce)
{
    CTripSummary trip;
    At(trip, kMorning, 5000000.0f, 1000000.0f, 10.0f);  // mean and maximum 10
    trip.SetRouteValue(36000);
    trip.BeginSimulation();
    EXPECT_EQ(trip.GetValues().maxSpeed, 0.0f);
    // The maximum from before the simulation stays: 30 is the new one.
    At(trip, kMorning + 1, 5000000.0f, 1000000.0f, 30.0f);
    EXPECT_EQ(trip.GetValues().tripDistance, 0.0);  // no step from before the simulation
    // 36 km at 30 km/h: 4320 s, 11:12.
    EXPECT_STREQ(CTripSummary::GetGlobal(), "11:12");
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 30.0f);
    At(trip, kMorning + 2, 5000010.0f, 1000000.0f, 60.0f);
    EXPECT_STREQ(CTripSummary::GetGlobal(), "11:12");
    EXPECT_FLOAT_EQ(trip.GetValues().meanSpeed, 60.0f);
    EXPECT_DOUBLE_EQ(trip.GetValues().tripDistance, 10.0);
    // The run goes on through the simulation.
    EXPECT_EQ(trip.GetRunTime(), 2);

    // An estimate too long for the clock stays within it.
    CTripSummary crawl;
    crawl.SetRouteValue(2000000000);
    crawl.BeginSimulation();
    At(crawl, kMorning + 3, 5000000.0f, 1000000.0f, 0.001f);
    EXPECT_NE(std::string(CTripSummary::GetGlobal()), "");
}

TEST_F(Trip, TheTotalIsRoundedAndTheCountersStayZero)
{
    CTripSummary trip;
    // Steps of (1, 1): 1.414 m each.
    for (int i = 0; i <= 6; ++i) {
        At(trip, kMorning + i, 5000000.0f + i, 1000000.0f + i, 5.0f);
    }
    EXPECT_NEAR(trip.GetValues().tripDistance, 6 * 1.41421356, 1e-6);
    EXPECT_EQ(trip.GetTotalDistance(), 8);  // 8.485
    trip.Reset();
    EXPECT_EQ(trip.GetTotalDistance(), 8);
    EXPECT_EQ(trip.GetCounter1() + trip.GetCounter2() + trip.GetCounter3(), 0);
    float speed = 0.0f;
    const int32_t bits = trip.GetCurrentSpeed();
    std::memcpy(&speed, &bits, sizeof speed);
    EXPECT_EQ(speed, 5.0f);
}

} // namespace

namespace {

// A steady drive as the GPS reader reports it (72 km/h from a speed in
// knots, so not a whole number): two minutes, a position every second,
// 20 m apart. The mean is the speed, not half of it.
TEST_F(Trip, ASteadyDriveAveragesItsSpeed)
{
    const float speed = 38.877f * 1.852f;
    CTripSummary trip;
    trip.Reset();
    for (int second = 0; second <= 120; ++second) {
        At(trip, kMorning + second, 5000000.0f + 20.0f * static_cast<float>(second), 1000000.0f, speed);
        ASSERT_FLOAT_EQ(trip.GetValues().meanSpeed, speed) << "after " << second << " s";
    }
    const TRIPVALUES values = trip.GetValues();
    EXPECT_FLOAT_EQ(values.maxSpeed, speed);
    EXPECT_DOUBLE_EQ(values.tripDistance, 2400.0);
    EXPECT_EQ(values.elapsed, 120);
    EXPECT_EQ(values.stopped, 0);
    EXPECT_EQ(trip.GetDifference(), 120);
}

} // namespace
