// The router's way descriptions: a computed route, grouped into composite
// edges chunk by chunk, becomes way-description records with directions,
// manoeuvre codes, road names, road numbers and signpost texts.
//
// The route's arrays are the caller's: they must stay valid and unchanged
// from Build until the last GetDescriptions of that route. Road classes and
// successor classes are copied.
#pragma once

#include "road/router/CCompositeEdge.h"
#include "road/router/CSignpostBlocks.h"
#include "road/router/CWayDescFiles.h"
#include "road/router/CWayDescRouter.h"
#include "road/router/WayGeometry.h"
#include "road/router/ROUTESECTION.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using LINKNAMECALLBACK = int32_t (*)(int32_t link, RVXSTRING* text);
using NAMESCALLBACK = int32_t (*)(int16_t count, int32_t* links, RVXSTRING** texts);

// Junction links examined per route link.
constexpr int32_t WAYDESC_MAX_JUNCTION_LINKS = 15;
constexpr int32_t WAYDESC_ANGLE_COUNT = 10;

class CWayDescLib {
public:
    CWayDescLib();
    virtual ~CWayDescLib();
    CWayDescLib(const CWayDescLib&) = delete;
    CWayDescLib& operator=(const CWayDescLib&) = delete;

    // Opens the network's ".spi", ".atr" and ".rvn" (base path without
    // extension) and keeps the router. Returns 1.
    int32_t Open(const char* basePath, CWayDescRouter* router);
    // Forgets the route's arrays, with the edge builder that reads them,
    // and the counters: the next GetDescCount answers 0 until a Build.
    void Clear();
    // Empties the lists and releases the edge builder. Returns 1.
    int32_t Reset();
    // Attaches a route; a count that is not positive attaches none (the
    // next GetDescCount answers 0). Returns 1.
    int32_t Build(int16_t linkCount, int32_t* links, int32_t* lengths, int32_t* times, uint8_t* kinds,
                  int32_t** successorLinks, uint8_t* successorCounts, uint8_t* roadClasses,
                  uint8_t** successorClasses);
    // The composite edges from route link index first on: the index where
    // the next chunk starts and the number of records to provide. 1, or 0
    // when no route is built or the range is refused.
    int32_t GetDescCount(int16_t first, int16_t last, int16_t* reached, int16_t* count);
    // Fills the chunk's records; 1 with their number, 0 (filled unchanged)
    // when the chunk holds no composite edge.
    int32_t GetDescriptions(ROUTESECTION* records, int16_t* filled);

    // Direction thresholds: 1 when 0 <= index <= 9 and 0 <= angle <= 360.
    int32_t SetDirectionAngle(int16_t index, int16_t angle);
    // 1 when first <= 180 and 180 <= second <= 360.
    int32_t SetSplitAngles(uint16_t first, int16_t second);
    void SetDefaultAngles();
    const int16_t* GetDirectionAngles() const { return m_angles; }
    const int16_t* GetSplitAngles() const { return m_splitAngles; }

    int32_t SetLinkNameCallback(LINKNAMECALLBACK callback);
    int32_t SetNameCallback(NAMESCALLBACK callback);
    // The name of a link from the link name callback, else from ".rvn".
    int32_t GetLinkName(int32_t link, RVXSTRING* text);
    // The names of count links from the name callback, else from ".rvn".
    int32_t GetLinkNames(int16_t count, int32_t* links, RVXSTRING** texts);
    // 1 when the link's name was read from ".rvn".
    int32_t ReadRoadName(int32_t link, std::string* text);
    // The text of signpost index v for the leaving link; 1 when the
    // signpost file was searched, 0 without a route or a usable ".spi".
    int32_t GetSignpostText(int32_t arriving, int32_t leaving, int16_t v, std::string* text);

