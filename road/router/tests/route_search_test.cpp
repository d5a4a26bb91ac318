// The route search of one leg: start costs, cancel and progress every 9000
// analysed edges, an exhausted corridor, the choice between the goal's two
// traces and what a trace without predecessors gives.
#include "road/router/OpenNodePool.h"
#include "road/router/RouteSearch.h"
#include "road/router/tests/router_test_support.h"
#include "road/router/utilities.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteSearch, StartEdgeCosts)
{
    CRouteOptions shortest;
    shortest.SetRouteType(1);
    CRouteOptions fastest;
    fastest.SetRouteType(ROUTETYPE_FASTEST);
    std::vector<uint8_t> speeds(33, 1);
    speeds[4] = 10;
    fastest.SetSpeeds(speeds.data(), 33);
    LINKRECORD record = {};
    record.roadType = 4;
    struct Case {
        const CRouteOptions* options;
        uint8_t kind;
        float d;
        bool penalised;
        uint32_t cost;
    };
    // Shortest: trunc(d), 50000 more against the start direction. Fastest:
    // the cost of trunc(d) (and of trunc(d) + 50000) at the road type's
    // speed, 0.9 of it for kind 15.
    for (const Case& c : {Case{&shortest, 0, 123.7f, false, 123}, Case{&shortest, 0, 123.7f, true, 50123},
                          Case{&shortest, 0, 0.0f, true, 50000}, Case{&fastest, 0, 123.7f, false, 12},
                          Case{&fastest, 0, 123.7f, true, 5012}, Case{&fastest, 15, 123.7f, false, 13},
                          Case{&fastest, 15, 123.7f, true, 5569}, Case{&fastest, 0, 0.0f, false, 0}}) {
        record.linkKind = c.kind;
        EXPECT_EQ(StartEdgeCost(*c.options, record, c.d, c.penalised), c.cost)
            << c.d << " kind " << int(c.kind) << (c.penalised ? " penalised" : "");
    }
}

// A grid of 70 x 70 crossings 100 m apart (9,660 links) and a link of its
// own inside one cell that no street reaches: the search settles every
// directed street link (all with successors) and finds no route.
roadnet::Network streetsAndAnIsland()
{
    roadnet::Network n;
    n.tileSize = 1000;
    for (int32_t j = 0; j < 70; ++j) {
        for (int32_t i = 0; i + 1 < 70; ++i) {
            for (bool across : {false, true}) {
                roadnet::Link l;
                l.shape = across ? std::vector<roadnet::Point>{{j * 100, i * 100}, {j * 100, i * 100 + 100}}
                                 : std::vector<roadnet::Point>{{i * 100, j * 100}, {i * 100 + 100, j * 100}};
                l.linkClass = 0;
                l.roadType = 2;
                n.links.push_back(l);
            }
        }
    }
    roadnet::Link island;
    island.shape = {{3020, 3050}, {3080, 3050}};
    island.linkClass = 0;
    island.roadType = 2;
    n.links.push_back(island);
    n.speeds = {{2, 10}};
    return n;
}

struct Calls {
    static int cancels;
    static int cancelAnswer;
    static std::vector<std::vector<int32_t>> progress;
    static int Cancel()
    {
        ++cancels;
        return cancelAnswer;
    }
    static int32_t Progress(int32_t percent, int32_t analysed, int32_t remaining, int32_t covered)
    {
        progress.push_back({percent, analysed, remaining, covered});
        return 0;
    }
};
int Calls::cancels = 0;
int Calls::cancelAnswer = 0;
std::vector<std::vector<int32_t>> Calls::progress;

