// Measures on map points (two 32-bit coordinates, taken as metres) that the
// dynamic advice uses to follow the route.
#pragma once

#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

// The Euclidean distance, from the coordinate differences in double
// precision.
float PointDistance(POINT a, POINT b);
float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Projects the point onto the nearest segment of the polyline onto which it
// falls between -0.05 and 1.05 of the segment's length (the earlier segment
// on a tie; segments of equal ends skipped): the projected point, its
// segment, its distance from the point and the polyline's length from it to
// the end; 1. 0 when no segment takes it (remainingLength -1.0), and 0 with
// the outputs untouched for fewer than 2 points.
int32_t ProjectOntoShape(const std::vector<POINT>& shape, POINT point, POINT& projection, int16_t& segment,
                         float& distance, float& remainingLength);
