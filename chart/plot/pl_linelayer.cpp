// The ski edition's line layers (alone in this file, so that another
// edition's take their place at the link): the edition's trails in a second
// pass over the layer, with their arrows, diamonds, icons and names near the
// ground.
#include "chart/chart_status.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kNameBytes = 128;
// Sizes the icon array and caps the count passed to plu_DrawUptoFourIcon, so the two must stay in
// step.
constexpr uint32_t kIconsOnLine = 4;

// The icons, names and arrows of one buffer of a feature, near the ground.
KtxStatus decorate(MapContext* map, ResourceContext* resources, FeatureInfo* feature, const LineDescription& d,
                   const int32_t* buffer, const GrBox* box)
{
    KtxStatus result = KTX_SUCCESS;
    // A lift gets its one icon and returns; everything further down is for road edges only.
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
            // Static, so the array is shared between calls and two must not run at once. Only the
            // first n entries are filled and passed on.
            static IconChoice icons[kIconsOnLine];
            // The value's length is the number of icon types, one per byte: with six types the
            // first four are shown.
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
        // A trail without a name is normal and must not be reported as a failure.
        if (result != KTX_SUCCESS) {
            return KTX_SUCCESS;
        }
        uint8_t text[kNameBytes] = {};
        // Passes in the room for text, one byte less than the buffer, and is then used as the
        // length of the text: 127 puts the terminator in the last byte.
        int32_t length = kNameBytes - 1;
        result = ch2_GetResourceText(static_cast<uint16_t>(name.number), resources, text, &length);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // CH2_SYSTEM_TEXT also leaves a usable text, so it goes on to be drawn.
        if (result != KTX_SUCCESS && result != CH2_SYSTEM_TEXT) {
            return KTX_SUCCESS;
        }
        text[length < 0 ? 0 : length] = 0;
        // Reading styles[0] needs at least one stroke; plt_DrawLineLayer has already skipped
        // features with none.
        return plu_DrawNameOverLine(buffer, reinterpret_cast<const char*>(text), kBlack, kWhite,
                                    d.styles[0].colour);
    }
    return KTX_SUCCESS;
}

} // namespace

// Goes through the layer once and, if a feature had isLineofOpMode set, a second time for those
// alone, so that they are drawn after all the others. A complete run ends with the status of the
// last fetch, CH2_NO_MORE_FEATURES, not with KTX_SUCCESS.
KtxStatus plt_DrawLineLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                            LayerInfo* layer)
{
    PlLineLayerRun run{};
    KtxStatus result = pl_StartLineLayer(settings, map, layer, &run);
    if (!run.drawn) {
        return result;
    }
    // The state before the first fetch, kept to start the second pass from the same place. Being
    // static, the copies allow one call at a time.
    static MapContext mapCopy;
    static LayerInfo layerCopy;
    mapCopy = *map;
    layerCopy = *layer;

    bool secondPass = false, secondDue = false;
    FeatureInfo feature{};
    feature.newRecord = 1;
    for (;;) {
        // Must come before each feature, so that the trail state of the previous one does not
        // carry over.
        pl_ClearTrailState();
        result = ch2_GetFeature(map, layer, &feature, run.filter);
        if (result != KTX_SUCCESS) {
            // Testing secondPass keeps the restart to a single one; other statuses, and the end of
            // the second pass, leave the loop.
            if (result == CH2_NO_MORE_FEATURES && secondDue && !secondPass) {
                *map = mapCopy;
                *layer = layerCopy;
                feature = FeatureInfo{};
                // The fetch has to begin afresh here, just as in the first pass.
                feature.newRecord = 1;
                secondPass = true;
                continue;
            }
            return result;
        }
        LineDescription d{};
        // Has to run before the pass tests below, which read isLineofOpMode for this feature. It
        // is repeated in the second pass, as d is rebuilt each time.
        result = pl_ProcessLineData(map, &feature, &run.context, &d);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (feature.code == PL_RCRTCL && run.near) {
            continue;
        }
        // The first pass only notes that such a feature exists; the second draws it and skips the
        // rest, so no feature is drawn twice.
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
        // Without decorate the line is drawn bare; icons, arrows and names are added only near the
        // ground.
        result = pl_DrawLineFeature(settings, map, resources, layer, &feature, d, run.scale, run.near ? decorate : nullptr);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
}
