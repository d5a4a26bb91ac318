// The overlap of two rectangles.
#include "chart/drch_rect.h"

#include <algorithm>

// Keeps the inner edge on each side; out is written even when the result is 0.
int32_t drch_IntersectOfRectangles(const int32_t a[4], const int32_t b[4], int32_t out[4])
{
    out[0] = std::max(a[0], b[0]);
    out[1] = std::max(a[1], b[1]);
    out[2] = std::min(a[2], b[2]);
    out[3] = std::min(a[3], b[3]);
    return out[2] < out[0] || out[3] < out[1] ? 0 : 1;
}
