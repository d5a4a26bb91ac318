// The outdoor editions' steps of the layer drawing: the terrain contours
// (contour word 2) drawn once a picture from the middle layer of the chart
// family on; nothing more when a view is drawn to its end.
#include "chart/drch_state.h"

namespace {

constexpr int32_t kDynamicContours = 2;

} // namespace

void drch_DrawContourStep(const MapContext* map, bool layersDone, bool* contoursDone, bool* publish)
{
    if (*contoursDone || pltConstDB.contourLineSet != kDynamicContours ||
        !(layersDone || map->layerNumber >= map->layerCount / 2 + 1)) {
        return;
    }
    *contoursDone = true;
    if (fe_DrawContours(map, static_cast<float>(drch.range)) == KTX_SUCCESS) {
        *publish = true;
    }
}

KtxStatus drch_ViewDrawn() { return KTX_SUCCESS; }
