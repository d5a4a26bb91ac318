// A route's plan cut into legs at its via points with its per-link totals,
// the switch between legs, and the way descriptions as a moving window.
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/tests/advice_test_support.h"

#include <gtest/gtest.h>

namespace {

// Links 10 11 11 12 13 13 14: via points on links 11 and 13.
const int32_t kIds[] = {10, 11, 11, 12, 13, 13, 14};
// No two running totals are equal, so an end distance names the link it belongs to: the lengths
// add up to 100, 300, 600, 1000, 1500, 2100 and 2800, and 1500 can only mean a cut after the fifth
// link.
const int32_t kLengths[] = {100, 200, 300, 400, 500, 600, 700};
const int32_t kTimes[] = {1, 2, 3, 4, 5, 6, 7};
const POINT kShape[] = {{1, 2}, {3, 4}};
const POINT* const kShapes[] = {kShape, kShape, kShape, kShape};
const int16_t kShapeCounts[] = {2, 2, 2, 2};

// The plan only points at the arrays, so ids must outlive it and its copies. Lengths and times
// have seven entries, so count must not exceed seven. routePoints includes the start and the
// destination: 4 means two via points and three legs. endDistance is not filled in.
PATHPLAN routeOf(int16_t routePoints, const int32_t* ids = kIds, int32_t count = 7)
{
    PATHPLAN route;
    route.linkIds = ids;
    route.startShapes = kShapes;
    route.endShapes = kShapes;
    route.linkLengths = kLengths;
    route.linkTravelTimes = kTimes;
    route.linkCount = count;
    route.startShapeCounts = kShapeCounts;
    route.endShapeCounts = kShapeCounts;
    route.routePointCount = routePoints;
    return route;
}

struct Leg {
    int32_t first;  // index of its first link in the route
    int32_t links;
    // Measured from the start of the route, not of the leg: the leg {2, 3, 1500} is 300 + 400 +
    // 500 = 1200 long and begins after 300.
    int32_t endDistance;
};

class PathPlans : public ::testing::Test {
protected:
    // Advice state a reset clears, and a way description the new route
    // drops.
    void Dirty()
    {
        // The values differ from what a reset leaves (0, -1, -1 and an empty list), so a field
        // that was not reset shows up.
        generator_.announceStage = 2;
        generator_.currentAdviceIndex = 4;
        generator_.planLinkIndex = 3;
        generator_.wayDescriptions.push_back(advice_Section(0, 0, 3, "Old Street"));
    }
    // Compares addresses, not contents: a leg is expected to be a window into the route's own
    // arrays. It fits only routes built on kIds; a test with other ids has to check its legs
    // itself.
    void ExpectLegs(const std::vector<Leg>& legs)
    {
        // A fatal check ends this helper, not the calling test. It comes first so that the loop
        // cannot index past the plans.
        ASSERT_EQ(generator_.pathPlans.size(), legs.size());
        int32_t total = 0;
        for (size_t i = 0; i < legs.size(); ++i) {
            SCOPED_TRACE(i);
            const PATHPLAN& plan = generator_.pathPlans[i];
            EXPECT_EQ(plan.linkIds, kIds + legs[i].first);
            EXPECT_EQ(plan.linkLengths, kLengths + legs[i].first);
            EXPECT_EQ(plan.linkTravelTimes, kTimes + legs[i].first);
            EXPECT_EQ(plan.linkCount, legs[i].links);
            EXPECT_EQ(plan.endDistance, legs[i].endDistance);
            EXPECT_EQ(plan.startShapes, kShapes);
            EXPECT_EQ(plan.endShapeCounts, kShapeCounts);
            EXPECT_EQ(plan.routePointCount, static_cast<int16_t>(legs.size() + 1));
            // legLinkCounts is cumulative: legs of 2, 3 and 2 links give 2, 5 and 7, so an entry
            // is the route index just past its leg's last link.
            total += legs[i].links;
            EXPECT_EQ(generator_.legLinkCounts.at(i), total);
        }
    }

