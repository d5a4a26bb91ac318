// The router interface over written networks: the open and its base path,
// the handle, single and combined routes with their copies, the heading
// check, legs without route and points that cannot be attached, the
// settings, the network queries and the forwarded way descriptions.
#include "road/router/tests/router_lib_test_support.h"
#include "road/router/utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Grid points: the middles of links and a crossing.
constexpr POINT kBottomLeft = {500, 0};
// The middle of the vertical link at x = 2000 between y = 2000 and y = 3000. As a via point it
// lies inside a link, not on a crossing, so a combined route lists that link twice: once as the
// end of one leg and once as the start of the next.
constexpr POINT kMiddle = {2000, 2500};
// The middle of the last link in the top row of the 6 by 5 grid, whose crossings run from x = 0 to
// 5000 and from y = 0 to 4000. In a smaller grid the point is not on a link.
constexpr POINT kTopRight = {4500, 4000};
// The middle of a vertical link on the grid's right edge, between y = 1000 and y = 2000.
constexpr POINT kRight = {5000, 1500};
// Far outside every network of these tests: no link within reach.
constexpr POINT kNowhere = {90000000, 90000000};

// Returns the lines of text that contain part anywhere, in their order and without the line break.
// A last line without a break counts too. The tests compare the number of hits with the number of
// links, so part has to be a piece that the output writes once per link.
std::vector<std::string> linesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

// Checks what the same network gives on a second open. The base path hands out the open router
// with its old handle, while the path with the extension loads again and makes the old handle
// stale. Both kinds of coordinates are run, because the geographic flag has to come back from each
// open.
TEST(RouterLibOpen, BasePathHandleAndReopen)
{
    for (bool geographic : {false, true}) {
        const roadnet::Network model = geographic ? routerlib_Grid(6, 5, 12700, true, 7000000, 45000000)
                                                  : routerlib_Grid(6, 5);
        // The helper writes the model to disk and opens it, so the fields compared below are what
        // the first open reported.
        RouterLibNetwork net(model);
        ASSERT_EQ(net.opened, 1);
        EXPECT_NE(net.handle, 0);
        EXPECT_EQ(net.linkCount, static_cast<int32_t>(model.links.size()));
        EXPECT_EQ(net.geographic, geographic ? 1 : 0);
        ASSERT_NE(g_router, nullptr);
        EXPECT_EQ(std::string(g_router->GetPath()), net.base());

        // The open router's own base path hands it out again, with its
        // link count and geographic flag.
        int32_t handle = -5;
        // The -5 is a value that no open reports here, so an output the call leaves unwritten
        // fails the comparison.
        int32_t links = -5;
        int32_t flag = -5;
        EXPECT_EQ(ROUTERLIB_Open(net.base().c_str(), &handle, &links, &flag, 4), 1);
        EXPECT_EQ(handle, net.handle);
        EXPECT_EQ(links, net.linkCount);
        EXPECT_EQ(flag, net.geographic);

        // The ".net" path again loads the network again under a new handle;
        // the old one is refused and closes nothing.
        testing::internal::CaptureStdout();
        // The open prints to standard output. Google Test allows one capture at a time, so each
        // CaptureStdout needs its GetCapturedStdout before the next capture starts, also where the
        // text is dropped.
        EXPECT_EQ(ROUTERLIB_Open(net.netPath().c_str(), &handle, &links, &flag, 4), 1);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(handle, net.handle);
        EXPECT_NE(handle, 0);
        EXPECT_EQ(links, net.linkCount);
        EXPECT_EQ(ROUTERLIB_SetTravelMode(net.handle, 3), ROUTERLIB_WRONG_HANDLE);
        // Closing a stale handle still gives 1. That it closed nothing shows two lines further
        // down, where the new handle is still accepted.
        EXPECT_EQ(ROUTERLIB_Close(net.handle), 1);
        EXPECT_EQ(ROUTERLIB_Close(0), 1);
        EXPECT_EQ(ROUTERLIB_SetTravelMode(handle, 3), 1);
        EXPECT_EQ(ROUTERLIB_Close(handle), 1);
        // The close with the current handle removes the router itself, so even the handle that was
        // valid a moment ago is refused afterwards.
        EXPECT_EQ(g_router, nullptr);
        EXPECT_EQ(ROUTERLIB_SetTravelMode(handle, 3), ROUTERLIB_WRONG_HANDLE);
    }
}

// Checks that the extension is cut by its place at the end and without regard to case. A ".net"
// inside a folder or inside the file name has to stay, or the companion files would be looked for
// under a wrong base path.
TEST(RouterLibOpen, OnlyAFinalNetExtensionIsCut)
{
    struct Case {
        std::string folder, name, extension;
    };
    // The third case is the strictest: for "europe.net.Net" only the last four characters may go,
    // which leaves "europe.net" as the base. The first has ".net" at the start of a longer folder
    // extension, the second as a whole folder extension beside an upper case file extension.
    for (const Case& c : {Case{"maps/my.network", "europe", ".net"}, Case{"maps/my.net", "EUROPE", ".NET"},
                          Case{"maps/x.net.d", "europe.net", ".Net"}}) {
        RouterTempDir dir;
        const std::string base = dir / (c.folder + "/" + c.name);
        ASSERT_EQ(roadnet::Write(routerlib_Grid(3, 3), base, nullptr), "");
        const std::string path = base + c.extension;
        // Only the ".net" file gets the other spelling; its companions keep the names they were
        // written with. In the first case old and new name are equal and the rename changes
        // nothing.
        std::filesystem::rename(base + ".net", path);
        int32_t handle = 0;
        int32_t links = 0;
        int32_t geographic = 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(ROUTERLIB_Open(path.c_str(), &handle, &links, &geographic, 4), 1) << path;
        testing::internal::GetCapturedStdout();
        ASSERT_NE(g_router, nullptr);
        // The path kept by the router has lost the extension, and just that, whatever its case
        // was.
        EXPECT_EQ(std::string(g_router->GetPath()), base) << path;
        // Every companion file was found: the network has its links.
        EXPECT_EQ(links, 12) << path;
        EXPECT_EQ(ROUTERLIB_Close(handle), 1);
    }
}

// Checks the failed open on both levels: the interface function turns it into 0 with zeroed
// outputs, the router object reports the reason as its own code. A failed open also costs the
// router that was open before.
TEST(RouterLibOpen, AMissingNetworkOpensNothing)
{
    RouterLibNetwork net(routerlib_Grid(3, 3));
    ASSERT_EQ(net.opened, 1);
    // The outputs start at 9 so that the zeros below can only come from the call.
    int32_t handle = 9;
    int32_t links = 9;
    int32_t geographic = 9;
    const std::string missing = net.base() + "-missing.net";
    EXPECT_EQ(ROUTERLIB_Open(missing.c_str(), &handle, &links, &geographic, 4), 0);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(links, 0);
    EXPECT_EQ(geographic, 0);
    // The other path replaced the open router.
    EXPECT_EQ(g_router, nullptr);
    // The handle of the network opened first is stale now, although it was never closed.
    EXPECT_EQ(ROUTERLIB_SetRouteType(net.handle, 1), ROUTERLIB_WRONG_HANDLE);

    // The router object alone: a path that cannot be read is -2.
    CRouterLib router;
    EXPECT_EQ(router.Open(missing.c_str(), &links, &geographic, 4), ROUTERLIB_OPEN_NO_FILE);
    // The object's Close is stricter than the interface function. With its own handle set to 4, a
    // Close with 5 gives 0, whereas ROUTERLIB_Close answers 1 for a handle that does not match.
    EXPECT_EQ(router.Close(0), 1);
    router.SetHandle(4);
    EXPECT_EQ(router.Close(5), 0);
}

