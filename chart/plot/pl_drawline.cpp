// The line layers of a map, what both editions share: the layer's drawing
// set up and a feature stroked with its line description, vector by vector.
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"
#include "ui/wn_api.h"

namespace {

constexpr uint16_t kTransparent = 0xBDF7;

} // namespace

// A success status does not mean the layer is to be drawn: the caller has to test run->drawn too.
// It turns true only after the last step that can fail, so an early return leaves it false, with
// other fields possibly not filled in.
KtxStatus pl_StartLineLayer(const PlotSettings* settings, MapContext* map, const LayerInfo* layer, PlLineLayerRun* run)
{
    run->drawn = false;
    if (plLineLayerDefaults[plu_GetIndex(layer->code)].pattern == PL_LINE_NOT_DRAWN) {
        return KTX_SUCCESS;
    }
    if (!plu_GetChartAreaGC()) {
        return WIN_ERR_STATE;
    }
    run->context = pl_LineLayerContext(settings, layer);
    run->scale = settings->symbolSize == PL_SIZE_LARGE ? 2 : 1;
    run->filter = pl_FeatureFilter(map);
    float range = 0.0f;
    KtxStatus result = ctk2r_GetViewRange(map, &range);
    if (ktx_IsFatal(result)) {
        return result;
    }
    run->near = range <= 1.0f;
    result = WN_CHSetGMode(plChartLayoutWin, GR_MODE_REPLACE, plscrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinTransparency transparency{1, kTransparent};
    result = WN_CHSetTransparency(plChartLayoutWin, &transparency);
    if (ktx_IsFatal(result)) {
        return result;
    }
    pl_SetElevationContourLineSet(settings->contourLineSet);
    run->drawn = true;
    return KTX_SUCCESS;
}

KtxStatus pl_DrawLineFeature(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                             LayerInfo* layer, FeatureInfo* feature, const LineDescription& d, int32_t scale,
                             PlLineDecoration decorate)
{
    GrBox box{};
    const GrBox* clip = pl_FeatureClipBox(settings->rotation, feature->boxXMin, feature->boxYMin, feature->boxXMax,
                                          feature->boxYMax, scale, &box);
    VectorState vectors{};
    VectorBuffer buffer{};
    bool more = true;
    KtxStatus result = KTX_SUCCESS;
    while (more) {
        result = pl_GetVector(map, layer, feature, &vectors, &buffer, &more);
        if (!pl_VectorRead(result)) {
            break;
        }
        // A line needs two points. A shorter vector is passed over, and more, set by the read,
        // decides whether the loop goes on.
        if (buffer.count < 2) {
            continue;
        }
        // Run once per vector, before the pens and the decoration take the same buffer.
        result = pl_ManageVectorialData(settings->rotation, buffer.values, buffer.count, 1);
        if (ktx_IsFatal(result)) {
            break;
        }
        // The second pen is laid over the first along the same points. With a count of 0 nothing
        // is stroked, but the decoration below still runs.
        for (uint8_t i = 0; i < d.count && !ktx_IsFatal(result); ++i) {
            pl_PrepareWLForDrawingLines(&d.styles[i]);
            result = plu_DrawLineBuffer(&buffer.count, clip);
        }
        if (!ktx_IsFatal(result) && decorate) {
            result = decorate(map, resources, feature, d, &buffer.count, clip);
        }
        if (ktx_IsFatal(result)) {
            break;
        }
        // Clears a non-fatal drawing code, so that after the last vector the test at the end
        // judges only the reading.
        result = KTX_SUCCESS;
    }
    // Reached on each way out of the loop, failures included, so the pen settings do not carry
    // over to the next drawing.
    plu_ResetWL(plu_GetChartAreaGC());
    return pl_VectorRead(result) ? KTX_SUCCESS : result;
}
