// Reading the signs from the charts: the map around a position, the lights,
// navigation aids and chart labels of its layers, and the port-service
// sites in its view.
#include "terrain/view3d/read_2d.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "chart/plot/pl_point.h"
#include "terrain/view3d/view3d_neighbours.h"
#include "terrain/view3d/view3d_status.h"

#include <algorithm>
#include <cstring>

// Icons and Labels look their symbols and texts up through this one context. RetrieveChartSigns_2d
// loads it again for the map's slot before it reads a feature, whatever context SelectMap_2d was
// given to fill.
ResourceContext ResourceCtx;

namespace {

// These are layer IDs as ch2_GetLayerIDFromLayerCode gives them, not layer codes such as
// READ2D_LIGHT_LAYER, so they are compared with the id only.
constexpr uint8_t kSkippedLayers[] = {76, 52};
constexpr int32_t kPortIconAnchor = 10;
// The four slots are those that Labels fills for a chart label: placement, font kind, x, and a
// last one that is 0 there and -6 here.
constexpr int32_t kPortLabelDisplay[4] = {7, 0, 0, -6};

// The point settings of the charts' symbols, read once a reading.
struct PointSettings {
    int32_t presentation;
    int32_t lightSectors;
    int32_t displayMode;
};

// Read once ahead of the layer loop and passed down, so that one reading judges every feature by
// the same settings.
PointSettings Settings()
{
    return {fe_GetPresentationModeFromConstDB(), fe_GetLightSectorsFromConstDB(), fe_GetDispModeFromConstDB()};
}

// The next feature of the layer: false at its end (or where a damaged
// chart ends it); a fatal status is kept for the caller.
bool NextFeature(MapContext* map, LayerInfo* layer, FeatureInfo* feature, KtxStatus* fatal)
{
    // The feature is also the place in the layer: the callers hand in the same one each time, with
    // newRecord set to 1 before the first call.
    const KtxStatus status = ch2_GetFeature(map, layer, feature, CH2_FILTER_ZOOM);
    // An ordinary end leaves the caller's KTX_SUCCESS alone, so the next layers are still read;
    // only a fatal status travels up and stops them.
    if (ktx_IsFatal(status)) {
        *fatal = status;
    }
    return status == KTX_SUCCESS;
}

// Icon signs of a layer: the lights (object 75 of layer 112) anchored 10
// rows down, or, for the navigation aids (buoys, beacons and the others of
// layer 88), every feature with a symbol anchored at the symbol's pivot.
KtxStatus Icons(MapContext* map, LayerInfo* layer, const PointSettings& s, bool lights, NavSignRecord* table,
                int32_t capacity, int32_t* count)
{
    FeatureInfo feature{};
    feature.newRecord = 1;
    KtxStatus fatal = KTX_SUCCESS;
    // The room is tested before the next feature is fetched. A full table ends the loop with
    // KTX_SUCCESS, and RetrieveChartSigns_2d tells it from the count.
    while (*count < capacity && NextFeature(map, layer, &feature, &fatal)) {
        if (lights && feature.code != READ2D_LIGHT_OBJECT) {
            continue;
        }
        IconChoice icon{};
        if (!lights) {
            // A marker set before the lookup: if it is still there afterwards, the feature has no
            // symbol and gets no record. Lights carry no marker, so each light gives a record
            // unless the lookup fails fatally.
            icon.index = PL_NO_ICON;
        }
        const KtxStatus status = pl_GetPointData(map, &ResourceCtx, &feature, layer->code, PL_SIZE_NORMAL, 0, &icon,
                                                 s.presentation, s.lightSectors, s.displayMode);
        if (ktx_IsFatal(status)) {
            return status;
        }
        if (!lights && icon.index == PL_NO_ICON) {
            continue;
        }
        NavSignRecord& r = table[(*count)++];
        // The table belongs to the caller and may hold an earlier reading, so the record is
        // cleared before its fields are set.
        r = NavSignRecord{};
        r.kind = NAV_SIGN_ICON;
        r.east = feature.x;
        r.north = feature.y;
        r.icon = {icon.table, icon.index, icon.pivotX, lights ? READ2D_LIGHT_ANCHOR_Y : icon.pivotY};
    }
    return fatal;
}

KtxStatus Labels(MapContext* map, LayerInfo* layer, const PointSettings& s, NavSignRecord* table, int32_t capacity,
                 int32_t* count)
{
    FeatureInfo feature{};
    feature.newRecord = 1;
    KtxStatus fatal = KTX_SUCCESS;
    while (*count < capacity && NextFeature(map, layer, &feature, &fatal)) {
        IconChoice icon{};
        KtxStatus status = pl_GetPointData(map, &ResourceCtx, &feature, layer->code, PL_SIZE_NORMAL, 0, &icon,
                                           s.presentation, s.lightSectors, s.displayMode);
        if (ktx_IsFatal(status)) {
            return status;
        }
        AttributeValue value{};
        status = ch2_GetSpecificAttribute(map, &feature, &value, READ2D_DISPLAY_CONTROL);
        if (ktx_IsFatal(status)) {
            return status;
        }
        // A label without a readable display control ends the reading.
        if (status != KTX_SUCCESS || value.kind != CH2_VALUE_DISPLAY) {
            // This is not KTX_SUCCESS, so RetrieveChartSigns_2d stops at once and RetrieveData_2d
            // returns before the port sites, even if the table still has room.
            return V3D_SIGNS_TABLE_FULL;
        }
        // The entries run from the feature's lowest level; the one used is
        // its level less the view's.
        const int64_t index = int64_t{feature.highestLevel} - map->chartView.rangeLevel;
        const int64_t entries = int64_t{feature.highestLevel} - feature.lowestLevel + 1;
        // With lowest level 2, highest 6 and the view at 5, index is 1 of 5 entries and levels[3]
        // is used. A view at 7 gives index -1 and a view at 1 gives index 5; both lie outside the
        // feature's levels and the label is skipped.
        const int64_t level = feature.lowestLevel + index;
        // The last test keeps the read inside the levels array when a chart gives levels beyond
        // CH2_RANGE_LEVELS.
        if (index < 0 || index >= entries || level >= CH2_RANGE_LEVELS) {
            continue;
        }
        uint8_t kind = 0, placement = 0, hidden = 0, bit7 = 0, fontKind = 0;
        uint16_t wordLow = 0;
        int8_t x = 0, y = 0;
        ch2_DecodeAttributeDisplayControl(&value.levels[level], &kind, &placement, &hidden, &bit7, &fontKind, &wordLow,
                                          &x, &y);
        NavSignRecord& r = table[(*count)++];
        r = NavSignRecord{};
        r.kind = NAV_SIGN_TEXT;
        r.east = feature.x;
        r.north = feature.y;
        // Cut to the record's 79 characters.
        const size_t length = strnlen(icon.text, NAV_SIGN_TEXT_BYTES - 1);
        std::memcpy(r.label.text, icon.text, length);
        r.label.text[length] = '\0';
        r.label.display[0] = placement;
        r.label.display[1] = fontKind;
        r.label.display[2] = x;
        r.label.display[3] = 0;
    }
    return fatal;
}

// The middle of the map's view, Mercator metres (a view across the 180th
// meridian has its x maximum below its minimum).
NvMeterPos ViewMiddle(const MapContext* map)
{
    const MapView& v = map->view;
    int64_t x = (int64_t{v.rectXMin} + v.rectXMax) / 2;
    if (v.rectXMax < v.rectXMin) {
        // The maximum is moved one turn of 40076600 m east before halving. From 19000000 to
        // -20000000 the middle is 19538300; from 20000000 to -19000000 it is 20538300, past the
        // half turn, and comes back as -19538300.
        x = (int64_t{v.rectXMin} + v.rectXMax + 40076600) / 2;
        if (x > 20038300) {
            x -= 40076600;
        }
    }
    return {static_cast<int32_t>(x), static_cast<int32_t>((int64_t{v.rectYMin} + v.rectYMax) / 2)};
}

// Clears the whole record first, so the caller needs to add only the icon or the label part.
void Put(NavSignRecord* r, uint8_t kind, NvMeterPos at)
{
    *r = NavSignRecord{};
    r->kind = kind;
    r->east = at.x;
    r->north = at.y;
}

} // namespace

