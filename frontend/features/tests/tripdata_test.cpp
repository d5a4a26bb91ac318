// Trip data: the statistics kept in the settings page fix by fix, and the
// times and distances of the navigation windows.
#include "frontend/features/fe_tripdata.h"

#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/tests/fe_fixture.h"

#include "backend/rtm.h"
#include "platform/nv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fixture that feeds single fixes to fe_CalcsTripData and reads the results back from a plain byte
// array standing as the settings page. No registered pages or window are involved: db points at
// the array, so a test can inspect, snapshot or overwrite the record directly.
class TripData : public ::testing::Test {
protected:
    void SetUp() override
    {
        fe_SetConstPageDefaults(settings);
        db.settings = settings;
        db.status = FE_ST_NAV;
        // Takes no argument, so what it sets lives outside this fixture's page and db and would
        // otherwise carry over from the test that ran before.
        fe_InitTripDataState();
    }
    // A good 3D fix (PDOP 2.0, HDOP 1.5, VDOP 2.0) at a time and speed.
    void Fix(double time, double speed, double altitude = 0.0)
    {
        // Packed hhmmss held in a double: 103000.0 is 10:30:00. Steps between fixes must therefore
        // be valid clock times, not plain second counts.
        db.gpsTime = time;
        db.gpsDate = 171226.0;
        db.gpsTimeValid = 1;
        db.speedOverGround = speed;
        db.altitude = altitude;
        db.fixMode = '3';
        db.gpsQuality = '1';
        db.hdop = 1.5;
        db.pdop = 2.0;
        db.vdop = 2.0;
        // A failed ASSERT only leaves this helper; the calling test runs on and compares a record
        // that may not have been updated.
        ASSERT_EQ(fe_CalcsTripData(&db), KTX_SUCCESS);
    }
    int32_t Int(size_t field) const { return pc_GetInt(settings, PC_TRIP_DATA + field); }
    double Double(size_t field) const { return pc_GetDouble(settings, PC_TRIP_DATA + field); }
    uint16_t U16(size_t field) const { return pc_GetU16(settings, PC_TRIP_DATA + field); }
    // The reset of the trip-data window: all but the trip distance, and the
    // minimum altitude at 10000.
    void Reset()
    {
        // Has to be read before the memset, which clears the whole record including this field.
        const double trip = Double(TRIP_DISTANCE);
        std::memset(settings + PC_TRIP_DATA, 0, TRIP_SIZE);
        pc_SetDouble(settings, PC_TRIP_DATA + TRIP_DISTANCE, trip);
        // The minimum has to start high. Left at 0 by the memset, no later altitude could fall
        // below it, because negative ones are not taken.
        pc_SetU16(settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, TRIP_NO_MINIMUM_ALTITUDE);
    }

    uint8_t settings[PCONST_MAX_SIZE] = {};
    FrontEndDBase db{};
};

TEST_F(TripData, RecordSitsInTheSettingsPage)
{
    // The record must fill exactly the space reserved for it, or it would run into whatever
    // follows in the page.
    EXPECT_EQ(TRIP_SIZE, PC_TRIP_DATA_SIZE);
    EXPECT_EQ(U16(TRIP_MINIMUM_ALTITUDE), TRIP_NO_MINIMUM_ALTITUDE) << "at first boot";
    EXPECT_EQ(PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, 186u);
}

