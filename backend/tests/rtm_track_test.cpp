// Packed tracks: pen-downs, displacements with their carried remainder, the
// 180th meridian, FIFO discards, scans and index conversions.
#include "backend/rtm.h"
#include "backend/tests/rtm_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int32_t kY = 5000000;  // about 41 degrees north

// What one store call answered.
struct Stored {
    KtxStatus result = 0;
    int16_t index = -1;
    int32_t count = -1;
    NvMeterPos positions[RTM_REPORTED_POSITIONS] = {};
    int32_t discardedCount = -1;
    NvMeterPos discarded[RTM_REPORTED_POSITIONS] = {};
};

// Starts a segment without a date, time or properties. The result is handed back unchecked,
// because many tests expect a refusal.
Stored Start(RtmTestPage& page, int32_t x, int32_t y)
{
    Stored s;
    s.result = rtm_TRAK_StartTracking(page.data(), x, y, nullptr, nullptr, nullptr, &s.index, &s.count,
                                      s.positions, &s.discardedCount, s.discarded);
    return s;
}

// Appends to the newest segment. As with Start, a caller that ignores the result also ignores a
// refusal.
Stored Add(RtmTestPage& page, int32_t x, int32_t y)
{
    Stored s;
    s.result = rtm_TRAK_AppendPoint(page.data(), x, y, &s.index, &s.count, s.positions, &s.discardedCount,
                                    s.discarded);
    return s;
}

// Every point by sequential index.
std::vector<NvMeterPos> Points(RtmTestPage& page)
{
    // Reads across segments, so the list runs from the oldest pen-down to the newest point of the
    // track.
    std::vector<NvMeterPos> points;
    for (int32_t i = 0; i < page.header().count; ++i) {
        NvMeterPos p = {};
        EXPECT_EQ(rtm_TKSI_GetTrkPointPos(page.data(), i, &p), KTX_SUCCESS);
        points.push_back(p);
    }
    return points;
}

// The points of a segment by scanning.
std::vector<NvMeterPos> Scan(RtmTestPage& page, int32_t segment)
{
    std::vector<NvMeterPos> points;
    // No handle and step 0 begin a scan. Both variables belong to the caller, and the store moves
    // them on from call to call.
    uint32_t cursor = RTM_NO_HANDLE;
    int16_t step = 0;
    int16_t count = -1;
    NvMeterPos position = {};
    KtxStatus result = rtm_TRAK_ScanTrackSegment(page.data(), segment, &cursor, &step, &count, &position);
    EXPECT_TRUE(result == KTX_SUCCESS || result == RTM_SCAN_END) << std::hex << result;
    // The first call gives the pen-down even when it already answers RTM_SCAN_END, as it does for
    // a segment without displacements. Its point is therefore taken in either case.
    points.push_back(position);
    while (result == KTX_SUCCESS) {
        result = rtm_TRAK_ScanTrackSegment(page.data(), segment, &cursor, &step, &count, &position);
        // A later RTM_SCAN_END brings no point. A segment with 3 displacements takes five calls:
        // four with a point and one that ends the scan.
        if (result == KTX_SUCCESS) {
            points.push_back(position);
        }
    }
    EXPECT_EQ(result, RTM_SCAN_END);
    // At the end the cursor is back at RTM_NO_HANDLE, so one more call would begin the segment
    // again.
    EXPECT_EQ(cursor, RTM_NO_HANDLE);
    // The count is that of the displacements; the pen-down comes on top.
    EXPECT_EQ(static_cast<int>(points.size()), count + 1);
    return points;
}

double Length(RtmTestPage& page, int32_t segment)
{
    // Negative, so a length that was not written cannot pass for a real one.
    double length = -1;
    EXPECT_EQ(rtm_TKSD_GetSegmentLength(page.data(), segment, &length), KTX_SUCCESS);
    return length;
}

// The length of one leg straight from the navigation maths, the measure for the lengths that the
// store keeps. The sign of the range is dropped.
double Leg(NvMeterPos from, NvMeterPos to)
{
    NvRngBrg leg = {};
    EXPECT_EQ(nv_CalcRngBrg(&from, &to, 0.0, &leg), KTX_SUCCESS);
    return std::fabs(leg.range);
}

// Distance in x the short way round. From 20038000 to -20038000 the plain difference is 40076000,
// past half the way round, so the result is 40076600 - 40076000 = 600.
int64_t AroundX(int64_t a, int64_t b)
{
    int64_t d = std::llabs(a - b);
    return d > 20038300 ? 40076600 - d : d;
}

