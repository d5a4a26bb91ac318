// The line layers of a map: every feature stroked with its line
// description; the edition's trails in a second pass over the layer, with
// their arrows, diamonds, icons and names near the ground.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"
#include "chart/chart_status.h"
#include "ui/wn_api.h"

namespace {

constexpr uint16_t kTransparent = 0xBDF7;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kNameBytes = 128;
constexpr uint32_t kIconsOnLine = 4;

// The icons, names and arrows of one buffer of a feature, near the ground.
KtxStatus decorate(MapContext* map, ResourceContext* resources, FeatureInfo* feature, const LineDescription& d,
                   const int32_t* buffer, const GrBox* box)
{
    KtxStatus result = KTX_SUCCESS;
    if (feature->code == PL_CONVYR) {
        IconChoice lift{};
        result = pl_SelectIconPerCATCONAttr(map, feature, &lift);
        if (ktx_IsFatal(result)) {
            return result;
        }
        return plu_DrawCentredIcon(buffer, lift.pivotX, lift.pivotY, lift.table, lift.index);
    }
    if (feature->code != PL_ROAEDG) {
        return KTX_SUCCESS;
    }
    if (bShowDirectionOnLine) {
        result = plu_DrawArrowOverLine(buffer, box, kWhite);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (drawDiamondInfo.flag) {
        IconChoice diamond{};
        pl_SelectIconPerDiamonAttr(&diamond);
        result = plu_DrawCentredIcon(buffer, diamond.pivotX, diamond.pivotY, diamond.table, diamond.index);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (bShowTRTIconOnLine) {
        AttributeValue types{};
        result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRT, &types);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result == KTX_SUCCESS && types.number > 0) {
            static IconChoice icons[kIconsOnLine];
            const uint32_t n = types.number < kIconsOnLine ? types.number : kIconsOnLine;
            for (uint32_t i = 0; i < n; ++i) {
                pl_SelectIconPerLVXTRTAttr(types.bytes[i], &icons[i]);
            }
            result = plu_DrawUptoFourIcon(buffer, static_cast<int32_t>(n), icons);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    if (bShowNameOnLine) {
        AttributeValue name{};
        result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRN, &name);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result != KTX_SUCCESS) {
            return KTX_SUCCESS;
        }
        uint8_t text[kNameBytes] = {};
        int32_t length = kNameBytes - 1;
        result = ch2_GetResourceText(static_cast<uint16_t>(name.number), resources, text, &length);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result != KTX_SUCCESS && result != CH2_SYSTEM_TEXT) {
            return KTX_SUCCESS;
        }
        text[length < 0 ? 0 : length] = 0;
        return plu_DrawNameOverLine(buffer, reinterpret_cast<const char*>(text), kBlack, kWhite,
                                    d.styles[0].colour);
    }
    return KTX_SUCCESS;
}

KtxStatus drawFeature(const PlotSettings* settings, MapContext* map, ResourceContext* resources, LayerInfo* layer,
                      FeatureInfo* feature, const LineDescription& d, int32_t scale, bool near)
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
        if (buffer.count < 2) {
            continue;
        }
        result = pl_ManageVectorialData(settings->rotation, buffer.values, buffer.count, 1);
        if (ktx_IsFatal(result)) {
            break;
        }
        for (uint8_t i = 0; i < d.count && !ktx_IsFatal(result); ++i) {
            pl_PrepareWLForDrawingLines(&d.styles[i]);
            result = plu_DrawLineBuffer(&buffer.count, clip);
        }
        if (!ktx_IsFatal(result) && near) {
            result = decorate(map, resources, feature, d, &buffer.count, clip);
        }
        if (ktx_IsFatal(result)) {
            break;
        }
        result = KTX_SUCCESS;
    }
    plu_ResetWL(plu_GetChartAreaGC());
    return pl_VectorRead(result) ? KTX_SUCCESS : result;
}

} // namespace

KtxStatus plt_DrawLineLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                            LayerInfo* layer)
{
    if (plLineLayerDefaults[plu_GetIndex(layer->code)].pattern == PL_LINE_NOT_DRAWN) {
        return KTX_SUCCESS;
    }
    if (!plu_GetChartAreaGC()) {
        return WIN_ERR_STATE;
    }
    const LineLayerContext context = pl_LineLayerContext(settings, layer);
    const int32_t scale = settings->symbolSize == PL_SIZE_LARGE ? 2 : 1;
    const int32_t filter = pl_FeatureFilter(map);
    float range = 0.0f;
    KtxStatus result = ctk2r_GetViewRange(map, &range);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const bool near = range <= 1.0f;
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
    static MapContext mapCopy;
    static LayerInfo layerCopy;
    mapCopy = *map;
    layerCopy = *layer;

    bool secondPass = false, secondDue = false;
    FeatureInfo feature{};
    feature.newRecord = 1;
    for (;;) {
        pl_ClearTrailState();
        result = ch2_GetFeature(map, layer, &feature, filter);
        if (result != KTX_SUCCESS) {
            if (result == CH2_NO_MORE_FEATURES && secondDue && !secondPass) {
                *map = mapCopy;
                *layer = layerCopy;
                feature = FeatureInfo{};
                feature.newRecord = 1;
                secondPass = true;
                continue;
            }
            return result;
        }
        LineDescription d{};
        result = pl_ProcessLineData(map, &feature, &context, &d);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (feature.code == PL_RCRTCL && near) {
            continue;
        }
        if (!secondPass && isLineofOpMode) {
            secondDue = true;
            continue;
        }
        if (secondPass && !isLineofOpMode) {
            continue;
        }
        int32_t draw = 0;
        result = pl_ProcessChartDetail(map, &feature, layer->code, &draw);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!draw || d.count == 0) {
            continue;
        }
        result = drawFeature(settings, map, resources, layer, &feature, d, scale, near);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
}
