// The re-route point list and the rejoin link. The route is 20 links of
// 1000 m eastward from (0, 0) to the destination (20000, 0) (links 1 to
// 20, link k from (1000 (k - 1), 0) to (1000 k, 0)); the state the
// deviation check leaves (the samples, the current position, the counter)
// is set by each case.
#include "road/navigator/tests/deviator/deviator_fixture.h"

#include <numeric>
#include <optional>
#include <string>

namespace {

// Lookup from inside gtest does not reach an operator in an unnamed namespace, so the tests write
// EXPECT_TRUE(a == b) and print the coordinates themselves.
bool operator==(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }

// Both ends are included: Links(1, 10) gives ten ids. last must not be less than first - 1, or the
// size wraps to a huge number.
std::vector<int32_t> Links(int32_t first, int32_t last)
{
    std::vector<int32_t> ids(static_cast<size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

class ReroutePoints : public DeviatorTest {
protected:
    void SetUp() override
    {
        // The base comes first, as it resets the record and sets the network that the links are
        // then added to.
        DeviatorTest::SetUp();
        AddEastwardLinks(network, std::vector<int32_t>(20, 1000));
    }

    // The defaults describe a case that is stitched: the vehicle is about 510 m from the reference
    // (1900, 0), within the 1000 m allowed, and about 18007 m from the destination, beyond the
    // 10000 m minimum. Each case changes just the fields it is about.
    struct State {
        std::vector<int32_t> links = Links(1, 20);
        std::vector<int32_t> lengths{};  // 1000 each when empty
        std::vector<ROUTEPOINT> vias{};
        int32_t refLink = 2;
        tagVERTEX ref{1900, 0};
        tagVERTEX current{2000, 500};
        int16_t deviationCount = 1;
        bool questionOpen = false;
    };

    // The route of the state followed, then left at its current position
    // (one sample there).
    void Leave(const State& s)
    {
        arrays = RouteArrays::For(s.links, s.lengths);
        arrays.start = {{-30, 0}, {0, 0}};
        std::vector<ROUTEPOINT> points{Point(-30, 0, FLAG_START, "Start")};
        points.insert(points.end(), s.vias.begin(), s.vias.end());
        points.push_back(home);
        // A failed ASSERT leaves only this helper; the calling test goes on, so look at the first
        // failure reported.
        ASSERT_EQ(SetRoute(arrays, points), 1);
        // The match has to come before the sample, because a match on the route drops the samples
        // gathered so far.
        deviator.OnRouteMatch(s.refLink, s.ref.x, s.ref.y);
        // The sample lies (3, 4), thus 5 m, away from the current position. That lets a test tell
        // which of the two the code used: with the default state the list must start at (2003,
        // 504), not at (2000, 500).
        deviator.AddOffRouteSample(dev_Sample(s.current.x + 3, s.current.y + 4, 0, 50.0f));
        ASSERT_EQ(deviator.m_vecSamples.size(), 1u);
        // Written directly and after the calls above, so the values of the case are the ones that
        // stand when the list is built.
        deviator.m_ptCurrent = s.current;
        deviator.m_sDeviationCount = s.deviationCount;
        wm_Win41QuestionOpen = s.questionOpen ? 1 : 0;
    }

    RouteArrays arrays;
    const ROUTEPOINT home = Point(20000, 0, FLAG_DESTINATION, "Home");
    // A and B lie 900 m apart; the tests for a passed via point are computed from that distance.
    const ROUTEPOINT viaA = Point(9100, 0, FLAG_VIA, "A");
    const ROUTEPOINT viaB = Point(10000, 0, FLAG_VIA, "B");
};

std::vector<tagVERTEX> PositionsOf(const std::vector<ROUTEPOINT>& points)
{
    std::vector<tagVERTEX> out;
    for (const ROUTEPOINT& p : points) {
        out.push_back({p.x, p.y});
    }
    return out;
}

TEST_F(ReroutePoints, BuildsTheDirectOrTheStitchedList)
{
    const tagVERTEX start{2003, 504};  // the sample's position
    const tagVERTEX A{viaA.x, viaA.y};
    const tagVERTEX B{viaB.x, viaB.y};
    const tagVERTEX D{20000, 0};
    std::vector<int32_t> longLink(20, 1000);
    // Link 2 gets a length that does not fit in 16 bits. Cut down, it would be 4464, below the
    // 5000 m of the walk, and the junction would come out further along than (2000, 0).
    longLink[1] = 70000;
    std::vector<int32_t> lastOnly(20, 100);
    // From link 2, links 2 to 19 add up to just 1800 m, so the walk passes 5000 m first on link
    // 20, which ends at the destination. A junction there would add nothing, and the direct list
    // is expected.
    lastOnly[19] = 5000;
    // Via points at the ends of links 10 and 15 (each link twice).
    std::vector<int32_t> viaLinks = Links(1, 10);
    // A via point is shown in the link list by its link standing twice in a row, which makes 22
    // entries for 20 links.
    viaLinks.push_back(10);
    for (int32_t k = 11; k <= 15; ++k) {
        viaLinks.push_back(k);
    }
    viaLinks.push_back(15);
    for (int32_t k = 16; k <= 20; ++k) {
        viaLinks.push_back(k);
    }

    // A stitched list puts one junction of the route between the start and the points still to
    // visit. The walk counts the reference link itself: links 2 to 6 make 5000 m, so the junction
    // is the end of link 6, (6000, 0). The limit cases also show that distances are measured from
    // the current position and not from the sample. At (9999, 0) the destination is 10001 m away
    // and the list is stitched, though the sample at (10002, 4) is closer than 10000 m.
    const struct {
        const char* name;
        State state;
        std::vector<tagVERTEX> expected;
        bool stitch;
    } cases[]{
        {"no via points, stitched through the junction 5000 m ahead", {}, {start, {6000, 0}, D}, true},
        {"no via points, near the destination",
         {.current = {15000, 300}},
         {{15003, 304}, D},
         false},
        {"via points, direct",
         {.vias = {Point(16000, 200, FLAG_VIA, "A"), Point(18000, 200, FLAG_VIA, "B")}, .current = {15000, 300}},
         {{15003, 304}, {16000, 200}, {18000, 200}, D},
         false},
        {"via points, stitched", {.links = viaLinks, .vias = {viaA, viaB}}, {start, {6000, 0}, A, B, D}, true},
        {"10000 m from the destination", {.refLink = 10, .ref = {9500, 0}, .current = {10000, 0}}, {{10003, 4}, D},
         false},
        {"10001 m from the destination",
         {.refLink = 10, .ref = {9500, 0}, .current = {9999, 0}},
         {{10002, 4}, {14000, 0}, D},
         true},
        {"1000 m from the reference", {.current = {1900, 1000}}, {{1903, 1004}, {6000, 0}, D}, true},
        {"1001 m from the reference", {.current = {1900, 1001}}, {{1903, 1005}, D}, false},
        {"every fourth report", {.deviationCount = 0}, {start, D}, false},
        {"window 41 answered", {.vias = {viaA, viaB}, .current = {10000, 300}, .questionOpen = true},
         {{10003, 304}, A, B, D}, false},
        {"the walk reaches 5000 m only on the last link", {.lengths = lastOnly}, {start, D}, false},
        {"the reference link off the route", {.refLink = 99}, {start, D}, false},
        {"a 70000 m link reaches 5000 m at once", {.lengths = longLink}, {start, {2000, 0}, D}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records would otherwise add up over the cases, and the check for exactly one route start
        // below would fail from the second case on.
        dev_ResetCalls();
        dev_Calls().network = &network;
        Leave(c.state);
        // An old point and the opposite flag go in, so the case passes only if the list is emptied
        // and the flag really written.
        std::vector<ROUTEPOINT> points{Point(1, 1, FLAG_VIA)};
        bool stitch = !c.stitch;
        ASSERT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_DONE);
        const std::vector<tagVERTEX> got = PositionsOf(points);
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i] == c.expected[i]) << i << ": " << got[i].x << "," << got[i].y;
        }
        EXPECT_EQ(stitch, c.stitch);
        EXPECT_EQ(points.back().name, "Home");
        EXPECT_EQ(points.back().role, FLAG_DESTINATION);
        // A finished list uses up the samples, and their counter has to go back to 0 along with
        // them.
        EXPECT_TRUE(deviator.m_vecSamples.empty());
        EXPECT_EQ(deviator.m_sSampleCount, 0);
        // For the case with the question flag set this is the point: A counts as passed there,
        // since 300 + 500 < 900, yet the window is not opened again and the list is built.
        EXPECT_TRUE(dev_Calls().win41Numbers.empty());
        ASSERT_EQ(dev_Calls().routeEnds.size(), 1u);
        // The recorded route start must be the start of the list itself, so that both describe the
        // same position.
        EXPECT_EQ(dev_Calls().routeEnds[0].x, got[0].x);
        EXPECT_EQ(dev_Calls().routeEnds[0].y, got[0].y);
        EXPECT_EQ(dev_Calls().routeEnds[0].role, FLAG_START);
    }
}

