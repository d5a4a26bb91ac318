// The live tide and current icons: the level and sector pictures chosen for
// a station in both symbol sizes, the conditions under which the plain
// icons stay (damaged station data included), and the quarter-hourly
// request to the chart-draw task with its clock.
#include "frontend/features/fe_tcicons.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/tests/reference_compare.h"

#include "chart/chart_neighbours.h"
#include "chart/dam_icons.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fills the global station lists, asks for the icon of a station by its code and checks both the
// slot named in the answer and the pixels put into that slot, since the chosen picture is copied
// there and the image number stays 0. The request tests set the recalculation clock, run the
// cyclic check and then look at the queue and at the clock's new value. The picture tests draw
// whole lists onto the chart area and compare the view with reference images. Lists, rotation, fix
// copy and clock are globals, so the fixtures set them before each test.
constexpr int32_t kNormal = 1;
constexpr int32_t kLarge = 2;

// SetUp establishes the state in which live icons are shown: range 0.5, a fix, north up and a date
// in year 26. A test then changes one condition at a time, and a plain icon can be put down to
// that change.
class TideCurrentIcons : public FrontEndTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrontEndTest::SetUp());
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        db->status = db->previousStatus = FE_ST_PLAN;
        db->chartRange = 0.5;
        // Dates are day, month and year digits, two each, so this is 17 June of year 26; a leading
        // zero of the day is lost in the number.
        db->gpsDate = 170626.0;
        db->gpsTime = 120000.0;
        db->fixStatus = FE_FIX_OK;
        // The fix status kept with the station lists. The icons depend on this copy, while the
        // cyclic request is tested through db->fixStatus.
        TC_FixStat = FE_FIX_OK;
        RotInfo.on = 0;
        feTideInfoList = FeTideInfoList{};
        feCurrInfoList = FeCurrInfoList{};
        Size(kNormal);
    }
    // The symbol size and the lists are put back before the base class takes down the database
    // that Size writes to.
    void TearDown() override
    {
        Size(kNormal);
        feTideInfoList = FeTideInfoList{};
        feCurrInfoList = FeCurrInfoList{};
        FrontEndTest::TearDown();
    }

    // The setting, the chart area's dimensions and the rotation variables all depend on the symbol
    // size and have to change together; a test that set only one would mix two sizes.
    void Size(int32_t size)
    {
        pc_SetInt(db->settings, PC_OLD_EYES, size == kLarge ? FE_OLD_EYES_MAGNIFIED : 0);
        ASSERT_EQ(fe_setChartAreaDim(size), KTX_SUCCESS);
        fe_UpdateRotCharVar(size);
    }

    // Whether the slot holds picture `image` of the 4-bit set, recoloured
    // over the sea as the chart drawing shows it.
    bool Holds(uint8_t slot, const uint8_t* set, int32_t bytes, int32_t image) const
    {
        // A source byte holds two 4-bit pixels and each becomes a 16-bit colour, so the result
        // takes four bytes for each source byte, the length compared below.
        std::vector<uint8_t> expected(2 * static_cast<size_t>(bytes) * 2, 0);
        // The pictures of a set lie one after another, each `bytes` long, so the number times the
        // length finds the start.
        EXPECT_EQ(COL_XORBitmapColorValue(set + image * bytes, expected.data(), bytes,
                                          fe_PCONST_GetSeaColor(db->settings), 0xBDF7),
                  KTX_SUCCESS);
        const auto* data = fe_BitmapSlots[slot].data;
        return std::memcmp(data, expected.data(), 4 * static_cast<size_t>(bytes)) == 0;
    }

    // The list keeps its stations as rows of plain words, so the record is copied in as bytes.
    // Nothing here checks the count: callers stay within FE_TC_STATIONS.
    static void AddTide(const TcTideStation& station)
    {
        std::memcpy(feTideInfoList.stations[feTideInfoList.count++], &station, sizeof station);
    }
    static void AddCurrent(const TcCurrentStation& station)
    {
        std::memcpy(feCurrInfoList.stations[feCurrInfoList.count++], &station, sizeof station);
    }

    // The icon of a tide station known by its code only, as the chart
    // drawing asks for it.
    DaBitmap Tide(int32_t code, TcTideStation* filled = nullptr)
    {
        // Everything but the code is zero, so any other value found in the record afterwards was
        // copied from the list.
        TcTideStation station{};
        station.portCode = code;
        DaBitmap icon{};
        EXPECT_EQ(fe_GetDynamicTideInfo(db, &station, &icon), KTX_SUCCESS);
        if (filled) {
            *filled = station;
        }
        return icon;
    }
    DaBitmap Current(int32_t code)
    {
        // As for a tide: only the code is given, and direction and trend have to come from the
        // list.
        TcCurrentStation station{};
        station.portCode = code;
        DaBitmap icon{};
        EXPECT_EQ(fe_GetDynamicCurrentInfo(db, &station, &icon), KTX_SUCCESS);
        return icon;
    }

    // The plain icon of a kind (0 tides, 1 currents) in the size set.
    ::testing::AssertionResult Plain(const DaBitmap& icon, int32_t image) const
    {
        const bool large = pc_GetInt(db->settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED;
        const uint8_t slot = large ? TC_SLOT_STATION_LARGE : TC_SLOT_STATION;
        // The slot is checked first, because the pixels of another slot would say nothing about
        // this icon.
        if (icon.table != slot || icon.image != 0) {
            return ::testing::AssertionFailure() << "slot " << int{icon.table} << " image " << int{icon.image};
        }
        // Tides and currents use the same slot for their plain icons, so only its content tells
        // which of the two was drawn.
        const bool holds = large ? Holds(slot, Bitmap_30x30, FE_STATION30_BYTES, image)
                                 : Holds(slot, Bitmap_18x18, FE_STATION18_BYTES, image);
        return holds ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "another picture";
    }
};

