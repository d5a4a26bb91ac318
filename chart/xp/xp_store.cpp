// The object-information store: the objects around a position collected
// family by family, grouped as masters with their slaves, each stored with
// its class, legend, attributes and vertical datum.
#include "chart/xp/xp_info.h"

#include "chart/cha.h"
#include "chart/ch2_record.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"
#include "chart/plot/pl_layer.h"
#include "chart/xp/xp_priv.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstdlib>
#include <cstring>

// Collects what lies around a position into a list of entries for the descriptions.
// xp_search_objects resets the list, then searches points, lines and areas in that order, and each
// feature the plotter shows goes through xp_load_object_info into the entry at index count.
// ObjectType carries the grouping from one feature to the next: a master keeps its entry open
// while features are linked, and closing the entry advances count. Storing writes the object slot,
// the legend, the attributes and, where the class needs one and the feature has none, a vertical
// datum from the metadata areas or the chart header.
ObjectInfoList ObjectInfoListCtx;
// State of the open entry between calls: none, single, master just met, or slaves being added. It
// must be back at none whenever count moves on, or the next feature would be taken for a slave.
uint8_t ObjectType = XP_GROUP_NONE;
// The datum look-up searches at this position, not at the x and y given to xp_search_objects, so
// both have to describe the same spot.
NvMeterPos metPos;

