// The legend of a stored object: how the plotters draw it, so that the
// information box shows its symbol. Under the plotting semaphore, which the
// chart-draw task holds while it plots.
#include "chart/xp/xp_parts.h"

#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "chart/ch2_math.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_point.h"
#include "chart/xp/xp_priv.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstring>

namespace {

constexpr uint16_t kDepth1 = 82;           // DRVAL1
constexpr uint16_t kDepth2 = 83;           // DRVAL2
constexpr uint8_t kDepthAreaLayer = 36;
constexpr uint8_t kDefaultDepthKind = 2;
constexpr int32_t kWaitForever = -1;
constexpr int kLayerInfoBytes = 16;

// Reads a 32-bit value in the machine's byte order. The copy avoids an unaligned or wrongly typed
// read from the byte buffer.
int32_t word(const uint8_t* info, int at)
{
    int32_t v;
    std::memcpy(&v, info + at, sizeof v);
    return v;
}

// Finds the resources that belong to the map by comparing its pointer with the context of each
// family. A map that matches none falls back to the chart family's resources.
ResourceContext* resourcesOf(MapContext* map)
{
    for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
        MapContext* context = nullptr;
        ResourceContext* texts = nullptr;
        if (fe_GetMapContext(&context, family) == KTX_SUCCESS && context == map &&
            fe_GetResourceContext(&texts, family) == KTX_SUCCESS) {
            return texts;
        }
    }
    ResourceContext* texts = nullptr;
    fe_GetResourceContext(&texts, CHA_FAMILY_CHART);
    return texts;
}

KtxStatus pointLegend(MapContext* map, ObjectInfoList* list, ObjectLegend* legend)
{
    IconChoice icon = {};
    const uint8_t layer = xp_GetLayerCodeFromS57Code(list->feature.code);
    const KtxStatus chosen = pl_ProcessPointLayer(map, resourcesOf(map), &list->feature, layer, 1, &icon);
    if (ktx_IsFatal(chosen)) {
        return chosen;
    }
    // With the legend full, the new icon is dropped and the stored symbols stay as they are. The
    // plotting step above still runs, so its fatal codes are reported in both cases.
    if (!legend->full) {
        xp_PutLegendIcon(&legend->slots[legend->lastSymbol], icon);
    }
    return KTX_SUCCESS;
}

// The line style of the legend, as the line layers are drawn.
KtxStatus lineStyle(MapContext* map, ObjectInfoList* list, const uint8_t* info)
{
    LineLayerContext context = {};
    // A class has one base layer code, used as it is for points, plus 1 for lines and plus 2 for
    // areas. Base 36 gives 37 for the line and 38 for the area.
    context.code = static_cast<uint8_t>(xp_GetLayerCodeFromS57Code(list->feature.code) + 1);
    context.photoOverlay = word(info, 0);
    context.contourLimit = info[4];
    context.depthUnit = word(info, 8);
    context.palette = word(info, 12);
    // The style goes to the same index as the legend, that of the entry still being built. The
    // count is not raised here, so it must be below XP_MAX_OBJECTS on entry.
    const KtxStatus styled = pl_ProcessLineData(map, &list->feature, &context, &list->lines[list->count]);
    return ktx_IsFatal(styled) ? styled : KTX_SUCCESS;
}

// A depth bound in tenths of its unit, 0x7FFFFFFE when absent.
int32_t depthBound(MapContext* map, FeatureInfo* feature, uint16_t code, uint8_t* unit)
{
    AttributeValue value;
    // An absent bound leaves the unit untouched, so the caller's default survives.
    if (pl_ReadAttribute(map, feature, code, &value) != KTX_SUCCESS || value.kind != CH2_VALUE_REAL) {
        return PL_DEPTH_UNDEFINED;
    }
    *unit = value.unit;
    // A depth of 2.5 becomes 25.
    return ch2_Trunc(value.real * 10.0);
}

