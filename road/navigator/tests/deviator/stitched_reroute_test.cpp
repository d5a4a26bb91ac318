// The deviator's own re-route through a scripted router. The old route is
// links 1 to 10 of 1000 m eastward from (0, 0), its end connector running
// on to the destination (10050, 0); the caller's set is made of malloc
// blocks as the re-route hands them out, and every path runs under the
// leak checker.
#include "road/navigator/tests/deviator/deviator_fixture.h"

#include <cstdlib>
#include <numeric>

namespace {

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
bool operator==(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }

// Zeroed memory from the C heap, to be released with free and not with delete. An empty block is a
// null pointer, because calloc may return either null or a real block for a size of 0. No
// constructor runs, so T must be a plain type.
template <typename T>
T* Block(size_t count)
{
    return count == 0 ? nullptr : static_cast<T*>(std::calloc(count, sizeof(T)));
}

// A route set in malloc blocks, released when the test ends.
struct OwnedSet : REROUTESET {
    // Both totals start at a value that no route here adds up to, so a total of 0 for a route
    // without links shows that it was written.
    int32_t totalLength = -1;
    int32_t totalTime = -1;

    OwnedSet() = default;
    // The destructor frees the arrays, so a copy would free them a second time. This is also why
    // Make fills a set passed by reference instead of returning one.
    OwnedSet(const OwnedSet&) = delete;
    OwnedSet& operator=(const OwnedSet&) = delete;

    // Link i: id i + 1, 1000 m, time i + 1, attribute 40 + i, item count
    // i, its buffer filled with 7000 + i.
    static void Make(OwnedSet& s, int32_t n, std::vector<POINT> startConn, std::vector<POINT> endConn)
    {
        const auto size = static_cast<size_t>(n);
        s.count = n;
        s.links = Block<int32_t>(size);
        s.lengths = Block<int32_t>(size);
        s.times = Block<int32_t>(size);
        s.attributes = Block<uint8_t>(size);
        s.itemCounts = Block<uint8_t>(size);
        s.items = Block<int32_t*>(size);
        for (int32_t i = 0; i < n; ++i) {
            // The id, time, attribute, item count and item contents all depend on i, so after a
            // re-route every entry can be traced back to its old link.
            s.links[i] = i + 1;
            s.lengths[i] = 1000;
            s.times[i] = i + 1;
            // This cast and the next wrap in the set of 65537 links. That does no harm there, as
            // the test reads neither the attributes nor the item counts.
            s.attributes[i] = static_cast<uint8_t>(40 + i);
            s.itemCounts[i] = static_cast<uint8_t>(i);
            // Each buffer has 20 entries whatever the item count says, and all of them are filled,
            // so that a test can check the last one too.
            s.items[i] = Block<int32_t>(20);
            std::fill_n(s.items[i], 20, 7000 + i);
        }
        s.startCount = static_cast<int16_t>(startConn.size());
        s.endCount = static_cast<int16_t>(endConn.size());
        s.start = Block<POINT>(startConn.size());
        s.end = Block<POINT>(endConn.size());
        std::copy(startConn.begin(), startConn.end(), s.start);
        std::copy(endConn.begin(), endConn.end(), s.end);
    }

    // Frees whatever the set holds at the end, be it the arrays made here or those a re-route has
    // put in their place.
    ~OwnedSet() { Free(); }

    // Passes the address of every member, as the re-route both reads the old set through them and
    // replaces it. On failure they must come back unchanged.
    int32_t Reroute(CRouteDeviator& d, std::vector<tagVERTEX>* points)
    {
        return d.Reroute(7, &totalLength, &totalTime, &count, &links, &lengths, &times, &startCount, &endCount,
                         &start, &end, &attributes, &items, &itemCounts, points);
    }
};

// Sets up a deviation from the old route. Only the old links are in the network; the ids 900 and
// up of the new route come from the scripted router.
class StitchedReroute : public DeviatorTest {
protected:
    void SetUp() override
    {
        DeviatorTest::SetUp();
        AddEastwardLinks(network, std::vector<int32_t>(10, 1000));
    }

