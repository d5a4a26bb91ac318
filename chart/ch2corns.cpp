// The corners and middle of a set of positions.
#include "chart/ch2_layer.h"

#include "chart/chart_status.h"

#include <algorithm>

// Finds the lowest and highest coordinates of a set of positions in one pass, starting from the
// first point, and leaves the middle to nv_MiddleMMPosition. The x values are compared as plain
// numbers, with no wrap at the 180 degree meridian. An empty set leaves the outputs untouched.
KtxStatus ch2_CalcCorners(const NvMeterPos* points, int32_t count, NvMeterPos* lowest, NvMeterPos* highest,
                          NvMeterPos* middle)
{
    if (count < 1) {
        return CH2_NO_POSITIONS;
    }
    NvMeterPos low = points[0];
    NvMeterPos high = points[0];
    for (int32_t i = 1; i < count; ++i) {
        low.x = std::min(low.x, points[i].x);
        low.y = std::min(low.y, points[i].y);
        high.x = std::max(high.x, points[i].x);
        high.y = std::max(high.y, points[i].y);
    }
    *lowest = low;
    *highest = high;
    return nv_MiddleMMPosition(&low, &high, middle);
}
