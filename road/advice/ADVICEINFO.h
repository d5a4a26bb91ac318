// The advice the generator hands out for a matched position: the distances
// to the manoeuvre and to the route's end, the road names, the remaining
// time, the pictogram code and the spoken distance. The navigator's dynamic
// route information keeps one and passes it to ADVICEGEN_GetDynamicAdvice.
#pragma once

#include "road/core/RVXSTRING.h"

#include <cstdint>
#include <string>

struct ADVICEINFO {
    int32_t distance = 0;           // metres to the manoeuvre of the current record (rounded to ten)
    int32_t remainingDistance = 0;  // metres to the end of the route
    RVXSTRING roadName;             // the road the position is on
    RVXSTRING nextRoadName;         // the road after the manoeuvre
    RVXSTRING thirdText;            // cleared, never filled by the dynamic advice
    int32_t remainingTime = 0;      // seconds to the end of the route
    int16_t adviceCode = -1;        // pictogram code of the manoeuvre, -1 none
    std::string distanceText;       // the distance as text ids in the chosen units
};