// The level is four times the height above low water over the tidal range, cut and kept within 0
// to 3; a falling tide adds 4. With low 0.5 and high 2.5, 1.49 gives 1.98 and so picture 1, and
// 2.5 gives 4, shown as 3. A trend other than rising or falling, or a high water not above the
// low, gives the plain icon.
TEST_F(TideCurrentIcons, TheLevelOfATideStation)
{
    struct Case {
        const char* what;
        int32_t trend;
        double height, high, low;
        int32_t image;   // -1: the plain icon
    } const cases[] = {
        {"low water, rising", DRCH_TREND_RISING, 0.5, 2.5, 0.5, 0},
        {"a quarter up", DRCH_TREND_RISING, 1.0, 2.5, 0.5, 1},
        {"just below half", DRCH_TREND_RISING, 1.49, 2.5, 0.5, 1},
        {"half, rising", DRCH_TREND_RISING, 1.5, 2.5, 0.5, 2},
        {"high water: 4 shown as 3", DRCH_TREND_RISING, 2.5, 2.5, 0.5, 3},
        {"above high water", DRCH_TREND_RISING, 3.5, 2.5, 0.5, 3},
        {"below low water", DRCH_TREND_RISING, -1.0, 2.5, 0.5, 0},
        {"low water, falling", DRCH_TREND_FALLING, -0.6, 1.0, -0.6, 4},
        {"high water, falling", DRCH_TREND_FALLING, 1.0, 1.0, -0.6, 7},
        {"kind 1 (no trend)", DRCH_TREND_NONE, 1.5, 2.5, 0.5, -1},
        {"kind 0: not computed", DRCH_TREND_NOT_COMPUTED, 1.5, 2.5, 0.5, -1},
        {"kind 7 from the chart", 7, 1.5, 2.5, 0.5, -1},
        {"a negative kind", -3, 1.5, 2.5, 0.5, -1},
        {"flat: high at low", DRCH_TREND_RISING, 1.0, 1.0, 1.0, -1},
        {"high below low", DRCH_TREND_FALLING, 1.0, 0.5, 2.5, -1},
    };
    for (int32_t size : {kNormal, kLarge}) {
        ASSERT_NO_FATAL_FAILURE(Size(size));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (size == kLarge ? ", large" : ""));
            feTideInfoList = FeTideInfoList{};
            // Another station comes first, so the right record is found only by comparing codes,
            // not by taking the head of the list.
            AddTide({40, 1, 0.0, 0.0, 0.0, 1, 1});
            AddTide({41, c.trend, c.height, c.high, c.low, 120, 200});
            TcTideStation station{};
            const DaBitmap icon = Tide(41, &station);
            EXPECT_EQ(station.trend, c.trend) << "the list's record copied";
            EXPECT_EQ(station.height, c.height);
            EXPECT_EQ(station.x, 120);
            EXPECT_EQ(station.y, 200);
            if (c.image < 0) {
                EXPECT_TRUE(Plain(icon, 0));
                // The remaining checks are about the live slot, which a plain icon does not use.
                continue;
            }
            // Each symbol size has a slot of its own for the levels, apart from the slot of the
            // plain icon.
            const uint8_t slot = size == kLarge ? TC_SLOT_LEVEL_LARGE : TC_SLOT_LEVEL;
            EXPECT_EQ(icon.table, slot);
            EXPECT_EQ(icon.image, 0);
            EXPECT_EQ(icon.zoomX, 1);
            EXPECT_EQ(icon.zoomY, 1);
            EXPECT_TRUE(size == kLarge ? Holds(slot, Bitmap_52X34, FE_LEVEL52_BYTES, c.image)
                                       : Holds(slot, Bitmap_26x17, FE_LEVEL26_BYTES, c.image));
        }
    }
    // A station missing from the list keeps its own record and the plain
    // icon.
    feTideInfoList = FeTideInfoList{};
    // The list is all zeros and holds no code 99. The lookup has to end without a match, whatever
    // the count says, and leave the caller's record alone. The size is still the large one from
    // the loop, which Plain reads from the settings.
    feTideInfoList.count = FE_TC_STATIONS + 5;   // a count beyond the list
    TcTideStation station{};
    station.portCode = 99;
    DaBitmap icon{};
    ASSERT_EQ(fe_GetDynamicTideInfo(db, &station, &icon), KTX_SUCCESS);
    EXPECT_EQ(station.trend, 0);
    EXPECT_TRUE(Plain(icon, 0));
}

