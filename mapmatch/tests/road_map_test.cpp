// The road map and the route information, as both builds have them.
#include "mapmatch/road_map.h"

#include "mapmatch/mm_result.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using networkgen::Network;

// The arrays are borrowed, so each test keeps its TestRoute in a named variable; a temporary one
// would be gone before the first lookup.
int32_t Install(CRouteInfo& info, const TestRoute& route)
{
    return info.Initialize(static_cast<uint16_t>(route.ids.size()), route.ids.data(), route.values.data(),
                           route.table.data(), route.bytes.data(), route.classes.data());
}

TEST(MapMatchRouteInfo, ConnectivityIsFiveSuccessorsThenTheSegment)
{
    const TestRoute eight = MakeRoute({11, 12, 13, 14, 15, 16, 17, 18});
    CRouteInfo route;
    ASSERT_EQ(Install(route, eight), MM_DONE);
    // The 99 must not survive the first call: the answer replaces the list and is not appended to
    // it.
    std::vector<int32_t> ids{99};
    EXPECT_EQ(route.GetConnectivity(13, ids), MM_DONE);
    // Segment 13 stands third of eight, so exactly five follow it and all are listed before the
    // segment itself. Near the end the list shrinks: 17 has one successor, and 18 has only itself.
    EXPECT_EQ(ids, (std::vector<int32_t>{14, 15, 16, 17, 18, 13}));
    EXPECT_EQ(route.GetConnectivity(11, ids), MM_DONE);
    EXPECT_EQ(ids, (std::vector<int32_t>{12, 13, 14, 15, 16, 11}));
    EXPECT_EQ(route.GetConnectivity(17, ids), MM_DONE);
    EXPECT_EQ(ids, (std::vector<int32_t>{18, 17}));
    EXPECT_EQ(route.GetConnectivity(18, ids), MM_DONE);
    EXPECT_EQ(ids, (std::vector<int32_t>{18}));
    EXPECT_EQ(route.GetConnectivity(42, ids), MM_NOT_DONE);
    // For a segment outside the route the list is emptied, not left with the previous answer.
    EXPECT_TRUE(ids.empty());

    const TestRoute one = MakeRoute({7});
    // Installing again on the same object replaces the eight segments with the new route.
    ASSERT_EQ(Install(route, one), MM_DONE);
    EXPECT_EQ(route.GetConnectivity(7, ids), MM_DONE);
    EXPECT_EQ(ids, (std::vector<int32_t>{7}));
}

TEST(MapMatchRouteInfo, Lookups)
{
    // Segment 22 appears twice, with class 0 and then class 5. Lookups stop at the first
    // occurrence, so it counts as a highway although the second entry alone would not. The
    // expected answers treat classes 0 and 10 as highways and 5 as not.
    const TestRoute arrays = MakeRoute({21, 22, 23, 22, 25}, {5, 0, 10, 5, 10});
    CRouteInfo route;
    ASSERT_EQ(Install(route, arrays), MM_DONE);
    EXPECT_EQ(route.GetSegCount(), 5);
    EXPECT_EQ(route.GetLastRouteSegment(), 25);
    EXPECT_EQ(route.GetSegmentAtIdx(0), 21);
    EXPECT_EQ(route.GetSegmentAtIdx(4), 25);
    EXPECT_EQ(route.GetSegmentAtIdx(5), -1);
    EXPECT_EQ(route.GetSegmentAtIdx(-1), -1);
    EXPECT_EQ(route.IsSegmentInRoute(22), 1);  // the first of two occurrences
    EXPECT_EQ(route.IsSegmentInRoute(99), -1);
    EXPECT_EQ(route.IsSegmentHighway(22), MM_DONE);  // class 0 at its first occurrence
    EXPECT_EQ(route.IsSegmentHighway(23), MM_DONE);
    EXPECT_EQ(route.IsSegmentHighway(25), MM_DONE);
    EXPECT_EQ(route.IsSegmentHighway(21), MM_NOT_DONE);
    EXPECT_EQ(route.IsSegmentHighway(99), MM_NOT_DONE);
    // The arrays are borrowed: a change shows.
    TestRoute changing = MakeRoute({1, 2});
    ASSERT_EQ(Install(route, changing), MM_DONE);
    changing.ids[1] = 3;
    EXPECT_EQ(route.GetLastRouteSegment(), 3);
}

