// Routes over generated networks against a plain shortest-path search of
// the writer's model (tools/roadnet/reference.h): planar and geographic
// grids of axis-aligned two-point links in both data versions, with road
// types, kinds, restricted bits, difficulties, flagged connections and
// avoided links at random, travel modes 3, 4 and 5, shortest and fastest.
// With every link of class 0 inside the level-0 square the corridor holds
// the whole network, so the router must find the optimum.
#include "road/router/tests/router_test_support.h"
#include "road/router/utilities.h"
#include "tools/roadnet/reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace {

using roadnet::kEven;
using roadnet::kOdd;

struct GridKind {
    bool geographic;
    int32_t dataVersion;
    int32_t maxClass;  // classes 0..maxClass at random
    uint32_t seed;
};

// Road types for the road modes (3 and 4) or the trail modes: most of them
// usable, some usable in one mode only, some in none.
enum class Family { Road, Trail };

// A grid of 31 x 31 crossings with random even gaps (metres, or millionths
// of a degree near 45 N), every link two points. Every fifth crossing lies
// on a tile border, so that no link reaches beyond the tile of its first
// point and the point search meets it in the tiles around a point on it.
roadnet::Network grid(const GridKind& kind, Family family)
{
    std::mt19937 random(kind.seed);
    constexpr int32_t kTiles = 6;
    constexpr int32_t kGapsPerTile = 5;
    const int32_t tileSize = kind.geographic ? 40000 : 3000;
    const int32_t x0 = kind.geographic ? 7000000 : 0;
    const int32_t y0 = kind.geographic ? 45000000 : 0;
    const auto crossings = [&](int32_t origin) {
        std::vector<int32_t> at = {origin};
        const int32_t base = tileSize / kGapsPerTile;
        for (int32_t t = 0; t < kTiles; ++t) {
            int32_t left = tileSize;
            for (int32_t i = 0; i + 1 < kGapsPerTile; ++i) {
                const int32_t gap = base + 2 * static_cast<int32_t>(random() % (base / 5 + 1)) - base / 5;
                at.push_back(at.back() + gap);
                left -= gap;
            }
            at.push_back(at.back() + left);
        }
        return at;
    };
    const std::vector<int32_t> xs = crossings(x0);
    const std::vector<int32_t> ys = crossings(y0);
    const int32_t kSide = static_cast<int32_t>(xs.size());
    roadnet::Network n;
    n.dataVersion = kind.dataVersion;
    n.geographic = kind.geographic;
    n.tileSize = tileSize;
    const std::vector<uint8_t> usual = family == Family::Road ? std::vector<uint8_t>{1, 2, 5, 8, 20}
                                                              : std::vector<uint8_t>{10, 16, 17, 18, 23};
    const std::vector<uint8_t> rare = family == Family::Road ? std::vector<uint8_t>{0, 19, 21, 10}
                                                             : std::vector<uint8_t>{1, 12};
    // A quarter of the links straight, the others bent at their middle by a
        // random offset, so that few ways cost the same.
    const auto add = [&](roadnet::Point a, roadnet::Point b) {
        roadnet::Link l;
        l.shape = {a, b};
        if (random() % 4 != 0) {
            const int32_t span = std::abs(b.x - a.x) + std::abs(b.y - a.y);
            const int32_t offset = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(span / 6));
            const roadnet::Point m = {(a.x + b.x) / 2 + (a.y != b.y ? offset : 0), (a.y + b.y) / 2 + (a.x != b.x ? offset : 0)};
            l.shape = {a, m, b};
        }
        // Trails of class 3 where the data has it: classes 0 to 2 carry no
        // difficulty in a search.
        l.linkClass = family == Family::Trail && kind.dataVersion >= 4 ? 3
                                                                       : static_cast<uint8_t>(random() % (kind.maxClass + 1));
        l.roadType = random() % 10 != 0 ? usual[random() % usual.size()] : rare[random() % rare.size()];
        l.linkKind = static_cast<uint8_t>(random() % 16);
        l.restricted = random() % 5 == 0;
        l.difficulty = kind.dataVersion < 4 ? 0 : random() % 4 != 0 ? 1 : static_cast<uint8_t>(random() % 8);
        n.links.push_back(l);
    };
    for (int32_t j = 0; j < kSide; ++j) {
        for (int32_t i = 0; i + 1 < kSide; ++i) {
            add({xs[i], ys[j]}, {xs[i + 1], ys[j]});
            add({xs[j], ys[i]}, {xs[j], ys[i + 1]});
        }
    }
    // The links leaving each node, then every directed id's connections
    // with a flag now and then.
    std::map<std::pair<int32_t, int32_t>, std::vector<roadnet::Connection>> leaving;
    for (size_t i = 0; i < n.links.size(); ++i) {
        const roadnet::Link& l = n.links[i];
        leaving[{l.shape.front().x, l.shape.front().y}].push_back({static_cast<int32_t>(i), true, false});
        leaving[{l.shape.back().x, l.shape.back().y}].push_back({static_cast<int32_t>(i), false, false});
    }
    for (roadnet::Link& l : n.links) {
        for (int direction : {kEven, kOdd}) {
            const roadnet::Point end = direction == kEven ? l.shape.front() : l.shape.back();
            std::vector<roadnet::Connection> list = leaving.at({end.x, end.y});
            for (roadnet::Connection& c : list) {
                c.flag = random() % 4 == 0;
            }
            l.connections[direction] = list;
        }
    }
    for (uint8_t type = 0; type < 33; type += 1 + random() % 2) {
        n.speeds.push_back({type, static_cast<uint8_t>(random() % 9)});
    }
    return n;
}

