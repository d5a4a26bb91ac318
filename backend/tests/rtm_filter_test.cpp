// The smoothing filters in front of the track store and their coefficients.
#include "backend/rtm.h"
#include "backend/rtm_internal.h"
#include "backend/tests/rtm_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Northing of most tracks here, in Mercator metres. It lies far enough from the equator for ground
// distances to be about three quarters of the coordinate differences, so a filter that compared
// raw coordinates would fail the checks below.
constexpr int32_t kY = 5000000;
// The track management's coefficients.
constexpr int32_t kScale = 1852;
// Threshold i belongs to angle i. The distances rise while the angles fall: the farther the
// pending point is from the last stored one, the smaller the turn that releases it.
constexpr int32_t kThresholds[] = {4, 8, 24, 80};
constexpr double kAngles[] = {70.0, 35.0, 17.0, 8.0};

// Gives a page with a track started at (0, kY) under the smoothing filter, with the four pairs and
// a minimum step of 1 m. The start point is stored at once, so the page counts one point before
// the first fix.
RtmTestPage SmoothedTrack(int32_t size = RTM_TRACK_PAGE_BYTES, int32_t type = RTM_LINE_FIFO_TRACK)
{
    RtmTestPage page = linePage(size, type);
    // Set before the start, since a successful change of coefficients drops a pending point. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(page.data(), kScale, 1, kThresholds, kAngles, 4), KTX_SUCCESS);
    EXPECT_EQ(rtm_SMDS_TRAK_StartTracking(page.data(), 0, kY, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr),
              KTX_SUCCESS);
    return page;
}

// What one fix led to. count starts at -1, so a call that never wrote it can be told from one that
// stored nothing and wrote 0.
struct Filtered {
    KtxStatus result = 0;
    int32_t count = -1;
    NvMeterPos stored[RTM_REPORTED_POSITIONS] = {};
};

// Passes one fix without date or time to the smoothing filter. What is stored is normally the
// pending point of an earlier fix, not (x, y) itself.
Filtered Smooth(RtmTestPage& page, int32_t x, int32_t y)
{
    Filtered f;
    int32_t discarded = 0;
    NvMeterPos positions[RTM_REPORTED_POSITIONS];
    f.result = rtm_SMDS_TRAK_AppendPoint(page.data(), x, y, nullptr, &f.count, f.stored, &discarded, positions);
    return f;
}

int32_t Metres(NvMeterPos a, NvMeterPos b)
{
    int32_t metres = -1;
    EXPECT_EQ(rtm_SUB_GetDistanceBetween(a, b, &metres), KTX_SUCCESS);
    return metres;
}

// The pending point is the latest fix kept back until the next one shows whether the track turns
// there; RTM_NONE in x means there is none. Last is the point from which its distance is measured.
NvMeterPos Pending(const RtmTestPage& page) { return {page.track().pendingX, page.track().pendingY}; }
NvMeterPos Last(const RtmTestPage& page) { return {page.track().givenX, page.track().givenY}; }

TEST(RtmFilter, DistancesAreWholeMetresAlongTheRhumbLine)
{
    // One Mercator metre at 41 degrees is about three quarters of a metre.
    EXPECT_EQ(Metres({0, kY}, {0, kY}), 0);
    // At the equator a Mercator metre is nearly a ground metre; at kY the same 1000 shrink to 752.
    EXPECT_EQ(Metres({0, 0}, {1000, 0}), 998);
    EXPECT_EQ(Metres({0, kY}, {1000, kY}), 752);
    EXPECT_EQ(Metres({1000, kY}, {0, kY}), 752);
    EXPECT_EQ(Metres({0, kY}, {0, kY + 1000}), 755);
    // The x values differ by 40074000, yet the points lie close together across the 180 degree
    // meridian.
    EXPECT_LT(Metres({20037000, kY}, {-20037000, kY}), 2000);  // the short way round
    int32_t metres = 0;
    // A northing of 15500000 is out of range and is refused instead of measured.
    EXPECT_EQ(rtm_SUB_GetDistanceBetween({0, 15500000}, {0, kY}, &metres), NV_ERR_LATITUDE);
}

