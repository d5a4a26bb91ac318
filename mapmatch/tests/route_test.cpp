// Matching along the route, where both builds agree.
#include "mapmatch/map_matcher.h"
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/build_traits.h"
#include "mapmatch/tests/matcher_fixture.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using networkgen::Leg;
using networkgen::Network;
using networkgen::Path;

// A road east along y = 0 in segments of 500 units with a vertex every 50;
// the second and the fourth are digitised westward.
class MapMatchRoute : public MatcherFixture {
protected:
    void SetUp() override
    {
        r1_ = network_.Add(Straight(0, 0, 500, 0, 10));
        r2_ = network_.Add(Straight(1000, 0, 500, 0, 10));
        r3_ = network_.Add(Straight(1000, 0, 1500, 0, 10));
        r4_ = network_.Add(Straight(2000, 0, 1500, 0, 10));
        // Covers the same stretch as r2_, x 500 to 1000, but is digitised eastward, so a route can
        // take either one if the leg's reversed flag changes with it.
        highway_ = network_.Add(Straight(500, 0, 1000, 0, 10), networkgen::kHighwayClass);
        // Carries straight on from the route's far end at x = 2000. No route in these tests
        // includes it, which makes it the road found off the route.
        side_ = network_.Add(Straight(2000, 0, 2500, 0, 10));
        Start(1);
    }
    // Installs the path with its first segment's used part from `start`.
    void Install(const Path& path, double start = 0.0)
    {
        // Kept in the fixture because tests go on using it after the install: they pass its arrays
        // in again or compare the size of its used part.
        route_ = MakeRoute(network_, path, networkgen::UsedPart(network_, path, start));
        // A failed ASSERT returns from Install alone; the calling test runs on.
        ASSERT_EQ(InstallRoute(matcher_, route_), MM_DONE);
    }

    int32_t r1_ = 0, r2_ = 0, r3_ = 0, r4_ = 0, highway_ = 0, side_ = 0;
    TestRoute route_;
};

