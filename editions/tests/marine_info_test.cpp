// The marine information windows: the course cell of the top bar, the speed
// on the compass page and the trip page, with the marine test's own pictures.
#include "editions/marine/marine_trip.h"

#include "frontend/info/tests/info_fixture.h"
#include "frontend/info/tests/instrument_pages.h"

#include "frontend/info/fe_navwin.h"
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_navdata.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts known values straight into db and the settings, opens an instrument window and compares its
// text fields, label codes and pictures with what those values should give. MarineInfo supplies
// the common state of navigation status, units, speed, course and variation, and MarineTripPage
// adds stored trip data on top of it. A value changed while a window is open shows up only through
// that window's update call, and the course and speed cells also have a change flag in db that the
// tests set with it. The tests close the window they opened, so the next one starts with none
// open.
constexpr int32_t kMagnetic = 1, kTrue = 2;

class MarineInfo : public InfoTest {
protected:
    // The base set-up has to succeed first because everything after it uses db. A fatal assertion
    // in a called function only returns from that function, so the wrapper is what stops this one
    // too.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        db->status = FE_ST_NAV;
        // Speed unit 1 is knots, the unit speedOverGround is held in, so 5.5 is shown as 5.5 until
        // a test picks another unit.
        pc_SetInt(db->settings, PC_SPEED_UNIT, 1);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, 1);
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 0.0);
        db->gpsTime = 103000;
        db->gpsTimeValid = 1;
        db->speedOverGround = 5.5;
        db->courseOverGround = 123.0;
        // Two degrees of variation separate the two references: the course of 123 is 121 magnetic,
        // so a mixed-up reference shows in the number as well as in the label.
        db->magVariation = {2.0, 1};
    }
    static std::string MarineReferences() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }
};

TEST_F(MarineInfo, TheTopBarShowsTheCourseOverGround)
{
    // Without a usable fix only the bad-value mark is compared, not the label or the course. With
    // one, the magnetic row expects 123 - 2 = 121 under label 32 and the true row 123 under label
    // 31. A fix without time still gives a course.
    const struct {
        int32_t fix;
        int32_t reference;
        bool bad;
        int32_t label;
        int32_t course;
    } cases[] = {
        {FE_FIX_NONE, kMagnetic, true, 0, 0},
        {FE_FIX_BAD, kTrue, true, 0, 0},
        {FE_FIX_OK, kMagnetic, false, 32, 121},
        {FE_FIX_OK_NO_TIME, kTrue, false, 31, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << " reference " << c.reference);
        db->fixStatus = c.fix;
        pc_SetInt(db->settings, PC_MAGVAR, c.reference);
        ASSERT_EQ(wm_OpenNavGenericData(db), KTX_SUCCESS);
        ASSERT_EQ(db->currentWindowId, FE_WIN_NAV_GENERIC);
        EXPECT_TRUE(fe_NavPageShown(&WindcorsWD));
        EXPECT_FALSE(fe_NavPageShown(&WindAltitWD)) << "no altitude cell";
        EXPECT_EQ(LangCode(&WindcorsWD, 0), 413);
        EXPECT_EQ(Field(&WindcorsWD, 0).badValue, c.bad ? 1 : 0);
        if (!c.bad) {
            EXPECT_EQ(LangCode(&WindcorsWD, 1), c.label);
            // std::stoi skips leading blanks and stops at the first character that is no digit, so
            // padding or a sign after the number does not matter here.
            EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), c.course);
        }
        if (c.fix == FE_FIX_OK) {
            ASSERT_NO_FATAL_FAILURE(
                Picture("marine_top_bar", {&VmgSogWD, &WindcorsWD, &WindtimeWD}, MarineReferences()));
        }
        ASSERT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
        EXPECT_FALSE(fe_NavPageShown(&WindcorsWD));
    }
}

// The cell follows courseChanged, not the course itself: with 250 in db but the flag clear, an
// update leaves 123 on show, and the next update with the flag set shows 250. The true reference
// keeps the variation out of both numbers.
TEST_F(MarineInfo, ANewCourseAloneRefreshesTheCourseCell)
{
    db->fixStatus = FE_FIX_OK;
    pc_SetInt(db->settings, PC_MAGVAR, kTrue);
    ASSERT_EQ(wm_OpenNavGenericData(db), KTX_SUCCESS);
    db->courseOverGround = 250.0;
    ASSERT_EQ(wm_UpdateNavGenericData(db, 0), KTX_SUCCESS);
    EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), 123) << "no new course yet";
    db->courseChanged = 1;
    ASSERT_EQ(wm_UpdateNavGenericData(db, 0), KTX_SUCCESS);
    EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), 250);
    ASSERT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
}

