// Object searches over a map context: the nearest point, line and area
// features to a position in batches of ten, a class's point features in an
// area ordered by name, and a chart's source-data entries with their covered
// areas. The lookups by object id are in ch2_find_id.h.
//
// Positions are Mercator metres; line and area distances are view pixels of
// the context's zoom, point distances nautical miles (ch2_LinearDistance).
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/chart_status.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstring>

#include <cstdint>

// ---- Nearest features ----

constexpr int CH2_SEARCH_MARKER_BYTES = 8;
extern const char CH2_SEARCH_VALID[6];   // "VALID"

// The search state a caller owns (1172 bytes on the device): the filter,
// the position, and the nearest list of the current batch.
struct NearestSearch {
    char marker[CH2_SEARCH_MARKER_BYTES];
    FeatureCriteria filter;   // class 0 any; id 0 any; kind CH2_MATCH_
    int32_t y;
    int32_t x;
    NearestList list;         // found features (FeatureInfo) and their distances
    int32_t readIndex;
};

// Line and area search modes.
constexpr int32_t CH2_MODE_CONTAINS = 0;   // lines: box and perpendicular foot; areas: containment
constexpr int32_t CH2_MODE_BOX = 1;        // lines: vertices; areas: distance to the box

// first 1 starts a search and delivers the nearest feature, 0 the next one;
// layer 0 any layer of the type. 0x10008111 when no (further) feature
// exists, 0x8104 when a continuing call finds no marker.
KtxStatus ch2_FindPointExtended(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state,
                                int32_t first, int32_t inView, int32_t inZoom, int32_t allLayers);
KtxStatus ch2_FindLineExtended(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state,
                               int32_t first, int32_t inView, int32_t inZoom, int32_t allLayers, int32_t mode);
KtxStatus ch2_FindAreaExtended(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state,
                               int32_t first, int32_t inView, int32_t inZoom, int32_t allLayers, int32_t mode);
KtxStatus ch2_FindPoint(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state, int32_t first,
                        int32_t restrict, int32_t allLayers);
KtxStatus ch2_FindLine(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state, int32_t first,
                       int32_t restrict, int32_t allLayers, int32_t mode);
KtxStatus ch2_FindArea(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state, int32_t first,
                       int32_t restrict, int32_t allLayers, int32_t mode);

// One scan of the context's features into the state's list; first 1 for
// the first batch.
KtxStatus ch2_SearchPoints(MapContext* map, uint8_t layer, NearestSearch* state, int32_t first, int32_t flags,
                           int32_t allLayers);
KtxStatus ch2_SearchLines(MapContext* map, uint8_t layer, NearestSearch* state, int32_t first, int32_t flags,
                          int32_t allLayers, int32_t mode);
KtxStatus ch2_SearchAreas(MapContext* map, uint8_t layer, NearestSearch* state, int32_t first, int32_t flags,
                          int32_t allLayers, int32_t mode);

double ch2_CalcViewDistance(const ChPixel* p1, const ChPixel* p2);
// The view pixel of a position in metres.
ChPixel ch2_SearchViewPosition(const MapContext* map, int32_t x, int32_t y);
// The ch2_GetFeature flags of the restrictions.
inline int32_t ch2_SearchFlags(int32_t inView, int32_t inZoom)
{
    return (inView ? CH2_FILTER_VIEW : 0) | (inZoom ? CH2_FILTER_ZOOM : 0);
}

// The batch machinery the three searches share: a first call marks the
// state and scans; a continuing call delivers the next feature of the batch
// or, after a full batch, rescans past it. scan(first) fills the list.
template <typename Scan>
KtxStatus ch2_NextOfBatch(NearestSearch* state, FeatureInfo* feature, int32_t first, Scan scan);

// Walks the features of the context's layers of a geometry type that match
// the wanted layer (0 any) and the layer mask (unless all layers), read with
// the ch2_GetFeature flags. visit(layer, feature) answers success to go on,
// CH2_NO_MORE_FEATURES to end the walk, or a fatal code, which is returned.
// A chart the walk finds damaged ends it with what was visited.
template <typename Visit>
KtxStatus ch2_ScanFeatures(MapContext* map, uint8_t wanted, int type, int32_t allLayers, int32_t flags, Visit visit);

// ---- Ordered features in an area ----

struct OrderedFeatureItem {
    int32_t y;
    int32_t x;
    char* name;               // in the list's pool
};

struct OrderedFeatureList {
    char* pool;
    int32_t poolSize;
    char* poolCursor;
    OrderedFeatureItem* items;
    int32_t capacity;
    int32_t count;
};

constexpr int CH2_ORDERED_NAME_CHARS = 1023;
constexpr uint16_t CH2_NO_FILTER_ATTRIBUTE = 0xFFFF;

