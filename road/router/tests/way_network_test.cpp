// Way descriptions of routes that the route engine computed over written
// networks: a T-junction, a roundabout with three exits, a signposted
// motorway exit, a two-way fork, ramps, a via point and a long staircase
// of named roads described in one chunk and in chunks of 50 links.
#include "road/router/tests/router_test_support.h"
#include "road/router/tests/way_desc_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using roadnet::Point;

// The network under construction: links by name, two-way unless made one
// way, without U-turns.
struct Model {
    // Returns the link's position in the list, so links are numbered 0, 1, 2 in the order they are
    // added. The tests write expected routes with these numbers; moving or inserting a call shifts
    // those after it.
    int32_t Add(std::vector<Point> shape, const std::string& name, uint8_t kind = 0, uint8_t type = 3)
    {
        roadnet::Link l;
        l.shape = std::move(shape);
        l.name = name;
        l.linkKind = kind;
        l.roadType = type;
        l.linkClass = 0;
        network.links.push_back(l);
        return static_cast<int32_t>(network.links.size() - 1);
    }
    // The link may only be driven from its first point to its last.
    void OneWay(int32_t link) { oneWay.push_back(link); }
    // Works on a copy and leaves the model as it was. Connections are derived from the untouched
    // member, not from the copy that is being filled in.
    roadnet::Network Done()
    {
        roadnet::Network n = network;
        n.tileSize = 100000;
        // The first numbers, 0 and 3, are the two road types that the tests give their links.
        n.speeds = {{0, 30}, {3, 10}};
        for (size_t i = 0; i < n.links.size(); ++i) {
            for (int d : {roadnet::kEven, roadnet::kOdd}) {
                std::vector<roadnet::Connection> list = roadnet::ConnectionsOf(network, i, d);
                // Two kinds of connection go: the one back onto the link itself, which would be a
                // U-turn, and one that would enter a one-way link against its direction. The
                // second is an entry whose odd flag is not set.
                std::erase_if(list, [&](const roadnet::Connection& c) {
                    const bool backward = !c.odd && std::find(oneWay.begin(), oneWay.end(), c.link) != oneWay.end();
                    return c.link == static_cast<int32_t>(i) || backward;
                });
                // Against its direction a one-way link cannot be driven at all, so its list for
                // kEven is left empty rather than merely filtered.
                const bool forbidden =
                    d == roadnet::kEven && std::find(oneWay.begin(), oneWay.end(), static_cast<int32_t>(i)) != oneWay.end();
                n.links[i].connections[d] = forbidden ? std::vector<roadnet::Connection>{} : list;
            }
        }
        return n;
    }
    roadnet::Network network;
    std::vector<int32_t> oneWay;
};

// Takes only the first and last points, which puts the result on the link for the two-point shapes
// used here. Integer division may move it by less than one unit: (0, 0) to (643, 766) gives (321,
// 383), not (321.5, 383).
Point mid(const std::vector<Point>& s)
{
    return {(s.front().x + s.back().x) / 2, (s.front().y + s.back().y) / 2};
}

// Set by position, so the order counts. Entries 3 and 4 are both 158, entries 6 and 7 both 248.
constexpr int16_t kConfigured[10] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};