TEST_F(MarineInfo, TheCompassPageShowsTheSpeedInItsUnit)
{
    ASSERT_NO_FATAL_FAILURE(CreateInstrumentPages());
    db->sensorData.heading = {30.0, 1};
    // 5.5 kts times 1.852 is 10.19, shown as 10.2 km/h, and times 1.151 is 6.33, shown as 6.3 mph.
    // A bad fix still shows its speed, unlike the course in the top bar; only the row with no fix
    // at all, marked by a null text, expects a bad value.
    const struct {
        int32_t unit;
        int32_t fix;
        int32_t code;
        const char* shown;
    } cases[] = {
        {3, FE_FIX_OK, 20, "10.2"},  // 5.5 kts in km/h: one decimal below 100
        {1, FE_FIX_OK_NO_TIME, 19, "5.5"},
        {2, FE_FIX_BAD, 21, "6.3"},
        {1, FE_FIX_NONE, 19, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " fix " << c.fix);
        pc_SetInt(db->settings, PC_SPEED_UNIT, c.unit);
        db->fixStatus = c.fix;
        ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
        EXPECT_EQ(LangCode(&CompassWD, 0), 63) << "SPEED";
        EXPECT_EQ(Field(&CompassWD, 0).badValue, c.shown ? 0 : 1);
        if (c.shown) {
            EXPECT_EQ(TextCode(&CompassWD, 0), c.code);
            EXPECT_EQ(Text(&CompassWD, 0).find(c.shown) != std::string::npos, true) << Text(&CompassWD, 0);
        }
        if (c.unit == 3) {
            ASSERT_NO_FATAL_FAILURE(Picture("marine_compass_page", {&CompassWD}, MarineReferences()));
        }
        // A new speed alone refreshes the cell.
        db->speedOverGround = 7.0;
        db->speedChanged = 1;
        ASSERT_EQ(wm_UpdateCompassWindow(db, 0), KTX_SUCCESS);
        // Only the knots row with a shown speed can contain 7.0. In km/h the same speed reads 13.0
        // and in mph 8.1.
        if (c.unit == 1 && c.shown) {
            EXPECT_NE(Text(&CompassWD, 0).find("7.0"), std::string::npos) << Text(&CompassWD, 0);
        }
        // The old speed and a clear flag go back before the next row, which again expects figures
        // worked out from 5.5.
        db->speedOverGround = 5.5;
        db->speedChanged = 0;
        ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
    }
    // From 100 on in whole numbers: 60 kts in km/h.
    pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
    db->fixStatus = FE_FIX_OK;
    db->speedOverGround = 60.0;
    ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
    // 60 times 1.852 is 111.12. The whole text is compared here, so a decimal left in place would
    // fail.
    EXPECT_EQ(Text(&CompassWD, 0), "111");
    ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
}

class MarineTripPage : public MarineInfo {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MarineInfo::SetUp());
        db->chartMode = FE_CHART_MODE_SEA;
        // With distance unit 1, and speed unit 1 from the base fixture, the stored trip figures
        // appear unconverted, in NM and kts.
        ASSERT_EQ(fe_SetCurrentDistUnit(db, 1), KTX_SUCCESS);
        Set(marine_trip::kTotalDistance, 123.4);
        Set(marine_trip::kDistance, 12.5);
        Set(marine_trip::kAverageSpeed, 4.0);
        Set(marine_trip::kMaximumSpeed, 9.5);
        Set(marine_trip::kTravelTime, 13000);   // 1 h 30 min this period
        Set(marine_trip::kEarlierTime, 2500);   // and 25 min before
    }
    // The type of the argument chooses the kind of setting written: 4.0 is stored as a double,
    // while a plain 4 would pick the other overload and be stored as an integer.
    void Set(size_t field, double value) { pc_SetDouble(db->settings, PC_TRIP_DATA + field, value); }
    void Set(size_t field, int32_t value) { pc_SetInt(db->settings, PC_TRIP_DATA + field, value); }

    // Fields: 0 total, 1 travel time, 2 covered, 3 average, 4 top speed.
    void ExpectShown(const char* total, const char* covered, const char* average, const char* top,
                     const char* travel)
    {
        // The travel time is the last argument but field 1 on the page, so the array puts the
        // texts back into field order.
        const char* shown[] = {total, travel, covered, average, top};
        for (int32_t field = 0; field < 5; ++field) {
            EXPECT_EQ(Field(&TripWD, field).badValue, 0) << field;
            EXPECT_EQ(Text(&TripWD, field), shown[field]) << field;
        }
    }
};