// The chart's rotation is taken off the direction, and the rest falls into one of 16 sectors of
// 22.5 degrees centred on north: 11.25 is added before the division. 90 gives 101.25 / 22.5 = 4;
// on a chart turned 270 it becomes 180 and so 8. A falling trend adds 16 for the outline pictures:
// 225 gives 10 + 16 = 26.
TEST_F(TideCurrentIcons, TheSectorOfACurrentStation)
{
    struct Case {
        const char* what;
        int32_t trend;
        double direction;
        double rotation;   // < 0: north up
        int32_t image;     // -1: the plain icon
    } const cases[] = {
        {"north", DRCH_TREND_RISING, 0.0, -1, 0},
        {"just before the first boundary", DRCH_TREND_RISING, 11.24, -1, 0},
        {"at the first boundary", DRCH_TREND_RISING, 11.25, -1, 1},
        {"east", DRCH_TREND_RISING, 90.0, -1, 4},
        {"just west of north", DRCH_TREND_RISING, 359.0, -1, 0},
        {"north-north-west", DRCH_TREND_RISING, 337.5, -1, 15},
        {"east, outline", DRCH_TREND_FALLING, 90.0, -1, 20},
        {"south-west, outline", DRCH_TREND_FALLING, 225.0, -1, 26},
        {"east on a chart turned 90", DRCH_TREND_RISING, 90.0, 90.0, 0},
        {"east on a chart turned 270", DRCH_TREND_RISING, 90.0, 270.0, 8},
        {"west on a chart turned 180", DRCH_TREND_RISING, 270.0, 180.0, 4},
        {"a direction beyond a turn", DRCH_TREND_RISING, 720.0 + 45.0, -1, 2},
        {"kind 1", DRCH_TREND_NONE, 90.0, -1, -1},
        {"kind 0: not computed", DRCH_TREND_NOT_COMPUTED, 90.0, -1, -1},
        {"kind 9 from the chart", 9, 90.0, -1, -1},
    };
    for (int32_t size : {kNormal, kLarge}) {
        ASSERT_NO_FATAL_FAILURE(Size(size));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (size == kLarge ? ", large" : ""));
            // The table's negative angle stands for rotation switched off; an angle of 0 or more
            // switches it on.
            RotInfo.on = c.rotation >= 0 ? 1 : 0;
            RotInfo.angle = c.rotation >= 0 ? c.rotation : 0.0;
            feCurrInfoList = FeCurrInfoList{};
            AddCurrent({50, c.trend, c.direction, 1.2, 30, 40});
            const DaBitmap icon = Current(50);
            if (c.image < 0) {
                EXPECT_TRUE(Plain(icon, 1));
                continue;
            }
            const uint8_t slot = size == kLarge ? TC_SLOT_ARROW_LARGE : TC_SLOT_ARROW;
            EXPECT_EQ(icon.table, slot);
            EXPECT_EQ(icon.image, 0);
            EXPECT_TRUE(size == kLarge ? Holds(slot, Bitmap_98x98, FE_ARROW98_BYTES, c.image)
                                       : Holds(slot, Bitmap_50x50, FE_ARROW50_BYTES, c.image));
        }
    }
    // The rotation state is global and TearDown does not reset it.
    RotInfo.on = 0;
}