    // The deviator on the caller's route, the reference (x, 0) on
    // `refLink`, the vehicle off the route at (x, y) heading 123, the
    // off-route link 77.
    void Deviate(OwnedSet& set, int32_t refLink, int32_t x, float minStitchKm, std::vector<ROUTEPOINT> vias = {},
                 int32_t y = 300)
    {
        std::vector<ROUTEPOINT> points{Point(-30, 0, FLAG_START)};
        points.insert(points.end(), vias.begin(), vias.end());
        points.push_back(Point(10050, 0, FLAG_DESTINATION, "Home"));
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without a route.
        ASSERT_EQ(deviator.SetRoute(points, set.count, set.links, set.lengths, set.times, set.startCount,
                                    set.endCount, set.start, set.end, set.attributes, set.items, set.itemCounts, 10,
                                    minStitchKm, 1.0f),
                  1);
        // Has to follow SetRoute, since a match is ignored while the deviator is inactive, and has
        // to precede the sample below, since it empties the samples.
        deviator.OnRouteMatch(refLink, x, 0);
        deviator.AddOffRouteSample(dev_Sample(x, y, 123, 50.0f));
        // Sets directly what SetOffRouteMatch would store, without adding to its count of matches.
        deviator.m_nOffRouteLink = 77;
        deviator.m_ptCurrent = tagVERTEX{x, y};
    }

    // The caller's set as it was made: its pointers and contents.
    struct Snapshot {
        // Equal pointers show that no array was replaced; firstLink, read through one of them,
        // shows that the contents were not overwritten in place.
        int32_t count;
        int32_t* links;
        POINT* end;
        int32_t** items;
        int32_t firstLink;
    };
    // Reads the first link, so the set must have at least one.
    static Snapshot Take(const OwnedSet& s) { return {s.count, s.links, s.end, s.items, s.links[0]}; }
    static void ExpectUntouched(const OwnedSet& s, const Snapshot& before)
    {
        EXPECT_EQ(s.count, before.count);
        EXPECT_EQ(s.links, before.links);
        EXPECT_EQ(s.end, before.end);
        EXPECT_EQ(s.items, before.items);
        EXPECT_EQ(s.links[0], before.firstLink);
        EXPECT_EQ(s.startCount, 2);
        EXPECT_EQ(s.endCount, 2);
    }