// A route computed between points and described.
struct Described {
    // The library receives the router's address here, and the router holds the addresses of the
    // library and of the link store. An object of this type must therefore stay where it was
    // built: a copy's router would still point into the original.
    explicit Described(const roadnet::Network& model) : bound(model)
    {
        lib.Open(bound.network.base().c_str(), &router);
        for (int16_t k = 0; k < 10; ++k) {
            lib.SetDirectionAngle(k, kConfigured[k]);
        }
        lib.SetSplitAngles(113, 248);
        CRouteEngine& e = bound.engine;
        e.SetTravelMode(3);
        e.SetRouteType(1);
        e.SetRouteLevel(2);
        e.SetHeading(-1);
    }
    // The links of the route by the model's indexes.
    std::vector<int32_t> Route(const std::vector<Point>& points)
    {
        std::vector<POINT> at;
        for (const Point& p : points) {
            at.push_back({p.x, p.y});
        }
        // The method returns a value, and gtest's ASSERT macros work only in functions that return
        // void. A failure is recorded and the method goes on.
        EXPECT_EQ(router_Route(bound.engine, at), 1);
        // Kept for Describe, which describes the route of the latest call; Route has to come
        // first.
        route = WayRoute::Of(bound.engine.GetResult());
        std::vector<int32_t> indexes;
        for (int32_t link : route.links) {
            // Link numbers start at 1 while the table starts at 0, hence the subtraction.
            indexes.push_back(bound.network.layout().linksByNumber[static_cast<size_t>(link - 1)]);
        }
        return indexes;
    }
    int32_t Number(int32_t index) const { return bound.network.layout().linkNumbers[static_cast<size_t>(index)]; }
    // Described in chunks of `size` links; every record inside the route.
    std::vector<ROUTESECTION> Describe(int16_t size)
    {
        // Empties the library before the route is built into it again, so one route can be
        // described several times with different chunk sizes, or after a test has changed its
        // fields.
        lib.Clear();
        route.Build(lib);
        const int16_t k = static_cast<int16_t>(route.links.size());
        chunks = way_Describe(lib, k, size);
        const std::vector<ROUTESECTION> all = way_Records(chunks);
        // Each chunk has to begin further along the route than the one before it, otherwise the
        // description would repeat itself or stand still.
        for (size_t c = 1; c < chunks.size(); ++c) {
            EXPECT_GT(chunks[c].first, chunks[c - 1].first);
        }
        for (const ROUTESECTION& r : all) {
            EXPECT_LE(r.firstLinkIndex, r.lastLinkIndex);
            EXPECT_GE(r.lastLinkIndex, 0);
            EXPECT_LT(r.lastLinkIndex, k);
        }
        // front() and back() need at least one record. An empty result passes here and is caught
        // by the size checks of the tests.
        if (!all.empty()) {
            EXPECT_EQ(all.front().direction, WAYDIR_START);
            EXPECT_EQ(all.back().direction, WAYDIR_END);
            EXPECT_EQ(all.back().lastLinkIndex, k - 1);
        }
        return all;
    }

    // Declaration order is construction order: the network and the library must exist before the
    // router that is given their addresses.
    EngineOnNetwork bound;
    CWayDescLib lib;
    StoreRouter router{&lib, &bound.network->GetLinkStore()};
    WayRoute route;
    std::vector<WayChunk> chunks;
};

// Text for failure messages, one line per record: the link range, then direction, class, manoeuvre
// and qualifier after the letters d, c, m and q, then road name, road number and signpost in
// quotes.
std::string describe(const std::vector<ROUTESECTION>& records)
{
    std::string out;
    for (const ROUTESECTION& r : records) {
        out += std::to_string(r.firstLinkIndex) + ".." + std::to_string(r.lastLinkIndex) + " d" +
               std::to_string(r.direction) + " c" + std::to_string(r.dirClass) + " m" + std::to_string(r.manoeuvre) +
               " q" + std::to_string(r.qualifier) + " '" + r.roadName.c_str() + "' '" + r.roadNumber.c_str() +
               "' '" + r.signpostText.c_str() + "'\n";
    }
    return out;
}

// The stem runs north and ends at (0, 0), where the only ways on are east and west. The route goes
// east, which is a right turn.
TEST(WayNetwork, TJunctionIntoANumberedRoad)
{
    Model m;
    const int32_t s1 = m.Add({{0, -2000}, {0, -1000}}, "Stem");
    m.Add({{0, -1000}, {0, 0}}, "Stem");
    const int32_t east = m.Add({{0, 0}, {1000, 0}}, "A7 (E45)");
    m.Add({{0, 0}, {-1000, 0}}, "West");
    Described d(m.Done());
    const std::vector<int32_t> links = d.Route({mid(m.network.links[s1].shape), mid(m.network.links[east].shape)});
    ASSERT_EQ(links, (std::vector<int32_t>{0, 1, 2}));
    // A chunk of 3 ends exactly with the route's three links and one of 50 reaches past them; both
    // must give the same records.
    for (int16_t size : {int16_t{3}, int16_t{50}}) {
        const std::vector<ROUTESECTION> r = d.Describe(size);
        ASSERT_EQ(r.size(), 3u) << describe(r);
        EXPECT_STREQ(r[0].roadName.c_str(), "Stem");
        EXPECT_EQ(r[1].manoeuvre, WAYMAN_T_JUNCTION) << describe(r);
        EXPECT_EQ(r[1].direction, WAYDIR_TURN_RIGHT);
        // A turn record ends with the last link before the turn, here position 1, but carries the
        // name of the road being entered.
        EXPECT_EQ(r[1].lastLinkIndex, 1);
        // The text in brackets becomes the road number, and the blank before the bracket stays in
        // the name.
        EXPECT_STREQ(r[1].roadName.c_str(), "A7 ");
        EXPECT_STREQ(r[1].roadNumber.c_str(), "E45");
        EXPECT_STREQ(r[2].roadName.c_str(), "A7 ");
        EXPECT_STREQ(r[2].roadNumber.c_str(), "E45");
        EXPECT_STREQ(r[2].signpostText.c_str(), "");
    }
}

