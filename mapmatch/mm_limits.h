// Course-difference limits in which the outdoor program's build
// (mm_limits_outdoor.cpp) and the road program's build (mm_limits_road.cpp)
// differ; each library links its own.
#pragma once

#include <cstdint>

// Largest heading change accepted by the outlier test, and largest course
// difference of a confirmed segment and of a segment found again on the
// route: outdoor 55, road 45 degrees.
extern const int16_t MM_HEADING_LIMIT;
// Largest course difference of a route successor taken from the weighted
// list: outdoor 54, road 44 degrees.
extern const int16_t MM_ROUTE_SUCCESSOR_LIMIT;