TEST_F(MapMatchRoute, OneSegmentRouteDrivenAgainstItsDigitisation)
{
    Install(Path{Leg{r1_, true}});
    ASSERT_EQ(Match(Signal(310, 4, 270)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r1_);
    EXPECT_EQ(info_.reversed, 1);
    // The fix at x = 310 lies between the vertices at 300 and 350. Start and end follow the travel
    // order, so going west the larger x comes first.
    EXPECT_EQ(info_.start.x, 350);
    EXPECT_EQ(info_.end.x, 300);
    // Due west is answered as 269, not 270; the assertion holds the matcher to that exact figure.
    EXPECT_EQ(info_.bearing, 269);
    // Counted to the end in travel direction, x = 0: 10 units to the vertex at 300, then six
    // sub-segments of 50.
    EXPECT_FLOAT_EQ(info_.remaining, 310.0f);
    EXPECT_TRUE(matcher_.GetDirection());
    ASSERT_EQ(Match(Signal(280, 3, 270)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r1_);  // never -1 along the route
    EXPECT_EQ(info_.reversed, 1);
}

TEST_F(MapMatchRoute, FirstSegmentDrivenAgainstItsDigitisationFromTheFirstFix)
{
    // West from x = 400: the second segment starts at the first one's first
    // vertex.
    Network west;
    const int32_t q1 = west.Add(Straight(0, 0, 500, 0, 10));
    const int32_t q2 = west.Add(Straight(0, 0, -500, 0, 10));
    const int32_t q3 = west.Add(Straight(-500, 0, -1000, 0, 10));
    ConfigureMatcher(matcher_, west, 1);
    const Path path{Leg{q1, true}, Leg{q2, false}, Leg{q3, false}};
    // The 100 units are measured in travel direction. The first leg is driven from x = 500
    // westward, so the used part begins at x = 400 and the first fix at 380 lies on it.
    route_ = MakeRoute(west, path, networkgen::UsedPart(west, path, 100.0));
    ASSERT_EQ(InstallRoute(matcher_, route_), MM_DONE);
    ASSERT_EQ(Match(Signal(380, 2, 270)), MM_DONE);
    EXPECT_EQ(info_.segmentId, q1);
    EXPECT_EQ(info_.reversed, 1);
    EXPECT_GT(info_.start.x, info_.end.x);
    EXPECT_FLOAT_EQ(info_.remaining, 380.0f);
    EXPECT_TRUE(matcher_.GetDirection());
    // On along the route.
    for (int32_t x = 330; x > -900; x -= 50) {
        ASSERT_EQ(Match(Signal(x, 2, 270)), MM_DONE) << x;
        // x goes from 330 to -870 and steps over both junctions (30 to -20, -470 to -520), so each
        // fix belongs to exactly one segment.
        EXPECT_EQ(info_.segmentId, x > 0 ? q1 : (x > -500 ? q2 : q3)) << x;
        EXPECT_EQ(info_.reversed, x > 0 ? 1 : 0) << x;
    }
}

TEST_F(MapMatchRoute, TheFirstSegmentCountsOnlyOnItsUsedPart)
{
    // The used part of r1_ runs from x = 300 to 500, which leaves 100 outside it and 320 inside.
    Install(Path{Leg{r1_, false}, Leg{r2_, true}, Leg{r3_, false}}, 300.0);
    // Before the route's start: matched on the first segment, but answered 0.
    EXPECT_EQ(Match(Signal(100, 3, 90)), MM_NOT_DONE);
    // An answer of 0 does not mean an empty record here: the segment is still named, and the
    // matcher stays on it.
    EXPECT_EQ(info_.segmentId, r1_);
    EXPECT_EQ(matcher_.GetCurrentSegment(), r1_);
    EXPECT_EQ(Match(Signal(320, 3, 90)), MM_DONE);
    EXPECT_EQ(Match(Signal(650, 3, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r2_);
    EXPECT_EQ(info_.reversed, 1);

    // Without the used part every fix on the first segment answers 0.
    ASSERT_EQ(matcher_.SetRouteInformation(3, route_.ids.data(), route_.values.data(), route_.table.data(),
                                           route_.bytes.data(), route_.classes.data()),
              MM_DONE);
    // This call has no vertex arguments, unlike SetRouteInformation2, and the part stored by
    // Install must not survive it.
    EXPECT_TRUE(matcher_.GetFirstSegmentShape().empty());
    // The same fix was answered 1 above, with the used part installed.
    EXPECT_EQ(Match(Signal(320, 3, 90)), MM_NOT_DONE);
    EXPECT_EQ(Match(Signal(370, 3, 90)), MM_NOT_DONE);
    // The zeros on the first segment do not hold up the route: once a fix lies on r2_, it counts
    // again.
    EXPECT_EQ(Match(Signal(650, 3, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r2_);
}

TEST_F(MapMatchRoute, ASuccessorPassedOverIsTakenThroughTheRoute)
{
    Install(Path{Leg{r1_, false}, Leg{r2_, true}, Leg{r3_, false}, Leg{r4_, true}});
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    ASSERT_EQ(info_.segmentId, r1_);
    // Two places ahead between two fixes.
    ASSERT_EQ(Match(Signal(1200, 2, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r3_);
    EXPECT_EQ(info_.reversed, 0);
    // r3_ ends at x = 1500, and 1500 - 1200 = 300.
    EXPECT_FLOAT_EQ(info_.remaining, 300.0f);
    ASSERT_EQ(Match(Signal(1710, 2, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r4_);
    EXPECT_EQ(info_.reversed, 1);
    // r4_ is digitised from 2000 down to 1500 but driven east, so 1710 falls in the sub-segment
    // from 1700 to 1750, with 2000 - 1710 = 290 left.
    EXPECT_EQ(info_.start.x, 1700);
    EXPECT_FLOAT_EQ(info_.remaining, 290.0f);
}

TEST_F(MapMatchRoute, HighwaySuccessorsHaveTheWiderBuffer)
{
    for (const bool highway : {true, false}) {
        // Configures the matcher anew in each pass, so that the second route is not matched from
        // where the first one ended.
        ConfigureMatcher(matcher_, network_, 1);
        // Both routes cover the same ground. Only the road class differs, apart from the reversed
        // flag, which is set for r2_ and clear for highway_.
        Install(Path{Leg{r1_, false}, Leg{highway ? highway_ : r2_, !highway}, Leg{r3_, false}});
        ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
        // 150 units off: beyond the buffer of 120, within the highway's 240.
        EXPECT_EQ(Match(Signal(700, 150, 90)), highway ? MM_DONE : MM_NOT_DONE) << highway;
        if (highway) {
            EXPECT_EQ(info_.segmentId, highway_);
        }
    }
    // Free matching never widens for highways.
    ConfigureMatcher(matcher_, network_, 0);
    Host().ids = std::vector<int32_t>{highway_};
    // The same position and heading were answered 1 along the route, so the 240 units depend on
    // the route and not on the road class alone.
    EXPECT_EQ(Match(Signal(700, 150, 90)), MM_NOT_DONE);
}

TEST_F(MapMatchRoute, BeyondTheLastSegmentOnlyARouteSegmentCounts)
{
    // The used part starts 100 units into r3_, at x = 1100; the fixes at 1200 and 1230 both lie
    // beyond that.
    Install(Path{Leg{r3_, false}, Leg{r4_, true}}, 100.0);
    ASSERT_EQ(Match(Signal(1200, 2, 90)), MM_DONE);
    ASSERT_EQ(Match(Signal(1700, 2, 90)), MM_DONE);
    ASSERT_EQ(info_.segmentId, r4_);
    // Off the route's end: the search next to the last segment finds the
    // side road, which is not on the route.
    EXPECT_EQ(Match(Signal(2200, 2, 90)), MM_NOT_DONE);
    // The side road is reported in the record although the answer is 0, so a caller has to test
    // the answer before using the segment.
    EXPECT_EQ(info_.segmentId, side_);
    // The side road is not kept as the current segment. With -1 the matcher has no place on the
    // route and must find its start again.
    EXPECT_EQ(matcher_.GetCurrentSegment(), -1);
    // The next fix starts on the route's first segment again.
    EXPECT_EQ(Match(Signal(2250, 2, 90)), MM_NOT_DONE);
    EXPECT_EQ(Match(Signal(1230, 2, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r3_);
}

TEST_F(MapMatchRoute, RefusedRoutesClearTheMatchAndKeepThePreviousRoute)
{
    Install(Path{Leg{r1_, false}, Leg{r2_, true}});
    ASSERT_EQ(Match(Signal(450, 2, 90)), MM_DONE);
    const std::vector<int32_t> ids{r3_};
    const std::vector<int32_t> values{0};
    // A null entry in the table is not what gets a route refused: the last call of this test
    // passes the same table and succeeds. Only a null pointer to the table itself is.
    std::vector<uint32_t*> table{nullptr};
    const std::vector<uint8_t> bytes{0};
    const tagVERTEX vertices[2] = {{1000, 0}, {1500, 0}};
    struct Case {
        int16_t count;
        const int32_t* ids;
        uint32_t* const* table;
        const uint8_t* bytes;
        // Refused when negative, even with vertices given, and when positive without a vertex
        // pointer. Zero with a null pointer is no fault in itself, so the first five rows test
        // their other arguments.
        int16_t vertexCount;
        const tagVERTEX* vertices;
    } cases[] = {
        {1, nullptr, table.data(), bytes.data(), 0, nullptr},
        {1, ids.data(), nullptr, bytes.data(), 0, nullptr},
        {1, ids.data(), table.data(), nullptr, 0, nullptr},
        {-1, ids.data(), table.data(), bytes.data(), 0, nullptr},
        {-32768, ids.data(), table.data(), bytes.data(), 0, nullptr},
        {1, ids.data(), table.data(), bytes.data(), -1, vertices},
        {1, ids.data(), table.data(), bytes.data(), 3, nullptr},
    };
    for (const Case& c : cases) {
        // Each round needs a match first, or the checks for a cleared match would pass trivially.
        // It also shows that the route still works after the refusal before it.
        ASSERT_EQ(Match(Signal(460, 2, 90)), MM_DONE);
        EXPECT_EQ(matcher_.SetRouteInformation2(c.count, c.ids, values.data(), c.table, c.bytes, nullptr,
                                                c.vertexCount, c.vertices),
                  MM_NOT_DONE)
            << c.count << " " << c.vertexCount;
        EXPECT_EQ(matcher_.GetCurrentSegment(), -1);
        EXPECT_EQ(matcher_.GetLastFix().heading, 0);
        ASSERT_NE(matcher_.GetRoadMap().GetRouteInfo(), nullptr);
        // The refused calls name r3_ as the only segment, so r1_ in first place shows that nothing
        // of them was stored.
        EXPECT_EQ(matcher_.GetRoadMap().GetRouteInfo()->GetSegmentAtIdx(0), r1_);
        EXPECT_EQ(matcher_.GetFirstSegmentShape().size(), route_.usedPart.size());
    }
    EXPECT_EQ(matcher_.SetRouteInformation(1, ids.data(), values.data(), table.data(), nullptr, nullptr), MM_NOT_DONE);
    EXPECT_EQ(matcher_.GetRoadMap().GetRouteInfo()->GetSegmentAtIdx(0), r1_);
    // Through the interface.
    StartMatcher(network_, 1);
    EXPECT_EQ(MAPMATCHERLIB_SetRouteInformation(-1, ids.data(), values.data(), table.data(), bytes.data(), nullptr),
              MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetRouteInformation2(1, ids.data(), values.data(), table.data(), bytes.data(), nullptr, 3,
                                                 nullptr),
              MM_NOT_DONE);
    // The new matcher has had only refused routes, so there is no earlier one to fall back on.
    // That is answered with MM_NO_ROUTE, distinct from a fix that merely fails to match.
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(1200, 2, 90), &info_), MM_NO_ROUTE);
    // Differs from the refused call before it only in the vertices: two are announced and two are
    // passed.
    EXPECT_EQ(MAPMATCHERLIB_SetRouteInformation2(1, ids.data(), values.data(), table.data(), bytes.data(), nullptr, 2,
                                                 vertices),
              MM_DONE);
    // The two vertices make the whole of r3_ the used part, 1000 to 1500, so a fix at 1030 counts.
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(1030, 2, 90), &info_), MM_DONE);
    EXPECT_EQ(info_.segmentId, r3_);
}

TEST_F(MapMatchRoute, RoutesOfNoSegmentOrWithoutShapesMatchNothing)
{
    const std::vector<int32_t> ids{r1_};
    std::vector<uint32_t*> table{nullptr};
    const std::vector<uint8_t> bytes{0};
    // A count of 0 is a valid route and is accepted, here even with null values; the fixes then
    // find nothing to match.
    ASSERT_EQ(matcher_.SetRouteInformation(0, ids.data(), nullptr, table.data(), bytes.data(), nullptr), MM_DONE);
    EXPECT_EQ(Match(Signal(450, 2, 90)), MM_NOT_DONE);
    EXPECT_EQ(matcher_.GetCurrentSegment(), -1);

    Install(Path{Leg{r1_, false}, Leg{r2_, true}});
    Host().unknownShapes = {r1_};
    EXPECT_EQ(Match(Signal(450, 2, 90)), MM_NOT_DONE);
    EXPECT_EQ(matcher_.GetCurrentSegment(), -1);  // tried again with the next fix
    Host().unknownShapes.clear();
    // The route is not installed again: once the host knows the shape, the next fix is enough to
    // match r1_.
    EXPECT_EQ(Match(Signal(460, 2, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, r1_);
}

TEST_F(MapMatchRoute, ASuccessorFurtherAheadKeepsItsTravelOrderThroughTheChain)
{
    // The last segment is digitised against the route: taken in route
    // direction, its reversed flag set, the chain must leave it so (being
    // the last, the route cannot be found again on it).
    Network chain;
    const int32_t c1 = chain.Add(Straight(0, 0, 500, 0, 10));
    const int32_t c2 = chain.Add(Straight(1000, 0, 500, 0, 10));
    const int32_t c3 = chain.Add(Straight(1500, 0, 1000, 0, 10));
    ConfigureMatcher(matcher_, chain, 1);
    const Path path{Leg{c1, false}, Leg{c2, true}, Leg{c3, true}};
    route_ = MakeRoute(chain, path, networkgen::UsedPart(chain, path, 0.0));
    ASSERT_EQ(InstallRoute(matcher_, route_), MM_DONE);
    // The heading of the fixes comes from the build's traits, while the bearing expected below is
    // 90 in both builds.
    const int32_t heading = kBuild.chainHeading;
    ASSERT_EQ(Match(Signal(450, 2, heading)), MM_DONE);
    ASSERT_EQ(info_.segmentId, c1);
    // Passes over c2 (500 to 1000) and lands on c3, 210 units past its western end.
    ASSERT_EQ(Match(Signal(1210, 2, heading)), MM_DONE);
    EXPECT_EQ(info_.segmentId, c3);
    EXPECT_EQ(info_.reversed, 1);
    EXPECT_EQ(info_.start.x, 1200);
    EXPECT_EQ(info_.end.x, 1250);
    EXPECT_EQ(info_.x, 1210);
    EXPECT_EQ(info_.bearing, 90);
    EXPECT_FLOAT_EQ(info_.remaining, 290.0f);
    // In travel order c3 begins at x = 1000; as digitised it begins at 1500. A shape turned round
    // once too often would show 1500 here.
    EXPECT_EQ(matcher_.GetCurrentShape().front().x, 1000);
    EXPECT_TRUE(matcher_.GetDirection());
}

} // namespace