// Follows one track from a line without a track header to its first pen-down, and checks what is
// refused at each stage.
TEST(RtmTrack, HeaderAndPenDown)
{
    const int32_t size = trackPageBytes(40);
    // Built by hand, because linePage would add the track header whose absence is tested first.
    RtmTestPage bare(size);
    rtm_InitPage(bare.data(), size);
    rtm_InitLine(bare.data(), RTM_LINE_TRACK);
    Stored s = Start(bare, 1, 2);
    EXPECT_EQ(s.result, RTM_ERR_NO_TRACK_HEADER);
    EXPECT_EQ(s.count, 0);  // the pairs are filled before the checks
    EXPECT_EQ(s.positions[7].x, RTM_NONE);
    EXPECT_EQ(s.discardedCount, 0);
    int32_t flag = -1;
    EXPECT_EQ(rtm_TRAK_CheckRoomForPenDown(bare.data(), &flag), RTM_ERR_NO_TRACK_HEADER);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(rtm_TRAK_GetPercentUsed(bare.data(), &flag), RTM_ERR_NO_TRACK_HEADER);
    // This check works without a track header, unlike the one for a pen-down, so its yes does not
    // mean that a point can be stored yet.
    EXPECT_EQ(rtm_TRAK_CheckRoomForTrackPoint(bare.data(), &flag), KTX_SUCCESS);
    EXPECT_EQ(flag, 1);

    EXPECT_EQ(rtm_TRAK_InitTrack(bare.data()), KTX_SUCCESS);
    RtmPageHeader h = bare.header();
    EXPECT_EQ(h.first, 60u);
    // The two headers take 60 + 120 bytes, so 196 of the 376 are left for segments and
    // displacements.
    EXPECT_EQ(h.freeBytes, static_cast<uint32_t>(size - 180));
    const std::vector<uint8_t> zeros(20, 0);
    // The buffer was filled with a pattern, so these zeros were written by the set-up.
    EXPECT_EQ(std::vector<uint8_t>(bare.bytes.begin() + 60, bare.bytes.begin() + 80), zeros);
    // Set up again while empty: the same header, no bytes lost.
    EXPECT_EQ(rtm_TRAK_InitTrack(bare.data()), KTX_SUCCESS);
    EXPECT_EQ(bare.header().freeBytes, h.freeBytes);
    // A point needs a segment to belong to, and there has been no pen-down yet.
    EXPECT_EQ(Add(bare, 1, 1).result, RTM_EMPTY);

    const uint8_t date[3] = {1, 2, 13};
    const uint8_t time[3] = {10, 20, 30};
    const int16_t properties = 0x0102;
    int16_t index = -1;
    // The date comes before the time here; the calls that read or set them take the time first.
    EXPECT_EQ(rtm_TRAK_StartTracking(bare.data(), 1000, kY, date, time, &properties, &index, nullptr, nullptr,
                                     nullptr, nullptr),
              KTX_SUCCESS);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(bare.header().count, 1);
    // A pen-down takes 36 bytes, with or without points after it.
    EXPECT_EQ(bare.header().freeBytes, h.freeBytes - 36);
    NvMeterPos position = {};
    EXPECT_EQ(rtm_TKSD_GetPenDownPos(bare.data(), 0, &position), KTX_SUCCESS);
    EXPECT_TRUE(position == (NvMeterPos{1000, kY}));
    int16_t word = 0;
    EXPECT_EQ(rtm_TKSD_GetPenDownProps(bare.data(), 0, &word), KTX_SUCCESS);
    EXPECT_EQ(word, 0x0102);
    uint8_t outDate[3] = {};
    uint8_t outTime[3] = {};
    EXPECT_EQ(rtm_TKSD_GetPenDownTimeDate(bare.data(), 0, outTime, outDate), KTX_SUCCESS);
    EXPECT_EQ(std::memcmp(outDate, date, 3), 0);
    EXPECT_EQ(std::memcmp(outTime, time, 3), 0);
    EXPECT_EQ(rtm_TKSD_SetPenDownProps(bare.data(), 0, -7), KTX_SUCCESS);
    // Packed words with byte 0 the low byte, as for points: the time reads back as 23, 59, 1 and
    // the date as 29, 2, 12.
    EXPECT_EQ(rtm_TKSD_SetPenDownTimeDate(bare.data(), 0, 23 | 59 << 8 | 1 << 16, 29 | 2 << 8 | 12 << 16),
              KTX_SUCCESS);
    EXPECT_EQ(rtm_TKSD_GetPenDownProps(bare.data(), 0, &word), KTX_SUCCESS);
    EXPECT_EQ(word, -7);
    EXPECT_EQ(rtm_TKSD_GetPenDownTimeDate(bare.data(), 0, outTime, nullptr), KTX_SUCCESS);
    EXPECT_EQ(rtm_TKSD_GetPenDownTimeDate(bare.data(), 0, nullptr, outDate), KTX_SUCCESS);
    EXPECT_EQ(std::vector<int>(outTime, outTime + 3), (std::vector<int>{23, 59, 1}));
    EXPECT_EQ(std::vector<int>(outDate, outDate + 3), (std::vector<int>{29, 2, 12}));
    // A lone pen-down has no legs, so its length is exactly zero.
    EXPECT_EQ(Length(bare, 0), 0.0);
    EXPECT_EQ(rtm_TKSD_GetPenDownCount(bare.data(), 1, &word), RTM_ERR_INDEX);

    // A second pen-down needs the newest segment frozen; the header stays.
    const std::vector<uint8_t> before = bare.bytes;
    // The newest segment is still open, so a new one cannot start. Setting up the header again is
    // refused too, as it would lose the point.
    EXPECT_EQ(Start(bare, 5, 5).result, RTM_SEGMENT_OPEN);
    EXPECT_EQ(rtm_TRAK_InitTrack(bare.data()), RTM_TRACK_HOLDS_POINTS);
    EXPECT_EQ(bare.bytes, before);

    // Pairs are given whole or not at all.
    int32_t count = 0;
    NvMeterPos positions[RTM_REPORTED_POSITIONS];
    // A count without its positions, then positions without their count. Both are refused before
    // anything is stored.
    EXPECT_EQ(rtm_TRAK_AppendPoint(bare.data(), 1, 1, nullptr, &count, nullptr, nullptr, nullptr),
              RTM_ERR_HALF_PAIR);
    EXPECT_EQ(rtm_TRAK_StartTracking(bare.data(), 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, positions),
              RTM_ERR_HALF_PAIR);
    EXPECT_EQ(bare.bytes, before);

    RtmTestPage route = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    EXPECT_EQ(rtm_TRAK_InitTrack(route.data()), RTM_ERR_LINE_TYPE);
    EXPECT_EQ(Start(route, 1, 1).result, RTM_ERR_LINE_TYPE);
}

