// A route point attached to a link of the network: the link, its two
// directed ids, the nearest point of its polyline and the pieces of the
// shape on either side of it.
#pragma once

#include "road/router/RouterTypes.h"

#include <cstdint>

struct LocatedPoint {
    int32_t link = 0;          // link number, 0 = none
    int32_t forwardEdge = 0;   // 2 x link - 2: toward the link's first shape point
    int32_t backwardEdge = 0;  // 2 x link - 1: toward its last shape point
    int32_t attachX = 0;
    int32_t attachY = 0;
    POLYLINE shapeBefore;            // first shape point .. attachment point
    float distanceFromStart = 0.0f;  // along the link to the attachment point
    POLYLINE shapeAfter;             // attachment point .. last shape point
    float distanceToEnd = 0.0f;
    int16_t direction = 0;  // start point: 1 with the digitised direction, 2 against, 0 none
};
