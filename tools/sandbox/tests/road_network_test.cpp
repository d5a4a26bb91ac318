// The sandbox card's road network opened through the router interface, as
// the road program opens it: its links are the map's roads (ids, shapes),
// a route runs between every two towns along the roads the map draws, one
// way through the one-way streets and round the forbidden turn; the map's
// line attributes give the same one-ways.
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/roadnetwork.h"
#include "tools/sandbox/sandbox_test.h"

#include "road/mapreader/MapDataReader.h"
#include "road/router/CRouteOptions.h"
#include "road/router/CRouterLib.h"
#include "road/router/RouterLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens the written road network through the router library and compares what it returns with the
// description the files were made from. The fixture sets the travel mode, route type and angles on
// the open handle, which the expected routes depend on. RouteBetween computes a route and fetches
// its pieces, and Drive turns those pieces back into described roads with a direction, so the
// tests can compare names, one-ways, turns and lengths. This rests on link ids being equal to road
// ids. The last test feeds a fetched route back into the library to get its turn list.
constexpr int32_t kCarMode = 3;
constexpr int32_t kDataVersion = 3;

// Exact equality with no tolerance: points from the router have to match the description to the
// unit.
bool same(const POINT& a, const roadmapwriter::Point& b) { return a.x == b.x && a.y == b.y; }

// A piece of a link that goes somewhere: two different points at least.
bool moves(const std::vector<POINT>& piece)
{
    // An empty piece gives false without front() being touched, because the predicate is never
    // called. Two copies of one point also give false.
    return std::any_of(piece.begin(), piece.end(),
                       [&](const POINT& p) { return p.x != piece.front().x || p.y != piece.front().y; });
}

// The steps are summed unrounded and rounded once at the end, so errors do not build up: steps of
// (3, 4) and (1, 1) give 5 + 1.41, hence 6.
int32_t lengthOf(const SandboxRoad& road)
{
    double length = 0.0;
    for (size_t k = 1; k < road.points.size(); ++k) {
        length += std::hypot(road.points[k].x - road.points[k - 1].x, road.points[k].y - road.points[k - 1].y);
    }
    return static_cast<int32_t>(std::lround(length));
}

// A route as the router hands it out.
struct Route {
    // Only 1 means that a route was found. With any other value the lists below stay empty.
    int16_t result = 0;
    int32_t length = 0;
    std::vector<int32_t> links;
    // The start and end pieces are points along the first and last link. The lists from lengths on
    // run parallel to links, one entry for each link.
    std::vector<POINT> start;
    std::vector<POINT> end;
    std::vector<int32_t> lengths;
    std::vector<int32_t> times;
    std::vector<uint8_t> kinds;
    std::vector<uint8_t> counts;
    std::vector<uint8_t> classes;
    std::vector<std::vector<int32_t>> successors;
    std::vector<std::vector<uint8_t>> successorClasses;
};

// The road program's direction and split angles.
constexpr int16_t kDirectionAngles[10] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};
constexpr int16_t kSplitAngles[2] = {113, 248};

