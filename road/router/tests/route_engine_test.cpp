// The route engine over small written networks: restrictions, settings,
// the class speeds and tiles of the leg planner, point attachment (with
// the mends of the radius loop, the radius's width and link 1), the
// start direction, and route calculation with its end pieces.
#include "road/router/CRouteEngine.h"
#include "road/router/tests/router_test_support.h"
#include "road/router/utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

roadnet::Link link(std::vector<roadnet::Point> shape, uint8_t roadType = 2, uint8_t linkClass = 0)
{
    roadnet::Link l;
    l.shape = std::move(shape);
    l.roadType = roadType;
    l.linkClass = linkClass;
    return l;
}

// Four links of 1000 m along the x axis, the first with shape points every
// 250 m; link k is numbered k.
roadnet::Network line(bool geographic = false)
{
    roadnet::Network n;
    n.geographic = geographic;
    n.tileSize = geographic ? 100000 : 10000;
    const int32_t x0 = geographic ? 7000000 : 0;
    const int32_t y0 = geographic ? 45000000 : 0;
    const int32_t step = geographic ? 12700 : 1000;  // about 1000 m at 45 N
    n.links.push_back(link({{x0, y0}, {x0 + step / 4, y0}, {x0 + step / 2, y0}, {x0 + 3 * step / 4, y0}, {x0 + step, y0}}));
    for (int32_t k = 1; k < 4; ++k) {
        n.links.push_back(link({{x0 + k * step, y0}, {x0 + (k + 1) * step, y0}}));
    }
    n.speeds = {{2, 10}};
    return n;
}

// A ring: B1 (0,0)-(1000,0), B2 to (2000,0), R up to (2000,1000), T back to
// (0,1000), W down to (0,0); numbered 1 to 5.
roadnet::Network ring()
{
    roadnet::Network n;
    n.tileSize = 10000;
    n.links = {link({{0, 0}, {1000, 0}}), link({{1000, 0}, {2000, 0}}), link({{2000, 0}, {2000, 1000}}),
               link({{2000, 1000}, {0, 1000}}), link({{0, 1000}, {0, 0}})};
    n.speeds = {{2, 10}};
    return n;
}

void setRules(CRouteEngine& e, int32_t mode, int32_t type, int16_t heading = -1)
{
    e.SetHeading(heading);
    e.SetTravelMode(mode);
    e.SetRouteType(type);
    e.SetRouteLevel(2);
}

TEST(Restrictions, StoreSwitchesAndAvoidedRoads)
{
    CRestrictions r;
    EXPECT_EQ(r.roadClass.enabled, 1);
    EXPECT_EQ(r.avoidRoads.removedLast, 1);
    const int32_t add[] = {7, 9, 7};
    r.UpdateAvoidedRoads(3, add, 0);
    EXPECT_EQ(r.avoidRoads.roads, (std::set<int32_t>{7, 9}));
    EXPECT_EQ(r.avoidRoads.removedLast, 0);
    const int32_t remove[] = {9, 11};
    r.UpdateAvoidedRoads(2, remove, 1);
    EXPECT_EQ(r.avoidRoads.roads, (std::set<int32_t>{7}));
    EXPECT_EQ(r.avoidRoads.removedLast, 1);
    // The count is taken as int16: 65536 + 1 adds one id.
    const int32_t more[] = {3, 4};
    r.UpdateAvoidedRoads(65537, more, 0);
    EXPECT_EQ(r.avoidRoads.roads, (std::set<int32_t>{3, 7}));

    struct Switch {
        int32_t kind, flag, roadClass, toll;
    };
    for (const Switch& s : {Switch{2, 0, 1, 1}, Switch{0, 5, 1, 1}, Switch{0, 0, 0, 1}, Switch{1, 0, 0, 0}}) {
        EXPECT_EQ(r.SetEnabled(s.kind, s.flag), 1);
        EXPECT_EQ(r.IsEnabled(0), s.roadClass) << s.kind << " " << s.flag;
        EXPECT_EQ(r.IsEnabled(1), s.toll) << s.kind << " " << s.flag;
        EXPECT_EQ(r.IsEnabled(2), 1);
    }
    EXPECT_EQ(r.SetRoadClassValue(300), 1);
    EXPECT_EQ(r.GetRoadClassValue(), 44);
    // Without a network the preparation changes nothing, the set included.
    EXPECT_EQ(r.Prepare(1, 2), 1);
    EXPECT_EQ(r.avoidRoads.roads, (std::set<int32_t>{3, 7}));
}

