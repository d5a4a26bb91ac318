/*
 * Checks how a GPS fix record is filled, cleared and turned into a magnetic variation, clock
 * texts, a speed and a position, with the clock, time zone and map projection held fixed. Fix
 * loads a record through the setters, and tests change single fields of it to reach one case at a
 * time. Expected values are worked out by hand or come from the same model and conversion
 * functions. navigator_TestCalls records message boxes and clock settings, so side effects can be
 * counted. The clock, zone and option flags are shared by the whole process and are therefore set
 * anew before each test.
 */
#include "road/navigator/CGpsFixInfo.h"
#include "road/navigator/NavigatorClock.h"
#include "road/navigator/tests/navigator_test_support.h"

#include "platform/gp_wmm.h"
#include "platform/nv.h"
#include "road/mapreader/MapData.h"
#include "road/core/core_neighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// 30 December 2024, 13:05:09 UTC: the ISO week-based year is already 2025.
constexpr int64_t kDecember30 = 1735563909;
// Stands still, so the clock texts are the same on every run.
int64_t TestClock() { return kDecember30; }

// Clears the whole field first, so nothing of an earlier text is left. A text that fills the field
// gets no terminator.
void Text(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, std::min(size, std::strlen(text)));
}

class GpsFix : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator_TestCalls.Reset();
        // Tests change these two flags and TearDown does not restore them, so they are cleared
        // here.
        g_win24FirstOption = 0;
        MapProjectionFlag = 0;
        setenv("TZ", "UTC", 1);
        // Makes the C library take over the changed TZ; setting the variable alone need not do so.
        tzset();
        nav_SetClock(TestClock);
    }
    void TearDown() override
    {
        // Takes the fixed clock out again, so it does not outlast the test.
        nav_SetClock(nullptr);
        unsetenv("TZ");
        tzset();
    }
    // A 3D fix with a GPS time at the given place, no variation reported.
    void Fix(char mode = '3', const char* date = "150612")
    {
        GPSSATELLITE satellites{};
        satellites.fixMode = mode;
        Text(satellites.utcTime, sizeof satellites.utcTime, "130509");
        // Day, month and year with two digits each: 150612 is 15 June 2012.
        Text(satellites.date, sizeof satellites.date, date);
        GPSSIGNAL signal{};
        signal.latitude = 45.5f;
        signal.longitude = 10.25f;
        signal.altitude = 300;
        signal.altitudeValid = 1;
        // The signal goes in first: SetSatelliteData writes the UTC time into the stored signal,
        // while the signal built here has none.
        info_.SetSignal(&signal);
        info_.SetSatelliteData(&satellites);
    }
    CGpsFixInfo info_;
};