TEST_F(ReroutePoints, AfterADetectedDeviationTheListRejoinsTheRouteAhead)
{
    // A road north from the end of link 2, matched freely by the real
    // matcher.
    const int32_t side = network.Add(Straight(2000, 0, 2000, 3000, 30));
    StartMatching();
    Leave({});
    // Drops the sample that Leave added at (2003, 504), so the check sees nothing but the run
    // along the side road.
    deviator.OnRouteMatch(2, 1900, 0);
    // Eleven samples, from y = 100 to y = 150, one more than the 10 given as maxInvalidSignals.
    // They run 2 m beside the road, which lets the result show that the position was moved onto
    // it.
    for (int32_t y = 100; y <= 150; y += 5) {
        deviator.AddOffRouteSample(dev_Sample(2002, y, 0, 50.0f));
    }
    ASSERT_TRUE(deviator.CheckDeviation());
    EXPECT_EQ(deviator.m_nOffRouteLink, side);
    // The newest sample is (2002, 150): x goes to 2000 on the road and y to 150 + 40 = 190.
    EXPECT_TRUE(deviator.m_ptCurrent == (tagVERTEX{2000, 190})) << "40 m ahead at 50 km/h";

    std::vector<ROUTEPOINT> points;
    bool stitch = false;
    ASSERT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_DONE);
    // The list starts where the check projected the newest sample.
    const std::vector<tagVERTEX> expected{{2000, 190}, {6000, 0}, {20000, 0}};
    const std::vector<tagVERTEX> got = PositionsOf(points);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(got[i] == expected[i]) << i << ": " << got[i].x << "," << got[i].y;
    }
    EXPECT_TRUE(stitch);
    EXPECT_FALSE(deviator.CheckDeviation()) << "the samples are gone";
}