TEST(RouteSearch, CancelAndProgressEvery9000AnalysedEdges)
{
    EngineOnNetwork bound(streetsAndAnIsland());
    CRouteEngine& e = bound.engine;
    e.SetTravelMode(3);
    e.SetRouteType(1);
    e.SetRouteLevel(2);
    e.SetHeading(-1);
    e.SetCancelCallback(Calls::Cancel);
    e.SetProgressCallback(Calls::Progress);
    const POINT start = {150, 100};
    const POINT island = {3050, 3052};
    const int32_t d0 = PointDistance(start, POINT{3050, 3050}, 0);
    struct Case {
        const char* name;
        int answer;
        int cancels;
        size_t reports;
    };
    // Only the low 16 bits of the answer count.
    for (const Case& c : {Case{"not cancelled", 0, 2, 2}, Case{"high bits only", 0x10000, 2, 2},
                          Case{"cancelled", 1, 1, 0}}) {
        Calls::cancels = 0;
        Calls::cancelAnswer = c.answer;
        Calls::progress.clear();
        EXPECT_EQ(router_Route(e, {start, island}), 0) << c.name;
        EXPECT_EQ(Calls::cancels, c.cancels) << c.name;
        ASSERT_EQ(Calls::progress.size(), c.reports) << c.name;
        EXPECT_EQ(OpenNodePool::Instance().FreeCount(), OPENNODE_POOL_SIZE) << c.name;
        EXPECT_EQ(OpenNodePool::Instance().HeapNodesInUse(), 0) << c.name;
    }
    // The corridor holds every directed id; the reports at 9000 and 18000.
    const int32_t n = 2 * static_cast<int32_t>(bound.network.layout().linkNumbers.size());
    Calls::cancelAnswer = 0;
    Calls::progress.clear();
    router_Route(e, {start, island});
    ASSERT_EQ(Calls::progress.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const int32_t analysed = 9000 * (i + 1);
        const int32_t covered = (10 * analysed / n) * d0 / 10;
        EXPECT_EQ(Calls::progress[i], (std::vector<int32_t>{100 * analysed / n, analysed, d0 - covered, covered}));
    }
}

// Start at the middle of link 1, goal on link 3 of the line; predecessors
// written by hand, so that both of the goal's traces can succeed.
TEST(RouteSearch, TheCheaperTraceAndTiesToTheBackwardEdge)
{
    roadnet::Network n;
    n.tileSize = 10000;
    for (int32_t k = 0; k < 4; ++k) {
        roadnet::Link l;
        l.shape = {{k * 1000, 0}, {k * 1000 + 1000, 0}};
        l.linkClass = 0;
        l.roadType = 2;
        n.links.push_back(l);
    }
    n.speeds = {{2, 10}};
    EngineOnNetwork bound(n);
    CRouteEngine& e = bound.engine;
    CLinkStore& store = bound.network->GetLinkStore();
    CRouteTileReader& reader = CRouteTileReader::Instance();
    e.SetTravelMode(3);
    e.SetRouteLevel(2);
    e.SetHeading(-1);
    struct Case {
        const char* name;
        int32_t goalX;
        uint8_t routeType;
        bool slots;
        std::vector<int32_t> legEdges;
        int32_t length;
    };
    const Case cases[] = {
        {"tie, shortest", 2500, 1, true, {1, 5}, 2000},
        {"tie, fastest", 2500, ROUTETYPE_FASTEST, true, {1, 5}, 2000},
        {"forward shorter", 2600, 1, true, {0, 4}, 1900},
        {"backward shorter", 2400, 1, true, {1, 5}, 1900},
        {"no predecessors", 2500, 1, false, {}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(e.SetRoutePoints({{500, 0}, {c.goalX, 0}}), 1);
        e.ClearResult();
        e.SetRouteType(c.routeType);
        e.GetRouteOptions()->SetRestrictedSearch(1);
        const LocatedPoint& s = e.GetLocatedPoints()[0];
        const LocatedPoint& g = e.GetLocatedPoints()[1];
        e.GetLegPlanner().PrepareHierarchicalLeg(s, g, 0);
        bound.network.RenewCache();
        for (int32_t d = 0; d < 8; ++d) {
            LINKRECORD r;
            reader.LoadLink(&r, d, bound.network.get(), e.GetRouteOptions());
        }
        if (c.slots) {
            // Goal edge 4 (westward) from link 2's edge 2 from the start's
            // forward edge 0; goal edge 5 (eastward) from 3 from 1.
            for (const auto& [edge, predecessor] : std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {2, 0}, {5, 3}, {3, 1}}) {
                store.SetTileSlot(edge, predecessor, 0);
            }
        }
        CRouteResult result;
        EXPECT_EQ(BuildLegResult(s, g, result, reader, e), 0);
        EXPECT_EQ(result.legEdges, c.legEdges) << c.name;
        EXPECT_EQ(result.totalLength, c.length) << c.name;
        EXPECT_EQ(result.links.size(), c.slots ? 3u : 0u) << c.name;
        EXPECT_EQ(result.totalTime, c.slots ? c.length / 10 : 0) << c.name;
        e.GetRouteOptions()->SetRestrictedSearch(0);
    }
}

}  // namespace
