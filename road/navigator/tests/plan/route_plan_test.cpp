// The route plan: inserting, updating and reversing route points, the
// combined route into its record with the via-link check and the retry,
// computations that find no route (none left, the list emptied, every
// array released), a computation waiting for the network load, and the
// record computed apart.
#include "road/navigator/tests/plan/route_plan_fixture.h"
#include "road/core/app_threads.h"
#include "road/navigator/LOGGEN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Follows a CRoutePlan from its list of points to the computed route record and back to an empty
// plan. The point tests need only a bare plan; the route tests use PlanOnNetwork, which opens a
// small written network and puts its handle into the plan, so that Compute can insert points and
// calculate without the loading thread. Expected routes come from routerlib_Combined on the same
// handle, so the plan is compared with the router and not with fixed lengths. Recorded calls and
// the router's globals outlive a single plan, and the fixture's constructor resets the recorded
// calls.
TEST(RoutePlanPoints, InsertionByRole)
{
    // The list is written as nav_Describe prints it. The result belongs to the last insertion
    // only.
    struct Case {
        std::vector<SELECTEDLOCATION> inserted;
        std::string list;
        int32_t lastResult;
    };
    // The points lie on the x axis with y 0, so x alone tells them apart in the printed list.
    const auto S = [](int32_t x) { return nav_Point(FLAG_START, x, 0); };
    const auto V = [](int32_t x) { return nav_Point(FLAG_VIA, x, 0); };
    const auto D = [](int32_t x) { return nav_Point(FLAG_DESTINATION, x, 0); };
    // A via point goes behind the other via points but before the destination, and a second start
    // or destination replaces the first. The result is 1 once the list has both ends, and 0 for a
    // position already in it. FLAG_SAVE_NAMED adds nothing, yet gives 1 because S1 and D9 are
    // there.
    const std::vector<Case> cases = {
        {{S(1), D(9), V(5)}, "S1 V5 D9", 1},
        {{S(1), V(5), D(9), V(6)}, "S1 V5 V6 D9", 1},
        {{S(1), V(5)}, "S1 V5", 0},
        {{D(9), V(5)}, "V5 D9", 0},
        {{V(5)}, "V5", 0},
        {{V(5), V(6)}, "V5 V6", 0},
        {{S(1), V(5), D(9), D(8)}, "S1 V5 D8", 1},
        {{S(1), V(5), D(9), S(2)}, "S2 V5 D9", 1},
        {{S(1), D(9), nav_Point(FLAG_VIA, 9, 0)}, "S1 D9", 0},
        {{S(1), D(9), nav_Point(FLAG_SAVE_NAMED, 4, 0)}, "S1 D9", 1},
        {{D(9)}, "D9", 0},
        {{D(9), S(1)}, "S1 D9", 1},
    };
    for (const Case& c : cases) {
        CRoutePlan plan;
        // A value that none of the cases expects, so a result left unset would show.
        int32_t r = -7;
        for (const SELECTEDLOCATION& p : c.inserted) {
            // Set again before each insertion, to tell whether that insertion reset it.
            plan.currentLink = 77;
            // Worked out before the call, while the list is still the old one. Only the
            // coordinates count, not the role: a via point at 9 is refused because the destination
            // is at 9.
            const bool refused = std::any_of(plan.points.begin(), plan.points.end(),
                                             [&](const SELECTEDLOCATION& q) { return q.x == p.x && q.y == p.y; });
            r = plan.InsertRoutePoint(p);
            // An insertion that is not refused resets the current link, even FLAG_SAVE_NAMED,
            // which leaves the list as it was.
            EXPECT_EQ(plan.currentLink, refused ? 77 : -1);
        }
        EXPECT_EQ(nav_Describe(plan.points), c.list);
        EXPECT_EQ(r, c.lastResult) << c.list;
    }
}

