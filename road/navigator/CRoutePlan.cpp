// The route plan's points and the combined route through them.
#include "road/navigator/CRoutePlan.h"

#include "road/core/app_threads.h"
#include "road/datamodel/PositionNames.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/CNameIndex.h"
#include "road/mapreader/MapDataReader.h"
#include "road/navigator/LOGGEN.h"
#include "road/navigator/RouterCallbacks.h"
#include "road/router/RouterLib.h"

#include <algorithm>

int32_t g_routerHandle = 0;
MYSTRING g_routingTheme;
int32_t g_callbackUseCase = 0;
int32_t g_callbackRequests = 0;

namespace {

// The shared use case of the map data reader.
constexpr int32_t kSharedUseCase = -1;

bool samePosition(const SELECTEDLOCATION& a, const SELECTEDLOCATION& b) { return a.x == b.x && a.y == b.y; }

bool complete(const std::vector<SELECTEDLOCATION>& list)
{
    return list.size() >= 2 && list.front().role == FLAG_START && list.back().role == FLAG_DESTINATION;
}

std::vector<POINT> positionsOf(const std::vector<SELECTEDLOCATION>& list)
{
    std::vector<POINT> positions;
    for (const SELECTEDLOCATION& p : list) {
        positions.push_back({p.x, p.y});
    }
    return positions;
}

}  // namespace

int32_t GetRouterHandle() { return g_routerHandle; }

// The handle is a global, not a member, so a new plan puts it back to 0, the value that stands for
// no network.
CRoutePlan::CRoutePlan() { g_routerHandle = 0; }

CRoutePlan::~CRoutePlan()
{
    // A load still running writes into this object's members, so it is cancelled before anything
    // is released.
    if (networkLoaded == 0) {
        cancel_thread_in_slot(NETWORK_LOAD_SLOT);
    }
    route_Release(route);
    points.clear();
    LOGGEN_Destroy();
    // Closes the global handle, since routerHandle gets its value in CalculateRoute and may still
    // be 0 with a network open.
    ROUTERLIB_Close(g_routerHandle);
    wayDescBuilt = 0;
    routerHandle = 0;
    sections.clear();
    currentLink = -1;
}

// ---- Queries ----

uint16_t CRoutePlan::GetRoutePointCount() const { return static_cast<uint16_t>(points.size()); }

void CRoutePlan::GetRoutePoint(uint16_t index, SELECTEDLOCATION* out) const
{
    if (index < points.size()) {
        *out = points[index];
    }
}

int32_t CRoutePlan::GetRouteLength() const { return route.totalLength; }

// Hands out the route's own arrays without copying them, so the caller must not free the pointers,
// and they go stale once FreeRoute or ReplaceRoute runs.
void CRoutePlan::GetRouteArrays(int32_t* length, int32_t* time, int32_t* linkCount, int16_t** startCounts,
                                int16_t** endCounts) const
{
    *length = route.totalLength;
    *time = route.totalTime;
    *linkCount = route.linkCount;
    *startCounts = route.startPointCounts;
    *endCounts = route.endPointCounts;
}

void CRoutePlan::GetDisplayArrays(int32_t* linkCount, int32_t** linkIds, int16_t** startCounts, int16_t** endCounts,
                                  POINT*** startLines, POINT*** endLines) const
{
    *linkCount = route.linkCount;
    *linkIds = route.linkIds;
    *startCounts = route.startPointCounts;
    *endCounts = route.endPointCounts;
    *startLines = route.startPoints;
    *endLines = route.endPoints;
}

void CRoutePlan::GetRouteResultArrays(int32_t** linkIds, int32_t** linkLengths, int32_t** linkTimes,
                                      POINT*** startPoints, POINT*** endPoints, uint8_t** linkKinds,
                                      int32_t*** successorLinks, uint8_t** successorCounts,
                                      uint8_t*** successorClasses, uint8_t** roadClasses) const
{
    *linkIds = route.linkIds;
    *linkLengths = route.linkLengths;
    *linkTimes = route.linkTimes;
    *startPoints = route.startPoints;
    *endPoints = route.endPoints;
    *linkKinds = route.linkKinds;
    *successorLinks = route.successorLinks;
    *successorCounts = route.successorCounts;
    *successorClasses = route.successorClasses;
    *roadClasses = route.roadClasses;
}