// Each test gets its own sandbox with the network opened and configured, plus a table from link id
// to road.
class SandboxRoadNetworkTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
        // Keeps anything the router prints out of the test log. Only one capture of stdout may run
        // at a time, so it has to end before a test body starts.
        testing::internal::CaptureStdout();
        const std::string path = "/" + std::string(SANDBOX_ROAD_NETWORK) + ".net";
        // The result is kept for the tests to assert instead of being asserted here, where a
        // failure would leave SetUp with the capture still running.
        opened_ = ROUTERLIB_Open(path.c_str(), &handle_, &linkCount_, &geographic_, kDataVersion);
        // These settings need the handle from the open call and have to be in place before a route
        // is calculated. Another mode or route type could lead to other roads than the tests name.
        ROUTERLIB_SetTravelMode(handle_, kCarMode);
        ROUTERLIB_SetRouteType(handle_, ROUTETYPE_FASTEST);
        ROUTERLIB_SetRouteLevel(handle_, 2);
        for (int16_t i = 0; i < 10; ++i) {
            ROUTERLIB_SetDirectionAngle(handle_, i, kDirectionAngles[i]);
        }
        ROUTERLIB_SetSplitAngles(handle_, kSplitAngles[0], kSplitAngles[1]);
        testing::internal::GetCapturedStdout();
        for (const SandboxRoad& r : sandbox_RoadMap().roads) {
            // The table points into the description and owns nothing.
            byId_[r.id] = &r;
        }
    }
    void TearDown() override
    {
        ROUTERLIB_Close(handle_);
        SandboxTest::TearDown();
    }

    // Works in two calls: the first calculates the route and reports how many links and points it
    // has, the second fills buffers of just those sizes. Both use the same handle, so no other
    // route may be calculated in between. Without a route the result comes back with empty lists.
    Route RouteBetween(const roadmapwriter::Point& from, const roadmapwriter::Point& to) const
    {
        Route r;
        const POINT points[2] = {{from.x, from.y}, {to.x, to.y}};
        int32_t time = 0;
        int32_t reserved = 0;
        int32_t count = 0;
        int16_t startCount = 0;
        int16_t endCount = 0;
        // Starts a capture of its own, so a caller must not have one running.
        testing::internal::CaptureStdout();
        r.result = ROUTERLIB_CalculateCombRoute(handle_, points, 2, &r.length, &time, &reserved, &count, 0,
                                                &startCount, &endCount, -1, 0);
        if (r.result == 1 && count > 0) {
            const auto n = static_cast<size_t>(count);
            r.links.assign(n, 0);
            r.start.assign(static_cast<size_t>(startCount), {});
            r.end.assign(static_cast<size_t>(endCount), {});
            r.lengths.assign(n, 0);
            r.times.assign(n, 0);
            r.kinds.assign(n, 0);
            r.counts.assign(n, 0);
            r.classes.assign(n, 0);
            // Each link gets a row of fixed size for its successors, because the first call
            // reports no count for them.
            r.successors.assign(n, std::vector<int32_t>(ROUTERLIB_SUCCESSOR_ROOM));
            r.successorClasses.assign(n, std::vector<uint8_t>(ROUTERLIB_SUCCESSOR_ROOM));
            // The library takes one pointer for each row. The rows must not be resized between
            // here and the call that fills them.
            std::vector<int32_t*> successors;
            std::vector<uint8_t*> classes;
            for (size_t i = 0; i < n; ++i) {
                successors.push_back(r.successors[i].data());
                classes.push_back(r.successorClasses[i].data());
            }
            // Two points make a single leg, so there is one start piece and one end piece to point
            // at.
            POINT* starts[1] = {r.start.data()};
            POINT* ends[1] = {r.end.data()};
            ROUTERLIB_GetCombRouteResult(handle_, r.links.data(), r.lengths.data(), r.times.data(), starts, ends,
                                         r.kinds.data(), successors.data(), r.counts.data(), r.classes.data(),
                                         classes.data());
        }
        // Placed after the branch so that the capture also ends when no route was found.
        testing::internal::GetCapturedStdout();
        return r;
    }

    // The roads the route drives, in order, each with the way it is driven
    // (true: along its points): the start piece, the whole middle links and
    // the end piece joined end to end (a piece that goes nowhere, at the
    // link's end, left out). Empty when the pieces do not join.
    std::vector<std::pair<const SandboxRoad*, bool>> Drive(const Route& route) const
    {
        std::vector<std::pair<const SandboxRoad*, bool>> out;
        if (route.links.empty() || route.start.empty()) {
            return out;
        }
        // This is the point reached so far; each further link has to begin there.
        POINT at = route.start.back();
        // The start piece lies on the first link.
        const SandboxRoad* first = byId_.at(route.links.front());
        if (moves(route.start)) {
            // The start piece leaves its link at one of the link's ends: the road's last point
            // means it was driven along its points, otherwise against them.
            out.push_back({first, same(at, first->points.back())});
        }
        // Takes only the links between the first and the last: of four links those at index 1 and
        // 2, of two links none.
        for (size_t i = 1; i + 1 < route.links.size(); ++i) {
            const SandboxRoad* road = byId_.at(route.links[i]);
            // The end that touches the current point tells the direction, and the opposite end
            // becomes the new current point.
            if (same(at, road->points.front())) {
                out.push_back({road, true});
                at = {road->points.back().x, road->points.back().y};
            } else if (same(at, road->points.back())) {
                out.push_back({road, false});
                at = {road->points.front().x, road->points.front().y};
            } else {
                return {};
            }
        }
        // With a single link the start piece is the whole route, and the end piece is not looked
        // at.
        if (route.links.size() > 1) {
            const SandboxRoad* last = byId_.at(route.links.back());
            const std::vector<POINT>& end = route.end;
            // The end piece has to take up exactly where the last whole link stopped.
            if (end.empty() || (end.front().x != at.x || end.front().y != at.y)) {
                return {};
            }
            if (moves(end)) {
                // Here the piece enters its link, so the comparison is with the road's first
                // point, the reverse of the start piece.
                out.push_back({last, same(end.front(), last->points.front())});
            }
        }
        return out;
    }

    int16_t opened_ = 0;
    int32_t handle_ = 0;
    int32_t linkCount_ = 0;
    int32_t geographic_ = 0;
    std::map<int32_t, const SandboxRoad*> byId_;
};

