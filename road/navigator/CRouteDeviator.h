// The route deviator: the navigator's watch over a followed route. It keeps
// the route's arrays (borrowed from the route plan), the reference position
// on the route, the off-route samples and the via points still to reach;
// it decides from the samples, a speed-dependent distance and free map
// matching that the vehicle has left the route, builds the point list of
// the new route (straight to the destination, or through a rejoin point on
// the old route) and offers a passed via point for skipping in window 41.
// It can also calculate a stitched route itself through the router.
//
// Positions are map points of the road network (metres); distances are
// Euclidean, truncated. Used from the navigator's thread only; the map
// matcher's calls take the matcher's own lock.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

// Results of BuildReroutePoints and Reroute.
constexpr int32_t DEVIATOR_DONE = 1;
constexpr int32_t DEVIATOR_NOT_NOW = 0;           // inactive, or no re-route to be made now
constexpr int32_t DEVIATOR_NO_RESULT = -10;       // the router did not hand out the route
constexpr int32_t DEVIATOR_NO_REJOIN_INDEX = -20;
constexpr int32_t DEVIATOR_NO_ROUTE_FOUND = -30;  // the router calculated no route
constexpr int32_t DEVIATOR_NO_REJOIN_POINT = -40;
constexpr int32_t DEVIATOR_NOTHING_TO_REROUTE = -50;

// Bytes of one link's item buffer: up to twenty 32-bit values of the
// router's route result.
constexpr size_t DEVIATOR_ITEM_BUFFER_BYTES = 80;

// One route array set as Reroute takes and hands it out, every array a
// block of the C allocator (one per array and per item buffer).
struct REROUTESET {
    int32_t count = 0;
    int32_t* links = nullptr;
    int32_t* lengths = nullptr;
    int32_t* times = nullptr;
    int16_t startCount = 0;
    int16_t endCount = 0;
    POINT* start = nullptr;
    POINT* end = nullptr;
    uint8_t* attributes = nullptr;
    int32_t** items = nullptr;
    uint8_t* itemCounts = nullptr;

    // CRouteDeviator::FreeRouteArrays over the set.
    void Free();
};

class CRouteDeviator {
public:
    CRouteDeviator();
    virtual ~CRouteDeviator();
    CRouteDeviator(const CRouteDeviator&) = delete;
    CRouteDeviator& operator=(const CRouteDeviator&) = delete;

    // ---- Route set-up and the small operations ----

    void SetThemeName(const MYSTRING& theme);
    // Takes a new route: its points (start, via points, destination), the
    // route plan's arrays (kept, never freed), the connectors of the first
    // and the last leg, MaxInvalidSignals and the two distances in
    // kilometres. 1 set up; 0 without links or when a needed link end
    // cannot be found (the arrays are stored all the same).
    int32_t SetRoute(const std::vector<ROUTEPOINT>& points, int32_t linkCount, int32_t* links, int32_t* lengths,
                     int32_t* times, int16_t startConnCount, int16_t endConnCount, POINT* startConn, POINT* endConn,
                     uint8_t* attributes, int32_t** items, uint8_t* itemCounts, int16_t maxInvalidSignals,
                     float minStitchDistance, float maxDeviationDistance);
    // A position matched on the route: the new reference, the samples
    // dropped. Nothing while inactive.
    void OnRouteMatch(int32_t link, int32_t x, int32_t y);
    // Drops the next pending via point (when there is one) and counts it:
    // the number passed since SetRoute.
    int32_t PassViaPoint();
    // Inactive without a route; samples, pending via points and the
    // destination stay.
    void Reset();
    // While active: the off-route match taken and counted (the new count);
    // 0 while inactive.
    int16_t SetOffRouteMatch(int32_t link, int32_t x, int32_t y);
    bool HasEnoughSamples() const;
    bool IsRouteLink(int32_t link) const;
    static int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // ---- Deviation detection ----

    // Keeps a sample (x, y, heading, 0, the float bits of km/h) faster than
    // 1 km/h and at least 5 from the last one kept.
    void AddOffRouteSample(tagGPSSIGNAL sample);
    bool IsNearLastSample(const tagGPSSIGNAL& sample) const;
    // True when the vehicle has left the route: more samples than
    // MaxInvalidSignals, the last beyond the speed's distance from the
    // reference, and the samples matched freely to another road and to no
    // route link (the matcher is left in free matching). True at once after
    // window 41's question was answered; false while inactive.
    bool CheckDeviation();

