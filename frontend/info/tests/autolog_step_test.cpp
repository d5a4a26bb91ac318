// The activity log's step: its counters, the gap rule, the distance and the
// elevation range, and what a chart that cannot be read does to it.
#include "frontend/info/tests/autolog_fixture.h"

#include <cstring>

namespace autolog_test {
namespace {

using AutoLogStepTest = AutoLogTest;

TEST_F(AutoLogStepTest, AStoppedLogChangesNothingNotEvenTheTopSpeed)
{
    AutoLog_Stop();
    // The whole log block is copied and compared byte for byte, so a write to any of its fields
    // shows up. The top speed lies outside that block, in gAutoLogObject, and needs its own check.
    uint8_t before[DLOG_SIZE];
    std::memcpy(before, Log(), DLOG_SIZE);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Step(10 * i, 0, 20.0), KTX_SUCCESS);
    }
    EXPECT_EQ(std::memcmp(before, Log(), DLOG_SIZE), 0);
    EXPECT_EQ(gAutoLogObject.maxSpeed, 0.0);
    // Starting again resets what a stop kept.
    gAutoLogObject.slowCounter = 9;
    ASSERT_EQ(AutoLog_Start(), KTX_SUCCESS);
    EXPECT_EQ(gAutoLogObject.slowCounter, 0);
    EXPECT_EQ(gAutoLogObject.state, AL_STATE_WAITING);
}

// Each step moves the clock on by one second from 10:00:00, so after 200 steps without a date the
// first dated one falls on 10:03:21, and both the start time and the segment start read 100321.
// The 200 earlier fixes do move, so a lastX still at 0 shows that none of them was taken as a
// position.
TEST_F(AutoLogStepTest, TheFirstStepWithAValidDateStartsTheRecordAndBooksNothing)
{
    db->gpsDateValid = 0;
    // Cleared by hand, so that the 1 read further down can only come from a step.
    pc_SetInt(Log(), DLOG_CHANGED, 0);
    for (int fix = 0; fix < 200; ++fix) {
        ASSERT_EQ(Step(fix, 0, 5.0), KTX_SUCCESS);
    }
    EXPECT_EQ(pc_GetDouble(Log(), DLOG_START_DATE), 0.0);
    EXPECT_EQ(gAutoLogObject.lastX, 0);
    db->gpsDateValid = 1;
    ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    EXPECT_EQ(pc_GetDouble(Log(), DLOG_START_DATE), 181226.0);
    EXPECT_EQ(pc_GetDouble(Log(), DLOG_START_TIME), 100321.0);
    EXPECT_EQ(pc_GetInt(Log(), DLOG_CHANGED), 1);
    EXPECT_EQ(gAutoLogObject.segmentStart, 100321);
    // Before it nothing was counted: the hours since midnight are no gap.
    ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    EXPECT_EQ(TotalSeconds(), 0);
}

// The seconds are held back until the stop is certain and then booked in one go: 62 seconds lie
// between the first fix and the sixty-third. The slow counter reads 61 after 62 fixes because the
// first one is not counted.
TEST_F(AutoLogStepTest, StandingStillIsStoppedOnTheSixtyThirdFixThenEverySecondIsBooked)
{
    for (int fix = 1; fix <= 62; ++fix) {
        ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
        ASSERT_EQ(Seconds(AL_STOP), 0) << fix;
    }
    EXPECT_EQ(gAutoLogObject.slowCounter, 61);
    ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    EXPECT_EQ(gAutoLogObject.state, AL_STATE_STOPPED);
    EXPECT_EQ(Seconds(AL_STOP), 62);
    for (int fix = 1; fix <= 3; ++fix) {
        ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
        EXPECT_EQ(Seconds(AL_STOP), 62 + fix);
    }
    EXPECT_EQ(gAutoLogObject.matchCounter, -2);
    EXPECT_EQ(gAutoLogObject.noMatchCounter, -6);
    EXPECT_EQ(pc_GetDouble(Log(), DLOG_LAST_TIME), db->gpsTime);
}

