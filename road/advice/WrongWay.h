// Headings and bearings in whole degrees clockwise from north (the map's y
// axis), as the wrong-way test compares them.
#pragma once

#include <cstdint>

// The bearing from (x1, y1) to (x2, y2), with pi taken as 22/7: east 90.04,
// north 359.96, west 269.93, south 179.89.
double SegmentBearing(double x1, double y1, double x2, double y2);

// The smaller angle between two headings: |a - b| or 360 - |a - b|.
int16_t HeadingDifference(int16_t a, int16_t b);
