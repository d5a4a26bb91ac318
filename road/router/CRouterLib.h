// The router object: one per opened road network. It holds the network
// from the registry and owns the route engine, the restrictions and the
// way-description library; every operation forwards to one of them. The
// way-description library and its composite edges ask it for link names,
// shapes and the network's coordinate kind.
//
// The operations that the router interface reaches take the caller's
// handle first and, but for Close and GetLinkAttributes, do not look at it
// again. Results are 32-bit; the interface passes them on as 16-bit values.
#pragma once

#include "road/router/CRestrictions.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteEngine.h"
#include "road/router/CWayDescLib.h"
#include "road/router/CWayDescRouter.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// The results of Open.
constexpr int32_t ROUTERLIB_OPEN_NO_NETWORK = -1;
constexpr int32_t ROUTERLIB_OPEN_NO_FILE = -2;

// Room the router interface's callers give per link for its successors.
constexpr int32_t ROUTERLIB_SUCCESSOR_ROOM = 16;
// Room the callers of GetAdjacentLinks give per link they pass.
constexpr int32_t ROUTERLIB_ADJACENT_ROOM = 10;

// The caller's buffers of a route result copy; any may be null. The shape
// buffers are one point array for a single route, and one per leg (an
// array of point arrays) for the combined route.
struct ROUTEBUFFERS {
    int32_t* links = nullptr;
    int32_t* lengths = nullptr;
    int32_t* times = nullptr;
    POINT* startShape = nullptr;
    POINT* endShape = nullptr;
    POINT** startShapes = nullptr;
    POINT** endShapes = nullptr;
    uint8_t* kinds = nullptr;
    int32_t** successorLinks = nullptr;
    uint8_t* successorCounts = nullptr;
    uint8_t* roadClasses = nullptr;
    uint8_t** successorClasses = nullptr;
};

// Copies a route result into the caller's buffers: nothing and 0 for a
// route without links, else 1. A single route copies the first start-side
// and end-side shape, a combined one every leg's; the successors (at most
// ROUTERLIB_SUCCESSOR_ROOM a link) of links 0 to n - 2 only, and nothing of
// them when the successor array is absent. Road classes and successor
// classes belong to the combined copy, which stops early at an empty kind
// list.
int32_t CopyRouteResult(const CRouteResult& result, bool combined, const ROUTEBUFFERS& out);

class CRouterLib : public CWayDescRouter {
public:
    CRouterLib();
    // Releases the network by the base path.
    ~CRouterLib() override;
    CRouterLib(const CRouterLib&) = delete;
    CRouterLib& operator=(const CRouterLib&) = delete;

    // The base path: the path given to Open without its final ".net".
    const char* GetPath() const { return m_basePath.c_str(); }
    // Probes the path (ROUTERLIB_OPEN_NO_FILE when it cannot be read),
    // acquires the network of the base path (ROUTERLIB_OPEN_NO_NETWORK when
    // it cannot be had) and binds the engine, the restrictions and the way
    // descriptions to it; 1 with its link count and geographic flag.
    int32_t Open(const char* path, int32_t* linkCount, int32_t* geographic, int32_t dataVersion);
    // 1 with nothing done for handle 0; 0 for another router's handle;
    // else the network released (1 when that succeeded).
    int32_t Close(int32_t handle);

    // The number the router interface hands out for this router.
    void SetHandle(int32_t handle) { m_handle = handle; }
    int32_t GetHandle() const { return m_handle; }
    // The network's link count and geographic flag as Open reported them.
    int32_t GetNetworkLinkCount() const;
    int32_t GetNetworkGeographic() const;

    // ---- Route requests ----

    // The attachment of (x, y): 1 when the link or a coordinate of the
    // attachment is not 0, else ROUTE_NO_ATTACHMENT. The reserved word is
    // not written.
    int32_t LocatePoint(int32_t handle, int32_t x, int32_t y, int32_t* reserved, POINT* attachment, int32_t* link);
    // A route through the points without a start heading: the outputs
    // zeroed first, then the lengths, time, link count and the point counts
    // of the first end pieces. The engine's result.
    int32_t CalculateRoute(int32_t handle, const std::vector<POINT>& points, int32_t count, int32_t* length,
                           int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t value, int16_t* startCount,
                           int16_t* endCount, int32_t legOption);
    // The same leaving the start in the heading; writes the trail
    // attributes of the route's links.
    int32_t CalculateRouteWithHeading(int32_t handle, const std::vector<POINT>& points, int32_t count,
                                      int32_t* length, int32_t* time, int32_t* reserved, int32_t* linkCount,
                                      int16_t value, int16_t* startCount, int16_t* endCount, int16_t heading,
                                      int32_t legOption);
    // The stored route points calculated again; the lists are not used.
    int32_t RecalculateRoute(int32_t handle, const std::vector<int32_t>& links, const std::vector<POINT>& points,
                             int16_t count, int32_t* length, int32_t* time, int32_t* reserved, int32_t* linkCount,
                             int16_t value, int16_t* startCount, int16_t* endCount, int32_t legOption);
    // The engine's result into the buffers (CopyRouteResult); the way
    // description forgets its route once the successors were copied.
    int32_t GetRouteResult(int32_t handle, const ROUTEBUFFERS& out);
    CRouteResult& GetResult() { return m_engine.GetResult(); }
    // The engine's visiting order; 1 whatever it reports.
    int32_t OrderViaPoints(int32_t handle, int16_t count, const POINT* points, int16_t value, int16_t* order);