TEST(MapMatchRouteInfo, MissingArraysAndEmptyRoutes)
{
    CRouteInfo route;
    // Before any Initialize the object acts as an empty route. The two lookups differ in how they
    // say so: the last segment is 0, while an index or a search gives -1.
    EXPECT_EQ(route.GetSegCount(), 0);
    EXPECT_EQ(route.GetLastRouteSegment(), 0);
    EXPECT_EQ(route.GetSegmentAtIdx(0), -1);
    EXPECT_EQ(route.IsSegmentInRoute(0), -1);
    const TestRoute arrays = MakeRoute({4, 5});
    // The ids, the table and the bytes are each required; these three calls leave out one of them
    // in turn.
    EXPECT_EQ(route.Initialize(2, nullptr, arrays.values.data(), arrays.table.data(), arrays.bytes.data(), nullptr),
              MM_NOT_DONE);
    EXPECT_EQ(route.Initialize(2, arrays.ids.data(), nullptr, nullptr, arrays.bytes.data(), nullptr), MM_NOT_DONE);
    EXPECT_EQ(route.Initialize(2, arrays.ids.data(), nullptr, arrays.table.data(), nullptr, nullptr), MM_NOT_DONE);
    // Values and classes may be missing; without classes nothing is a highway.
    ASSERT_EQ(route.Initialize(2, arrays.ids.data(), nullptr, arrays.table.data(), arrays.bytes.data(), nullptr),
              MM_DONE);
    EXPECT_EQ(route.IsSegmentHighway(4), MM_NOT_DONE);
    // A route of no segments has no last segment to read.
    ASSERT_EQ(route.Initialize(0, arrays.ids.data(), nullptr, arrays.table.data(), arrays.bytes.data(), nullptr),
              MM_DONE);
    EXPECT_EQ(route.GetLastRouteSegment(), 0);
    EXPECT_EQ(route.GetSegmentAtIdx(0), -1);
}

// Sets a bare CRoadMap up with the shape and segments callbacks only, so tests install the one-way
// query, the connectivity callback or a route themselves when they need them. The host keeps the
// address of network_, which lives as long as the test.
class MapMatchRoadMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        segment_ = network_.Add({{0, 0}, {10, 0}, {20, 0}});
        // The upright segments stand at x = 100 to 249. A search of radius 200 around (150, 20)
        // reaches all 150, more than the 100 ids the road map has room for.
        for (int i = 0; i < 150; ++i) {
            network_.Add({{100 + i, 5}, {100 + i, 50}});
        }
        ResetHost(&network_);
        map_.SetShapeFunctionPtr(TestShape);
        map_.SetSegmentsInRectFunctionPtr(TestSegmentsInRect);
    }
    Network network_;
    int32_t segment_ = 0;
    CRoadMap map_;
};