KtxStatus SelectMap_2d(MapContext* map, ResourceContext* resources, int32_t x, int32_t y)
{
    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    const NvMeterPos point = {x, y};
    int32_t centred = 0;
    const KtxStatus status = ctk2r_ChooseView(map, directory, &point, 1, READ2D_VIEW_RANGE, CH2_PREFER_WHOLE_MAP, 0,
                                              &centred);
    // A map in place (the view unchanged, partial or magnified too) is read.
    if (ktx_IsFatal(status) || status == CH2_NO_MAP_HOLDS || map->header.mapIndex < 0) {
        // A success that still leaves no map (mapIndex below 0) becomes CH2_NO_MAP_HOLDS, so that
        // the caller never takes it for a map in place.
        return status == KTX_SUCCESS ? CH2_NO_MAP_HOLDS : status;
    }
    int32_t languages = 0;
    return ctk2r_LoadResourceContext(resources, map->header.slot, &languages);
}

KtxStatus RetrieveChartSigns_2d(MapContext* map, NavSignRecord* table, int32_t capacity, int32_t* count)
{
    *count = 0;
    int32_t languages = 0;
    KtxStatus status = ctk2r_LoadResourceContext(&ResourceCtx, map->header.slot, &languages);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const PointSettings settings = Settings();
    LayerInfo layer{};
    // The last argument is 1 to start at the first layer and 0 to go on. The walk ends on the
    // first status that is not success, and that status is what the function returns if the table
    // did not fill.
    for (status = ch2_GetLayer(map, &layer, 1); status == KTX_SUCCESS && *count < capacity;
         status = ch2_GetLayer(map, &layer, 0)) {
        const uint8_t id = ch2_GetLayerIDFromLayerCode(layer.code);
        if (!ch2_IsLayerOn(map, layer.code) || id == kSkippedLayers[0] || id == kSkippedLayers[1]) {
            continue;
        }
        KtxStatus read = KTX_SUCCESS;
        if (layer.code == READ2D_LIGHT_LAYER) {
            read = Icons(map, &layer, settings, true, table, capacity, count);
        } else if (layer.code == READ2D_LABEL_LAYER) {
            read = Labels(map, &layer, settings, table, capacity, count);
        } else if (layer.code == READ2D_NAVAID_LAYER) {
            read = Icons(map, &layer, settings, false, table, capacity, count);
        }
        // Anything but success ends the whole reading, the early V3D_SIGNS_TABLE_FULL of Labels
        // included; the signs written so far stay counted.
        if (read != KTX_SUCCESS) {
            return read;
        }
    }
    return *count >= capacity ? V3D_SIGNS_TABLE_FULL : status;
}

