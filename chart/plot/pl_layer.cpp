// The layer loop of a map, the dredged-area outline pass, the contour line
// set and the registration of the plotting fonts and tables.
#include "chart/plot/pl_layer.h"

#include "chart/chart_status.h"
#include "chart/plot/pl_area.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_point.h"
#include "chart/plot/pl_util.h"
#include "ui/fonts.h"
#include "ui/wn_api.h"

// Indexed by the PL_GROUP constants. Groups 3, 4, 21, 22, 24, 25 and 30 start on, while 20, 23 and
// 27 to 29, for example, start off. pl_ProcessChartDetail consults the table only when
// pltChartDetails is not full.
int32_t pltGroupOn[PL_GROUPS] = {0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1,
                                 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0};
int32_t pltChartDetails = PL_DETAILS_FULL;

namespace {

int32_t plt_ElevContour = 0;

// These are the values of the low two bits of a layer code; 3 has no plotter.
constexpr uint8_t kPointLayer = 0;
constexpr uint8_t kLineLayer = 1;
constexpr uint8_t kAreaLayer = 2;
constexpr int kFonts = 6;
constexpr int32_t kColourDepth = 4;
constexpr int32_t kFirstBitmapTable = 50;
constexpr int32_t kLastBitmapTable = 71;

} // namespace

int32_t pl_FeatureFilter(const MapContext* map)
{
    // With a stored shift of 14, a zoom of 12 filters by the view alone, while a zoom of 14 or
    // more adds the zoom range.
    return map->zoom.zoom < map->header.storedPixelShift ? CH2_FILTER_VIEW : CH2_FILTER_VIEW | CH2_FILTER_ZOOM;
}

KtxStatus pl_ReadAttribute(MapContext* map, FeatureInfo* feature, uint16_t code, AttributeValue* value)
{
    return ch2_GetSpecificAttribute(map, feature, value, code);
}

bool pl_ListHolds(const AttributeValue& list, uint8_t value)
{
    // The scan is limited by the array size as well as by the count, so a count larger than the
    // array does not read past its end.
    for (uint32_t i = 0; i < list.number && i < CH2_VALUE_BYTES; ++i) {
        if (list.bytes[i] == value) {
            return true;
        }
    }
    return false;
}

KtxStatus pl_SetElevationContourLineSet(int32_t set)
{
    plt_ElevContour = set;
    return KTX_SUCCESS;
}

int32_t pl_GetElevationContourLineSet() { return plt_ElevContour; }

// Changes the standard table, not pltGroupOn, which is the one pl_ProcessChartDetail reads.
KtxStatus pl_SetDryingLinesOn()
{
    StdGroupOn[PL_GROUP_DRYING_LINES] = 1;
    return KTX_SUCCESS;
}

// Handles one layer per call. CH2_NO_MORE_LAYERS tells the caller that the map is finished; a
// skipped layer returns success, so the caller can go on to the next one.
KtxStatus plt_DrawLayer(MapContext* map, ResourceContext* resources, const PlotSettings* settings, int32_t first,
                        LayerDrawState* state)
{
    LayerInfo layer{};
    const KtxStatus read = ch2_GetLayer(map, &layer, first);
    if (ktx_IsFatal(read)) {
        return read;
    }
    if (read != KTX_SUCCESS) {
        // Publish is raised at the end of the layers as well as on a change of type, so the last
        // run of layers of one type is covered too.
        state->publish = 1;
        return CH2_NO_MORE_LAYERS;
    }
    // Clearing the type bits gives the family, so 77 and 78 are recognised as 76.
    const uint8_t id = layer.code & ~3u;
    if (id == PL_LAYER_METADATA || id == PL_LAYER_GROUP || !ch2_IsLayerOn(map, layer.code)) {
        return KTX_SUCCESS;
    }
    const uint8_t type = layer.code & 3u;
    // Skipped layers have already returned, so only a layer that is switched on can change the
    // type and raise publish.
    if (type != state->lastType) {
        state->publish = 1;
        state->lastType = type;
    }
    // The read succeeded at this point, so a layer of type 3 returns success with nothing drawn.
    KtxStatus result = read;
    switch (type) {
    case kPointLayer:
        result = plt_DrawPointLayer(settings, map, resources, &layer);
        break;
    case kLineLayer:
        result = plt_DrawLineLayer(settings, map, resources, &layer);
        break;
    case kAreaLayer:
        result = plt_DrawAreaLayer(settings, map, &layer, &state->dredged);
        break;
    default:
        break;
    }
    // The end of the layer's features is a layer drawn; a skipped fill or a
    // damaged record is reported to the draw task, which goes on.
    return result == CH2_NO_MORE_FEATURES ? KTX_SUCCESS : result;
}