// At a speed of 0.5 the slow counter stays at zero, so the count of fixes cannot end the wait and
// only the elapsed time can. After the first step and 120 more, exactly 120 seconds have passed,
// which is not yet enough; the next step makes it 121 and books them all.
TEST_F(AutoLogStepTest, CreepingIsStoppedOnceMoreThan120SecondsPassedSinceTheLastAddition)
{
    ASSERT_EQ(Step(0, 0, 0.5), KTX_SUCCESS);
    for (int second = 1; second <= 120; ++second) {
        ASSERT_EQ(Step(0, 0, 0.5), KTX_SUCCESS);
    }
    EXPECT_EQ(Seconds(AL_STOP), 0);
    EXPECT_EQ(gAutoLogObject.slowCounter, 0);
    ASSERT_EQ(Step(0, 0, 0.5), KTX_SUCCESS);
    EXPECT_EQ(Seconds(AL_STOP), 121);
}

TEST_F(AutoLogStepTest, GapsOfFiveMinutesGoToNoFixAndMoveTheSegmentStart)
{
    // The start is hours, minutes and seconds written as one number. From 23:58:00 the ten minutes
    // end shortly after 00:08, where that number is smaller than at the start, so a plain
    // difference would come out negative.
    struct Case {
        const char* name;
        double start;
        bool usableBetween;
    } cases[] = {{"unusable fixes only", 100000, false}, {"across midnight", 235800, false},
                 {"a ten-minute silence", 120000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters live in gAutoLogObject and the booked seconds in the log block; both are
        // set afresh, or a case would inherit the 600 seconds of the one before.
        AutoLog_Reset();
        fe_SUB_InitLogData(Log());
        db->gpsTime = c.start;
        ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
        if (c.usableBetween) {
            // The step that follows adds the last second itself: 599 + 1 = 600.
            Tick(599);
            ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
            EXPECT_EQ(Seconds(AL_NOFIX), 600);
        } else {
            for (int second = 1; second <= 600; ++second) {
                ASSERT_EQ(Step(0, 0, 0.0, 0, 1500.0, 0), KTX_SUCCESS);
                // The integer division gives what is booked in whole blocks of five minutes: 0 up
                // to second 299, 300 from there to second 599, and 600 at the last one.
                EXPECT_EQ(Seconds(AL_NOFIX), second / 300 * 300);
            }
        }
        // The time stays booked once: standing on books only the seconds
        // that follow, also after midnight.
        for (int second = 0; second < 130; ++second) {
            ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
        }
        EXPECT_EQ(Seconds(AL_NOFIX), 600);
        EXPECT_EQ(TotalSeconds(), 600 + 130);
    }
}

TEST_F(AutoLogStepTest, DistancesAndElevationsOutOfTheUsualRange)
{
    const double c = Correction();
    // The two elevations begin at 0 and 10000, and a negative altitude or a 2D fix leaves both
    // alone. An altitude of 70000 m is cut to 65535, the most the 16-bit field holds, and being
    // above 10000 it does not lower the minimum.
    struct Case {
        const char* name;
        int32_t dx;
        double altitude;
        char fixMode;
        double distance;     // ground metres of the second fix
        uint16_t highest;
        uint16_t lowest;
    } cases[] = {
        {"a step of 80 km", 80000, 1500.0, '3', 80000 * c, 1500, 1500},
        {"a step of 3000 km", 3000000, 1500.0, '3', 3000000 * c, 1500, 1500},
        {"an altitude of 70000 m", 20, 70000.0, '3', 20 * c, 65535, 10000},
        {"a negative altitude", 20, -12.0, '3', 20 * c, 0, 10000},
        {"a 2D fix", 20, 900.0, '2', 20 * c, 0, 10000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AutoLog_Reset();
        fe_SUB_InitLogData(Log());
        db->fixMode = k.fixMode;
        // Slow, so that no chart is looked at.
        ASSERT_EQ(Step(0, 0, 1.0, 0, k.altitude), KTX_SUCCESS);
        ASSERT_EQ(Step(k.dx, 0, 1.0, 0, k.altitude), KTX_SUCCESS);
        // The tolerance grows with the distance, since one fixed limit would not suit both 20 m
        // and 3000 km.
        EXPECT_NEAR(gAutoLogObject.distance, k.distance, 1e-6 * k.distance);
        EXPECT_EQ(pc_GetU16(Log(), DLOG_MAX_ELEVATION), k.highest);
        EXPECT_EQ(pc_GetU16(Log(), DLOG_MIN_ELEVATION), k.lowest);
    }
}

TEST_F(AutoLogStepTest, ASteepStepIsLengthenedByTheSlopeOnceTheFirstAltitudeIsKnown)
{
    const double c = Correction();
    ASSERT_EQ(Step(0, 0, 1.0, 0, 1000.0), KTX_SUCCESS);   // first position and altitude
    ASSERT_EQ(Step(20, 0, 1.0, 0, 1000.05), KTX_SUCCESS); // 0.05 m: left alone
    EXPECT_NEAR(gAutoLogObject.distance, 20 * c, 1e-9);
    EXPECT_EQ(gAutoLogObject.lastAltitude, 1000);
    // The step counts for exactly 1.3 times its ground length. That is not the true slope length,
    // which for 13.8 m along and 18 m up would be about 22.7 m, a factor of 1.64.
    ASSERT_EQ(Step(40, 0, 1.0, 0, 1018.0), KTX_SUCCESS);  // 18 m up over 13.8 m
    EXPECT_NEAR(gAutoLogObject.distance, 20 * c + 1.3 * 20 * c, 1e-9);
    EXPECT_EQ(gAutoLogObject.lastAltitude, 1018);
    db->vdop = 1.0;   // no vertical precision: the altitude is not used
    // The altitude jumps by 182 m, yet the step adds only its flat 20 * c and the last altitude
    // stays at 1018.
    ASSERT_EQ(Step(60, 0, 1.0, 0, 1200.0), KTX_SUCCESS);
    EXPECT_NEAR(gAutoLogObject.distance, 20 * c + 1.3 * 20 * c + 20 * c, 1e-9);
    EXPECT_EQ(gAutoLogObject.lastAltitude, 1018);
}

TEST_F(AutoLogStepTest, TopSpeedCountsGoodFixesEvenWhenTheCallerFindsThemUnusable)
{
    // With a 3D fix the pdop decides, with 3.5 still good and 3.6 not, whatever the hdop says. In
    // the other modes the hdop decides: 3.0 and 2.0 pass although the pdop is 9.0, while 1.01 does
    // not.
    struct Case {
        char fixMode;
        double hdop, pdop;
        bool counted;
    } cases[] = {{'3', 9.0, 3.5, true}, {'3', 1.5, 3.6, false}, {'2', 3.0, 9.0, true},
                 {'2', 1.01, 2.0, false}, {'1', 2.0, 9.0, true}};
    for (const Case& k : cases) {
        AutoLog_Reset();
        db->fixMode = k.fixMode;
        db->hdop = k.hdop;
        db->pdop = k.pdop;
        ASSERT_EQ(Step(0, 0, 7.5, 0, 1500.0, 0), KTX_SUCCESS);
        EXPECT_EQ(gAutoLogObject.maxSpeed, k.counted ? 7.5 : 0.0) << k.fixMode << " " << k.hdop << " " << k.pdop;
    }
}

// The second fix is 100 m on at a speed of 20, so speed and position both speak for movement; the
// dilution alone keeps the distance at zero and the position from being stored.
TEST_F(AutoLogStepTest, FixesWithADilutionOf101OrLessAreNeverMoving)
{
    db->hdop = 1.01;
    ASSERT_EQ(Step(0, 0, 20.0), KTX_SUCCESS);
    ASSERT_EQ(Step(100, 0, 20.0), KTX_SUCCESS);
    EXPECT_EQ(gAutoLogObject.lastX, 0);
    EXPECT_EQ(gAutoLogObject.distance, 0.0);
}

TEST_F(AutoLogStepTest, AChartThatCannotBeReadThereMatchesNothingAndTheStepSucceeds)
{
    for (bool languages : {true, false}) {
        SCOPED_TRACE(languages ? "no chart under the fix" : "a chart without language directory");
        AutoLog_Init(512, 512);
        AutoLog_Start();
        if (!languages) {
            // The run passes under both fixes, so an empty segment table is due to the missing
            // directory and not to the place.
            ASSERT_NO_FATAL_FAILURE(LoadTrails({SkiRun("1", "6", Densified({{0, -500}, {0, 500}}, 20))}, false));
        }
        const int32_t v0 = languages ? 3 * kHalfSide : -100;   // beyond the card's map, or on its run
        ASSERT_EQ(Step(0, v0, 10.0), KTX_SUCCESS);
        ASSERT_EQ(Step(0, v0 + 5, 10.0), KTX_SUCCESS);
        EXPECT_EQ(TotalSeconds(), 0);
        EXPECT_EQ(gAutoLogObject.segmentCount, 0u);
        // The distance comes from the fixes alone and goes on growing while the chart gives
        // nothing.
        EXPECT_GT(gAutoLogObject.distance, 0.0);
    }
}

} // namespace
} // namespace autolog_test