TEST(RoutePlanPoints, ViaLimitAndEndPointQueries)
{
    CRoutePlan plan;
    const SELECTEDLOCATION via = nav_Point(FLAG_VIA, 0, 0);
    const SELECTEDLOCATION start = nav_Point(FLAG_START, 0, 0);
    const SELECTEDLOCATION destination = nav_Point(FLAG_DESTINATION, 0, 0);
    EXPECT_EQ(plan.HasEndPointOfKind(start), 0);
    plan.InsertRoutePoint(nav_Point(FLAG_START, 1, 0));
    EXPECT_EQ(plan.HasEndPointOfKind(start), 1);
    EXPECT_EQ(plan.HasEndPointOfKind(destination), 0);
    plan.InsertRoutePoint(nav_Point(FLAG_DESTINATION, 9, 0));
    EXPECT_EQ(plan.HasEndPointOfKind(destination), 1);
    // The answer for a via point is 0 here without any in the list and again below with three, so
    // the query covers start and destination only.
    EXPECT_EQ(plan.HasEndPointOfKind(via), 0);
    // Three via points are the limit. Their x values 2, 3 and 4 differ from each other and from
    // both ends, since an equal position would be refused.
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(plan.CanAddRoutePoint(via), 1) << k;
        plan.InsertRoutePoint(nav_Point(FLAG_VIA, 2 + k, 0));
    }
    EXPECT_EQ(plan.CanAddRoutePoint(via), 0);
    // A start or destination may be offered even to a full list, because it replaces the one
    // already there.
    EXPECT_EQ(plan.CanAddRoutePoint(start), 1);
    EXPECT_EQ(plan.CanAddRoutePoint(destination), 1);
    EXPECT_EQ(plan.HasEndPointOfKind(via), 0);
    EXPECT_EQ(plan.GetRoutePointCount(), 5);
    SELECTEDLOCATION out = nav_Point(FLAG_VIA, -5, -5);
    // Index 5 is one past the five points and leaves the output untouched, so x is still -5. Index
    // 4 is the last, the destination at 9.
    plan.GetRoutePoint(5, &out);
    EXPECT_EQ(out.x, -5);
    plan.GetRoutePoint(4, &out);
    EXPECT_EQ(out.x, 9);
}