TEST_F(TripData, EachFixTimeIsProcessedOnce)
{
    Fix(100000.0, 4.0);
    EXPECT_EQ(Int(TRIP_STARTED), 1);
    EXPECT_EQ(Int(TRIP_START_TIME), 100000);
    EXPECT_EQ(Int(TRIP_START_DATE), 171226);
    EXPECT_EQ(Int(TRIP_RUNNING), 1);
    EXPECT_EQ(Int(TRIP_RUN_START), 100000);
    Fix(100100.0, 4.0);
    uint8_t before[PCONST_MAX_SIZE];
    std::memcpy(before, settings, sizeof before);
    // Only the speed differs from the fix before, so an unchanged page shows that the time alone
    // decides whether a fix is new.
    Fix(100100.0, 6.0);
    EXPECT_EQ(std::memcmp(before, settings, sizeof before), 0) << "the same fix again changes nothing";
    // The time does move on here, which leaves the cleared valid flag as the only reason to skip
    // the fix.
    db.gpsTimeValid = 0;
    db.gpsTime = 100200.0;
    ASSERT_EQ(fe_CalcsTripData(&db), KTX_SUCCESS);
    EXPECT_EQ(std::memcmp(before, settings, sizeof before), 0) << "nor does a fix without a time";
}

// A run that starts at 23:00:00 counts the midnights it passes.
TEST_F(TripData, ElapsedTimeCountsMidnights)
{
    struct Step {
        double time;
        int32_t elapsed, days;
    };
    // Elapsed time is packed hhmmss whose hours run past 24: from 23:00:00 to 00:30:00 is 13000,
    // and to 23:30:00 the next day is 243000 with still one midnight passed. Fix gives each step
    // the same date, so the day count has to come from the clock time falling back, not from the
    // date.
    const Step steps[] = {{230000.0, 0, 0},       {233000.0, 3000, 0},    {3000.0, 13000, 1},
                          {120000.0, 130000, 1},  {233000.0, 243000, 1},  {0.0, 250000, 2},
                          {10.0, 250010, 2}};
    for (const Step& s : steps) {
        Fix(s.time, 4.0);
        EXPECT_EQ(Int(TRIP_ELAPSED), s.elapsed) << s.time;
        EXPECT_EQ(Int(TRIP_DAYS), s.days) << s.time;
    }
    EXPECT_EQ(Int(TRIP_START_TIME), 230000) << "kept from the first fix";
}

// 4 kn for 30 minutes make 2 NM; a reset keeps the trip distance, and the
// next run adds to it; distances wrap above 9999.
TEST_F(TripData, DistancesFromTheAverageSpeed)
{
    Fix(100000.0, 4.0);
    Fix(103000.0, 4.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_AVERAGE_SPEED), 4.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_RUN_DISTANCE), 2.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_DISTANCE), 2.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_MAXIMUM_SPEED), 4.0);
    // The mean of 4 and 8 is 6, so the fix that opened the run adds no speed; with its 4 included
    // the mean would be 5.33. The trip distance becomes 2 - 2 + 6 = 6, not 2 + 6.
    Fix(110000.0, 8.0);  // average 6 kn over an hour
    EXPECT_DOUBLE_EQ(Double(TRIP_AVERAGE_SPEED), 6.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_RUN_DISTANCE), 6.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_DISTANCE), 6.0) << "the run's distance replaces its last one";
    EXPECT_DOUBLE_EQ(Double(TRIP_MAXIMUM_SPEED), 8.0);

    Reset();
    // The reset cleared the run distance, so nothing is taken off the kept 6 NM: 15 minutes at 4
    // kn add 1 and give 7.
    Fix(120000.0, 4.0);
    Fix(121500.0, 4.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_RUN_DISTANCE), 1.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_DISTANCE), 7.0);
    EXPECT_EQ(Int(TRIP_START_TIME), 120000) << "a new start after the reset";

    // The planted value counts as already holding the run's 1 NM. The next fix makes 9999.5, and
    // the wrap takes off 9999, not 10000, to leave 0.5.
    pc_SetDouble(settings, PC_TRIP_DATA + TRIP_DISTANCE, 9998.5);
    Fix(123000.0, 4.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_RUN_DISTANCE), 2.0);
    EXPECT_DOUBLE_EQ(Double(TRIP_DISTANCE), 0.5) << "9998.5 - 1 + 2 wraps";
}

