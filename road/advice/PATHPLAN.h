// The plan of a route or of one of its legs, as the navigator hands a route
// to the advice generator. It owns nothing: the arrays belong to the
// navigator's route plan and stay valid while the route is in use; a leg's
// plan points into the same arrays as the whole route's.
#pragma once

#include "road/router/ROUTESECTION.h"
#include "road/router/RouterTypes.h"

#include <cstdint>

struct PATHPLAN {
    // One id per link in driving order; a via point on a link shows as the
    // same id twice in a row, the first ending one leg, the second
    // beginning the next.
    const int32_t* linkIds = nullptr;
    // Per leg (by leg number): the points of its start part, from the leg's
    // start point along its first link, and of its end part, along its last
    // link up to its end point.
    const POINT* const* startShapes = nullptr;
    const POINT* const* endShapes = nullptr;
    const int32_t* linkLengths = nullptr;      // metres, per link
    const int32_t* linkTravelTimes = nullptr;  // seconds, per link
    // A leg's: the route distance at the end of its last link; the whole
    // route's: 0.
    int32_t endDistance = 0;
    uint32_t spare = 0;
    int32_t linkCount = 0;
    const int16_t* startShapeCounts = nullptr;  // per leg
    const int16_t* endShapeCounts = nullptr;    // per leg
    // Start, via points and destination: 2 without via points; the route has
    // one leg less.
    int16_t routePointCount = 0;
};
