// The track in both outdoor editions: the distance filter on a zig-zag of
// short legs, and the track graph's distance steps, axis and elevation
// rounding, with a picture of the graph per edition.
#include "editions/tests/outdoor_edition.h"

#include "frontend/features/tests/track_graph_fixture.h"
#include "frontend/tests/reference_compare.h"

#include <gtest/gtest.h>

namespace {

class TrackFilter : public TrackTest {};

// A zig-zag of legs of about 3 ground metres (3 east and 2 north or south
// in chart metres at the chart's latitude), turning by 67 degrees at each
// corner: the ski filter replaces a pending corner within 4 m of the last
// kept point, the hiking filter keeps every corner from 2 m.
TEST_F(TrackFilter, AZigZagOfThreeMetreLegsKeepsItsCornersInHikingOnly)
{
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    Fix(3.0, 1.5);
    const NvMeterPos start = At(100, 100);
    const NvMeterPos corner{start.x + 3, start.y + 2};
    NvRngBrg leg{};
    ASSERT_EQ(nv_CalcRngBrg(&start, &corner, 0.0, &leg), KTX_SUCCESS);
    ASSERT_NEAR(leg.range * 1852.0, 3.0, 0.5) << "ground metres of a leg";
    constexpr int32_t kCorners = 20;
    for (int32_t k = 0; k <= kCorners; ++k) {
        ShipAtMetres({start.x + 3 * k, start.y + 2 * (k % 2)});
        ASSERT_EQ(fe_GenerateTrack(db), KTX_SUCCESS);
    }
    if (kHiking) {
        EXPECT_EQ(TrackCount(), kCorners) << "the start and each corner released by the next fix";
    } else {
        EXPECT_LE(TrackCount(), kCorners / 2) << "corners within 4 m of the last kept point replaced";
    }
}

class EditionTrackGraph : public TrackGraph {};

TEST_F(EditionTrackGraph, TheDistanceStepStartsFromTheEditionsFirstStep)
{
    const struct {
        double length;
        double step[2];
    } cases[] = {{0.9, {1.0, 0.2}}, {7.0, {1.5, 1.6}}, {1.1, {1.0, 0.3}}, {20.0, {4.0, 4.8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Climb({-1.0, -1.0}, c.length));
        ASSERT_NO_FATAL_FAILURE(Redraw());
        EXPECT_NEAR(g.trackLength, c.length, 0.01);
        const double step = Edition(c.step[0], c.step[1]);
        EXPECT_NEAR(g.distanceStep, step, 1e-9);
        EXPECT_NEAR(g.distanceSpan, Edition(6, 5) * step, 1e-9);
        EXPECT_NEAR(g.distanceScale, g.distanceSpan / Edition(180, 175), 1e-12);
        EXPECT_EQ(g.altitudeStep, Edition(50.0, 25.0)) << "no altitude";
    }
}

TEST_F(EditionTrackGraph, ElevationsRoundToTheEditionsStep)
{
    ASSERT_NO_FATAL_FAILURE(Climb({1210, 1250, 1300, 1390, 1330}, 0.3));
    ASSERT_NO_FATAL_FAILURE(Redraw(2));
    EXPECT_EQ(g.altitudeBase, Edition(1200.0, 1200.0));
    EXPECT_EQ(g.altitudeStep, Edition(50.0, 50.0)) << "180 m over six rows";
    ASSERT_NO_FATAL_FAILURE(Redraw(1));
    EXPECT_EQ(g.altitudeBase, Edition(3900.0, 3900.0));
    EXPECT_EQ(g.altitudeStep, Edition(150.0, 150.0));
    ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Climb({1210, 1240, 1290}, 0.3));
    ASSERT_NO_FATAL_FAILURE(Redraw(2));
    EXPECT_EQ(g.altitudeBase, Edition(1200.0, 1200.0));
    EXPECT_EQ(g.altitudeStep, Edition(50.0, 25.0));
    ASSERT_NO_FATAL_FAILURE(Redraw(1));
    EXPECT_EQ(g.altitudeBase, Edition(3900.0, 3900.0));
    EXPECT_EQ(g.altitudeStep, Edition(150.0, 75.0));

    // The grid: the edition's vertical lines, and nothing beyond the last.
    const Rgb565Image screen = FrameBuffer();
    auto grid = [&screen](int32_t x, int32_t y) {
        return screen.pixels[static_cast<size_t>((319 - y) * 240 + x)] == 0xBDF7;
    };
    WinPosition area{};
    ASSERT_EQ(WN_DAGetPos(&TrackGraphWD, 0, &area), KTX_SUCCESS);
    const int32_t divisions = Edition(6, 5), column = Edition(30, 35);
    for (int32_t k = 0; k <= divisions; ++k) {
        EXPECT_TRUE(grid(area.x + 36 + column * k, area.y + 30 + 10)) << k;
    }
    EXPECT_FALSE(grid(area.x + 36 + divisions * column + 1, area.y + 30 + 20)) << "the rows end at the last line";
    fe_CompareWithReference(FrameBuffer(), EditionReferenceDir(), "track-graph-failures",
                            EditionName() + "_track_graph");
}

} // namespace