// Which fixes are good (handed to the activity log as such) and which are
// counted in the statistics.
TEST_F(TripData, GoodAndCountedSamples)
{
    // The two expectations are separate: good is the result of fe_PrecisionFlag, counted says
    // whether TRIP_SAMPLES goes up by one.
    struct Case {
        char fixMode, quality;
        double hdop, pdop, speed;
        int32_t good;
        bool counted;
    };
    // A good fix is counted even beyond the DOP limit. HDOP 3.2 at 1.5 kn is neither good nor
    // counted, but at 3.5 kn it is both; PDOP 4.1 at 3.5 kn passes in 3D the same way.
    const Case cases[] = {
        {'2', '1', 2.6, 9.0, 1.0, 0, true},   // not good, but its HDOP is within 3.0
        {'2', '1', 2.6, 9.0, 1.5, 1, true},
        {'2', '1', 1.0, 9.0, 1.5, 0, false},  // 1.01 or less: never good, not counted
        {'2', '1', 3.2, 9.0, 1.5, 0, false},
        {'2', '1', 3.2, 9.0, 3.5, 1, true},
        {'2', '7', 2.0, 9.0, 1.5, 0, true},
        {'3', '1', 9.0, 3.4, 1.0, 0, true},   // 3D: PDOP within 3.5
        {'3', '1', 9.0, 3.6, 1.0, 0, false},
        {'3', '1', 9.0, 4.1, 3.5, 1, true},
        {'1', '1', 2.0, 2.0, 1.0, 0, true},   // no fix dimension: counted by its HDOP
    };
    double time = 100000.0;
    Fix(time, 0.0);
    for (const Case& c : cases) {
        EXPECT_EQ(fe_PrecisionFlag(c.fixMode, c.quality, c.hdop, c.pdop, c.speed), c.good)
            << c.fixMode << " HDOP " << c.hdop << " PDOP " << c.pdop << " at " << c.speed;
        const int32_t samples = Int(TRIP_SAMPLES);
        // Set by hand, because Fix would overwrite the case's mode, quality and DOP values with
        // its own good ones.
        db.fixMode = c.fixMode;
        db.gpsQuality = c.quality;
        db.hdop = c.hdop;
        db.pdop = c.pdop;
        db.speedOverGround = c.speed;
        // One minute on, since a repeated time would be skipped. Ten cases end at 101000, so the
        // packed minutes never reach 60.
        time += 100.0;
        db.gpsTime = time;
        ASSERT_EQ(fe_CalcsTripData(&db), KTX_SUCCESS);
        EXPECT_EQ(Int(TRIP_SAMPLES), samples + (c.counted ? 1 : 0))
            << c.fixMode << " HDOP " << c.hdop << " PDOP " << c.pdop << " at " << c.speed;
    }
}

// A good fix that claims speed while standing on the same spot with a poor
// HDOP counts as standing still.
TEST_F(TripData, StandingStillWithAPoorHdop)
{
    db.ship.latitude = 46.0;
    db.ship.longitude = 7.0;
    Fix(100000.0, 3.0);
    // Fix left the mode at '3', where PDOP decides; in mode '2' the HDOP set below is the one that
    // matters.
    db.fixMode = '2';
    for (double time : {100100.0, 100200.0}) {
        db.gpsTime = time;
        db.hdop = 2.6;
        db.speedOverGround = 3.0;
        ASSERT_EQ(fe_CalcsTripData(&db), KTX_SUCCESS);
    }
    EXPECT_DOUBLE_EQ(Double(TRIP_AVERAGE_SPEED), 1.5) << "the second sample on the same spot counts as 0";
}

