// The router interface's route requests: single routes, the combined route
// through via points leg by leg, and the copies of both into the caller's
// buffers.
#include "road/router/RouterLib.h"

#include <vector>

namespace {

// The combined route, filled leg by leg; created before the program's main
// code runs.
CRouteResult combinedRoute;

// (heading + 1) as an unsigned 16-bit value: -1..360 become 0..361.
bool headingAccepted(int16_t heading) { return static_cast<uint16_t>(heading + 1) <= 361; }

// The open router of the handle for a route through count points leaving
// in the heading, or null with the request's result: the wrong handle, 0
// for fewer than two points, the refused heading.
CRouterLib* routerFor(int32_t handle, int32_t count, int16_t heading, int16_t* refused)
{
    // The handle is resolved once here, and the same pointer decides both the refusal code and the
    // return value.
    CRouterLib* router = router_ForHandle(handle);
    *refused = router == nullptr ? ROUTERLIB_WRONG_HANDLE : count < 2 ? 0 : ROUTERLIB_BAD_HEADING;
    // The refusal code is filled in even when the request is accepted: a valid handle with two
    // points and heading 90 still leaves ROUTERLIB_BAD_HEADING in refused. Callers may therefore
    // read it only after a null return.
    return router != nullptr && count >= 2 && headingAccepted(heading) ? router : nullptr;
}

// One route: with a start heading unless it is -1.
int16_t calculate(CRouterLib* router, int32_t handle, const std::vector<POINT>& list, int32_t* length,
                  int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value, int16_t* startCount,
                  int16_t* endCount, int16_t heading, int32_t legOption)
{
    // The count is taken from the list and not from the caller's request, because the combined
    // route passes two-point legs cut from a longer list.
    const int32_t count = static_cast<int32_t>(list.size());
    // -1 passes headingAccepted as "no heading", while 0 is a real heading and takes the second
    // call.
    if (heading == -1) {
        return static_cast<int16_t>(router->CalculateRoute(handle, list, count, length, time, reserved, linkCount,
                                                           value, startCount, endCount, legOption));
    }
    return static_cast<int16_t>(router->CalculateRouteWithHeading(handle, list, count, length, time, reserved,
                                                                  linkCount, value, startCount, endCount, heading,
                                                                  legOption));
}

}  // namespace

// Clears the three counts before any check, so a refused request reports no links and no shape
// points. The length and time are not written here on refusal. The count pointers are written
// without a test and must not be null.
int16_t ROUTERLIB_CalculateRoute(int32_t handle, const POINT* points, int32_t count, int32_t* length,
                                 int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value,
                                 int16_t* startCount, int16_t* endCount, int16_t heading, int32_t legOption)
{
    *linkCount = 0;
    *startCount = 0;
    *endCount = 0;
    int16_t refused = 0;
    CRouterLib* router = routerFor(handle, count, heading, &refused);
    if (router == nullptr) {
        return refused;
    }
    // The copy comes after routerFor has made sure of at least two points, so a zero or negative
    // count never forms the end pointer. The caller's array must hold count entries.
    const std::vector<POINT> list(points, points + count);
    return calculate(router, handle, list, length, time, reserved, linkCount, value, startCount, endCount, heading,
                     legOption);
}

// Passes -1 as the heading, which routerFor accepts, so only the handle and the number of points
// can refuse the request. On refusal none of the caller's outputs is written, unlike in
// ROUTERLIB_CalculateRoute, which zeroes the counts first.
int16_t ROUTERLIB_CalculateRouteWithoutHeading(int32_t handle, const POINT* points, int32_t count, int32_t* length,
                                               int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value,
                                               int16_t* startCount, int16_t* endCount, int32_t legOption)
{
    int16_t refused = 0;
    CRouterLib* router = routerFor(handle, count, -1, &refused);
    if (router == nullptr) {
        return refused;
    }
    const std::vector<POINT> list(points, points + count);
    return static_cast<int16_t>(router->CalculateRoute(handle, list, count, length, time, reserved, linkCount, value,
                                                       startCount, endCount, legOption));
}