TEST_F(MarineTripPage, FiveBoxesWithTheTotalAndNoStartLine)
{
    ASSERT_EQ(wm_OpenTripData(db), KTX_SUCCESS) << "no draw area to make transparent";
    EXPECT_EQ(db->currentWindowId, FE_WIN_TRIP);
    EXPECT_EQ(TripWD.counts[win_PositionOf(WK_DRAW_AREA)], 0);
    EXPECT_EQ(TripWD.counts[win_PositionOf(WK_UPD_FIELD)], 5);
    const int32_t texts[] = {636, 344, 343, 637, 627, 629, 345, 638, 639, 621, 624, 658};
    // The count is asserted before the loop so that no label beyond those on the page is asked
    // for.
    ASSERT_EQ(TripWD.counts[win_PositionOf(WK_LANG_LABEL)], static_cast<int32_t>(std::size(texts)));
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(LangCode(&TripWD, static_cast<int32_t>(i)), texts[i]) << i;
    }
    // Texts are padded to five characters and lose decimals as the number grows: 4.00, 12.5, 123.
    // The travel time adds both periods, 1:30 and 0:25, to 1 55.
    ExpectShown("  123", " 12.5", " 4.00", " 9.50", " 1 55");
    for (int32_t label : {4, 5}) {
        EXPECT_EQ(TextCode(&TripWD, label), 16) << "NM";
    }
    for (int32_t label : {2, 3}) {
        EXPECT_EQ(TextCode(&TripWD, label), 19) << "kts";
    }
    EXPECT_EQ(TextCode(&TripWD, 0), 13) << "hours";
    EXPECT_EQ(TextCode(&TripWD, 1), 14) << "minutes";
    ASSERT_NO_FATAL_FAILURE(Picture("marine_trip_page", {&TripWD}, MarineReferences()));
    ASSERT_EQ(wm_CloseTripData(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
}

TEST_F(MarineTripPage, TheUnitsAndTheFullFlag)
{
    ASSERT_EQ(wm_OpenTripData(db), KTX_SUCCESS);
    // 123.4 NM is 142.0 statute miles or 228.5 km, shown as 142 and 229, and the top speed of 9.5
    // kts is 10.9 mph or 17.6 km/h. Flags 0 and 1 are accepted; 2 and -1 are refused.
    const struct {
        int32_t distanceUnit;
        int32_t speedUnit;
        int32_t flag;
        KtxStatus result;
        int32_t distanceCode;
        int32_t speedCode;
        const char* total;
        const char* top;
    } cases[] = {
        {3, 2, 0, KTX_SUCCESS, 18, 21, "  142", " 10.9"},   // statute miles, mph
        {4, 3, 1, KTX_SUCCESS, 17, 20, "  229", " 17.6"},   // km, km/h
        {1, 1, 2, 0x0400000Fu, 16, 19, nullptr, nullptr},   // refused, nothing redrawn
        {1, 1, -1, 0x0400000Fu, 16, 19, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.distanceUnit << "/" << c.speedUnit << " flag " << c.flag);
        ASSERT_EQ(fe_SetCurrentDistUnit(db, c.distanceUnit), KTX_SUCCESS);
        pc_SetInt(db->settings, PC_SPEED_UNIT, c.speedUnit);
        // The page stays open through all rows, so a refused row must still show the text of the
        // row before it, 229, although the units have already been changed.
        const std::string totalBefore = Text(&TripWD, 0);
        EXPECT_EQ(wm_UpdateTripData(db, c.flag), c.result);
        if (!c.total) {
            EXPECT_EQ(Text(&TripWD, 0), totalBefore);
            continue;
        }
        EXPECT_EQ(Text(&TripWD, 0), c.total);
        EXPECT_EQ(Text(&TripWD, 4), c.top);
        EXPECT_EQ(TextCode(&TripWD, 5), c.distanceCode);
        EXPECT_EQ(TextCode(&TripWD, 4), c.distanceCode);
        EXPECT_EQ(TextCode(&TripWD, 3), c.speedCode);
        EXPECT_EQ(TextCode(&TripWD, 2), c.speedCode);
    }
    ASSERT_EQ(wm_CloseTripData(db), KTX_SUCCESS);
}

TEST_F(MarineTripPage, TheResetShowsZeroesAndKeepsTheTotal)
{
    ASSERT_EQ(wm_OpenTripData(db), KTX_SUCCESS);
    ASSERT_EQ(wm_ResetTripData(db), KTX_SUCCESS);
    ASSERT_EQ(wm_UpdateTripData(db, 1), KTX_SUCCESS);
    // The cleared values are shown as values, not as dashes.
    ExpectShown("  123", " 0.00", " 0.00", " 0.00", " 0 00");
    // With the time at zero the two time labels move from hours and minutes, codes 13 and 14, to
    // minutes and seconds, codes 14 and 34, so 0 00 reads as no minutes and no seconds.
    EXPECT_EQ(TextCode(&TripWD, 0), 14) << "under an hour: minutes";
    EXPECT_EQ(TextCode(&TripWD, 1), 34) << "and seconds";
    ASSERT_EQ(wm_CloseTripData(db), KTX_SUCCESS);
}

} // namespace