// Displacements are kept in units of 5 m, so a step of 3 m alone would be stored as none at all,
// and a slow track would stand still. The rest is carried into the next step instead.
TEST(RtmTrack, ThreeMetreStepsCarryTheirRemainder)
{
    RtmTestPage page = linePage(trackPageBytes(10), RTM_LINE_FIFO_TRACK);
    Start(page, 1000, kY);
    // For the points given at 1003, 1006, 1009, 1012 and 1015. The second step has 3 carried and 3
    // new metres, which makes one unit and leaves 1.
    const int32_t rebuilt[] = {1000, 1005, 1005, 1010, 1015};
    const int16_t remainders[] = {3, 1, 4, 2, 0};
    for (int i = 0; i < 5; ++i) {
        Stored s = Add(page, 1003 + 3 * i, kY);
        EXPECT_EQ(s.result, KTX_SUCCESS);
        // A step stored as no movement still counts as a point and takes an index.
        EXPECT_EQ(s.index, i + 1);
        EXPECT_EQ(s.count, 1);
        EXPECT_TRUE(s.positions[0] == (NvMeterPos{rebuilt[i], kY})) << i;
        EXPECT_EQ(s.positions[1].x, RTM_NONE);
        EXPECT_EQ(s.discardedCount, 0);
        EXPECT_EQ(page.track().remainderX, remainders[i]);
    }
    EXPECT_EQ(page.track().rebuiltX, page.track().givenX);
    // Neighbours can be equal: the points given at 1003 and 1009 were stored at the place before
    // them.
    const std::vector<NvMeterPos> expected = {{1000, kY}, {1000, kY}, {1005, kY}, {1005, kY}, {1010, kY},
                                              {1015, kY}};
    EXPECT_EQ(Points(page), expected);
    EXPECT_EQ(Scan(page, 0), expected);
    EXPECT_NEAR(Length(page, 0), Leg({1000, kY}, {1015, kY}), 1e-12);
}

// x jumps by 40076600 at the meridian, so the plain difference of two near points can be almost
// the whole way round. The store must take the short way and wrap the point it rebuilds.
TEST(RtmTrack, StepsAcrossTheMeridianBothWays)
{
    const struct {
        int32_t from;
        int32_t to;
        // The last row has two names for one meridian. The step is zero, so the stored point keeps
        // the sign it started with.
        int32_t rebuilt;
    } cases[] = {
        {20038000, -20038000, -20038000},  // 600 m east
        {-20038000, 20038000, 20038000},   // 600 m west
        {20038300, -20038300, 20038300},   // the same meridian
    };
    for (const auto& c : cases) {
        RtmTestPage page = linePage(trackPageBytes(10), RTM_LINE_TRACK);
        Start(page, c.from, kY);
        Stored s = Add(page, c.to, kY);
        EXPECT_EQ(s.result, KTX_SUCCESS) << c.from;
        EXPECT_EQ(s.positions[0].x, c.rebuilt) << c.from;
        EXPECT_EQ(Points(page)[1].x, c.rebuilt);
        // A length taken the long way round would be far outside this tolerance.
        EXPECT_NEAR(Length(page, 0), Leg({c.from, kY}, {c.to, kY}), 1e-12);
    }
}