    // ---- Settings ----

    int32_t SetTravelMode(int32_t mode);
    int32_t SetRouteType(int32_t type);
    int32_t SetRouteLevel(int32_t level);
    int32_t SetSearchRadius(int32_t radius);
    int32_t GetSearchRadius(int32_t* radius);
    int32_t SetProgressCallback(ROUTEPROGRESSCALLBACK fn);
    int32_t SetCancelCallback(ROUTECANCELCALLBACK fn);
    int32_t SetLinkAttributeCallback(LINKATTRCALLBACK fn);
    int32_t SetAreaQueryCallback(AREAQUERYCALLBACK fn);
    // 0 for a count (16-bit) of 0 or less.
    int32_t AddAvoidedRoads(int32_t count, const int32_t* links);
    int32_t RemoveAvoidedRoads(int32_t count, const int32_t* links);
    // The class value stored; the restriction on unless the flag is 1.
    int32_t SetRoadClassRestriction(int32_t value, int32_t flag);
    int32_t SetRoadClassSpeed(int16_t roadClass, int16_t speed);
    int32_t GetRoadClassSpeed(int16_t roadClass, int16_t* speed);
    int32_t GetActiveRoadClasses(int16_t* count, int16_t* classes);
    int32_t SetTileOption(int32_t value);
    int32_t SetShapeCallback(SHAPECALLBACK fn);
    int32_t SetLinkNameCallback(LINKNAMECALLBACK fn);
    int32_t SetNameCallback(NAMESCALLBACK fn);
    int32_t SetDirectionAngle(int16_t index, int16_t angle);
    int32_t SetSplitAngles(uint16_t first, int16_t second);

    // ---- Way descriptions ----

    int32_t BuildWayDescription(int16_t linkCount, int32_t* links, int32_t* lengths, int32_t* times, uint8_t* kinds,
                                int32_t** successorLinks, uint8_t* successorCounts, uint8_t* roadClasses,
                                uint8_t** successorClasses);
    int32_t GetWayDescCount(int16_t first, int16_t last, int16_t* reached, int16_t* count);
    int32_t GetWayDescriptions(ROUTESECTION* records, int16_t* count);
    int32_t ResetWayDescription();

    // ---- Network queries ----

    // The link's shape into the buffer of *count points (a capacity below 0
    // counts as 0): 1 with *count the points written; 0 writing nothing
    // when the shape is longer.
    int32_t GetLinkShape(int32_t link, POINT* buffer, int16_t* count);
    // The links whose cells meet the square of the radius around (x, y),
    // nearest end point first (equal distances in the order found), at most
    // *count of them; *count becomes their number. 0 without a buffer, and
    // with *count unchanged for a square outside the network.
    int32_t FindLinksNearPoint(int32_t x, int32_t y, int32_t radius, int16_t* count, int32_t* links);
    // The links that the given links' two directed ids lead to, without the
    // given links, each once in the order met; at most
    // ROUTERLIB_ADJACENT_ROOM per given link are written.
    int32_t GetAdjacentLinks(int16_t count, const int32_t* links, int16_t* countOut, int32_t* linksOut);
    // The attribute of each link's first directed id by the selector's low
    // byte; 0 for a count of 0 or less or handle 0.
    int32_t GetLinkAttributes(int32_t handle, int32_t count, const int32_t* links, int32_t selector,
                              int16_t* values);
    // The route result's road classes (its last per-link byte list) when
    // the count is their number.
    int32_t CopyRouteByteList(int32_t count, uint8_t* buffer);
    int32_t ReadLinkShape(int32_t link, std::vector<tagVERTEX>* points);

    // ---- What the way descriptions ask (CWayDescRouter) ----

    int32_t GetLinkName(int32_t link, RVXSTRING* name) override;
    int32_t GetLinkNames(int16_t count, int32_t* links, RVXSTRING** names) override;
    int32_t GetOwnerLinkShape(int32_t link, std::vector<tagVERTEX>* points) override;
    uint8_t IsGeographic() override;

    CRouteEngine& GetEngine() { return m_engine; }
    CRestrictions& GetRestrictions() { return m_restrictions; }
    CWayDescLib& GetWayDescLib() { return m_wayDescLib; }
    CRoadNetwork* GetNetwork() const { return m_network; }

private:
    // The outputs of a route request from the engine's result.
    void TakeOutputs(int32_t* length, int32_t* time, int32_t* linkCount, int16_t* startCount,
                     int16_t* endCount);
    // The trail attribute lines of the route's links.
    void WriteTrailAttributes(int32_t handle);

    CRoadNetwork* m_network = nullptr;
    std::string m_basePath;
    CRouteEngine m_engine;
    CRestrictions m_restrictions;
    CWayDescLib m_wayDescLib;
    int32_t m_handle = 0;
};
