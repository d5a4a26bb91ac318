// The overlap of two rectangles {left, bottom, right, top}, which the chart
// drawing (chart/drch.h declares it too) and the road program's photo and
// dataset lookups share.
#pragma once

#include <cstdint>

// 1 and the overlap when the rectangles overlap (touching edges count),
// else 0.
int32_t drch_IntersectOfRectangles(const int32_t a[4], const int32_t b[4], int32_t out[4]);
