// What only the road program's build does: plain double-precision weights
// without thresholds, the outlier limit of 45 degrees, confirmation on inner
// sub-segments that never moves back, one-way restrictions, neighbours
// taken only where they join the current segment, and the two segments
// kept after a change.
#include "mapmatch/link_weight.h"
#include "mapmatch/map_matcher.h"
#include "mapmatch/mm_thresholds.h"
#include "mapmatch/tests/matcher_fixture.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using networkgen::Network;

float Total(int32_t fixX, int32_t fixY, int32_t heading, uint32_t distance, int16_t h, int16_t p, int16_t r,
            bool full = true)
{
    CLinkWeight weight;
    EXPECT_EQ(weight.Initialize({{0, 0}, {100, 0}}, tagGPSSIGNAL{fixX, fixY, heading, 0, 10}, 0, distance), MM_DONE);
    weight.SetWeightFactors(h, p, r);
    float total = -1.0f;
    EXPECT_EQ(weight.CalculateAllWeights(total, full), MM_DONE);  // always listed
    return total;
}

TEST(RoadWeights, PlainCosinesAndTheFactorOverTheDistance)
{
    struct Case {
        int32_t heading;
        uint32_t distance;
        float total;
    } cases[] = {
        {90, 18, 5.5f},    // 5 + 9 / 18
        {270, 18, -4.5f},  // against: the cosine turns negative
        {90, 0, 14.0f},    // a distance below 1 counts as 1
        {90, 1, 14.0f},
        {180, 9, 1.0f},    // across
        {45, 3, 6.538f},   // 5 cos 45 + 3
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Total(50, 0, c.heading, c.distance, 5, 9, 0), c.total, 0.02) << c.heading << " " << c.distance;
        EXPECT_NEAR(Total(50, 0, c.heading, c.distance, 5, 9, 0, false), c.total, 0.02) << "never halved";
    }
    EXPECT_NEAR(Total(50, 50, 0, 0, 0, 0, 4), 2.828f, 0.01);  // 4 cos 45
    EXPECT_NEAR(Total(50, 0, 0, 0, 0, 0, 4), 4.0f, 0.01);
}

TEST(RoadWeights, TheFactorsSetNoThresholds)
{
    MMResetThresholds();
    CMapMatcher matcher;
    matcher.SetRelativeWeights(5, 9, 0);
    EXPECT_FLOAT_EQ(MIN_WEIGHT, 2.0f);
    EXPECT_FLOAT_EQ(CONFIRM_WEIGHT, 6.0f);
}

TEST(RoadValidator, HeadingJumpsUpTo45Pass)
{
    struct Case {
        int32_t heading;
        int32_t accepted;
    } cases[] = {{145, MM_DONE}, {55, MM_DONE}, {146, MM_NOT_DONE}, {150, MM_NOT_DONE}, {54, MM_NOT_DONE}};
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateHeading(100, c.heading), c.accepted) << c.heading;
    }
}

class RoadMatching : public MatcherFixture {
protected:
    void SetUp() override
    {
        // A street east with vertices every 100 (sub-segments 0 to 9, inner
        // ones 2 to 8), its continuation, a street north from its end and a
        // parallel street 30 off that joins nothing.
        east_ = network_.Add(Straight(0, 0, 1000, 0, 10));
        next_ = network_.Add(Straight(1000, 0, 2000, 0, 10));
        north_ = network_.Add(Straight(1000, 0, 1000, 1000, 10));
        parallel_ = network_.Add(Straight(1050, 30, 2050, 30, 10));
        forward_ = network_.Add(Straight(0, 5000, 1000, 5000, 10), networkgen::kStreetClass, networkgen::kForwardOnly);
        backward_ = network_.Add(Straight(0, 6000, 1000, 6000, 10), networkgen::kStreetClass, networkgen::kBackwardOnly);
        closed_ = network_.Add(Straight(0, 7000, 1000, 7000, 10), networkgen::kStreetClass, networkgen::kClosed);
        Start();
    }
    int32_t Confirm(const tagGPSSIGNAL& fix)
    {
        info_ = Untouched();
        return matcher_.IsCurrentEdgeValid(fix, &info_);
    }
    int32_t east_ = 0, next_ = 0, north_ = 0, parallel_ = 0, forward_ = 0, backward_ = 0, closed_ = 0;
};

TEST_F(RoadMatching, ConfirmationOnInnerSubSegmentsNeverMovesBack)
{
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    ASSERT_EQ(info_.segmentId, east_);
    struct Case {
        int32_t x;
        int32_t heading;
        int32_t result;
        bool written;
    } steps[] = {
        {450, 90, MM_DONE, true},      {550, 90, MM_DONE, true},
        {450, 90, MM_NOT_DONE, true},  // back along the segment
        {850, 90, MM_DONE, true},      {950, 90, MM_NOT_DONE, false},  // the last sub-segment is outer
        {860, 270, MM_DONE, true},     // against: kept as it was
        {870, 200, MM_NOT_DONE, true}, {880, 135, MM_DONE, true},      {880, 136, MM_NOT_DONE, true},
    };
    for (const Case& s : steps) {
        EXPECT_EQ(Confirm(Signal(s.x, 2, s.heading)), s.result) << s.x << " " << s.heading;
        EXPECT_EQ(IsUntouched(info_), !s.written) << s.x;
    }
    EXPECT_EQ(info_.reversed, 0);
    EXPECT_FALSE(matcher_.GetDirection());
    matcher_.Clear();
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    EXPECT_EQ(Confirm(Signal(50, 2, 90)), MM_NOT_DONE);   // sub-segment 0
    EXPECT_EQ(Confirm(Signal(150, 2, 90)), MM_NOT_DONE);  // 1
}

