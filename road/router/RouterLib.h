// The router's plain-function interface. It keeps the one open router in
// g_router and hands out a handle for it: a non-zero 32-bit number taken
// afresh at each open, so that the handle of a router closed or replaced
// never matches a later one; 0 is none. Every function but the open and
// the close takes the handle first and, for another value, returns
// ROUTERLIB_WRONG_HANDLE at once, touching no output but those it zeroes
// before the test.
//
// Results are 16-bit: 1 success; 0 nothing done or found (fewer than two
// points, no links, a leg without route, an empty argument, a failed open);
// ROUTERLIB_WRONG_HANDLE; ROUTERLIB_BAD_HEADING for a heading outside
// -1..360; ROUTE_NO_ATTACHMENT (-50) for a point that cannot be attached.
//
// Nothing here takes a lock: one thread uses the router at a time.
#pragma once

#include "road/router/CLinkStore.h"
#include "road/router/CRouteEngine.h"
#include "road/router/CRouterLib.h"
#include "road/router/CWayDescLib.h"
#include "road/router/ROUTESECTION.h"
#include "road/router/RouterTypes.h"

#include <cstdint>

constexpr int16_t ROUTERLIB_WRONG_HANDLE = -1;
constexpr int16_t ROUTERLIB_BAD_HEADING = -10;

// The open router, null while none is open.
extern CRouterLib* g_router;

// The open router when the handle is its own (never for 0), else null.
CRouterLib* router_ForHandle(int32_t handle);

// ---- Opening and closing ----

// Opens the network of the ".net" path: 1 with the router's handle, link
// count and geographic flag (1 geographic, 0 planar), all three 0 first.
// The open router's own base path (the path without ".net") hands out the
// open router; any other path replaces it, so the same ".net" path loads
// the network again. 0 when the path cannot be read or no network can be
// had; no router is open then.
int16_t ROUTERLIB_Open(const char* path, int32_t* handle, int32_t* linkCount, int32_t* geographic,
                       int32_t dataVersion);
// Closes and destroys the open router when the handle is its own; 1.
int16_t ROUTERLIB_Close(int32_t handle);

// ---- Routes ----

// A route through count points (at least 2), the first leg leaving in the
// heading (-1 none): the link count and the two point counts zeroed first,
// then the totals, the link count and the point counts of the end pieces.
// The leg option, on a planar network, searches each leg in the corridor
// polygon around its two points (else the square).
int16_t ROUTERLIB_CalculateRoute(int32_t handle, const POINT* points, int32_t count, int32_t* length,
                                 int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value,
                                 int16_t* startCount, int16_t* endCount, int16_t heading, int32_t legOption);
int16_t ROUTERLIB_CalculateRouteWithoutHeading(int32_t handle, const POINT* points, int32_t count, int32_t* length,
                                               int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value,
                                               int16_t* startCount, int16_t* endCount, int32_t legOption);
// One route per pair of consecutive points, collected in the combined
// route result: the totals are the legs' sums, the link list the legs'
// lists one after another, and startCounts[j] and endCounts[j] the point
// counts of leg j's end pieces. The combined result is emptied before
// anything is checked; a leg whose result is not 1 empties it again and
// ends the request with that result.
int16_t ROUTERLIB_CalculateCombRoute(int32_t handle, const POINT* points, int32_t count, int32_t* length,
                                     int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value,
                                     int16_t* startCounts, int16_t* endCounts, int16_t heading, int32_t legOption);
// The route points of the last request calculated again; the lists are
// copied and not used.
int16_t ROUTERLIB_RecalculateRoute(int32_t handle, const int32_t* links, const POINT* points, int16_t count,
                                   int32_t* length, int32_t* time, int32_t* reserved, int32_t* linkCount,
                                   int16_t value, int16_t* startCount, int16_t* endCount, int32_t legOption);
// The last route of any request into the caller's buffers, sized from the
// request's counts (n values a list, 16 successors a link); 1, or 0 for a
// route without links. Once the successors are copied the way description
// forgets its route.
int16_t ROUTERLIB_GetRouteResult(int32_t handle, int32_t* links, int32_t* lengths, int32_t* times,
                                 POINT* startShape, POINT* endShape, uint8_t* kinds, int32_t** successorLinks,
                                 uint8_t* successorCounts);
// The combined route into the caller's buffers, one end-piece buffer per
// leg; 1, or 0 for a route without links.
int16_t ROUTERLIB_GetCombRouteResult(int32_t handle, int32_t* links, int32_t* lengths, int32_t* times,
                                     POINT** startShapes, POINT** endShapes, uint8_t* kinds,
                                     int32_t** successorLinks, uint8_t* successorCounts, uint8_t* roadClasses,
                                     uint8_t** successorClasses);
// The attachment of the position: the reserved word and the link zeroed
// first (also for a wrong handle); 1 attached, ROUTE_NO_ATTACHMENT not.
int16_t ROUTERLIB_LocatePoint(int32_t handle, int32_t x, int32_t y, int32_t* reserved, POINT* attachment,
                              int32_t* link);