TEST(WayNetwork, RoundaboutCountsItsExits)
{
    // A one-way ring of link kind 3 through (0, 0), (1000, 1000),
    // (0, 2000), (-1000, 1000), with an exit at each of the others.
    Model m;
    const int32_t in = m.Add({{0, -1000}, {0, 0}}, "Approach");
    const std::vector<Point> ring = {{0, 0}, {1000, 1000}, {0, 2000}, {-1000, 1000}, {0, 0}};
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
        // The corners are listed anticlockwise and each link runs from one to the next, so one-way
        // links make the ring anticlockwise too. They get the numbers 1 to 4, which leaves 5, 6
        // and 7 for the exits.
        m.OneWay(m.Add({ring[k], ring[k + 1]}, "Ring", 3));
    }
    m.Add({{1000, 1000}, {2000, 1000}}, "First exit");
    m.Add({{0, 2000}, {0, 3000}}, "Second exit");
    const int32_t third = m.Add({{-1000, 1000}, {-2000, 1000}}, "Third exit");
    Described d(m.Done());
    const std::vector<int32_t> links = d.Route({mid(m.network.links[in].shape), mid(m.network.links[third].shape)});
    ASSERT_EQ(links, (std::vector<int32_t>{0, 1, 2, 3, 7}));
    const std::vector<ROUTESECTION> r = d.Describe(50);
    ASSERT_EQ(r.size(), 3u) << describe(r);
    EXPECT_EQ(r[1].manoeuvre, WAYMAN_ROUNDABOUT) << describe(r);
    // The qualifier is the number of the exit taken: the route passes those at (1000, 1000) and
    // (0, 2000) and leaves at the third.
    EXPECT_EQ(r[1].qualifier, 3);
    EXPECT_EQ(r[1].lastLinkIndex, 3);
    EXPECT_STREQ(r[1].roadName.c_str(), "Third exit");
    // The direction compares the approach with the exit, north to west, hence left. Measured from
    // the last ring link, which runs south-west, the same exit would lie to the right.
    EXPECT_EQ(r[1].direction, WAYDIR_TURN_LEFT);
}

// A motorway north with an exit ramp bearing right at (0, 0) and a left
// branch further on.
struct Motorway {
    Motorway()
    {
        m1 = m.Add({{0, -2000}, {0, 0}}, "M1", 0, 0);
        m.Add({{0, 0}, {0, 2000}}, "M1", 0, 0);
        // Leaves about 31 degrees to the right of north, while the motorway goes straight on.
        ramp = m.Add({{0, 0}, {600, 1000}}, "Exit", 0, 3);
        m.Add({{600, 1000}, {600, 2000}}, "Town road", 0, 3);
    }
    Model m;
    int32_t m1 = 0;
    int32_t ramp = 0;
};

TEST(WayNetwork, SignpostedExitBearsRight)
{
    Motorway w;
    roadnet::Network n = w.m.Done();
    // The signpost stands on the first motorway link and has one text for each link that can
    // follow: link 1, the motorway's continuation, and the ramp. The description must choose the
    // text by the link the route takes.
    n.signposts.push_back({w.m1, {{1, -1, "M1 North"}, {w.ramp, -1, "Exit 12 Town"}}});
    Described d(n);
    // The second point is the middle of the town road, whose number the network builder does not
    // keep.
    const std::vector<int32_t> links = d.Route({mid(n.links[w.m1].shape), {600, 1500}});
    ASSERT_EQ(links, (std::vector<int32_t>{0, 2, 3}));
    // Link kinds of the network are 4-bit: the caller marks the link
    // that may carry a signpost (kind 17 and above).
    d.route.kinds[0] = 17;
    // Describe builds the library from the route's fields each time, so the changed kind takes
    // effect here.
    const std::vector<ROUTESECTION> r = d.Describe(50);
    ASSERT_EQ(r.size(), 3u) << describe(r);
    EXPECT_EQ(r[1].lastLinkIndex, 0);
    EXPECT_STREQ(r[1].signpostText.c_str(), "Exit 12 Town") << describe(r);
    EXPECT_EQ(r[1].direction, WAYDIR_BEAR_RIGHT);
    EXPECT_STREQ(r[1].roadName.c_str(), "Exit");
    // Without the kind the link is not looked up.
    d.route = WayRoute::Of(d.bound.engine.GetResult());
    // Taking the route from the engine again undoes the change to the kind.
    EXPECT_STREQ(d.Describe(50)[1].signpostText.c_str(), "");
}