// Every function with handle 0 and with a stale handle: -1, and only the
// outputs zeroed before the test are touched.
TEST(RouterLibHandle, EveryFunctionRefusesAWrongHandle)
{
    RouterLibNetwork net(routerlib_Grid(3, 3));
    ASSERT_EQ(net.opened, 1);
    // A handle that differs from the open one, as a caller would hold it after a reopen. Together
    // with 0 it covers both ways of being wrong.
    const int32_t stale = net.handle + 1000;
    for (int32_t h : {0, stale}) {
        const POINT points[] = {kBottomLeft, {1500, 2000}};
        // Every output starts at 5, so a cleared output (0) can be told from one that was left
        // alone (5).
        int32_t length = 5, time = 5, reserved = 5, links = 5;
        // Two points make one leg, so only the first element of each array belongs to the request.
        // The second is there to show a write past the legs.
        int16_t starts[2] = {5, 5};
        int16_t ends[2] = {5, 5};
        EXPECT_EQ(ROUTERLIB_CalculateRoute(h, points, 2, &length, &time, &reserved, &links, 0, starts, ends, -1, 0),
                  ROUTERLIB_WRONG_HANDLE);
        // The route functions that take a heading clear the link count and the counts per leg
        // before they refuse the handle, but leave length, time and reserved as they were. A
        // caller that sizes its buffers by the link count therefore gets 0.
        EXPECT_EQ(links, 0);
        EXPECT_EQ(starts[0], 0);
        EXPECT_EQ(ends[0], 0);
        EXPECT_EQ(length, 5);
        EXPECT_EQ(time, 5);
        EXPECT_EQ(reserved, 5);
        links = 5;
        // The call before has zeroed some of these, so they are set again; otherwise the next
        // checks would pass on old zeros.
        starts[0] = ends[0] = starts[1] = ends[1] = 5;
        EXPECT_EQ(ROUTERLIB_CalculateCombRoute(h, points, 2, &length, &time, &reserved, &links, 0, starts, ends, -1,
                                               0),
                  ROUTERLIB_WRONG_HANDLE);
        EXPECT_EQ(links, 0);
        EXPECT_EQ(starts[0], 0);
        EXPECT_EQ(ends[0], 0);
        // One leg, one cleared entry: the element behind it keeps its 5.
        EXPECT_EQ(starts[1], 5);
        links = 5;
        starts[0] = 5;
        EXPECT_EQ(ROUTERLIB_CalculateRouteWithoutHeading(h, points, 2, &length, &time, &reserved, &links, 0, starts,
                                                         ends, 0),
                  ROUTERLIB_WRONG_HANDLE);
        // Unlike the two functions above, this one and the recalculation below do not touch the
        // link count when the handle is wrong.
        EXPECT_EQ(links, 5);
        EXPECT_EQ(ROUTERLIB_RecalculateRoute(h, nullptr, points, 2, &length, &time, &reserved, &links, 0, starts,
                                             ends, 0),
                  ROUTERLIB_WRONG_HANDLE);
        EXPECT_EQ(links, 5);
        POINT attachment = {5, 5};
        int32_t link = 5;
        reserved = 5;
        EXPECT_EQ(ROUTERLIB_LocatePoint(h, 500, 0, &reserved, &attachment, &link), ROUTERLIB_WRONG_HANDLE);
        // Locating a point clears the reserved value and the link number before the handle is
        // checked; the attachment point stays at 5.
        EXPECT_EQ(reserved, 0);
        EXPECT_EQ(link, 0);
        EXPECT_EQ(attachment.x, 5);

        // Small but real buffers for the calls below, so that a refusal comes from the handle and
        // not from a missing argument.
        int32_t ids[2] = {1, 2};
        int16_t values[2] = {5, 5};
        int16_t count = 2;
        int16_t count16 = 5;
        int32_t radius = 5;
        POINT shape[4] = {};
        ROUTESECTION records[2];
        uint8_t bytes[2] = {};
        int32_t* successorPointers[2] = {ids, ids};
        uint8_t* classPointers[2] = {bytes, bytes};
        int16_t order[2] = {};
        // The elements of a braced list are evaluated from left to right, so the position in this
        // list is the function number in the failure message: 0 is ROUTERLIB_GetRouteResult, 11 is
        // ROUTERLIB_SetTravelMode. New functions are best added at the end to keep the numbers.
        const std::vector<int16_t> refused = {
            ROUTERLIB_GetRouteResult(h, ids, ids, ids, shape, shape, bytes, nullptr, bytes),
            ROUTERLIB_GetCombRouteResult(h, ids, ids, ids, nullptr, nullptr, bytes, nullptr, bytes, bytes, nullptr),
            ROUTERLIB_OrderViaPoints(h, 2, points, 0, order),
            ROUTERLIB_BuildWayDescription(h, 2, ids, ids, ids, bytes, successorPointers, bytes, bytes,
                                          classPointers),
            ROUTERLIB_GetWayDescCount(h, 0, 1, &count16, &count16),
            ROUTERLIB_GetWayDescriptions(h, records, &count16),
            ROUTERLIB_ResetWayDescription(h),
            ROUTERLIB_SetDirectionAngle(h, 0, 10),
            ROUTERLIB_SetSplitAngles(h, 113, 248),
            ROUTERLIB_SetLinkNameCallback(h, nullptr),
            ROUTERLIB_SetNameCallback(h, nullptr),
            ROUTERLIB_SetTravelMode(h, 3),
            ROUTERLIB_SetRouteType(h, 1),
            ROUTERLIB_SetRouteLevel(h, 1),
            ROUTERLIB_SetSearchRadius(h, 200),
            ROUTERLIB_GetSearchRadius(h, &radius),
            ROUTERLIB_SetProgressCallback(h, nullptr),
            ROUTERLIB_SetCancelCallback(h, nullptr),
            ROUTERLIB_SetLinkAttributeCallback(h, nullptr),
            ROUTERLIB_SetAreaQueryCallback(h, nullptr),
            ROUTERLIB_SetShapeCallback(h, nullptr),
            ROUTERLIB_AddAvoidedRoads(h, 2, ids),
            ROUTERLIB_RemoveAvoidedRoads(h, 2, ids),
            ROUTERLIB_SetRoadClassRestriction(h, 3, 0),
            ROUTERLIB_SetRoadClassSpeed(h, 1, 20),
            ROUTERLIB_GetRoadClassSpeed(h, 1, values),
            ROUTERLIB_GetActiveRoadClasses(h, &count16, values),
            ROUTERLIB_SetTileOption(h, 1, 2),
            ROUTERLIB_GetLinkShape(h, 1, shape, &count),
            ROUTERLIB_FindLinksNearPoint(h, 500, 0, 100, &count, ids),
            ROUTERLIB_GetAdjacentLinks(h, 1, ids, &count16, ids),
            ROUTERLIB_GetLinkAttributes(h, 2, ids, 2, values),
        };
        for (size_t i = 0; i < refused.size(); ++i) {
            EXPECT_EQ(refused[i], ROUTERLIB_WRONG_HANDLE) << "function " << i << " handle " << h;
        }
        // These three were handed to functions in the list that would write or read them; they
        // still have their starting values.
        EXPECT_EQ(radius, 5);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(values[0], 5);
        // Closing is the one function that answers 1 for a wrong handle. The check after the loop
        // shows that it left the open router in place.
        EXPECT_EQ(ROUTERLIB_Close(h), 1);
    }
    // The open router is still there.
    EXPECT_EQ(ROUTERLIB_SetTravelMode(net.handle, 3), 1);
}

