// Point lookups by id over the points the tests put in their slots.
#include "marine/tests/find_points.h"

#include "chart/ch2_find_id.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// The table is created on first use and lives as long as the program. Points set by one test
// remain for the next unless test_ClearPoints is called.
std::map<int32_t, std::vector<TestPoint>>& points()
{
    static std::map<int32_t, std::vector<TestPoint>> table;
    return table;
}

// Points on the edges count as inside. An area whose left is greater than its right holds nothing,
// as there is no wrap.
bool inside(const TestPoint& p, int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

// Clears both results first, so that nothing remains from an earlier lookup. Apart from the slot
// and the position, callers see zeros.
void deliver(int32_t slot, const TestPoint& p, MapContext* map, FeatureInfo* feature)
{
    std::memset(map, 0, sizeof *map);
    map->header.slot = slot;
    std::memset(feature, 0, sizeof *feature);
    feature->x = p.x;
    feature->y = p.y;
}

// The first match in the test's own order wins when an id occurs twice. The bounds are ignored
// unless area is set, and a slot without points finds nothing.
KtxStatus find(int32_t slot, uint32_t id, bool area, int32_t left, int32_t bottom, int32_t right, int32_t top,
               MapContext* map, FeatureInfo* feature)
{
    for (const TestPoint& p : points()[slot]) {
        if (p.id == id && (!area || inside(p, left, bottom, right, top))) {
            deliver(slot, p, map, feature);
            return KTX_SUCCESS;
        }
    }
    return CH2_ID_NOT_FOUND;
}

} // namespace

void test_SetPoints(int32_t slot, std::vector<TestPoint> list) { points()[slot] = std::move(list); }
void test_ClearPoints() { points().clear(); }

KtxStatus ch2_FindPointByID(int32_t slot, MapDirectory*, uint32_t id, MapContext* map, FeatureInfo* feature)
{
    return find(slot, id, false, 0, 0, 0, 0, map, feature);
}

KtxStatus ch2_FindPointByIDInArea(int32_t slot, int32_t left, int32_t bottom, int32_t right, int32_t top,
                                  MapDirectory*, uint32_t id, MapContext* map, FeatureInfo* feature)
{
    return find(slot, id, true, left, bottom, right, top, map, feature);
}

// Goes through the points and not the ids, so results come in the order of the points, with
// duplicates included. It appends from result->count, which the caller must set to 0 beforehand,
// and stops at CH2_IDS_PER_BATCH.
KtxStatus ch2_FindPointByMultipeIDsInArea(int32_t slot, int32_t left, int32_t bottom, int32_t right, int32_t top,
                                          MapDirectory*, const uint32_t* ids, int32_t n, Ch2FoundPoints* result)
{
    for (const TestPoint& p : points()[slot]) {
        if (result->count >= CH2_IDS_PER_BATCH) {
            break;
        }
        if (std::find(ids, ids + n, p.id) != ids + n && inside(p, left, bottom, right, top)) {
            deliver(slot, p, &result->maps[result->count], &result->features[result->count]);
            ++result->count;
        }
    }
    return result->count != 0 ? KTX_SUCCESS : CH2_ID_NOT_FOUND;
}