// The engine's visiting order of the count points; 1.
int16_t ROUTERLIB_OrderViaPoints(int32_t handle, int16_t count, const POINT* points, int16_t value,
                                 int16_t* order);

// ---- Way descriptions (CWayDescLib) ----

int16_t ROUTERLIB_BuildWayDescription(int32_t handle, int16_t linkCount, int32_t* links, int32_t* lengths,
                                      int32_t* times, uint8_t* kinds, int32_t** successorLinks,
                                      uint8_t* successorCounts, uint8_t* roadClasses, uint8_t** successorClasses);
int16_t ROUTERLIB_GetWayDescCount(int32_t handle, int16_t first, int16_t last, int16_t* reached, int16_t* count);
int16_t ROUTERLIB_GetWayDescriptions(int32_t handle, ROUTESECTION* records, int16_t* count);
int16_t ROUTERLIB_ResetWayDescription(int32_t handle);
// 1 accepted (index 0..9, angle 0..360), 0 refused.
int16_t ROUTERLIB_SetDirectionAngle(int32_t handle, int16_t index, int16_t angle);
// 1 accepted (first 0..180, second 180..360), 0 refused.
int16_t ROUTERLIB_SetSplitAngles(int32_t handle, int16_t first, int16_t second);
int16_t ROUTERLIB_SetLinkNameCallback(int32_t handle, LINKNAMECALLBACK callback);
int16_t ROUTERLIB_SetNameCallback(int32_t handle, NAMESCALLBACK callback);

// ---- Settings ----

int16_t ROUTERLIB_SetTravelMode(int32_t handle, int32_t mode);
// 1 shortest, 2 fastest.
int16_t ROUTERLIB_SetRouteType(int32_t handle, int32_t type);
int16_t ROUTERLIB_SetRouteLevel(int32_t handle, int32_t level);
int16_t ROUTERLIB_SetSearchRadius(int32_t handle, int32_t radius);
int16_t ROUTERLIB_GetSearchRadius(int32_t handle, int32_t* radius);
int16_t ROUTERLIB_SetProgressCallback(int32_t handle, ROUTEPROGRESSCALLBACK callback);
int16_t ROUTERLIB_SetCancelCallback(int32_t handle, ROUTECANCELCALLBACK callback);
int16_t ROUTERLIB_SetLinkAttributeCallback(int32_t handle, LINKATTRCALLBACK callback);
int16_t ROUTERLIB_SetAreaQueryCallback(int32_t handle, AREAQUERYCALLBACK callback);
int16_t ROUTERLIB_SetShapeCallback(int32_t handle, SHAPECALLBACK callback);
// 0 for a count of 0 or less; else 1 when the restriction took the links.
int16_t ROUTERLIB_AddAvoidedRoads(int32_t handle, int16_t count, const int32_t* links);
int16_t ROUTERLIB_RemoveAvoidedRoads(int32_t handle, int16_t count, const int32_t* links);
// The class value stored; the road-class restriction on unless the switch
// is 1.
int16_t ROUTERLIB_SetRoadClassRestriction(int32_t handle, int32_t value, int32_t onOff);
// 1 accepted, else 0.
int16_t ROUTERLIB_SetRoadClassSpeed(int32_t handle, int16_t roadClass, int16_t speed);
int16_t ROUTERLIB_GetRoadClassSpeed(int32_t handle, int16_t roadClass, int16_t* speed);
int16_t ROUTERLIB_GetActiveRoadClasses(int32_t handle, int16_t* count, int16_t* classes);
// The values are not used.
int16_t ROUTERLIB_SetTileOption(int32_t handle, int32_t first, int32_t second);

// ---- Network queries ----

// The link's shape: *count is the capacity of the buffer on entry and the
// number of points on return; a longer shape writes nothing and answers 0.
int16_t ROUTERLIB_GetLinkShape(int32_t handle, int32_t link, POINT* points, int16_t* count);
// The links near (x, y) within the radius, nearest first: *count is the
// capacity on entry and the number written on return; 1, or 0.
int16_t ROUTERLIB_FindLinksNearPoint(int32_t handle, int32_t x, int32_t y, int32_t radius, int16_t* count,
                                     int32_t* links);
// The links meeting the count given links at their end nodes, each once,
// without the given ones; the caller gives room for ROUTERLIB_ADJACENT_ROOM
// a given link, and no more are written. 1, or 0.
int16_t ROUTERLIB_GetAdjacentLinks(int32_t handle, int16_t count, const int32_t* links, int16_t* countOut,
                                   int32_t* linksOut);
// One attribute (selectors 1-8 of the tile reader) of each link; 1, or 0.
int16_t ROUTERLIB_GetLinkAttributes(int32_t handle, int16_t count, const int32_t* links, int32_t selector,
                                    int16_t* values);