TEST(WayNetwork, TwoWayForkBearsRightOrKeepsLeft)
{
    // Branches at turn angles of about 140 and 220. (The route starts a
    // link before the fork: the engine reports the successors of a start
    // link's attached direction, not of the direction driven.)
    Model m;
    const int32_t in = m.Add({{0, -2000}, {0, -1000}}, "Trunk");
    const int32_t trunk = m.Add({{0, -1000}, {0, 0}}, "Trunk");
    // Both branches leave about 40 degrees from straight on, this one to the right and the next to
    // the left.
    const int32_t right = m.Add({{0, 0}, {643, 766}}, "Right branch");
    const int32_t left = m.Add({{0, 0}, {-643, 766}}, "Left branch");
    Described d(m.Done());
    struct Case {
        int32_t link;
        uint8_t direction;
        const char* name;
    };
    // The angles mirror each other but the expected words do not: the right branch is a bear
    // right, the left one a keep left. Both routes use the same object, and the second replaces
    // the first.
    for (const Case& c : {Case{right, WAYDIR_BEAR_RIGHT, "Right branch"}, Case{left, WAYDIR_KEEP_LEFT, "Left branch"}}) {
        const std::vector<int32_t> links = d.Route({mid(m.network.links[in].shape), mid(m.network.links[c.link].shape)});
        ASSERT_EQ(links, (std::vector<int32_t>{in, trunk, c.link}));
        const std::vector<ROUTESECTION> r = d.Describe(50);
        ASSERT_EQ(r.size(), 3u) << describe(r);
        EXPECT_EQ(r[1].direction, c.direction) << describe(r);
        EXPECT_STREQ(r[1].roadName.c_str(), c.name);
    }
}

TEST(WayNetwork, RampsOfConnectorKindFormOneSection)
{
    // Off the motorway by two ramp links of link kind 8 onto a road east.
    Model m;
    const int32_t a1 = m.Add({{0, -2000}, {0, -1000}}, "M1", 0, 0);
    m.Add({{0, -1000}, {0, 0}}, "M1", 0, 0);
    m.Add({{0, 0}, {0, 1000}}, "M1", 0, 0);
    m.Add({{0, 0}, {300, 400}}, "", 8);
    m.Add({{300, 400}, {500, 500}}, "", 8);
    m.Add({{500, 500}, {1500, 500}}, "B road");
    const int32_t b2 = m.Add({{1500, 500}, {2500, 500}}, "B road");
    Described d(m.Done());
    const std::vector<int32_t> links = d.Route({mid(m.network.links[a1].shape), mid(m.network.links[b2].shape)});
    // Link 2, the motorway beyond the exit, is not used, so from there on route positions and link
    // numbers differ: positions 2 and 3 are the ramp links 3 and 4.
    ASSERT_EQ(links, (std::vector<int32_t>{0, 1, 3, 4, 5, 6}));
    const std::vector<ROUTESECTION> r = d.Describe(50);
    ASSERT_GE(r.size(), 3u) << describe(r);
    EXPECT_EQ(r[1].lastLinkIndex, 1) << describe(r);
    // The ramp links have no name, so the record that leaves the motorway names the first road
    // after them.
    EXPECT_STREQ(r[1].roadName.c_str(), "B road");
    // The two ramp links must share one section: the first record with a link count of 2 has to
    // start at route position 2.
    const auto ramp = std::find_if(r.begin(), r.end(), [](const ROUTESECTION& x) { return x.sectionLinkCount == 2; });
    ASSERT_NE(ramp, r.end()) << describe(r);
    EXPECT_EQ(ramp->firstLinkIndex, 2);
}

