// The navigator's route plan: the route points in driving order (a start,
// up to three via points, a destination), the combined route through them
// computed by the router into a ROUTERESULT, re-routing from the vehicle to
// the next point with the new piece spliced into the route, and the route's
// way descriptions turned into instruction texts (the whole list at once,
// or chunk by chunk into `sections`).
//
// Used from the GUI thread only, except the load block (loadPath to
// networkLoaded), which the network-loading thread writes before it sets
// networkLoaded; a computation that finds networkLoaded 0 waits for that
// thread (slot 10 of the thread table) first.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/navigator/ROUTERESULT.h"
#include "road/router/ROUTESECTION.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

class CIniFile;

// The thread slot of the network load.
constexpr int NETWORK_LOAD_SLOT = 10;
// Most via points a route may hold (the callers ask CanAddRoutePoint).
constexpr int32_t ROUTE_MAX_VIA_POINTS = 3;
// Links per window of the paged instruction list.
constexpr int16_t INSTRUCTION_WINDOW = 50;

// The route plan's globals, shared with the router callbacks: the router
// handle of the loaded network (0 until it is loaded), the map theme that
// holds the road network, and the callbacks' map-reader use case with the
// number of requests made under it.
extern int32_t g_routerHandle;
extern MYSTRING g_routingTheme;
extern int32_t g_callbackUseCase;
extern int32_t g_callbackRequests;

// g_routerHandle.
int32_t GetRouterHandle();

// The network-loading thread's entry (the load block of a CRoutePlan): opens
// the network, installs the router's callbacks and angles, sets
// networkLoaded and reports the end of the load. Returns null.
void* network_load_thread(void* block);
// The loading thread's one sleep (usleep unless a test gives another).
using LOADSLEEPER = int (*)(unsigned int microseconds);
void nav_SetLoadSleeper(LOADSLEEPER sleeper);

class CRoutePlan {
public:
    CRoutePlan();
    // Cancels a network load still running, frees the route, destroys the
    // log generator and closes the router.
    ~CRoutePlan();
    CRoutePlan(const CRoutePlan&) = delete;
    CRoutePlan& operator=(const CRoutePlan&) = delete;

    // ---- Queries ----

    uint16_t GetRoutePointCount() const;
    // Point `index` into *out; nothing for an index not below the count.
    void GetRoutePoint(uint16_t index, SELECTEDLOCATION* out) const;
    // The route's length; 0 means no route.
    int32_t GetRouteLength() const;
    void GetRouteArrays(int32_t* length, int32_t* time, int32_t* linkCount, int16_t** startCounts,
                        int16_t** endCounts) const;
    // What the map draws: the link ids and the legs' connector lines.
    void GetDisplayArrays(int32_t* linkCount, int32_t** linkIds, int16_t** startCounts, int16_t** endCounts,
                          POINT*** startLines, POINT*** endLines) const;
    void GetRouteResultArrays(int32_t** linkIds, int32_t** linkLengths, int32_t** linkTimes, POINT*** startPoints,
                              POINT*** endPoints, uint8_t** linkKinds, int32_t*** successorLinks,
                              uint8_t** successorCounts, uint8_t*** successorClasses, uint8_t** roadClasses) const;
    // 1 for a point that is not a via point, and for a via point while the
    // list holds fewer than ROUTE_MAX_VIA_POINTS.
    int32_t CanAddRoutePoint(const SELECTEDLOCATION& point) const;
    // 1 when the first or the last point has the point's role; 0 for an
    // empty list or a via point.
    int32_t HasEndPointOfKind(const SELECTEDLOCATION& point) const;

    // ---- Network loading ----

    // Starts network_load_thread in slot NETWORK_LOAD_SLOT for the network
    // file (the angle tables must outlive it): 0, or the thread creation's
    // error with nothing else changed.
    int StartNetworkLoad(const MYSTRING& path, const MYSTRING& routingTheme, const int16_t* angles,
                         const int16_t* splits, const CIniFile* texts);

    // ---- Changes ----