// The computed route is the router's combined route, its arrays in the
// record; the display and guidance arrays are the record's.
TEST(RoutePlanRoute, ComputedIntoTheRecord)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_DESTINATION, kGridEnd)}), 1);
    // The last argument is the leg option; 1 is the one the plan tries first, so the same call
    // must give the same route.
    const RouterLibRoute expected = routerlib_Combined(fixture.net.handle, {kGridStart, kGridVia1, kGridEnd}, -1, 1);
    ASSERT_EQ(expected.result, 1);
    const ROUTERESULT& r = plan.route;
    EXPECT_EQ(r.linkCount, expected.linkCount);
    EXPECT_EQ(r.totalLength, expected.length);
    EXPECT_EQ(r.totalTime, expected.time);
    EXPECT_EQ(r.viaCount, 1);
    EXPECT_EQ(plan.GetRouteLength(), expected.length);
    EXPECT_EQ(std::vector<int32_t>(r.linkIds, r.linkIds + r.linkCount), expected.links);
    EXPECT_EQ(std::vector<int32_t>(r.linkLengths, r.linkLengths + r.linkCount), expected.lengths);
    EXPECT_EQ(std::vector<uint8_t>(r.linkKinds, r.linkKinds + r.linkCount), expected.kinds);
    EXPECT_EQ(std::vector<uint8_t>(r.roadClasses, r.roadClasses + r.linkCount), expected.classes);
    // Stops before the last link, whose successors are not compared.
    for (int32_t i = 0; i + 1 < r.linkCount; ++i) {
        EXPECT_EQ(std::vector<int32_t>(r.successorLinks[i], r.successorLinks[i] + r.successorCounts[i]),
                  expected.successors[static_cast<size_t>(i)]);
    }
    // One via point makes two legs, each with its own start line and end line.
    for (int32_t leg = 0; leg < 2; ++leg) {
        EXPECT_EQ(r.startPointCounts[leg], expected.startCounts[static_cast<size_t>(leg)]);
        EXPECT_EQ(r.endPointCounts[leg], expected.endCounts[static_cast<size_t>(leg)]);
        // Fatal, because the next line reads element count - 1, which would be -1 for an empty
        // line.
        ASSERT_GT(r.endPointCounts[leg], 0);
        // A leg's end line finishes exactly on the requested point: (2000, 2500) for the first leg
        // and (4500, 4000) for the second.
        const POINT last = r.endPoints[leg][r.endPointCounts[leg] - 1];
        const POINT goal = leg == 0 ? kGridVia1 : kGridEnd;
        EXPECT_EQ(last.x, goal.x);
        EXPECT_EQ(last.y, goal.y);
    }

    int32_t length = 0, time = 0, links = 0;
    int16_t* starts = nullptr;
    int16_t* ends = nullptr;
    // The getters hand out the record's own arrays, which is why addresses are compared here. A
    // caller must not free them, nor use them once the route is cleared or computed anew.
    plan.GetRouteArrays(&length, &time, &links, &starts, &ends);
    EXPECT_EQ(length, r.totalLength);
    EXPECT_EQ(time, r.totalTime);
    EXPECT_EQ(links, r.linkCount);
    EXPECT_EQ(starts, r.startPointCounts);
    int32_t* ids = nullptr;
    POINT** startLines = nullptr;
    POINT** endLines = nullptr;
    plan.GetDisplayArrays(&links, &ids, &starts, &ends, &startLines, &endLines);
    EXPECT_EQ(ids, r.linkIds);
    EXPECT_EQ(endLines, r.endPoints);
    int32_t* lengths = nullptr;
    int32_t* times = nullptr;
    uint8_t* kinds = nullptr;
    int32_t** successors = nullptr;
    uint8_t* counts = nullptr;
    uint8_t** successorClasses = nullptr;
    uint8_t* classes = nullptr;
    plan.GetRouteResultArrays(&ids, &lengths, &times, &startLines, &endLines, &kinds, &successors, &counts,
                              &successorClasses, &classes);
    EXPECT_EQ(times, r.linkTimes);
    EXPECT_EQ(successors, r.successorLinks);
    EXPECT_EQ(successorClasses, r.successorClasses);
    EXPECT_EQ(classes, r.roadClasses);
    EXPECT_EQ(GetRouterHandle(), fixture.net.handle);
}

