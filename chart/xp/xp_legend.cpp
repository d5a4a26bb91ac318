// The legend of a stored object in the outdoor editions: lines carry the
// conveyor's icon, or the trail types or the difficulty of trails and roads.
#include "chart/xp/xp_info.h"

#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_point.h"
#include "chart/xp/xp_parts.h"

namespace {

constexpr uint8_t kConveyor = 30;          // CONVYR
constexpr uint8_t kRecreationTrack = 115;  // RCRTCL
constexpr uint8_t kRoadEdge = 208;         // roaedg
constexpr uint16_t kTrailType = 230;       // lvxtrt

// Icon placements of 2, 3 and 4 trail-type icons.
constexpr int32_t kTrailOffsets[3][4][2] = {
    {{0, 0}, {15, 0}},
    {{0, 0}, {15, 0}, {7, 15}},
    {{0, 0}, {15, 0}, {15, 15}, {0, 15}},
};

// Fills one slot for each trail type of the object, up to four, and sets the legend's flag and
// last slot to match. Only a fatal read is passed on; an attribute that is absent or not a list
// counts as no trail types.
KtxStatus trailIcons(MapContext* map, ObjectInfoList* list, ObjectLegend* legend)
{
    AttributeValue types;
    const KtxStatus read = pl_ReadAttribute(map, &list->feature, kTrailType, &types);
    if (ktx_IsFatal(read)) {
        return read;
    }
    // A list longer than the legend is cut: six types give n = 4, and the last two are not shown.
    const int n = read == KTX_SUCCESS && types.kind == CH2_VALUE_LIST
                      ? static_cast<int>(types.number < XP_LEGEND_SLOTS ? types.number : XP_LEGEND_SLOTS)
                      : 0;
    if (n == 0) {
        // No trail type: no slot for a symbol.
        legend->symbolFlag = 0;
        // Zero keeps the index valid, because xp_StoreLegend still writes the class and kind into
        // the slot lastSymbol points to.
        legend->lastSymbol = 0;
        return KTX_SUCCESS;
    }
    for (int i = 0; i < n; ++i) {
        IconChoice icon = {};
        pl_SelectIconPerLVXTRTAttr(types.bytes[i], &icon);
        xp_PutLegendIcon(&legend->slots[i], icon);
        // This must come after xp_PutLegendIcon, which sets the offsets to the icon's pivot.
        // Several icons are laid out by the row n - 2 instead: with three, the last one goes to
        // (7, 15). A single icon keeps its pivot.
        if (n > 1) {
            legend->slots[i].xOffset = kTrailOffsets[n - 2][i][0];
            legend->slots[i].yOffset = kTrailOffsets[n - 2][i][1];
        }
        legend->slots[i].classCode = list->feature.code;
        legend->slots[i].kind = XP_KIND_LINE;
    }
    legend->symbolFlag = 1;
    // An index and not a count: three icons give 2.
    legend->lastSymbol = static_cast<uint8_t>(n - 1);
    return KTX_SUCCESS;
}

KtxStatus lineIcons(MapContext* map, ObjectInfoList* list, ObjectLegend* legend)
{
    const uint8_t code = list->feature.code;
    // Cleared first, so a line of another class, or a trail with both settings off, ends with no
    // symbol.
    legend->symbolFlag = 0;
    IconChoice icon = {};
    if (code == kConveyor) {
        const KtxStatus chosen = pl_SelectIconPerCATCONAttr(map, &list->feature, &icon);
        if (ktx_IsFatal(chosen)) {
            return chosen;
        }
        xp_PutLegendIcon(&legend->slots[0], icon);
        legend->symbolFlag = 1;
    } else if (code == kRecreationTrack || code == kRoadEdge) {
        // Trail types take precedence over the difficulty diamond. The return is unconditional, so
        // a trail without types gets no diamond either, even when that setting is on.
        if (pl_getShowTRTIconOnLine()) {
            return trailIcons(map, list, legend);
        }
        if (pl_getDiamondonTrailInfo()) {
            pl_SelectIconPerDiamonAttr(&icon);
            xp_PutLegendIcon(&legend->slots[0], icon);
            legend->symbolFlag = 1;
        }
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus xp_store_legends_info(MapContext* map, ObjectInfoList* list, int32_t kind)
{
    // lineIcons runs inside xp_StoreLegend, after the line style is stored and with the plotting
    // semaphore held, so it must not take that semaphore itself.
    return xp_StoreLegend(map, list, kind, lineIcons);
}
