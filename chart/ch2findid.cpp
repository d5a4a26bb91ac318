// Point features found by their object id (uniqid) in a chart's maps: one
// in the whole chart or in an area, or several in an area.
#include "chart/ch2_find_id.h"

#include "chart/ch2_s57.h"
#include "chart/ch2_search.h"
#include "chart/ch2_view.h"

#include <algorithm>

namespace {

constexpr uint16_t kUniqueId = 191;

// The slot is written after the header has been cleared, so it is the one value set here that
// survives.
void clearContext(MapContext* map, int32_t slot)
{
    ch2_ClearMapHeader(map);
    ch2_ClearMapZoom(map);
    ch2_ClearMapView(map);
    ch2_ClearChartView(map);
    map->header.slot = slot;
}

void setArea(MapContext* map, int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    map->view.rectXMin = left;
    map->view.rectYMin = bottom;
    map->view.rectXMax = right;
    map->view.rectYMax = top;
}

bool overlaps(const MapHeader& h, int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    // The boxes are compared both ways round, and the map is rejected as outside only if the
    // second order agrees.
    int answer = ch2_CheckBoundingBoxesInMeters(h.xMin, h.yMin, h.xMax, h.yMax, left, bottom, right, top);
    if (answer == CH2_OUTSIDE) {
        answer = ch2_CheckBoundingBoxesInMeters(left, bottom, right, top, h.xMin, h.yMin, h.xMax, h.yMax);
    }
    return answer == CH2_PARTLY_INSIDE || answer == CH2_INSIDE;
}

// Returns 0 when the attribute can't be read, so 0 doubles as "no id"; the search for several ids
// passes over such features.
uint32_t idOf(MapContext* map, FeatureInfo* feature)
{
    AttributeValue value;
    return ch2_GetSpecificAttribute(map, feature, &value, kUniqueId) == KTX_SUCCESS ? value.number : 0;
}

// Visits the point features of every map of the slot (those overlapping the
// area when one is given) until visit answers true.
template <typename Visit>
void eachPoint(int32_t slot, MapDirectory* directory, MapContext* map, const int32_t* area, Visit visit)
{
    // The view is saved once and put back after each header change, so the search rectangle set by
    // the caller applies to every map.
    const MapView view = map->view;
    for (int32_t i = 0; i < directory->count && i < CH2_MAX_MAPS; ++i) {
        const MapHeader& header = directory->maps[i];
        if (header.slot != slot || (area && !overlaps(header, area[0], area[1], area[2], area[3]))) {
            continue;
        }
        ch2_SetMapHeader(map, &header);
        map->view = view;
        bool done = false;
        ch2_ScanFeatures(map, 0, CH2_LAYER_POINT, 1, area ? CH2_FILTER_VIEW : 0, [&](LayerInfo*, FeatureInfo* f) {
            done = visit(f);
            return done ? CH2_NO_MORE_FEATURES : KTX_SUCCESS;
        });
        // Leaving here keeps map set to the header of the map where the visit ended, which gives
        // the caller the context that belongs to the found feature.
        if (done) {
            return;
        }
    }
}

// The first match in directory order wins. The feature is copied out during the visit, and without
// a match the caller's feature is not written.
KtxStatus findOne(int32_t slot, MapDirectory* directory, uint32_t id, MapContext* map, FeatureInfo* feature,
                  const int32_t* area)
{
    bool found = false;
    eachPoint(slot, directory, map, area, [&](FeatureInfo* f) {
        if (idOf(map, f) != id) {
            return false;
        }
        *feature = *f;
        found = true;
        return true;
    });
    return found ? KTX_SUCCESS : CH2_ID_NOT_FOUND;
}

} // namespace

KtxStatus ch2_FindPointByID(int32_t slot, MapDirectory* directory, uint32_t id, MapContext* map, FeatureInfo* feature)
{
    clearContext(map, slot);
    return findOne(slot, directory, id, map, feature, nullptr);
}

KtxStatus ch2_FindPointByIDInArea(int32_t slot, int32_t left, int32_t bottom, int32_t right, int32_t top,
                                  MapDirectory* directory, uint32_t id, MapContext* map, FeatureInfo* feature)
{
    clearContext(map, slot);
    // The area is used twice: as the view rectangle for filtering features, and as an array for
    // ruling out whole maps. eachPoint reads the array as left, bottom, right, top, so that order
    // must stay.
    setArea(map, left, bottom, right, top);
    const int32_t area[4] = {left, bottom, right, top};
    return findOne(slot, directory, id, map, feature, area);
}

KtxStatus ch2_FindPointByMultipeIDsInArea(int32_t slot, int32_t left, int32_t bottom, int32_t right, int32_t top,
                                          MapDirectory* directory, const uint32_t* ids, int32_t n,
                                          Ch2FoundPoints* result)
{
    // result->count is input as well as output: new finds are added behind the entries already
    // there. With a count of 2 and three ids, the search stops at 5 entries, or at
    // CH2_IDS_PER_BATCH if that is smaller.
    const int32_t start = std::clamp(result->count, 0, CH2_IDS_PER_BATCH);
    const int32_t wanted = std::min(start + std::max(n, 0), CH2_IDS_PER_BATCH);
    // Contexts from start onwards are cleared; those before it belong to earlier finds and are
    // kept.
    for (int32_t i = start; i < CH2_IDS_PER_BATCH; ++i) {
        clearContext(&result->maps[i], slot);
    }
    MapContext map;
    clearContext(&map, slot);
    setArea(&map, left, bottom, right, top);
    const int32_t area[4] = {left, bottom, right, top};
    int32_t stored = start;
    eachPoint(slot, directory, &map, area, [&](FeatureInfo* f) {
        const uint32_t id = idOf(&map, f);
        if (id == 0 || std::find(ids, ids + n, id) == ids + n) {
            return false;
        }
        // Each find gets its own copy of the map context, because map moves on to other headers.
        // maps and features share an index and must be filled together.
        result->maps[stored] = map;
        result->features[stored] = *f;
        ++stored;
        return stored >= wanted;
    });
    // The count of what was stored, also when the maps ran out first.
    result->count = stored;
    // stored includes the entries present on entry, so CH2_ID_NOT_FOUND means that the whole
    // result is empty.
    return stored > 0 ? KTX_SUCCESS : CH2_ID_NOT_FOUND;
}
