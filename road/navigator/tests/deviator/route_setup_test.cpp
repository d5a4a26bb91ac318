// The route deviator's state, its set-up from a route and the small
// operations.
#include "road/navigator/tests/deviator/deviator_fixture.h"

#include <limits>
#include <string>

namespace {

// Found by ordinary lookup within this file only. GoogleTest's templates don't see an operator
// declared in an unnamed namespace, so points are compared as EXPECT_TRUE(a == b) and not with
// EXPECT_EQ.
bool operator==(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }

// What m_ptDest and m_ptRef hold in a deviator that has not yet set them.
constexpr tagVERTEX kNone{-1, -1};

// Three links laid end to end, with route points that lie beside them. Home is at (3020, 25) while
// the last link ends at (3000, 0), so a destination taken from a connector can be told from one
// taken from a link end.
class RouteSetup : public DeviatorTest {
protected:
    void SetUp() override
    {
        DeviatorTest::SetUp();
        // Links 1, 2, 3: (0,0)-(1000,0), (1000,0)-(2000,0), (2000,0)-(3000,0).
        AddEastwardLinks(network, {1000, 1000, 1000});
    }

    const ROUTEPOINT start = Point(-40, 20, FLAG_START, "Start");
    const ROUTEPOINT viaA = Point(1500, 300, FLAG_VIA, "A");
    const ROUTEPOINT viaB = Point(2500, 300, FLAG_VIA, "B");
    const ROUTEPOINT home = Point(3020, 25, FLAG_DESTINATION, "Home");
};

// One call of SetRoute and the state it must leave. `active` is kept apart from `result` because a
// set-up can return 0 and still leave the deviator active.
struct SetupCase {
    const char* name;
    std::vector<int32_t> links;
    std::vector<POINT> start;
    std::vector<POINT> end;
    bool viaPoints;
    const char* theme;
    int32_t result;
    bool active;
    tagVERTEX dest;
    tagVERTEX ref;
};

// SetRoute settles the destination first, then becomes active, then settles the reference. The
// destination is the last point of the end connector or, without one, the end of the last link not
// shared with the link before it. The reference is found likewise from the start connector or the
// first link. For links 1, 2, 3 without connectors, link 3 shares (2000, 0) with link 2, which
// leaves (3000, 0) as the destination, and link 1 leaves (0, 0) as the reference.
TEST_F(RouteSetup, TakesTheDestinationAndTheReferenceFromTheConnectorsOrTheLinkEnds)
{
    // The two ends differ, so the expected reference (10, 0) shows that the last point is taken,
    // not the first.
    const std::vector<POINT> startConn{{-40, 20}, {10, 0}};
    const std::vector<POINT> oneStartPoint{{-40, 20}};
    const std::vector<POINT> endConn{{2990, 0}, {3020, 25}};
    // Link ends are looked up only where a connector is missing: the empty theme does no harm with
    // both connectors, stops the set-up before it is active without an end connector, and after
    // that without a start connector. A single link has no neighbour to tell its ends apart, so
    // its destination falls back to the last point of the start connector, and with no connector
    // at all it stays unset.
    const std::vector<SetupCase> cases{
        {"both connectors", {1, 2, 3}, startConn, endConn, false, kTheme, 1, true, {3020, 25}, {10, 0}},
        {"via points", {1, 2, 3}, startConn, endConn, true, kTheme, 1, true, {3020, 25}, {10, 0}},
        {"no end connector: far end of the last link", {1, 2, 3}, startConn, {}, false, kTheme, 1, true, {3000, 0},
         {10, 0}},
        {"no start connector: far end of the first link", {1, 2, 3}, {}, endConn, false, kTheme, 1, true, {3020, 25},
         {0, 0}},
        {"no connectors", {1, 2, 3}, {}, {}, true, kTheme, 1, true, {3000, 0}, {0, 0}},
        {"empty theme, no end connector", {1, 2, 3}, startConn, {}, false, "", 0, false, kNone, kNone},
        {"empty theme, both connectors", {1, 2, 3}, startConn, endConn, false, "", 1, true, {3020, 25}, {10, 0}},
        {"empty theme, no start connector", {1, 2, 3}, {}, endConn, false, "", 0, true, {3020, 25}, kNone},
        {"links without a shared end", {1, 3}, {}, {}, false, kTheme, 0, false, kNone, kNone},
        {"one link, both connectors", {2}, startConn, endConn, false, kTheme, 1, true, {3020, 25}, {10, 0}},
        {"one link, start connector", {2}, startConn, {}, false, kTheme, 1, true, {10, 0}, {10, 0}},
        {"one link, end connector", {2}, {}, endConn, false, kTheme, 0, true, {3020, 25}, kNone},
        {"one link, no connector", {2}, {}, {}, false, kTheme, 0, true, kNone, kNone},
        {"one-point start connector", {1, 2, 3}, oneStartPoint, endConn, false, kTheme, 1, true, {3020, 25},
         {-40, 20}},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new deviator for each row, so that kNone in a row means the point was never set and
        // not that it was left over from the row before.
        CRouteDeviator d;
        d.SetThemeName(c.theme);
        // The deviator keeps pointers into these arrays instead of copying them, so they have to
        // stay in place while it is in use.
        RouteArrays a = RouteArrays::For(c.links);
        a.start = c.start;
        a.end = c.end;
        const std::vector<ROUTEPOINT> points = c.viaPoints ? std::vector<ROUTEPOINT>{start, viaA, viaB, home}
                                                           : std::vector<ROUTEPOINT>{start, home};
        // A missing connector goes in as a null pointer with count 0. The last three arguments are
        // the limit of invalid signals and two distances in kilometres, the least for stitching
        // and the greatest for a deviation.
        const int32_t result =
            d.SetRoute(points, static_cast<int32_t>(a.links.size()), a.links.data(), a.lengths.data(), a.times.data(),
                       static_cast<int16_t>(a.start.size()), static_cast<int16_t>(a.end.size()),
                       a.start.empty() ? nullptr : a.start.data(), a.end.empty() ? nullptr : a.end.data(),
                       a.attributes.data(), a.items.data(), a.itemCounts.data(), 10, 10.0f, 1.0f);
        EXPECT_EQ(result, c.result);
        // Three rows return 0 with the deviator active: the destination step was passed and only
        // the reference could not be found.
        EXPECT_EQ(d.m_bActive, c.active);
        EXPECT_TRUE(d.m_ptDest == c.dest) << d.m_ptDest.x << "," << d.m_ptDest.y;
        EXPECT_TRUE(d.m_ptRef == c.ref) << d.m_ptRef.x << "," << d.m_ptRef.y;
        // The arrays are stored before anything can fail.
        EXPECT_EQ(d.m_pLinks, a.links.data());
        EXPECT_EQ(d.m_nLinkCount, static_cast<int32_t>(a.links.size()));
        EXPECT_EQ(d.m_nLastRouteLink, a.links.back());
        // The reference link is the first link as soon as the deviator is active, even when no
        // reference point could be found for it.
        EXPECT_EQ(d.m_nRefLink, c.active ? a.links.front() : -1);
        if (c.result == 1) {
            // Start and destination are not pending: of the four points only A and B are left.
            EXPECT_EQ(d.m_vecPendingVias.size(), c.viaPoints ? 2u : 0u);
            EXPECT_EQ(d.m_Destination.name, "Home");
        }
    }
}

TEST_F(RouteSetup, StoresTheRouteAndTheSettingsAndCopiesThePoints)
{
    RouteArrays a = RouteArrays::For({1, 2, 3});
    a.start = {{-40, 20}, {10, 0}};
    // Values planted before the call, to show which of them a set-up clears and which it leaves
    // alone.
    deviator.m_nRejoinIndex = 7;
    deviator.m_vecSamples.push_back(dev_Sample(5, 5, 0, 50.0f));
    deviator.m_LastSample = dev_Sample(5, 5, 0, 50.0f);

    ASSERT_EQ(SetRoute(a, {start, viaA, viaB, home}, 7, 1.0005f, 0.3f), 1);
    EXPECT_EQ(deviator.m_pLinkLengths, a.lengths.data());
    EXPECT_EQ(deviator.m_pLinkTimes, a.times.data());
    EXPECT_EQ(deviator.m_pStartConn, a.start.data());
    EXPECT_EQ(deviator.m_pEndConn, nullptr);
    EXPECT_EQ(deviator.m_pLinkAttr, a.attributes.data());
    EXPECT_EQ(deviator.m_pLinkItems, a.items.data());
    EXPECT_EQ(deviator.m_pLinkItemCounts, a.itemCounts.data());
    EXPECT_EQ(deviator.m_sStartConnCount, 2);
    EXPECT_EQ(deviator.m_sEndConnCount, 0);
    EXPECT_EQ(deviator.m_sMaxInvalidSignals, 7);
    // Kilometres times 1000 in double precision, truncated: 1.0005f is
    // 1.00049996..., 0.3f is 0.30000001...
    EXPECT_EQ(deviator.m_nMinStitchDistance, 1000);
    EXPECT_EQ(deviator.m_nMaxDeviationDistance, 300);
    EXPECT_EQ(deviator.m_nRejoinIndex, 7);
    EXPECT_EQ(deviator.m_LastSample.x, -1);
    EXPECT_EQ(deviator.m_LastSample.y, -1);
    // The stored samples stay although their count goes back to 0, so after a set-up the count and
    // the size of the vector may differ.
    EXPECT_EQ(deviator.m_vecSamples.size(), 1u);
    EXPECT_EQ(deviator.m_sSampleCount, 0);

    // The via points keep their order, since PassViaPoint takes them off from the front.
    ASSERT_EQ(deviator.m_vecPendingVias.size(), 2u);
    EXPECT_EQ(deviator.m_vecPendingVias[0].name, "A");
    EXPECT_EQ(deviator.m_vecPendingVias[1].x, viaB.x);
    EXPECT_EQ(deviator.m_Destination.id, home.id);
    EXPECT_EQ(deviator.m_Destination.x, home.x);
    EXPECT_EQ(deviator.m_Destination.y, home.y);
    EXPECT_EQ(deviator.m_Destination.name, "Home");
    EXPECT_EQ(deviator.m_Destination.role, FLAG_DESTINATION);
    EXPECT_EQ(deviator.m_Destination.kind, SEL_ADDRESS);

    // Garbled settings convert to no undefined value.
    ASSERT_EQ(SetRoute(a, {start, home}, 10, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()),
              1);
    // Converting an infinite or NaN float to an integer is undefined in C++, so both have to be
    // caught before the cast: infinity ends at the largest value, NaN at 0.
    EXPECT_EQ(deviator.m_nMinStitchDistance, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(deviator.m_nMaxDeviationDistance, 0);
}

// Each set-up here fails one stage further on or earlier than the last, and the fields show how
// far it came. Nothing is rolled back: what was stored before the failing step is the new route's,
// the rest is still the former route's.
TEST_F(RouteSetup, AFailedSetUpKeepsWhatItHadNotReached)
{
    RouteArrays first = RouteArrays::For({1, 2, 3});
    first.start = {{-40, 20}, {10, 0}};
    ASSERT_EQ(SetRoute(first, {start, viaA, home}), 1);

    // No links: nothing changes.
    RouteArrays none;
    // An empty route is turned down before the arrays are stored, so the pointers still lead to
    // the first route.
    EXPECT_EQ(SetRoute(none, {start, home}), 0);
    EXPECT_EQ(deviator.m_pLinks, first.links.data());
    EXPECT_EQ(deviator.m_nLinkCount, 3);

    // Step 5 fails (no start connector, empty theme): still active, the
    // reference and the via points of the first route.
    RouteArrays second = RouteArrays::For({3, 2});
    second.end = {{1000, 0}, {990, 10}};
    deviator.SetThemeName("");
    EXPECT_EQ(SetRoute(second, {start, home}), 0);
    EXPECT_TRUE(deviator.m_bActive);
    // The inner parentheses are needed: the preprocessor would split the macro's argument at the
    // comma between the braces.
    EXPECT_TRUE(deviator.m_ptRef == (tagVERTEX{10, 0}));
    EXPECT_EQ(deviator.m_nRefLink, 3);
    // The second route has no via point, so the one counted here is A of the first.
    EXPECT_EQ(deviator.m_vecPendingVias.size(), 1u);
    EXPECT_TRUE(deviator.m_ptDest == (tagVERTEX{990, 10}));

    // Step 3 fails: the reference link and the destination stay.
    RouteArrays third = RouteArrays::For({1, 2});
    // The theme is still empty and there is no end connector, so the last link's ends can't be
    // found.
    EXPECT_EQ(SetRoute(third, {start, home}), 0);
    EXPECT_EQ(deviator.m_nRefLink, 3);
    EXPECT_TRUE(deviator.m_ptDest == (tagVERTEX{990, 10}));
    // The last link is stored along with the arrays, ahead of the failing step, and so is already
    // that of the third route.
    EXPECT_EQ(deviator.m_nLastRouteLink, 2);
}

TEST_F(RouteSetup, DistanceIsTheTruncatedEuclideanDistance)
{
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    // (2, 3) gives 3.6 and is cut to 3, not rounded to 4. In the last row each difference is
    // 4294967295, too large for int32_t, so the subtraction needs a wider type and the result
    // stops at the largest int32_t.
    const struct {
        int32_t x1, y1, x2, y2, expected;
    } cases[]{{0, 0, 3, 4, 5}, {0, 0, 1, 1, 1}, {5, 5, 5, 5, 0}, {-3, 0, 0, -4, 5}, {0, 0, 2, 3, 3},
              {lo, lo, hi, hi, hi}};
    for (const auto& c : cases) {
        EXPECT_EQ(CRouteDeviator::Distance(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1;
    }
}

TEST_F(RouteSetup, OnRouteMatchTakesTheReferenceOnlyWhileActive)
{
    deviator.m_vecSamples.push_back(dev_Sample(5, 5, 0, 50.0f));
    deviator.m_LastSample = dev_Sample(5, 5, 0, 50.0f);
    deviator.m_sSampleCount = 1;
    deviator.m_nRefDistance = 9;
    // No route is set yet, so the call must leave all the planted values as they are.
    deviator.OnRouteMatch(2, 1500, 0);
    EXPECT_EQ(deviator.m_nRefLink, -1);
    EXPECT_TRUE(deviator.m_ptRef == kNone);
    EXPECT_EQ(deviator.m_vecSamples.size(), 1u);
    EXPECT_EQ(deviator.m_LastSample.x, 5);
    EXPECT_EQ(deviator.m_nRefDistance, 9);

    RouteArrays a = RouteArrays::For({1, 2, 3});
    ASSERT_EQ(SetRoute(a, {start, home}), 1);
    // A set-up does not empty the vector, so it holds two samples by now, and the match below has
    // to drop both.
    deviator.m_vecSamples.push_back(dev_Sample(6, 6, 0, 50.0f));
    deviator.m_LastSample = dev_Sample(6, 6, 0, 50.0f);
    deviator.m_sSampleCount = 2;
    deviator.OnRouteMatch(2, 1500, 0);
    // The match moves the reference on from link 1, where the set-up had put it.
    EXPECT_EQ(deviator.m_nRefLink, 2);
    EXPECT_TRUE(deviator.m_ptRef == (tagVERTEX{1500, 0}));
    EXPECT_TRUE(deviator.m_vecSamples.empty());
    EXPECT_EQ(deviator.m_sSampleCount, 0);
    EXPECT_EQ(deviator.m_nRefDistance, 0);
    EXPECT_EQ(deviator.m_LastSample.x, -1);
    EXPECT_EQ(deviator.m_LastSample.y, -1);
}

TEST_F(RouteSetup, PassViaPointCountsAlsoWithoutPendingViaPoints)
{
    // The return value is the running number of passed via points. With nothing pending there is
    // nothing to take off, but the number still rises.
    EXPECT_EQ(deviator.PassViaPoint(), 1);
    EXPECT_EQ(deviator.PassViaPoint(), 2);
    EXPECT_EQ(deviator.PassViaPoint(), 3);

    RouteArrays a = RouteArrays::For({1, 2, 3});
    ASSERT_EQ(SetRoute(a, {start, viaA, viaB, home}), 1);
    // A set-up starts the count again, from the 3 reached above.
    EXPECT_EQ(deviator.m_nPassedVias, 0);
    EXPECT_EQ(deviator.PassViaPoint(), 1);
    ASSERT_EQ(deviator.m_vecPendingVias.size(), 1u);
    EXPECT_EQ(deviator.m_vecPendingVias[0].name, "B");
    EXPECT_EQ(deviator.PassViaPoint(), 2);
    EXPECT_TRUE(deviator.m_vecPendingVias.empty());
}

TEST_F(RouteSetup, ResetDropsTheRouteAndKeepsSamplesViaPointsAndDestination)
{
    RouteArrays a = RouteArrays::For({1, 2, 3});
    a.start = {{-40, 20}, {10, 0}};
    a.end = {{2990, 0}, {3020, 25}};
    ASSERT_EQ(SetRoute(a, {start, viaA, home}), 1);
    // The planted values all differ from what Reset writes, so a field it skipped would show.
    deviator.m_vecSamples.push_back(dev_Sample(6, 6, 0, 50.0f));
    deviator.m_sSampleCount = 1;
    deviator.m_nRefDistance = 50;
    deviator.m_nRejoinIndex = 2;
    deviator.m_nOffRouteLink = 9;

    // Reset lets go of the arrays without releasing them: they are the caller's, and here they
    // belong to `a`.
    deviator.Reset();
    EXPECT_FALSE(deviator.m_bActive);
    EXPECT_EQ(deviator.m_nRefDistance, 0);
    EXPECT_EQ(deviator.m_nRejoinIndex, -1);
    EXPECT_EQ(deviator.m_nRefLink, -1);
    EXPECT_EQ(deviator.m_nOffRouteLink, -1);
    EXPECT_EQ(deviator.m_nLastRouteLink, -1);
    EXPECT_EQ(deviator.m_sSampleCount, 0);
    EXPECT_EQ(deviator.m_nLinkCount, 0);
    EXPECT_EQ(deviator.m_pLinks, nullptr);
    EXPECT_EQ(deviator.m_pLinkLengths, nullptr);
    EXPECT_EQ(deviator.m_pLinkTimes, nullptr);
    EXPECT_EQ(deviator.m_pStartConn, nullptr);
    EXPECT_EQ(deviator.m_pEndConn, nullptr);
    EXPECT_EQ(deviator.m_pLinkAttr, nullptr);
    EXPECT_EQ(deviator.m_pLinkItems, nullptr);
    EXPECT_EQ(deviator.m_pLinkItemCounts, nullptr);
    EXPECT_EQ(deviator.m_sStartConnCount, 0);
    EXPECT_EQ(deviator.m_sEndConnCount, 0);
    // Only the count of samples is cleared; the samples themselves, the via points and the
    // destination outlive the route.
    EXPECT_EQ(deviator.m_vecSamples.size(), 1u);
    EXPECT_EQ(deviator.m_vecPendingVias.size(), 1u);
    EXPECT_EQ(deviator.m_Destination.name, "Home");

    // Inactive again: OnRouteMatch does nothing.
    deviator.OnRouteMatch(2, 1, 1);
    EXPECT_EQ(deviator.m_nRefLink, -1);
}

TEST_F(RouteSetup, OffRouteMatchesCountOnlyWhileActive)
{
    // Without a route the match is neither counted nor stored, and no link belongs to the route.
    EXPECT_EQ(deviator.SetOffRouteMatch(9, 100, 200), 0);
    EXPECT_EQ(deviator.m_nOffRouteLink, -1);
    EXPECT_FALSE(deviator.IsRouteLink(1));

    RouteArrays a = RouteArrays::For({1, 2, 3});
    ASSERT_EQ(SetRoute(a, {start, home}, 2), 1);
    EXPECT_TRUE(deviator.IsRouteLink(3));
    EXPECT_FALSE(deviator.IsRouteLink(4));
    // The return value is the number of matches so far. The same link at the same place counts
    // again each time.
    EXPECT_EQ(deviator.SetOffRouteMatch(9, 100, 200), 1);
    EXPECT_EQ(deviator.m_nOffRouteLink, 9);
    EXPECT_TRUE(deviator.m_ptCurrent == (tagVERTEX{100, 200}));
    EXPECT_EQ(deviator.SetOffRouteMatch(9, 100, 200), 2);
    // The limit given to SetRoute is 2 and has to be exceeded: two matches are not enough, the
    // third is.
    EXPECT_FALSE(deviator.HasEnoughSamples());
    EXPECT_EQ(deviator.SetOffRouteMatch(9, 100, 200), 3);
    EXPECT_TRUE(deviator.HasEnoughSamples());
    deviator.Reset();
    EXPECT_FALSE(deviator.HasEnoughSamples());
}

} // namespace