namespace {

constexpr uint8_t kAnnotationLayer = 16;
constexpr uint8_t kMetadataAreaLayer = 78;
constexpr uint8_t kNavigationalPurpose = 212;   // m_nvpr
constexpr uint8_t kSoundingDatumClass = 88;     // M_SDAT
constexpr uint8_t kVerticalDatumClass = 90;     // M_VDAT
constexpr uint8_t kSoundings = 136;
constexpr uint16_t kVerdat = 149;
constexpr uint16_t kMarsys = 103;
constexpr uint8_t kMarsysNotStored = 11;
constexpr uint16_t kUniqueId = 191;
constexpr uint16_t kSourceId = 188;
constexpr uint8_t kLights = 71;
constexpr uint8_t kFogSignal = 56;
constexpr uint8_t kTopmark = 143;
constexpr int32_t kWaitForever = -1;
constexpr int kChartInfoDatumChars = 40;

bool isMetadataClass(uint8_t code) { return (code >= 81 && code <= 90) || code == kNavigationalPurpose; }

bool linked(const FeatureInfo& feature) { return (feature.flag & CH2_HDR_FEATURE_FLAG) != 0; }

// The classes for which a vertical datum matters.
constexpr uint8_t kDatumClasses[] = {5,   6,   7,   8,   9,   10,  17,  18,  19,  25,  26,  29,  30,  33,  35,
                                     39,  40,  41,  42,  47,  48,  49,  50,  52,  54,  55,  57,  62,  67,  70,
                                     71,  75,  76,  87,  88,  90,  92,  94,  96,  97,  101, 103, 104, 107, 108,
                                     110, 112, 115, 119, 121, 128, 131, 133, 136, 141, 143, 152, 154, 155, 159};

// The plotter's draw decision, under the plotting semaphore: the draw task
// changes the settings and groups it reads.
KtxStatus shown(MapContext* map, FeatureInfo* feature, uint8_t layerCode, int32_t* draw)
{
    *draw = 0;
    // The wait has no time limit. Only a fatal result leaves early, without a release; past this
    // point the semaphore is released before the decision is looked at, so no return path keeps
    // it.
    const KtxStatus held = Obtain_Semaphore(KTX_SEM_PLTK_SEM, kWaitForever);
    if (ktx_IsFatal(held)) {
        return held;
    }
    const KtxStatus decided = pl_ProcessChartDetail(map, feature, layerCode, draw);
    Release_Semaphore(KTX_SEM_PLTK_SEM);
    if (xp_IsChartContentCode(decided)) {
        *draw = 0;   // an object the plotter cannot read is not drawn either
        return KTX_SUCCESS;
    }
    return decided;
}

// Clears the class and id filters and sets the position again before each find. filter.kind is
// left alone on purpose: xp_search_objects sets it once for all the searches.
void startSearch(ObjectInfoList* list, int32_t x, int32_t y)
{
    list->search.filter.code = 0;
    list->search.filter.uniqueId = 0;
    list->search.x = x;
    list->search.y = y;
}

// Layer switches put back when the search ends.
struct LayerSwitch {
    MapContext* map;
    uint8_t layer;
    bool wasOn;
};

// Stores the current feature when the plotter shows it with the layer code.
KtxStatus storeShown(MapContext* map, ObjectInfoList* list, uint8_t layerCode, int32_t kind)
{
    int32_t draw = 0;
    const KtxStatus decided = shown(map, &list->feature, layerCode, &draw);
    if (ktx_IsFatal(decided) || !draw) {
        return decided;
    }
    return xp_load_object_info(map, list, kind);
}

// Walks the points found near the cursor: first is 1 on the opening call and 0 afterwards, which
// continues the same search held in list->search. Chart content codes and non-fatal results end
// the walk as success, so the other families and kinds are still searched.
KtxStatus searchPoints(MapContext* map, ObjectInfoList* list, int32_t x, int32_t y, int32_t inZoom)
{
    const ChPixel cursor = ch2_SearchViewPosition(map, x, y);
    for (int32_t first = 1;; first = 0) {
        startSearch(list, x, y);
        const KtxStatus found = ch2_FindPointExtended(map, 0, &list->feature, &list->search, first, 1, inZoom, 0);
        if (found != KTX_SUCCESS) {
            return xp_IsChartContentCode(found) ? KTX_SUCCESS : (ktx_IsFatal(found) ? found : KTX_SUCCESS);
        }
        const FeatureInfo& f = list->feature;
        // The square reaches XP_CURSOR_SQUARE pixels to each side, edge included. The differences
        // are taken in 64 bits, so far-off pixel positions cannot overflow. A point outside it, or
        // one of a metadata class, ends the search rather than being skipped.
        if (std::abs(int64_t{f.pixelX} - cursor.x) > XP_CURSOR_SQUARE ||
            std::abs(int64_t{f.pixelY} - cursor.y) > XP_CURSOR_SQUARE || isMetadataClass(f.code)) {
            return KTX_SUCCESS;
        }
        const KtxStatus stored = storeShown(map, list, xp_GetLayerCodeFromS57Code(f.code), XP_KIND_POINT);
        if (ktx_IsFatal(stored)) {
            return stored;
        }
    }
}

KtxStatus searchLines(MapContext* map, ObjectInfoList* list, int32_t x, int32_t y, int32_t inZoom)
{
    for (int32_t first = 1;; first = 0) {
        startSearch(list, x, y);
        const KtxStatus found =
            ch2_FindLineExtended(map, 0, &list->feature, &list->search, first, 1, inZoom, 0, CH2_MODE_CONTAINS);
        if (found != KTX_SUCCESS) {
            return xp_IsChartContentCode(found) || !ktx_IsFatal(found) ? KTX_SUCCESS : found;
        }
        // The nearest point of the line lies within the cursor's square.
        const double distance = list->search.list.distances[list->search.readIndex - 1];
        if (distance > XP_CURSOR_SQUARE || isMetadataClass(list->feature.code)) {
            return KTX_SUCCESS;
        }
        const uint8_t layer = xp_GetLayerCodeFromS57Code(list->feature.code);
        // Lines are tested with the class's layer code plus 1 and areas with it plus 2, while
        // points use it unchanged: a base of 20 gives 20, 21 and 22.
        const KtxStatus stored = storeShown(map, list, static_cast<uint8_t>(layer + 1), XP_KIND_LINE);
        if (ktx_IsFatal(stored)) {
            return stored;
        }
    }
}

// Stores the areas that contain the position, then makes one separate find for the navigational
// purpose. Unlike the point and line searches, a metadata class is passed over here and the walk
// goes on. Leaving the loop with break, not return, is what lets the second find run after the
// ordinary areas are used up.
KtxStatus searchAreas(MapContext* map, ObjectInfoList* list, int32_t x, int32_t y, int32_t inZoom)
{
    for (int32_t first = 1;; first = 0) {
        startSearch(list, x, y);
        const KtxStatus found =
            ch2_FindAreaExtended(map, 0, &list->feature, &list->search, first, 1, inZoom, 0, CH2_MODE_CONTAINS);
        if (found != KTX_SUCCESS) {
            if (ktx_IsFatal(found) && !xp_IsChartContentCode(found)) {
                return found;
            }
            break;
        }
        if (isMetadataClass(list->feature.code)) {
            continue;
        }
        const uint8_t layer = xp_GetLayerCodeFromS57Code(list->feature.code);
        const KtxStatus stored = storeShown(map, list, static_cast<uint8_t>(layer + 2), XP_KIND_AREA);
        if (ktx_IsFatal(stored)) {
            return stored;
        }
    }
    // The navigational purpose of the metadata areas.
    const bool wasOn = ch2_IsLayerOn(map, kMetadataAreaLayer) != 0;
    // The layer is on only for this find and goes back to its earlier state below, also when the
    // find or the storing fails.
    ch2_SetLayerOn(map, kMetadataAreaLayer);
    startSearch(list, x, y);
    // Set after startSearch, which would clear it again. The area found is stored without asking
    // the plotter whether it is shown.
    list->search.filter.code = kNavigationalPurpose;
    KtxStatus result = ch2_FindAreaExtended(map, kMetadataAreaLayer, &list->feature, &list->search, 1, 1, inZoom, 0,
                                            CH2_MODE_CONTAINS);
    list->search.filter.code = 0;
    if (result == KTX_SUCCESS) {
        result = xp_load_object_info(map, list, XP_KIND_AREA);
    } else if (!ktx_IsFatal(result) || xp_IsChartContentCode(result)) {
        result = KTX_SUCCESS;
    }
    if (!wasOn) {
        ch2_SetLayerOff(map, kMetadataAreaLayer);
    }
    return result;
}

// Closes the open entry.
void closeEntry(ObjectInfoList* list)
{
    ++list->count;
    ObjectType = XP_GROUP_NONE;
}

// One more legend symbol for the open entry; past the fourth, none.
void nextSymbol(ObjectLegend* legend)
{
    // lastSymbol stays on the last slot once the slots are used up, so later symbols cannot index
    // past the array; full records that there were more.
    if (legend->lastSymbol + 1 < XP_LEGEND_SLOTS) {
        ++legend->lastSymbol;
    } else {
        legend->full = 1;
    }
}

} // namespace