// end is written only when the layers have run out, so the caller has to clear it beforehand. A
// layer of another type returns success with nothing drawn, while an area layer returns the code
// that ended its feature loop, which is not success.
KtxStatus plt_DrawDrgArea(MapContext* map, const PlotSettings* settings, int32_t first, int32_t* end)
{
    if (!plu_GetChartAreaGC()) {
        return WIN_ERR_STATE;
    }
    LayerInfo layer{};
    KtxStatus result = ch2_GetLayer(map, &layer, first);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result != KTX_SUCCESS) {
        *end = 1;
        return CH2_NO_MORE_LAYERS;
    }
    if ((layer.code & 3u) != kAreaLayer) {
        return KTX_SUCCESS;
    }
    const int32_t filter = pl_FeatureFilter(map);
    FeatureInfo feature{};
    feature.newRecord = 1;
    while ((result = ch2_GetFeature(map, &layer, &feature, filter)) == KTX_SUCCESS) {
        if (feature.code != PL_DRGARE) {
            continue;
        }
        const AreaLayerContext context = pl_AreaLayerContext(settings, &layer);
        AreaStyle style{};
        result = pl_ProcessAreaData(map, &feature, &context, &style);
        if (ktx_IsFatal(result)) {
            return result;
        }
        VectorState vectors{};
        VectorBuffer buffer{};
        bool more = true;
        while (more) {
            result = pl_GetVector(map, &layer, &feature, &vectors, &buffer, &more);
            if (!pl_VectorRead(result)) {
                return result;
            }
            if (buffer.count < 2) {
                continue;
            }
            result = pl_ManageVectorialData(settings->rotation, buffer.values, buffer.count, 1);
            if (ktx_IsFatal(result)) {
                return result;
            }
            // Vectors with the segment flag set get no outline, and a style without a border gets
            // none at all. The loop continues rather than stops, so the rest of the feature's
            // vectors are still read.
            if (vectors.segmentFlag || style.borderCount == 0) {
                continue;
            }
            pl_PrepareWLForDrawingLines(&style.border);
            result = plu_DrawLineBuffer(&buffer.count, nullptr);
            plu_ResetWL(plu_GetChartAreaGC());
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    return result;
}

// Stops at the first failure without undoing the earlier steps, so the window pointers, fonts and
// tables set so far stay in place.
KtxStatus plt_InitWL(WD* window, int32_t windowType, Screen* screen, int32_t firstFont, int32_t displayType)
{
    plChartLayoutWin = window;
    plChartWinType = windowType;
    plscrfull = screen;
    plLcdType = displayType;

    // The addresses of these fonts are handed to WN_AddFont, and static storage keeps them valid
    // after the return.
    static GrFont fonts[kFonts];
    int (*const init[kFonts])(GrFont*) = {fnt_INIT_Quillarex06x09,       fnt_INIT_Quillarex06x11,
                                          fnt_INIT_Quillarex09x15,       fnt_INIT_Quillarex12x17_OldEy,
                                          fnt_INIT_Quillarex12x21_OldEy, fnt_INIT_Quillarex18x29_OldEy};
    // The arrays go by position and have to keep the same order: init[i] fills fonts[i], which is
    // registered as firstFont + i. With a firstFont of 10, the fourth font, 12x17, gets 13. An
    // index is stored only once its font is registered.
    int32_t* const indexes[kFonts] = {&iFont06x09Idx, &iFont06x11Idx, &iFont09x15Idx,
                                      &iFont12x17Idx, &iFont12x21Idx, &iFont18x29Idx};
    for (int i = 0; i < kFonts; ++i) {
        init[i](&fonts[i]);
        WinAddFont add{firstFont + i, &fonts[i]};
        const KtxStatus result = WN_AddFont(&add);
        if (result != KTX_SUCCESS) {
            return result;
        }
        *indexes[i] = firstFont + i;
    }
    for (const PlBitmapRegistration& r : PL_BitmapRegistration) {
        if (r.table.id == PL_ICON_TABLE_POINT.id) {
            Pivot_Table_Point = Pivot_Table_Point_PLTK;
        }
        KtxStatus result = gr_SetBmpColorDepth(r.table.id, kColourDepth);
        if (result != KTX_SUCCESS) {
            return result;
        }
        WinAddBitmap add{r.table.id, r.data, r.table.width, r.table.height, r.table.bytesPerBitmap,
                         r.table.bytesPerRow};
        result = WN_AddBitMapTable(&add);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    // Both ends are included, so the depth is set for 22 table numbers, among them 70 and 71,
    // which pl_line.h names for the line plotting.
    for (int32_t id = kFirstBitmapTable; id <= kLastBitmapTable; ++id) {
        const KtxStatus result = gr_SetBmpColorDepth(id, kColourDepth);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    for (const PlPatternRegistration& p : PL_PatternRegistration) {
        WinAddPattern add{p.table.id, p.data, p.table.width, p.table.height, p.table.bytesPerPattern};
        const KtxStatus result = WN_AddPatternTable(&add);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
