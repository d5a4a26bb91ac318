// The user's route restrictions: the road class, the toll roads and the
// avoided roads. The router owns one and attaches it to each network it
// loads; the leg planner lets it prepare every leg. Only the avoided roads
// act on the search (they are closed in the leg's corridor); the class and
// toll restrictions are stored for the router's callers.
#pragma once

#include "road/router/CAvoidRoadsRestrictions.h"
#include "road/router/CRoadClassRestrictions.h"
#include "road/router/CTollRoadsRestrictions.h"

#include <cstdint>

// Kinds of SetEnabled and IsEnabled.
constexpr int32_t RESTRICTION_ROAD_CLASS = 0;
constexpr int32_t RESTRICTION_TOLL_ROADS = 1;

class CRestrictions {
public:
    virtual ~CRestrictions();

    void AttachNetwork(CRoadNetwork* network);
    // Stores the low byte; 1.
    int32_t SetRoadClassValue(int32_t value);
    int32_t GetRoadClassValue() const;
    // Kind 0 or 1: enabled = flag != 0; another kind changes nothing. 1.
    int32_t SetEnabled(int32_t kind, int32_t flag);
    // 1 for a kind other than 0 and 1.
    int32_t IsEnabled(int32_t kind) const;
    int32_t UpdateAvoidedRoads(int32_t count, const int32_t* ids, int32_t remove);
    // The three restrictions' preparations for a leg between the two links;
    // 1.
    int32_t Prepare(int32_t startLink, int32_t goalLink);

    CRoadClassRestrictions roadClass;
    CTollRoadsRestrictions tollRoads;
    CAvoidRoadsRestrictions avoidRoads;
};