TEST_F(SandboxRoadNetworkTest, TheLinksAreTheMapsRoads)
{
    ASSERT_EQ(opened_, 1);
    EXPECT_EQ(geographic_, 0);
    const SandboxRoadMap& map = sandbox_RoadMap();
    ASSERT_EQ(static_cast<size_t>(linkCount_), map.roads.size());
    for (const SandboxRoad& r : map.roads) {
        // The count goes in as the room available and comes back as the points written. The four
        // spare places let a link with more points than its road show up in the count.
        std::vector<POINT> shape(r.points.size() + 4);
        auto count = static_cast<int16_t>(shape.size());
        ASSERT_EQ(ROUTERLIB_GetLinkShape(handle_, r.id, shape.data(), &count), 1);
        ASSERT_EQ(static_cast<size_t>(count), r.points.size()) << r.name;
        for (size_t k = 0; k < r.points.size(); ++k) {
            EXPECT_TRUE(same(shape[k], r.points[k])) << r.name << " point " << k;
        }
    }
    // The map gives the one-way streets their direction.
    ASSERT_EQ(MAPDATAREADER_Initialise("/mnt/SD/EuropeMap/map.prj.EU"), 1);
    int32_t useCase = 0;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    std::set<uint8_t> kinds;
    for (const SandboxRoad& r : map.roads) {
        std::vector<uint8_t> attributes;
        MAPDATAREADER_GetLineAttributes(useCase, SANDBOX_ROUTING_THEME, {r.id}, &attributes);
        ASSERT_EQ(attributes.size(), 1u);
        EXPECT_EQ(attributes[0], r.oneWay) << r.name;
        kinds.insert(r.oneWay);
    }
    MAPDATAREADER_UnRegisterUseCase(useCase);
    MAPDATAREADER_UnInitialise();
    // All three kinds must occur; otherwise the comparison above could pass without having met a
    // one-way street.
    EXPECT_EQ(kinds, (std::set<uint8_t>{SANDBOX_BOTH_WAYS, SANDBOX_ONE_WAY_ALONG, SANDBOX_ONE_WAY_AGAINST}));
}

// Every town reaches every other along the map's roads, never against a
// one-way street and never through the forbidden turn.
TEST_F(SandboxRoadNetworkTest, ARouteRunsBetweenEveryTwoTownsAlongTheRoads)
{
    ASSERT_EQ(opened_, 1);
    const SandboxRoadMap& map = sandbox_RoadMap();
    // Without a ban the turn check below would have nothing to test.
    ASSERT_FALSE(map.turnBans.empty());
    for (const SandboxTown& from : map.towns) {
        for (const SandboxTown& to : map.towns) {
            // The same element, compared by address. Both orders of a pair are driven, since
            // one-way streets can make the way back differ.
            if (&from == &to) {
                continue;
            }
            SCOPED_TRACE(from.name + " to " + to.name);
            const Route route = RouteBetween(from.centre, to.centre);
            ASSERT_EQ(route.result, 1);
            const auto driven = Drive(route);
            ASSERT_FALSE(driven.empty()) << "the route's pieces do not join";
            ASSERT_TRUE(same(route.start.front(), from.centre));
            // On a route of one link the end piece may be empty, and the start piece then reaches
            // the destination.
            ASSERT_TRUE(same(route.end.empty() ? route.start.back() : route.end.back(), to.centre));
            int32_t length = 0;
            for (size_t i = 0; i < driven.size(); ++i) {
                const auto [road, along] = driven[i];
                // A one-way road passes if its kind agrees with the direction driven:
                // ONE_WAY_ALONG needs along to be true, ONE_WAY_AGAINST needs it false, where both
                // sides of the comparison are false.
                EXPECT_TRUE(road->oneWay == SANDBOX_BOTH_WAYS || (road->oneWay == SANDBOX_ONE_WAY_ALONG) == along)
                    << road->name << " against its one way";
                for (const SandboxTurnBan& ban : map.turnBans) {
                    // A ban holds indexes into map.roads, not ids, and applies only to the two
                    // roads directly after each other in this order. The first condition keeps the
                    // last road from looking past the end.
                    EXPECT_FALSE(i + 1 < driven.size() && road == &map.roads[static_cast<size_t>(ban.from)] &&
                                 driven[i + 1].first == &map.roads[static_cast<size_t>(ban.to)])
                        << "the forbidden turn from " << road->name;
                }
                length += lengthOf(*road);
            }
            // Town centres are road ends: the route is its roads.
            EXPECT_NEAR(route.length, length, static_cast<int32_t>(driven.size()));
        }
    }
}

