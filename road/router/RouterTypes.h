// The router's points and rectangles in network coordinates: on a planar
// network one unit is one metre; on a geographic one x is the longitude
// and y the latitude in millionths of a degree.
#pragma once

#include <cstdint>
#include <vector>

struct POINT {
    int32_t x;
    int32_t y;
};

// Left is the smallest x, top the largest y.
struct NETRECT {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

using POLYLINE = std::vector<POINT>;