// Splits the points into count - 1 legs of two points each and joins their results in
// combinedRoute: points A, B, C give the legs A-B and B-C. The route stays there for
// ROUTERLIB_GetCombRouteResult. startCounts and endCounts are arrays here and need one element for
// each entry that endShapes ends up with, and at least one in any case.
int16_t ROUTERLIB_CalculateCombRoute(int32_t handle, const POINT* points, int32_t count, int32_t* length,
                                     int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value,
                                     int16_t* startCounts, int16_t* endCounts, int16_t heading, int32_t legOption)
{
    // Emptied before any check, so that no earlier route is left to copy
    // into buffers sized for this request.
    combinedRoute.Clear();
    *linkCount = 0;
    // Element 0 must exist even for a refused request. It also serves each leg below as scratch
    // space before the final counts are written.
    startCounts[0] = 0;
    endCounts[0] = 0;
    int16_t refused = 0;
    CRouterLib* router = routerFor(handle, count, heading, &refused);
    if (router == nullptr) {
        return refused;
    }
    const std::vector<POINT> list(points, points + count);
    // With at least two points the loop runs at least once, so the 0 is replaced by a leg's
    // result.
    int16_t r = 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const std::vector<POINT> leg = {list[static_cast<size_t>(i)], list[static_cast<size_t>(i) + 1]};
        // Only the first leg uses the caller's heading; the later ones pass -1 and go through
        // CalculateRoute. The length, time and counts written by a leg are temporary, since the
        // totals after the loop overwrite them.
        r = calculate(router, handle, leg, length, time, reserved, linkCount, value, &startCounts[0], &endCounts[0],
                      i == 0 ? heading : int16_t{-1}, legOption);
        // A leg without route, or with a point that cannot be attached,
        // leaves no route at all.
        if (r != 1) {
            // The legs already joined are dropped too, so if the second of three legs fails, the
            // first one is not reported. The outputs below are then filled from the cleared route.
            combinedRoute.Clear();
            break;
        }
        // This refers to the router's own result, so it has to be added to the combined route
        // before the next leg is calculated.
        const CRouteResult& legResult = router->GetResult();
        // The totals are summed here, beside AppendLists: legs of 1200 and 800 give a length of
        // 2000.
        combinedRoute.totalLength += legResult.totalLength;
        combinedRoute.totalTime += legResult.totalTime;
        combinedRoute.AppendLists(legResult);
    }
    *length = combinedRoute.totalLength;
    *time = combinedRoute.totalTime;
    *linkCount = static_cast<int32_t>(combinedRoute.links.size());
    // The end shapes set the number of entries written. An entry without a matching start shape
    // gets a start count of 0, so both arrays are filled to the same length.
    for (size_t j = 0; j < combinedRoute.endShapes.size(); ++j) {
        startCounts[j] = j < combinedRoute.startShapes.size()
                             ? static_cast<int16_t>(combinedRoute.startShapes[j].size())
                             : 0;
        endCounts[j] = static_cast<int16_t>(combinedRoute.endShapes[j].size());
    }
    // This is 1 only when every leg gave 1; otherwise it is the result of the leg that stopped the
    // loop.
    return r;
}

// Looks up the router directly instead of through routerFor, because this request has no heading
// and sets no minimum number of points here.
int16_t ROUTERLIB_RecalculateRoute(int32_t handle, const int32_t* links, const POINT* points, int16_t count,
                                   int32_t* length, int32_t* time, int32_t* reserved, int32_t* linkCount,
                                   int16_t value, int16_t* startCount, int16_t* endCount, int32_t legOption)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    // A negative count becomes 0, so that the end pointers below never lie before their arrays.
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    // A null array gives an empty list, whatever the count says. The links and the points are
    // tested separately, so one list can be empty while the other holds n entries.
    const std::vector<int32_t> linkList = links != nullptr ? std::vector<int32_t>(links, links + n)
                                                           : std::vector<int32_t>();
    const std::vector<POINT> pointList = points != nullptr ? std::vector<POINT>(points, points + n)
                                                           : std::vector<POINT>();
    // The count goes on as the caller gave it, so it can differ from the size of a list that was
    // left empty.
    return static_cast<int16_t>(router->RecalculateRoute(handle, linkList, pointList, count, length, time, reserved,
                                                         linkCount, value, startCount, endCount, legOption));
}

// Takes the route from the router itself and not from combinedRoute. Only the single-route fields
// are set; the arrays of shapes and the road classes keep whatever ROUTEBUFFERS starts with.
int16_t ROUTERLIB_GetRouteResult(int32_t handle, int32_t* links, int32_t* lengths, int32_t* times,
                                 POINT* startShape, POINT* endShape, uint8_t* kinds, int32_t** successorLinks,
                                 uint8_t* successorCounts)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    ROUTEBUFFERS out;
    out.links = links;
    out.lengths = lengths;
    out.times = times;
    out.startShape = startShape;
    out.endShape = endShape;
    out.kinds = kinds;
    out.successorLinks = successorLinks;
    out.successorCounts = successorCounts;
    return static_cast<int16_t>(router->GetRouteResult(handle, out));
}

// The handle only has to name an open router; the data comes from combinedRoute, which this file
// holds once for all callers. The copy therefore belongs to the latest
// ROUTERLIB_CalculateCombRoute, and must be made before another such request clears it.
int16_t ROUTERLIB_GetCombRouteResult(int32_t handle, int32_t* links, int32_t* lengths, int32_t* times,
                                     POINT** startShapes, POINT** endShapes, uint8_t* kinds,
                                     int32_t** successorLinks, uint8_t* successorCounts, uint8_t* roadClasses,
                                     uint8_t** successorClasses)
{
    if (router_ForHandle(handle) == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    ROUTEBUFFERS out;
    out.links = links;
    out.lengths = lengths;
    out.times = times;
    // The combined route has separate start and end shapes for its parts, so arrays of point
    // buffers are set here in place of the single startShape and endShape.
    out.startShapes = startShapes;
    out.endShapes = endShapes;
    out.kinds = kinds;
    out.successorLinks = successorLinks;
    out.successorCounts = successorCounts;
    out.roadClasses = roadClasses;
    out.successorClasses = successorClasses;
    return static_cast<int16_t>(CopyRouteResult(combinedRoute, true, out));
}