// An incomplete list computes nothing; a complete one that finds no route
// leaves no route and no points, and releases what it allocated (the leak
// checker of the sanitized build sees to the last).
TEST(RoutePlanRoute, NoRouteEmptiesThePoints)
{
    // Two parallel roads, 3000 units apart in y, with no link between them. A point on one cannot
    // be reached from the other, although both can be attached to the network.
    roadnet::Network model = routerlib_Grid(5, 1);
    const roadnet::Network apart = routerlib_Grid(5, 1, 1000, false, 0, 3000);
    model.links.insert(model.links.end(), apart.links.begin(), apart.links.end());
    // The field left is the number of points that remain in the plan afterwards.
    struct Case {
        const char* what;
        std::vector<SELECTEDLOCATION> points;
        int32_t handle;  // 0: no network loaded; 1: the network's
        int16_t heading;
        int32_t result;
        size_t left;
    };
    // An incomplete list gives 1 and keeps its points although no route exists, while a complete
    // list without a route gives 0 and loses them. The result alone therefore does not tell that
    // there is a route.
    const std::vector<Case> cases = {
        {"start and via only", {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_VIA, 2500, 0)}, 1, -1, 1, 2},
        {"no destination first",
         {nav_Point(FLAG_VIA, 500, 0), nav_Point(FLAG_DESTINATION, 2500, 0)}, 1, -1, 1, 2},
        {"found", {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_DESTINATION, 2500, 0)}, 1, -1, 1, 2},
        {"no route", {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_DESTINATION, 2500, 3000)}, 1, -1, 0, 0},
        {"no route to the via point",
         {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_VIA, 1500, 3000), nav_Point(FLAG_DESTINATION, 2500, 0)}, 1,
         -1, 0, 0},
        {"not attached",
         {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_VIA, 90000000, 0), nav_Point(FLAG_DESTINATION, 2500, 0)}, 1,
         -1, 0, 0},
        {"no network", {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_DESTINATION, 2500, 0)}, 0, -1, 0, 0},
        {"refused heading", {nav_Point(FLAG_START, 500, 0), nav_Point(FLAG_DESTINATION, 2500, 0)}, 1, 400, 0, 0},
    };
    for (const Case& c : cases) {
        // A new plan for each case, since a failed computation empties the list and a heading
        // would carry over.
        PlanOnNetwork fixture(model);
        CRoutePlan& plan = *fixture.plan;
        // networkLoaded stays 1, so the computation does not wait for a load but goes on with
        // handle 0.
        if (c.handle == 0) {
            plan.loadedHandle = 0;
        }
        plan.SetHeading(c.heading);
        EXPECT_EQ(fixture.Compute(c.points), c.result) << c.what;
        EXPECT_EQ(plan.points.size(), c.left) << c.what;
        // Taken from the case's name and not from its result, because the two incomplete lists
        // also give 1.
        const bool found = std::string(c.what) == "found";
        EXPECT_EQ(plan.GetRouteLength() != 0, found) << c.what;
        EXPECT_EQ(plan.route.linkCount != 0, found) << c.what;
        // Without a route the arrays must be null as well as the counts zero, so that nothing
        // points to released memory.
        EXPECT_EQ(plan.route.linkIds != nullptr, found) << c.what;
        EXPECT_EQ(plan.route.startPointCounts != nullptr, found) << c.what;
    }
}

// After a route, a refused heading asks nothing of the router's earlier
// route: no route is left (and nothing was copied into arrays sized for
// none).
TEST(RoutePlanRoute, ARefusedHeadingAfterARouteLeavesNone)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_DESTINATION, kGridEnd)}), 1);
    // Set only after the first route, so that the router still holds an earlier result which the
    // plan must not pick up.
    plan.SetHeading(-10);
    testing::internal::CaptureStdout();
    // UpdateRoutePoint computes the route again by itself, so no separate call follows.
    plan.UpdateRoutePoint(1, nav_At(FLAG_VIA, kGridVia2));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(plan.GetRouteLength(), 0);
    EXPECT_TRUE(plan.points.empty());
    EXPECT_EQ(plan.route.linkIds, nullptr);
}

