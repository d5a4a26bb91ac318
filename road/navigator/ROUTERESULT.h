// The navigator's computed route: the arrays the router's combined route is
// copied into, owned by the record and handed to the map, the views and the
// guidance. A record whose linkCount and totalLength are both 0 holds no
// route.
#pragma once

#include "road/router/ROUTESECTION.h"
#include "road/router/RouterTypes.h"

#include <cstddef>
#include <cstdint>

// Room per link for its successors and their classes (the router gives at
// most 16).
constexpr int32_t ROUTE_SUCCESSOR_BLOCK = 20;

struct ROUTERESULT {
    int32_t linkCount = 0;
    int32_t totalLength = 0;  // the sum of linkLengths
    int32_t totalTime = 0;    // the sum of linkTimes
    int16_t* startPointCounts = nullptr;  // per leg
    int16_t* endPointCounts = nullptr;    // per leg
    int16_t wayDescCount = 0;
    int16_t viaCount = 0;  // legs - 1
    // In driving order; at a via point the link where one leg ends and the
    // next begins stands twice in a row.
    int32_t* linkIds = nullptr;
    int32_t* linkLengths = nullptr;
    int32_t* linkTimes = nullptr;
    POINT** startPoints = nullptr;  // per leg: from its start position onto the road
    POINT** endPoints = nullptr;    // per leg: from the road to its end position
    uint8_t* linkKinds = nullptr;
    uint8_t* successorCounts = nullptr;
    int32_t** successorLinks = nullptr;  // per link a block of ROUTE_SUCCESSOR_BLOCK
    ROUTESECTION* wayDescs = nullptr;    // wayDescCount records, one allocated block
    uint8_t* roadClasses = nullptr;
    uint8_t** successorClasses = nullptr;  // per link a block of ROUTE_SUCCESSOR_BLOCK
};

// One zeroed int16 per leg in startPointCounts and endPointCounts (at least
// one); false when they cannot be had.
bool route_AllocateLegCounts(ROUTERESULT& route, int32_t legs);
// The arrays for viaCount via points (viaCount + 1 legs, the legs' lines
// as long as the two count arrays say) and linkCount links, zeroed; the two
// fields set. False when memory cannot be had (what was had stays, for
// route_Release).
bool route_Allocate(ROUTERESULT& route, int16_t viaCount, int32_t linkCount);
// Releases every array, the way descriptions and the two count arrays
// included, and clears the pointers; wayDescCount, viaCount, linkCount and
// totalLength become 0, totalTime keeps its value.
void route_Release(ROUTERESULT& route);
// route_Release unless the record holds no route (linkCount and
// totalLength both 0), when nothing happens.
void route_Free(ROUTERESULT& route);
// The way descriptions' block released; wayDescCount 0.
void route_ReleaseWayDescriptions(ROUTERESULT& route);
// The via-link check of a route through pointCount points: with two points
// it passes; else every via point must have given exactly one doubled link
// (link i equal to link i + 1).
bool route_ViaLinksPass(const ROUTERESULT& route, size_t pointCount);