    // The start connector ends where link 1 begins. The end connector leads from the end of link
    // 10 to the destination, so the set-up needs no link ends from the network.
    const std::vector<POINT> startConn{{-30, 0}, {0, 0}};
    const std::vector<POINT> endConn{{10000, 0}, {10050, 0}};
};

// The vehicle is 300 m from its reference, within the 1000 m allowed, and some 5550 m from the
// destination, beyond the 2000 m given here. So only the way back to the old route is calculated,
// and the old links from there on are joined to it.
TEST_F(StitchedReroute, KeepsTheOldRouteFromTheLinkAfterTheReference)
{
    OwnedSet set;
    OwnedSet::Make(set, 10, startConn, endConn);
    // Link 5 stands at index 4: the kept tail is indexes 5 to 9.
    Deviate(set, 5, 4500, 2.0f, {Point(4700, 900, FLAG_VIA)});
    // The point put in beforehand must be gone afterwards: the vector is replaced, not added to.
    std::vector<tagVERTEX> points{{1, 1}};
    ASSERT_EQ(set.Reroute(deviator, &points), DEVIATOR_DONE);

    // The vehicle, the pending via point and the junction at the end of link 5. The destination is
    // missing because the old links lead there.
    const std::vector<tagVERTEX> through{{4500, 300}, {4700, 900}, {5000, 0}};
    ASSERT_EQ(points.size(), through.size());
    for (size_t i = 0; i < through.size(); ++i) {
        EXPECT_TRUE(points[i] == through[i]) << i;
    }
    ASSERT_EQ(dev_Calls().routedPoints.size(), 1u);
    ASSERT_EQ(dev_Calls().routedPoints[0].size(), 3u);
    EXPECT_TRUE(dev_Calls().routedPoints[0][2] == (POINT{5000, 0}));
    // The heading is that of the off-route sample.
    EXPECT_EQ(dev_Calls().routedHeadings[0], 123);

    const int32_t n = dev_Calls().router.linkCount;
    ASSERT_EQ(set.count, n + 5);
    for (int32_t i = 0; i < set.count; ++i) {
        SCOPED_TRACE(i);
        const bool fresh = i < n;
        // With three new links, i = 3 gives index 5, which is link 6, and i = 7 gives index 9,
        // link 10.
        const int32_t old = i - n + 5;  // index in the old route
        EXPECT_EQ(set.links[i], fresh ? 900 + i : old + 1);
        EXPECT_EQ(set.lengths[i], fresh ? 10 + i : 1000);
        EXPECT_EQ(set.times[i], fresh ? 20 + i : old + 1);
        EXPECT_EQ(set.attributes[i], fresh ? i : 40 + old);
        EXPECT_EQ(set.itemCounts[i], fresh ? i + 1 : old);
        ASSERT_NE(set.items[i], nullptr);
        EXPECT_EQ(set.items[i][0], fresh ? i : 7000 + old);
        // Whole buffers are kept, not just the counted items: link 6 has an item count of 5, yet
        // its entry 19 must still be 7005.
        EXPECT_EQ(set.items[i][19], fresh ? 0 : 7000 + old);
    }
    // The start connector is the router's, as the route now begins at the vehicle.
    ASSERT_EQ(set.startCount, 2);
    EXPECT_TRUE(set.start[0] == (POINT{1, 2}));
    EXPECT_TRUE(set.start[1] == (POINT{3, 4}));
    ASSERT_EQ(set.endCount, 2) << "the old route's end connector";
    EXPECT_TRUE(set.end[1] == (POINT{10050, 0}));
    // The totals cover new and kept links together: 33 + 5000 = 5033 for the length, 63 + 40 = 103
    // for the time.
    EXPECT_EQ(set.totalLength, 10 + 11 + 12 + 5 * 1000);
    EXPECT_EQ(set.totalTime, 20 + 21 + 22 + 6 + 7 + 8 + 9 + 10);

    // The arrays the deviator pointed to have been replaced, so it must drop its pointers and stay
    // inactive until SetRoute gives it the new ones.
    EXPECT_FALSE(deviator.m_bActive);
    EXPECT_EQ(deviator.m_pLinks, nullptr);
    EXPECT_EQ(deviator.m_nLinkCount, 0);
    EXPECT_EQ(deviator.m_nRejoinIndex, -1);
    EXPECT_EQ(set.Reroute(deviator, &points), DEVIATOR_NOT_NOW) << "inactive until the new route is set";
}

TEST_F(StitchedReroute, ADirectRouteReplacesTheWholeRoute)
{
    // Each row meets one condition only. In the first the vehicle is 300 m off the route but about
    // 5558 m from the destination, less than the 10000 m asked for. In the second it is about 6678
    // m away, more than 2000 m, but 1300 m from its reference.
    const struct {
        const char* name;
        int32_t refLink;
        int32_t x;
        int32_t y;
        float minStitchKm;
    } cases[]{
        {"10000 m or less from the destination", 5, 4500, 300, 10.0f},
        {"farther than 1000 m from the reference", 2, 3500, 1300, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dev_ResetCalls();
        dev_Calls().network = &network;
        OwnedSet set;
        OwnedSet::Make(set, 10, startConn, endConn);
        Deviate(set, c.refLink, c.x, c.minStitchKm, {}, c.y);
        std::vector<tagVERTEX> points;
        ASSERT_EQ(set.Reroute(deviator, &points), DEVIATOR_DONE);
        // Vehicle and destination only; no junction is passed on the way.
        ASSERT_EQ(points.size(), 2u);
        EXPECT_TRUE(points[0] == (tagVERTEX{c.x, c.y}));
        EXPECT_TRUE(points[1] == (tagVERTEX{10050, 0}));
        // Just the router's three links, with none of the old ones behind them.
        ASSERT_EQ(set.count, 3);
        EXPECT_EQ(set.links[2], 902);
        ASSERT_EQ(set.endCount, 1) << "the new route's end connector";
        EXPECT_TRUE(set.end[0] == (POINT{5, 6}));
        EXPECT_EQ(set.totalLength, 33);
        EXPECT_EQ(set.totalTime, 63);
    }
}

TEST_F(StitchedReroute, FailuresLeaveTheCallersSetAndTheDeviatorAsTheyWere)
{
    // `routed` tells how far the re-route got: 0 where it stopped before asking the router, 1
    // where the router was asked and its answer could not be used.
    const struct {
        const char* name;
        int32_t refLink;
        int32_t x;
        int16_t calculate;
        int16_t result;
        bool offRoute;
        int32_t expected;
        int routed;
    } cases[]{
        {"the reference link is the last", 10, 9500, 1, 1, true, DEVIATOR_NO_REJOIN_POINT, 0},
        {"the reference link is off the route", 99, 4500, 1, 1, true, DEVIATOR_NO_REJOIN_POINT, 0},
        {"no route through the points", 5, 4500, -50, 1, true, DEVIATOR_NO_ROUTE_FOUND, 1},
        {"a refused heading", 5, 4500, -10, 1, true, DEVIATOR_NO_ROUTE_FOUND, 1},
        {"the route not handed out", 5, 4500, 1, 0, true, DEVIATOR_NO_RESULT, 1},
        {"no off-route link", 5, 4500, 1, 1, false, DEVIATOR_NOTHING_TO_REROUTE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record of router calls, so that `routed` counts the calls of this row alone.
        // The script for the row is set after it.
        dev_ResetCalls();
        dev_Calls().network = &network;
        dev_Calls().router.calculateResult = c.calculate;
        dev_Calls().router.resultResult = c.result;
        OwnedSet set;
        OwnedSet::Make(set, 10, startConn, endConn);
        // With a least distance of only 100 m even the vehicle at x = 9500, some 626 m from the
        // destination, is far enough to stitch. Otherwise the first row would get a direct route
        // and never look for a rejoin point.
        Deviate(set, c.refLink, c.x, 0.1f);
        if (!c.offRoute) {
            deviator.m_nOffRouteLink = -1;
        }
        const Snapshot before = Take(set);
        std::vector<tagVERTEX> points;
        EXPECT_EQ(set.Reroute(deviator, &points), c.expected);
        ExpectUntouched(set, before);
        EXPECT_EQ(static_cast<int>(dev_Calls().routedPoints.size()), c.routed);
        // Still active and still on the caller's arrays, so the re-route can be asked for again.
        EXPECT_TRUE(deviator.m_bActive);
        EXPECT_EQ(deviator.m_pLinks, set.links);
    }
}

TEST_F(StitchedReroute, ARouteWithoutLinksIsHandedOutOnlyWithAStartConnector)
{
    for (const bool withStart : {true, false}) {
        SCOPED_TRACE(withStart ? "with a start connector" : "without");
        dev_ResetCalls();
        dev_Calls().network = &network;
        // The least distance of 10 km below makes this a direct route, so no old links are added
        // and the result really has none.
        dev_Calls().router.linkCount = 0;
        if (!withStart) {
            dev_Calls().router.startPoints.clear();
        }
        OwnedSet set;
        OwnedSet::Make(set, 10, startConn, endConn);
        Deviate(set, 5, 4500, 10.0f);
        const Snapshot before = Take(set);
        std::vector<tagVERTEX> points;
        if (withStart) {
            // Nothing but connectors: the set released later with count 0
            // must free them (the leak checker holds it to that).
            ASSERT_EQ(set.Reroute(deviator, &points), DEVIATOR_DONE);
            EXPECT_EQ(set.count, 0);
            EXPECT_EQ(set.links, nullptr);
            EXPECT_EQ(set.items, nullptr);
            ASSERT_EQ(set.startCount, 2);
            EXPECT_TRUE(set.start[0] == (POINT{1, 2}));
            EXPECT_EQ(set.totalLength, 0);
            EXPECT_FALSE(deviator.m_bActive);
        } else {
            // With neither links nor a start connector there is nothing to drive along, so the old
            // route stays in force.
            EXPECT_EQ(set.Reroute(deviator, &points), DEVIATOR_NOT_NOW);
            ExpectUntouched(set, before);
            EXPECT_TRUE(deviator.m_bActive);
        }
    }
}

TEST_F(StitchedReroute, TheCallersSetIsReleasedWhateverItsCount)
{
    // 65537 links: a count cut to 16 bits would free one item buffer.
    OwnedSet big;
    OwnedSet::Make(big, 65537, startConn, endConn);
    // Only ten of these links are in the network. The set-up succeeds all the same because both
    // connectors are given and no link ends are looked up.
    Deviate(big, 5, 4500, 10.0f);
    std::vector<tagVERTEX> points;
    ASSERT_EQ(big.Reroute(deviator, &points), DEVIATOR_DONE);
    // The new set is small, so the old count is needed to release the old item buffers and must
    // not be overwritten before that.
    EXPECT_EQ(big.count, 3);

    // Count 0 with arrays: every array is released, the pointers cleared
    // (the item buffers are the count's; these two go first).
    OwnedSet set;
    OwnedSet::Make(set, 2, startConn, endConn);
    for (int32_t i = 0; i < 2; ++i) {
        std::free(set.items[i]);
        set.items[i] = nullptr;
    }
    // Takes the address of each pointer so that it can clear it. Count 0 means that no item buffer
    // is visited, while the arrays themselves are still released.
    CRouteDeviator::FreeRouteArrays(0, &set.links, &set.lengths, &set.times, &set.start, &set.end, &set.attributes,
                                    &set.items, &set.itemCounts);
    EXPECT_EQ(set.links, nullptr);
    EXPECT_EQ(set.lengths, nullptr);
    EXPECT_EQ(set.times, nullptr);
    EXPECT_EQ(set.start, nullptr);
    EXPECT_EQ(set.end, nullptr);
    EXPECT_EQ(set.attributes, nullptr);
    EXPECT_EQ(set.items, nullptr);
    EXPECT_EQ(set.itemCounts, nullptr);
}

TEST_F(StitchedReroute, FindRejoinPointNamesTheJunctionAfterTheReferenceLink)
{
    OwnedSet set;
    OwnedSet::Make(set, 10, startConn, endConn);
    Deviate(set, 5, 4500, 2.0f);
    tagVERTEX rejoin{};
    tagVERTEX other{};
    ASSERT_TRUE(deviator.FindRejoinPoint(&rejoin, &other));
    // Links 5 and 6 share (5000, 0), which makes it the junction; the other point is the far end
    // of link 5.
    EXPECT_TRUE(rejoin == (tagVERTEX{5000, 0}));
    EXPECT_TRUE(other == (tagVERTEX{4000, 0}));
    // The index of the first link to keep, one past that of the reference link.
    EXPECT_EQ(deviator.m_nRejoinIndex, 5);

    deviator.OnRouteMatch(10, 9500, 0);
    EXPECT_FALSE(deviator.FindRejoinPoint(&rejoin, &other));
    // Link 10 stands at index 9, so the index after it equals the link count and there is no link
    // to rejoin.
    EXPECT_EQ(deviator.m_nRejoinIndex, 10);
    deviator.SetThemeName("");
    deviator.OnRouteMatch(5, 4500, 0);
    EXPECT_FALSE(deviator.FindRejoinPoint(&rejoin, &other)) << "no link ends without the theme";
}

} // namespace
