// Re-routing from the vehicle to the next route point on a computed route
// with two via points: the list, the spliced legs and links, the printed
// line, the totals; and the re-routes that fail.
#include "road/navigator/tests/plan/route_plan_fixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::vector<int32_t> idsOf(const ROUTERESULT& r) { return std::vector<int32_t>(r.linkIds, r.linkIds + r.linkCount); }

std::vector<POINT> lineOf(POINT* const* lines, const int16_t* counts, int32_t leg)
{
    return std::vector<POINT>(lines[leg], lines[leg] + counts[leg]);
}

bool sameLine(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

class Reroute : public testing::Test {
protected:
    Reroute() : fixture(routerlib_Grid(6, 5)) {}
    void SetUp() override
    {
        ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_VIA, kGridVia2),
                                   nav_At(FLAG_DESTINATION, kGridEnd)}),
                  1);
        plan = fixture.plan.get();
        ASSERT_EQ(plan->route.viaCount, 2);
    }
    int32_t Run(std::vector<SELECTEDLOCATION>& list, ROUTERESULT* result, std::string* printed = nullptr)
    {
        testing::internal::CaptureStdout();
        const int32_t r = plan->RerouteToNextPoint(list, result);
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed != nullptr) {
            *printed = out;
        }
        return r;
    }

    PlanOnNetwork fixture;
    CRoutePlan* plan = nullptr;
};

TEST_F(Reroute, SplicesTheNewPieceIntoTheRoute)
{
    // The vehicle left the route near its start.
    const POINT vehicle = {0, 1500};
    const ROUTERESULT& old = plan->route;
    const std::vector<int32_t> oldIds = idsOf(old);
    plan->SetCurrentLink(oldIds[1]);
    std::vector<SELECTEDLOCATION> list = {nav_At(FLAG_START, vehicle), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_VIA, kGridVia2),
                                          nav_At(FLAG_DESTINATION, kGridEnd)};
    ROUTERESULT spliced;
    std::string printed;
    ASSERT_EQ(Run(list, &spliced, &printed), 1);
    const std::string line = "allocate_memory_for_comb_route nTotVias:1 noViasCrossed:1 \n\r";
    EXPECT_NE(printed.find(line), std::string::npos) << printed;
    EXPECT_EQ(printed.find("allocate_memory_for_comb_route"), printed.rfind("allocate_memory_for_comb_route"));
    EXPECT_EQ(nav_Describe(list), "S0 V3500 D4500");
    EXPECT_EQ(plan->currentLink, -1);

    // The new piece as the router gives it.
    const RouterLibRoute piece = routerlib_Combined(fixture.net.handle, {vehicle, kGridVia1}, -1, 1);
    ASSERT_EQ(piece.result, 1);
    // Where it first meets the old route (after a doubled link's second
    // entry): the piece's links up to there, the old route's from there on.
    const std::vector<int32_t> ids = idsOf(spliced);
    size_t jo = 0;
    size_t jn = 0;
    bool met = false;
    for (size_t i = 0; i < oldIds.size() && !met; ++i) {
        const auto at = std::find(piece.links.begin(), piece.links.end(), oldIds[i]);
        if (at != piece.links.end()) {
            jo = i;
            jn = static_cast<size_t>(at - piece.links.begin());
            met = true;
        }
    }
    ASSERT_TRUE(met);
    ASSERT_GT(jn, 0u) << "the vehicle is on the old route";
    if (jo + 1 < oldIds.size() && oldIds[jo + 1] == oldIds[jo]) {
        ++jo;
    }
    std::vector<int32_t> expected(piece.links.begin(), piece.links.begin() + static_cast<std::ptrdiff_t>(jn));
    expected.insert(expected.end(), oldIds.begin() + static_cast<std::ptrdiff_t>(jo), oldIds.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(spliced.linkCount, static_cast<int32_t>(oldIds.size() + jn - jo));

    // One via point left, two legs: the piece's start line, the old legs'
    // lines from the via point passed on.
    EXPECT_EQ(spliced.viaCount, 1);
    EXPECT_EQ(spliced.startPointCounts[0], piece.startCounts[0]);
    EXPECT_TRUE(sameLine(lineOf(spliced.startPoints, spliced.startPointCounts, 0), piece.startShapes[0]));
    for (int32_t leg = 0; leg < 2; ++leg) {
        EXPECT_TRUE(sameLine(lineOf(spliced.endPoints, spliced.endPointCounts, leg),
                             lineOf(old.endPoints, old.endPointCounts, leg + 1)))
            << leg;
    }
    EXPECT_TRUE(sameLine(lineOf(spliced.startPoints, spliced.startPointCounts, 1),
                         lineOf(old.startPoints, old.startPointCounts, 2)));

    // The totals are the sums of the spliced links.
    const int32_t* lengths = spliced.linkLengths;
    const int32_t* times = spliced.linkTimes;
    EXPECT_EQ(spliced.totalLength, std::accumulate(lengths, lengths + spliced.linkCount, 0));
    EXPECT_EQ(spliced.totalTime, std::accumulate(times, times + spliced.linkCount, 0));
    // The per-link arrays follow the links.
    for (int32_t i = 0; i < spliced.linkCount; ++i) {
        const bool fromPiece = static_cast<size_t>(i) < jn;
        const size_t k = fromPiece ? static_cast<size_t>(i) : jo + static_cast<size_t>(i) - jn;
        EXPECT_EQ(spliced.linkLengths[i], fromPiece ? piece.lengths[k] : old.linkLengths[k]) << i;
        EXPECT_EQ(spliced.successorCounts[i], fromPiece ? piece.counts[k] : old.successorCounts[k]) << i;
    }
    // The old route stays the plan's.
    EXPECT_EQ(idsOf(plan->route), oldIds);
    route_Release(spliced);
}