// Live icons need a range of at most 1.0, no goto-nearest result, a fix at the time the list was
// copied, and a year from 01 to 50. A fix without time is enough. The year is the last two digits:
// 10151 is 1 January of year 51 and fails, 311250 passes.
TEST_F(TideCurrentIcons, WhenThePlainIconsStay)
{
    struct Case {
        const char* what;
        double range;
        int32_t gnMode;
        int32_t fixAtCopy;
        double date;
        bool live;
    } const cases[] = {
        {"close range with a fix", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 170626.0, true},
        {"a range of 1.0", 1.0, FE_GN_NO_RESULT, FE_FIX_OK, 170626.0, true},
        {"a range above 1.0", 1.01, FE_GN_NO_RESULT, FE_FIX_OK, 170626.0, false},
        {"a goto-nearest result shown", 0.5, 2, FE_FIX_OK, 170626.0, false},
        {"no fix at the list's copy", 0.5, FE_GN_NO_RESULT, FE_FIX_NONE, 170626.0, false},
        {"a fix without time", 0.5, FE_GN_NO_RESULT, FE_FIX_OK_NO_TIME, 170626.0, true},
        {"the year 2001", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 10101.0, true},
        {"the year 2038", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 170638.0, true},
        {"the year 2050", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 311250.0, true},
        {"the year 2051", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 10151.0, false},
        {"the year 2000", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 10100.0, false},
        {"no date", 0.5, FE_GN_NO_RESULT, FE_FIX_OK, 0.0, false},
    };
    // Both stations have a trend and valid data, so on their own they would get live icons in
    // every row; only the row's conditions can turn them plain.
    AddTide({7, DRCH_TREND_RISING, 2.5, 2.5, 0.5, 0, 0});
    AddCurrent({8, DRCH_TREND_RISING, 90.0, 1.0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->chartRange = c.range;
        db->gnSearch.mode = c.gnMode;
        TC_FixStat = c.fixAtCopy;
        db->gpsDate = c.date;
        // The two plain icons share a slot: each is looked at as drawn.
        const DaBitmap tide = Tide(7);
        // The slot alone is enough here, as the pictures themselves are covered by the level and
        // sector tests.
        if (c.live) {
            EXPECT_EQ(tide.table, TC_SLOT_LEVEL);
        } else {
            EXPECT_TRUE(Plain(tide, 0));
        }
        const DaBitmap current = Current(8);
        if (c.live) {
            EXPECT_EQ(current.table, TC_SLOT_ARROW);
        } else {
            EXPECT_TRUE(Plain(current, 1));
        }
    }
    db->gnSearch.mode = FE_GN_NO_RESULT;
}

// Adds the clock of the recalculation. With the time reference off, the GPS time set by a test is
// the time sent, without conversion.
class TideCurrentRequest : public TideCurrentIcons {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TideCurrentIcons::SetUp());
        // The receiver's UTC is the time shown.
        pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_OFF);
    }
    // The recalculation due now.
    static uint32_t Due()
    {
        // Puts the moment one tick into the past, so the next check counts it as reached, and
        // returns the tick read for the later comparison.
        const uint32_t now = KTX_Retrieve_Clock();
        TideCurrentLastCalTime = now - 1;
        return now;
    }
    // The clock set 15 minutes after a moment between the two ticks.
    static void ExpectQuarterAfter(uint32_t before, uint32_t after)
    {
        // The difference is taken unsigned and then read as signed, so the order of two ticks
        // comes out right even when the counter wraps between them.
        EXPECT_GE(static_cast<int32_t>(TideCurrentLastCalTime - (before + TC_RECALCULATION_TICKS)), 0);
        EXPECT_LE(static_cast<int32_t>(TideCurrentLastCalTime - (after + TC_RECALCULATION_TICKS)), 0);
    }
};