// Off the 5 m grid the stored points differ from the given ones: the
// length is that of the stored legs, and the track rebuilt from its stored
// points (as a file or a backup brings it back) is the same page, byte for
// byte, once the original has settled on its newest stored point.
TEST(RtmTrack, OffTheGridTheLengthIsThatOfTheStoredPoints)
{
    const struct {
        const char* name;
        int32_t x;
        int32_t dx;
        int32_t dy;
        int points;
    } cases[] = {
        {"diagonal", 1000, 7, 7, 60},
        {"one to four metres", 1003, 1, -4, 80},
        {"three metres", 1000, 3, 2, 80},
        {"west and north", 4000, -13, 9, 40},
        {"long legs", 0, 99999, -3, 40},
        {"across the 180th meridian", 20037500, 37, 1, 60},
    };
    for (const auto& c : cases) {
        RtmTestPage page = linePage(trackPageBytes(c.points), RTM_LINE_FIFO_TRACK);
        Start(page, c.x, kY);
        // Kept unwrapped and in 64 bits, so the sum can run past the meridian; the copy in the
        // next lines is what the store gets.
        int64_t x = c.x;
        for (int i = 1; i <= c.points; ++i) {
            // The extra 0 to 2 metres vary the step, so the remainders do not settle into one
            // value.
            x += c.dx + i % 3;
            // Wraps eastward only, because none of the rows gets to the western bound.
            const int64_t wrapped = x > 20038300 ? x - 40076600 : x;
            ASSERT_EQ(Add(page, static_cast<int32_t>(wrapped), kY + c.dy * i - i % 2).result, KTX_SUCCESS) << c.name;
        }
        const std::vector<NvMeterPos> stored = Points(page);
        double length = 0.0;
        for (size_t i = 1; i < stored.size(); ++i) {
            length += Leg(stored[i - 1], stored[i]);
        }
        // The legs are added oldest first, and the comparison allows just a few units in the last
        // place, so a length built from the given points would not pass.
        EXPECT_DOUBLE_EQ(Length(page, 0), length) << c.name;

        RtmTestPage again = linePage(trackPageBytes(c.points), RTM_LINE_FIFO_TRACK);
        // Stored points lie a multiple of 5 m apart, also across the meridian, because 40076600 is
        // itself a multiple of 5. So no remainder arises on the second page.
        Start(again, stored[0].x, stored[0].y);
        for (size_t i = 1; i < stored.size(); ++i) {
            ASSERT_EQ(Add(again, stored[i].x, stored[i].y).result, KTX_SUCCESS) << c.name << " " << i;
            ASSERT_EQ(again.track().remainderX, 0);
            ASSERT_EQ(again.track().remainderY, 0);
        }
        // The original still carries the remainder of its last given point. Until that is dropped
        // and the given point set to the stored one, the track headers of the two pages could
        // differ.
        EXPECT_EQ(rtm_TRAK_SettleOnStoredPoint(page.data()), KTX_SUCCESS);
        EXPECT_EQ(page.track().givenX, page.track().rebuiltX);
        EXPECT_EQ(page.track().remainderY, 0);
        EXPECT_EQ(again.bytes, page.bytes) << c.name;
    }

    RtmTestPage bare(trackPageBytes(2));
    rtm_InitPage(bare.data(), trackPageBytes(2));
    rtm_InitLine(bare.data(), RTM_LINE_TRACK);
    EXPECT_EQ(rtm_TRAK_SettleOnStoredPoint(bare.data()), RTM_ERR_NO_TRACK_HEADER);
    RtmTestPage route = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    EXPECT_EQ(rtm_TRAK_SettleOnStoredPoint(route.data()), RTM_ERR_LINE_TYPE);
}

// Within 4 m of the bound of the navigation maths the stored point never
// passes it: the displacement is one unit shorter, the given point still
// within 4 m, and the legs between stored points can be measured.
TEST(RtmTrack, StoredPointsStayWithinTheBoundOfTheMaths)
{
    // Once towards each pole, with the signs mirrored.
    for (const int32_t side : {1, -1}) {
        RtmTestPage page = linePage(trackPageBytes(4), RTM_LINE_FIFO_TRACK);
        Start(page, 0, side * 15433194);
        // 3 m back is less than a unit, so the stored point stays and the remainder becomes -3.
        EXPECT_EQ(Add(page, 0, side * 15433191).result, KTX_SUCCESS);
        EXPECT_EQ(page.track().remainderY, side * -3);
        // The step of 5 m is a whole unit. Storing it would put the point at 15433199 with -3
        // carried; leaving it out keeps 15433194 with 2 carried, which describes the same given
        // point.
        Stored s = Add(page, 0, side * 15433196);
        EXPECT_EQ(s.result, KTX_SUCCESS);
        EXPECT_EQ(s.positions[0].y, side * 15433194);  // not 15433199
        EXPECT_EQ(page.track().remainderY, side * 2);
        // 2 carried and 2 new metres make 4, still within the limit for a stored point that does
        // not move.
        EXPECT_EQ(Add(page, 0, side * 15433198).result, KTX_SUCCESS);
        EXPECT_EQ(Points(page).back().y, side * 15433194);
        EXPECT_EQ(Length(page, 0), 0.0);
        // One metre further the given point itself is out of bounds, so no choice of displacement
        // can help.
        EXPECT_EQ(Add(page, 0, side * 15433199).result, NV_ERR_LATITUDE);
    }
}