TEST(RoutePlanRoute, UpdateMovesOrRemovesAPoint)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_DESTINATION, kGridEnd)}), 1);
    // Kept for the comparison at the end, after the via point has been moved and then removed.
    const int32_t withVia = plan.GetRouteLength();

    // Moved: the role and the kind stay, the rest is the new point's.
    SELECTEDLOCATION moved = nav_Point(FLAG_DESTINATION, kGridVia2.x, kGridVia2.y, "Moved");
    // The kind and the role given here differ from those in the list on purpose, to show that the
    // update ignores them.
    moved.kind = SEL_MARKER;
    moved.id = 31;
    testing::internal::CaptureStdout();
    plan.UpdateRoutePoint(1, moved);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(plan.points.size(), 3u);
    EXPECT_EQ(plan.points[1].role, FLAG_VIA);
    EXPECT_EQ(plan.points[1].kind, SEL_CURSOR);
    EXPECT_EQ(plan.points[1].id, 31);
    EXPECT_EQ(plan.points[1].name, "Moved");
    EXPECT_EQ(plan.points[1].x, kGridVia2.x);
    const RouterLibRoute expected = routerlib_Combined(fixture.net.handle, {kGridStart, kGridVia2, kGridEnd}, -1, 1);
    EXPECT_EQ(plan.GetRouteLength(), expected.length);

    // An index past the list: nothing.
    plan.UpdateRoutePoint(3, moved);
    // Index 3 equals the size of the list, the first one out of range; the points and the route
    // both stay.
    EXPECT_EQ(plan.points.size(), 3u);
    EXPECT_EQ(plan.GetRouteLength(), expected.length);

    // (-1, -1): removed and computed again.
    testing::internal::CaptureStdout();
    plan.UpdateRoutePoint(1, nav_Point(FLAG_VIA, -1, -1));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nav_Describe(plan.points), "S500 D4500");
    EXPECT_EQ(plan.route.viaCount, 0);
    EXPECT_EQ(plan.GetRouteLength(), routerlib_Combined(fixture.net.handle, {kGridStart, kGridEnd}, -1, 1).length);
    // Leaving out a via point must not make the route longer. Equal is allowed, since the via
    // point may have been on the way.
    EXPECT_LE(plan.GetRouteLength(), withVia);
}

TEST(RoutePlanRoute, ReverseDrivesTheListTheOtherWay)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_VIA, kGridVia2),
                               nav_At(FLAG_DESTINATION, kGridEnd)}),
              1);
    EXPECT_EQ(nav_Describe(plan.points), "S500 V2000 V3500 D4500");
    // These three values are left over from the old direction. The link index and the way
    // descriptions would be wrong for the turned route, so the reversal has to drop them.
    plan.wayDescBuilt = 1;
    plan.sections.push_back(nav_Section(0, 3));
    plan.currentLink = 12;
    testing::internal::CaptureStdout();
    plan.ReverseRoute();
    testing::internal::GetCapturedStdout();
    // The roles change with the order: the old destination at 4500 is now the start and the old
    // start at 500 the destination.
    EXPECT_EQ(nav_Describe(plan.points), "S4500 V3500 V2000 D500");
    EXPECT_EQ(plan.currentLink, -1);
    EXPECT_EQ(plan.wayDescBuilt, 0);
    EXPECT_TRUE(plan.sections.empty());
    // Computed from the turned points and not taken from the forward route, whose length need not
    // be the same the other way.
    const RouterLibRoute expected = routerlib_Combined(fixture.net.handle, {kGridEnd, kGridVia2, kGridVia1, kGridStart}, -1, 1);
    EXPECT_EQ(plan.GetRouteLength(), expected.length);
    EXPECT_EQ(plan.route.viaCount, 2);
    // Saved as the travel mode's current route, in the new order.
    ASSERT_EQ(nav_Calls().savedRoutes.size(), 1u);
    EXPECT_EQ(nav_Describe(nav_Calls().savedRoutes[0]), "S4500 V3500 V2000 D500");

    // An incomplete list is left alone.
    CRoutePlan incomplete;
    incomplete.InsertRoutePoint(nav_Point(FLAG_START, 1, 0));
    incomplete.InsertRoutePoint(nav_Point(FLAG_VIA, 2, 0));
    incomplete.ReverseRoute();
    EXPECT_EQ(nav_Describe(incomplete.points), "S1 V2");
    // Still the one save from before. Making a bare plan does not reset the recorded calls, so a
    // save for the incomplete list would be counted here.
    EXPECT_EQ(nav_Calls().savedRoutes.size(), 1u);
}