int32_t CRoutePlan::CanAddRoutePoint(const SELECTEDLOCATION& point) const
{
    if (point.role != FLAG_VIA) {
        return 1;
    }
    const auto vias = std::count_if(points.begin(), points.end(),
                                    [](const SELECTEDLOCATION& p) { return p.role == FLAG_VIA; });
    // With two via points in the list a third is allowed (2 < 3); with three the answer is 0.
    // InsertRoutePoint does not check this limit itself.
    return vias < ROUTE_MAX_VIA_POINTS ? 1 : 0;
}

int32_t CRoutePlan::HasEndPointOfKind(const SELECTEDLOCATION& point) const
{
    // Via points are excluded because one may stand at either end of an unfinished list, for
    // instance after being inserted into an empty one.
    if (points.empty() || point.role == FLAG_VIA) {
        return 0;
    }
    return points.front().role == point.role || points.back().role == point.role ? 1 : 0;
}

// ---- Changes ----

void CRoutePlan::FreeRoute()
{
    route_Free(route);
    // The way descriptions belong to the route freed: the next route's are
    // asked afresh, so that no record or text of this one outlives it.
    wayDescBuilt = 0;
    sections.clear();
}

int32_t CRoutePlan::InsertRoutePoint(const SELECTEDLOCATION& point)
{
    // A refused duplicate leaves the list and the route as they were and returns 0 even if the
    // list is already complete, so 0 does not always mean that a point is missing.
    if (std::any_of(points.begin(), points.end(), [&](const SELECTEDLOCATION& p) { return samePosition(p, point); })) {
        return 0;
    }
    bool inserted = true;
    switch (point.role) {
    case FLAG_VIA:
        // Via points keep their order of insertion: behind the last via while there is no
        // destination, otherwise just before it. For start, V1, destination, adding V2 gives
        // start, V1, V2, destination.
        if (points.empty() || points.back().role == FLAG_VIA) {
            points.push_back(point);
        } else if (points.back().role == FLAG_DESTINATION) {
            points.insert(points.end() - 1, point);
        } else if (points.back().role == FLAG_START) {
            points.insert(points.begin() + 1, point);
        } else {
            inserted = false;
        }
        break;
    case FLAG_DESTINATION:
        points.push_back(point);
        // The new destination is added first and the former one, now second to last, is removed:
        // start, D1 becomes start, D1, D2 and then start, D2.
        if (points.size() >= 2 && points[points.size() - 2].role == FLAG_DESTINATION) {
            points.erase(points.end() - 2);
        }
        break;
    case FLAG_START:
        points.insert(points.begin(), point);
        if (points.size() >= 2 && points[1].role == FLAG_START) {
            points.erase(points.begin() + 1);
        }
        break;
    default:
        inserted = false;
        break;
    }
    if (inserted) {
        FreeRoute();
    }
    currentLink = -1;
    return complete(points) ? 1 : 0;
}

void CRoutePlan::UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION& point)
{
    if (index >= points.size()) {
        return;
    }
    if (point.x == -1 && point.y == -1) {
        points.erase(points.begin() + index);
    } else {
        SELECTEDLOCATION& p = points[index];
        p.id = point.id;
        p.x = point.x;
        p.y = point.y;
        p.name = point.name;
    }
    CalculateRoute();
}

void CRoutePlan::ReverseRoute()
{
    if (!complete(points)) {
        return;
    }
    // The roles are swapped before the list is turned, so that start A, V1, V2, destination B
    // becomes start B, V2, V1, destination A.
    points.front().role = FLAG_DESTINATION;
    points.back().role = FLAG_START;
    std::reverse(points.begin(), points.end());
    FreeRoute();
    currentLink = -1;
    ClearWayDescriptions();
    CalculateRoute();
    // CalculateRoute empties the list when it finds no route, and SaveRoutePoints skips an empty
    // list, so a failed reversal saves nothing.
    SaveRoutePoints();
}

void CRoutePlan::ClearRoutePlan()
{
    FreeRoute();
    points.clear();
    ClearWayDescriptions();
    router_ReleaseUseCase();
    currentLink = -1;
}

void CRoutePlan::ClearWayDescriptions()
{
    route_ReleaseWayDescriptions(route);
    wayDescBuilt = 0;
    sections.clear();
}

