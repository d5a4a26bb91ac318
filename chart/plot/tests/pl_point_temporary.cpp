// The point plotter of the chart library's tests until the point layers are
// plotted: it draws nothing.
#include "chart/plot/pl_point.h"

KtxStatus plt_DrawPointLayer(const PlotSettings*, MapContext*, ResourceContext*, LayerInfo*)
{
    return KTX_SUCCESS;
}