// Every via point must have given exactly one doubled link.
TEST(RoutePlanRoute, ViaLinkCheck)
{
    // The number of points includes start and destination, so 4 points mean two via points.
    struct Case {
        std::vector<int32_t> links;
        size_t points;
        bool passes;
    };
    // Equal neighbours are counted against the via points. 4 5 5 6 has one pair and passes with 3
    // points, but fails with 4. 4 4 4 counts as two pairs and passes with 4 points, while 4 4 5 5
    // has one pair too many for 3. With 2 points there is no via point, and even 4 4 passes.
    for (const Case& c : {Case{{4, 5, 6}, 2, true}, Case{{4, 4}, 2, true}, Case{{4, 5, 5, 6}, 3, true},
                          Case{{4, 5, 6}, 3, false}, Case{{4, 4, 5, 5}, 3, false}, Case{{4, 4, 4}, 4, true},
                          Case{{4, 5, 5, 6, 7, 7}, 4, true}, Case{{4, 5, 5, 6}, 4, false}, Case{{}, 3, false}}) {
        ROUTERESULT r;
        r.linkCount = static_cast<int32_t>(c.links.size());
        // The record only borrows the case's vector, so it must not be given to route_Free or
        // route_Release, which are meant for arrays it owns.
        r.linkIds = const_cast<int32_t*>(c.links.data());
        EXPECT_EQ(route_ViaLinksPass(r, c.points), c.passes) << c.links.size() << " links, " << c.points;
    }
    // Computed routes: a via point on the start's own link, two via points
    // on one link.
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    // The start at 200 and the via point at 700 both lie on the link from 0 to 1000.
    EXPECT_EQ(fixture.Compute({nav_Point(FLAG_START, 200, 0), nav_Point(FLAG_VIA, 700, 0),
                               nav_Point(FLAG_DESTINATION, 4500, 4000)}),
              1);
    // Emptied first; otherwise the next points would be added to the old list, whose via point
    // would stay in the route.
    fixture.plan->ClearRoutePlan();
    // The via points at 2100 and 2800 share the link from 2000 to 3000, and both must still be
    // counted.
    EXPECT_EQ(fixture.Compute({nav_Point(FLAG_START, 500, 4000), nav_Point(FLAG_VIA, 2100, 0),
                               nav_Point(FLAG_VIA, 2800, 0), nav_Point(FLAG_DESTINATION, 4500, 3000)}),
              1);
    EXPECT_EQ(fixture.plan->route.viaCount, 2);
}

// A road broken in its middle, joined by a loop far off the leg: the
// corridor of leg option 1 misses the loop, the square of option 0 holds
// it, and the plan asks again with 0.
TEST(RoutePlanRoute, RetriedWithoutTheCorridor)
{
    // Two meshes of 100 m streets, dense enough for the near areas to stop
    // growing at once, joined only by a loop 20 km north of the leg.
    roadnet::Network model = routerlib_Grid(51, 26, 100);
    // The west mesh covers x from 0 to 5000 and this one x from 15000 to 20000, which leaves a gap
    // of 10000 without any road.
    const roadnet::Network east = routerlib_Grid(51, 26, 100, false, 15000, 0);
    model.links.insert(model.links.end(), east.links.begin(), east.links.end());
    model.tileSize = 2000;
    const auto add = [&](roadnet::Point a, roadnet::Point b) {
        roadnet::Link l;
        l.shape = {a, b};
        l.roadType = 2;
        l.linkClass = 0;
        model.links.push_back(l);
    };
    // The loop must begin and end exactly on mesh corners to be joined to them: (0, 2500) is the
    // west mesh's upper left corner, and (20000, 2500) the east mesh's upper right one, from 15000
    // + 50 * 100.
    add({0, 2500}, {0, 20000});
    add({0, 20000}, {20000, 20000});
    add({20000, 20000}, {20000, 2500});
    PlanOnNetwork fixture(model);
    // The middle of a 100 unit street in the west mesh; the target at 18050 lies in the same way
    // in the east mesh.
    const POINT from = {2050, 0};
    const POINT to = {18050, 0};
    // Asks the router directly with both options first. Only when option 1 finds nothing and
    // option 0 finds a route does the plan's success below prove that it tried a second time.
    const RouterLibRoute corridor = routerlib_Combined(fixture.net.handle, {from, to}, -1, 1);
    const RouterLibRoute square = routerlib_Combined(fixture.net.handle, {from, to}, -1, 0);
    ASSERT_EQ(corridor.result, 0);
    ASSERT_EQ(square.result, 1);
    EXPECT_EQ(fixture.Compute({nav_Point(FLAG_START, from.x, from.y), nav_Point(FLAG_DESTINATION, to.x, to.y)}), 1);
    EXPECT_EQ(fixture.plan->GetRouteLength(), square.length);
}