// The clock runs at 100 ticks a second. From 10:07:30 to 10:15:00 is 450 seconds, so 45000 ticks;
// exactly on a quarter the full 900 seconds are waited, never zero.
TEST_F(TideCurrentRequest, TheNextQuarterHourOfTheGpsTime)
{
    const struct {
        double time;
        uint32_t ticks;
    } cases[] = {
        {100730.0, 45000}, {101500.0, 90000}, {101459.0, 100}, {0.0, 90000}, {235959.0, 100},
        {246000.0, 90000},   // a time that does not convert counts as midnight
    };
    for (const auto& c : cases) {
        db->gpsTime = c.time;
        ASSERT_EQ(fe_SetTideCurrentCyclicTime(1000), KTX_SUCCESS);
        EXPECT_EQ(TideCurrentLastCalTime, 1000 + c.ticks) << c.time;
    }
    db->gpsTime = 100730.0;
    // The start lies 256 ticks before the wrap, so the sum passes zero and ends at 44744; the
    // expected value wraps in the same unsigned arithmetic.
    ASSERT_EQ(fe_SetTideCurrentCyclicTime(0xFFFFFF00u), KTX_SUCCESS);
    EXPECT_EQ(TideCurrentLastCalTime, 0xFFFFFF00u + 45000) << "across the counter's wrap";
}

// Every field gets a value of its own, so two fields exchanged in the request would be noticed.
TEST_F(TideCurrentRequest, TheRequestWhenDue)
{
    db->chartRange = 0.75;
    db->gpsDate = 170638.0;
    db->gpsTime = 123456.0;
    // The fraction shows how the offset becomes a whole number: it is cut towards zero, to -13000,
    // where rounding would give -13001.
    pc_SetDouble(db->settings, PC_TIME_OFFSET, -13000.7);
    db->portServicesContext.slot = 157;
    db->portServicesContext.filter = 9;
    // Cleared first, so that its equality with the port services context below proves that the
    // check copied it.
    bpTableContext = BPContext{};
    const uint32_t before = Due();
    ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(db), KTX_SUCCESS);
    const uint32_t after = KTX_Retrieve_Clock();
    const std::optional<DrwData> request = TakeOtherDrawRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(drch_RequestField(&*request, DrchField::Type), 1);
    EXPECT_EQ(drch_RequestCommand(&*request), DRCH_REFRESH);
    EXPECT_EQ(request->bytes[4], 'R') << "the command at the body's start";
    EXPECT_EQ(drch_RequestRange(&*request), 0.75);
    EXPECT_EQ(drch_RequestField(&*request, DrchField::Date), 170638);
    EXPECT_EQ(drch_RequestField(&*request, DrchField::Time), 123456);
    EXPECT_EQ(drch_RequestField(&*request, DrchField::TimeOffset), -13000);
    EXPECT_EQ(std::memcmp(&bpTableContext, &db->portServicesContext, sizeof bpTableContext), 0)
        << "the directory the task reads the stations' names from";
    ExpectQuarterAfter(before, after);
    EXPECT_FALSE(TakeOtherDrawRequest().has_value()) << "one request";

    // Not yet due, or without a fix: nothing, and the clock stays.
    const uint32_t later = KTX_Retrieve_Clock() + 50000;
    // With a full fix only the clock, set 50000 ticks ahead, holds the request back. In the other
    // two rows the clock is due and the fix status holds it back; a fix without time is not enough
    // here, though the live icons accept it.
    for (int32_t fix : {FE_FIX_OK, FE_FIX_OK_NO_TIME, FE_FIX_NONE}) {
        TideCurrentLastCalTime = fix == FE_FIX_OK ? later : KTX_Retrieve_Clock() - 1;
        const uint32_t kept = TideCurrentLastCalTime;
        db->fixStatus = fix;
        ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(db), KTX_SUCCESS);
        EXPECT_EQ(TideCurrentLastCalTime, kept) << fix;
        EXPECT_FALSE(TakeOtherDrawRequest().has_value()) << fix;
    }
}

