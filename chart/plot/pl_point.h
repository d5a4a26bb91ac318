// Point layer plotting (pl_point).
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_resource.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"

KtxStatus plt_DrawPointLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                             LayerInfo* layer);