// A computation before the network is loaded waits for the loading thread,
// then takes the handle it left.
TEST(RoutePlanRoute, WaitsForTheNetworkLoad)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    // Takes back what the fixture filled in, so the plan looks as it does before the load has
    // finished.
    plan.loadedHandle = 0;
    plan.networkLoaded = 0;
    struct Load {
        CRoutePlan* plan;
        int32_t handle;
    };
    // Static because the thread function captures nothing, as a plain function pointer requires,
    // and so can reach only static data.
    static Load load;
    load = {&plan, fixture.net.handle};
    // Started in the network loader's own slot, so that the plan meets it where the real loading
    // thread would be.
    ASSERT_EQ(create_thread_in_slot(NETWORK_LOAD_SLOT, PRIORITY_NETWORK_LOAD,
                                    [](void*) -> void* {
                                        // Long enough for Compute to begin while the network still
                                        // counts as not loaded.
                                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                        // The handle is stored before the flag, since the flag is
                                        // what tells the plan that the handle can be used.
                                        load.plan->loadedHandle = load.handle;
                                        load.plan->networkLoaded = 1;
                                        return nullptr;
                                    },
                                    nullptr),
              0);
    EXPECT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_DESTINATION, kGridEnd)}), 1);
    // The plan had handle 0 when Compute was called, so this value can only come from the thread.
    EXPECT_EQ(plan.routerHandle, fixture.net.handle);
    EXPECT_GT(plan.GetRouteLength(), 0);
    detach_thread_in_slot(NETWORK_LOAD_SLOT);
    cancel_thread_in_slot(NETWORK_LOAD_SLOT);
}

TEST(RoutePlanRoute, ComputedIntoASeparateRecord)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_DESTINATION, kGridEnd)}), 1);
    const int32_t own = plan.GetRouteLength();
    // A marker: the separate computation must leave it alone, while ReplaceRoute further down
    // resets it to -1.
    plan.currentLink = 5;
    // The kinds are not looked at, the list is not changed, the plan's
    // route stays.
    const std::vector<SELECTEDLOCATION> list = {nav_At(FLAG_VIA, kGridVia1), nav_At(FLAG_VIA, kGridVia2), nav_At(FLAG_VIA, kGridStart)};
    ROUTERESULT other;
    testing::internal::CaptureStdout();
    EXPECT_EQ(plan.CalculateRouteInto(list, &other), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(other.totalLength, routerlib_Combined(fixture.net.handle, {kGridVia1, kGridVia2, kGridStart}, -1, 1).length);
    // Only the order decides: of the three points, all marked as via points, the first acts as
    // start and the last as destination.
    EXPECT_EQ(other.viaCount, 1);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(plan.currentLink, 5);
    EXPECT_EQ(plan.GetRouteLength(), own);

    // No route: the record is freed, its arrays released.
    const std::vector<SELECTEDLOCATION> nowhere = {nav_At(FLAG_START, kGridStart), nav_Point(FLAG_DESTINATION, 90000000, 0)};
    // The record still holds the route of the first call, so this also checks that a failed
    // computation releases what was there before.
    EXPECT_EQ(plan.CalculateRouteInto(nowhere, &other), 0);
    EXPECT_EQ(other.linkCount, 0);
    EXPECT_EQ(other.totalLength, 0);
    EXPECT_EQ(other.linkIds, nullptr);
    EXPECT_EQ(other.startPointCounts, nullptr);

    // Taken over as the route: the points and every array, but no way
    // descriptions; the record given owns nothing afterwards.
    testing::internal::CaptureStdout();
    ASSERT_EQ(plan.CalculateRouteInto(list, &other), 1);
    testing::internal::GetCapturedStdout();
    // Added by hand so that there are way descriptions which the replacement must not carry over
    // into the plan.
    other.wayDescs = new ROUTESECTION[2];
    other.wayDescCount = 2;
    // Noted before the call, because ReplaceRoute empties the record it is given.
    int32_t* ids = other.linkIds;
    const int32_t length = other.totalLength;
    plan.ReplaceRoute(list, &other);
    // The same address shows that the array was handed over and not copied. From here the plan
    // owns it, and the null in the other record keeps it from being released twice.
    EXPECT_EQ(plan.route.linkIds, ids);
    EXPECT_EQ(plan.GetRouteLength(), length);
    EXPECT_EQ(plan.route.wayDescs, nullptr);
    EXPECT_EQ(plan.route.wayDescCount, 0);
    EXPECT_EQ(plan.points.size(), 3u);
    EXPECT_EQ(plan.currentLink, -1);
    EXPECT_EQ(other.linkIds, nullptr);
    EXPECT_EQ(other.linkCount, 0);
}

