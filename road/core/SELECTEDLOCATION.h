// The route-point record of the road program: a chosen location (an object,
// an address, a marker, the cursor ...) with its role in the route. The
// navigator keeps its route points as these records, in route order.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>

// The role of a location.
enum enumFLAGTYPE : int32_t { FLAG_DESTINATION = 0, FLAG_VIA = 1, FLAG_SAVE_NAMED = 2, FLAG_START = 3 };

// How a location was chosen.
enum enumLOC_SEL_TYPE : int32_t {
    SEL_POI_BY_NAME = 0,
    SEL_ADDRESS = 1,
    SEL_MARKER = 2,
    SEL_CURSOR = 3,
    SEL_STORED_ROUTE = 4,
    SEL_NEAREST_POI = 5,
    SEL_CURRENT_POSITION = 6,  // the current position taken as start
};

struct SELECTEDLOCATION {
    int32_t id = -1;  // object id in the map data; -1 none
    int32_t x = -1;   // map units; -1 no position
    int32_t y = -1;
    MYSTRING name;
    enumFLAGTYPE role = FLAG_START;
    enumLOC_SEL_TYPE kind = SEL_POI_BY_NAME;
};

// The navigator's name for the same record.
using ROUTEPOINT = SELECTEDLOCATION;