TEST_F(ReroutePoints, TheMadePointsAreNamedStartsWithoutObject)
{
    Leave({});
    // Set after Leave and before the build, and the same road would answer any lookup. The single
    // tooltip call and the empty name of the junction below therefore show that just the start
    // point is looked up.
    dev_Calls().road = {{4711, "Mill Road"}};
    std::vector<ROUTEPOINT> points;
    bool stitch = false;
    ASSERT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_DONE);
    ASSERT_EQ(points.size(), 3u);
    ASSERT_EQ(dev_Calls().tooltips.size(), 1u);
    EXPECT_EQ(dev_Calls().tooltips[0].theme, kTheme);
    EXPECT_EQ(dev_Calls().tooltips[0].x, 2003);
    EXPECT_EQ(dev_Calls().tooltips[0].y, 504);
    EXPECT_EQ(dev_Calls().tooltips[0].radius, 20);
    EXPECT_EQ(points[0].id, 4711);
    EXPECT_EQ(points[0].name, "Mill Road");
    EXPECT_EQ(points[1].id, -1);
    EXPECT_EQ(points[1].name, "");
    // The junction carries the start role as well, so the role alone does not tell which point is
    // the first of the list.
    for (const ROUTEPOINT& p : {points[0], points[1]}) {
        EXPECT_EQ(p.role, FLAG_START);
        EXPECT_EQ(p.kind, SEL_POI_BY_NAME);
    }
}