// Checks what is refused before any route is searched: fewer than two points give 0, a heading
// outside -1 to 360 gives ROUTERLIB_BAD_HEADING. Single and combined requests have to agree.
TEST(RouterLibRoutes, CountAndHeadingChecks)
{
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    EXPECT_EQ(routerlib_Single(net.handle, {kBottomLeft}).result, 0);
    EXPECT_EQ(routerlib_Combined(net.handle, {kBottomLeft}).result, 0);
    struct Heading {
        int16_t heading;
        int16_t result;
    };
    // Both ends of the range with their neighbours: 360 and -1 are the last accepted values, 361
    // and -2 the first refused ones. -1 stands for no heading, and -32768 is the smallest value
    // the type holds.
    for (const Heading& h : {Heading{360, 1}, Heading{0, 1}, Heading{-1, 1}, Heading{361, ROUTERLIB_BAD_HEADING},
                             Heading{-2, ROUTERLIB_BAD_HEADING}, Heading{-32768, ROUTERLIB_BAD_HEADING}}) {
        const RouterLibRoute single = routerlib_Single(net.handle, {kBottomLeft, kTopRight}, h.heading);
        EXPECT_EQ(single.result, h.result) << h.heading;
        const RouterLibRoute combined = routerlib_Combined(net.handle, {kBottomLeft, kMiddle, kTopRight}, h.heading);
        EXPECT_EQ(combined.result, h.result) << h.heading;
        // Links are reported and can be copied exactly when the heading was accepted, so a refusal
        // never leaves a count that would make the caller fetch a route.
        EXPECT_EQ(combined.linkCount > 0, h.result == 1) << h.heading;
        EXPECT_EQ(combined.copied, h.result == 1 ? 1 : 0) << h.heading;
    }
}

// With a heading the route's trail attributes are written: the header and
// per link its road type, then per link its difficulty.
TEST(RouterLibRoutes, AHeadingWritesTheTrailAttributes)
{
    roadnet::Network model = routerlib_Grid(6, 5);
    for (size_t i = 0; i < model.links.size(); ++i) {
        // The difficulties repeat 0, 1, 2, 3, 4 over the links in input order, so neighbouring
        // input links differ and a value printed for the wrong link is likely to show.
        model.links[i].difficulty = static_cast<uint8_t>(i % 5);
    }
    RouterLibNetwork net(model);
    ASSERT_EQ(net.opened, 1);
    std::string printed;
    // The helper hands back what the calculation printed. The trail attributes go to standard
    // output only, not into the route's result.
    const RouterLibRoute r = routerlib_Single(net.handle, {kBottomLeft, kTopRight}, 45, &printed);
    ASSERT_EQ(r.result, 1);
    ASSERT_GT(r.linkCount, 2);
    EXPECT_EQ(linesWith(printed, "Trail segment attributes ").size(), 1u);
    const std::vector<std::string> classes = linesWith(printed, " road/trail class : ");
    const std::vector<std::string> difficulties = linesWith(printed, " Trail difficulty : ");
    ASSERT_EQ(classes.size(), r.links.size());
    ASSERT_EQ(difficulties.size(), r.links.size());
    for (size_t i = 0; i < r.links.size(); ++i) {
        // Link numbers in a route start at 1 and follow the written order, which differs from the
        // model's. linksByNumber leads from a number back to the model's index, so link number 7
        // is found at position 6.
        const size_t input = static_cast<size_t>(net.layout().linksByNumber[static_cast<size_t>(r.links[i]) - 1]);
        // The output keeps the order of the route, so line i belongs to link i. The links of the
        // test grid have road type 2.
        EXPECT_EQ(classes[i], std::to_string(r.links[i]) + " road/trail class : 2");
        EXPECT_EQ(difficulties[i],
                  std::to_string(r.links[i]) + " Trail difficulty : " + std::to_string(model.links[input].difficulty));
    }
    // The difficulties follow the road types in the output.
    EXPECT_LT(printed.find(classes.back()), printed.find(difficulties.front()));
    // Without a heading nothing is written.
    routerlib_Single(net.handle, {kBottomLeft, kTopRight}, -1, &printed);
    EXPECT_TRUE(linesWith(printed, "Trail segment attributes").empty());
    // A point that cannot be attached ends the request before the lines.
    const RouterLibRoute none = routerlib_Single(net.handle, {kNowhere, kTopRight}, 45, &printed);
    // The heading of 45 is valid here, so the result comes from the start point and not from the
    // heading check.
    EXPECT_EQ(none.result, ROUTE_NO_ATTACHMENT);
    EXPECT_TRUE(linesWith(printed, "Trail segment attributes").empty());
}

// The combined route equals its legs asked one by one: the totals their
// sums, the links one list after the other (the via point's link twice in
// a row), the end pieces leg by leg, the kinds and successors alike.
TEST(RouterLibRoutes, CombinedRouteIsItsLegs)
{
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    // One request with one via point and two with two. The third runs from the top right back to
    // the left edge, so the legs are also checked against the direction in which the points were
    // numbered.
    const std::vector<std::vector<POINT>> requests = {{kBottomLeft, kMiddle, kTopRight},
                                                      {kBottomLeft, kMiddle, kTopRight, kRight},
                                                      {kTopRight, {3000, 500}, kBottomLeft, {0, 3500}}};
    for (const std::vector<POINT>& points : requests) {
        const RouterLibRoute combined = routerlib_Combined(net.handle, points);
        ASSERT_EQ(combined.result, 1);
        ASSERT_EQ(combined.copied, 1);
        // From here on the expected values are built up leg by leg from single routes. Only the
        // totals and the joined lists are compared after the loop; the end pieces are compared
        // inside it, since the combined route keeps them per leg.
        int32_t length = 0;
        int32_t time = 0;
        std::vector<int32_t> links;
        std::vector<uint8_t> kinds;
        std::vector<std::vector<int32_t>> successors;
        for (size_t leg = 0; leg + 1 < points.size(); ++leg) {
            // Each single request replaces the route stored in the router. The combined result
            // above has to be copied out already, which the helper did.
            const RouterLibRoute single = routerlib_Single(net.handle, {points[leg], points[leg + 1]});
            ASSERT_EQ(single.result, 1);
            length += single.length;
            time += single.time;
            links.insert(links.end(), single.links.begin(), single.links.end());
            kinds.insert(kinds.end(), single.kinds.begin(), single.kinds.end());
            successors.insert(successors.end(), single.successors.begin(), single.successors.end());
            // A single route has one leg, so its counts are always at index 0, while the combined
            // route has them at the leg's index.
            EXPECT_EQ(combined.startCounts[leg], single.startCounts[0]) << leg;
            EXPECT_EQ(combined.endCounts[leg], single.endCounts[0]) << leg;
            EXPECT_EQ(combined.startShapes[leg].size(), single.startShapes[0].size());
            // The loop stops at the shorter of the two lists, so a difference in length is
            // reported by the check above and does not lead to a read past the end.
            for (size_t k = 0; k < single.startShapes[0].size() && k < combined.startShapes[leg].size(); ++k) {
                EXPECT_TRUE(SamePoint(combined.startShapes[leg][k], single.startShapes[0][k]));
            }
            for (size_t k = 0; k < single.endShapes[0].size() && k < combined.endShapes[leg].size(); ++k) {
                EXPECT_TRUE(SamePoint(combined.endShapes[leg][k], single.endShapes[0][k]));
            }
            // The leg's end piece reaches its end point.
            ASSERT_FALSE(combined.endShapes[leg].empty());
            // The points of these requests lie exactly on links, so the point where the leg is
            // attached is the requested point itself.
            EXPECT_TRUE(SamePoint(combined.endShapes[leg].back(), points[leg + 1]));
        }
        EXPECT_EQ(combined.length, length);
        EXPECT_EQ(combined.time, time);
        EXPECT_EQ(combined.links, links);
        EXPECT_EQ(combined.kinds, kinds);
        EXPECT_EQ(combined.linkCount, static_cast<int32_t>(links.size()));
        // The lengths per link add up to the total, which means that the first and last link of a
        // leg count only with the part that is driven.
        int32_t sum = 0;
        for (int32_t l : combined.lengths) {
            sum += l;
        }
        EXPECT_EQ(sum, combined.length);
        // Counts equal neighbours in the list. Within a leg no link follows itself, so each pair
        // marks a via point: four points have two via points and give two pairs.
        int32_t doubled = 0;
        for (size_t i = 0; i + 1 < links.size(); ++i) {
            doubled += links[i] == links[i + 1] ? 1 : 0;
        }
        EXPECT_EQ(doubled, static_cast<int32_t>(points.size()) - 2);
        // Successors and their classes stand for links 0 to n - 2; each
        // leg's last link has its successors in the combined copy.
        for (size_t i = 0; i + 1 < links.size(); ++i) {
            // For every link but the last of the whole route there are as many classes as
            // successors, and at least one successor, since a further link follows.
            EXPECT_EQ(combined.successors[i].size(), combined.successorClasses[i].size());
            EXPECT_FALSE(combined.successors[i].empty()) << i;
        }
        // A link's road class is its road type.
        EXPECT_TRUE(std::all_of(combined.classes.begin(), combined.classes.end(), [](uint8_t c) { return c == 2; }));
    }
}