TEST_F(Reroute, FailsWhereNoSpliceCanBeMade)
{
    const std::vector<int32_t> oldIds = idsOf(plan->route);
    ROUTERESULT result;
    struct Case {
        const char* what;
        std::vector<SELECTEDLOCATION> list;
        int32_t currentLink;
        size_t left;
    };
    const std::vector<Case> cases = {
        // The piece's last link lies before the current link.
        {"current link past the piece", {nav_At(FLAG_START, {1000, 400}), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_VIA, kGridVia2),
                                         nav_At(FLAG_DESTINATION, kGridEnd)},
         oldIds.back(), 3},
        // Longer than the whole route.
        {"longer", {nav_At(FLAG_START, {0, 4000}), nav_At(FLAG_DESTINATION, {5000, 0})}, -1, 1},
        {"no route", {nav_At(FLAG_START, {1000, 400}), nav_Point(FLAG_DESTINATION, 90000000, 0)}, -1, 1},
        {"one point", {nav_At(FLAG_START, {1000, 400})}, -1, 1},
        // More points to reach than the route has legs.
        {"list past the route", {nav_At(FLAG_START, {1000, 400}), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_VIA, {1500, 0}),
                                 nav_At(FLAG_VIA, kGridVia2), nav_At(FLAG_VIA, {2500, 4000}), nav_At(FLAG_DESTINATION, kGridEnd)},
         -1, 5},
    };
    for (const Case& c : cases) {
        std::vector<SELECTEDLOCATION> list = c.list;
        plan->SetCurrentLink(c.currentLink);
        result.totalLength = 9;
        EXPECT_EQ(Run(list, &result), 0) << c.what;
        EXPECT_EQ(list.size(), c.left) << c.what;
        EXPECT_EQ(result.linkIds, nullptr) << c.what;
        EXPECT_EQ(result.totalLength, 0) << c.what;
    }
    EXPECT_EQ(idsOf(plan->route), oldIds);
}

}  // namespace