// Clearing drops the route, the points, the descriptions and the callbacks'
// use case; destruction closes the router and destroys the log generator.
TEST(RoutePlanRoute, ClearAndDestroy)
{
    PlanOnNetwork fixture(routerlib_Grid(6, 5));
    CRoutePlan& plan = *fixture.plan;
    ASSERT_EQ(fixture.Compute({nav_At(FLAG_START, kGridStart), nav_At(FLAG_DESTINATION, kGridEnd)}), 1);
    // Everything that clearing must reset is first given a value, so that a field left out would
    // show.
    plan.sections.push_back(nav_Section(0, 3));
    plan.wayDescBuilt = 1;
    // These two are globals and not part of the plan, so clearing one plan resets them for
    // whichever code uses the callbacks next.
    g_callbackUseCase = 12;
    g_callbackRequests = 30;
    plan.ClearRoutePlan();
    EXPECT_TRUE(plan.points.empty());
    EXPECT_EQ(plan.GetRouteLength(), 0);
    EXPECT_EQ(plan.route.linkIds, nullptr);
    EXPECT_TRUE(plan.sections.empty());
    EXPECT_EQ(plan.wayDescBuilt, 0);
    EXPECT_EQ(g_callbackUseCase, 0);
    EXPECT_EQ(g_callbackRequests, 0);
    // A freed record keeps its time.
    ROUTERESULT r;
    // This record has no arrays, so freeing it only touches the numbers: the length goes to 0 and
    // the time stays 9.
    r.totalLength = 5;
    r.totalTime = 9;
    route_Free(r);
    EXPECT_EQ(r.totalLength, 0);
    EXPECT_EQ(r.totalTime, 9);
    // Freeing an already freed record is allowed, and again leaves the time at whatever it was,
    // here 4.
    r.totalTime = 4;
    route_Free(r);
    EXPECT_EQ(r.totalTime, 4);

    // The router must exist now, or its being null at the end would prove nothing.
    ASSERT_NE(g_router, nullptr);
    const int32_t ids[] = {1};
    // Creates the log generator from a single link id; the other arrays are null with count 0.
    ASSERT_EQ(LOGGEN_InitRoute(ids, 1, nullptr, 0, nullptr, 0), 1);
    // Destroys only the plan. The fixture's network and phrases live on, so the two null globals
    // are the work of the plan's destructor.
    fixture.plan.reset();
    EXPECT_EQ(g_pLogGenerator, nullptr);
    EXPECT_EQ(g_router, nullptr);
}

}  // namespace
