// The track graph: the distance step of a track's length, the altitude axis
// of its highest and lowest points in metres and feet, the ascent and
// descent past 10 m of hysteresis, a point without altitude drawn at the
// previous one's, and an empty track.
#include "frontend/features/tests/track_graph_fixture.h"

#include "frontend/core/fe_windows.h"

#include <cmath>

namespace {

TEST_F(TrackGraph, TheDistanceStepDoublesOrGrowsByHalfUntilSixStepsHoldTheTrack)
{
    const struct {
        int32_t legs;
        double step, span;
    } cases[] = {{4, 1.0, 6.0}, {8, 1.5, 9.0}, {10, 2.0, 12.0}, {13, 3.0, 18.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legs);
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Climb(std::vector<double>(static_cast<size_t>(c.legs + 1), -1.0)));
        ASSERT_NO_FATAL_FAILURE(Redraw());
        EXPECT_NEAR(g.trackLength, c.legs, 0.05);
        EXPECT_EQ(g.distanceStep, c.step);
        EXPECT_EQ(g.distanceSpan, c.span);
        EXPECT_DOUBLE_EQ(g.distanceScale, c.span / 180.0);
        // No altitude: step 50 from 0.
        EXPECT_EQ(g.altitudeBase, 0.0);
        EXPECT_EQ(g.altitudeStep, 50.0);
    }
    // In kilometres the same track is longer.
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Climb(std::vector<double>(5, -1.0)));
    ASSERT_NO_FATAL_FAILURE(Redraw(4));
    EXPECT_NEAR(g.trackLength, 4 * 1.85227, 0.1);
    EXPECT_EQ(g.distanceStep, 1.5);
}

TEST_F(TrackGraph, TheAltitudeAxisStartsOnAStepBelowTheLowestPoint)
{
    ASSERT_NO_FATAL_FAILURE(Climb({1210, 1250, 1300, 1390, 1330}));
    ASSERT_NO_FATAL_FAILURE(Redraw(2));
    EXPECT_EQ(g.minimumAltitude, 1210.0);
    EXPECT_EQ(g.maximumAltitude, 1390.0);
    EXPECT_EQ(g.firstAltitude, 1210.0);
    EXPECT_EQ(g.altitudeBase, 1200.0);
    EXPECT_EQ(g.altitudeStep, 50.0);
    EXPECT_EQ(g.altitudeSpan, 300.0);
    EXPECT_DOUBLE_EQ(g.altitudeScale, 300.0 / 120.0);
    // In feet (unit 1): 3970 to 4560 ft, steps of 150.
    ASSERT_NO_FATAL_FAILURE(Redraw(1));
    EXPECT_NEAR(g.minimumAltitude, 1210 * 3.280839895, 1e-6);
    EXPECT_EQ(g.altitudeBase, 3900.0);
    EXPECT_EQ(g.altitudeStep, 150.0);
    // A climb over more than six steps of 50: the step grows in 50s.
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Climb({500, 900, 1240}));
    ASSERT_NO_FATAL_FAILURE(Redraw(2));
    EXPECT_EQ(g.altitudeBase, 500.0);
    EXPECT_EQ(g.altitudeStep, 150.0);
    // The pixel of an altitude at a distance.
    int32_t x = 0, y = 0;
    fe_TrackGraphCalcPixelPosition(&g, 650.0, 1.0, &x, &y);
    EXPECT_EQ(x, static_cast<int32_t>(1.0 / g.distanceScale + 36));
    EXPECT_EQ(y, 30 + 20);
}

TEST_F(TrackGraph, AscentAndDescentCountOnlyPast10Metres)
{
    ASSERT_NO_FATAL_FAILURE(Climb({100, 106, 112, 104, 101, 95, 130}));
    ASSERT_NO_FATAL_FAILURE(Redraw());
    // 100 -> 112 climbs 12; 112 -> 101 drops 11 (104 is within 10);
    // 101 -> 95 is within 10; 101 -> 130 climbs 29.
    EXPECT_EQ(g.ascent, 41.0);
    EXPECT_EQ(g.descent, 11.0);
}

TEST_F(TrackGraph, APointWithoutAltitudeIsDrawnAtThePreviousOnes)
{
    // Points 1 NM apart over a 6-unit axis: 30 pixels a point. Point 1 has
    // no altitude: the profile runs flat to it, then climbs.
    ASSERT_NO_FATAL_FAILURE(Climb({100, -1, 250, 250}));
    ASSERT_NO_FATAL_FAILURE(Redraw());
    const std::vector<int32_t> start = ProfileRows(Column(36 + 5));
    const std::vector<int32_t> flat = ProfileRows(Column(36 + 25));
    const std::vector<int32_t> climbing = ProfileRows(Column(36 + 45));
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(flat, start) << "flat from point 0 to point 1";
    ASSERT_FALSE(climbing.empty());
    EXPECT_GT(climbing.front(), start.back() + 10);
    // Without an altitude at point 0 the first valid one starts it.
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Climb({-1, 250, 250}));
    ASSERT_NO_FATAL_FAILURE(Redraw());
    EXPECT_EQ(ProfileRows(Column(36 + 5)), ProfileRows(Column(36 + 40)));
}

TEST_F(TrackGraph, AnEmptyTrackHasNoProfileAndLengthZero)
{
    ASSERT_NO_FATAL_FAILURE(Redraw());
    EXPECT_EQ(g.trackLength, 0.0);
    EXPECT_EQ(g.minimumAltitude, 65535.0);
    EXPECT_EQ(g.distanceStep, 1.0);
    EXPECT_TRUE(ProfileRows(Column(36 + 30)).empty());
    // The redraw follows the track-information flag unless forced.
    ASSERT_NO_FATAL_FAILURE(Climb({100, 200}));
    db->trackInfoChanged = 0;
    ASSERT_EQ(fe_UpdateTrackGraph(db), KTX_SUCCESS);
    EXPECT_EQ(g.trackLength, 0.0);
    db->trackInfoChanged = 1;
    ASSERT_EQ(fe_UpdateTrackGraph(db), KTX_SUCCESS);
    EXPECT_NEAR(g.trackLength, 1.0, 0.05);
    EXPECT_EQ(db->trackInfoChanged, 0);
}

} // namespace