TEST(RtmFilter, StraightLineIsStoredOnlyEveryEightyMetres)
{
    RtmTestPage page = SmoothedTrack();
    Filtered f = Smooth(page, 3, kY);
    EXPECT_EQ(f.result, RTM_PENDING);
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(page.header().count, 1);  // the first fix is not in the page yet

    std::vector<int32_t> stored = {0};
    for (int32_t x = 6; x <= 600; x += 3) {
        const NvMeterPos pending = Pending(page);
        // Measured before the call, because the call replaces the pending point and may move the
        // last one. The decision rests on the distance of the pending point, not of the new fix.
        const int32_t reach = Metres(Last(page), pending);
        f = Smooth(page, x, kY);
        if (reach < 80) {
            ASSERT_EQ(f.result, RTM_NOT_STORED) << x;
            continue;
        }
        ASSERT_EQ(f.result, KTX_SUCCESS) << x;
        EXPECT_EQ(f.count, 1);
        // The position reported back may differ from the fix by up to 4 Mercator metres, so the
        // exact value is taken from the pending point.
        EXPECT_LE(std::abs(f.stored[0].x - pending.x), 4);
        stored.push_back(pending.x);
        EXPECT_TRUE(Pending(page).x == x);
    }
    // 80 m of ground are 106 Mercator metres here.
    EXPECT_EQ(stored, (std::vector<int32_t>{0, 108, 216, 324, 432, 540}));
    EXPECT_EQ(page.header().count, 6);
}

// With the track management's pairs: within 4 m of the last stored point
// turns up to 70 degrees are smoothed away, within 8 m up to 35, within
// 24 m up to 17 and within 80 m up to 8.
TEST(RtmFilter, TurnsReleaseThePendingPoint)
{
    const struct {
        int32_t pending;  // Mercator metres east of the last stored point
        double turn;      // degrees, at the pending point
        KtxStatus result;
    } cases[] = {
        {5, 60, RTM_NOT_STORED}, {5, 90, KTX_SUCCESS},  {10, 30, RTM_NOT_STORED}, {10, 40, KTX_SUCCESS},
        {40, 5, RTM_NOT_STORED}, {40, 10, KTX_SUCCESS}, {100, 0, RTM_NOT_STORED}, {100, 9, KTX_SUCCESS},
        {120, 0, KTX_SUCCESS},
    };
    // Each case makes one point pending, then sends a fix 100 Mercator metres beyond it in the
    // turned direction. With 10 the pending point is about 7.5 m away, in the band up to 8 m with
    // its limit of 35 degrees: a turn of 30 is smoothed away and one of 40 stores the point. With
    // 120 it is about 90 m away, past the last threshold, so it is stored even without a turn.
    for (const auto& c : cases) {
        RtmTestPage page = SmoothedTrack();
        EXPECT_EQ(Smooth(page, c.pending, kY).result, RTM_PENDING);
        const double turn = c.turn * std::numbers::pi / 180.0;
        const int32_t x = c.pending + static_cast<int32_t>(std::lround(100 * std::cos(turn)));
        const int32_t y = kY + static_cast<int32_t>(std::lround(100 * std::sin(turn)));
        Filtered f = Smooth(page, x, y);
        EXPECT_EQ(f.result, c.result) << c.pending << " " << c.turn;
        EXPECT_EQ(f.count, c.result == KTX_SUCCESS ? 1 : 0);
        if (c.result == KTX_SUCCESS) {
            EXPECT_EQ(f.stored[0].x, c.pending);
        }
        // Stored or smoothed away, the old pending point gives way to the new fix.
        EXPECT_EQ(Pending(page).x, x);
        EXPECT_EQ(page.header().count, c.result == KTX_SUCCESS ? 2 : 1);
    }
}

