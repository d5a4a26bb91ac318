// The router's route computation: bound to a loaded road network, it
// attaches the route points to links, plans each leg's corridor through its
// leg planner, searches the legs and collects them in one route result;
// it holds the request's settings (callbacks, search radius, heading, class
// speeds and route options).
#pragma once

#include "road/router/CLegPlanner.h"
#include "road/router/CRestrictions.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteOptions.h"
#include "road/router/CRouteResult.h"
#include "road/router/LocatedPoint.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

// Progress (percent, analysed edges, remaining and covered metres); the
// result is not used.
using ROUTEPROGRESSCALLBACK = int32_t (*)(int32_t percent, int32_t analysed, int32_t remaining, int32_t covered);
// Non-zero low 16 bits: the user cancelled.
using ROUTECANCELCALLBACK = int (*)();
// An attribute of a link for the current travel mode into *value.
using LINKATTRCALLBACK = int16_t (*)(int link, int16_t* value);
// The links near (x, y) within the radius: at most *count into links, and
// *count set to their number; 0 (low 16 bits) on failure.
using AREAQUERYCALLBACK = int16_t (*)(int x, int y, int16_t radius, int* count, int* links);

// SetRoutePoints' code for a point that cannot be attached.
constexpr int32_t ROUTE_NO_ATTACHMENT = -50;
// The first search radius, network units.
constexpr int32_t ROUTE_SEARCH_RADIUS = 100;
// Network units to the metre for radii on a geographic network.
constexpr int32_t GEOGRAPHIC_UNITS_PER_METRE = 11;
// The attribute value that excludes a link.
constexpr int16_t LINKATTR_EXCLUDED = 3;
// Start directions of the start point's located record.
constexpr int16_t DIRECTION_NONE = 0;
constexpr int16_t DIRECTION_WITH = 1;
constexpr int16_t DIRECTION_AGAINST = 2;

class CRouteEngine {
public:
    CRouteEngine();
    ~CRouteEngine();
    CRouteEngine(const CRouteEngine&) = delete;
    CRouteEngine& operator=(const CRouteEngine&) = delete;

    // Binds the network and the restrictions, the planner to the engine,
    // clears the callbacks, radius 100, new default route options. The
    // owner is not used.
    void Init(CRoadNetwork* network, CRestrictions* restrictions, void* owner);

    // The result emptied and the planner reset.
    void ClearResult();
    // 1 when every point was attached, ROUTE_NO_ATTACHMENT at the first
    // that cannot be (also for no points). With a heading the start
    // point's direction follows it.
    int32_t SetRoutePoints(const std::vector<POINT>& points);
    // One search per leg: 1 when every leg was found, else 0 (the result
    // emptied).
    int32_t Calculate(int32_t legOption);
    // One leg: 1, or 0 without a route.
    int32_t SearchLeg(const LocatedPoint& from, const LocatedPoint& to);
    // The pieces of the first and the last link outside the listed links:
    // 1 when both were built.
    int32_t BuildEndShapes();
    // The nearest usable link and the point of it nearest to p: 1, or 0
    // with the record as it was.
    int32_t LocatePoint(const POINT& p, LocatedPoint* located);
    // The link chosen from the candidates near p within the current radius
    // (link out untouched when none qualifies): 0 when the map data fails.
    int32_t FindNearestLink(const POINT& p, int32_t* linkOut);
    // 1 when the link attribute callback marks the link excluded for a
    // travel mode that honours flags.
    int32_t IsLinkExcluded(int32_t link) const;
    // A short visiting order of the points (distances of the network's
    // kind): 1 with the order; 0, the order untouched, without points or
    // room for the distances.
    int32_t OrderPoints(int16_t count, const POINT* points, int16_t* order) const;

    int32_t SetProgressCallback(ROUTEPROGRESSCALLBACK fn);
    int32_t SetCancelCallback(ROUTECANCELCALLBACK fn);
    int32_t SetLinkAttributeCallback(LINKATTRCALLBACK fn);
    int32_t SetAreaQueryCallback(AREAQUERYCALLBACK fn);
    void SetSearchRadius(int32_t r) { m_searchRadius = r; }
    // In metres: the stored radius divided by 11 on a geographic network.
    int32_t GetSearchRadius() const;
    // Taken for -1..360; another value leaves the heading.
    void SetHeading(int16_t h);
    int16_t GetHeading() const { return m_heading; }
    void SetTravelMode(int32_t mode);
    void SetRouteType(int32_t type);
    void SetRouteLevel(int32_t level);
    uint8_t GetRouteType() const;
    uint8_t GetRouteLevel() const;
    uint8_t SetRoadClassSpeed(int16_t roadClass, int16_t speed);
    int16_t GetRoadClassSpeed(int16_t roadClass) const;
    uint8_t GetActiveRoadClasses(int16_t* count, int16_t* classes) const;

    CRoadNetwork* GetNetwork() const { return m_network; }
    CRestrictions* GetRestrictions() const { return m_restrictions; }
    CRouteOptions* GetRouteOptions() const { return m_routeOptions.get(); }
    const CRouteResult& GetResult() const { return m_result; }
    CRouteResult& GetResult() { return m_result; }
    CLegPlanner& GetLegPlanner() { return m_legPlanner; }
    const std::vector<POINT>& GetRoutePoints() const { return m_routePoints; }
    const std::vector<LocatedPoint>& GetLocatedPoints() const { return m_locatedPoints; }
    ROUTEPROGRESSCALLBACK GetProgressCallback() const { return m_progress; }
    ROUTECANCELCALLBACK GetCancelCallback() const { return m_cancel; }
    int32_t GetStoredSearchRadius() const { return m_searchRadius; }

private:
    // Candidates near p from the area query callback or the link cache,
    // gathered until 10 or the radius cannot grow: false when the callback
    // fails.
    bool GatherCandidates(const POINT& p, std::vector<int32_t>* candidates);
    bool Geographic() const;

    ROUTEPROGRESSCALLBACK m_progress = nullptr;
    ROUTECANCELCALLBACK m_cancel = nullptr;
    LINKATTRCALLBACK m_linkAttribute = nullptr;
    AREAQUERYCALLBACK m_areaQuery = nullptr;
    CRestrictions* m_restrictions = nullptr;
    CRouteResult m_result;
    std::vector<POINT> m_routePoints;
    std::vector<LocatedPoint> m_locatedPoints;
    CRoadNetwork* m_network = nullptr;
    CLegPlanner m_legPlanner;
    std::unique_ptr<CRouteOptions> m_routeOptions;
    int32_t m_searchRadius = ROUTE_SEARCH_RADIUS;
    int16_t m_heading = -1;
};