void CRoutePlan::ReplaceRoute(const std::vector<SELECTEDLOCATION>& newPoints, ROUTERESULT* result)
{
    points = newPoints;
    FreeRoute();
    // Ownership moves by a plain struct copy: the plan's old arrays are freed first, the incoming
    // descriptions are released so that they are not taken along, and *result is then emptied so
    // that the arrays have one owner. As FreeRoute cleared wayDescBuilt, descriptions can be built
    // for the new route.
    route_ReleaseWayDescriptions(*result);
    route = *result;
    *result = ROUTERESULT{};
    currentLink = -1;
}

void CRoutePlan::SaveRoutePoints()
{
    if (!points.empty()) {
        SaveCurrentModeRoute(points);
    }
}

void CRoutePlan::ReleaseCityNames()
{
    MAPDATAREADER_RemoveCities(kSharedUseCase, g_routingTheme, std::vector<int32_t>{kAllCities});
}

// ---- Computations ----

int32_t CRoutePlan::ComputeInto(const std::vector<POINT>& positions, ROUTERESULT& result)
{
    route_Free(result);
    const int32_t count = static_cast<int32_t>(positions.size());
    // The router fills the point counts of the legs during the request, so these arrays must exist
    // before it. N points make N - 1 legs: start, two vias and destination give count 4 and 3
    // legs.
    if (!route_AllocateLegCounts(result, count - 1)) {
        route_Release(result);
        return 0;
    }
    int32_t reserved = 0;
    const auto ask = [&](int32_t legOption) {
        return ROUTERLIB_CalculateCombRoute(routerHandle, positions.data(), count, &result.totalLength,
                                            &result.totalTime, &reserved, &result.linkCount, 0,
                                            result.startPointCounts, result.endPointCounts, heading, legOption);
    };
    int16_t r = ask(1);
    // Only the answer 0 is asked again with the other leg option; other answers go straight to the
    // test below. On success linkCount sizes the remaining arrays, and the via count passed there
    // is count - 2, so 2 for four points.
    if (r == 0) {
        r = ask(0);
    }
    // Only a found route is copied: any other answer (no route, a point
    // that cannot be attached, a refused heading or handle) leaves none.
    if (r != 1 || !route_Allocate(result, static_cast<int16_t>(count - 2), result.linkCount) ||
        ROUTERLIB_GetCombRouteResult(routerHandle, result.linkIds, result.linkLengths, result.linkTimes,
                                     result.startPoints, result.endPoints, result.linkKinds, result.successorLinks,
                                     result.successorCounts, result.roadClasses, result.successorClasses) != 1) {
        route_Release(result);
        return 0;
    }
    return 1;
}

int32_t CRoutePlan::CalculateRoute()
{
    // The join must come before loadedHandle is read, because the loading thread writes that
    // handle before it sets networkLoaded.
    if (networkLoaded == 0) {
        join_thread_in_slot(NETWORK_LOAD_SLOT);
    }
    routerHandle = loadedHandle;
    // Without a network (handle 0) a complete list is asked all the same:
    // the router refuses the handle and the list fails as one without a
    // route does.
    if (!complete(points)) {
        return 1;
    }
    FreeRoute();
    currentLink = -1;
    // ComputeInto releases its own failures, so the release below matters for a route that was
    // found but turned down by route_ViaLinksPass. Both cases also lose the points, which the
    // caller must supply again.
    if (ComputeInto(positionsOf(points), route) != 1 || !route_ViaLinksPass(route, points.size())) {
        route_Release(route);
        points.clear();
        return 0;
    }
    return 1;
}

int32_t CRoutePlan::CalculateRouteInto(const std::vector<SELECTEDLOCATION>& list, ROUTERESULT* result)
{
    return ComputeInto(positionsOf(list), *result);
}

int32_t CRoutePlan::BuildWayDescription()
{
    // Returns 0 both without a route and when the description is already built, so 0 alone is no
    // sign of failure. The flag is set only on the answer 1, which lets a later call try again
    // after a failure.
    if (route.totalLength == 0 || wayDescBuilt == 1) {
        return 0;
    }
    const int16_t r = ROUTERLIB_BuildWayDescription(routerHandle, static_cast<int16_t>(route.linkCount), route.linkIds,
                                                    route.linkLengths, route.linkTimes, route.linkKinds,
                                                    route.successorLinks, route.successorCounts, route.roadClasses,
                                                    route.successorClasses);
    if (r == 1) {
        wayDescBuilt = 1;
    }
    return r;
}