TEST_F(TripData, AltitudeRangeFromGoodThreeDimensionalFixes)
{
    // Opens the run only: the first step expects 1200 for both limits, so this 500 must not have
    // become the minimum.
    Fix(100000.0, 1.0, 500.0);
    struct Step {
        double altitude, speed;
        uint16_t maximum, minimum;
    };
    // Altitudes are cut to whole metres, not rounded: 1200.7 is stored as 1200 and 0.4 as 0. The
    // fields are 16 bits wide, so 90000 exceeds their 65535.
    const Step steps[] = {
        {1200.7, 1.0, 1200, 1200},
        {800.2, 1.0, 1200, 800},
        {-5.0, 1.0, 1200, 800},     // a negative altitude never becomes the minimum
        {0.4, 1.0, 1200, 0},
        {2000.0, 0.5, 1200, 0},     // too slow for the HDOP test
        {90000.0, 1.0, 1200, 0},    // beyond what the record holds
    };
    double time = 100000.0;
    for (const Step& s : steps) {
        time += 100.0;
        Fix(time, s.speed, s.altitude);
        EXPECT_EQ(U16(TRIP_MAXIMUM_ALTITUDE), s.maximum) << s.altitude;
        EXPECT_EQ(U16(TRIP_MINIMUM_ALTITUDE), s.minimum) << s.altitude;
    }
}

TEST_F(TripData, LocalTimeAndDateTexts)
{
    char time[16];
    char date[16];
    db.gpsTime = 101500.0;
    // Stored day first (ddmmyy) but shown month first, so 150312 reads "03 15 12".
    db.gpsDate = 150312.0;
    db.gpsTimeValid = 1;
    // 10:15 plus 1:45 makes the minutes reach exactly 60, which checks the carry into the hour.
    pc_SetDouble(settings, PC_TIME_OFFSET, 14500.0);  // +1:45:00
    EXPECT_EQ(fe_CalcLocalTimeAndDate(&db, time, date), KTX_SUCCESS);
    EXPECT_STREQ(time, "12:00:00");
    EXPECT_STREQ(date, "03 15 12");
    db.gpsTime = 230000.0;
    fe_CalcLocalTimeAndDate(&db, time, date);
    EXPECT_STREQ(time, "00:45:00");
    EXPECT_STREQ(date, "03 16 12") << "the day carries";
    // The time is still flagged valid, so the status by itself must blank both texts.
    db.status = FE_ST_PLAN;
    fe_CalcLocalTimeAndDate(&db, time, date);
    EXPECT_STREQ(time, "--:--:--");
    EXPECT_STREQ(date, "-- -- --");
    db.status = FE_ST_NAV;
    db.gpsTimeValid = 0;
    fe_CalcLocalTimeAndDate(&db, time, date);
    EXPECT_STREQ(time, "--:--:--");
}

TEST_F(TripData, DistanceAndTimeToGo)
{
    double range = 0.0, bearing = 0.0, timeToGo = -1.0;
    const NvMeterPos from = {1000, 0}, to = {1000, 11000};
    NvRngBrg expected = {};
    ASSERT_EQ(nv_CalcRngBrg(&from, &to, 0.0, &expected), KTX_SUCCESS);
    // A speed of range / 1.5 makes the trip last 1.5 hours whatever range the projection yields.
    ASSERT_EQ(fe_CalcsDistAndTimeToGo(from.x, from.y, to.x, to.y, expected.range / 1.5, &range, &bearing,
                                      &timeToGo),
              KTX_SUCCESS);
    EXPECT_EQ(range, expected.range);
    EXPECT_NEAR(bearing, 0.0, 1e-6);
    // The tolerance is in packed units: one second short would be 12959, which is 41 away and
    // fails.
    EXPECT_NEAR(timeToGo, 13000.0, 1.0) << "1:30:00";
    // The time must be written as 0, not left at the previous 13000, while the range is still
    // delivered.
    ASSERT_EQ(fe_CalcsDistAndTimeToGo(from.x, from.y, to.x, to.y, 0.05, &range, &bearing, &timeToGo), KTX_SUCCESS);
    EXPECT_EQ(timeToGo, 0.0) << "too slow for a time";
    EXPECT_EQ(range, expected.range);
}

// The route end needs the route page: the front end's fixture registers it.
class RouteEnd : public FrontEndTest {
protected:
    uint32_t Append(int32_t x, int32_t y)
    {
        uint32_t handle = 0;
        KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(rtm_SHPH_AppendPoint(page->data, x, y, nullptr, nullptr, nullptr, nullptr, nullptr, &handle),
                  KTX_SUCCESS);
        return handle;
    }
};