TEST(RtmFilter, MinimumStepDropsFixesNearTheLastAndThePendingPoint)
{
    // This track runs along the equator, where coordinates and metres nearly agree, so the minimum
    // step of 10 can be read straight from the numbers.
    RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    rtm_TOLK_SetDistFilterCoeff(page.data(), kScale, 10, kThresholds, kAngles, 4);
    rtm_SMDS_TRAK_StartTracking(page.data(), 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
    // About 5 m from the start: the fix is dropped and does not even become pending.
    EXPECT_EQ(Smooth(page, 5, 0).result, RTM_NOT_STORED);
    EXPECT_TRUE(Pending(page).x == RTM_NONE);
    EXPECT_EQ(Smooth(page, 20, 0).result, RTM_PENDING);
    // Far enough from the last point but only 5 m from the pending one, so the pending point stays
    // as it was.
    EXPECT_EQ(Smooth(page, 20, 5).result, RTM_TOO_CLOSE);
    EXPECT_EQ(Pending(page).y, 0);
    // Without pairs every pending point past the minimum step is stored.
    RtmTestPage near = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    // The arrays must still be real ones although the count of pairs is 0 and nothing in them
    // applies.
    const int32_t none[] = {0};
    const double angle[] = {0.0};
    rtm_TOLK_SetDistFilterCoeff(near.data(), kScale, 10, none, angle, 0);
    rtm_SMDS_TRAK_StartTracking(near.data(), 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
    EXPECT_EQ(Smooth(near, 12, 0).result, RTM_PENDING);
    // The pending point is about 12 m from the start and the new fix 30 m from the pending point,
    // both past the minimum step, so it is stored.
    EXPECT_EQ(Smooth(near, 12, 30).result, KTX_SUCCESS);
}

TEST(RtmFilter, ZigZagFillsPageTenAndDiscards)
{
    RtmTestPage page = SmoothedTrack();
    int successes = 0;
    int discards = 0;
    for (int i = 1; i <= 4000; ++i) {
        // Steps of 100 go east and north in turn: (100, kY), (100, kY + 100), (200, kY + 100).
        // Every fix is a turn of 90 degrees about 75 m after the last stored point, so each one
        // from the second on releases the point before it.
        const int32_t x = 100 * ((i + 1) / 2);
        const int32_t y = kY + 100 * (i / 2);
        const KtxStatus result = Smooth(page, x, y).result;
        if (i == 1) {
            EXPECT_EQ(result, RTM_PENDING);
        } else if (result == KTX_SUCCESS) {
            ++successes;
        } else {
            ASSERT_EQ(result, RTM_POINTS_DISCARDED) << i;
            ++discards;
        }
    }
    // Of 4000 fixes the first only becomes pending, and the other 3999 each store a point: 3997
    // plainly and 2 by discarding old ones.
    EXPECT_EQ(successes, 3997);
    EXPECT_EQ(discards, 2);
    // The start and 3999 stored points make 4000; the two discards took one point each.
    EXPECT_EQ(page.header().count, 3998);
    NvMeterPos first = {};
    EXPECT_EQ(rtm_TKSI_GetTrkPointPos(page.data(), 0, &first), KTX_SUCCESS);
    // The start (0, kY) and the first fix (100, kY) are the two that went, so the track now begins
    // at the second fix.
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.y, kY + 100);
}

TEST(RtmFilter, FixPointAndSmoothPoint)
{
    RtmTestPage page = SmoothedTrack();
    Smooth(page, 30, kY);
    int16_t index = -1;
    // Stores the given position at once, as index 1 after the start. The point pending at 30 is
    // dropped and not stored.
    EXPECT_EQ(rtm_SMDS_TRAK_FixPoint(page.data(), 60, kY, &index, nullptr, nullptr, nullptr, nullptr), KTX_SUCCESS);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Pending(page).x, RTM_NONE);
    EXPECT_EQ(Smooth(page, 90, kY).result, RTM_PENDING);

    // The decision alone stores nothing.
    NvMeterPos position = {7, 7};
    int32_t released = -1;
    // Straight on, about 23 m from the fixed point to the pending 90: nothing is released, and
    // position keeps its 7. The fix at 120 still becomes the pending point.
    EXPECT_EQ(rtm_SMDS_TRAK_SmoothPoint(page.data(), 120, kY, &position, &released), RTM_NOT_STORED);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(position.x, 7);
    // The turn of 90 degrees releases 120, the point left pending by the call before. The caller
    // gets it in position and has to store it.
    EXPECT_EQ(rtm_SMDS_TRAK_SmoothPoint(page.data(), 120, kY + 100, &position, &released), KTX_SUCCESS);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(position.x, 120);
    EXPECT_EQ(Pending(page).y, kY + 100);
    // Still the start and the fixed point, although a point was released.
    EXPECT_EQ(page.header().count, 2);
}

