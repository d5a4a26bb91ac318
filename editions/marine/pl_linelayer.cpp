// The marine edition's line layers: every shown feature stroked with its
// style in one pass; no names, icons, arrows or legends on lines.
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"

// Starts a run for the layer, then takes its features one at a time, settling the style first and
// the detail switches second, and strokes those that pass both. The loop ends only by returning a
// status, so any result but success from the feature reader goes straight to the caller.
KtxStatus plt_DrawLineLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                            LayerInfo* layer)
{
    PlLineLayerRun run{};
    KtxStatus result = pl_StartLineLayer(settings, map, layer, &run);
    if (!run.drawn) {
        return result;
    }
    FeatureInfo feature{};
    feature.newRecord = 1;
    for (;;) {
        result = ch2_GetFeature(map, layer, &feature, run.filter);
        if (result != KTX_SUCCESS) {
            return result;
        }
        // Cleared for each feature, so no style carries over from the one before.
        LineDescription d{};
        result = pl_ProcessLineData(map, &feature, &run.context, &d);
        if (ktx_IsFatal(result)) {
            return result;
        }
        int32_t draw = 0;
        result = pl_ProcessChartDetail(map, &feature, layer->code, &draw);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // A count of 0 means no style was set, so there is nothing to stroke.
        if (!draw || d.count == 0) {
            continue;
        }
        result = pl_DrawLineFeature(settings, map, resources, layer, &feature, d, run.scale, nullptr);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
}
