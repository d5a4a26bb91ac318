/*
 * Exercises the generator through its public functions, checking paths, traces, the grid index and
 * the regular grid against geometry worked out here or by hand. Most checks build a fixture, run a
 * trace along one of its named paths, and compare each fix with the truth recorded beside it.
 * Nothing is shared between the tests except the distance helper, so they can run in any order.
 */
#include "tools/networkgen/networkgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using networkgen::Fix;
using networkgen::Leg;
using networkgen::MakeTestNetwork;
using networkgen::MakeTrace;
using networkgen::Path;
using networkgen::TestNetwork;
using networkgen::TraceOptions;
using networkgen::TravelShape;
using networkgen::Vertex;

// Projects the point onto each straight piece and clamps the projection to the piece's ends, so a
// point beyond an end is measured to that vertex. Neighbouring vertices must differ, because the
// piece's squared length is the divisor. A shape of fewer than two vertices yields 1e18.
double DistanceToShape(const std::vector<Vertex>& shape, double x, double y)
{
    double best = 1e18;
    for (size_t k = 0; k + 1 < shape.size(); ++k) {
        const double ax = shape[k].x, ay = shape[k].y;
        const double dx = shape[k + 1].x - ax, dy = shape[k + 1].y - ay;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

TEST(NetworkGen, PathsAreJoinedAndTruePositionsLieOnTheirSegments)
{
    for (const bool negative : {false, true}) {
        const TestNetwork fixture = MakeTestNetwork(negative);
        for (const auto& [name, path] : fixture.paths) {
            for (size_t k = 1; k < path.size(); ++k) {
                EXPECT_EQ(TravelShape(fixture.network, path[k - 1]).back(), TravelShape(fixture.network, path[k]).front())
                    << name << " leg " << k;
            }
            TraceOptions options;
            options.speed = 7.0;
            const std::vector<Fix> fixes = MakeTrace(fixture.network, path, options);
            ASSERT_GT(fixes.size(), 20u) << name;
            for (const Fix& fix : fixes) {
                EXPECT_LT(DistanceToShape(TravelShape(fixture.network, path[fix.leg]), fix.trueX, fix.trueY), 1e-6);
                // No noise is set, so only rounding to whole units separates the two positions: at
                // most 0.5 on each axis, and hypot(0.5, 0.5) is 0.707.
                EXPECT_LE(std::hypot(fix.x - fix.trueX, fix.y - fix.trueY), 0.71);
                // With a unit read as a metre, 7 units a second is 13.6 knots, which truncates to
                // 13.
                EXPECT_EQ(fix.speed, 13);
            }
        }
    }
}

TEST(NetworkGen, FixtureShapesTheFeaturesTheTestsRelyOn)
{
    const TestNetwork fixture = MakeTestNetwork(false);
    const Path& nearRoad = fixture.paths.at("parallel_near");
    const Path& farRoad = fixture.paths.at("parallel_far");
    const Vertex a = fixture.network.Find(nearRoad[0].segment)->vertices.front();
    // The tolerance of one unit leaves room for vertices rounded to whole units after the turn by
    // 30 degrees.
    EXPECT_NEAR(DistanceToShape(fixture.network.Find(farRoad[1].segment)->vertices, a.x, a.y), 40.0, 1.0);
    // Headings: the north road runs due north, the tour stays clear of north.
    TraceOptions options;
    options.speed = 10.0;
    for (const Fix& fix : MakeTrace(fixture.network, fixture.paths.at("north"), options)) {
        // Rounding can put due north on either side of the wrap, so 359 passes as well as 0 and 1.
        EXPECT_TRUE(fix.heading <= 1 || fix.heading >= 359) << fix.heading;
    }
    for (const Fix& fix : MakeTrace(fixture.network, fixture.paths.at("tour"), options)) {
        EXPECT_TRUE(fix.heading >= 25 && fix.heading <= 335) << fix.heading;
    }
    // The path comes from the positive fixture, so this works only while both fixtures give their
    // segments the same ids.
    const std::vector<Fix> negative = MakeTrace(MakeTestNetwork(true).network, fixture.paths.at("tour"), options);
    ASSERT_FALSE(negative.empty());
    EXPECT_LT(negative.front().x, -900000);
    EXPECT_LT(negative.front().y, -5700000);
}

TEST(NetworkGen, TracesRepeatFromTheirSeedAndTheIndexFindsNearbySegments)
{
    const TestNetwork fixture = MakeTestNetwork(false);
    TraceOptions options;
    options.speed = 12.0;
    options.positionSigma = 5.0;
    options.headingSigma = 3.0;
    options.seed = 42;
    const std::vector<Fix> one = MakeTrace(fixture.network, fixture.paths.at("tour"), options);
    const std::vector<Fix> two = MakeTrace(fixture.network, fixture.paths.at("tour"), options);
    ASSERT_EQ(one.size(), two.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].x, two[i].x);
        EXPECT_EQ(one[i].heading, two[i].heading);
    }
    options.seed = 43;
    EXPECT_NE(MakeTrace(fixture.network, fixture.paths.at("tour"), options)[3].x, one[3].x);

    for (const Fix& fix : one) {
        const std::vector<int32_t> near = fixture.network.Near(fix.x, fix.y, 120, 100);
        // The radius of 120 is 24 times the position noise of 5, so noise can't push the true
        // segment out of reach, and the capacity of 100 is meant to keep it from being cut off.
        EXPECT_TRUE(std::find(near.begin(), near.end(), fix.segment) != near.end());
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
    }
    // More than one street touches this vertex's surroundings, so the capacity of 2 is what limits
    // the answer.
    EXPECT_EQ(fixture.network.Near(fixture.network.Find(1)->vertices[0].x, fixture.network.Find(1)->vertices[0].y,
                                   120, 2)
                  .size(),
              2u);
}

TEST(NetworkGen, GridAndSerpentine)
{
    const networkgen::Frame frame{0.0, 0.0, 30.0};
    const networkgen::Network grid = networkgen::MakeGrid(frame, 4, 3, 100, 6);
    // Three rows of 3 streets and four columns of 2 make 17.
    EXPECT_EQ(grid.Segments().size(), 3u * 3 + 4u * 2);
    EXPECT_EQ(grid.Segments()[0].vertices.size(), 6u);
    const Path path = networkgen::GridSerpentine(4, 3, 10);
    ASSERT_EQ(path.size(), 10u);
    for (size_t k = 1; k < path.size(); ++k) {
        EXPECT_EQ(TravelShape(grid, path[k - 1]).back(), TravelShape(grid, path[k]).front()) << k;
    }
    // Six vertices over 100 units lie 20 apart; from 30 the ones at 40, 60, 80 and 100 remain, and
    // the start point makes five.
    EXPECT_EQ(networkgen::UsedPart(grid, path, 30.0).size(), 5u);
}

} // namespace