TEST(RtmFilter, StartsSetTheirFilterAndReference)
{
    const uint8_t date[3] = {31, 12, 12};
    const uint8_t time[3] = {23, 59, 0};
    const struct {
        // The three starts share one signature, so one loop can check them all.
        KtxStatus (*start)(void*, int32_t, int32_t, const uint8_t*, const uint8_t*, const int16_t*, int16_t*,
                           int32_t*, NvMeterPos*, int32_t*, NvMeterPos*);
        const char* filter;
    } starts[] = {
        {rtm_SMDS_TRAK_StartTracking, "SMTH"},
        {rtm_TFTM_TRAK_StartTracking, "FTIM"},
        {rtm_TFDS_TRAK_StartTracking, "FDIS"},
    };
    for (const auto& s : starts) {
        RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
        rtm_TOLK_SetDistFilterCoeff(page.data(), kScale, 1, kThresholds, kAngles, 4);
        EXPECT_EQ(s.start(page.data(), 0, kY, date, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  KTX_SUCCESS);
        EXPECT_EQ(std::string(page.track().filter, 4), s.filter);
        EXPECT_EQ(page.track().referenceDate[0], 0xA5);  // only a date: no reference
        // Needed before starting again on the same page: while the segment is open a start is
        // refused, as the last one below is.
        freezeNewest(page);
        EXPECT_EQ(s.start(page.data(), 9, kY, date, time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  KTX_SUCCESS);
        EXPECT_EQ(std::memcmp(page.track().referenceDate, date, 3), 0);
        EXPECT_EQ(std::memcmp(page.track().referenceTime, time, 3), 0);
        EXPECT_EQ(Pending(page).x, RTM_NONE);
        // A refused start leaves the filter alone.
        EXPECT_EQ(Smooth(page, 30, kY).result, RTM_PENDING);
        const std::vector<uint8_t> before = page.bytes;
        EXPECT_EQ(s.start(page.data(), 0, kY, date, time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  RTM_SEGMENT_OPEN);
        // The whole page is compared, so a refused start may not touch the reference, the pending
        // point or the name.
        EXPECT_EQ(page.bytes, before);
        EXPECT_EQ(std::string(page.track().filter, 4), "SMTH");
    }
}

TEST(RtmFilter, AFailedStoreKeepsThePendingPoint)
{
    // A page of the smallest size with a line that is not a FIFO: when it is full, the store has
    // to fail instead of discarding the oldest point.
    RtmTestPage page = SmoothedTrack(trackPageBytes(1), RTM_LINE_TRACK);
    EXPECT_EQ(rtm_SMDS_TRAK_FixPoint(page.data(), 50, kY, nullptr, nullptr, nullptr, nullptr, nullptr),
              KTX_SUCCESS);
    EXPECT_EQ(Smooth(page, 100, kY).result, RTM_PENDING);
    const std::vector<uint8_t> before = page.bytes;
    // The turn at 100 asks for that point to be stored, but there is no room. Every byte must stay
    // as it was, so the pending point is not lost and the new fix does not replace it.
    EXPECT_EQ(Smooth(page, 100, kY + 100).result, RTM_ERR_NO_ROOM);
    EXPECT_EQ(page.bytes, before);
    // A point the store refuses is dropped and the fix stays pending.
    RtmTestPage far = SmoothedTrack();
    EXPECT_EQ(Smooth(far, 200000, kY).result, RTM_PENDING);
    // Here the refusal lies in the point itself, 200000 from the start. Keeping it pending would
    // bring the same refusal with each later fix, so the new fix takes its place.
    EXPECT_EQ(Smooth(far, 200000, kY + 100).result, RTM_TOO_FAR);
    EXPECT_EQ(Pending(far).y, kY + 100);
    EXPECT_EQ(far.header().count, 1);
}

TEST(RtmFilter, CoefficientsAndTheirFailures)
{
    RtmTestPage page = SmoothedTrack();
    Smooth(page, 30, kY);
    const NvMeterPos pending = Pending(page);
    const int32_t distances[] = {4, 8};
    const double angles[] = {70.0, 200.0};
    // The pairs are checked and written one after the other. The second angle fails, but by then
    // the scale, the minimum step and the first pair are in the header, and pairs counts just the
    // 1 that was good.
    EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(page.data(), 99, 3, distances, angles, 2), RTM_ERR_FILTER_ANGLE);
    TrackHeader t = page.track();
    EXPECT_EQ(t.thresholds[0], 4);
    EXPECT_NEAR(rtm_HeaderCosine(t, 0), std::cos(70.0 * std::numbers::pi / 180.0), 1e-15);
    EXPECT_EQ(t.pairs, 1);
    EXPECT_EQ(t.scale, 99);
    EXPECT_EQ(t.minimumStep, 3);
    // Only a call that succeeds drops the pending point.
    EXPECT_TRUE(Pending(page).x == pending.x);

    // time chooses the setter. The distance setter accepts thresholds up to 20038300, while the
    // time setter has no such limit and also takes a negative angle. NAN has to be refused as
    // well, although it compares false with either end of the range.
    const struct {
        bool time;
        int32_t threshold;
        double angle;
        KtxStatus result;
    } cases[] = {
        {false, 20038300, 180.0, KTX_SUCCESS},
        {false, 20038301, 10.0, RTM_ERR_FILTER_DISTANCE},
        {false, -1, 10.0, RTM_ERR_FILTER_DISTANCE},
        {false, 10, 180.5, RTM_ERR_FILTER_ANGLE},
        {false, 10, NAN, RTM_ERR_FILTER_ANGLE},
        {true, 20038301, -30.0, KTX_SUCCESS},
        {true, -1, 10.0, RTM_ERR_FILTER_TIME},
        {true, 0, 181.0, RTM_ERR_FILTER_ANGLE},
    };
    for (const auto& c : cases) {
        // Makes sure that a point is pending in every round, so the last check can see whether the
        // setter dropped it.
        Smooth(page, 30, kY + 500);
        const int32_t thresholds[] = {1, c.threshold};
        const double turns[] = {1.0, c.angle};
        KtxStatus result = c.time ? rtm_TOLK_SetTimeFilterCoeff(page.data(), 1, 1, thresholds, turns, 2)
                                  : rtm_TOLK_SetDistFilterCoeff(page.data(), 1, 1, thresholds, turns, 2);
        EXPECT_EQ(result, c.result) << c.threshold << " " << c.angle;
        // The first pair is good in every case, so a refusal of the second leaves 1.
        EXPECT_EQ(page.track().pairs, c.result == KTX_SUCCESS ? 2 : 1);
        // Setting coefficients does not choose the filter, not even with the time setter.
        EXPECT_EQ(std::string(page.track().filter, 4), "SMTH");
        EXPECT_EQ(Pending(page).x == RTM_NONE, c.result == KTX_SUCCESS);
    }

    // At most five pairs are kept; the count is as given.
    const int32_t seven[] = {1, 2, 3, 4, 5, 6, 7};
    // The seventh angle is out of range but lies past the five pairs kept, so it is not checked
    // and the call succeeds.
    const double small[] = {1, 2, 3, 4, 5, 6, 500};
    EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(page.data(), 1, 1, seven, small, 7), KTX_SUCCESS);
    EXPECT_EQ(page.track().pairs, 7);
    EXPECT_EQ(page.track().thresholds[4], 5);
    EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(page.data(), 1, 1, nullptr, nullptr, 2), KTX_ERR_NULL);

    // A page set up as a line but without a track header has no place for coefficients.
    RtmTestPage bare(RTM_TRACK_PAGE_BYTES);
    rtm_InitPage(bare.data(), RTM_TRACK_PAGE_BYTES);
    rtm_InitLine(bare.data(), RTM_LINE_FIFO_TRACK);
    EXPECT_EQ(rtm_TOLK_SetDistFilterCoeff(bare.data(), 1, 1, seven, small, 1), RTM_ERR_NO_TRACK_HEADER);
}