// Link number k's index in the model.
size_t indexOf(const roadnet::Layout& layout, int32_t k) { return static_cast<size_t>(layout.linksByNumber[static_cast<size_t>(k - 1)]); }

POINT along(const roadnet::Link& l, int64_t offset)
{
    const roadnet::Point& a = l.shape.front();
    const roadnet::Point& b = l.shape.back();
    const int64_t span = std::abs(static_cast<int64_t>(b.x) - a.x) + std::abs(static_cast<int64_t>(b.y) - a.y);
    return {static_cast<int32_t>(a.x + (static_cast<int64_t>(b.x) - a.x) * offset / span),
            static_cast<int32_t>(a.y + (static_cast<int64_t>(b.y) - a.y) * offset / span)};
}

// The distances of a point on a link as the writer measures its length.
roadnet::RouteEnd endOn(const roadnet::Network& n, const roadnet::Layout& layout, int32_t k, const POINT& p)
{
    const roadnet::Link& l = n.links[indexOf(layout, k)];
    roadnet::Link first = l;
    first.length = -1;
    first.shape = {l.shape.front(), {p.x, p.y}};
    roadnet::Link second = first;
    second.shape = {{p.x, p.y}, l.shape.back()};
    return {k, static_cast<double>(roadnet::LengthOf(n, first)), static_cast<double>(roadnet::LengthOf(n, second))};
}

roadnet::RouteEnd attached(const LocatedPoint& p) { return {p.link, p.distanceFromStart, p.distanceToEnd}; }

// The leg's straight distance as the rules measure it.
int32_t legDistance(const roadnet::Network& n, const POINT& p, const POINT& q)
{
    roadnet::Link l;
    l.shape = {{p.x, p.y}, {q.x, q.y}};
    return static_cast<int32_t>(roadnet::LengthOf(n, l));
}

struct Rules {
    int32_t mode;
    int32_t type;
};
constexpr Rules kRules[] = {{3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}};

class RouteCheck : public testing::TestWithParam<GridKind> {};

