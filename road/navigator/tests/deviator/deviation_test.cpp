// Off-route samples and the deviation check, with the real road map
// matcher over a small generated network: a route eastward along y = 0
// (links R1, R2), a road north from its junction (O1), two roads away from
// it heading east and south-west, and one far north.
#include "road/navigator/tests/deviator/deviator_fixture.h"

#include <cstring>
#include <limits>
#include <string>

namespace {

bool operator==(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }

class Deviation : public DeviatorTest {
protected:
    void SetUp() override
    {
        DeviatorTest::SetUp();
        r1 = network.Add(Straight(0, 0, 1000, 0, 10));
        r2 = network.Add(Straight(1000, 0, 2000, 0, 10));
        o1 = network.Add(Straight(1000, 0, 1000, 11000, 110));
        east = network.Add(Straight(3000, 2000, 8000, 2000, 50));
        southWest = network.Add(Straight(-1000, -1000, -6000, -6000, 50));
        // Far north, beyond the distance a speed of 81925 km/h asks.
        network.Add(Straight(1000, 120000, 1000, 125000, 50));
        StartMatching();
    }

    // The route R1, R2 from (0, 0) to (2050, 0), the reference then at the
    // junction (1000, 0) on R1.
    void Follow(int16_t maxInvalidSignals)
    {
        arrays = RouteArrays::For({r1, r2});
        arrays.start = {{-50, 0}, {0, 0}};
        arrays.end = {{2000, 0}, {2050, 0}};
        ASSERT_EQ(SetRoute(arrays, {Point(-50, 0, FLAG_START), Point(2050, 0, FLAG_DESTINATION)}, maxInvalidSignals),
                  1);
        deviator.OnRouteMatch(r1, 1000, 0);
    }

    // `count` samples north on O1, 2 east of it, 5 apart and ending at
    // `lastY`.
    static std::vector<tagGPSSIGNAL> North(int count, int32_t lastY, float kmh, int32_t x = 1002)
    {
        std::vector<tagGPSSIGNAL> samples;
        for (int k = 0; k < count; ++k) {
            samples.push_back(dev_Sample(x, lastY - 5 * (count - 1 - k), 0, kmh));
        }
        return samples;
    }