TEST_F(GpsFix, TheVariationIsTheReceiversOrTheModelsAtTheFix)
{
    double model2012 = 0.0;
    // 15 June 2012: day 167 of a leap year.
    ASSERT_EQ(wmm_GetMagVariation(45.5f, 10.25f, 300.0f, 2012.0f + 167.0f / 366.0f, &model2012), KTX_SUCCESS);
    // A missing fix fails even with a reported variation, which in turn needs neither an altitude
    // nor a date. Only without a reported one is the model asked, and then altitude and date must
    // both be usable.
    struct Case {
        const char* what;
        char mode;
        const char* date;
        int32_t reported;  // variation present
        uint8_t altitudeValid;
        int32_t result;
        float variation;
    } cases[] = {
        {"reported, west", '3', "", 1, 0, 1, -3.5f},
        {"no satellite data", 0, "150612", 1, 1, 0, 0.0f},
        {"no altitude", '3', "150612", 0, 0, 0, 0.0f},
        {"no date", '3', "", 0, 1, 0, 0.0f},
        {"a date of zeros", '3', "000000", 0, 1, 0, 0.0f},
        {"a garbled month", '3', "151312", 0, 1, 0, 0.0f},
        {"before the model", '3', "140306", 0, 1, 0, 0.0f},
        {"the model", '3', "150612", 0, 1, 1, static_cast<float>(model2012)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fix(c.mode, c.date);
        // Written after Fix, which stores a signal of its own with a valid altitude and no
        // variation.
        info_.m_signal.variationValid = c.reported;
        info_.m_signal.variation = -3.5f;
        info_.m_signal.altitudeValid = c.altitudeValid;
        // The 99 must survive a failure: the output is written only on success.
        float variation = 99.0f;
        EXPECT_EQ(info_.GetMagneticVariation(&variation), c.result);
        EXPECT_FLOAT_EQ(variation, c.result ? c.variation : 99.0f);
    }
    // A missing or garbled date, or one before the model, fails without telling the user; a box is
    // for the expired model alone.
    EXPECT_TRUE(navigator_TestCalls.boxes.empty());
}

// The expired model stays so for the run: a process of its own.
TEST_F(GpsFix, AnExpiredModelIsToldOnceAndAskedNoMore)
{
    // The block runs in a child process, so the expired state cannot reach the other tests. Only
    // the exit code comes back, which is why the results are gathered in `ok` rather than checked
    // with assertions. The second call uses a date the model covers and must still fail, without a
    // second box.
    EXPECT_EXIT(
        {
            Fix('3', "191226");
            float variation = 99.0f;
            bool ok = info_.GetMagneticVariation(&variation) == 0 && variation == 99.0f;
            ok = ok && navigator_TestCalls.boxes.size() == 1;
            if (ok) {
                // Read only once a box is known to be there; the list may be empty.
                const NavigatorTestBox& box = navigator_TestCalls.boxes[0];
                ok = box.request.lineCount == 1 && box.request.textIds[0] == 329 && box.request.textIds[1] == 0 &&
                     box.request.width == 200 && box.autoClose == 1;
            }
            Fix('3', "150612");
            ok = ok && info_.GetMagneticVariation(&variation) == 0 && navigator_TestCalls.boxes.size() == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GpsFix, DatesBecomeDecimalYearsAndGarbledOnesNone)
{
    // Dates are numbers of the form ddmmyy, so a leading zero is lost and 10170 means 010170. The
    // year is the day of the year divided by its length: 14 March 2006 is day 31 + 28 + 14 = 73,
    // giving 2006 + 73/365. The last day of a year therefore gives the next whole year. Of the
    // two-digit years, 69 is read as 2069 and 70 as 1970.
    struct Case {
        int32_t date;
        int32_t result;
        double year;
    } cases[] = {
        {140306, 0, 2006.0 + 73.0 / 365.0},
        {290212, 0, 2012.0 + 60.0 / 366.0},   // a leap day
        {311212, 0, 2013.0},                  // 366 / 366
        {10170, 0, 1970.0 + 1.0 / 365.0},     // 010170
        {311269, 0, 2070.0},
        {10100, 0, 2000.0 + 1.0 / 366.0},     // 2000 is a leap year
        {290205, -1, 0.0},                    // no leap day in 2005
        {300212, -1, 0.0},
        {100, -1, 0.0},                       // day 0
        {320106, -1, 0.0},
        {10006, -1, 0.0},                     // month 0
        {11306, -1, 0.0},
        {19906, -1, 0.0},
        {-5, -1, 0.0},
    };
    for (const Case& c : cases) {
        // A value that no date gives, to show that a garbled date leaves the output alone.
        float year = -7.0f;
        EXPECT_EQ(info_.DateToDecimalYear(c.date, &year), c.result) << c.date;
        EXPECT_FLOAT_EQ(year, c.result == 0 ? static_cast<float>(c.year) : -7.0f) << c.date;
    }
}

TEST_F(GpsFix, TheClockTextsAreThoseOfTheLocalClock)
{
    char date[20] = "kept";
    char time[20] = "kept";
    // No GPS time, and then no fix: both kept.
    info_.FormatTime(date, time);
    EXPECT_STREQ(date, "kept");
    // Mode '1' counts as no fix, although the record now has a GPS time.
    Fix('1');
    info_.FormatTime(date, time);
    EXPECT_STREQ(time, "kept");

    // A 2D fix is enough.
    Fix('2');
    info_.FormatTime(date, time);
    EXPECT_STREQ(time, "13 05 09");
    // The year has to be the calendar year. A formatter using the ISO week-based year would write
    // 25.
    EXPECT_STREQ(date, "30 Dec 24");
    // In POSIX notation the sign is reversed: CET-1 is one hour ahead of UTC. tzset is not called
    // here, so FormatTime has to notice the new zone itself.
    setenv("TZ", "CET-1", 1);
    info_.FormatTime(date, time);
    EXPECT_STREQ(time, "14 05 09");

    char clock[20];
    // The second argument decides whether the seconds are shown.
    info_.FormatClockTime(clock, 1);
    EXPECT_STREQ(clock, "14:05:09");
    info_.FormatClockTime(clock, 0);
    EXPECT_STREQ(clock, "14:05");
}

TEST_F(GpsFix, AGpsTimeSetsTheSystemClockUntilItIsSet)
{
    EXPECT_EQ(info_.IsValid(), 0);  // no GPS time
    Fix('3');
    // Chooses which clock call a valid GPS time leads to: 1 sets the clock to GMT, 0 to local
    // time.
    navigator_TestCalls.timeSetting = 1;
    EXPECT_EQ(info_.IsValid(), 1);
    navigator_TestCalls.timeSetting = 0;
    EXPECT_EQ(info_.IsValid(), 1);
    navigator_TestCalls.clockSet = 1;
    EXPECT_EQ(info_.IsValid(), 1);
    // Three valid answers but only two calls: with the clock already set, the third one leaves it
    // alone.
    EXPECT_EQ(navigator_TestCalls.calls, (std::vector<std::string>{"wm_SetClockToGmt", "wm_SetClockToLocal"}));

    // Once the clock is set, no GPS time is needed.
    info_.Reset();
    EXPECT_EQ(info_.IsValid(), 1);
}

TEST_F(GpsFix, SatelliteTimesCutAndRecordsCleared)
{
    GPSSATELLITE satellites{};
    satellites.fixMode = '3';
    Text(satellites.utcTime, sizeof satellites.utcTime, "12");
    info_.m_signal.utcTime[3] = '9';
    info_.SetSatelliteData(&satellites);
    EXPECT_STREQ(info_.m_signal.utcTime, "12");
    // Fills the field to its last byte, so the copy must stop after six characters and add the
    // terminator itself.
    std::memset(satellites.utcTime, '7', sizeof satellites.utcTime);  // not terminated
    info_.SetSatelliteData(&satellites);
    EXPECT_STREQ(info_.m_signal.utcTime, "777777");

    info_.m_signal.altitude = 300;
    EXPECT_EQ(info_.Reset(), 1);
    // The fix mode is the one value that survives a Reset; Clear, further down, replaces it as
    // well.
    EXPECT_EQ(info_.GetFixQuality(), '3');
    GPSSIGNAL zeroSignal{};
    // Compares every byte, so characters left behind a terminator would count as a difference too.
    EXPECT_EQ(std::memcmp(&info_.m_signal, &zeroSignal, sizeof zeroSignal), 0);
    GPSSATELLITE expected{};
    expected.fixMode = '3';
    EXPECT_EQ(std::memcmp(&info_.m_satellites, &expected, sizeof expected), 0);

    info_.Clear();
    EXPECT_EQ(info_.GetFixQuality(), '1');
    // With this option set, Clear leaves mode '0' instead of '1'.
    g_win24FirstOption = 1;
    info_.Clear();
    EXPECT_EQ(info_.GetFixQuality(), '0');
    float speed = -1.0f;
    info_.m_signal.speed = 42.0f;
    // Returns 0 for want of a fix, but hands out the stored speed all the same.
    EXPECT_EQ(info_.GetSpeed(&speed), 0);
    EXPECT_EQ(speed, 42.0f);
    Fix('2');
    EXPECT_EQ(info_.GetSpeed(&speed), 1);
}

TEST_F(GpsFix, PositionsComeBackInTheirOwnQuadrant)
{
    // One place for each pair of signs: north-east, north-west, south-east and south-west.
    struct Case {
        double latitude;
        double longitude;
    } cases[] = {{45.5, 10.25}, {40.4, -3.7}, {-33.9, 18.4}, {-34.6, -58.4}};
    for (const Case& c : cases) {
        const NvGeoPos geo{c.latitude, c.longitude};
        NvMeterPos metres{};
        ASSERT_EQ(nv_DegrToMeter(&geo, &metres), KTX_SUCCESS);
        // The fraction tests the cut toward zero, where 100.75 becomes 100 and -99.25 becomes -99.
        // The expected position is worked out from the stored floats, because above 4194304 a
        // float moves in steps of 0.5 and cannot hold the 0.75.
        info_.m_signal.northing = static_cast<float>(metres.y) + 0.75f;
        info_.m_signal.easting = static_cast<float>(metres.x) + 0.75f;
        // What the conversion gives for the signed, truncated position.
        const NvMeterPos truncated{static_cast<int32_t>(info_.m_signal.easting),
                                   static_cast<int32_t>(info_.m_signal.northing)};
        NvGeoPos expected{};
        nv_MeterToDegr(&truncated, &expected);
        float lat = 0.0f, lon = 0.0f, speed = 0.0f, course = 0.0f;
        int32_t altitude = 0;
        info_.GetFixData(&lat, &lon, &speed, &course, &altitude);
        EXPECT_FLOAT_EQ(lat, static_cast<float>(expected.lat)) << c.latitude << " " << c.longitude;
        EXPECT_FLOAT_EQ(lon, static_cast<float>(expected.lon)) << c.latitude << " " << c.longitude;
        // 1e-4 degrees is about 11 m of latitude, room enough for the lost fraction of a metre but
        // not for a wrong sign.
        EXPECT_NEAR(lat, c.latitude, 1e-4);
        EXPECT_NEAR(lon, c.longitude, 1e-4);
    }

    // No position: a northing or an easting of 0.
    info_.m_signal.easting = 0.0f;
    info_.m_signal.speed = 50.0f;
    info_.m_signal.course = 270.0f;
    info_.m_signal.altitude = -12;
    // Starts away from 0, so the zeros below must have been written. One zero coordinate is enough
    // to drop both, while speed, course and altitude are still given.
    float lat = 9.0f, lon = 9.0f, speed = 0.0f, course = 0.0f;
    int32_t altitude = 0;
    info_.GetFixData(&lat, &lon, &speed, &course, &altitude);
    EXPECT_EQ(lat, 0.0f);
    EXPECT_EQ(lon, 0.0f);
    EXPECT_EQ(speed, 50.0f);
    EXPECT_EQ(course, 270.0f);
    EXPECT_EQ(altitude, -12);

    // UTM positions come back through the zone of the GPS input's conversion.
    MapProjectionFlag = 1;
    double northing = 0.0, easting = 0.0;
    // Has to come before GetFixData: UTM coordinates alone do not tell their zone, which is taken
    // from this conversion.
    ASSERT_EQ(ConvertGpsPosition(&MapProjectionFlag, -33.9, 18.4, &northing, &easting), KTX_SUCCESS);
    info_.m_signal.northing = static_cast<float>(northing);
    info_.m_signal.easting = static_cast<float>(easting);
    info_.GetFixData(&lat, &lon, &speed, &course, &altitude);
    EXPECT_NEAR(lat, -33.9, 1e-4);
    EXPECT_NEAR(lon, 18.4, 1e-4);
}

} // namespace