TEST_F(MapMatchRoadMap, NullCallbacksAreRefusedAndTheOldOnesStay)
{
    EXPECT_EQ(map_.SetShapeFunctionPtr(nullptr), MM_NOT_DONE);
    EXPECT_EQ(map_.SetSegmentsInRectFunctionPtr(nullptr), MM_NOT_DONE);
    EXPECT_EQ(map_.SetConnectivityFunctionPtr(nullptr), MM_NOT_DONE);
    EXPECT_EQ(map_.SetConnectivityFunctionPtr(TestConnectivity), MM_DONE);
    std::vector<tagVERTEX> shape;
    EXPECT_EQ(map_.GetShapeInfo(segment_, shape), MM_DONE);
    EXPECT_EQ(shape.size(), 3u);
    std::vector<int32_t> ids;
    // The closest upright segment is 95 units from x = 5, so a radius of 30 finds only the first
    // one. This also shows that the callbacks from SetUp survived the refused nulls.
    EXPECT_EQ(map_.GetSegmentsInProximity(ids, 5, 0, 30), MM_DONE);
    EXPECT_EQ(ids, std::vector<int32_t>{segment_});

    // A road map without callbacks or a route refuses each request and has no route information to
    // hand out.
    CRoadMap empty;
    EXPECT_EQ(empty.GetShapeInfo(segment_, shape), MM_NOT_DONE);
    EXPECT_EQ(empty.GetSegmentsInProximity(ids, 5, 0, 30), MM_NOT_DONE);
    EXPECT_EQ(empty.GetRouteConnectivity(segment_, ids), MM_NOT_DONE);
    EXPECT_EQ(empty.GetRouteInfo(), nullptr);
}

TEST_F(MapMatchRoadMap, ShapesTheCallbackGives)
{
    // One marker vertex tells the outcomes apart by size: 1 means the list was left alone, 0 that
    // it was replaced by an empty one.
    std::vector<tagVERTEX> shape{{9, 9}};
    Host().unknownShapes.insert(segment_);
    EXPECT_EQ(map_.GetShapeInfo(segment_, shape), MM_NOT_DONE);
    EXPECT_EQ(shape.size(), 1u);
    Host().unknownShapes.clear();

    // The segment has three vertices, so a count of 2 takes the first two. A null pointer matters
    // only when the count is above 0: with 0 it is still a success, with 3 it is refused. Negative
    // counts are refused down to the lowest 16-bit value, and the list stays as it was.
    struct Case {
        int16_t count;
        bool vertices;
        int32_t result;
        size_t size;
    } cases[] = {
        {2, true, MM_DONE, 2},
        {0, true, MM_DONE, 0},  // success with nothing: an empty list
        {0, false, MM_DONE, 0},
        {-1, true, MM_NOT_DONE, 1},
        {-32768, true, MM_NOT_DONE, 1},
        {3, false, MM_NOT_DONE, 1},  // a count without vertices
    };
    for (const Case& c : cases) {
        shape = {{9, 9}};
        Host().shapeCounts[segment_] = c.count;
        if (c.vertices) {
            Host().missingVertices.clear();
        } else {
            Host().missingVertices.insert(segment_);
        }
        EXPECT_EQ(map_.GetShapeInfo(segment_, shape), c.result) << c.count;
        EXPECT_EQ(shape.size(), c.size) << c.count;
    }
}

TEST_F(MapMatchRoadMap, SegmentsNearAPointReadAtMostTheCapacity)
{
    std::vector<int32_t> ids;
    ASSERT_EQ(map_.GetSegmentsInProximity(ids, 150, 20, 200), MM_DONE);
    EXPECT_EQ(Host().lastCapacity, 100);
    EXPECT_EQ(Host().lastX, 150u);
    EXPECT_EQ(Host().lastRadius, 200u);
    EXPECT_EQ(ids.size(), 100u);

    // Whatever the callback claims, no more than the 100 ids there was room for are read: 150 and
    // 32767 both give 100. A negative count reads as nothing found and is still a success.
    struct Case {
        int16_t reported;
        size_t read;
    } cases[] = {{150, 100}, {32767, 100}, {-5, 0}, {0, 0}, {37, 37}};
    for (const Case& c : cases) {
        Host().reportedCount = c.reported;
        // Three old entries, so a reported 0 or -5 must actually empty the list to pass.
        ids.assign(3, 1);
        EXPECT_EQ(map_.GetSegmentsInProximity(ids, 150, 20, 200), MM_DONE) << c.reported;
        EXPECT_EQ(ids.size(), c.read) << c.reported;
    }
    Host().failSegments = true;
    EXPECT_EQ(map_.GetSegmentsInProximity(ids, 150, 20, 200), MM_NOT_DONE);
}

