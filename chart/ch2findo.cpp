// A class's named point features inside an area, ordered by name and
// position without repeats (the place lists).
#include "chart/ch2_search.h"

#include "chart/ch2_resource.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_view.h"

#include <strings.h>

#include <cstddef>
#include <cstring>

namespace {

// Collects the names of one class's point features from the maps of a directory into the caller's
// list, then sorts them and drops repeats. ch2_GetOrderedFeaturesInArea goes from maps to layers
// to features; a feature has to pass the rectangle, the optional filter and the name lookup before
// add copies its name into the pool. The sort and the pass that drops repeats share
// ch2_OrderKeycmp, so equal entries are neighbours by then. Both rectangle tests accept areas
// across the meridian, whose left edge is greater than the right one.
constexpr uint8_t kAnnotationLayer = 16;
// Maps of the place lists: level words above 2 and at most 3.
constexpr uint32_t kLowestLevelAbove = 2;
constexpr uint32_t kHighestLevel = 3;

// Zero and CH2_NO_FILTER_ATTRIBUTE both mean no attribute filter, but the second one also makes
// the annotation layer compare the filter value with the layer's catann.
bool hasFilter(uint16_t attribute) { return attribute != 0 && attribute != CH2_NO_FILTER_ATTRIBUTE; }

// An enum has to equal the wanted value, a list has to contain it, and a value of another kind
// does not pass.
bool passesFilter(const AttributeValue& value, uint8_t wanted)
{
    if (value.kind == CH2_VALUE_ENUM) {
        return value.number == wanted;
    }
    if (value.kind == CH2_VALUE_LIST) {
        // For a list, number is the count of bytes in use. It is capped at the array size so that
        // memchr stays within bytes.
        const uint32_t n = value.number < CH2_VALUE_BYTES ? value.number : CH2_VALUE_BYTES;
        return std::memchr(value.bytes, wanted, n) != nullptr;
    }
    return false;
}

// Adds the name: 0x10008132 when the items, 0x10008133 when the pool is full.
KtxStatus add(OrderedFeatureList* list, const char* name, int32_t x, int32_t y)
{
    // Both room checks come before the first write, so a refused name leaves the list as it was.
    if (list->count + 1 >= list->capacity) {
        return CH2_ORDERED_ITEMS_FULL;
    }
    // The terminating zero is stored too: a name of four letters needs five bytes and still fits
    // when exactly five are left.
    const size_t n = std::strlen(name) + 1;
    const std::ptrdiff_t used = list->poolCursor - list->pool;
    if (used < 0 || list->poolSize - used < static_cast<std::ptrdiff_t>(n)) {
        return CH2_ORDERED_POOL_FULL;
    }
    std::memcpy(list->poolCursor, name, n);
    // The item points into the pool, so the pool has to stay in place as long as the items are
    // used. The fields are y first, then x.
    list->items[list->count] = OrderedFeatureItem{y, x, list->poolCursor};
    list->poolCursor += n;
    ++list->count;
    return KTX_SUCCESS;
}

} // namespace

// Edges count as inside. Only x can wrap round the world; y is compared as it stands.
int ch2_IsInsideRect(const NvMeterPos* lowerLeft, const NvMeterPos* upperRight, int32_t x, int32_t y)
{
    int32_t left = lowerLeft->x;
    int32_t right = upperRight->x;
    // Left greater than right marks a rectangle across the meridian. The point has to go through
    // the same conversion as the edges, or the comparison would mix two scales.
    if (right < left) {
        left = nv_AllAround(left);
        right = nv_AllAround(right);
        x = nv_AllAround(x);
        // If the edges are still reversed, the rectangle wraps on this scale as well, and x is
        // inside beyond either edge: with left 900 and right 100, both 950 and 50 are inside and
        // 500 is not.
        if (right < left) {
            return (x >= left || x <= right) && y >= lowerLeft->y && y <= upperRight->y ? 1 : 0;
        }
    }
    return x >= left && x <= right && y >= lowerLeft->y && y <= upperRight->y ? 1 : 0;
}

