// The point plotter of the chart library's tests until the point layers are
// plotted: it draws nothing, and the symbol it chooses is the general
// bitmap of the point table (table 50, the class code as index), without a
// pivot, the class code as its label.
#include "chart/plot/pl_point.h"

#include <cstdio>

KtxStatus plt_DrawPointLayer(const PlotSettings*, MapContext*, ResourceContext*, LayerInfo*)
{
    return KTX_SUCCESS;
}

KtxStatus pl_ProcessPointLayer(MapContext*, ResourceContext*, FeatureInfo* feature, uint8_t, int32_t,
                               IconChoice* icon)
{
    *icon = IconChoice{};
    icon->table = 50;
    icon->index = feature->code;
    std::snprintf(icon->text, sizeof icon->text, "class %u", feature->code);
    return KTX_SUCCESS;
}