// A displacement holds -32768..32767 units: a longer step is refused as a
// whole, also when the carried remainder would push it over.
TEST(RtmTrack, LongStepsFitSixteenBitsOrAreRefused)
{
    const struct {
        // Selects the axis, since x and y each have their own remainder and their own 16 bits.
        bool north;
        int32_t remainder;  // set by a first step of this many metres
        int32_t step;
        KtxStatus result;
        // After 3 carried metres a step of 163836 makes 163839, which is 32767 units and 4 over;
        // 163837 makes 163840, one unit too many. Westward there is one unit more. The step alone
        // has a limit as well: -163841 is refused, while -4 followed by -163837 fits.
        int32_t units;
    } cases[] = {
        {false, 0, 163835, KTX_SUCCESS, 32767},
        {false, 0, 163839, KTX_SUCCESS, 32767},
        {false, 0, 163840, RTM_TOO_FAR, 0},
        {false, 0, 163841, RTM_TOO_FAR, 0},
        {false, 3, 163836, KTX_SUCCESS, 32767},
        {false, 3, 163837, RTM_TOO_FAR, 0},
        {false, 3, 163839, RTM_TOO_FAR, 0},
        {false, 0, -163840, KTX_SUCCESS, -32768},
        {false, -3, -163840, KTX_SUCCESS, -32768},
        {false, -3, -163839, KTX_SUCCESS, -32768},
        {false, -4, -163837, KTX_SUCCESS, -32768},
        {false, -4, -163836, KTX_SUCCESS, -32768},
        {false, 0, -163841, RTM_TOO_FAR, 0},
        {true, 0, 163840, RTM_TOO_FAR, 0},
        {true, 2, 163837, KTX_SUCCESS, 32767},
        {true, 0, -163840, KTX_SUCCESS, -32768},
    };
    for (const auto& c : cases) {
        RtmTestPage page = linePage(trackPageBytes(10), RTM_LINE_TRACK);
        Start(page, 0, kY);
        const int32_t x = c.north ? 0 : c.remainder;
        const int32_t y = kY + (c.north ? c.remainder : 0);
        // At most 4 m, so this step stores no movement and leaves its full length as the
        // remainder.
        EXPECT_EQ(Add(page, x, y).result, KTX_SUCCESS);
        const TrackHeader first = page.track();
        // Taken after the first step, so a refusal must also leave the carried remainder in place.
        const std::vector<uint8_t> before = page.bytes;
        Stored s = Add(page, x + (c.north ? 0 : c.step), y + (c.north ? c.step : 0));
        EXPECT_EQ(s.result, c.result) << c.remainder << " " << c.step;
        if (c.result != KTX_SUCCESS) {
            EXPECT_EQ(page.bytes, before);
            continue;
        }
        const TrackHeader now = page.track();
        const int32_t moved = c.north ? now.rebuiltY - first.rebuiltY : now.rebuiltX - first.rebuiltX;
        EXPECT_EQ(moved, 5 * c.units) << c.remainder << " " << c.step;
        // Whatever was carried in, less than a unit may be left over, or the error would grow with
        // the track.
        EXPECT_LE(std::abs(now.givenX - now.rebuiltX), 4);
        EXPECT_LE(std::abs(now.givenY - now.rebuiltY), 4);
    }
}

// Fills a page to its last byte and then adds one more point, which a FIFO track makes room for
// and a plain track refuses.
TEST(RtmTrack, FullPageTenDropsItsOldestPoint)
{
    RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    int32_t percent = -1;
    EXPECT_EQ(rtm_TRAK_GetPercentUsed(page.data(), &percent), KTX_SUCCESS);
    EXPECT_EQ(percent, 0);
    Start(page, 0, kY);
    const struct {
        int points;  // after the pen-down
        // Rounded down: 3996 of 3997 places is still 99, so 100 means that no further displacement
        // fits.
        int32_t percent;
    } usage[] = {{0, 0}, {2000, 50}, {3996, 99}, {3997, 100}};
    int32_t x = 0;
    // Carried over from row to row, so each row tops the same page up to its number of points.
    int added = 0;
    for (const auto& u : usage) {
        for (; added < u.points; ++added) {
            x += 7 + added % 5;
            ASSERT_EQ(Add(page, x, kY + added % 3).result, KTX_SUCCESS);
        }
        EXPECT_EQ(rtm_TRAK_GetPercentUsed(page.data(), &percent), KTX_SUCCESS);
        EXPECT_EQ(percent, u.percent) << u.points;
    }
    // 3997 displacements and the pen-down.
    EXPECT_EQ(page.header().count, 3998);
    EXPECT_EQ(page.header().freeBytes, 0u);
    int32_t room = -1;
    EXPECT_EQ(rtm_TRAK_CheckRoomForTrackPoint(page.data(), &room), KTX_SUCCESS);
    EXPECT_EQ(room, 0);

    const std::vector<NvMeterPos> before = Points(page);
    const double length = Length(page, 0);
    Stored s = Add(page, x + 10, kY);
    EXPECT_EQ(s.result, RTM_POINTS_DISCARDED);
    EXPECT_EQ(s.index, 3997);
    EXPECT_EQ(s.discardedCount, 1);
    // The oldest point is the pen-down, so the second point has to take over as the start of the
    // segment.
    EXPECT_TRUE(s.discarded[0] == before[0]);
    EXPECT_EQ(s.discarded[1].x, RTM_NONE);
    EXPECT_EQ(page.header().count, 3998);
    const std::vector<NvMeterPos> after = Points(page);
    // Dropping the first point must not move the others, although their displacements now count
    // from a new start.
    EXPECT_TRUE(std::equal(after.begin(), after.end() - 1, before.begin() + 1));
    EXPECT_TRUE(after.back() == s.positions[0]);
    EXPECT_EQ(Scan(page, 0), after);
    // The first leg goes and a new one comes. The tolerance is wider than elsewhere because the
    // length is the result of many additions and a subtraction.
    EXPECT_NEAR(Length(page, 0), length - Leg(before[0], before[1]) + Leg(before.back(), after.back()), 1e-9);

    // A plain track refuses the point and stays as it was.
    RtmTestPage plain = linePage(trackPageBytes(2), RTM_LINE_TRACK);
    Start(plain, 0, kY);
    Add(plain, 10, kY);
    Add(plain, 20, kY);
    std::vector<uint8_t> full = plain.bytes;
    EXPECT_EQ(Add(plain, 30, kY).result, RTM_ERR_NO_ROOM);
    EXPECT_EQ(plain.bytes, full);
    // Without the freeze the pen-down would be refused for the open segment, and the lack of room
    // would not be tested. Freezing changes the page, hence the fresh copy.
    freezeNewest(plain);
    full = plain.bytes;
    EXPECT_EQ(Start(plain, 30, kY).result, RTM_ERR_NO_ROOM);
    EXPECT_EQ(plain.bytes, full);
}