KtxStatus ch2_GetOrderedFeaturesInArea(MapDirectory* directory, uint8_t classCode, uint16_t nameAttribute,
                                       uint16_t filterAttribute, uint8_t filterValue, const NvMeterPos* lowerLeft,
                                       const NvMeterPos* upperRight, OrderedFeatureList* list);
// Bounds inclusive; a rectangle whose right x is below its left x crosses
// the 180th meridian.
int ch2_IsInsideRect(const NvMeterPos* lowerLeft, const NvMeterPos* upperRight, int32_t x, int32_t y);
int ch2_IsBoundsIntersecting(const NvMeterPos* lowerLeft1, const NvMeterPos* upperRight1,
                             const NvMeterPos* lowerLeft2, const NvMeterPos* upperRight2);
// Names without regard to case, then x, then y.
int ch2_OrderKeycmp(const OrderedFeatureItem* a, const OrderedFeatureItem* b);
void quicksort(OrderedFeatureItem* items, int32_t first, int32_t last);

// ---- Source data ----

struct SourceDataCtx {
    int32_t state;            // 1 after the last entry
    int32_t slot;             // -1 none
    uint32_t firstEntry;
    uint32_t entryCursor;
    uint32_t areaCursor;
    uint32_t areaEnd;
};

// One entry of type 53, in the record's field order.
struct SourceDataEntry {
    uint16_t id;
    uint32_t values[4];
    uint16_t texts[4];        // source id, issuing authority, edition, one more
    uint8_t bytes[8];
    uint8_t zero;
    uint16_t words[4];
    uint8_t byte1;
    uint16_t word1;
    uint16_t word2;
    uint8_t bytes3[3];
    uint16_t words3[3];
};

constexpr int CH2_COVERED_AREA_WORDS = 128;   // a call delivers at most these, after the count

KtxStatus ch2_LoadSourceDataContext(int32_t slot, SourceDataCtx* context);
KtxStatus ch2_GetSourceData(SourceDataCtx* context, SourceDataEntry* entry, int32_t first);
KtxStatus ch2_GetSpecificSourceData(SourceDataCtx* context, SourceDataEntry* entry, uint16_t id);
KtxStatus ch2_ReadSourceData(SourceDataCtx* context, SourceDataEntry* entry, uint16_t id);
// words[0] counts the words delivered in words[1..128]; 0x10008103 while
// more follow.
KtxStatus ch2_GetSourceCoveredArea(SourceDataCtx* context, uint32_t* words);

// ---- The batch machinery ----

template <typename Scan>
KtxStatus ch2_NextOfBatch(NearestSearch* state, FeatureInfo* feature, int32_t first, Scan scan)
{
    NearestList* list = &state->list;
    if (first) {
        std::memset(state->marker, 0, sizeof state->marker);
        std::memcpy(state->marker, CH2_SEARCH_VALID, sizeof CH2_SEARCH_VALID);
        ch2_InitNearest(list, 1);
        state->readIndex = 0;
        const KtxStatus scanned = scan(1);
        if (ktx_IsFatal(scanned)) {
            return scanned;
        }
    } else {
        if (std::memcmp(state->marker, CH2_SEARCH_VALID, sizeof CH2_SEARCH_VALID) != 0) {
            return CH2_SEARCH_NOT_PREPARED;
        }
        if (state->readIndex < 0 || state->readIndex >= list->count) {
            if (list->count < CH2_NEAREST) {
                return CH2_NO_MORE_FEATURES;
            }
            const KtxStatus next = ch2_InitNearest(list, 0);
            if (next != KTX_SUCCESS) {
                return next;
            }
            state->readIndex = 0;
            const KtxStatus scanned = scan(0);
            if (ktx_IsFatal(scanned)) {
                return scanned;
            }
        }
    }
    if (state->readIndex >= list->count) {
        return CH2_NO_MORE_FEATURES;
    }
    std::memcpy(feature, list->objects[state->readIndex], sizeof *feature);
    ++state->readIndex;
    return KTX_SUCCESS;
}

template <typename Visit>
KtxStatus ch2_ScanFeatures(MapContext* map, uint8_t wanted, int type, int32_t allLayers, int32_t flags, Visit visit)
{
    LayerInfo layer = {};
    for (KtxStatus read = ch2_GetLayer(map, &layer, 1); read == KTX_SUCCESS; read = ch2_GetLayer(map, &layer, 0)) {
        if (ch2_GetLayerTypeFromLayerCode(layer.code) != type || !ch2_LayerMatching(map, layer.code, wanted, allLayers)) {
            continue;
        }
        FeatureInfo feature = {};
        feature.newRecord = 1;
        while (ch2_GetFeature(map, &layer, &feature, flags) == KTX_SUCCESS) {
            const KtxStatus visited = visit(&layer, &feature);
            if (visited == CH2_NO_MORE_FEATURES) {
                return KTX_SUCCESS;
            }
            if (ktx_IsFatal(visited)) {
                return visited;
            }
        }
    }
    return KTX_SUCCESS;
}