// Empties each entry by its counts and flags only. Old slot contents stay in memory but are out of
// reach, as readers go by count. ObjectType is cleared too, so a group left open by an earlier
// search cannot take in the first feature of the next one.
KtxStatus xp_reset_objectinfo_list(ObjectInfoList* list)
{
    ObjectType = XP_GROUP_NONE;
    list->count = 0;
    list->spare = 0;
    for (int i = 0; i < XP_MAX_OBJECTS; ++i) {
        ObjectInfoEntry& e = list->entries[i];
        e.count = 0;
        e.unused[0] = 0;
        e.master = e.slaveCount = e.lightPresent = e.fogPresent = e.topmarkPresent = 0;
        // Slots that no symbol fills draw nothing.
        std::memset(&list->legends[i], 0, sizeof list->legends[i]);
        list->legends[i].symbolFlag = 1;
        for (ObjectLegendSlot& slot : list->legends[i].slots) {
            slot.icon = xp_LegendIcon(0, PL_NO_ICON);
        }
        list->lines[i].count = 0;
        list->areas[i].kind = 0;
        list->areas[i].borderCount = 0;
        list->areas[i].fillCount = 0;
    }
    return KTX_SUCCESS;
}

// Runs the searches asked for by the flags on the chart family, and the point search on the other
// loaded families as well. Once a fatal result appears the remaining searches are skipped, but
// control still falls through to the layer restoring at the end. Without a chart context the list
// comes back empty.
KtxStatus xp_search_objects(ObjectInfoList* list, int32_t x, int32_t y, int32_t flags)
{
    xp_reset_objectinfo_list(list);
    const int32_t pointFlags = flags & (XP_SEARCH_POINTS | XP_SEARCH_SOUNDINGS);
    list->search.filter.kind = pointFlags == (XP_SEARCH_POINTS | XP_SEARCH_SOUNDINGS) ? 2
                               : pointFlags == XP_SEARCH_POINTS                       ? CH2_MATCH_NO_VALUE_POINTS
                                                                                      : CH2_MATCH_NO_POINTS;
    MapContext* charts = nullptr;
    const KtxStatus bound = fe_GetMapContext(&charts, CHA_FAMILY_CHART);
    if (ktx_IsFatal(bound) || charts == nullptr) {
        return bound;
    }
    // The finders get 1 here only when points or soundings are wanted and the zoom has reached the
    // chart's stored pixel shift. The same value is passed on to the line and area searches.
    const int32_t inZoom =
        pointFlags != 0 && charts->zoom.zoom >= charts->header.storedPixelShift ? 1 : 0;
    // Brings the chart's slot into the range of one family, a negative one counting as 0. The
    // matching slot in family f is then this number plus f times CHA_CHARTS.
    const int32_t slot = charts->header.slot < 0 ? 0 : charts->header.slot % CHA_CHARTS;

    // One place per family is enough, since each pass of the loop switches off at most one layer.
    LayerSwitch annotations[CHA_CONTEXT_FAMILIES] = {};
    int switched = 0;
    KtxStatus result = KTX_SUCCESS;
    if (pointFlags != 0) {
        for (int family = 0; family < CHA_CONTEXT_FAMILIES && !ktx_IsFatal(result); ++family) {
            MapContext* map = nullptr;
            if (family > 0 && !cha_IsChartLoaded(slot + CHA_CHARTS * family)) {
                continue;
            }
            if (ktx_IsFatal(fe_GetMapContext(&map, family)) || map == nullptr || map->layerCount == 0) {
                continue;
            }
            // Only layers that were on are switched off and noted, so the restoring loop does not
            // turn on a layer that was off before.
            if (ch2_IsLayerOn(map, kAnnotationLayer)) {
                ch2_SetLayerOff(map, kAnnotationLayer);
                annotations[switched++] = {map, kAnnotationLayer, true};
            }
            result = searchPoints(map, list, x, y, inZoom);
        }
    }
    if (!ktx_IsFatal(result) && (flags & XP_SEARCH_LINES) && charts->layerCount != 0) {
        result = searchLines(charts, list, x, y, inZoom);
    }
    if (!ktx_IsFatal(result) && (flags & XP_SEARCH_AREAS) && charts->layerCount != 0) {
        result = searchAreas(charts, list, x, y, inZoom);
    }
    // Without an area search the metadata layer is left off, whatever its state was before the
    // call.
    if (!(flags & XP_SEARCH_AREAS)) {
        ch2_SetLayerOff(charts, kMetadataAreaLayer);
    }
    for (int i = 0; i < switched; ++i) {
        ch2_SetLayerOn(annotations[i].map, annotations[i].layer);
    }
    return result;
}