TEST_F(RouteEnd, DistanceAndArrivalAlongTheRoute)
{
    const int32_t mile = 1852;
    Append(0, 0);
    // The second of four points is the target, so the route beyond it has two legs, nominally 3
    // and 4 miles. The way to the target itself comes from navData, not from the first leg.
    const uint32_t target = Append(0, 3 * mile);
    Append(0, 6 * mile);
    Append(4 * mile, 6 * mile);
    db->gpsTime = 230000.0;
    db->gpsDate = 311226.0;
    db->gpsTimeValid = 1;
    db->speedOverGround = 7.0;
    db->targetPoint = target;
    db->navData.range = {1.5, 1};
    db->navData.timeToGo = {1500.0, 1};       // 0:15:00
    db->navData.closingVelocity = {6.0, 1};
    pc_SetDouble(db->settings, PC_TIME_OFFSET, 10000.0);  // +1:00:00

    double distance = -1.0, arrival = -1.0;
    uint32_t date = 0;
    db->navigationMode = 1;
    ASSERT_EQ(fe_CalcsEndTimeAndDistance(db, &distance, &arrival, &date), KTX_SUCCESS);
    EXPECT_EQ(distance, 0.0) << "no target: nothing to go";
    EXPECT_EQ(arrival, 0.0) << "midnight, local";
    // 311226 plus one day is 010127, which loses its leading zero as a number.
    EXPECT_EQ(date, 10127u);

    db->navigationMode = 2;
    ASSERT_EQ(fe_CalcsEndTimeAndDistance(db, &distance, &arrival, &date), KTX_SUCCESS);
    NvRngBrg second = {}, third = {};
    const NvMeterPos b = {0, 3 * mile}, c = {0, 6 * mile}, d = {4 * mile, 6 * mile};
    nv_CalcRngBrg(&b, &c, 0.0, &second);
    nv_CalcRngBrg(&c, &d, 0.0, &third);
    const double legs = second.range + third.range;
    EXPECT_NEAR(distance, 1.5 + legs, 1e-9);
    // The legs are timed with the speed over ground, 7 kn, not with the closing velocity of 6.
    NvTimeToGo legsTime = {};
    ASSERT_EQ(nv_CalcTimeToGo(legs, 7.0, &legsTime), KTX_SUCCESS);
    // Packed as hhmmss, the form in which ut_addtimeofs is given the other offsets.
    const TimeOffset legsOffset = legsTime.hours * 10000 + legsTime.minutes * 100 + legsTime.seconds;
    PackedTime expected = 0;
    int32_t days = 0;
    // All offsets are summed first and added to the GPS time once, so days holds the whole carry
    // for the date.
    ASSERT_EQ(ut_calctime(230000, ut_addtimeofs(ut_addtimeofs(10000, legsOffset), 1500), &expected, &days), 1);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(arrival, static_cast<double>(expected)) << "23:00 + 1:00 + 0:15 + the legs, past midnight";
    // 23:00 + 1:00 + 0:15 plus a full hour would be 1:15:00; the computed legs come out slightly
    // longer than that hour.
    EXPECT_GT(arrival, 11500.0);
    EXPECT_EQ(date, 10127u) << "into the next year";

    // Mode, target and route stay as they were, yet the distance falls to exactly 0: the legs
    // beyond the target are dropped too.
    db->navData.closingVelocity = {0.0005, 1};
    ASSERT_EQ(fe_CalcsEndTimeAndDistance(db, &distance, &arrival, &date), KTX_SUCCESS);
    EXPECT_EQ(distance, 0.0) << "not closing in: no target part";
    EXPECT_EQ(fe_CalcsEndTimeAndDistance(nullptr, &distance, &arrival, &date), KTX_ERR_NULL);
}

} // namespace