// The time reads as hour 25, minute 61. The date is still good and is sent unchanged, with only
// the time replaced by 0.
TEST_F(TideCurrentRequest, ATimeThatDoesNotConvertIsSentAsMidnight)
{
    db->gpsDate = 10101.0;
    db->gpsTime = 256100.0;
    Due();
    ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(db), KTX_SUCCESS);
    const std::optional<DrwData> request = TakeOtherDrawRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(drch_RequestField(&*request, DrchField::Date), 10101);
    EXPECT_EQ(drch_RequestField(&*request, DrchField::Time), 0);
}

// Years 51, 69, 70 and 00 lie outside the data; 329926 has a year inside it but names day 32 of
// month 99. The clock moves on all the same, so the check is not repeated on every pass.
TEST_F(TideCurrentRequest, DatesWithoutDataSendNothingAndWaitAQuarter)
{
    for (double date : {10151.0, 10169.0, 10170.0, 0.0, 329926.0}) {
        SCOPED_TRACE(date);
        db->gpsDate = date;
        const uint32_t before = Due();
        ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(db), KTX_SUCCESS);
        ExpectQuarterAfter(before, KTX_Retrieve_Clock());
        EXPECT_FALSE(TakeOtherDrawRequest().has_value());
    }
}

TEST_F(TideCurrentRequest, AFullQueueWaitsAQuarterAFailedSendRetriesAtOnce)
{
    // With the task running the queue would be emptied while the test fills it.
    StopDrawTask();
    DrwData filler{};
    drch_SetRequestField(&filler, DrchField::Type, 1);
    int32_t sent = 0;
    // Sends without waiting until one is refused. The limit ends the loop if the queue never
    // fills, and the two assertions below make sure that it stopped because it was full.
    while (Send_To_Queue(KTX_Q_DRAWCH, &filler, 0) == KTX_SUCCESS && sent < 10000) {
        ++sent;
    }
    ASSERT_GT(sent, 0);
    ASSERT_LT(sent, 10000);
    uint32_t before = Due();
    // A full queue is reported to the caller, yet the clock has already been moved on a quarter.
    EXPECT_EQ(fe_CheckTCCyclicInfoCaliculations(db), KTX_NOT_AVAILABLE);
    ExpectQuarterAfter(before, KTX_Retrieve_Clock());
    // Empties the queue without waiting, so the next part fails for its own reason and not because
    // the queue is full.
    for (DrwData drained{}; Receive_From_Queue(KTX_Q_DRAWCH, &drained, 0) == KTX_SUCCESS;) {
    }

    // A queue that cannot be sent to at all.
    const int queue = KTX_Queues_Table[KTX_Q_DRAWCH];
    KTX_Queues_Table[KTX_Q_DRAWCH] = -1;
    before = Due();
    const KtxStatus failed = fe_CheckTCCyclicInfoCaliculations(db);
    // Put back before the first expectation, so the table is whole again whatever the result was.
    KTX_Queues_Table[KTX_Q_DRAWCH] = queue;
    EXPECT_EQ(failed, KTX_ERR_SEND);
    // The clock keeps the past moment that Due gave it, so the request is still due.
    EXPECT_EQ(TideCurrentLastCalTime, before - 1) << "asked again on the next pass";
}

