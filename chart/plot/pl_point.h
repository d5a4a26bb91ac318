// Point layer plotting (pl_point).
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_resource.h"
#include "chart/plot/pl_plot.h"
#include "platform/ktx_status.h"

KtxStatus plt_DrawPointLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                             LayerInfo* layer);

// The symbol (icon, pivot, label) of one point feature of the layer; in
// plotting mode (information 0) it also records abbreviations and photos
// and draws light sectors; information 1 chooses only (the object
// information's legends). Success or a fatal code.
KtxStatus pl_ProcessPointLayer(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint8_t layerCode,
                               int32_t information, IconChoice* icon);