    // ---- The re-route point list ----

    // The points of the new route: the vehicle's position, a rejoin point
    // on the old route when stitching (*stitch true), the pending via
    // points and the destination. DEVIATOR_DONE with the list (the samples
    // dropped); DEVIATOR_NOT_NOW while inactive, while window 41 waits for
    // its answer or when the next via point was passed (window 41 then
    // asks, when the stored route holds it); DEVIATOR_NOTHING_TO_REROUTE
    // without samples or route. *stitch is written only with DEVIATOR_DONE.
    int32_t BuildReroutePoints(std::vector<ROUTEPOINT>* points, bool* stitch);
    // The route's link where a stitched route rejoins: maxLength metres
    // ahead from the link, or the next via point's link when that comes
    // first or lies behind; the last link when the walk ends before. False
    // when the link is not on the route.
    bool FindRejoinLink(int32_t link, uint16_t maxLength, uint16_t* index, int32_t* linkOut) const;

    // ---- The stitched re-route ----

    // Calculates the new route through the router: straight to the
    // destination, or to a rejoin point after the reference link with the
    // rest of the old route appended. The caller's set (malloc blocks, one
    // per array and per item buffer) is released and replaced by the
    // combined one on DEVIATOR_DONE, and the deviator goes inactive; on
    // every other result the set is untouched. `points` receives the
    // points routed through.
    int32_t Reroute(int32_t routerHandle, int32_t* totalLength, int32_t* totalTime, int32_t* linkCount,
                    int32_t** links, int32_t** lengths, int32_t** times, int16_t* startConnCount,
                    int16_t* endConnCount, POINT** startConn, POINT** endConn, uint8_t** attributes,
                    int32_t*** items, uint8_t** itemCounts, std::vector<tagVERTEX>* points);
    // The junction after the reference link and the reference link's other
    // end; m_nRejoinIndex the index after the reference link.
    bool FindRejoinPoint(tagVERTEX* rejoin, tagVERTEX* other);
    // Frees every array of the set whose pointer is set, the first `count`
    // item buffers with them, and clears the pointers.
    static void FreeRouteArrays(int32_t count, int32_t** links, int32_t** lengths, int32_t** times, POINT** startConn,
                                POINT** endConn, uint8_t** attributes, int32_t*** items, uint8_t** itemCounts);

    // The state, read by the navigator and its tests.
    int32_t m_nRefLink;
    int32_t m_nOffRouteLink;
    int32_t m_nLastRouteLink;
    tagVERTEX m_ptRef;
    tagVERTEX m_ptCurrent;
    tagVERTEX m_ptDest;
    tagVERTEX m_ptAnchor;
    int16_t m_sSampleCount;
    int32_t m_nLinkCount;
    int32_t m_nRejoinIndex;
    int32_t* m_pLinks;
    int32_t* m_pLinkLengths;
    int32_t* m_pLinkTimes;
    int16_t m_sStartConnCount;
    int16_t m_sEndConnCount;
    POINT* m_pStartConn;
    POINT* m_pEndConn;
    uint8_t* m_pLinkAttr;
    int32_t** m_pLinkItems;
    uint8_t* m_pLinkItemCounts;
    int16_t m_sMaxInvalidSignals;
    bool m_bActive;
    MYSTRING m_strTheme;
    int32_t m_nMinStitchDistance;
    int32_t m_nMaxDeviationDistance;
    int32_t m_nPassedVias;
    int16_t m_sDeviationCount;
    std::vector<tagGPSSIGNAL> m_vecSamples;
    tagGPSSIGNAL m_LastSample;
    int32_t m_nRefDistance;
    std::vector<ROUTEPOINT> m_vecPendingVias;
    ROUTEPOINT m_Destination;
    int16_t m_sLastHeading;

private:
    // Window 41 (the via-point question) shown, and its question pending.
    static bool PromptShown();
    static bool QuestionOpen();
    void DropSamples();
    // One more off-route sample counted; the 16-bit count stays at its
    // highest value (hours of samples at one a second) instead of wrapping
    // to a negative count that no check passes.
    int16_t CountSample();
    // The vehicle nearer the point after the next via point than that via
    // point is, by the margin.
    bool IsPassedVia() const;
    // Opens window 41 for the next via point when the stored route holds it.
    void OfferPassedVia() const;
};