    // Declared before generator_, whose initialiser uses it: members are built in the order of
    // declaration.
    AdviceTempDir dir_;
    CAdviceGenerator generator_{dir_ / "none.ini", "roads"};
};

// A link id that occurs twice in a row marks a via point. The leg ends with the first of the pair
// and the next leg begins with the second, so the route becomes 10 11, then 11 12 13, then 13 14.
TEST_F(PathPlans, ViaPointsCutTheRouteIntoLegs)
{
    Dirty();
    const PATHPLAN route = routeOf(4);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(generator_.InitPathPlans(&route), 1);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " initialising path plans with via points \n");
    ExpectLegs({{0, 2, 300}, {2, 3, 1500}, {5, 2, 2800}});
    // ExpectLegs reads one entry per leg and would not notice a surplus one.
    EXPECT_EQ(generator_.legLinkCounts.size(), 3u);
    // A total includes its own link: entry 2 is 100 + 200 + 300 = 600, and its time is 1 + 2 + 3 =
    // 6.
    const int32_t distances[] = {100, 300, 600, 1000, 1500, 2100, 2800};
    const int32_t times[] = {1, 3, 6, 10, 15, 21, 28};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(generator_.linkDistances[i], distances[i]) << i;
        EXPECT_EQ(generator_.linkTimes[i], times[i]) << i;
    }
    EXPECT_EQ(generator_.routeLinkCount, 7);
    EXPECT_EQ(generator_.routeLength, 2800);
    EXPECT_EQ(generator_.routePlan.linkIds, kIds);
    EXPECT_EQ(generator_.currentPlanIndex, 0);
    EXPECT_EQ(generator_.currentPlan.linkIds, kIds);
    EXPECT_EQ(generator_.currentPlan.linkCount, 2);
    EXPECT_EQ(generator_.lastPlan, 0);
    EXPECT_EQ(generator_.announceStage, 0);
    EXPECT_EQ(generator_.currentAdviceIndex, -1);
    EXPECT_EQ(generator_.planLinkIndex, -1);
    EXPECT_TRUE(generator_.wayDescriptions.empty());
}

TEST_F(PathPlans, SurplusLegsAndFewerLegs)
{
    // Five route points ask for three via points, but only two ids repeat. The leg left over is
    // expected at the end of the route, with first index 7, no links and the full 2800 as its end
    // distance. Its linkIds points one past the last id and must not be read.
    const PATHPLAN five = routeOf(5);
    ASSERT_EQ(generator_.InitPathPlans(&five), 1);
    ExpectLegs({{0, 2, 300}, {2, 3, 1500}, {5, 2, 2800}, {7, 0, 2800}});
    // The next route has one via point: the list shrinks to its two legs.
    const int32_t ids[] = {10, 11, 12, 12, 13, 14, 15};
    const PATHPLAN three = routeOf(3, ids);
    Dirty();
    ASSERT_EQ(generator_.InitPathPlans(&three), 1);
    ASSERT_EQ(generator_.pathPlans.size(), 2u);
    // The ids at indexes 2 and 3 are both 12, so the first leg takes three links: 100 + 200 + 300
    // = 600.
    EXPECT_EQ(generator_.pathPlans[0].linkCount, 3);
    EXPECT_EQ(generator_.pathPlans[0].endDistance, 600);
    EXPECT_EQ(generator_.pathPlans[1].linkIds, ids + 3);
    EXPECT_EQ(generator_.pathPlans[1].linkCount, 4);
    EXPECT_EQ(generator_.legLinkCounts, (std::vector<int32_t>{3, 7}));
    EXPECT_TRUE(generator_.wayDescriptions.empty());
    EXPECT_EQ(generator_.announceStage, 0);
}