TEST(RtmTrack, LonePenDownsGoWholeButNeverForTheirOwnPoint)
{
    // Segment 0 a lone pen-down, segment 1 its pen-down and 5 points.
    RtmTestPage page = linePage(trackPageBytes(RTM_SEGMENT_BYTES / 4 + 5), RTM_LINE_FIFO_TRACK);
    // The page has 56 bytes besides the first segment: 36 for the second pen-down and 20 for its
    // five points. After the loop it is exactly full.
    Start(page, 100, kY);
    freezeNewest(page);
    EXPECT_EQ(Start(page, 200, kY).result, KTX_SUCCESS);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Add(page, 200 + 10 * i, kY).result, KTX_SUCCESS);
    }
    const uint32_t newest = page.header().last;
    // The oldest segment has no displacement to give up, so it goes as a whole: 36 bytes come
    // free, 4 are used, and 32 remain.
    Stored s = Add(page, 260, kY);
    EXPECT_EQ(s.result, RTM_SEGMENT_DISCARDED);
    EXPECT_EQ(s.discardedCount, 1);
    EXPECT_TRUE(s.discarded[0] == (NvMeterPos{100, kY}));
    EXPECT_EQ(page.header().count, 7);
    // The segments behind the dropped one move down by its 36 bytes, so an offset kept from before
    // no longer names the same segment. What was segment 1 is now segment 0.
    EXPECT_EQ(page.header().last, newest - 36);
    EXPECT_EQ(page.header().freeBytes, 32u);
    EXPECT_EQ(Scan(page, 0).size(), 7u);
    int16_t count = 0;
    EXPECT_EQ(rtm_TKSD_GetPenDownCount(page.data(), 1, &count), RTM_ERR_INDEX);

    // A lone pen-down that fills the page keeps its segment.
    RtmTestPage tiny = linePage(trackPageBytes(0), RTM_LINE_FIFO_TRACK);
    // Here the oldest segment is also the one being added to. Dropping it would leave the new
    // point without a pen-down.
    Start(tiny, 0, kY);
    const std::vector<uint8_t> before = tiny.bytes;
    EXPECT_EQ(Add(tiny, 10, kY).result, RTM_ERR_NO_ROOM);
    EXPECT_EQ(tiny.bytes, before);
}

// A pen-down needs 36 bytes, the size of nine displacements. A longer oldest segment gives up nine
// points and lives on; one with nine displacements or fewer goes whole.
TEST(RtmTrack, PenDownOnAFullTrackDropsTheOldestSegmentOrNinePoints)
{
    const struct {
        int displacements;  // of the oldest segment
        KtxStatus result;
        int32_t discarded;
    } cases[] = {
        {0, RTM_SEGMENT_DISCARDED, 1},
        {5, RTM_SEGMENT_DISCARDED, 6},
        {9, RTM_SEGMENT_DISCARDED, 10},
        {10, RTM_POINTS_DISCARDED, 9},
        {12, RTM_POINTS_DISCARDED, 9},
    };
    for (const auto& c : cases) {
        // The 8 spare bytes are too few for a pen-down, so something must go in each case. They do
        // not lower the number dropped: nine points still go.
        RtmTestPage page = linePage(trackPageBytes(c.displacements) + 8, RTM_LINE_FIFO_TRACK);
        Start(page, 0, kY);
        for (int i = 1; i <= c.displacements; ++i) {
            Add(page, 20 * i, kY + 5 * i);
        }
        const std::vector<NvMeterPos> before = Points(page);
        const std::vector<uint8_t> open = page.bytes;
        EXPECT_EQ(Start(page, 5000, kY).result, RTM_SEGMENT_OPEN);
        EXPECT_EQ(page.bytes, open);  // refused before anything goes
        freezeNewest(page);

        Stored s = Start(page, 5000, kY);
        EXPECT_EQ(s.result, c.result) << c.displacements;
        EXPECT_EQ(s.discardedCount, c.discarded);
        // The count gives the full number dropped, but the array holds no more than
        // RTM_REPORTED_POSITIONS of them.
        for (int i = 0; i < c.discarded && i < RTM_REPORTED_POSITIONS; ++i) {
            EXPECT_TRUE(s.discarded[i] == before[i]) << c.displacements << " " << i;
        }
        std::vector<NvMeterPos> expected(before.begin() + c.discarded, before.end());
        expected.push_back(NvMeterPos{5000, kY});
        EXPECT_EQ(Points(page), expected) << c.displacements;
        EXPECT_EQ(s.index, static_cast<int16_t>(expected.size() - 1));
        if (c.result == RTM_POINTS_DISCARDED) {
            // The shortened segment is still segment 0 and the new pen-down is segment 1, so the
            // last expected point is not part of this scan.
            EXPECT_EQ(Scan(page, 0), std::vector<NvMeterPos>(expected.begin(), expected.end() - 1));
            double length = 0;
            // Ends before the step from the old segment to the new pen-down, which is a gap and
            // not a leg.
            for (size_t i = 1; i + 1 < expected.size(); ++i) {
                length += Leg(expected[i - 1], expected[i]);
            }
            EXPECT_NEAR(Length(page, 0), length, 1e-6);
        }
    }
}