TEST_P(RouteCheck, RoutesAreTheReferenceOptimum)
{
    const GridKind kind = GetParam();
    for (Family family : {Family::Road, Family::Trail}) {
    const roadnet::Network model = grid(kind, family);
    EngineOnNetwork bound(model);
    const roadnet::Layout& layout = bound.network.layout();
    const int32_t links = static_cast<int32_t>(model.links.size());
    std::mt19937 random(kind.seed + 1);
    std::vector<int32_t> avoided;
    for (int32_t k = 1; k <= links; ++k) {
        if (random() % 100 == 0) {
            avoided.push_back(k);
        }
    }
    bound.restrictions.UpdateAvoidedRoads(static_cast<int32_t>(avoided.size()), avoided.data(), 0);
    std::vector<int32_t> straight;
    for (int32_t k = 1; k <= links; ++k) {
        if (model.links[indexOf(layout, k)].shape.size() == 2) {
            straight.push_back(k);
        }
    }
    CRouteEngine& engine = bound.engine;
    engine.SetHeading(-1);
    const int64_t tolerance = 2;  // one unit per end link
    int found = 0;
    int compared = 0;
    int unique = 0;
    int sensitive = 0;
    for (const Rules& rules : kRules) {
        if ((rules.mode == 5) != (family == Family::Trail)) {
            continue;
        }
        // Without difficulties trails are of grade 7, open at level 3 only.
        const int32_t level = family == Family::Trail && kind.dataVersion < 4 ? 3 : static_cast<int32_t>(1 + random() % 3);
        engine.SetTravelMode(rules.mode);
        engine.SetRouteType(rules.type);
        engine.SetRouteLevel(level);
        const roadnet::RouteReference reference(model, layout, {rules.mode, rules.type, level, avoided});
        for (int pair = 0; pair < 60; ++pair) {
            SCOPED_TRACE(testing::Message() << "mode " << rules.mode << " type " << rules.type << " level " << level
                                            << " pair " << pair);
            const int32_t s = straight[random() % straight.size()];
            int32_t g = straight[random() % straight.size()];
            if (g == s) {
                continue;
            }
            // The first 40 pairs at the exact middles, where the stop at the
            // first settled goal edge is exact; the others anywhere inside.
            const bool middle = pair < 40;
            const auto pointOn = [&](int32_t k) {
                const roadnet::Link& l = model.links[indexOf(layout, k)];
                const int64_t span = std::abs(static_cast<int64_t>(l.shape.back().x) - l.shape.front().x) +
                                     std::abs(static_cast<int64_t>(l.shape.back().y) - l.shape.front().y);
                // Off the ends, where other links would be as near in whole metres.
                return along(l, middle ? span / 2 : span / 10 + static_cast<int64_t>(random() % (span - span / 5)));
            };
            const POINT p = pointOn(s);
            const POINT q = pointOn(g);
            const int32_t r = router_Route(engine, {p, q});
            ASSERT_EQ(engine.GetLocatedPoints()[0].link, s);
            ASSERT_EQ(engine.GetLocatedPoints()[1].link, g);
            // The ends as attached: the search is checked from the
            // distances the attachment measured, which agree with the
            // writer's lengths to the metre.
            const roadnet::RouteEnd start = attached(engine.GetLocatedPoints()[0]);
            const roadnet::RouteEnd goal = attached(engine.GetLocatedPoints()[1]);
            const roadnet::RouteEnd writerStart = endOn(model, layout, s, p);
            ASSERT_NEAR(start.a, writerStart.a, 1.0);
            ASSERT_NEAR(start.b, writerStart.b, 1.0);
            const roadnet::ReferencePath best = reference.Search(start, goal, legDistance(model, p, q), false);
            // With an order among equal costs deciding over a link of either
            // route, another order is as right.
            const CRouteResult& result = engine.GetResult();
            const auto onRoute = [&](int32_t k) {
                return (r == 1 && std::find(result.links.begin(), result.links.end(), k) != result.links.end()) ||
                       std::find(best.links.begin(), best.links.end(), k) != best.links.end();
            };
            if (std::any_of(best.tiedClosures.begin(), best.tiedClosures.end(), onRoute)) {
                ++sensitive;
                continue;
            }
            ASSERT_EQ(r, best.found ? 1 : 0);
            if (!best.found) {
                continue;
            }
            ++found;
            ASSERT_EQ(result.links.size(), result.linkLengths.size());
            ASSERT_EQ(result.links.front(), s);
            ASSERT_EQ(result.links.back(), g);
            const int64_t price = reference.Price(result.links, result.linkLengths);
            EXPECT_GE(price, best.cost - tolerance);
            if (middle) {
                EXPECT_LE(price, best.cost + tolerance);
                ++compared;
                if (best.unique) {
                    ++unique;
                    EXPECT_EQ(result.links, best.links);
                }
            } else {
                EXPECT_LE(price, best.cost + reference.LinkCost(g) + tolerance);
            }
        }
    }
    // The check means something only when most pairs have a route.
    EXPECT_GT(found, family == Family::Road ? 150 : 70);
    EXPECT_GT(unique, compared / 2);
    EXPECT_LT(sensitive, found / 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, RouteCheck,
                         testing::Values(GridKind{false, 4, 0, 11}, GridKind{false, 3, 0, 12}, GridKind{true, 4, 0, 13},
                                         GridKind{true, 3, 0, 14}),
                         [](const testing::TestParamInfo<GridKind>& info) {
                             return std::string(info.param.geographic ? "Geographic" : "Planar") + "V" +
                                    std::to_string(info.param.dataVersion);
                         });

// Classes 0 to 2: the corridor keeps the minor roads near the points only,
// so a route need not be the optimum, but it runs link to link and never
// beats it.
TEST(RouteCheck, HierarchicalRoutesAreConnectedAndNeverBelowTheOptimum)
{
    for (const GridKind& kind : {GridKind{false, 4, 2, 21}, GridKind{true, 3, 2, 22}}) {
        const roadnet::Network model = grid(kind, Family::Road);
        EngineOnNetwork bound(model);
        const roadnet::Layout& layout = bound.network.layout();
        const int32_t links = static_cast<int32_t>(model.links.size());
        CRouteEngine& engine = bound.engine;
        engine.SetHeading(-1);
        engine.SetTravelMode(4);
        engine.SetRouteType(2);
        engine.SetRouteLevel(2);
        const roadnet::RouteReference reference(model, layout, {4, 2, 2, {}});
        std::mt19937 random(kind.seed);
        int routes = 0;
        for (int pair = 0; pair < 60; ++pair) {
            const int32_t s = static_cast<int32_t>(1 + random() % links);
            const int32_t g = static_cast<int32_t>(1 + (s + random() % (links - 1)) % links);
            const POINT p = along(model.links[indexOf(layout, s)], kind.geographic ? 1000 : 100);
            const POINT q = along(model.links[indexOf(layout, g)], kind.geographic ? 1000 : 100);
            if (router_Route(engine, {p, q}) != 1) {
                continue;
            }
            ++routes;
            const CRouteResult& result = engine.GetResult();
            for (size_t i = 1; i < result.links.size(); ++i) {
                EXPECT_TRUE(reference.Leads(result.links[i - 1], result.links[i])) << "pair " << pair << " link " << i;
            }
            const roadnet::RouteEnd start = attached(engine.GetLocatedPoints()[0]);
            const roadnet::RouteEnd goal = attached(engine.GetLocatedPoints()[1]);
            const roadnet::ReferencePath best = reference.Search(start, goal, legDistance(model, p, q), false);
            ASSERT_TRUE(best.found);
            EXPECT_GE(reference.Price(result.links, result.linkLengths), best.cost - 2) << "pair " << pair;
        }
        EXPECT_GT(routes, 20);
    }
}

}  // namespace