// Checks that a combined request is all or nothing: if one leg fails, the legs already found are
// not handed out either, and totals and counts per leg are back at 0.
TEST(RouterLibRoutes, ALegWithoutRouteOrAnUnattachablePointLeavesNoRoute)
{
    // Two streets that never meet.
    roadnet::Network model = routerlib_Grid(5, 1);
    // The second street has the same shape as the first but lies at y = 3000. Nothing links the
    // two, so every leg from one to the other is without a route.
    const roadnet::Network other = routerlib_Grid(5, 1, 1000, false, 0, 3000);
    model.links.insert(model.links.end(), other.links.begin(), other.links.end());
    RouterLibNetwork net(model);
    ASSERT_EQ(net.opened, 1);
    // A route that works comes first. It shows that the network is usable, and it leaves a stored
    // route that the failing requests must not hand out.
    const RouterLibRoute ok = routerlib_Combined(net.handle, {{500, 0}, {2500, 0}, {3500, 0}});
    ASSERT_EQ(ok.result, 1);

    struct Case {
        std::vector<POINT> points;
        int16_t result;
    };
    // In the first case legs one and three could be driven and only the change of street in the
    // middle fails, which gives 0. The other three put the unreachable point first, in the middle
    // and last, with the same result code for each place.
    for (const Case& c : {Case{{{500, 0}, {2500, 0}, {1500, 3000}, {3500, 3000}}, 0},
                          Case{{kNowhere, {500, 0}, {2500, 0}}, ROUTE_NO_ATTACHMENT},
                          Case{{{500, 0}, kNowhere, {2500, 0}}, ROUTE_NO_ATTACHMENT},
                          Case{{{500, 0}, {1500, 0}, kNowhere}, ROUTE_NO_ATTACHMENT}}) {
        const RouterLibRoute r = routerlib_Combined(net.handle, c.points);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.length, 0);
        EXPECT_EQ(r.time, 0);
        EXPECT_EQ(r.linkCount, 0);
        EXPECT_EQ(r.copied, 0);
        for (int16_t count : r.endCounts) {
            EXPECT_EQ(count, 0);
        }
    }
}