TEST_F(SandboxRoadNetworkTest, TheForbiddenTurnAndTheOneWayRingAreDrivenRound)
{
    ASSERT_EQ(opened_, 1);
    const SandboxRoadMap& map = sandbox_RoadMap();
    // The name must exist in the map, as the search result is used unchecked.
    const auto town = [&](const std::string& name) {
        return std::find_if(map.towns.begin(), map.towns.end(), [&](const SandboxTown& t) { return t.name == name; })
            ->centre;
    };
    // One name for each road driven, without merging: E 45 appears twice in a row where the route
    // uses two roads of that name. Pieces that do not join give an empty list, which matches no
    // expected one.
    const auto names = [&](const Route& route) {
        std::vector<std::string> out;
        for (const auto& [road, along] : Drive(route)) {
            out.push_back(road->name);
        }
        return out;
    };
    // Castelnuovo to Bergdorf takes SP 1, E 11 and E 45; the way back may
    // not turn off E 11 down SP 1 and goes round by Pianello.
    EXPECT_EQ(names(RouteBetween(town("Castelnuovo"), town("Bergdorf"))),
              (std::vector<std::string>{"SP 1", "E 11", "E 45", "Landstrasse 2"}));
    EXPECT_EQ(names(RouteBetween(town("Bergdorf"), town("Castelnuovo"))),
              (std::vector<std::string>{"Landstrasse 2", "E 45", "E 45", "SP 4", "SP 5"}));
    // Bahnhofstrasse is one way into the centre: its far end is reached
    // round the ring.
    const auto bahnhof = std::find_if(map.roads.begin(), map.roads.end(),
                                      [](const SandboxRoad& r) { return r.name == "Bahnhofstrasse"; });
    ASSERT_NE(bahnhof, map.roads.end());
    EXPECT_EQ(names(RouteBetween(town("Bergdorf"), bahnhof->points.back())),
              (std::vector<std::string>{"Hauptstrasse", "Ringstrasse"}));
}

// The drive to Bergdorf described turn by turn: from Castelnuovo right onto
// E 11, left onto E 45, right onto Landstrasse 2 and on into Hauptstrasse.
TEST_F(SandboxRoadNetworkTest, TheDriveToBergdorfIsDescribedTurnByTurn)
{
    ASSERT_EQ(opened_, 1);
    const SandboxRoadMap& map = sandbox_RoadMap();
    const auto castelnuovo = std::find_if(map.towns.begin(), map.towns.end(),
                                          [](const SandboxTown& t) { return t.name == "Castelnuovo"; });
    const auto hauptstrasse = std::find_if(map.roads.begin(), map.roads.end(),
                                           [](const SandboxRoad& r) { return r.name == "Hauptstrasse"; });
    // The destination is a shape point inside the street, at index 2 of five for example, so the
    // route ends partway along its last link.
    Route r = RouteBetween(castelnuovo->centre, hauptstrasse->points[hauptstrasse->points.size() / 2]);
    ASSERT_EQ(r.result, 1);
    const auto n = static_cast<int16_t>(r.links.size());
    std::vector<int32_t*> successors;
    std::vector<uint8_t*> classes;
    // The pointer rows are built again because those in RouteBetween were local to it; the data
    // they point to came back with the route.
    for (size_t i = 0; i < r.links.size(); ++i) {
        successors.push_back(r.successors[i].data());
        classes.push_back(r.successorClasses[i].data());
    }
    testing::internal::CaptureStdout();
    // The order of the three calls matters: build the description from the route, ask how many
    // records the link range 0 to n - 1 has, then fetch them into a buffer of that size.
    ASSERT_EQ(ROUTERLIB_BuildWayDescription(handle_, n, r.links.data(), r.lengths.data(), r.times.data(),
                                            r.kinds.data(), successors.data(), r.counts.data(), r.classes.data(),
                                            classes.data()),
              1);
    int16_t reached = 0;
    int16_t count = 0;
    ASSERT_EQ(ROUTERLIB_GetWayDescCount(handle_, 0, static_cast<int16_t>(n - 1), &reached, &count), 1);
    std::vector<ROUTESECTION> records(static_cast<size_t>(count));
    int16_t filled = 0;
    ASSERT_EQ(ROUTERLIB_GetWayDescriptions(handle_, records.data(), &filled), 1);
    testing::internal::GetCapturedStdout();
    // Only the records actually filled are kept, so unused ones cannot appear as turns.
    records.resize(static_cast<size_t>(filled));
    std::vector<std::pair<int, std::string>> turns;
    for (const ROUTESECTION& s : records) {
        turns.push_back({s.direction, s.roadName.c_str()});
    }
    // The last record names the street arrived at, so running on from Landstrasse 2 into
    // Hauptstrasse gives no turn of its own.
    EXPECT_EQ(turns, (std::vector<std::pair<int, std::string>>{{WAYDIR_START, "SP 1"},
                                                               {WAYDIR_TURN_RIGHT, "E 11"},
                                                               {WAYDIR_TURN_LEFT, "E 45"},
                                                               {WAYDIR_TURN_RIGHT, "Landstrasse 2"},
                                                               {WAYDIR_END, "Hauptstrasse"}}));
}

}  // namespace
