// The chart of the block that holds a place.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <algorithm>

KtxStatus gp_GetChartIdByIndex(int32_t kind, int32_t index, int32_t* chartId)
{
    *chartId = -1;
    const PortInfoList* list = gp_places::loadedListOf(kind);
    if (!list || index < 0 || index >= gp_places::countOf(*list)) {
        return KTX_SUCCESS;
    }
    const int32_t blocks = std::clamp(list->chartCount, 0, GP_CHART_BLOCKS);
    for (int32_t k = 0; k < blocks; ++k) {
        if (index < list->chartEnds[k]) {
            *chartId = list->chartIds[k];
            break;
        }
    }
    return KTX_SUCCESS;
}