    int32_t r1 = 0, r2 = 0, o1 = 0, east = 0, southWest = 0;
    RouteArrays arrays;
};

int16_t UseCase()
{
    int16_t useCase = -1;
    MAPMATCHERLIB_GetUseCase(&useCase);
    return useCase;
}

TEST_F(Deviation, KeepsOnlyMovingSamplesAwayFromTheLastOne)
{
    deviator.AddOffRouteSample(dev_Sample(1002, 100, 0, 50.0f));
    EXPECT_TRUE(deviator.m_vecSamples.empty()) << "inactive";

    Follow(10);
    const struct {
        tagGPSSIGNAL sample;
        bool kept;
    } cases[]{
        {dev_Sample(1002, 100, 0, 1.0f), false},
        {dev_Sample(1002, 100, 0, 0.0f), false},
        {dev_Sample(1002, 100, 0, -30.0f), false},
        {dev_Sample(1002, 100, 0, std::numeric_limits<float>::quiet_NaN()), false},
        {dev_Sample(1002, 100, 0x10005, 1.01f), true},
        {dev_Sample(1006, 102, 0, 50.0f), false},  // 4.47 from the last
        {dev_Sample(1002, 100, 0, 50.0f), false},  // the same place
        {dev_Sample(1005, 104, 7, 50.0f), true},   // 5.0
        {dev_Sample(1005, 109, 8, 50.0f), true},
    };
    size_t kept = 0;
    for (const auto& c : cases) {
        deviator.AddOffRouteSample(c.sample);
        kept += c.kept ? 1 : 0;
        ASSERT_EQ(deviator.m_vecSamples.size(), kept) << c.sample.x << "," << c.sample.y;
        ASSERT_EQ(deviator.m_sSampleCount, static_cast<int16_t>(kept));
        if (c.kept) {
            EXPECT_EQ(std::memcmp(&deviator.m_LastSample, &c.sample, sizeof c.sample), 0);
            EXPECT_EQ(std::memcmp(&deviator.m_vecSamples.back(), &c.sample, sizeof c.sample), 0);
        }
    }
    EXPECT_EQ(deviator.m_sLastHeading, 8);
    EXPECT_EQ(deviator.m_vecSamples[0].heading, 0x10005);
}

TEST_F(Deviation, NeedsMoreSamplesThanMaxInvalidSignals)
{
    Follow(10);
    deviator.m_sDeviationCount = 0;
    const std::vector<tagGPSSIGNAL> samples = North(11, 300, 50.0f);
    Feed({samples.begin(), samples.end() - 1});
    MAPMATCHERLIB_SetUseCase(MM_USE_ROUTE);
    EXPECT_FALSE(deviator.CheckDeviation()) << "ten samples";
    EXPECT_EQ(UseCase(), MM_USE_ROUTE) << "no matching before enough samples";
    EXPECT_EQ(deviator.m_nRefDistance, 295);

    Feed({samples.back()});
    EXPECT_TRUE(deviator.CheckDeviation()) << "eleven samples";
    EXPECT_EQ(UseCase(), MM_USE_FREE);
    EXPECT_EQ(deviator.m_nOffRouteLink, o1);
    EXPECT_EQ(deviator.m_ptCurrent.x, 1000);
    EXPECT_EQ(deviator.m_sDeviationCount, 1);
    EXPECT_EQ(deviator.m_vecSamples.size(), 11u) << "the samples stay for the point list";
    EXPECT_EQ(deviator.m_sSampleCount, 11);
}

// Hours off the route at one sample a second: the 16-bit count stays at
// its highest value, so the deviation is still seen (a count wrapped to a
// negative value would never pass the check again).
TEST_F(Deviation, TheSampleCountStopsAtItsHighestValue)
{
    Follow(10);
    const std::vector<tagGPSSIGNAL> samples = North(11, 300, 50.0f);
    Feed({samples.begin(), samples.end() - 1});
    deviator.m_sSampleCount = INT16_MAX;
    Feed({samples.back()});
    EXPECT_EQ(deviator.m_sSampleCount, INT16_MAX);
    EXPECT_TRUE(deviator.HasEnoughSamples());
    EXPECT_TRUE(deviator.CheckDeviation());
    deviator.m_sSampleCount = INT16_MAX;
    EXPECT_EQ(deviator.SetOffRouteMatch(o1, 1000, 400), INT16_MAX);
    EXPECT_TRUE(deviator.HasEnoughSamples());
}

TEST_F(Deviation, TheDistanceBeyondTheReferenceGrowsWithTheSpeed)
{
    const struct {
        float kmh;
        int32_t threshold;
    } cases[]{{30.0f, 40}, {20.0f, 40}, {45.0f, 60}, {60.0f, 80}, {120.0f, 160}};
    for (const auto& c : cases) {
        for (const int32_t d : {c.threshold, c.threshold + 1}) {
            SCOPED_TRACE(std::to_string(c.kmh) + " km/h at " + std::to_string(d));
            deviator.Reset();
            Follow(2);
            Feed(North(3, d, c.kmh));
            EXPECT_EQ(deviator.CheckDeviation(), d > c.threshold);
            EXPECT_EQ(deviator.m_nRefDistance, d);
        }
    }
}

TEST_F(Deviation, WithoutAReferenceLinkTheReferenceDistanceIs41)
{
    for (const auto& [kmh, deviates] : {std::pair{30.7f, true}, std::pair{30.75f, false}}) {
        SCOPED_TRACE(kmh);
        Follow(2);
        deviator.OnRouteMatch(-1, 1000, 0);
        Feed(North(3, 500, kmh));
        EXPECT_EQ(deviator.CheckDeviation(), deviates);
        EXPECT_EQ(deviator.m_nRefDistance, 41);
    }
}

TEST_F(Deviation, OneSampleOnARouteLinkDropsThemAll)
{
    Follow(2);
    std::vector<tagGPSSIGNAL> samples{dev_Sample(500, 2, 90, 60.0f)};
    for (const tagGPSSIGNAL& s : North(3, 400, 60.0f)) {
        samples.push_back(s);
    }
    Feed(samples);
    EXPECT_FALSE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_nOffRouteLink, r1);
    EXPECT_TRUE(deviator.m_vecSamples.empty());
    EXPECT_EQ(deviator.m_sSampleCount, 0);
    EXPECT_EQ(deviator.m_sDeviationCount, 0);
}

TEST_F(Deviation, SamplesMatchingNoRoadAreDropped)
{
    Follow(2);
    Feed(North(3, 400, 60.0f, 50000));
    EXPECT_FALSE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_nOffRouteLink, -1);
    EXPECT_TRUE(deviator.m_vecSamples.empty());
    EXPECT_EQ(deviator.m_sSampleCount, 0);
    // The last sample stays; the next check has no sample to read.
    EXPECT_NE(deviator.m_LastSample.x, -1);
    EXPECT_FALSE(deviator.CheckDeviation());
    // Off-route matches counted past MaxInvalidSignals with the list empty:
    // still nothing to match.
    for (int k = 0; k < 3; ++k) {
        deviator.SetOffRouteMatch(o1, 1000, 400);
    }
    ASSERT_TRUE(deviator.HasEnoughSamples());
    EXPECT_FALSE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_sDeviationCount, 0);
}