    // Puts the point into the list by its role (a second start or
    // destination replaces the first; a point at the position of one in
    // the list is refused) and frees the route; 1 when the list is then
    // complete (two points or more, a start first, a destination last).
    int32_t InsertRoutePoint(const SELECTEDLOCATION& point);
    // Point `index` removed (position -1, -1) or moved and renamed, keeping
    // its role and kind; the route computed again. Nothing for an index not
    // below the count.
    void UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION& point);
    // A complete list driven the other way: computed again and saved.
    void ReverseRoute();
    void ClearRoutePlan();
    void ClearWayDescriptions();
    // Takes the points and the route of *result, which no longer owns its
    // arrays; the way descriptions are not taken.
    void ReplaceRoute(const std::vector<SELECTEDLOCATION>& newPoints, ROUTERESULT* result);
    void SetHeading(int16_t degrees) { heading = degrees; }
    void SetCurrentLink(int32_t link) { currentLink = link; }
    // The points as the travel mode's current route.
    void SaveRoutePoints();
    // Every city name the map data reader holds for the routing theme
    // dropped.
    void ReleaseCityNames();

    // ---- Computations ----

    // The route through a complete list: 1 computed, or nothing to compute
    // (an incomplete list); 0 when no route was found, after which the list
    // is empty.
    int32_t CalculateRoute();
    // The route through the points into *result: 1, or 0 with *result
    // freed. The points are not changed.
    int32_t CalculateRouteInto(const std::vector<SELECTEDLOCATION>& list, ROUTERESULT* result);
    // From list[0] (the vehicle) to list[1], which leaves the list, spliced
    // with the route into *result; 1, or 0.
    int32_t RerouteToNextPoint(std::vector<SELECTEDLOCATION>& list, ROUTERESULT* result);
    // Hands the route's arrays to the router's way description once per
    // route; the router's result.
    int32_t BuildWayDescription();

    // ---- Way descriptions and instruction texts ----

    // The way descriptions of the whole route into route.wayDescs.
    void BuildAllWayDescriptions();
    // The static instruction list of the whole route.
    void GetInstructionTexts(std::vector<MYSTRING>& texts);
    // Appends the next chunk's texts from link index `first` on (windows of
    // INSTRUCTION_WINDOW links) and keeps its records in `sections`; *next
    // the index where the following chunk starts. 1 texts appended, 0
    // nothing could be, -1 no route or a negative index. From index 0 with
    // sections collected, the texts of all of them.
    int32_t GetInstructionChunk(std::vector<MYSTRING>& texts, int32_t first, int32_t* next);
    // Appends the records' texts; 1, or 0 (texts emptied) when the
    // generator fails.
    int32_t MakeInstructionTexts(const std::vector<ROUTESECTION>& records, std::vector<MYSTRING>& texts);

    uint16_t GetSectionCount() const;
    // The link ids at the record's first and last link index; nothing for
    // an index that is negative or not below the count.
    void GetSectionEndLinks(int32_t index, int32_t* firstLink, int32_t* lastLink) const;
    // Appends the ids of the record's sectionLinkCount links from its first
    // link index and gives the one after them; an index at or above the
    // count means the last record; nothing without records.
    void GetSectionLinks(uint16_t index, std::vector<int32_t>& links, int32_t* lastLink) const;

    // ---- Members ----

    ROUTERESULT route;
    std::vector<SELECTEDLOCATION> points;
    int32_t routerHandle = 0;
    MYSTRING networkPath;
    // The phrases ParseInstructionText composes the instruction texts from.
    const CIniFile* textContext = nullptr;
    int16_t heading = -1;
    // The load block.
    MYSTRING loadPath;
    const int16_t* directionAngles = nullptr;
    const int16_t* splitAngles = nullptr;
    int32_t loadedHandle = 0;
    int32_t networkLinkCount = 0;
    int32_t networkGeographic = 0;
    int16_t networkLoaded = 0;

    std::vector<ROUTESECTION> sections;
    int32_t currentLink = -1;
    int32_t wayDescBuilt = 0;

private:
    // The route is freed, and with it what was described of it.
    void FreeRoute();
    // The combined route through the positions into *result (freed first),
    // asked with leg option 1 and, when no route was found, 0; 1, or 0 with
    // every array of the attempt released.
    int32_t ComputeInto(const std::vector<POINT>& positions, ROUTERESULT& result);
    // The new piece joined to the route for the list of the re-route.
    int32_t Splice(const ROUTERESULT& piece, size_t pointCount, ROUTERESULT& out) const;
    // One router request for the window: its records appended; false when
    // the router failed.
    bool AskWindow(int16_t first, int16_t last, int16_t* next, std::vector<ROUTESECTION>& records) const;
};
