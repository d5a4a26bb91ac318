// What only the outdoor program's build does: weights with thresholds and
// halving, the outlier limit of 55 degrees, confirmation by weight with
// segmentId -1, the road-type query, and the search's 55 and 125 degrees.
#include "mapmatch/intmapmatcherlib.h"
#include "mapmatch/link_weight.h"
#include "mapmatch/map_matcher.h"
#include "mapmatch/mm_thresholds.h"
#include "mapmatch/tests/matcher_fixture.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using networkgen::Leg;
using networkgen::Network;
using networkgen::Path;

// Weighs one fix against a segment that runs east from (0, 0) to (100, 0), so its bearing is 90.
// The distance is handed in, not measured, which lets a case pair any distance with any fix
// position. The total starts at -1 so that a value nobody wrote stands out. Through listed comes
// the answer to whether the total passed MIN_WEIGHT, which depends on the last SetRelativeWeights
// call and not on the factors given here.
float Total(int32_t fixX, int32_t fixY, int32_t heading, uint32_t distance, int16_t h, int16_t p, int16_t r,
            bool full = true, int32_t* listed = nullptr)
{
    CLinkWeight weight;
    EXPECT_EQ(weight.Initialize({{0, 0}, {100, 0}}, tagGPSSIGNAL{fixX, fixY, heading, 0, 10}, 0, distance), MM_DONE);
    weight.SetWeightFactors(h, p, r);
    float total = -1.0f;
    const int32_t answer = weight.CalculateAllWeights(total, full);
    if (listed != nullptr) {
        *listed = answer;
    }
    return total;
}

TEST(OutdoorWeights, TheWorkedExamples)
{
    struct Case {
        int32_t heading;
        uint32_t distance;
        float total;
    } cases[] = {
        {90, 5, 14.0f},    // along, 5 off: 5 + 9
        {90, 18, 9.5f},    // 5 + 81 / 18
        {45, 5, 10.775f},  // 5 |cos 45|^3 + 9
        {270, 5, 14.0f},   // against scores as along
        {90, 0, 14.0f},    // a distance of 0 counts as 1
        {180, 5, 9.0f},    // across: no heading weight
        {90, 30, 7.7f},
    };
    // The factors are 5 for the heading and 9 for proximity. At 30 off and along the segment the
    // total is 5 + 81 / 30 = 7.7.
    for (const Case& c : cases) {
        EXPECT_NEAR(Total(50, static_cast<int32_t>(c.distance), c.heading, c.distance, 5, 9, 0), c.total, 0.01)
            << c.heading << " " << c.distance;
    }
    // Proximity alone: the factor below it, its square over the distance above.
    EXPECT_FLOAT_EQ(Total(50, 0, 0, 0, 0, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(Total(50, 0, 0, 3, 0, 4, 0), 4.0f);
    // Beyond the factor the weight falls off as its square over the distance: 4 * 4 / 8 = 2.
    EXPECT_FLOAT_EQ(Total(50, 0, 0, 8, 0, 4, 0), 2.0f);
    // Relative proximity: on the line ahead, at 45 degrees, behind the start.
    EXPECT_NEAR(Total(50, 0, 0, 0, 0, 0, 4), 4.0f, 1e-3);
    // At 45 degrees half the factor is left, which is 4 times the squared cosine; a plain cosine
    // would give 2.83.
    EXPECT_NEAR(Total(50, 50, 0, 0, 0, 0, 4), 2.0f, 1e-3);
    EXPECT_NEAR(Total(-50, 0, 0, 0, 0, 0, 4), 4.0f, 1e-3);
}

TEST(OutdoorWeights, ThresholdsAndHalving)
{
    CMapMatcher matcher;
    matcher.SetRelativeWeights(5, 9, 0);
    // The thresholds follow from the sum of the three factors: a quarter of 14 is 3.5, and 85
    // percent of 14 is 11.9. With 2, 0 and 2 further down they are 1.0 and 3.4.
    EXPECT_FLOAT_EQ(MIN_WEIGHT, 3.5f);
    EXPECT_FLOAT_EQ(CONFIRM_WEIGHT, 11.9f);
    int32_t listed = -1;
    EXPECT_NEAR(Total(50, 30, 90, 30, 5, 9, 0, true, &listed), 7.7f, 0.01);
    EXPECT_EQ(listed, MM_DONE);
    EXPECT_NEAR(Total(50, 30, 90, 30, 5, 9, 0, false, &listed), 3.85f, 0.01);
    EXPECT_EQ(listed, MM_DONE);
    // Unhalved this would be 5 + 81 / 60 = 6.35 and pass; the half, 3.175, falls below 3.5.
    EXPECT_NEAR(Total(50, 60, 90, 60, 5, 9, 0, false, &listed), 3.175f, 0.01);
    EXPECT_EQ(listed, MM_NOT_DONE);
    matcher.SetRelativeWeights(2, 0, 2);
    EXPECT_FLOAT_EQ(MIN_WEIGHT, 1.0f);
    EXPECT_FLOAT_EQ(CONFIRM_WEIGHT, 3.4f);
    Total(50, 0, 0, 0, 0, 1, 0, true, &listed);  // exactly the threshold: not above it
    EXPECT_EQ(listed, MM_NOT_DONE);
    // Both thresholds outlive the matcher that set them, so the usual factors are put back for
    // whatever runs next in this process.
    matcher.SetRelativeWeights(5, 9, 0);
}

TEST(OutdoorValidator, HeadingJumpsUpTo55Pass)
{
    // The limit is inclusive on both sides of 100: 155 and 45 are 55 off and pass, 156 and 44 are
    // 56 off and fail. The 150 is 50 off, a jump the road build refuses.
    struct Case {
        int32_t heading;
        int32_t accepted;
    } cases[] = {{155, MM_DONE}, {45, MM_DONE}, {156, MM_NOT_DONE}, {44, MM_NOT_DONE}, {150, MM_DONE}};
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateHeading(100, c.heading), c.accepted) << c.heading;
    }
}