TEST_F(PathPlans, ARouteWithoutViaPoints)
{
    const PATHPLAN withViaPoints = routeOf(4);
    ASSERT_EQ(generator_.InitPathPlans(&withViaPoints), 1);
    const PATHPLAN route = routeOf(2);
    Dirty();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(generator_.InitPathPlans(&route), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The point count decides, not the ids: 11 and 13 still repeat in this route, yet two route
    // points give no cut. The list of legs is empty and the whole route is the current plan,
    // already marked as the last.
    EXPECT_TRUE(generator_.pathPlans.empty());
    EXPECT_EQ(generator_.currentPlanIndex, 0);
    EXPECT_EQ(generator_.lastPlan, 1);
    EXPECT_EQ(generator_.currentPlan.linkIds, kIds);
    EXPECT_EQ(generator_.currentPlan.linkCount, 7);
    EXPECT_EQ(generator_.currentPlan.endDistance, 0);
    EXPECT_EQ(generator_.legLinkCounts, std::vector<int32_t>{7});
    EXPECT_EQ(generator_.routeLength, 2800);
    EXPECT_TRUE(generator_.wayDescriptions.empty());

    // The next leg of a route without via points is the route again.
    generator_.announceStage = 3;
    generator_.NextPathPlan();
    EXPECT_EQ(generator_.currentPlan.linkCount, 7);
    EXPECT_EQ(generator_.lastPlan, 1);
    EXPECT_EQ(generator_.announceStage, 0);
}

TEST_F(PathPlans, RoutesThatCannotBePrepared)
{
    const PATHPLAN route = routeOf(4);
    ASSERT_EQ(generator_.InitPathPlans(&route), 1);
    Dirty();
    // A null route changes nothing.
    EXPECT_EQ(generator_.InitPathPlans(nullptr), 0);
    EXPECT_EQ(generator_.pathPlans.size(), 3u);
    EXPECT_EQ(generator_.wayDescriptions.size(), 1u);
    EXPECT_EQ(generator_.announceStage, 2);

    // Totals that cannot be allocated, the first or the second, or a route
    // without links: no route is kept, not the old one nor half the new.
    const struct {
        const char* what;
        // Feeds the counter of the tests' AllocateLinkTotals: 0 fails the next call, 1 lets the
        // distances through and fails the times, -1 fails none. The last two rows can therefore
        // fail only by their link count.
        int allocationsBeforeFailure;
        int32_t linkCount;
    } cases[] = {{"distances", 0, 7}, {"times", 1, 7}, {"no link", -1, 0}, {"a negative count", -1, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(generator_.InitPathPlans(&route), 1);
        Dirty();
        advice_TestAllocationsBeforeFailure = c.allocationsBeforeFailure;
        const PATHPLAN failing = routeOf(4, kIds, c.linkCount);
        EXPECT_EQ(generator_.InitPathPlans(&failing), 0);
        // The counter returns to -1 by itself when it fails a call. Setting it here covers a row
        // that never got that far; otherwise the failure would hit the good route of the next row.
        advice_TestAllocationsBeforeFailure = -1;
        EXPECT_EQ(generator_.linkDistances, nullptr);
        EXPECT_EQ(generator_.linkTimes, nullptr);
        EXPECT_TRUE(generator_.pathPlans.empty());
        EXPECT_TRUE(generator_.legLinkCounts.empty());
        EXPECT_TRUE(generator_.wayDescriptions.empty());
        EXPECT_EQ(generator_.routePlan.linkIds, nullptr);
        EXPECT_EQ(generator_.currentPlan.linkIds, nullptr);
        EXPECT_EQ(generator_.routeLinkCount, 0);
        EXPECT_EQ(generator_.routeLength, 0);
        EXPECT_EQ(generator_.currentPlanIndex, 0);
        // With no route at all lastPlan is 1, as it is on the final leg, so it does not tell
        // whether a route exists.
        EXPECT_EQ(generator_.lastPlan, 1);
        EXPECT_EQ(generator_.announceStage, 0);
    }
    // The next route is prepared as ever.
    ASSERT_EQ(generator_.InitPathPlans(&route), 1);
    ExpectLegs({{0, 2, 300}, {2, 3, 1500}, {5, 2, 2800}});
}

TEST_F(PathPlans, NextLegs)
{
    const PATHPLAN route = routeOf(4);
    ASSERT_EQ(generator_.InitPathPlans(&route), 1);
    // Starts at 1 because InitPathPlans has already made leg 0 current. Three legs allow two
    // steps, and lastPlan turns to 1 with the second.
    for (int16_t leg = 1; leg <= 2; ++leg) {
        generator_.announceStage = 2;
        generator_.NextPathPlan();
        EXPECT_EQ(generator_.currentPlanIndex, leg);
        EXPECT_EQ(generator_.currentPlan.linkIds, generator_.pathPlans[leg].linkIds);
        EXPECT_EQ(generator_.lastPlan, leg == 2 ? 1 : 0);
        EXPECT_EQ(generator_.announceStage, 0);
    }
}

// The search goes forward from the current leg and takes the first leg that holds the link: link
// 14 from leg 0 passes over leg 1 and ends at leg 2. A hit resets the advice state even within the
// current leg, while a miss keeps the leg and the announce stage.
TEST_F(PathPlans, LocatingALink)
{
    const PATHPLAN route = routeOf(4);
    const struct {
        const char* what;
        int16_t from;
        int32_t linkId;
        int16_t plan;
        // The loop sets 5 before the call, so 5 remains only where nothing was searched; a hit and
        // a miss both leave -1.
        int16_t planLinkIndex;
        int32_t announceStage;  // 2: the advice state kept
    } cases[] = {
        {"a link of the next leg", 0, 12, 1, -1, 0},
        {"a via point's link: the first leg that holds it", 0, 11, 0, -1, 0},
        {"a link only the current leg holds: the state is reset", 1, 12, 1, -1, 0},
        {"the last leg's", 0, 14, 2, -1, 0},
        {"a link of a leg passed: never back", 1, 10, 1, -1, 2},
        {"a link of no leg", 0, 99, 0, -1, 2},
        {"beyond the last leg: nothing searched", 3, 12, 3, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(generator_.InitPathPlans(&route), 1);
        // Stepping with NextPathPlan keeps currentPlan in line with the index. The bound of 2
        // stops at the last leg; index 3 is then set by hand.
        while (generator_.currentPlanIndex < c.from && generator_.currentPlanIndex < 2) {
            generator_.NextPathPlan();
        }
        generator_.currentPlanIndex = c.from;
        generator_.planLinkIndex = 5;
        generator_.announceStage = 2;
        generator_.LocatePlanLink(c.linkId);
        EXPECT_EQ(generator_.currentPlanIndex, c.plan);
        EXPECT_EQ(generator_.planLinkIndex, c.planLinkIndex);
        EXPECT_EQ(generator_.announceStage, c.announceStage);
        if (c.plan < 3) {
            EXPECT_EQ(generator_.currentPlan.linkIds, generator_.pathPlans[c.plan].linkIds);
        }
    }

    // Without via points there is nothing to locate.
    const PATHPLAN single = routeOf(2);
    ASSERT_EQ(generator_.InitPathPlans(&single), 1);
    generator_.planLinkIndex = 5;
    generator_.LocatePlanLink(12);
    EXPECT_EQ(generator_.planLinkIndex, 5);
    EXPECT_EQ(generator_.currentPlanIndex, 0);
}

// Records told apart by their first link index.
std::vector<ROUTESECTION> recordsFrom(uint16_t first, int count)
{
    std::vector<ROUTESECTION> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[static_cast<size_t>(i)].firstLinkIndex = static_cast<uint16_t>(first + i);
        // The text repeats the index, so a name that lands on the wrong record when the list is
        // shifted can be detected.
        records[static_cast<size_t>(i)].roadName.Set(("road " + std::to_string(first + i)).c_str());
    }
    return records;
}

std::vector<int> firstLinks(const std::vector<ROUTESECTION>& records)
{
    std::vector<int> out;
    for (const ROUTESECTION& record : records) {
        out.push_back(record.firstLinkIndex);
    }
    return out;
}

// The second argument is a number of entries, not an end: range(3, 7) gives 3 to 9.
std::vector<int> range(int from, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(from + i);
    }
    return out;
}

// Without an advice in progress (-1) the portion replaces the list, whatever the flag says. With
// one in progress the flag decides: set, the portion is refused; clear, the records before the
// current one go and the portion is appended.
TEST(WayDescriptions, AMovingWindow)
{
    const struct {
        const char* what;
        int16_t current;
        bool keep;
        int16_t given;
        bool changed;
        std::vector<int> list;  // the first link indexes after
        // The size of the list after a change: with record 3 current, 10 - 3 = 7 old records and 5
        // new ones make 12. When the portion is refused the count stays 5, although the list holds
        // ten.
        int16_t count;
    } cases[] = {
        {"no advice in progress: the list replaced, the count kept", -1, false, 5, true, range(100, 5), 5},
        {"nor with the keep flag", -1, true, 5, true, range(100, 5), 5},
        {"the records passed go, the new ones follow", 3, false, 5, true,
         [] {
             std::vector<int> l = range(3, 7);
             const std::vector<int> tail = range(100, 5);
             l.insert(l.end(), tail.begin(), tail.end());
             return l;
         }(),
         12},
        {"at the first record nothing goes", 0, false, 5, true,
         [] {
             std::vector<int> l = range(0, 10);
             const std::vector<int> tail = range(100, 5);
             l.insert(l.end(), tail.begin(), tail.end());
             return l;
         }(),
         15},
        {"at the last record", 9, false, 2, true, {9, 100, 101}, 3},
        {"the keep flag keeps the list", 3, true, 5, false, range(0, 10), 5},
        {"an empty portion empties the list", -1, false, 0, true, {}, 0},
    };
    AdviceTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAdviceGenerator generator(dir / "none.ini", "roads");
        const std::vector<ROUTESECTION> old = recordsFrom(0, 10);
        generator.wayDescriptions = old;
        generator.currentAdviceIndex = c.current;
        generator.previousAdviceIndex = 2;
        // At least one record, so that an empty portion is not a null one.
        const std::vector<ROUTESECTION> portion = recordsFrom(100, c.given > 0 ? c.given : 1);
        int16_t count = c.given;
        EXPECT_EQ(generator.GenerateAdvices(portion.data(), count, c.keep), c.changed);
        EXPECT_EQ(firstLinks(generator.wayDescriptions), c.list);
        EXPECT_EQ(count, c.count);
        // Both indexes are positions in the old list, so they are expected back at -1 once the
        // list has changed.
        if (c.changed) {
            EXPECT_EQ(generator.currentAdviceIndex, -1);
            EXPECT_EQ(generator.previousAdviceIndex, -1);
        }
        // Each record keeps its own text.
        for (const ROUTESECTION& record : generator.wayDescriptions) {
            EXPECT_EQ(std::string(record.roadName.c_str()), "road " + std::to_string(record.firstLinkIndex));
        }
    }

    CAdviceGenerator generator(dir / "none.ini", "roads");
    generator.wayDescriptions = recordsFrom(0, 3);
    int16_t count = 4;
    // A null portion is refused even with a positive count, and both the list and the count stay
    // as they were.
    EXPECT_FALSE(generator.GenerateAdvices(nullptr, count, false));
    EXPECT_EQ(generator.wayDescriptions.size(), 3u);
    EXPECT_EQ(count, 4);
}

} // namespace
