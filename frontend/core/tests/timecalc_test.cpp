// Packed times and dates: offsets with carries, time zones, days added to
// dates, local date and time, and the date text.
#include "frontend/core/fe_statusbar.h"

#include "frontend/core/fe_settings.h"
#include "frontend/fe_langtables.h"
#include "ui/cl_lang.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks arithmetic on times and dates packed into a double, where 123456 is 12:34:56 and 140307
// is 14 March 07. Time sums give the wrapped time together with a day carry, and the date tests
// follow a day count over month and year ends. Local date and time join the two, because the carry
// of the time sum moves the date. The text test loads language tables first, since the month names
// come from the current language.
TEST(PackedTime, OffsetsCarryByTheFloor)
{
    struct Case {
        double time;
        double offset;
        double expected;
        int32_t carry;
    };
    const Case cases[] = {
        {233000.0, 10000.0, 3000.0, 1},      // 23:30:00 + 01:00:00
        {1500.0, -3000.0, 234500.0, -1},     // 00:15:00 - 00:30:00
        {120030.0, -30.0, 120000.0, 0},
        {120030.0, -90.0, 115900.0, 0},      // -90 reads as -0:00:90: 30 - 90 = -60 seconds
        {0.0, -33000.0, 203000.0, -1},       // -3:30:00
        {235959.0, 1.0, 0.0, 1},
        {101010.0, 0.0, 101010.0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at values that no row expects, so a call that leaves one of them
        // unwritten fails the row.
        double out = -1;
        int32_t carry = 7;
        fe_TD_AddTimeOffsetToTime(c.time, c.offset, &out, &carry);
        EXPECT_DOUBLE_EQ(out, c.expected) << c.time << " + " << c.offset;
        EXPECT_EQ(carry, c.carry) << c.time << " + " << c.offset;
    }
}

TEST(PackedTime, MinusSixtySecondsGivesZeroAndCarryMinusOne)
{
    double out = -1;
    int32_t carry = 0;
    // Sixty is one more than the seconds field normally holds, but it still counts as a full
    // minute: midnight less a minute is 23:59:00 of the day before.
    fe_TD_AddTimeOffsetToTime(0.0, -60.0, &out, &carry);   // -0:00:60
    EXPECT_DOUBLE_EQ(out, 235900.0);
    EXPECT_EQ(carry, -1);
    fe_TD_AddTimeOffsetToTime(30.0, -30.0, &out, &carry);
    EXPECT_DOUBLE_EQ(out, 0.0);
    EXPECT_EQ(carry, 0);
}

TEST(PackedTime, SumsOfOffsetsKeepTheSignInEveryComponent)
{
    // Minus 3:30 plus 1:00 is minus 2:30, packed as -23000. Minus 30 minutes twice makes a full
    // hour, so the minutes carry into the hours and give -10000.
    EXPECT_DOUBLE_EQ(fe_TD_AddTimeOffsets(-33000.0, 10000.0), -23000.0);
    EXPECT_DOUBLE_EQ(fe_TD_AddTimeOffsets(-3000.0, -3000.0), -10000.0);
    EXPECT_DOUBLE_EQ(fe_TD_AddTimeOffsets(233000.0, 10000.0), 243000.0) << "no wrap at 24 hours";
    double out = 0;
    int32_t carry = 0;
    fe_TD_ClockCounter(220000.0, 10000.0, 13000.0, &out, &carry);
    EXPECT_DOUBLE_EQ(out, 3000.0);
    EXPECT_EQ(carry, 1);
    EXPECT_DOUBLE_EQ(fe_TD_BuildTime(12, 34, 56), 123456.0);
    EXPECT_DOUBLE_EQ(fe_TD_BuildDate(14, 3, 7), 140307.0);
    // Seconds are dropped on the way to minutes: 12:34:56 is 754 minutes, and 754 goes back to
    // 12:34:00.
    EXPECT_EQ(fe_FETimeMins(123456.0), 12 * 60 + 34);
    EXPECT_DOUBLE_EQ(fe_MinsFETime(12 * 60 + 34), 123400.0);
}

TEST(PackedTime, TimeZonesByLongitude)
{
    const std::pair<double, double> cases[] = {
        {-180.0, -120000.0}, {-172.5, -120000.0}, {-172.4, -110000.0}, {0.0, 0.0},
        {7.5, 0.0},          {7.6, 10000.0},      {180.0, 120000.0},
    };
    for (const auto& [longitude, hours] : cases) {
        // The function takes the longitude shifted to 0 to 360. Zones are 15 degrees wide around
        // each full hour, and an edge belongs to the zone west of it: 7.5 is still zone 0, 7.6 is
        // plus one hour.
        EXPECT_DOUBLE_EQ(fe_TD_GetTimeZoneOffset(longitude + 180.0), hours) << longitude;
    }
}

TEST(PackedDate, DaysAcrossMonthsAndYears)
{
    struct Case {
        double date;
        int32_t days;
        double expected;
    };
    const Case cases[] = {
        {311299.0, 1, 10100.0},     // 31 December 99 + 1: 1 January 00
        {10300.0, -1, 290200.0},    // 1 March 00 - 1: 29 February 00
        {10301.0, -1, 280201.0},    // 1 March 01 - 1: 28 February 01
        {10100.0, -1, 311299.0},
        {280204.0, 1, 290204.0},
        {150607.0, 0, 150607.0},
        {10107.0, 365, 10108.0},
        {10108.0, -365, 10107.0},
        {311207.0, 32, 10208.0},
        {451307.0, 1, 20107.0},     // month 13 reads as 1, day 45 as 1
    };
    for (const Case& c : cases) {
        // The new date is both written through the pointer and returned, so the call works on a
        // copy and both are compared.
        double date = c.date;
        EXPECT_DOUBLE_EQ(fe_ApplyDaysToDate(&date, c.days), c.expected) << c.date << " " << c.days;
        EXPECT_DOUBLE_EQ(date, c.expected);
    }
}

TEST(PackedDate, LocalDateAndTime)
{
    double date = 0, time = 0;
    EXPECT_DOUBLE_EQ(fe_TD_CalcLocalTimeAndDate(311299.5, 233000.0, 10000.0, &date, &time), 10100.0);
    EXPECT_DOUBLE_EQ(time, 3000.0);
    fe_TD_CalcLocalTimeAndDate(10300.0, 1000.0, -33000.0, &date, &time);
    EXPECT_DOUBLE_EQ(date, 290200.0);
    EXPECT_DOUBLE_EQ(time, 204000.0);

    static uint8_t settings[PCONST_MAX_SIZE];
    fe_SetConstPageDefaults(settings);
    FrontEndDBase db{};
    db.settings = settings;
    db.gpsDate = 311299.0;
    db.gpsTime = 233000.0;
    pc_SetDouble(settings, PC_TIME_OFFSET, 10000.0);
    pc_SetInt(settings, PC_TIME_REFERENCE, PCONST_OFF);
    ASSERT_EQ(fe_LocalDateTime(&db, &date, &time), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(date, 311299.0) << "UTC shown";
    EXPECT_EQ(db.dateShift, 0);
    pc_SetInt(settings, PC_TIME_REFERENCE, PCONST_ON);
    ASSERT_EQ(fe_LocalDateTime(&db, &date, &time), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(date, 10100.0);
    EXPECT_DOUBLE_EQ(time, 3000.0);
    EXPECT_EQ(db.dateShift, 1);
    // The call before left 1 here. Cleared, it shows that a GPS date of 0 sets no shift, although
    // 23:30 plus one hour still passes midnight.
    db.dateShift = 0;
    db.gpsDate = 0.0;
    fe_LocalDateTime(&db, &date, &time);
    EXPECT_EQ(db.dateShift, 0) << "no GPS date yet";
}

TEST(PackedDate, Text)
{
    cl_Reset();
    ASSERT_EQ(cl_AddLanguage(fe_LanguageTables[0], 762), KTX_SUCCESS);
    // Languages are chosen by the order in which they were added: table 3 comes second and is
    // language 1 below.
    ASSERT_EQ(cl_AddLanguage(fe_LanguageTables[3], 762), KTX_SUCCESS);
    ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    char text[16];
    EXPECT_EQ(fe_DateToString(140307.0, text), KTX_SUCCESS);
    EXPECT_EQ(std::string(text), "14 Mar 07");
    EXPECT_EQ(fe_DateToString(10100.0, text), KTX_SUCCESS);
    EXPECT_EQ(std::string(text), "1 Jan 00");
    EXPECT_EQ(fe_DateToString(0.0, text), FE_NO_DATE);
    EXPECT_EQ(std::string(text), "-- --- --");
    ASSERT_EQ(cl_SetLanguage(1), KTX_SUCCESS);
    fe_DateToString(11207.0, text);
    EXPECT_EQ(std::string(text), "1 Dez 07");
    cl_Reset();
}

} // namespace