TEST_F(Deviation, TheChosenSampleIsProjectedAlongItsCompassHeading)
{
    const struct {
        const char* name;
        std::vector<tagGPSSIGNAL> samples;
        tagVERTEX projected;
    } cases[]{
        {"north at 60", North(3, 300, 60.0f, 1000), {1000, 348}},
        {"north at 75", North(3, 300, 75.0f, 1000), {1000, 360}},
        // 81925 x 0.8 = 65540, cut to 16 bits: 4.
        {"north at 81925, the distance cut to 16 bits", North(3, 122000, 81925.0f, 1000), {1000, 122004}},
        {"east at 60",
         {dev_Sample(4000, 2000, 90, 60.0f), dev_Sample(4005, 2000, 90, 60.0f), dev_Sample(4010, 2000, 90, 60.0f)},
         {4058, 2000}},
        {"south-west at 60",
         {dev_Sample(-2000, -2000, 225, 60.0f), dev_Sample(-2004, -2004, 225, 60.0f),
          dev_Sample(-2008, -2008, 225, 60.0f)},
         {-2041, -2041}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A matcher of its own: free matching keeps the segment matched
        // before and takes only its neighbours while it can.
        StartMatching();
        deviator.Reset();
        Follow(2);
        Feed(c.samples);
        ASSERT_TRUE(deviator.CheckDeviation());
        const tagGPSSIGNAL& moved = deviator.m_vecSamples.back();
        EXPECT_EQ(moved.x, c.projected.x);
        EXPECT_EQ(moved.y, c.projected.y);
        EXPECT_TRUE(deviator.m_ptCurrent == c.projected) << deviator.m_ptCurrent.x << "," << deviator.m_ptCurrent.y;
    }
}

TEST_F(Deviation, ReportsNearOneAnchorRunOneTwoThreeZero)
{
    Follow(2);
    Feed(North(3, 300, 60.0f, 1000));
    const int16_t expected[]{1, 2, 3, 0, 1};
    for (const int16_t count : expected) {
        ASSERT_TRUE(deviator.CheckDeviation());
        EXPECT_EQ(deviator.m_sDeviationCount, count);
    }
    EXPECT_TRUE(deviator.m_ptAnchor == (tagVERTEX{1000, 348}));

    // A report 5001 m from the anchor starts again at 1 with a new anchor;
    // one 5000 m from that goes on counting.
    const tagVERTEX anchor = deviator.m_ptAnchor;
    deviator.OnRouteMatch(r2, 1500, 0);
    Feed(North(3, anchor.y + 5001 - 48, 60.0f, 1000));
    ASSERT_TRUE(deviator.CheckDeviation());
    EXPECT_TRUE(deviator.m_ptCurrent == (tagVERTEX{1000, anchor.y + 5001}));
    EXPECT_EQ(deviator.m_sDeviationCount, 1);
    EXPECT_TRUE(deviator.m_ptAnchor == deviator.m_ptCurrent);

    const tagVERTEX second = deviator.m_ptAnchor;
    deviator.OnRouteMatch(r2, 1500, 0);
    Feed(North(3, second.y + 5000 - 48, 60.0f, 1000));
    ASSERT_TRUE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_ptCurrent.y, second.y + 5000);
    EXPECT_EQ(deviator.m_sDeviationCount, 2);
    EXPECT_TRUE(deviator.m_ptAnchor == second);
}

TEST_F(Deviation, Window41DecidesWhileItsQuestionIsOpen)
{
    Follow(2);
    Feed(North(3, 300, 60.0f));
    MAPMATCHERLIB_SetUseCase(MM_USE_ROUTE);

    // Shown with the question open: never a deviation.
    dev_Win41().SetShown(true);
    wm_Win41QuestionOpen = 1;
    EXPECT_FALSE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_nRefDistance, 0);
    EXPECT_EQ(UseCase(), MM_USE_ROUTE);

    // Answered (closed, the flag still set): a deviation at once, nothing
    // else done, even with too few samples.
    dev_Win41().SetShown(false);
    deviator.m_sSampleCount = 0;
    EXPECT_TRUE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_nRefDistance, 0);
    EXPECT_EQ(deviator.m_sDeviationCount, 0);
    EXPECT_EQ(UseCase(), MM_USE_ROUTE);

    // Shown without a question: the ordinary check.
    deviator.m_sSampleCount = 3;
    dev_Win41().SetShown(true);
    wm_Win41QuestionOpen = 0;
    EXPECT_TRUE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_sDeviationCount, 1);

    // Without a last sample nothing is reported, the flag regardless.
    wm_Win41QuestionOpen = 1;
    dev_Win41().SetShown(false);
    deviator.OnRouteMatch(r1, 1000, 0);
    EXPECT_FALSE(deviator.CheckDeviation());
}

TEST_F(Deviation, AnInactiveDeviatorReportsNothing)
{
    EXPECT_FALSE(deviator.CheckDeviation());
    Follow(2);
    Feed(North(3, 300, 60.0f));
    deviator.Reset();
    EXPECT_FALSE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_vecSamples.size(), 3u);
    // Not even with window 41 answered.
    wm_Win41QuestionOpen = 1;
    EXPECT_FALSE(deviator.CheckDeviation());
}

} // namespace