// On a full FIFO track a store may have to discard first. A store that fails afterwards would have
// lost old points for nothing, so the checks must come before the discard.
TEST(RtmTrack, RefusedStoresLeaveAFullPageAsItWas)
{
    // Near the Mercator limit: the leg's range cannot be computed.
    RtmTestPage page = linePage(trackPageBytes(2), RTM_LINE_FIFO_TRACK);
    // This pen-down and the two points after it fill the page, so the next store would need a
    // discard.
    Start(page, 0, 15433000);
    Add(page, 10, 15433000);
    Add(page, 20, 15433000);
    const std::vector<uint8_t> full = page.bytes;
    Stored s = Add(page, 30, 15433300);
    EXPECT_EQ(s.result, NV_ERR_ROUTE_POINT);
    EXPECT_EQ(page.bytes, full);

    // A frozen newest segment takes no point, and nothing goes for it.
    freezeNewest(page);
    int32_t frozen = 0;
    EXPECT_EQ(rtm_TKSD_IsSegmentFrozen(page.data(), 0, &frozen), KTX_SUCCESS);
    EXPECT_EQ(frozen, 1);
    int32_t state = 0;
    // This call takes the address of the segment itself, unlike the others, which take the page
    // and an index.
    EXPECT_EQ(rtm_TKSD_GetSegmentStatus(page.bytes.data() + page.header().last, &state), KTX_SUCCESS);
    EXPECT_EQ(state, RTM_SEGMENT_STATE_FROZEN);
    const std::vector<uint8_t> closed = page.bytes;
    // The page is full here too, so the frozen state must be noticed before the oldest point is
    // dropped.
    EXPECT_EQ(Add(page, 30, 15433000).result, RTM_SEGMENT_FROZEN);
    EXPECT_EQ(page.bytes, closed);
}