// Rectangles that merely touch count as intersecting. y does not wrap, so it is settled first.
int ch2_IsBoundsIntersecting(const NvMeterPos* lowerLeft1, const NvMeterPos* upperRight1,
                             const NvMeterPos* lowerLeft2, const NvMeterPos* upperRight2)
{
    if (upperRight1->y < lowerLeft2->y || upperRight2->y < lowerLeft1->y) {
        return 0;
    }
    // 64 bits leave room for adding a whole world width below.
    int64_t l1 = lowerLeft1->x;
    int64_t r1 = upperRight1->x;
    int64_t l2 = lowerLeft2->x;
    int64_t r2 = upperRight2->x;
    // One crossing rectangle is enough to convert all four edges, since the two can only be
    // compared on the same scale.
    if (r1 < l1 || r2 < l2) {
        l1 = nv_AllAround(lowerLeft1->x);
        r1 = nv_AllAround(upperRight1->x);
        l2 = nv_AllAround(lowerLeft2->x);
        r2 = nv_AllAround(upperRight2->x);
        // A rectangle across the meridian runs on past the world's width.
        if (r1 < l1) {
            r1 += CH2_EQUATOR;
        }
        if (r2 < l2) {
            r2 += CH2_EQUATOR;
        }
        // Either may meet the other one world to the east.
        const bool east = l2 + CH2_EQUATOR <= r1 && l1 <= r2 + CH2_EQUATOR;
        const bool west = l1 + CH2_EQUATOR <= r2 && l2 <= r1 + CH2_EQUATOR;
        // Taking a world 1000 wide, 900 to 100 has become 900 to 1100. The range 50 to 80 misses
        // it as it stands, but one world further on, at 1050 to 1080, it meets it, so east is
        // true.
        if (east || west) {
            return 1;
        }
    }
    return l1 <= r2 && l2 <= r1 ? 1 : 0;
}

// Orders by name without regard to case, then by x, then by y. Zero needs all three to agree, so
// "Kiel" and "KIEL" at the same position are one entry, while the same name elsewhere is another.
int ch2_OrderKeycmp(const OrderedFeatureItem* a, const OrderedFeatureItem* b)
{
    const int names = strcasecmp(a->name, b->name);
    if (names != 0) {
        return names < 0 ? -1 : 1;
    }
    if (a->x != b->x) {
        return a->x < b->x ? -1 : 1;
    }
    if (a->y != b->y) {
        return a->y < b->y ? -1 : 1;
    }
    return 0;
}

// Sorts first to last, both included; a range of one item or none is left alone. Items with equal
// keys may change places.
void quicksort(OrderedFeatureItem* items, int32_t first, int32_t last)
{
    while (first < last) {
        // The pivot is a copy, because the swaps below may move the item it came from.
        const OrderedFeatureItem pivot = items[first + (last - first) / 2];
        int32_t i = first;
        int32_t j = last;
        while (i <= j) {
            // Both scans stop at items equal to the pivot, which keeps i and j from running out of
            // the range.
            while (ch2_OrderKeycmp(&items[i], &pivot) < 0) {
                ++i;
            }
            while (ch2_OrderKeycmp(&items[j], &pivot) > 0) {
                --j;
            }
            if (i <= j) {
                const OrderedFeatureItem swap = items[i];
                items[i] = items[j];
                items[j] = swap;
                ++i;
                --j;
            }
        }
        // The smaller side recursively, the larger one in the loop.
        if (j - first < last - i) {
            // This side holds at most half of the items, so the depth of recursion grows only with
            // the logarithm of the count.
            quicksort(items, first, j);
            first = i;
        } else {
            quicksort(items, i, last);
            last = j;
        }
    }
}