// The pictures of the live icons over the sea, as the chart drawing places
// them on the chart area.
class TideCurrentPictures : public TideCurrentIcons {
protected:
    // Draws the tides first and the currents after them on a chart area cleared to the sea colour,
    // then compares the view with the named reference image.
    void Picture(const std::string& name)
    {
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings)), KTX_SUCCESS);
        db->gnSearch = FeGNSearch{};
        // Any goto-nearest result would turn the icons plain, so the search is emptied and its
        // mode set explicitly.
        db->gnSearch.mode = FE_GN_NO_RESULT;
        ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
        ASSERT_EQ(fe_DisplayCurrIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
        const Rgb565Image area = scr_SurfaceImage(&ChRotAreaGC);
        Rgb565Image view{240, 320, {}};
        // Takes the last 320 rows of the surface and the first 240 pixels of each: the part that
        // makes up the view.
        for (int32_t row = area.height - 320; row < area.height; ++row) {
            const auto first = area.pixels.begin() + row * area.width;
            view.pixels.insert(view.pixels.end(), first, first + 240);
        }
        const std::string references = std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference";
        fe_CompareWithReference(view, references, "tcicons-picture-failures", name);
    }
};

TEST_F(TideCurrentPictures, LevelsAndArrowsNormal)
{
    // Rising levels 0-3 on the top row, falling below; then the arrows of
    // every other sector, filled and in outline.
    for (int32_t i = 0; i < 8; ++i) {
        // Gives 0.6, 1.1, 1.6 and 2.1, which fall into levels 0 to 3; the extra 0.1 keeps each off
        // the boundary, where a rounding error could change the picture.
        const double height = 0.5 + 0.5 * (i % 4) + 0.1;
        AddTide({100 + i, i < 4 ? DRCH_TREND_RISING : DRCH_TREND_FALLING, height, 2.5, 0.5, 30 + 60 * (i % 4),
                 300 - 30 * (i / 4)});
    }
    // Steps of 45 degrees use every other sector, 0 to 14. Columns 58 pixels apart leave room
    // between arrows 50 wide.
    for (int32_t i = 0; i < 16; ++i) {
        AddCurrent({200 + i, i < 8 ? DRCH_TREND_RISING : DRCH_TREND_FALLING, 45.0 * (i % 8), 1.0,
                    5 + 58 * (i % 4), 210 - 55 * (i / 4)});
    }
    ASSERT_NO_FATAL_FAILURE(Picture("tcicons_normal"));
}

TEST_F(TideCurrentPictures, LevelsAndArrowsLarge)
{
    ASSERT_NO_FATAL_FAILURE(Size(kLarge));
    // The same eight levels as in the normal size, with columns 58 and rows 45 apart for pictures
    // of 52 by 34.
    for (int32_t i = 0; i < 8; ++i) {
        const double height = 0.5 + 0.5 * (i % 4) + 0.1;
        AddTide({100 + i, i < 4 ? DRCH_TREND_RISING : DRCH_TREND_FALLING, height, 2.5, 0.5, 5 + 58 * (i % 4),
                 275 - 45 * (i / 4)});
    }
    // Only four arrows of 98 pixels fit, two by two. The directions 0, 135, 270 and 405 give
    // sectors 0 and 6 filled, then 12 and 2 in outline, the last one after a full turn is taken
    // off.
    for (int32_t i = 0; i < 4; ++i) {
        AddCurrent({200 + i, i < 2 ? DRCH_TREND_RISING : DRCH_TREND_FALLING, 135.0 * i, 1.0, 10 + 120 * (i % 2),
                   115 - 105 * (i / 2)});
    }
    ASSERT_NO_FATAL_FAILURE(Picture("tcicons_large"));
}

} // namespace