// Routes the current feature by the grouping state. The class decides between master and single
// only when no entry is open; within a group the state already holds the answer. Once the list is
// full, further features are dropped and success is returned, so the search does not fail.
KtxStatus xp_load_object_info(MapContext* map, ObjectInfoList* list, int32_t kind)
{
    if (list->count >= XP_MAX_OBJECTS) {
        return KTX_SUCCESS;
    }
    if (ObjectType == XP_GROUP_NONE) {
        ObjectType = xp_SearchMasterObjectInList(list->feature.code) ? XP_GROUP_MASTER : XP_GROUP_SINGLE;
    }
    const KtxStatus result = ObjectType == XP_GROUP_SINGLE ? xp_load_single_object_info(map, list, kind)
                                                           : xp_load_masterslave_object_info(map, list, kind);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// A single object fills exactly one entry, closed at once; its link flag is not looked at. If
// storing fails, the entry stays open and count does not move.
KtxStatus xp_load_single_object_info(MapContext* map, ObjectInfoList* list, int32_t kind)
{
    const KtxStatus stored = xp_store_object_info(map, list, kind);
    if (ktx_IsFatal(stored)) {
        return stored;
    }
    closeEntry(list);
    return KTX_SUCCESS;
}

// Handles the master and the features after it as one entry. A linked feature means another one
// follows: a linked master moves the state to slaves, and the first feature without the link
// closes the entry. For example, a master, a light and a topmark, the first two linked, become one
// entry with slaveCount 2.
KtxStatus xp_load_masterslave_object_info(MapContext* map, ObjectInfoList* list, int32_t kind)
{
    ObjectInfoEntry* entry = &list->entries[list->count];
    ObjectLegend* legend = &list->legends[list->count];
    const FeatureInfo& feature = list->feature;
    if (ObjectType == XP_GROUP_MASTER) {
        entry->master = 1;
        const KtxStatus stored = xp_store_object_info(map, list, kind);
        if (ktx_IsFatal(stored)) {
            return stored;
        }
        if (linked(feature)) {
            ObjectType = XP_GROUP_SLAVES;
            nextSymbol(legend);
        } else {
            closeEntry(list);
        }
        return KTX_SUCCESS;
    }
    const uint8_t code = feature.code;
    const bool slave = xp_SearchSlaveObjectInList(code) != 0;
    // An entry takes one light, one fog signal and one topmark among its slaves. The flags are set
    // further down, after this test, so the first of each kind passes and a second counts as
    // repeated.
    const bool repeated = (code == kLights && entry->lightPresent) || (code == kFogSignal && entry->fogPresent) ||
                          (code == kTopmark && entry->topmarkPresent);
    if (!slave || repeated) {
        legend->symbolFlag = 0;
        if (linked(feature)) {
            return KTX_SUCCESS;   // dropped; the group goes on
        }
        closeEntry(list);
        // An unlinked feature of a class that is no slave ends the group and then gets an entry of
        // its own, always as a single, even if its class is a master. A repeated slave gets none.
        // The room must be tested again because closing has just advanced count.
        if (!slave && list->count < XP_MAX_OBJECTS) {
            return xp_load_single_object_info(map, list, kind);
        }
        return KTX_SUCCESS;
    }
    entry->lightPresent |= code == kLights ? 1 : 0;
    entry->fogPresent |= code == kFogSignal ? 1 : 0;
    entry->topmarkPresent |= code == kTopmark ? 1 : 0;
    ++entry->slaveCount;
    const KtxStatus stored = xp_store_object_info(map, list, kind);
    if (ktx_IsFatal(stored)) {
        return stored;
    }
    if (linked(feature)) {
        nextSymbol(legend);
    } else {
        closeEntry(list);
    }
    return KTX_SUCCESS;
}

// Appends one slot across the three parallel arrays, which share their index. A full entry is left
// unchanged and reported, so count stays within 0 to 100.
KtxStatus xp_store_attributes(ObjectInfoEntry* entry, uint8_t kind, uint16_t code, const ObjectAttribute* value)
{
    if (entry->count < 0 || entry->count >= XP_ENTRY_SLOTS) {
        return XP_ENTRY_FULL;
    }
    const int32_t slot = entry->count++;
    entry->kinds[slot] = kind;
    entry->codes[slot] = code;
    entry->values[slot] = *value;
    return KTX_SUCCESS;
}

// Turns a value read from the chart into a 40-byte slot value. The room test comes first, so a
// full entry reports itself even for a value that would have been skipped.
KtxStatus xp_load_attributes(ObjectInfoEntry* entry, const AttributeValue* value)
{
    // A list needs two free slots although it fills one: with 99 slots in use a list is refused,
    // while a number still fits.
    if (entry->count >= XP_ENTRY_SLOTS || (value->kind == CH2_VALUE_LIST && entry->count >= XP_ENTRY_SLOTS - 1)) {
        return XP_ENTRY_FULL;
    }
    if ((value->code == kMarsys && value->number == kMarsysNotStored) || value->kind == CH2_VALUE_CODE) {
        return KTX_SUCCESS;
    }
    ObjectAttribute stored = {};
    stored.type = value->kind;
    uint8_t kind = XP_SLOT_ATTRIBUTE;
    switch (value->kind) {
    case CH2_VALUE_REAL:
        xp_SetAttributeReal(&stored, value->real);
        // The unit code goes into the high nibble, where xp_ConvertUnits reads it back: unit 3
        // gives 0x31.
        kind = static_cast<uint8_t>(XP_SLOT_ATTRIBUTE | (value->unit & 0x0F) << 4);
        break;
    case CH2_VALUE_INTEGER:
        stored.word = value->integer;
        break;
    case CH2_VALUE_LIST: {
        // The stored count is the shortened one, so readers never run past the 32 data bytes: a
        // list of 40 values is kept as its first 32.
        const uint32_t n = value->number < XP_ATTRIBUTE_DATA ? value->number : XP_ATTRIBUTE_DATA;
        stored.word = static_cast<int32_t>(n);
        std::memcpy(stored.data, value->bytes, n);
        break;
    }
    case CH2_VALUE_STRING: {
        // At most 30 characters are copied, so the terminator lands at index 30 at the latest,
        // inside the 32 bytes.
        const uint32_t n = value->number < XP_TEXT_VALUE_CHARS ? value->number : XP_TEXT_VALUE_CHARS;
        stored.word = static_cast<int32_t>(n);
        std::memcpy(stored.data, value->bytes, n);
        stored.data[n] = 0;
        break;
    }
    default:
        stored.word = static_cast<int32_t>(value->number);
        break;
    }
    return xp_store_attributes(entry, kind, value->code, &stored);
}

int32_t xp_IsVerdatAttributePresent(int32_t classCode, int32_t* sounding)
{
    *sounding = classCode == kSoundings ? 1 : 0;
    for (uint8_t c : kDatumClasses) {
        if (c == classCode) {
            return 1;
        }
    }
    return 0;
}

// Finds the metadata area of the given datum class at metPos and reads its attributes until the
// vertical datum turns up, leaving it in value. No area, or an area without the datum, is success
// with found 0, which sends the caller on to the chart header. Only a fatal result of the find
// other than a chart content code is returned; a read that ends the loop goes into status.
KtxStatus xp_GetVerdatInfoFromMetadataLayer(ObjectInfoList* list, AttributeValue* value, uint8_t datumClass,
                                            KtxStatus* status, int32_t* found)
{
    *found = 0;
    *status = KTX_SUCCESS;
    MapContext* map = nullptr;
    if (ktx_IsFatal(fe_GetMapContext(&map, CHA_FAMILY_CHART)) || map == nullptr || map->layerCount == 0) {
        return KTX_SUCCESS;
    }
    // The store's own search goes on after the look-up.
    const FeatureInfo feature = list->feature;
    // The look-up runs in the middle of a search and borrows list->search, so the whole search
    // state is copied and put back; otherwise the next find with first 0 would continue the wrong
    // search. Being static, the copy allows one look-up at a time.
    static NearestSearch saved;
    saved = list->search;
    const bool wasOn = ch2_IsLayerOn(map, kMetadataAreaLayer) != 0;
    ch2_SetLayerOn(map, kMetadataAreaLayer);
    list->search.filter = FeatureCriteria{datumClass, 0, 2};
    list->search.x = metPos.x;
    list->search.y = metPos.y;
    FeatureInfo area = {};
    KtxStatus result =
        ch2_FindAreaExtended(map, kMetadataAreaLayer, &area, &list->search, 1, 1, 0, 0, CH2_MODE_CONTAINS);
    if (result == KTX_SUCCESS) {
        for (int32_t first = 1;; first = 0) {
            const KtxStatus read = ch2_GetAttribute(map, &area, value, first);
            if (read == KTX_SUCCESS && value->code == kVerdat) {
                *found = 1;
                break;
            }
            // Values that are unknown or absent are stepped over. Other results, the end of the
            // attributes among them, stop the loop.
            if (read != KTX_SUCCESS && read != CH2_VALUE_UNKNOWN && read != CH2_NO_VALUE) {
                *status = read;
                break;
            }
        }
        result = KTX_SUCCESS;
    } else if (!ktx_IsFatal(result) || xp_IsChartContentCode(result)) {
        result = KTX_SUCCESS;
    }
    if (!wasOn) {
        ch2_SetLayerOff(map, kMetadataAreaLayer);
    }
    list->feature = feature;
    list->search = saved;
    return result;
}

// Reads the datum text named in the chart header into text, which needs room for 41 bytes. Each
// failure gives an empty text, found 0 and success, because the datum is an optional addition.
KtxStatus xp_GetVerdatInfoFromChartHeader(char* text, int32_t* found)
{
    text[0] = '\0';
    *found = 0;
    ChartInfo info;
    if (ch2_ChartInfo(0, &info) != KTX_SUCCESS || info.verticalDatumTextId == 0) {
        return KTX_SUCCESS;
    }
    // Loaded afresh: the chart in slot 0 may have changed since.
    static ResourceContext texts;
    ctk2r_InitResourceContext(&texts);
    int32_t languages = 0;
    if (ktx_IsFatal(ctk2r_LoadResourceContext(&texts, 0, &languages))) {
        return KTX_SUCCESS;
    }
    int32_t length = kChartInfoDatumChars;
    const KtxStatus read = ch2_GetResourceText(info.verticalDatumTextId, &texts, reinterpret_cast<uint8_t*>(text),
                                               &length);
    if (read == KTX_SUCCESS && length > 0) {
        // The reported length is held to 40, so the terminator falls at most on the last of the 41
        // bytes.
        text[length > kChartInfoDatumChars ? kChartInfoDatumChars : length] = '\0';
        *found = 1;
    } else {
        text[0] = '\0';
    }
    return KTX_SUCCESS;
}

// Adds the current feature to the open entry. The object slot must come first, as the attribute
// slots after it belong to it. Chart content errors in the legend do not stop the attributes from
// being stored.
KtxStatus xp_store_object_info(MapContext* map, ObjectInfoList* list, int32_t kind)
{
    ObjectInfoEntry* entry = &list->entries[list->count];
    const uint8_t classCode = list->feature.code;
    const ObjectAttribute none = {};
    if (xp_store_attributes(entry, XP_SLOT_OBJECT, classCode, &none) != KTX_SUCCESS) {
        return KTX_SUCCESS;   // the entry is full: the feature counts as stored
    }
    const KtxStatus legend = xp_store_legends_info(map, list, kind);
    if (ktx_IsFatal(legend) && !xp_IsChartContentCode(legend)) {
        return legend;
    }
    bool hasDatum = false;
    for (int32_t first = 1;; first = 0) {
        const KtxStatus read = ch2_GetAttribute(map, &list->feature, &list->attribute, first);
        if (read == CH2_NO_FURTHER_ATTRIBUTE) {
            break;
        }
        if (read == CH2_VALUE_UNKNOWN || read == CH2_NO_VALUE) {
            continue;
        }
        if (read != KTX_SUCCESS) {
            break;   // an attribute the reader cannot decode ends this feature's attributes
        }
        const uint16_t code = list->attribute.code;
        // These two codes are left out of the entry and use up no slot.
        if (code == kUniqueId || code == kSourceId) {
            continue;
        }
        hasDatum = hasDatum || code == kVerdat;
        if (xp_load_attributes(entry, &list->attribute) == XP_ENTRY_FULL) {
            return KTX_SUCCESS;
        }
    }
    int32_t sounding = 0;
    // A feature's own datum takes precedence; the look-ups run only for classes in the datum
    // table. An undecodable attribute also ends up here, so the datum may still be added after it.
    if (hasDatum || !xp_IsVerdatAttributePresent(classCode, &sounding)) {
        return KTX_SUCCESS;
    }
    KtxStatus status = KTX_SUCCESS;
    int32_t found = 0;
    // The attribute loop is over, so list->attribute is free to take the result. Soundings look in
    // the sounding datum areas, other classes in the vertical datum areas.
    const KtxStatus looked = xp_GetVerdatInfoFromMetadataLayer(
        list, &list->attribute, sounding ? kSoundingDatumClass : kVerticalDatumClass, &status, &found);
    if (ktx_IsFatal(looked)) {
        return looked;
    }
    if (found) {
        // The result is not needed: if the entry has no slot left, it simply lacks the datum.
        xp_load_attributes(entry, &list->attribute);
        return KTX_SUCCESS;
    }
    char text[kChartInfoDatumChars + 1];
    xp_GetVerdatInfoFromChartHeader(text, &found);
    if (found) {
        // The header text is dressed up as a string attribute so that it passes through the same
        // storing as chart values. That cuts it to 30 characters: a text of 36 loses its last 6.
        AttributeValue datum = {};
        datum.code = kVerdat;
        datum.kind = CH2_VALUE_STRING;
        datum.number = static_cast<uint32_t>(std::strlen(text));
        std::memcpy(datum.bytes, text, datum.number);
        xp_load_attributes(entry, &datum);
    }
    return KTX_SUCCESS;
}