// On success the list is sorted and free of repeats.
KtxStatus ch2_GetOrderedFeaturesInArea(MapDirectory* directory, uint8_t classCode, uint16_t nameAttribute,
                                       uint16_t filterAttribute, uint8_t filterValue, const NvMeterPos* lowerLeft,
                                       const NvMeterPos* upperRight, OrderedFeatureList* list)
{
    // The name is fetched below by using the attribute's number to look up a text, which calls for
    // a text attribute.
    if (ch2_GetAttributeStorageType(nameAttribute) != 'T') {
        return CH2_NAME_NOT_TEXT;
    }
    if (hasFilter(filterAttribute)) {
        // These two types match the value kinds that passesFilter can accept.
        const char type = ch2_GetAttributeStorageType(filterAttribute);
        if (type != 'E' && type != 'L') {
            return CH2_FILTER_NOT_ENUM;
        }
    }
    // The list is emptied only after the attribute checks, so a call refused there leaves the
    // earlier contents.
    list->poolCursor = list->pool;
    list->count = 0;
    const uint8_t classLayer = ch2_GetS57CodeLayerNumberFromNumber(classCode);
    const bool byLayerItem = classLayer == kAnnotationLayer && filterAttribute == CH2_NO_FILTER_ATTRIBUTE;
    // Both contexts are static and shared by successive calls, so two calls must not run at the
    // same time.
    static MapContext map;
    static ResourceContext texts;
    ctk2r_InitResourceContext(&texts);
    for (int32_t i = 0; i < directory->count && i < CH2_MAX_MAPS; ++i) {
        const MapHeader& header = directory->maps[i];
        const NvMeterPos low = {header.xMin, header.yMin};
        const NvMeterPos high = {header.xMax, header.yMax};
        if (!(header.item13[0] > kLowestLevelAbove && header.item13[1] <= kHighestLevel) ||
            !ch2_IsBoundsIntersecting(&low, &high, lowerLeft, upperRight)) {
            continue;
        }
        ctk2r_InitMapContext(&map, 0, 0);
        ch2_SetMapHeader(&map, &header);
        // The area takes the place of the view: ch2_GetLayer jumps over layer groups whose box
        // misses this rectangle.
        map.view.rectXMin = lowerLeft->x;
        map.view.rectYMin = lowerLeft->y;
        map.view.rectXMax = upperRight->x;
        map.view.rectYMax = upperRight->y;
        int32_t languages = 0;
        if (ktx_IsFatal(ctk2r_LoadResourceContext(&texts, header.slot, &languages))) {
            continue;   // a chart without texts has no names to list
        }
        KtxStatus full = KTX_SUCCESS;
        LayerInfo layer = {};
        for (KtxStatus read = ch2_GetLayer(&map, &layer, 1); read == KTX_SUCCESS && full == KTX_SUCCESS;
             read = ch2_GetLayer(&map, &layer, 0)) {
            if (layer.code != classLayer || ch2_GetLayerTypeFromLayerCode(layer.code) != CH2_LAYER_POINT ||
                (byLayerItem && layer.catann != filterValue)) {
                continue;
            }
            FeatureInfo feature = {};
            feature.newRecord = 1;
            while (full == KTX_SUCCESS && ch2_GetFeature(&map, &layer, &feature, CH2_FILTER_VIEW) == KTX_SUCCESS) {
                // The area itself decides here, whatever the view filter has let through.
                if (!ch2_IsInsideRect(lowerLeft, upperRight, feature.x, feature.y)) {
                    continue;
                }
                AttributeValue value;
                if (!byLayerItem && hasFilter(filterAttribute) &&
                    (ch2_GetSpecificAttribute(&map, &feature, &value, filterAttribute) != KTX_SUCCESS ||
                     !passesFilter(value, filterValue))) {
                    continue;
                }
                if (ch2_GetSpecificAttribute(&map, &feature, &value, nameAttribute) != KTX_SUCCESS) {
                    continue;
                }
                uint8_t name[CH2_ORDERED_NAME_CHARS + 1];
                int32_t length = CH2_ORDERED_NAME_CHARS;
                // length goes in as the room for characters and comes back as the length of the
                // text.
                if (ch2_GetResourceText(static_cast<uint16_t>(value.number), &texts, name, &length) !=
                    KTX_SUCCESS) {
                    continue;
                }
                // The length is limited to 0 to CH2_ORDERED_NAME_CHARS. The array has one byte
                // more, so the zero that add needs for strlen lies within it.
                name[length < 0 ? 0 : length > CH2_ORDERED_NAME_CHARS ? CH2_ORDERED_NAME_CHARS : length] = '\0';
                full = add(list, reinterpret_cast<const char*>(name), feature.x, feature.y);
            }
        }
        // A full list ends the call at once: the names taken so far stay, unsorted and with
        // possible repeats.
        if (full != KTX_SUCCESS) {
            return full;
        }
    }
    if (list->count > 1) {
        quicksort(list->items, 0, list->count - 1);
        // kept counts the distinct items at the front, and each item is compared with the last one
        // kept. For A, A, B the second A is passed over and B moves to index 1, leaving two. The
        // names of dropped items still occupy the pool.
        int32_t kept = 1;
        for (int32_t i = 1; i < list->count; ++i) {
            if (ch2_OrderKeycmp(&list->items[kept - 1], &list->items[i]) != 0) {
                list->items[kept++] = list->items[i];
            }
        }
        list->count = kept;
    }
    return KTX_SUCCESS;
}