TEST_F(ReroutePoints, APassedViaPointIsOfferedWhenTheStoredRouteHoldsIt)
{
    // The vehicle 300 m from B, which lies 900 m from A: A was passed.
    const tagVERTEX S{-30, 0};
    const tagVERTEX A{viaA.x, viaA.y};
    const tagVERTEX B{viaB.x, viaB.y};
    const tagVERTEX D{20000, 0};
    // The number the window is opened with is the index of A in the stored route, counted from 0
    // with the start: S, A, B, D gives 1 and S, B, A, D gives 2. The first and last entries do not
    // count as via points, so a match there opens nothing.
    const struct {
        const char* name;
        bool reads;
        std::vector<tagVERTEX> stored;
        std::optional<int32_t> opened;
    } cases[]{
        {"the stored route holds A", true, {S, A, B, D}, 1},
        {"A second in the stored route", true, {S, B, A, D}, 2},
        {"A only as the stored route's destination", true, {S, B, A}, std::nullopt},
        {"A only as the stored route's start", true, {A, B, D}, std::nullopt},
        {"A not in the stored route", true, {S, B, D}, std::nullopt},
        {"the stored route cannot be read", false, {S, A, B, D}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dev_ResetCalls();
        dev_Calls().network = &network;
        dev_Calls().storedRouteReads = c.reads;
        dev_Calls().storedRoute = c.stored;
        Leave({.vias = {viaA, viaB}, .current = {10000, 300}});
        std::vector<ROUTEPOINT> points;
        // Starts as true because a plain stitched or direct result would be written over it; the
        // state is expected to come back unchanged.
        bool stitch = true;
        EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_NOT_NOW);
        EXPECT_TRUE(stitch) << "written only with a list";
        // The start point is already in the list when the passed via point is found. A caller must
        // go by the result and not by whether the list is empty.
        ASSERT_EQ(points.size(), 1u) << "only the start point";
        // The samples are kept, so a later call can still build the list from them.
        EXPECT_EQ(deviator.m_vecSamples.size(), 1u) << "the samples stay";
        EXPECT_TRUE(dev_Calls().routeEnds.empty());
        if (c.opened) {
            ASSERT_EQ(dev_Calls().win41Numbers.size(), 1u);
            EXPECT_EQ(dev_Calls().win41Numbers[0], *c.opened);
            EXPECT_EQ(dev_Calls().win41Windows[0], static_cast<CWin*>(&dev_Win41()));
        } else {
            EXPECT_TRUE(dev_Calls().win41Numbers.empty());
        }
        // One load in each case, also where the read fails or A is not found.
        EXPECT_EQ(dev_Calls().storedRouteLoads, 1);
    }
}

TEST_F(ReroutePoints, ThePassedViaCheckNeedsTheMargin)
{
    // The via point counts as passed when the distance to the next point plus 500 m is strictly
    // less than the distance between the two points. At (10000, 300) that is 800 < 900; at (10000,
    // 400) the sides are equal and the via point stays.
    const struct {
        const char* name;
        std::vector<ROUTEPOINT> vias{};
        tagVERTEX current;
        bool passed;
    } cases[]{
        {"300 + 500 < 900", {viaA, viaB}, {10000, 300}, true},
        {"400 + 500 = 900", {viaA, viaB}, {10000, 400}, false},
        // One pending via point: measured towards the destination.
        {"one via point, 19000 + 500 < 19900", {Point(100, 0, FLAG_VIA)}, {1000, 0}, true},
        {"one via point, 19400 + 500 = 19900", {Point(100, 0, FLAG_VIA)}, {600, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dev_ResetCalls();
        dev_Calls().network = &network;
        // The first via point stands at index 1, so whenever it counts as passed the window must
        // open, and its absence means that the margin was not met.
        dev_Calls().storedRoute = {{-30, 0}, {c.vias[0].x, c.vias[0].y}, {20000, 0}};
        // With the counter at 0 no stitched list is made, and the case with a passed via point
        // shows that this check does not depend on the counter.
        Leave({.vias = c.vias, .current = c.current, .deviationCount = 0});
        std::vector<ROUTEPOINT> points;
        bool stitch = true;
        EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), c.passed ? DEVIATOR_NOT_NOW : DEVIATOR_DONE);
        EXPECT_EQ(dev_Calls().win41Numbers.size(), c.passed ? 1u : 0u);
    }
}