TEST_F(RoadMatching, AConfirmedSegmentAnswersItsRealId)
{
    for (int32_t x = 20; x < 1000; x += 30) {
        ASSERT_EQ(Match(Signal(x, 2, 90)), MM_DONE) << x;
        EXPECT_EQ(info_.segmentId, east_) << x;
    }
    ASSERT_EQ(Match(Signal(1040, 3, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, next_);
    ASSERT_EQ(Match(Signal(1080, 3, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, next_);
}

TEST_F(RoadMatching, NeighboursMustJoinTheCurrentSegmentAndRunAlongTheHeading)
{
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    // The parallel street is nearer, but joins nothing.
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(1260, 27, 90), &info_), MM_DONE);
    EXPECT_EQ(info_.segmentId, next_);
    // Travel against a joined street is not taken.
    matcher_.Clear();
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(1200, 2, 270), &info_), MM_NOT_DONE);
    EXPECT_EQ(matcher_.GetMissCounter(), 1);
    // Up to 44 degrees off.
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(1200, 2, 134), &info_), MM_DONE);
    EXPECT_EQ(info_.segmentId, next_);
    matcher_.Clear();
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(1200, 2, 135), &info_), MM_NOT_DONE);
    // The current segment among the callback's ids is weighed once.
    Host().ids = std::vector<int32_t>{east_, east_, north_, east_};
    const int shapes = Host().shapeCalls;
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(1002, 200, 0), &info_), MM_DONE);
    EXPECT_EQ(info_.segmentId, north_);
    EXPECT_EQ(Host().shapeCalls - shapes, 1);
}

TEST_F(RoadMatching, TheSearchReversesFrom160To200Degrees)
{
    struct Case {
        int32_t heading;
        int32_t result;
        int16_t reversed;
    } cases[] = {{250, MM_DONE, 1}, {290, MM_DONE, 1}, {249, MM_NOT_DONE, 0}, {225, MM_NOT_DONE, 0},
                 {135, MM_DONE, 0}, {136, MM_NOT_DONE, 0}};
    for (const Case& c : cases) {
        matcher_.Clear();
        EXPECT_EQ(Match(Signal(450, 2, c.heading)), c.result) << c.heading;
        if (c.result == MM_DONE) {
            EXPECT_EQ(info_.reversed, c.reversed) << c.heading;
        }
    }
}

TEST_F(RoadMatching, OneWayRestrictionsHoldInTheSearchAndTheConfirmation)
{
    struct Case {
        int32_t y;
        int32_t heading;
        int32_t result;
    } cases[] = {
        {5002, 90, MM_DONE}, {5002, 270, MM_NOT_DONE}, {6002, 90, MM_NOT_DONE},
        {6002, 270, MM_DONE}, {7002, 90, MM_NOT_DONE}, {7002, 270, MM_NOT_DONE},
    };
    for (const Case& c : cases) {
        matcher_.Clear();
        EXPECT_EQ(Match(Signal(450, c.y, c.heading)), c.result) << c.y << " " << c.heading;
    }
    // Against the digitisation of a backward-only street: the confirmation
    // turns the bearing back to the digitised one.
    matcher_.Clear();
    ASSERT_EQ(Match(Signal(550, 6002, 270)), MM_DONE);
    EXPECT_EQ(info_.reversed, 1);
    EXPECT_EQ(Confirm(Signal(500, 6002, 270)), MM_DONE);
    EXPECT_GT(Host().oneWayCalls, 0);
}

TEST_F(RoadMatching, TheTwoSegmentsBeforeTheCurrentOneAreKept)
{
    ASSERT_EQ(Match(Signal(600, 2, 270)), MM_DONE);  // west along the first street
    ASSERT_EQ(Match(Signal(580, 2, 270)), MM_DONE);
    EXPECT_EQ(matcher_.GetPreviousSegment().id, -1);
    // Use case 0 keeps the segment and takes the next heading without tests.
    matcher_.SetUseCase(0);
    ASSERT_EQ(Match(Signal(1040, 2, 90)), MM_DONE);
    ASSERT_EQ(info_.segmentId, next_);
    EXPECT_EQ(matcher_.GetPreviousSegment().id, east_);
    EXPECT_EQ(matcher_.GetPreviousSegment().shape.front().x, 1000);  // in its travel order
    EXPECT_EQ(matcher_.GetEarlierSegment().id, -1);
    matcher_.SetUseCase(0);
    ASSERT_EQ(Match(Signal(1002, 300, 0)), MM_DONE);
    EXPECT_EQ(info_.segmentId, north_);
    EXPECT_EQ(matcher_.GetPreviousSegment().id, next_);
    EXPECT_EQ(matcher_.GetPreviousSegment().shape.back().x, 2000);
    EXPECT_EQ(matcher_.GetEarlierSegment().id, east_);
    EXPECT_EQ(matcher_.GetEarlierSegment().shape.size(), 11u);
}

} // namespace