TEST_F(MapMatchRoadMap, RouteInstallation)
{
    const TestRoute first = MakeRoute({1, 2, 3});
    const TestRoute second = MakeRoute({4});
    // The order of the arrays differs from CRouteInfo::Initialize: here the table and bytes come
    // before the values, there the values come directly after the ids.
    EXPECT_EQ(map_.SetRouteInfo(3, first.ids.data(), first.table.data(), first.bytes.data(), first.values.data(),
                                first.classes.data()),
              MM_DONE);
    std::vector<int32_t> ids;
    EXPECT_EQ(map_.GetRouteConnectivity(2, ids), MM_DONE);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 2}));
    // Refused: the previous route stays.
    EXPECT_EQ(map_.SetRouteInfo(1, second.ids.data(), nullptr, second.bytes.data(), nullptr, nullptr), MM_NOT_DONE);
    EXPECT_EQ(map_.SetRouteInfo(1, second.ids.data(), second.table.data(), nullptr, nullptr, nullptr), MM_NOT_DONE);
    EXPECT_EQ(map_.SetRouteInfo(1, nullptr, second.table.data(), second.bytes.data(), nullptr, nullptr), MM_NOT_DONE);
    ASSERT_NE(map_.GetRouteInfo(), nullptr);
    EXPECT_EQ(map_.GetRouteInfo()->GetSegCount(), 3);
    // Values and classes may be null, and the single-segment route now takes the place of the
    // first.
    EXPECT_EQ(map_.SetRouteInfo(1, second.ids.data(), second.table.data(), second.bytes.data(), nullptr, nullptr),
              MM_DONE);
    EXPECT_EQ(map_.GetRouteInfo()->GetLastRouteSegment(), 4);
}

TEST_F(MapMatchRoadMap, OneWayRule)
{
    // A segment of each restriction; its id is the restriction plus 1.
    Network restricted;
    for (int16_t restriction = 0; restriction < 4; ++restriction) {
        restricted.Add({{0, 0}, {0, 100}}, networkgen::kStreetClass, restriction);
    }
    // Only the network behind the callbacks changes; map_ keeps the ones installed in SetUp.
    ResetHost(&restricted);
    // Segment 4 has restriction 3, which forbids heading 0 once a query is installed; without one,
    // no travel counts as violating.
    EXPECT_FALSE(map_.IsTravelViolatingOneWay(4, 0, 0));  // no query
    map_.SetOneWayCallBackFunctionPtr(TestOneWay);
    // The segments run from (0, 0) to (0, 100). Restrictions 1 and 2 swap between headings 44 and
    // 45: 1 becomes a violation there, and 2 stops being one. Heading 90 is no violation under 1
    // or 3. The values 400 and -1 lie outside a full circle and are not violations either.
    struct Case {
        int16_t restriction;
        int16_t heading;
        bool violating;
    } cases[] = {
        {0, 0, false},   {0, 180, false}, {3, 0, true},   {3, 179, true},  {3, 90, false},  {1, 10, false},
        {1, 180, true},  {1, 44, false},  {1, 45, true},  {1, 90, false},  {2, 10, true},   {2, 180, false},
        {2, 44, true},   {2, 45, false},  {2, 150, false}, {1, 400, false}, {1, -1, false}, {1, 200, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map_.IsTravelViolatingOneWay(c.restriction + 1, c.heading, 0), c.violating)
            << "restriction " << c.restriction << " heading " << c.heading;
    }
    // Ids of 0 and below name no segment here, so they count as unrestricted.
    EXPECT_FALSE(map_.IsTravelViolatingOneWay(0, 0, 0));
    EXPECT_FALSE(map_.IsTravelViolatingOneWay(-4, 0, 0));
    EXPECT_FALSE(map_.IsTravelViolatingOneWay(999, 0, 0));  // the query fails: no restriction
}

} // namespace