TEST(RtmFilter, IntervalsOfTime)
{
    // Years have two digits, so 99 to 0 is one year on, and 2012 is a leap year. On the same day
    // an earlier time gives the negative difference. An earlier date, a gap that skips a whole
    // year or a month 13 gives -1.
    const struct {
        uint8_t from[6];  // day, month, year, hours, minutes, seconds
        uint8_t to[6];
        int32_t seconds;
    } cases[] = {
        {{31, 12, 99, 23, 59, 50}, {1, 1, 0, 0, 0, 10}, 20},
        {{31, 12, 12, 23, 59, 50}, {1, 1, 13, 0, 0, 10}, 20},
        {{28, 2, 12, 12, 0, 0}, {1, 3, 12, 12, 0, 0}, 2 * 86400},
        {{28, 2, 13, 12, 0, 0}, {1, 3, 13, 12, 0, 0}, 86400},
        {{1, 1, 12, 0, 0, 0}, {1, 1, 13, 0, 0, 0}, 366 * 86400},
        {{1, 3, 13, 0, 0, 0}, {1, 3, 13, 0, 0, 0}, 0},
        {{1, 1, 13, 0, 0, 10}, {1, 1, 13, 0, 0, 0}, -10},
        {{1, 1, 13, 0, 0, 0}, {31, 12, 12, 0, 0, 0}, -1},
        {{31, 12, 12, 0, 0, 0}, {1, 1, 14, 0, 0, 0}, -1},
        {{1, 13, 12, 0, 0, 0}, {1, 1, 13, 0, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        // Day, month and year come first in each array, so + 3 points to the time.
        EXPECT_EQ(rtm_SUB_GetIntervalOfTime(c.from, c.from + 3, c.to, c.to + 3), c.seconds)
            << int(c.from[0]) << "." << int(c.from[1]) << "." << int(c.from[2]);
    }
}

TEST(RtmFilter, TimeFilterSteps)
{
    RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    const int32_t thresholds[] = {60};
    const double angles[] = {10.0};
    EXPECT_EQ(rtm_TOLK_SetTimeFilterCoeff(page.data(), 1, 10, thresholds, angles, 1), KTX_SUCCESS);
    const uint8_t date[3] = {1, 6, 13};
    const uint8_t start[3] = {12, 0, 0};
    EXPECT_EQ(rtm_TFTM_TRAK_StartTracking(page.data(), 0, kY, date, start, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr),
              KTX_SUCCESS);
    const struct {
        // Chooses the function as the caller must: two points while nothing is pending, three once
        // a point is.
        bool pending;  // the three-point step
        uint8_t time[3];
        int32_t x;
        KtxStatus result;
    } steps[] = {
        {false, {12, 0, 5}, 10, RTM_NOT_STORED},  // within 10 s of the start
        {false, {12, 0, 15}, 20, RTM_PENDING},
        {true, {12, 0, 20}, 30, RTM_TOO_CLOSE},
        {true, {12, 0, 30}, 40, RTM_NOT_STORED},  // 15 s after the start, straight on
        {true, {12, 1, 30}, 50, RTM_NOT_STORED},  // 30 s
        {true, {12, 2, 0}, 60, KTX_SUCCESS},      // 90 s: the point of 12:01:30 goes
    };
    // As with distances, the age of the pending point counts, not that of the new fix. At 12:01:30
    // the pending point is the one of 12:00:30, only 30 s after the start and below the 60 s
    // threshold.
    for (const auto& s : steps) {
        NvMeterPos position = {};
        int32_t released = -1;
        KtxStatus result =
            s.pending ? rtm_SUB_SmoothOnThreePointsByTime(page.data(), s.x, kY, s.time, date, &position, &released)
                      : rtm_SUB_SmoothOnTwoPointsByTime(page.data(), s.x, kY, s.time, date, &position, &released);
        EXPECT_EQ(result, s.result) << s.x;
        EXPECT_EQ(released, result == KTX_SUCCESS ? 1 : 0);
        if (result == KTX_SUCCESS) {
            // The point of 12:01:30, not the fix of 12:02:00 that released it.
            EXPECT_EQ(position.x, 50);
        }
    }
    EXPECT_EQ(Pending(page).x, 60);
    EXPECT_EQ(std::memcmp(page.track().pendingTime, steps[5].time, 3), 0);
}

} // namespace