// Two parallel streets 500 apart, each 1000 long in ten sub-segments. Both are digitised eastward,
// so heading 90 runs along them and 270 against them; only the second carries a one-way
// restriction.
class OutdoorMatching : public MatcherFixture {
protected:
    void SetUp() override
    {
        east_ = network_.Add(Straight(0, 0, 1000, 0, 10));
        oneWay_ = network_.Add(Straight(0, 500, 1000, 500, 10), networkgen::kStreetClass, networkgen::kForwardOnly);
        Start();
    }
    int32_t east_ = 0, oneWay_ = 0;
};

TEST_F(OutdoorMatching, TheCurrentSegmentIsConfirmedWhileItWeighsEnough)
{
    struct Case {
        int32_t offset;
        // Any value other than -1 stands for the street's real id, which the check below replaces
        // with east_. The border lies between 11 and 12 off: 5 + 81 / 11 = 12.36 passes 11.9,
        // while 5 + 81 / 12 = 11.75 does not, and the search then finds the street again.
        int32_t segmentId;  // -1: confirmed
    } cases[] = {{0, -1}, {11, -1}, {-11, -1}, {12, 1}, {20, 1}, {-20, 1}};
    for (const Case& c : cases) {
        matcher_.Clear();
        // With no current segment after Clear there is nothing to confirm, so this fix goes
        // through the search and brings the real id.
        ASSERT_EQ(Match(Signal(300, 0, 90)), MM_DONE);
        ASSERT_EQ(info_.segmentId, east_);
        ASSERT_EQ(Match(Signal(330, c.offset, 90)), MM_DONE) << c.offset;
        EXPECT_EQ(info_.segmentId, c.segmentId == -1 ? -1 : east_) << c.offset;
        // The other fields are the segment's either way.
        EXPECT_EQ(info_.x, 330);
        EXPECT_EQ(info_.y, 0);
        // The start is the position matched for the fix before, and the remaining length is 1000 -
        // 330 = 670.
        EXPECT_EQ(info_.start.x, 300);
        EXPECT_FLOAT_EQ(info_.remaining, 670.0f);
    }
    // A first fix 30 off is found (7.7 > 3.5), never confirmed.
    matcher_.Clear();
    ASSERT_EQ(Match(Signal(300, 30, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
    ASSERT_EQ(Match(Signal(310, 30, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
}

TEST_F(OutdoorMatching, ConfirmationAndSearchStopBeyond55Degrees)
{
    ASSERT_EQ(Match(Signal(300, 0, 90)), MM_DONE);
    // The jump from 90 to 130 is within the outlier limit, but the heading weight shrinks to 5
    // |cos 40|^3 = 2.25. The total of 11.25 misses 11.9, so the search has to find the street.
    ASSERT_EQ(Match(Signal(310, 0, 130)), MM_DONE);  // 40 off: found again
    EXPECT_EQ(info_.segmentId, east_);
    // The heading moved only 16 degrees since the last fix, so it is the angle to the street that
    // fails here, in the confirmation and in the search alike.
    EXPECT_EQ(Match(Signal(320, 0, 146)), MM_NOT_DONE);  // 56 off
    EXPECT_EQ(info_.segmentId, east_);  // written by the failed confirmation
    // A fix that finds nothing also drops the current segment, though the record still names it.
    EXPECT_EQ(matcher_.GetCurrentSegment(), -1);

    // Measured against the street's bearing of 90: 145 and 35 are 55 off and count as along, 215
    // is 125 off and counts as reversed. From 56 to 124 off, as with 146 and 214, nothing is
    // taken.
    struct Case {
        int32_t heading;
        int32_t result;
        int16_t reversed;
    } cases[] = {{145, MM_DONE, 0}, {146, MM_NOT_DONE, 0}, {214, MM_NOT_DONE, 0}, {215, MM_DONE, 1}, {35, MM_DONE, 0}};
    for (const Case& c : cases) {
        matcher_.Clear();
        EXPECT_EQ(Match(Signal(320, 0, c.heading)), c.result) << c.heading;
        if (c.result == MM_DONE) {
            EXPECT_EQ(info_.reversed, c.reversed) << c.heading;
        }
    }
}

TEST_F(OutdoorMatching, SegmentsOfAnotherKindWeighHalf)
{
    struct Case {
        bool query;
        int16_t wanted;
        int32_t offset;
        int32_t result;
    } cases[] = {
        {true, 1, 60, MM_DONE},      // 6.35
        {true, 0, 60, MM_NOT_DONE},  // halved: 3.175
        {true, 0, 30, MM_DONE},      // halved: 3.85
        {false, 1, 60, MM_NOT_DONE}, // no query: halved
        {false, 1, 30, MM_DONE},
    };
    for (const Case& c : cases) {
        // Configured afresh for each case, since a case without a query leaves the matcher with
        // none installed.
        ConfigureMatcher(matcher_, network_);
        if (!c.query) {
            matcher_.SetTypeRoadFunctionPtr(nullptr);
        }
        Host().wanted = c.wanted;
        EXPECT_EQ(Match(Signal(300, c.offset, 90)), c.result) << c.query << c.wanted << " " << c.offset;
    }
    // Halved weights never reach the confirmation's 11.9.
    ConfigureMatcher(matcher_, network_);
    // On the street the full weight of 14 is halved to 7: enough for the search's 3.5, too little
    // to confirm. Both fixes therefore report the real id and not -1.
    Host().unwanted = {east_};
    ASSERT_EQ(Match(Signal(300, 0, 90)), MM_DONE);
    ASSERT_EQ(Match(Signal(310, 0, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
    EXPECT_GT(Host().typeRoadCalls, 0);
}

TEST_F(OutdoorMatching, OneWayRestrictionsAreNotConsulted)
{
    ASSERT_EQ(Match(Signal(300, 502, 270)), MM_DONE);  // against a forward-only segment
    EXPECT_EQ(info_.segmentId, oneWay_);
    EXPECT_EQ(info_.reversed, 1);
    // Zero calls show that the restriction was never asked for, not merely asked for and ignored.
    EXPECT_EQ(Host().oneWayCalls, 0);
}

TEST_F(OutdoorMatching, TheRoutesLastSegmentIsKeptTravellingAgainstIt)
{
    Network road;
    const int32_t first = road.Add(Straight(0, 0, 500, 0, 10));
    // Digitised westward from 1000 to 500, so the eastbound route drives it reversed, as its leg
    // says. The two streets meet at x 500.
    const int32_t last = road.Add(Straight(1000, 0, 500, 0, 10));
    ConfigureMatcher(matcher_, road, 1);
    const Path path{Leg{first, false}, Leg{last, true}};
    const TestRoute route = MakeRoute(road, path, networkgen::UsedPart(road, path, 0.0));
    ASSERT_EQ(InstallRoute(matcher_, route), MM_DONE);
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    ASSERT_EQ(Match(Signal(760, 2, 90)), MM_DONE);
    ASSERT_EQ(info_.segmentId, last);
    // Turning back on the last segment: held back once, then kept by the
    // search next to it, which takes travel against it (125 or more).
    EXPECT_EQ(Match(Signal(750, 2, 270)), MM_NOT_DONE);
    // The fix that is held back leaves the caller's record as it was.
    EXPECT_TRUE(IsUntouched(info_));
    EXPECT_EQ(Match(Signal(740, 2, 270)), MM_DONE);
    EXPECT_EQ(info_.segmentId, last);
    EXPECT_EQ(matcher_.GetCurrentSegment(), last);
}

} // namespace