    // Directions (the turn angle, its class and the junction's branches).
    uint8_t GetDirection(int32_t i, uint8_t* dirClass);
    int32_t GetTurnAngle(int32_t arriving, int32_t leaving);
    uint8_t ClassifyAngle(int32_t angle, uint8_t* dirClass) const;
    uint8_t GetRdDirForAngle(int16_t noConn, int16_t nAngle, int16_t side, uint8_t keepStraight) const;
    int32_t GetJunctionLinks(int32_t arriving, int32_t leaving, int32_t index, int32_t* count, int32_t* links);
    int32_t IsJunctionSignificant(int32_t link) const;
    int32_t CountNearBranches(int32_t arriving, int32_t leaving, const int32_t* links, int32_t count);
    int32_t CountCompetingBranches(int32_t arriving, int32_t leaving, int32_t* count, int32_t index, int32_t* links);
    void CheckTJunction(int32_t arriving, int32_t leaving, int32_t i, int32_t angle);
    void DecideFork(int32_t arriving, int32_t leaving, ROUTESECTION& record);
    void DecideForkInRange(int32_t arriving, int32_t leaving, ROUTESECTION& record);
    uint8_t DecideConnectorFork(int32_t arriving, int32_t leaving, int32_t index);
    void DecideBranchTurn(int32_t arriving, int32_t leaving, ROUTESECTION& record, int32_t i);
    void DecideRightmostBranch(int32_t arriving, int32_t leaving, ROUTESECTION& record, int32_t i);
    void CountRoundaboutExits(const COMPOSITEEDGE& edge, int32_t exitLink, ROUTESECTION& record);
    int32_t TestExitAtJunction(int32_t from, int32_t next, int32_t exitLink, int32_t index);
    // The angle across a following kind-6 edge; settled when the near-
    // straight rule gave the direction itself (in *direction).
    int32_t GetConnectorDirection(int32_t i, int32_t* angle, uint8_t* direction);
    // 1 with the angle across a kind-3 edge, 0 when it cannot be measured.
    int32_t GetSpanAngle(int32_t i, int32_t* angle);
    // Route link b's shape oriented away from its route neighbour's end.
    void GetOrientedShape(int32_t b, WAYSHAPE* out);

    // The chunk's composite edges, between GetDescCount and GetDescriptions.
    std::vector<COMPOSITEEDGE>& GetEdges() { return m_edges; }
    uint8_t GetLastDirection() const { return m_lastDirection; }
    uint8_t GetViaCounter() const { return m_viaCounter; }

    struct Branch {
        int32_t angle;
        int32_t link;
    };

private:
    // The links in increasing turn angle from arriving (rightmost first),
    // an angle already held not added again; with inRange only 101..259.
    std::vector<Branch> OrderedBranches(int32_t arriving, const int32_t* links, int32_t count, bool inRange,
                                        int32_t always);
    void DecideForkOf(int32_t arriving, int32_t leaving, ROUTESECTION& record, bool onlyInRange);
    int32_t RouteIndexOf(int32_t link) const;
    bool OnRoute(int32_t link) const;
    uint8_t ClassAt(int32_t p) const;
    bool Shape(int32_t link, WAYSHAPE* out);
    void SetNextEdgeQualifier(int32_t j, ROUTESECTION& record);
    void FillEndRecord(ROUTESECTION& target, bool via, bool accumulating);
    void Dump() const;

    int32_t* m_links = nullptr;
    int32_t* m_lengths = nullptr;
    int32_t* m_times = nullptr;
    int32_t** m_successorLinks = nullptr;
    uint8_t* m_successorCounts = nullptr;
    uint8_t* m_kinds = nullptr;
    int16_t m_linkCount = 0;
    int16_t m_edgeCount = 0;
    int16_t m_chunkFirst = 0;
    int16_t m_chunkReached = 0;
    int16_t m_nextFirst = 0;
    uint8_t m_mergePending = 0;
    uint8_t m_viaCounter = 0;
    uint8_t m_lastDirection = 0;
    CWayDescFiles m_files;
    CSignpostBlocks m_signpostBlocks;
    std::vector<uint8_t> m_roadClasses;
    std::vector<std::vector<uint8_t>> m_successorClasses;
    std::vector<COMPOSITEEDGE> m_edges;
    CWayDescRouter* m_router = nullptr;
    std::unique_ptr<CCompositeEdge> m_edgeBuilder;
    int16_t m_angles[WAYDESC_ANGLE_COUNT] = {};
    int16_t m_splitAngles[2] = {113, 248};
    LINKNAMECALLBACK m_linkNameCallback = nullptr;
    NAMESCALLBACK m_nameCallback = nullptr;
};

// A road name split at its first "(": the text before it, and the text up
// to the first ")" after it (to the end when there is none).
void SplitRoadName(const std::string& name, std::string* roadName, std::string* roadNumber);