TEST(WayNetwork, ViaPointRecordCarriesItsNumber)
{
    Model m;
    const int32_t a = m.Add({{0, 0}, {1000, 0}}, "Long road");
    const int32_t via = m.Add({{1000, 0}, {2000, 0}}, "Long road");
    m.Add({{2000, 0}, {3000, 0}}, "Long road");
    const int32_t b = m.Add({{3000, 0}, {4000, 0}}, "Long road");
    Described d(m.Done());
    const std::vector<int32_t> links = d.Route(
        {mid(m.network.links[a].shape), mid(m.network.links[via].shape), mid(m.network.links[b].shape)});
    // The via link appears twice, once as the end of the first leg and once as the start of the
    // second.
    ASSERT_EQ(links, (std::vector<int32_t>{0, 1, 1, 2, 3}));
    const std::vector<ROUTESECTION> r = d.Describe(50);
    // Five links would fit into one chunk of 50, so the second chunk comes from the via point,
    // which ends the first.
    ASSERT_EQ(d.chunks.size(), 2u);
    ASSERT_EQ(r.size(), 3u) << describe(r);
    EXPECT_EQ(r[1].manoeuvre, WAYMAN_VIA_POINT);
    // In a via point's record the direction field holds the point's number, 1 for the first.
    EXPECT_EQ(r[1].direction, 1);
    EXPECT_EQ(r[1].lastLinkIndex, 1);
    // The second leg starts at position 2, the repeated via link, so no position belongs to both
    // records.
    EXPECT_EQ(r[2].firstLinkIndex, 2);
}

TEST(WayNetwork, StaircaseInOneChunkAndInChunksOfFifty)
{
    // 12 straight stretches of 12 links, alternately east and north, each
    // corner a crossing with a side road straight on.
    Model m;
    Point at{0, 0};
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t s = 0; s < 12; ++s) {
        const bool east = s % 2 == 0;
        // One stretch in the middle has a road number, so that its split can be checked away from
        // the route's start.
        const std::string name = s == 5 ? "A7 (E45)" : "Road " + std::to_string(s);
        for (int32_t k = 0; k < 12; ++k) {
            const Point next = east ? Point{at.x + 100, at.y} : Point{at.x, at.y + 100};
            last = m.Add({at, next}, name);
            // Set by the first link only; the last one is overwritten until the loop ends.
            first = first < 0 ? last : first;
            at = next;
        }
        // The side road carries straight on for 300 units, so the route has to leave the straight
        // line at each corner.
        const Point side = east ? Point{at.x + 300, at.y} : Point{at.x, at.y + 300};
        m.Add({at, side}, "Side " + std::to_string(s));
    }
    Described d(m.Done());
    const std::vector<int32_t> links = d.Route({mid(m.network.links[first].shape), mid(m.network.links[last].shape)});
    // 12 stretches of 12 links. The 12 side roads are in the network but not on the route.
    ASSERT_EQ(links.size(), 144u);
    const std::vector<ROUTESECTION> whole = d.Describe(144);
    EXPECT_EQ(d.chunks.size(), 1u);
    const std::vector<ROUTESECTION> chunked = d.Describe(50);
    // 144 links in chunks of at most 50 need three or more, as two would cover only 100.
    EXPECT_GE(d.chunks.size(), 3u);
    // Every corner is a turn, left after an eastward stretch, right after
    // a northward one, in both descriptions.
    for (const std::vector<ROUTESECTION>* r : {&whole, &chunked}) {
        std::vector<std::pair<int, int>> turns;
        for (const ROUTESECTION& x : *r) {
            if (x.direction == WAYDIR_TURN_LEFT || x.direction == WAYDIR_TURN_RIGHT) {
                turns.push_back({x.lastLinkIndex, x.direction});
            }
        }
        // Twelve stretches meet at eleven corners; the end of the last one is the destination, not
        // a turn.
        ASSERT_EQ(turns.size(), 11u) << describe(*r);
        for (int s = 0; s < 11; ++s) {
            // Stretch s covers positions 12 * s to 12 * s + 11, and the turn record ends with its
            // last link: 11 for the first corner, 131 for the eleventh.
            EXPECT_EQ(turns[s].first, 12 * s + 11);
            EXPECT_EQ(turns[s].second, s % 2 == 0 ? WAYDIR_TURN_LEFT : WAYDIR_TURN_RIGHT);
        }
        const auto numbered = std::find_if(r->begin(), r->end(), [](const ROUTESECTION& x) {
            return std::string(x.roadNumber.c_str()) == "E45";
        });
        ASSERT_NE(numbered, r->end());
        EXPECT_STREQ(numbered->roadName.c_str(), "A7 ");
        // The numbered road is stretch 5 and starts at position 60. The first record to show its
        // number is the turn into it, which ends at 59.
        EXPECT_EQ(numbered->lastLinkIndex, 59);
    }
}

}  // namespace