KtxStatus RetrievePortSigns_2d(MapContext* map, NavSignRecord* table, int32_t capacity, int32_t* count)
{
    BPContext* ctx = &fe_GetFrontendDB()->portServicesContext;
    // The context belongs to the shared frontend database, so its filter is saved here and put
    // back at the end. For that reason the loop below leaves with break and not with return.
    const int32_t filter = ctx->filter;
    KtxStatus status = bp_SetFilterQualifier(ctx, READ2D_PORT_FILTER);
    // Slot 0 receives the number of ports and the codes follow from slot 1, hence one slot more
    // than READ2D_PORTS.
    int32_t codes[1 + READ2D_PORTS] = {};
    if (status == KTX_SUCCESS) {
        const NvMeterPos middle = ViewMiddle(map);
        status = bp_SmartGetClosestPortCodes(ctx, middle.x, middle.y, codes, READ2D_PORTS);
    }
    // The count is held to the array: 45 becomes 30, a negative one 0, and a failed search gives
    // no ports.
    const int32_t found = status == KTX_SUCCESS ? std::min(std::max(codes[0], 0), READ2D_PORTS) : 0;
    // A port needs two records. With one slot left the loop stops, so an icon never stands without
    // its label.
    for (int32_t i = 1; i <= found && *count + 2 <= capacity; ++i) {
        NvMeterPos at{};
        status = bp_GetPortCoord(ctx, codes[i], &at);
        if (ktx_IsFatal(status)) {
            break;
        }
        ChPixel pixel{};
        int32_t inside = 0;
        // The status is tested first, because the coordinate is used only if the lookup succeeded.
        // A port that cannot be placed, or lies outside the view, is skipped without ending the
        // reading.
        if (status != KTX_SUCCESS || ch2_MeterToPixel(map, &at, &pixel) != KTX_SUCCESS ||
            ch2_IsPointInsideView(map, &pixel, 0, &inside) != KTX_SUCCESS || !inside) {
            continue;
        }
        char name[READ2D_PORT_NAME_BYTES] = {};
        status = bp_GetPortName(ctx, codes[i], name, READ2D_PORT_NAME_BYTES);
        // A failure that is not fatal still gives both records, with whatever the zeroed name
        // buffer then holds.
        if (ktx_IsFatal(status)) {
            break;
        }
        NavSignRecord* icon = &table[(*count)++];
        Put(icon, NAV_SIGN_ICON, at);
        icon->icon = {'B', 0, kPortIconAnchor, kPortIconAnchor};
        NavSignRecord* label = &table[(*count)++];
        Put(label, NAV_SIGN_TEXT, at);
        std::memcpy(label->label.text, name, sizeof name);
        // Ends the text even when the name fills all 28 bytes.
        label->label.text[READ2D_PORT_NAME_BYTES - 1] = '\0';
        std::memcpy(label->label.display, kPortLabelDisplay, sizeof kPortLabelDisplay);
    }
    bp_SetFilterQualifier(ctx, filter);
    return status;
}

KtxStatus Filter_2D() { return KTX_SUCCESS; }
