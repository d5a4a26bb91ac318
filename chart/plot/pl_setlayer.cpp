// The chart-details mode: the active group table and the layers of a map
// switched on or off.
#include "chart/plot/pl_layer.h"

#include <algorithm>

KtxStatus plt_SetLayerOnOff(MapContext* map, int32_t mode, const int32_t groups[PL_GROUPS])
{
    pltChartDetails = mode;
    if (mode != PL_DETAILS_FULL) {
        std::copy_n(mode == PL_DETAILS_STANDARD ? StdGroupOn : groups, PL_GROUPS, pltGroupOn);
    }
    if (mode != PL_DETAILS_STANDARD) {
        return ch2_SetAllLayersOn(map);
    }
    KtxStatus result = ch2_SetAllLayersOff(map);
    for (int i = 0; i < plStandardLayers.count && result == KTX_SUCCESS; ++i) {
        result = ch2_SetLayerOn(map, plStandardLayers.codes[i]);
    }
    return result;
}