// A point has two addresses, its index in the whole track and its place within a segment. Both and
// the scan must agree on where it is.
TEST(RtmTrack, ScansAndIndexConversions)
{
    RtmTestPage page = linePage(trackPageBytes(40), RTM_LINE_FIFO_TRACK);
    int16_t index = -1;
    // With no segment yet, even the first place does not exist.
    EXPECT_EQ(rtm_TK_GetSequentialIndex(page.data(), 0, 0, &index), RTM_ERR_INDEX);
    // With the pen-downs these make 4, 5 and 1 points, ten in total. The last segment tests a
    // pen-down that stands alone.
    const int segments[] = {3, 4, 0};  // displacements
    int32_t x = 0;
    for (int n : segments) {
        Start(page, x += 1000, kY);
        for (int i = 0; i < n; ++i) {
            Add(page, x += 15, kY - 10 * i);
        }
        // A frozen segment is what allows the next pen-down.
        freezeNewest(page);
    }
    const std::vector<NvMeterPos> all = Points(page);
    ASSERT_EQ(all.size(), 10u);
    std::vector<NvMeterPos> scanned;
    for (int s = 0; s < 3; ++s) {
        std::vector<NvMeterPos> points = Scan(page, s);
        scanned.insert(scanned.end(), points.begin(), points.end());
        NvMeterPos last = {};
        EXPECT_EQ(rtm_TKSD_GetLastTrkPointPos(page.data(), s, &last), KTX_SUCCESS);
        EXPECT_TRUE(last == points.back());
    }
    // Segments scanned in order give the same list as the sequential index.
    EXPECT_EQ(scanned, all);

    // For each sequential index, the segment it falls in and the place there, where place 0 is the
    // pen-down.
    const int32_t segmentOf[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
    const int32_t placeOf[] = {0, 1, 2, 3, 0, 1, 2, 3, 4, 0};
    for (int32_t i = 0; i < 10; ++i) {
        int16_t segment = -1;
        int16_t k = -1;
        EXPECT_EQ(rtm_TK_GetSegmentIndex(page.data(), i, &segment, &k), KTX_SUCCESS);
        EXPECT_EQ(segment, segmentOf[i]);
        EXPECT_EQ(k, placeOf[i]);
        EXPECT_EQ(rtm_TK_GetSequentialIndex(page.data(), segment, k, &index), KTX_SUCCESS);
        EXPECT_EQ(index, i);
        NvMeterPos p = {};
        EXPECT_EQ(rtm_TKSD_GetTrkPointPos(page.data(), segment, k, &p), KTX_SUCCESS);
        EXPECT_TRUE(p == all[i]);
        // For a point further along, the result is RTM_NOT_PEN_DOWN, yet the position is filled
        // with the pen-down of its segment. Index 6 is place 2 of segment 1, so it yields the
        // point at index 4.
        EXPECT_EQ(rtm_TKSI_GetPenDownPos(page.data(), i, &p), k == 0 ? KTX_SUCCESS : RTM_NOT_PEN_DOWN);
        EXPECT_TRUE(p == all[i - k]);
        int16_t count = -1;
        // The count, in contrast, is given with success for any point of the segment.
        EXPECT_EQ(rtm_TKSI_GetPenDownCount(page.data(), i, &count), KTX_SUCCESS);
        EXPECT_EQ(count, segments[segment]);
    }

    int16_t count = -1;
    NvMeterPos p = {};
    // An index of -1 is not an index error for this call: it answers with the count of the first
    // segment. The position calls below refuse the same index.
    EXPECT_EQ(rtm_TKSI_GetPenDownCount(page.data(), -1, &count), RTM_NOT_PEN_DOWN);
    EXPECT_EQ(count, 3);
    const struct {
        int32_t segment;
        int32_t k;
    } badPlaces[] = {{0, 4}, {1, -1}, {3, 0}, {-1, 0}};
    // One past the end of segment 0, a negative place, a segment past the last and a negative
    // segment.
    for (const auto& b : badPlaces) {
        EXPECT_EQ(rtm_TK_GetSequentialIndex(page.data(), b.segment, b.k, &index), RTM_ERR_INDEX);
        EXPECT_EQ(rtm_TKSD_GetTrkPointPos(page.data(), b.segment, b.k, &p), RTM_ERR_INDEX);
    }
    for (int32_t i : {10, -1, 32767}) {
        EXPECT_EQ(rtm_TKSI_GetTrkPointPos(page.data(), i, &p), RTM_ERR_INDEX);
        EXPECT_EQ(rtm_TKSI_GetPenDownPos(page.data(), i, &p), RTM_ERR_INDEX);
    }
    EXPECT_EQ(rtm_TKSI_GetPenDownCount(page.data(), 10, &count), RTM_ERR_INDEX);

    // The scan begins a segment that exists; a cursor from elsewhere is refused.
    uint32_t cursor = RTM_NO_HANDLE;
    int16_t step = 0;
    EXPECT_EQ(rtm_TRAK_ScanTrackSegment(page.data(), 3, &cursor, &step, &count, &p), RTM_ERR_INDEX);
    // The refused scan before this left the cursor fit for use, as the same variables now begin
    // segment 0.
    EXPECT_EQ(rtm_TRAK_ScanTrackSegment(page.data(), 0, &cursor, &step, &count, &p), KTX_SUCCESS);
    // The cursor now stands in segment 0, so continuing with segment 1 is refused instead of
    // mixing points of both.
    EXPECT_EQ(rtm_TRAK_ScanTrackSegment(page.data(), 1, &cursor, &step, &count, &p), RTM_ERR_INDEX);
    cursor = RTM_NO_HANDLE;
    step = 0;
    EXPECT_EQ(rtm_TRAK_ScanTrackSegment(page.data(), 2, &cursor, &step, &count, &p), RTM_SCAN_END);
    EXPECT_TRUE(p == all[9]);
    EXPECT_EQ(count, 0);
    // The scan had ended, so this begins the segment again and gets the same answer. A loop has to
    // stop on RTM_SCAN_END, since waiting for an error would not end it.
    EXPECT_EQ(rtm_TRAK_ScanTrackSegment(page.data(), 2, &cursor, &step, &count, &p), RTM_SCAN_END);
}

// Over a long random walk across the meridian, with the FIFO discarding,
// every point read back lies within 4 m of the one given.
TEST(RtmTrack, RandomWalkStaysWithinFourMetres)
{
    RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    std::mt19937 random(2013);
    std::uniform_int_distribution<int32_t> stepOf(-2500, 2500);
    // 8300 m west of the meridian, near enough for the drift to carry the walk across it soon.
    int32_t x = 20030000;
    int32_t y = kY;
    Start(page, x, y);
    std::vector<NvMeterPos> given = {{x, y}};
    for (int i = 0; i < 12000; ++i) {
        // The drift goes east for the first half and back west for the second, which leads the
        // walk over the meridian in both directions.
        x += stepOf(random) + (i < 6000 ? 300 : -300);
        if (x > 20038300) {
            x -= 40076600;
        } else if (x < -20038300) {
            x += 40076600;
        }
        y += stepOf(random);
        Stored s = Add(page, x, y);
        ASSERT_TRUE(s.result == KTX_SUCCESS || s.result == RTM_POINTS_DISCARDED) << i;
        given.push_back({x, y});
        // Measured the short way round, since the given and the stored point can lie on opposite
        // sides of the meridian.
        ASSERT_LE(AroundX(s.positions[0].x, x), 4) << i;
        ASSERT_LE(std::abs(s.positions[0].y - y), 4) << i;
        ASSERT_TRUE(s.positions[0].x >= -20038300 && s.positions[0].x <= 20038300);
        NvMeterPos last = {};
        // The reported index must name the new point as it stands after the discard, not where it
        // would have been before.
        ASSERT_EQ(rtm_TKSI_GetTrkPointPos(page.data(), s.index, &last), KTX_SUCCESS);
        ASSERT_TRUE(last == s.positions[0]) << i;
    }
    const std::vector<NvMeterPos> points = Points(page);
    ASSERT_EQ(points.size(), 3998u);
    EXPECT_EQ(Scan(page, 0), points);
    // 12001 points were given and 3998 are left, so the first 8003 have gone and point i answers
    // to given point 8003 + i. Testing the old ones again shows that discards did not shift them.
    const size_t skipped = given.size() - points.size();
    for (size_t i = 0; i < points.size(); ++i) {
        ASSERT_LE(AroundX(points[i].x, given[skipped + i].x), 4) << i;
        ASSERT_LE(std::abs(points[i].y - given[skipped + i].y), 4) << i;
    }
}

} // namespace