TEST(RouteEngine, SettingsHeadingRadiusAndExclusion)
{
    for (bool geographic : {false, true}) {
        EngineOnNetwork bound(line(geographic));
        CRouteEngine& e = bound.engine;
        e.SetSearchRadius(100);
        EXPECT_EQ(e.GetSearchRadius(), geographic ? 9 : 100);
        EXPECT_EQ(e.GetStoredSearchRadius(), 100);
    }
    EngineOnNetwork bound(line());
    CRouteEngine& e = bound.engine;
    struct Heading {
        int16_t given, kept;
    };
    e.SetHeading(45);
    for (const Heading& h : {Heading{-1, -1}, Heading{360, 360}, Heading{361, 360}, Heading{-2, 360}, Heading{0, 0},
                             Heading{-32768, 0}}) {
        e.SetHeading(h.given);
        EXPECT_EQ(e.GetHeading(), h.kept) << h.given;
    }
    e.SetRouteType(0x102);
    e.SetRouteLevel(0x203);
    EXPECT_EQ(e.GetRouteType(), 2);
    EXPECT_EQ(e.GetRouteLevel(), 3);

    // Excluded only with a callback, a mode that honours flags, a non-zero
    // answer and the value 3.
    static int16_t answer;
    static int16_t value;
    static int calls;
    const LINKATTRCALLBACK callback = [](int, int16_t* v) -> int16_t {
        ++calls;
        EXPECT_EQ(*v, -1);
        *v = value;
        return answer;
    };
    struct Exclusion {
        bool installed;
        int32_t mode;
        int16_t answer, value;
        int32_t excluded;
    };
    for (const Exclusion& x : {Exclusion{false, 3, 1, 3, 0}, Exclusion{true, 3, 1, 3, 1}, Exclusion{true, 3, 1, 2, 0},
                               Exclusion{true, 3, 0, 3, 0}, Exclusion{true, 4, 1, 3, 0}, Exclusion{true, 5, 7, 3, 1}}) {
        e.SetLinkAttributeCallback(x.installed ? callback : nullptr);
        e.SetTravelMode(x.mode);
        answer = x.answer;
        value = x.value;
        EXPECT_EQ(e.IsLinkExcluded(2), x.excluded) << x.mode << " " << x.answer << " " << x.value;
    }
    EXPECT_GT(calls, 0);
}

TEST(RouteEngine, OrderPointsFillsTheMatrixForTheOrderingRoutine)
{
    EngineOnNetwork bound(line());
    int16_t one[1] = {5};
    const POINT p[5] = {{0, 0}, {3000, 0}, {1000, 0}, {2000, 0}, {4000, 0}};
    EXPECT_EQ(bound.engine.OrderPoints(1, p, one), 1);
    EXPECT_EQ(one[0], 0);
    // The middle points are visited in the order along the line; an order
    // found is a success.
    int16_t order[5] = {};
    EXPECT_EQ(bound.engine.OrderPoints(5, p, order), 1);
    EXPECT_EQ(std::vector<int16_t>(order, order + 5), (std::vector<int16_t>{0, 2, 3, 1, 4}));
    EXPECT_EQ(bound.engine.OrderPoints(0, p, order), 0);
    EXPECT_EQ(bound.engine.OrderPoints(2, nullptr, order), 0);
}