// A refused heading after a route leaves nothing to copy: buffers sized
// for the refused request (no links) stay untouched, under the address
// sanitizer too.
TEST(RouterLibRoutes, ARefusedRequestLeavesNoEarlierRouteToCopy)
{
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    // Stores a route with many links. If a refusal left it in place, the copies below would write
    // these links into buffers that have no room for them.
    ASSERT_EQ(routerlib_Combined(net.handle, {kBottomLeft, kMiddle, kTopRight}).result, 1);
    // One heading above and one below the accepted range.
    for (int16_t heading : {int16_t{400}, int16_t{-10}}) {
        const POINT points[] = {kBottomLeft, kTopRight};
        // The 7 in the link count and in both arrays shows that the refusal itself writes the
        // zeros.
        int32_t length = 0, time = 0, reserved = 0, links = 7;
        int16_t starts[1] = {7};
        int16_t ends[1] = {7};
        EXPECT_EQ(ROUTERLIB_CalculateCombRoute(net.handle, points, 2, &length, &time, &reserved, &links, 0, starts,
                                               ends, heading, 0),
                  ROUTERLIB_BAD_HEADING);
        EXPECT_EQ(links, 0);
        EXPECT_EQ(starts[0], 0);
        EXPECT_EQ(ends[0], 0);
        // An array of length zero has a valid address but no element, so a single written value is
        // already out of bounds and is reported by the address sanitizer. These are the buffers a
        // caller gets when it sizes them by the link count of 0.
        auto linkBuffer = std::make_unique<int32_t[]>(0);
        auto kindBuffer = std::make_unique<uint8_t[]>(0);
        auto lineBuffer = std::make_unique<POINT[]>(0);
        // One leg, so one pointer for the start pieces and one for the end pieces; the same array
        // serves both.
        POINT* lines[1] = {lineBuffer.get()};
        // The copy answers 0 because no route is stored.
        EXPECT_EQ(ROUTERLIB_GetCombRouteResult(net.handle, linkBuffer.get(), linkBuffer.get(), linkBuffer.get(), lines,
                                               lines, kindBuffer.get(), nullptr, kindBuffer.get(), kindBuffer.get(),
                                               nullptr),
                  0);
    }
    // Fewer than two points and a wrong handle empty it too.
    ASSERT_EQ(routerlib_Combined(net.handle, {kBottomLeft, kTopRight}).result, 1);
    // The route made just before is gone, although the request with one point never got as far as
    // a search.
    EXPECT_EQ(routerlib_Combined(net.handle, {kBottomLeft}).copied, 0);
    // A new route is needed, since the request before emptied the store.
    ASSERT_EQ(routerlib_Combined(net.handle, {kBottomLeft, kTopRight}).result, 1);
    // The request is refused for its handle, yet the open router's stored route is emptied all the
    // same, as the copy with the valid handle shows next.
    EXPECT_EQ(routerlib_Combined(net.handle + 1, {kBottomLeft, kTopRight}).result, ROUTERLIB_WRONG_HANDLE);
    int32_t link = 0;
    EXPECT_EQ(ROUTERLIB_GetCombRouteResult(net.handle, &link, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              0);
}

// Checks which buffers may be left out. Most null buffers are skipped one by one, but the array of
// successor pointers is a switch: without it the copy ends after the kinds.
TEST(RouterLibRoutes, CopiesTakeTheBuffersThatAreGiven)
{
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    // The full copy is the reference for all partial copies below. Copying does not use up the
    // route, so it can be fetched again and again.
    const RouterLibRoute full = routerlib_Combined(net.handle, {kBottomLeft, kMiddle, kTopRight});
    ASSERT_EQ(full.result, 1);
    const size_t n = full.links.size();
    // Only the links.
    std::vector<int32_t> links(n, 0);
    EXPECT_EQ(ROUTERLIB_GetCombRouteResult(net.handle, links.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(links, full.links);
    // Without the successor array the kinds are copied and nothing after.
    std::vector<uint8_t> kinds(n, 0xAA);
    // 0xAA marks bytes that were not written. Links are checked against zeros above, as no link
    // has the number 0.
    std::vector<uint8_t> classes(n, 0xAA);
    std::vector<uint8_t> counts(n, 0xAA);
    EXPECT_EQ(ROUTERLIB_GetCombRouteResult(net.handle, nullptr, nullptr, nullptr, nullptr, nullptr, kinds.data(),
                                           nullptr, counts.data(), classes.data(), nullptr),
              1);
    EXPECT_EQ(kinds, full.kinds);
    // Classes and counts were given, but come after the successor array in the copy and therefore
    // stay at 0xAA.
    EXPECT_EQ(classes, std::vector<uint8_t>(n, 0xAA));
    EXPECT_EQ(counts, std::vector<uint8_t>(n, 0xAA));
    // With it: successor counts of links 0 to n - 2, the last link's left.
    std::vector<int32_t*> none(n, nullptr);
    // The array itself is given, its entries are all null. That is enough to turn on the copy of
    // counts and classes, while the lists of successors are skipped link by link.
    EXPECT_EQ(ROUTERLIB_GetCombRouteResult(net.handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           none.data(), counts.data(), classes.data(), nullptr),
              1);
    // The classes are filled for all n links, the counts only for the first n - 1.
    EXPECT_EQ(classes, full.classes);
    for (size_t i = 0; i + 1 < n; ++i) {
        EXPECT_EQ(counts[i], full.counts[i]);
    }
    // The last link has no link after it, so its count is never written. A caller has to set that
    // element itself before it reads the whole array.
    EXPECT_EQ(counts[n - 1], 0xAA);

    // The single route copies its one pair of end pieces the same way.
    const RouterLibRoute single = routerlib_Single(net.handle, {kBottomLeft, kTopRight});
    ASSERT_EQ(single.result, 1);
    std::vector<uint8_t> singleCounts(single.links.size(), 0xAA);
    std::vector<int32_t*> singleNone(single.links.size(), nullptr);
    // The same rule for the single route: pointers that are null, counts that are filled up to the
    // last link but one.
    EXPECT_EQ(ROUTERLIB_GetRouteResult(net.handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       singleNone.data(), singleCounts.data()),
              1);
    EXPECT_EQ(singleCounts.back(), 0xAA);
    // The start piece begins at the requested start, and the end piece finishes at the requested
    // end.
    EXPECT_EQ(single.startShapes[0].front().x, kBottomLeft.x);
    EXPECT_EQ(single.endShapes[0].back().x, kTopRight.x);
}

// Checks that a recalculation works on the points of the last calculated route. Links and points
// passed to it are not used, so a route has to be calculated first.
TEST(RouterLibRoutes, RecalculateUsesTheStoredPoints)
{
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    const RouterLibRoute first = routerlib_Single(net.handle, {kBottomLeft, kTopRight});
    ASSERT_EQ(first.result, 1);
    // Links and points that do not belong to the first route. If they were used, length and link
    // count would differ from those of the first request.
    const int32_t ignoredLinks[] = {99, 98};
    const POINT ignoredPoints[] = {kRight, kMiddle};
    int32_t length = 0, time = 0, reserved = 9, links = 0;
    int16_t start = 0, end = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ROUTERLIB_RecalculateRoute(net.handle, ignoredLinks, ignoredPoints, 2, &length, &time, &reserved, &links,
                                         0, &start, &end, 0),
              1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(length, first.length);
    EXPECT_EQ(links, first.linkCount);
    EXPECT_EQ(start, first.startCounts[0]);
    EXPECT_EQ(end, first.endCounts[0]);
    // The 9 set above has become 0, so the call writes this output too.
    EXPECT_EQ(reserved, 0);
}

// Checks how a free point is drawn to its nearest link and how a tour's points are put in order.
TEST(RouterLibPoints, LocateAndOrder)
{
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    int32_t reserved = 7;
    int32_t link = 7;
    POINT attachment = {};
    testing::internal::CaptureStdout();
    // The point lies 40 above the bottom row. Its attachment is the foot of the perpendicular on
    // that row, so x stays 1300 and y becomes 0.
    EXPECT_EQ(ROUTERLIB_LocatePoint(net.handle, 1300, 40, &reserved, &attachment, &link), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(attachment.x, 1300);
    EXPECT_EQ(attachment.y, 0);
    // The horizontal link (1000, 0) - (2000, 0) is the second link written.
    EXPECT_EQ(link, net.layout().linkNumbers[1]);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ROUTERLIB_LocatePoint(net.handle, kNowhere.x, kNowhere.y, &reserved, &attachment, &link),
              ROUTE_NO_ATTACHMENT);
    testing::internal::GetCapturedStdout();
    // A point without a link sets the link number to 0, although the call before had left a valid
    // one there.
    EXPECT_EQ(link, 0);

    // All points lie on the bottom row, but the second to fourth are not in driving order. First
    // and last are start and end.
    const POINT tour[] = {{0, 0}, {4000, 0}, {1000, 0}, {3000, 0}, {5000, 0}};
    int16_t order[5] = {};
    EXPECT_EQ(ROUTERLIB_OrderViaPoints(net.handle, 5, tour, 0, order), 1);
    // The result holds indices into the tour. Five entries that form a set of five different
    // values mean that no point is left out or taken twice.
    EXPECT_EQ(std::set<int16_t>(order, order + 5), (std::set<int16_t>{0, 1, 2, 3, 4}));
    // Start and end keep their places; only the points between them may be moved. The order of
    // those is not fixed by this test.
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[4], 4);
}

// Checks each setting by reading it back from the part that uses it, the engine or the
// restrictions, and not only by the answer of the setter. The avoided roads are checked by their
// effect on a route.
TEST(RouterLibSettings, ForwardedToTheEngineAndTheRestrictions)
{
    for (bool geographic : {false, true}) {
        RouterLibNetwork net(geographic ? routerlib_Grid(4, 4, 12700, true, 7000000, 45000000) : routerlib_Grid(4, 4));
        ASSERT_EQ(net.opened, 1);
        EXPECT_EQ(ROUTERLIB_SetSearchRadius(net.handle, 220), 1);
        int32_t radius = 0;
        EXPECT_EQ(ROUTERLIB_GetSearchRadius(net.handle, &radius), 1);
        // The value is not always returned as it was set: 220 stays 220 on the planar network and
        // reads back as 20 on the geographic one.
        EXPECT_EQ(radius, geographic ? 20 : 220);
    }
    RouterLibNetwork net(routerlib_Grid(6, 5));
    ASSERT_EQ(net.opened, 1);
    // A plain pointer to the open router. It is good only as long as net keeps this network open,
    // so no other network may be opened in between.
    CRouterLib* router = g_router;
    EXPECT_EQ(ROUTERLIB_SetRouteType(net.handle, 1), 1);
    EXPECT_EQ(router->GetEngine().GetRouteType(), 1);
    EXPECT_EQ(ROUTERLIB_SetRouteLevel(net.handle, 3), 1);
    EXPECT_EQ(router->GetEngine().GetRouteLevel(), 3);
    EXPECT_EQ(ROUTERLIB_SetRoadClassSpeed(net.handle, 3, 40), 1);
    int16_t speed = 0;
    EXPECT_EQ(ROUTERLIB_GetRoadClassSpeed(net.handle, 3, &speed), 1);
    EXPECT_EQ(speed, 40);
    // A speed of 300 is refused with 0, and the 40 set before stays in force.
    EXPECT_EQ(ROUTERLIB_SetRoadClassSpeed(net.handle, 3, 300), 0);
    EXPECT_EQ(ROUTERLIB_GetRoadClassSpeed(net.handle, 3, &speed), 1);
    EXPECT_EQ(speed, 40);
    int16_t count = 0;
    int16_t classes[ROAD_CLASS_COUNT] = {};
    // The interface function has to hand on the engine's own answer, so the expected value is
    // asked from the engine and not written as a number.
    EXPECT_EQ(ROUTERLIB_GetActiveRoadClasses(net.handle, &count, classes),
              router->GetEngine().GetActiveRoadClasses(&count, classes));
    EXPECT_EQ(ROUTERLIB_SetTileOption(net.handle, 5, 6), 1);

    struct Restriction {
        int32_t value, onOff, stored, enabled;
    };
    // Only the low byte of the value is kept: 300 is stored as 300 - 256 = 44. The switch works
    // the other way round than its name suggests: 1 turns the restriction off, while 0 and 2 turn
    // it on.
    for (const Restriction& r : {Restriction{7, 0, 7, 1}, Restriction{300, 1, 44, 0}, Restriction{2, 2, 2, 1}}) {
        EXPECT_EQ(ROUTERLIB_SetRoadClassRestriction(net.handle, r.value, r.onOff), 1);
        EXPECT_EQ(router->GetRestrictions().GetRoadClassValue(), r.stored);
        EXPECT_EQ(router->GetRestrictions().IsEnabled(RESTRICTION_ROAD_CLASS), r.enabled);
    }

    // Avoided roads: the route leaves them out until they are removed.
    ROUTERLIB_SetRouteType(net.handle, ROUTETYPE_FASTEST);
    // Both points lie on the bottom row, so the direct way is straight along it.
    const RouterLibRoute before = routerlib_Single(net.handle, {kBottomLeft, {4500, 0}});
    ASSERT_EQ(before.result, 1);
    // On the straight way index 2 is the link from x = 2000 to x = 3000. Neither start nor end
    // lies on it, so the route can go around.
    const int32_t avoided[] = {before.links[2]};
    // A count of 0 or below is refused with 0 and adds nothing.
    EXPECT_EQ(ROUTERLIB_AddAvoidedRoads(net.handle, 0, avoided), 0);
    EXPECT_EQ(ROUTERLIB_AddAvoidedRoads(net.handle, -1, avoided), 0);
    EXPECT_EQ(ROUTERLIB_AddAvoidedRoads(net.handle, 1, avoided), 1);
    const RouterLibRoute around = routerlib_Single(net.handle, {kBottomLeft, {4500, 0}});
    ASSERT_EQ(around.result, 1);
    EXPECT_EQ(std::count(around.links.begin(), around.links.end(), avoided[0]), 0);
    // The way around needs two cross streets that the straight way does not have, so it must be
    // longer.
    EXPECT_GT(around.length, before.length);
    EXPECT_EQ(ROUTERLIB_RemoveAvoidedRoads(net.handle, 0, avoided), 0);
    EXPECT_EQ(ROUTERLIB_RemoveAvoidedRoads(net.handle, 1, avoided), 1);
    // After the removal the first route comes back link by link, so nothing of the avoided list is
    // left.
    EXPECT_EQ(routerlib_Single(net.handle, {kBottomLeft, {4500, 0}}).links, before.links);
}

// The callbacks are the engine's, the link store's and the way
// description's; the shape callback's points serve the link shapes.
int32_t g_shapeCalls = 0;
// The points live outside the callback because it hands out their address. They have to outlast
// the call, until the caller has taken them over.
tagVERTEX g_shape[3] = {{10, 20}, {30, 40}, {50, 60}};
// Answers every link with the same three points and counts its calls, so the test can tell that a
// shape came from here and not from the network.
int32_t shapeCallback(int32_t, int16_t* count, tagVERTEX** points)
{
    ++g_shapeCalls;
    *count = 3;
    *points = g_shape;
    return 1;
}
// Progress and cancel callback are only compared by address below; no route is calculated while
// they are set.
int32_t progressCallback(int32_t, int32_t, int32_t, int32_t) { return 1; }
int cancelCallback() { return 0; }
int16_t attributeCallback(int, int16_t* value)
{
    *value = 0;
    return 1;
}
int16_t areaCallback(int, int, int16_t, int* count, int*)
{
    *count = 0;
    return 1;
}
// Gives the same name for each link number. It differs from any name in the network, so a match
// proves that the callback was asked.
int32_t linkNameCallback(int32_t, RVXSTRING* text)
{
    text->Set("Callback Road");
    return 1;
}

// Checks that each callback ends up in the part that calls it. Where that part can return the
// pointer it is compared; name and shape are checked by using them.
TEST(RouterLibSettings, CallbacksReachTheirParts)
{
    RouterLibNetwork net(routerlib_Grid(4, 4));
    ASSERT_EQ(net.opened, 1);
    CRouterLib* router = g_router;
    EXPECT_EQ(ROUTERLIB_SetProgressCallback(net.handle, progressCallback), 1);
    EXPECT_EQ(router->GetEngine().GetProgressCallback(), &progressCallback);
    EXPECT_EQ(ROUTERLIB_SetCancelCallback(net.handle, cancelCallback), 1);
    EXPECT_EQ(router->GetEngine().GetCancelCallback(), &cancelCallback);
    EXPECT_EQ(ROUTERLIB_SetLinkAttributeCallback(net.handle, attributeCallback), 1);
    EXPECT_EQ(ROUTERLIB_SetAreaQueryCallback(net.handle, areaCallback), 1);
    EXPECT_EQ(ROUTERLIB_SetLinkNameCallback(net.handle, linkNameCallback), 1);
    RVXSTRING name;
    // The name is asked from the router, which goes through the callback set just before.
    EXPECT_EQ(router->GetLinkName(1, &name), 1);
    EXPECT_STREQ(name.c_str(), "Callback Road");
    EXPECT_EQ(ROUTERLIB_SetShapeCallback(net.handle, shapeCallback), 1);
    POINT points[3] = {};
    int16_t count = 3;
    EXPECT_EQ(ROUTERLIB_GetLinkShape(net.handle, 1, points, &count), 1);
    // The counter is raised in shapeCallback and nowhere reset. A further test that sets this
    // callback would have to compare with the count it found at its start.
    EXPECT_EQ(g_shapeCalls, 1);
    EXPECT_EQ(count, 3);
    // The x of the last point in g_shape, so the points were converted and copied in their order.
    EXPECT_EQ(points[2].x, 50);
    // Takes the callback out again, so link shapes no longer depend on it.
    EXPECT_EQ(ROUTERLIB_SetShapeCallback(net.handle, nullptr), 1);
}

// Checks the count that is capacity on the way in and number of points on the way out. A shape is
// copied whole or not at all.
TEST(RouterLibQueries, LinkShapeWithinTheCapacity)
{
    RouterLibNetwork net(routerlib_Grid(4, 4));
    ASSERT_EQ(net.opened, 1);
    const int32_t link = net.layout().linkNumbers[0];  // (0, 0) - (500, 0) - (1000, 0)
    struct Case {
        int16_t capacity;
        int16_t result;
        int16_t count;
    };
    // The shape has three points. Capacity 3 just fits, and 10 is reduced to the 3 that were
    // written. With 2, 0 or -4 the call gives 0 and leaves the count as it was, so the caller does
    // not learn the needed size from it.
    for (const Case& c : {Case{3, 1, 3}, Case{10, 1, 3}, Case{2, 0, 2}, Case{0, 0, 0}, Case{-4, 0, -4}}) {
        POINT points[4] = {{-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}};
        int16_t count = c.capacity;
        EXPECT_EQ(ROUTERLIB_GetLinkShape(net.handle, link, points, &count), c.result) << c.capacity;
        EXPECT_EQ(count, c.count) << c.capacity;
        if (c.result == 1) {
            EXPECT_EQ(points[1].x, 500);
            EXPECT_EQ(points[2].x, 1000);
            // Only three points are written, even when a capacity of 10 is claimed: the fourth
            // keeps its mark.
            EXPECT_EQ(points[3].x, -9);
        } else {
            EXPECT_EQ(points[0].x, -9) << "nothing written for a longer shape";
        }
    }
}

// Checks the order of the links found around a point and how a smaller capacity cuts the list. The
// nearest links come first, so a short list keeps the best ones.
TEST(RouterLibQueries, LinksNearAPointNearestFirst)
{
    const roadnet::Network model = routerlib_Grid(6, 5);
    RouterLibNetwork net(model);
    ASSERT_EQ(net.opened, 1);
    const roadnet::Layout& layout = net.layout();
    // Around the crossing (2000, 2000): its four links end there (distance
    // 0, in the order found), the next ones 1000 away.
    struct Case {
        int16_t capacity;
        int16_t count;
    };
    std::vector<int32_t> all(40, 0);
    int16_t count = 40;
    // The long list is fetched first with ample room and then serves as reference for the shorter
    // requests.
    EXPECT_EQ(ROUTERLIB_FindLinksNearPoint(net.handle, 2000, 2000, 600, &count, all.data()), 1);
    // At least one link beyond the four at the crossing is needed, or the order by distance could
    // not be checked. Such a link is 1000 away, so the radius of 600 is not a sharp limit for the
    // result.
    ASSERT_GE(count, 5);
    all.resize(static_cast<size_t>(count));
    // Tells whether a link touches the crossing with one of its two ends. The number is first led
    // back to the model's link, whose shape holds the coordinates.
    const auto endsAtCrossing = [&](int32_t link) {
        const size_t input = static_cast<size_t>(layout.linksByNumber[static_cast<size_t>(link) - 1]);
        const roadnet::Link& l = model.links[input];
        return (l.shape.front() == roadnet::Point{2000, 2000}) || (l.shape.back() == roadnet::Point{2000, 2000});
    };
    for (size_t i = 0; i < all.size(); ++i) {
        // Checks both directions at once: the first four links end at the crossing, and none of
        // the later ones does.
        EXPECT_EQ(endsAtCrossing(all[i]), i < 4) << i;
    }
    // The count becomes the smaller of capacity and links found. A negative capacity comes back as
    // 0, unlike in ROUTERLIB_GetLinkShape, which leaves a refused count alone.
    for (const Case& c : {Case{3, 3}, Case{5, 5}, Case{0, 0}, Case{-2, 0}, Case{100, count}}) {
        std::vector<int32_t> links(100, -1);
        int16_t n = c.capacity;
        EXPECT_EQ(ROUTERLIB_FindLinksNearPoint(net.handle, 2000, 2000, 600, &n, links.data()), 1);
        EXPECT_EQ(n, c.count) << c.capacity;
        // The shorter list is the beginning of the full one, so the capacity cuts after sorting
        // and not before.
        EXPECT_TRUE(std::equal(links.begin(), links.begin() + n, all.begin())) << c.capacity;
        // The element behind the last written one still holds -1.
        EXPECT_EQ(links[static_cast<size_t>(n)], -1);
    }
    // Outside the network: 0 and the count kept; no buffer: 0.
    int16_t n = 4;
    EXPECT_EQ(ROUTERLIB_FindLinksNearPoint(net.handle, 50000, 50000, 600, &n, all.data()), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(ROUTERLIB_FindLinksNearPoint(net.handle, 2000, 2000, 600, &n, nullptr), 0);
}

TEST(RouterLibQueries, AdjacentLinksAtMostTenPerLink)
{
    // A straight road of five links, and a star of 14 spokes around (0, 0).
    roadnet::Network model = routerlib_Grid(6, 1);
    // More than eleven spokes are needed, so that one spoke has more neighbours than the ten that
    // are written for it.
    const int32_t spokes = 14;
    for (int32_t k = 0; k < spokes; ++k) {
        roadnet::Link l;
        const double a = 2 * 3.14159265358979 * k / spokes;
        // The star's centre is at (0, 5000), well above the straight road at y = 0, so the two
        // parts share no crossing. The spokes are 1000 long and spread evenly; the first one, k =
        // 0, ends at (1000, 5000).
        l.shape = {{0, 5000}, {static_cast<int32_t>(1000 * std::cos(a)), 5000 + static_cast<int32_t>(1000 * std::sin(a))}};
        l.roadType = 2;
        l.linkClass = 0;
        model.links.push_back(l);
    }
    // Road and star together cover about 6000 by 6000, less than one tile's side.
    model.tileSize = 20000;
    RouterLibNetwork net(model);
    ASSERT_EQ(net.opened, 1);
    // The model's indices 0 to 4 are the straight road from left to right, 5 to 18 the spokes.
    const std::vector<int32_t>& numbers = net.layout().linkNumbers;
    // Asks for the neighbours of the given links with the room the function expects:
    // ROUTERLIB_ADJACENT_ROOM entries for each given link. The list is then cut to the reported
    // count.
    const auto adjacent = [&](std::vector<int32_t> given) {
        std::vector<int32_t> out(given.size() * ROUTERLIB_ADJACENT_ROOM, -1);
        int16_t n = -1;
        testing::internal::CaptureStdout();
        const int16_t r = ROUTERLIB_GetAdjacentLinks(net.handle, static_cast<int16_t>(given.size()), given.data(), &n,
                                                     out.data());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, 1);
        // Should the call leave the count at -1, it is taken as 0, so the cast cannot turn it into
        // a huge size.
        out.resize(static_cast<size_t>(std::max<int16_t>(n, 0)));
        return out;
    };
    // The middle link of the straight road: its two neighbours, not itself.
    const std::vector<int32_t> middle = adjacent({numbers[2]});
    EXPECT_EQ(std::set<int32_t>(middle.begin(), middle.end()), (std::set<int32_t>{numbers[1], numbers[3]}));
    EXPECT_EQ(middle.size(), 2u);
    // Two neighbours given: each other's links left out, once each.
    const std::vector<int32_t> pair = adjacent({numbers[1], numbers[2]});
    EXPECT_EQ(std::set<int32_t>(pair.begin(), pair.end()), (std::set<int32_t>{numbers[0], numbers[3]}));
    // A spoke meets 13 others at the centre: ten are written.
    const std::vector<int32_t> spoke = adjacent({numbers[5]});
    EXPECT_EQ(spoke.size(), static_cast<size_t>(ROUTERLIB_ADJACENT_ROOM));
    // The set is as large as the list, so the ten links are all different.
    EXPECT_EQ(std::set<int32_t>(spoke.begin(), spoke.end()).size(), spoke.size());
    EXPECT_EQ(std::count(spoke.begin(), spoke.end(), numbers[5]), 0);
    // Two spokes: all 12 others fit in the room of 20.
    EXPECT_EQ(adjacent({numbers[5], numbers[6]}).size(), 12u);

    int16_t n = 0;
    int32_t out[10] = {};
    // No links, no place for the count and no place for the result each give 0.
    EXPECT_EQ(ROUTERLIB_GetAdjacentLinks(net.handle, 0, numbers.data(), &n, out), 0);
    EXPECT_EQ(ROUTERLIB_GetAdjacentLinks(net.handle, 1, numbers.data(), nullptr, out), 0);
    EXPECT_EQ(ROUTERLIB_GetAdjacentLinks(net.handle, 1, numbers.data(), &n, nullptr), 0);
}

// Checks that the selector picks the right attribute and that the values come back in the order of
// the links asked for.
TEST(RouterLibQueries, LinkAttributesBySelector)
{
    roadnet::Network model = routerlib_Grid(4, 3);
    for (size_t i = 0; i < model.links.size(); ++i) {
        // The three attributes repeat with different lengths, 3, 7 and 9, so over the 17 links a
        // mixed-up attribute or link gives different values.
        model.links[i].roadType = static_cast<uint8_t>(2 + i % 3);
        model.links[i].difficulty = static_cast<uint8_t>(i % 7);
        model.links[i].linkKind = static_cast<uint8_t>(i % 9);
    }
    // An entry for each of the road types 2, 3 and 4 that are given out above.
    model.speeds = {{2, 10}, {3, 10}, {4, 10}};
    RouterLibNetwork net(model);
    ASSERT_EQ(net.opened, 1);
    std::vector<int32_t> links;
    // Link numbers run without gaps from 1 to the link count, so this asks for all links of the
    // network.
    for (int32_t k = 1; k <= net.linkCount; ++k) {
        links.push_back(k);
    }
    struct Selector {
        int32_t selector;
        // A plain function pointer; the lambdas below can be converted to it because they capture
        // nothing.
        int (*expected)(const roadnet::Link&);
    };
    for (const Selector& s : {Selector{LINKATTR_ROAD_TYPE, [](const roadnet::Link& l) { return int{l.roadType}; }},
                              Selector{LINKATTR_DIFFICULTY, [](const roadnet::Link& l) { return int{l.difficulty}; }},
                              Selector{0x100 + LINKATTR_KIND, [](const roadnet::Link& l) { return int{l.linkKind}; }}}) {
        std::vector<int16_t> values(links.size(), -1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(ROUTERLIB_GetLinkAttributes(net.handle, static_cast<int16_t>(links.size()), links.data(), s.selector,
                                              values.data()),
                  1);
        testing::internal::GetCapturedStdout();
        for (size_t k = 0; k < links.size(); ++k) {
            // links[k] is k + 1, so position k in linksByNumber belongs to it.
            const roadnet::Link& l = model.links[static_cast<size_t>(net.layout().linksByNumber[k])];
            EXPECT_EQ(values[k], s.expected(l)) << "selector " << s.selector << " link " << links[k];
        }
    }
    int16_t value = 5;
    EXPECT_EQ(ROUTERLIB_GetLinkAttributes(net.handle, 0, links.data(), 2, &value), 0);
    // With a count of 0 the value buffer is not touched.
    EXPECT_EQ(value, 5);
    EXPECT_EQ(g_router->GetLinkAttributes(0, 1, links.data(), 2, &value), 0);
}

// The way descriptions of a combined route through the interface, and the
// direction and split angles' checks.
TEST(RouterLibWayDescriptions, DescribeACombinedRoute)
{
    roadnet::Network model = routerlib_Grid(6, 5);
    for (size_t i = 0; i < model.links.size(); ++i) {
        // In the 6 by 5 grid the first 25 links are the horizontal ones, five in each of five
        // rows, and are named by y / 1000. The others are vertical and named by x / 1000. The
        // start at (500, 0) therefore lies on "Row 0".
        model.links[i].name = i < 25 ? "Row " + std::to_string(model.links[i].shape.front().y / 1000)
                                     : "Column " + std::to_string(model.links[i].shape.front().x / 1000);
    }
    RouterLibNetwork net(model);
    ASSERT_EQ(net.opened, 1);
    RouterLibRoute r = routerlib_Combined(net.handle, {kBottomLeft, kMiddle, kTopRight});
    ASSERT_EQ(r.result, 1);
    // These arrays hold addresses inside r, so r must stay alive and unchanged as long as they are
    // used.
    std::vector<int32_t*> successors;
    std::vector<uint8_t*> classes;
    for (size_t i = 0; i < r.links.size(); ++i) {
        successors.push_back(r.successors[i].data());
        classes.push_back(r.successorClasses[i].data());
    }
    const int16_t n = static_cast<int16_t>(r.links.size());
    // The descriptions are built from the caller's copy of the route, not from the route stored in
    // the router. This has to come before the count and the records are asked for.
    EXPECT_EQ(ROUTERLIB_BuildWayDescription(net.handle, n, r.links.data(), r.lengths.data(), r.times.data(),
                                            r.kinds.data(), successors.data(), r.counts.data(), r.classes.data(),
                                            classes.data()),
              1);
    // Chunk by chunk, each from the last record's end on: the start, the
    // via point and the end are described.
    std::vector<ROUTESECTION> records;
    int16_t first = 0;
    int16_t reached = 0;
    int16_t count = 0;
    testing::internal::CaptureStdout();
    // The limit of 100 records ends the loop if records keep coming without the end being reached.
    while (first < n && records.size() < 100) {
        // This call fixes the range and tells how many records it gives.
        // ROUTERLIB_GetWayDescriptions takes no range of its own and delivers what was counted
        // here, so the two always go in this order.
        ASSERT_EQ(ROUTERLIB_GetWayDescCount(net.handle, first, static_cast<int16_t>(n - 1), &reached, &count), 1);
        std::vector<ROUTESECTION> chunk(static_cast<size_t>(count));
        int16_t filled = 0;
        ASSERT_EQ(ROUTERLIB_GetWayDescriptions(net.handle, chunk.data(), &filled), 1);
        records.insert(records.end(), chunk.begin(), chunk.begin() + filled);
        // The next chunk starts behind the last link that was described: if the last record ends
        // at index 6, it goes on with 7. Without a record it goes on where the count stopped.
        first = filled > 0 ? static_cast<int16_t>(chunk[static_cast<size_t>(filled) - 1].lastLinkIndex + 1) : reached;
    }
    testing::internal::GetCapturedStdout();
    // reached is one past the last link handled, so with the last index n - 1 it ends at n.
    EXPECT_EQ(reached, n);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().direction, WAYDIR_START);
    EXPECT_STREQ(records.front().roadName.c_str(), "Row 0");
    EXPECT_EQ(records.back().direction, WAYDIR_END);
    // Three points have one via point, so exactly one record is marked as such.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const ROUTESECTION& s) { return s.manoeuvre == WAYMAN_VIA_POINT; }),
              1);
    EXPECT_EQ(ROUTERLIB_ResetWayDescription(net.handle), 1);
    // After the reset the same range gives 0; the descriptions would have to be built again.
    EXPECT_EQ(ROUTERLIB_GetWayDescCount(net.handle, 0, static_cast<int16_t>(n - 1), &reached, &count), 0);

    struct Angle {
        int16_t index, angle, result;
    };
    // Indices 0 to 9 and angles up to 360 are accepted. 10 and -1 lie just outside the indices,
    // 361 just above the angles.
    for (const Angle& a : {Angle{0, 10, 1}, Angle{9, 360, 1}, Angle{10, 20, 0}, Angle{-1, 20, 0}, Angle{3, 361, 0}}) {
        EXPECT_EQ(ROUTERLIB_SetDirectionAngle(net.handle, a.index, a.angle), a.result) << a.index << " " << a.angle;
    }
    EXPECT_EQ(ROUTERLIB_SetSplitAngles(net.handle, 100, 260), 1);
    EXPECT_EQ(g_router->GetWayDescLib().GetSplitAngles()[0], 100);
    // The two angles lie on different sides of 180: 181 is too large for the first, and 179 below
    // is too small for the second.
    EXPECT_EQ(ROUTERLIB_SetSplitAngles(net.handle, 181, 260), 0);
    EXPECT_EQ(ROUTERLIB_SetSplitAngles(net.handle, 100, 179), 0);
}

}  // namespace