KtxStatus areaLegend(MapContext* map, ObjectInfoList* list, const uint8_t* info)
{
    const uint8_t code = list->feature.code;
    AreaLayerContext context = {};
    context.code = static_cast<uint8_t>(xp_GetLayerCodeFromS57Code(code) + 2);
    // Areas of other layers keep both bounds undefined, so that they are not taken for a depth of
    // zero.
    context.depth1 = context.depth2 = PL_DEPTH_UNDEFINED;
    context.depthKind = kDefaultDepthKind;
    if (xp_GetLayerCodeFromS57Code(code) == kDepthAreaLayer) {
        // Both calls write the same unit field. If both bounds are present, the unit of the second
        // one stays; if neither is, the default does.
        context.depth1 = depthBound(map, &list->feature, kDepth1, &context.depthKind);
        context.depth2 = depthBound(map, &list->feature, kDepth2, &context.depthKind);
    }
    context.photoOverlay = word(info, 0);
    context.safetyDepth = info[5];
    context.depthUnit = word(info, 8);
    context.palette = word(info, 12);
    const KtxStatus styled = pl_ProcessAreaData(map, &list->feature, &context, &list->areas[list->count]);
    return ktx_IsFatal(styled) ? styled : KTX_SUCCESS;
}

} // namespace

// Overwrites the offsets, icon and text of the slot but not its class and kind, which the callers
// set. Callers that want another placement must set the offsets afterwards.
void xp_PutLegendIcon(ObjectLegendSlot* slot, const IconChoice& icon)
{
    slot->xOffset = icon.pivotX;
    slot->yOffset = icon.pivotY;
    slot->icon = xp_LegendIcon(icon.table, icon.index);
    // The slot holds the first seven characters of the label.
    const size_t n = strnlen(icon.text, XP_LEGEND_TEXT - 1);
    std::memcpy(slot->text, icon.text, n);
    slot->text[n] = '\0';
}

// Stores the drawing of list->feature at index list->count. Points get an icon, lines a style and
// then the icons chosen by the callback, areas only a style.
KtxStatus xp_StoreLegend(MapContext* map, ObjectInfoList* list, int32_t kind, XpLineLegend line)
{
    ObjectLegend* legend = &list->legends[list->count];
    uint8_t info[kLayerInfoBytes] = {};
    if (kind != XP_KIND_POINT) {
        // Done before the semaphore is taken, so a failure can return at once with nothing to
        // release. Points do not use these settings.
        const KtxStatus filled = fe_xp_FillPLTKLayerInfo(info);
        if (ktx_IsFatal(filled)) {
            return filled;
        }
    }
    const KtxStatus held = Obtain_Semaphore(KTX_SEM_PLTK_SEM, kWaitForever);
    if (ktx_IsFatal(held)) {
        return held;
    }
    // From here on errors are kept in result and not returned, because every path must reach the
    // release below.
    KtxStatus result = KTX_SUCCESS;
    if (kind == XP_KIND_POINT) {
        result = pointLegend(map, list, legend);
    } else if (kind == XP_KIND_LINE) {
        result = lineStyle(map, list, info);
        // The callback runs only once the line has a style; a fatal style code is returned with
        // the legend's icons untouched.
        if (!ktx_IsFatal(result)) {
            result = line(map, list, legend);
        }
    } else if (kind == XP_KIND_AREA) {
        result = areaLegend(map, list, info);
    }
    Release_Semaphore(KTX_SEM_PLTK_SEM);
    // This also runs after an error and for objects without a symbol, so the slot still tells the
    // class and kind. When the legend is full, the last slot belongs to an earlier symbol and must
    // not be relabelled.
    if (!legend->full) {
        legend->slots[legend->lastSymbol].classCode = list->feature.code;
        legend->slots[legend->lastSymbol].kind = static_cast<uint8_t>(kind);
    }
    return result;
}