// Speeds of ".sxt": the writer's entries, one patched to class 40 and the
// file cut inside the entries.
TEST(LegPlanner, ClassSpeedsFromTheNetworkFile)
{
    roadnet::Network n = line();
    n.speeds = {{2, 30}, {5, 0}, {7, 9}, {31, 4}};
    struct Case {
        const char* name;
        int patchAt;  // byte set to 40, or -1
        int cutAt;    // file length, or -1
        std::vector<std::pair<int16_t, uint8_t>> speeds;
    };
    const Case cases[] = {
        {"as written", -1, -1, {{2, 30}, {5, 16}, {7, 9}, {31, 4}, {0, 1}, {32, 1}}},
        {"class 40 skipped", 33 + 2 * 2, -1, {{2, 30}, {5, 16}, {7, 1}, {31, 4}}},
        {"cut after two entries", -1, 33 + 2 * 2 + 1, {{2, 30}, {5, 16}, {7, 1}, {31, 1}}},
    };
    for (const Case& c : cases) {
        RouterTempDir dir;
        const std::string base = dir / "networkdata/Speeds";
        ASSERT_EQ(roadnet::Write(n, base, nullptr), "");
        const std::string sxt = base + ".sxt";
        std::vector<char> bytes;
        {
            std::ifstream in(sxt, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (c.patchAt >= 0) {
            bytes[static_cast<size_t>(c.patchAt)] = 40;
        }
        if (c.cutAt >= 0) {
            bytes.resize(static_cast<size_t>(c.cutAt));
        }
        std::ofstream(sxt, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        testing::internal::CaptureStdout();
        CRoadNetwork* network = AcquireNetwork(base.c_str(), 4);
        testing::internal::GetCapturedStdout();
        CRestrictions restrictions;
        CRouteEngine engine;
        engine.Init(network, &restrictions, nullptr);
        for (const auto& [cls, speed] : c.speeds) {
            EXPECT_EQ(engine.GetRoadClassSpeed(cls), speed) << c.name << " class " << cls;
        }
        ReleaseNetwork(base.c_str());
    }
}

TEST(LegPlanner, RoadClassSpeedsAreBytesOfClassesZeroTo32)
{
    CLegPlanner planner;
    struct Case {
        int16_t cls, speed;
        uint8_t result;
        uint8_t stored;  // speed of class 5 (or of the class) afterwards
    };
    // 256 and above are refused: the low byte would be 0 and times would
    // divide by it.
    for (const Case& c : {Case{5, 20, 1, 20}, Case{33, 50, 0, 20}, Case{-1, 50, 0, 20}, Case{5, 0, 1, 20},
                          Case{5, -3, 1, 20}, Case{5, 256, 0, 20}, Case{5, 300, 0, 20}, Case{5, 255, 1, 255}}) {
        EXPECT_EQ(planner.SetRoadClassSpeed(c.cls, c.speed), c.result) << c.cls << " " << c.speed;
        EXPECT_EQ(planner.GetRoadClassSpeed(5), c.stored) << c.cls << " " << c.speed;
    }
    EXPECT_EQ(planner.GetRoadClassSpeed(33), 0);
    planner.SetRoadClassSpeed(32, 7);
    planner.SetRoadClassSpeed(0, 2);
    int16_t count = 0;
    int16_t classes[33] = {};
    EXPECT_EQ(planner.GetActiveRoadClasses(nullptr, classes), 0);
    EXPECT_EQ(planner.GetActiveRoadClasses(&count, nullptr), 0);
    EXPECT_EQ(planner.GetActiveRoadClasses(&count, classes), 1);
    EXPECT_EQ(std::vector<int16_t>(classes, classes + count), (std::vector<int16_t>{0, 5, 32}));
}

// The tiles of a leg over a network of 40 x 40 tiles, far larger than the
// corridor: the outer square (or the corridor polygon), the near areas
// around both points, and lists that never share a tile.
TEST(LegPlanner, TilesByLevels)
{
    struct Case {
        const char* name;
        bool geographic;
        bool dense;  // class-0 streets fill the near areas at their first radius
        int32_t legOption;
    };
    for (const Case& c : {Case{"planar sparse", false, false, 0}, Case{"planar dense", false, true, 0},
                          Case{"planar polygon", false, true, 1}, Case{"geographic", true, false, 1}}) {
        SCOPED_TRACE(c.name);
        const int32_t unit = c.geographic ? 11 : 1;
        roadnet::Network n;
        n.geographic = c.geographic;
        n.tileSize = 10000 * unit;
        const int32_t origin = c.geographic ? 1000000 : 0;
        n.extent = std::vector<int32_t>{origin, origin, origin + 400000 * unit, origin + 400000 * unit};
        const POINT p = {origin + 200000 * unit, origin + 200000 * unit};
        const POINT q = {p.x + 10000 * unit, p.y};
        // Streets 250 m apart around the points, or one link at each.
        const int32_t spacing = 250 * unit;
        for (int32_t i = c.dense ? -40 : 0; i <= (c.dense ? 80 : 0); ++i) {
            for (int32_t j = c.dense ? -40 : 0; j <= (c.dense ? 40 : 0); ++j) {
                n.links.push_back(link({{p.x + i * spacing, p.y + j * spacing}, {p.x + i * spacing + spacing, p.y + j * spacing}}));
            }
        }
        EngineOnNetwork bound(n);
        CLegPlanner& planner = bound.engine.GetLegPlanner();
        CTileIndex* index = bound.network->GetTileIndex();
        testing::internal::CaptureStdout();
        planner.PlanTiles(p, q, c.legOption);
        testing::internal::GetCapturedStdout();
        // About 10 km: the corridor radius is its least.
        EXPECT_EQ(planner.GetCorridorRadius(), 150000);

        std::vector<int32_t> outer;
        if (c.legOption != 0 && !c.geographic) {
            POINT polygon[4];
            calculateAClassNet(polygon, 4, p, q);
            index->TilesInPolygon(polygon, 4, &outer);
        } else {
            NETRECT square = SquareAround(Midpoint(p, q), 150000 * unit);
            index->TilesInRect(&square, &outer);
        }
        // The near areas at the radius they stopped growing at: the dense
        // streets hold the thresholds at once, a lone link never does and
        // the areas grow while the radius (in network units) is at most
        // the corridor radius (in metres).
        const auto near = [&](int32_t start, const POINT& end, const POINT& other) {
            const int32_t first = start * unit;
            const int32_t growth = 4000 * unit;
            const int32_t r = c.dense ? first : first + growth * ((150000 - first) / growth);
            NETRECT rect;
            DirectedRect(end, other, r, &rect);
            std::vector<int32_t> tiles;
            index->TilesInRect(&rect, &tiles);
            return tiles;
        };
        std::set<int32_t> level2;
        for (const auto& tiles : {near(2500, p, q), near(2500, q, p)}) {
            level2.insert(tiles.begin(), tiles.end());
        }
        std::set<int32_t> level1;
        for (const auto& tiles : {near(7500, p, q), near(7500, q, p)}) {
            for (int32_t t : tiles) {
                if (level2.count(t) == 0) {
                    level1.insert(t);
                }
            }
        }
        std::set<int32_t> level0;
        for (int32_t t : outer) {
            if (level1.count(t) == 0 && level2.count(t) == 0) {
                level0.insert(t);
            }
        }
        const auto asSet = [](const std::vector<int32_t>& v) { return std::set<int32_t>(v.begin(), v.end()); };
        EXPECT_EQ(asSet(planner.GetTileList(2)), level2);
        EXPECT_EQ(asSet(planner.GetTileList(1)), level1);
        EXPECT_EQ(asSet(planner.GetTileList(0)), level0);
        // A tile listed for both points is held once.
        EXPECT_EQ(planner.GetTileList(2).size(), level2.size());
        EXPECT_EQ(level0.empty(), c.legOption != 0 && !c.geographic);
    }
}

// The trail modes' square admits their link classes, up to class 5; a
// road mode's square (its mode kind set by hand) only up to its last
// class, 2.
TEST(LegPlanner, SquareLegMarksTheModesClassesAroundBothPoints)
{
    roadnet::Network n;
    n.tileSize = 10000;
    n.extent = std::vector<int32_t>{0, 0, 400000, 400000};
    n.links = {link({{100000, 100000}, {101000, 100000}}, 10, 2), link({{101000, 100000}, {102000, 100000}}, 10, 3),
               link({{102000, 100000}, {103000, 100000}}, 10, 4), link({{103000, 100000}, {104000, 100000}}, 10, 5)};
    EngineOnNetwork bound(n);
    LocatedPoint from;
    from.attachX = 100000;
    from.attachY = 100000;
    LocatedPoint to = from;
    to.attachX = 300000;  // 200 km: the square's half side
    std::vector<int32_t> expected;
    NETRECT square = SquareAround(POINT{200000, 100000}, 200000);
    bound.network->GetTileIndex()->TilesInRect(&square, &expected);
    struct Case {
        int32_t mode;
        int32_t level;
        std::vector<int32_t> inCorridor;  // by link class 2, 3, 4, 5
    };
    for (const Case& c : {Case{5, 5, {1, 1, 1, 1}}, Case{6, 5, {1, 1, 1, 1}}, Case{7, 5, {1, 1, 1, 1}},
                          Case{3, 2, {1, 0, 0, 0}}}) {
        SCOPED_TRACE(c.mode);
        bound.engine.SetTravelMode(c.mode);
        testing::internal::CaptureStdout();
        bound.engine.GetLegPlanner().PrepareSquareLeg(from, to);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(bound.engine.GetLegPlanner().GetTileList(c.level), expected);
        CLinkStore& store = bound.network->GetLinkStore();
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(store.IsInCorridor(2 * k), c.inCorridor[static_cast<size_t>(k)]) << "class " << k + 2;
            EXPECT_EQ(store.IsInCorridor(2 * k + 1), c.inCorridor[static_cast<size_t>(k)]) << "class " << k + 2;
        }
    }
}

TEST(LocatePoint, AttachesAtTheNearestPointOfTheNearestLink)
{
    for (bool geographic : {false, true}) {
        SCOPED_TRACE(geographic ? "geographic" : "planar");
        const roadnet::Network n = line(geographic);
        EngineOnNetwork bound(n);
        CRouteEngine& e = bound.engine;
        const int32_t x0 = n.links[0].shape.front().x;
        const int32_t y0 = n.links[0].shape.front().y;
        const int32_t step = n.links[1].shape.back().x - n.links[1].shape.front().x;
        struct Case {
            const char* name;
            POINT p;
            int32_t link;
            POINT foot;
            size_t before, after;  // points of the two pieces
        };
        const Case cases[] = {
            // On the interior of the first link, between its shape points.
            {"interior", {x0 + 3 * step / 8, y0}, 1, {x0 + 3 * step / 8, y0}, 3, 4},
            {"beside it", {x0 + 3 * step / 8, y0 + step / 20}, 1, {x0 + 3 * step / 8, y0}, 3, 4},
            // Beyond the end of the dead-end last link: its end point.
            {"beyond the dead end", {x0 + 4 * step + step / 20, y0}, 4, {x0 + 4 * step, y0}, 2, 1},
        };
        for (const Case& c : cases) {
            LocatedPoint located;
            ASSERT_EQ(e.LocatePoint(c.p, &located), 1) << c.name;
            EXPECT_EQ(located.link, c.link) << c.name;
            EXPECT_EQ(located.forwardEdge, 2 * c.link - 2);
            EXPECT_EQ(located.backwardEdge, 2 * c.link - 1);
            EXPECT_EQ(located.attachX, c.foot.x) << c.name;
            EXPECT_EQ(located.attachY, c.foot.y) << c.name;
            EXPECT_EQ(located.shapeBefore.size(), c.before) << c.name;
            EXPECT_EQ(located.shapeAfter.size(), c.after) << c.name;
            const roadnet::Layout& layout = bound.network.layout();
            const double length = layout.lengths[static_cast<size_t>(layout.linksByNumber[static_cast<size_t>(c.link - 1)])];
            EXPECT_NEAR(located.distanceFromStart + located.distanceToEnd, length, 1.0) << c.name;
            if (c.link == 4) {
                EXPECT_EQ(located.distanceToEnd, 0.0f);
            }
            EXPECT_EQ(e.GetStoredSearchRadius(), 100);
        }
    }
}

// The area query callback's record of one search.
struct AreaQuery {
    static std::vector<int> links;
    static std::vector<int16_t> radii;
    static int16_t result;
    static int16_t Answer(int, int, int16_t radius, int* count, int* out)
    {
        radii.push_back(radius);
        const int n = std::min<int>(*count, static_cast<int>(links.size()));
        std::copy_n(links.begin(), n, out);
        *count = n;
        return result;
    }
};
std::vector<int> AreaQuery::links;
std::vector<int16_t> AreaQuery::radii;
int16_t AreaQuery::result = 1;

TEST(LocatePoint, GatheringEndsAtTenCandidatesOrWhereTheRadiusCannotDouble)
{
    EngineOnNetwork bound(line());
    CRouteEngine& e = bound.engine;
    e.SetAreaQueryCallback(AreaQuery::Answer);
    struct Case {
        const char* name;
        std::vector<int> links;
        int32_t radius;
        std::vector<int16_t> radii;  // handed to the callback
        int32_t link;
    };
    const Case cases[] = {
        // Six links a pass: 12 entries after the second pass.
        {"six links", {1, 3, 4, 2, 1, 3}, 100, {100, 200}, 2},
        // One link: the radius doubles until it cannot within 16 bits,
        // the callback never gets more than its int16 can hold.
        {"one link", {2}, 100, {100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 32767}, 2},
        {"a radius past int16", {2}, 40000, {32767}, 2},
        {"radius 0", {2}, 65536, {0}, 2},
        {"nothing", {}, 100, {100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 32767}, 0},
    };
    for (const Case& c : cases) {
        AreaQuery::links = c.links;
        AreaQuery::radii.clear();
        AreaQuery::result = 1;
        e.SetSearchRadius(c.radius);
        int32_t found = 0;
        EXPECT_EQ(e.FindNearestLink(POINT{1500, 10}, &found), 1) << c.name;
        EXPECT_EQ(AreaQuery::radii, c.radii) << c.name;
        EXPECT_EQ(found, c.link) << c.name;
    }
    // A failing callback fails the search (low 16 bits 0).
    AreaQuery::result = 0;
    int32_t found = 0;
    e.SetSearchRadius(100);
    EXPECT_EQ(e.FindNearestLink(POINT{1500, 10}, &found), 0);
    LocatedPoint located;
    located.link = 77;
    EXPECT_EQ(e.LocatePoint(POINT{1500, 10}, &located), 0);
    EXPECT_EQ(located.link, 77);
}

// Failed attachments leave the last radius tried; computed in 64 bits, it
// stays within int32 however often they fail.
TEST(LocatePoint, FailedAttachmentsKeepTheRadiusWithin32Bits)
{
    for (bool geographic : {false, true}) {
        EngineOnNetwork bound(line(geographic));
        CRouteEngine& e = bound.engine;
        AreaQuery::links.clear();
        AreaQuery::result = 1;
        e.SetAreaQueryCallback(AreaQuery::Answer);
        const POINT p = bound.network.layout().grid.xMin == 0 ? POINT{1500, 0} : POINT{7019000, 45000000};
        const std::vector<int64_t> planar = {51200, 26214400, INT32_MAX, INT32_MAX};
        const std::vector<int64_t> geo = {563200, 3171942400LL > INT32_MAX ? INT32_MAX : 0, INT32_MAX};
        e.SetSearchRadius(100);
        for (int64_t expected : geographic ? geo : planar) {
            LocatedPoint located;
            EXPECT_EQ(e.LocatePoint(p, &located), 0);
            EXPECT_EQ(e.GetStoredSearchRadius(), expected) << (geographic ? "geographic" : "planar");
        }
        // The next attachment that succeeds sets it back to 100.
        AreaQuery::links = {2};
        LocatedPoint located;
        EXPECT_EQ(e.LocatePoint(p, &located), 1);
        EXPECT_EQ(e.GetStoredSearchRadius(), 100);
    }
}

TEST(LocatePoint, RankingLimitExclusionAndLinkOne)
{
    // Link 1 is long and passes 10 m from the point; link 2, a short
    // stub, has the nearer end point; link 3 passes 1 m away but its end
    // points lie 6 km off.
    roadnet::Network n;
    n.tileSize = 100000;
    n.links = {link({{0, 0}, {2000, 0}}), link({{1000, 300}, {1000, 200}}),
               link({{-5000, 9}, {7000, 9}})};
    n.speeds = {{2, 10}};
    EngineOnNetwork bound(n);
    CRouteEngine& e = bound.engine;
    e.SetTravelMode(3);
    const POINT p = {1000, 10};
    int32_t found = 0;
    e.SetSearchRadius(100);
    // Link 1's first directed id is 0, which does not keep it from the
    // projection; link 3 is beyond 50 x 100 m by its end points.
    EXPECT_EQ(e.FindNearestLink(p, &found), 1);
    EXPECT_EQ(found, 1);

    // The callback is asked only for strictly better scores: the gathering
    // found link 2 three times and link 1 four times; once link 1 is taken
    // its repeats score no better. With every link excluded the nearest
    // by end points stays.
    static std::vector<int> asked;
    static bool excludeAll;
    e.SetLinkAttributeCallback([](int l, int16_t* v) -> int16_t {
        asked.push_back(l);
        *v = excludeAll || l == 2 ? 3 : 0;
        return 1;
    });
    for (bool all : {false, true}) {
        asked.clear();
        excludeAll = all;
        found = 0;
        EXPECT_EQ(e.FindNearestLink(p, &found), 1);
        EXPECT_EQ(found, all ? 2 : 1);
        EXPECT_EQ(asked, all ? (std::vector<int>{2, 2, 2, 1, 1, 1, 1}) : (std::vector<int>{2, 2, 2, 1}));
    }
}

TEST(SetRoutePoints, StartDirectionFollowsTheHeading)
{
    EngineOnNetwork bound(line());
    CRouteEngine& e = bound.engine;
    struct Case {
        int16_t heading;
        POINT start;
        int16_t direction;
    };
    // The line runs east, a bearing of 89 as the bearing's constants give
    // it: 10 and 170 degrees off, exactly 90 off either way, no heading,
    // then within 50 m of the link's end, where the bearing is taken
    // backward and turned.
    for (const Case& c : {Case{99, {1500, 5}, 1}, Case{259, {1500, 5}, 2}, Case{359, {1500, 5}, 0},
                          Case{179, {1500, 5}, 0}, Case{0, {1500, 5}, 1}, Case{180, {1500, 5}, 2},
                          Case{-1, {1500, 5}, 0}, Case{79, {1980, 5}, 1}, Case{279, {1980, 5}, 2},
                          Case{179, {1980, 5}, 0}}) {
        e.SetHeading(c.heading);
        testing::internal::CaptureStdout();
        EXPECT_EQ(e.SetRoutePoints({c.start, {3500, 0}}), 1) << c.heading;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(e.GetLocatedPoints()[0].direction, c.direction) << c.heading << " at " << c.start.x;
        EXPECT_EQ(e.GetLocatedPoints()[1].link, 4);
    }
    // A point off the network: -50, later points not tried; no points
    // cannot be attached either.
    e.SetHeading(-1);
    EXPECT_EQ(e.SetRoutePoints({{1500, 0}, {900000, 900000}, {2500, 0}}), ROUTE_NO_ATTACHMENT);
    EXPECT_EQ(e.GetLocatedPoints()[2].link, 0);
    EXPECT_EQ(e.SetRoutePoints({}), ROUTE_NO_ATTACHMENT);
}

// Routes on the ring: the start at the middle of B1, the goal at the
// middle of T; west round costs 2500 m, east round 3500 m.
TEST(Calculate, StartPenaltyAndAvoidedRoads)
{
    EngineOnNetwork bound(ring());
    CRouteEngine& e = bound.engine;
    setRules(e, 3, 1);
    struct Case {
        const char* name;
        int16_t heading;
        std::vector<int32_t> avoided;
        std::vector<int32_t> links;
        int32_t length;
    };
    const Case cases[] = {
        {"west", -1, {}, {1, 5, 4}, 2500},
        // Heading east, with B1's digitised direction: the edge toward its
        // first point (west) is charged 50000.
        {"heading east", 90, {}, {1, 2, 3, 4}, 3500},
        {"heading west", 270, {}, {1, 5, 4}, 2500},
        {"W avoided", -1, {5}, {1, 2, 3, 4}, 3500},
        // The start and goal links are used however they are avoided.
        {"ends avoided", -1, {1, 4}, {1, 5, 4}, 2500},
        {"every way avoided", -1, {2, 5}, {}, 0},
    };
    for (const Case& c : cases) {
        bound.restrictions.avoidRoads.roads = std::set<int32_t>(c.avoided.begin(), c.avoided.end());
        e.SetHeading(c.heading);
        const int32_t r = router_Route(e, {{500, 0}, {1000, 1000}});
        EXPECT_EQ(r, c.links.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(e.GetResult().links, c.links) << c.name;
        EXPECT_EQ(e.GetResult().totalLength, c.length) << c.name;
        EXPECT_EQ(e.GetRouteOptions()->GetRestrictedSearch(), 0);
    }
}

// The start link's successors are those of the end where the route leaves
// it, whichever way it starts: east round, B1 leads on to B2; west round,
// to W.
TEST(Calculate, TheStartLinksSuccessorsFollowTheStartDirection)
{
    EngineOnNetwork bound(ring());
    CRouteEngine& e = bound.engine;
    setRules(e, 3, 1);
    struct Case {
        int16_t heading;
        std::vector<int32_t> links;
        int32_t next, other;
    };
    for (const Case& c : {Case{90, {1, 2, 3, 4}, 2, 5}, Case{270, {1, 5, 4}, 5, 2}}) {
        SCOPED_TRACE(c.heading);
        e.SetHeading(c.heading);
        ASSERT_EQ(router_Route(e, {{500, 0}, {1000, 1000}}), 1);
        const CRouteResult& r = e.GetResult();
        ASSERT_EQ(r.links, c.links);
        ASSERT_FALSE(r.successorLinks.empty());
        const std::vector<int32_t>& first = r.successorLinks.front();
        EXPECT_NE(std::find(first.begin(), first.end(), c.next), first.end());
        EXPECT_EQ(std::find(first.begin(), first.end(), c.other), first.end());
        EXPECT_EQ(r.successorClasses.front().size(), first.size());
    }
}

TEST(Calculate, LegsTimesAndEndPieces)
{
    EngineOnNetwork bound(line());
    CRouteEngine& e = bound.engine;
    setRules(e, 3, 2);
    // Half of a 1000 m link at 10 m/s takes 50 s; the whole links 100 s.
    ASSERT_EQ(router_Route(e, {{500, 0}, {3500, 0}}), 1);
    const CRouteResult& r = e.GetResult();
    EXPECT_EQ(r.links, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(r.linkLengths, (std::vector<int32_t>{500, 1000, 1000, 500}));
    EXPECT_EQ(r.linkTimes, (std::vector<int32_t>{50, 100, 100, 50}));
    EXPECT_EQ(r.totalLength, 3000);
    EXPECT_EQ(r.totalTime, 300);
    EXPECT_EQ(r.legEdges, (std::vector<int32_t>{1, 7}));
    for (size_t size : {r.linkKinds.size(), r.roadClasses.size(), r.successorLinks.size(), r.successorClasses.size()}) {
        EXPECT_EQ(size, 4u);
    }
    EXPECT_EQ(r.roadClasses, (std::vector<uint8_t>{2, 2, 2, 2}));
    ASSERT_EQ(r.startShapes.size(), 1u);
    ASSERT_EQ(r.endShapes.size(), 1u);
    EXPECT_EQ(r.startShapes[0].size(), 4u);  // 500 m, 750 m, 1000 m
    EXPECT_EQ(r.startShapes[0].back().x, 1000);
    EXPECT_EQ(r.endShapes[0].size(), 2u);
    EXPECT_EQ(r.endShapes[0].front().x, 3000);
    EXPECT_EQ(r.endShapes[0].back().x, 3500);

    // Two legs of 3 and 4 links.
    ASSERT_EQ(router_Route(e, {{500, 0}, {2500, 0}, {500, 0}, {3500, 0}}), 1);
    EXPECT_EQ(r.links.size(), 3u + 3u + 4u);
    EXPECT_EQ(r.legEdges.size(), 6u);
    EXPECT_EQ(r.linkTimes.size(), r.links.size());
    EXPECT_EQ(r.startShapes.size(), 1u);

    // Walking times (mode 4) recompute the times of every leg appended.
    e.SetTravelMode(4);
    ASSERT_EQ(router_Route(e, {{500, 0}, {2500, 0}, {3500, 0}}), 1);
    for (size_t i = 0; i < r.links.size(); ++i) {
        EXPECT_EQ(r.linkTimes[i], static_cast<int32_t>(r.linkLengths[i] / 1.1111)) << i;
    }
    EXPECT_EQ(r.totalTime, static_cast<int32_t>(r.totalLength / 1.1111));

    // A second leg without a route empties the whole result.
    e.SetTravelMode(3);
    bound.restrictions.avoidRoads.roads = {3};
    EXPECT_EQ(router_Route(e, {{500, 0}, {1500, 0}, {3500, 0}}), 0);
    EXPECT_TRUE(r.links.empty());
    EXPECT_EQ(r.totalLength, 0);
    EXPECT_EQ(r.totalTime, 0);
    EXPECT_TRUE(r.legEdges.empty());
}

// Start and goal on the first link (shape points every 250 m).
TEST(Calculate, SameLinkBothWays)
{
    EngineOnNetwork bound(line());
    CRouteEngine& e = bound.engine;
    setRules(e, 3, 2);
    struct Case {
        POINT from, to;
        std::vector<int32_t> piece;  // x of the start-side piece
        int32_t length, time;
    };
    for (const Case& c : {Case{{100, 0}, {600, 0}, {100, 250, 500, 600}, 500, 50},
                          Case{{600, 0}, {100, 0}, {600, 500, 250, 100}, 500, 50},
                          Case{{300, 0}, {400, 0}, {300, 400}, 100, 10}}) {
        // Twice: a calculation again over the same points builds the same
        // piece (the start's shape is not reversed in place).
        for (int round = 0; round < 2; ++round) {
            testing::internal::CaptureStdout();
            if (round == 0) {
                ASSERT_EQ(e.SetRoutePoints({c.from, c.to}), 1);
            }
            ASSERT_EQ(e.Calculate(0), 1);
            const std::string lines = testing::internal::GetCapturedStdout();
            // No edge was analysed.
            EXPECT_EQ(lines.find("Total analysed links"), std::string::npos);
            const CRouteResult& r = e.GetResult();
            EXPECT_EQ(r.links, (std::vector<int32_t>{1}));
            EXPECT_EQ(r.linkLengths, (std::vector<int32_t>{c.length}));
            EXPECT_EQ(r.linkTimes, (std::vector<int32_t>{c.time}));
            // One entry in every per-link list, as for other links.
            EXPECT_EQ(r.linkKinds.size(), 1u);
            EXPECT_EQ(r.roadClasses.size(), 1u);
            EXPECT_EQ(r.successorLinks.size(), 1u);
            EXPECT_EQ(r.legEdges, (std::vector<int32_t>{1, 1}));
            ASSERT_EQ(r.startShapes.size(), 1u);
            std::vector<int32_t> xs;
            for (const POINT& p : r.startShapes[0]) {
                xs.push_back(p.x);
            }
            EXPECT_EQ(xs, c.piece) << c.from.x << " to " << c.to.x << " round " << round;
            EXPECT_TRUE(r.endShapes[0].empty());
        }
    }
    // A link the travel mode refuses: no route (the trail mode refuses
    // road type 2).
    e.SetTravelMode(5);
    EXPECT_EQ(router_Route(e, {{100, 0}, {600, 0}}), 0);

    // A via point on the start link: the end pieces would need a third
    // listed link that the route does not have, and are not built.
    e.SetTravelMode(3);
    ASSERT_EQ(router_Route(e, {{100, 0}, {600, 0}, {800, 0}}), 1);
    EXPECT_EQ(e.GetResult().links, (std::vector<int32_t>{1, 1}));
    ASSERT_EQ(e.GetResult().startShapes.size(), 1u);
    EXPECT_TRUE(e.GetResult().startShapes[0].empty());
    EXPECT_TRUE(e.GetResult().endShapes[0].empty());
}

// Trail modes route over the trail links of classes 3 to 5 of a written
// network: a trail of four links, classes 3, 4, 5 and 4, each of the
// mode's road types and of difficulty 1.
TEST(Calculate, TrailModesRouteOverClassesFourAndFive)
{
    struct Case {
        int32_t mode;
        uint8_t roadType;
    };
    for (const Case& c : {Case{5, 16}, Case{6, 12}, Case{7, 22}}) {
        SCOPED_TRACE(c.mode);
        roadnet::Network n;
        n.tileSize = 10000;
        const uint8_t classes[] = {3, 4, 5, 4};
        for (int32_t k = 0; k < 4; ++k) {
            roadnet::Link l = link({{k * 1000, 0}, {(k + 1) * 1000, 0}}, c.roadType, classes[k]);
            l.difficulty = 1;
            n.links.push_back(l);
        }
        n.speeds = {{c.roadType, 2}};
        EngineOnNetwork bound(n);
        CRouteEngine& e = bound.engine;
        setRules(e, c.mode, 1);
        ASSERT_EQ(router_Route(e, {{500, 0}, {3500, 0}}), 1);
        const CRouteResult& r = e.GetResult();
        EXPECT_EQ(r.links.size(), 4u);
        EXPECT_EQ(r.totalLength, 3000);
        std::vector<uint8_t> classesRouted;
        for (int32_t link : r.links) {
            classesRouted.push_back(classes[bound.network.layout().linksByNumber[static_cast<size_t>(link - 1)]]);
        }
        EXPECT_EQ(classesRouted, (std::vector<uint8_t>{3, 4, 5, 4}));
    }
}

}  // namespace