TEST_F(ReroutePoints, NothingIsBuiltWhileInactiveWithoutSamplesOrWhileWindow41Asks)
{
    // The same list and flag go through all the calls below, so the checks further down prove that
    // none of the early returns wrote to them.
    std::vector<ROUTEPOINT> points{Point(1, 1, FLAG_VIA)};
    bool stitch = true;
    EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_NOT_NOW) << "inactive";

    Leave({});
    deviator.OnRouteMatch(2, 1900, 0);
    EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_NOTHING_TO_REROUTE) << "no sample";

    Leave({});
    // The sample from Leave is still there, so the missing route link alone leads to this result.
    deviator.m_nLastRouteLink = -1;
    EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_NOTHING_TO_REROUTE) << "no route";

    Leave({});
    dev_Win41().SetShown(true);
    // Set after Leave, which clears the flag from the state. Both are needed to hold the list
    // back: the window shown and its question open.
    wm_Win41QuestionOpen = 1;
    EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_NOT_NOW) << "window 41 asks";
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_TRUE(stitch);
    // The refused call kept the sample, and the call further down needs it.
    EXPECT_EQ(deviator.m_vecSamples.size(), 1u);
    EXPECT_TRUE(dev_Calls().tooltips.empty());

    // Shown without a question: the list is built.
    wm_Win41QuestionOpen = 0;
    EXPECT_EQ(deviator.BuildReroutePoints(&points, &stitch), DEVIATOR_DONE);
    // Start, junction and destination; the old point from the top of the test is gone.
    EXPECT_EQ(points.size(), 3u);
}

TEST_F(ReroutePoints, TheRejoinLinkLiesAheadOrAtTheNextViaPoint)
{
    // Link lists with via points as a link twice in a row.
    const std::vector<int32_t> behind{1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int32_t> ahead{1, 2, 3, 4, 4, 5, 6, 7, 8, 9};
    std::vector<int32_t> longLink(10, 1000);
    longLink[3] = 70000;
    // The walk adds lengths from the given link on, that link included, and stops at the entry
    // that reaches maxLength. From link 2, five links make 5000 m, which gives index 5 and link 6.
    // If the list ends before that, the last entry is the result. An unpassed via point behind
    // sends the route back to it, at index 0; once it is passed, the walk from index 4 ends at
    // index 8. A doubled link that is walked over counts twice: 2, 3, 4, 4, 5 make 5000 m.
    const struct {
        const char* name;
        std::vector<int32_t> links;
        std::vector<int32_t> lengths;
        int32_t link;
        uint16_t maxLength;
        int32_t passedVias;
        bool found;
        uint16_t index;
        int32_t linkOut;
    } cases[]{
        {"5000 m ahead", Links(1, 10), {}, 2, 5000, 0, true, 5, 6},
        {"the link itself long enough", Links(1, 10), {}, 2, 1000, 0, true, 1, 2},
        {"the walk ends first", Links(1, 10), {}, 8, 5000, 0, true, 9, 10},
        {"not on the route", Links(1, 10), {}, 42, 5000, 0, false, 0, 0},
        {"the next via point behind", behind, {}, 4, 5000, 0, true, 0, 1},
        {"that via point passed", behind, {}, 4, 5000, 1, true, 8, 8},
        {"the next via point ahead stops the walk", ahead, {}, 2, 5000, 0, true, 9, 9},
        {"a passed via point ahead is walked over", ahead, {}, 2, 5000, 1, true, 5, 5},
        {"a 70000 m link counts whole", Links(1, 10), longLink, 4, 5000, 0, true, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new deviator for each case, so neither a route nor a count of passed via points
        // carries over from the one before.
        CRouteDeviator d;
        d.SetThemeName(kTheme);
        RouteArrays a = RouteArrays::For(c.links, c.lengths);
        a.start = {{-30, 0}, {0, 0}};
        a.end = {{9000, 0}, {9100, 0}};
        ASSERT_EQ(d.SetRoute({Point(-30, 0, FLAG_START), home}, static_cast<int32_t>(a.links.size()), a.links.data(),
                             a.lengths.data(), a.times.data(), 2, 2, a.start.data(), a.end.data(),
                             a.attributes.data(), a.items.data(), a.itemCounts.data(), 10, 10.0f, 1.0f),
                  1);
        // Set after SetRoute, so the value of the case is in force for the search. It tells how
        // many doubled links, counted from the start, are no longer to be stopped at.
        d.m_nPassedVias = c.passedVias;
        uint16_t index = 0;
        int32_t link = 0;
        ASSERT_EQ(d.FindRejoinLink(c.link, c.maxLength, &index, &link), c.found);
        // Without a result the index and link are not compared; the zeros in that row are fillers.
        if (c.found) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(link, c.linkOut);
        }
    }
}

} // namespace
