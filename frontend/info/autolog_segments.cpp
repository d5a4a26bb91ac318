// The map matcher's segments query: the trail features of the search square
// around the fix, walked from the working map context into the segment
// table. The hiking edition has its own.
#include "frontend/info/autolog_internal.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"
#include "mapmatch/mapmatch_neighbours.h"

namespace {

// Lift categories that carry skiers: chair lift to train (not aerial
// cableways, belt conveyors or others).
constexpr uint32_t kFirstLift = 3, kLastLift = 9;
constexpr uint32_t kOtherRoad = 8;   // catroa "Other": the trails
constexpr uint8_t kAlpineSki = 1, kSnowboard = 20;

// The trail class of a difficulty, or -1 for one that is not a ski run.
int32_t difficultyClass(uint8_t difficulty)
{
    switch (difficulty) {
    case 5:   // Green
    case 10:  // Nursery
        return AL_GREEN;
    case 6:   // Blue
        return AL_BLUE;
    case 7:   // Red
    case 11:  // Black Diamond
        return AL_RED;
    case 8:   // Black
    case 12:  // Double Black Diamond
    case 13:  // Triple Black Diamond
        return AL_BLACK;
    default:
        return -1;
    }
}

// The class of a feature, or -1 when it is not taken.
int32_t classOf(MapContext* context, FeatureInfo* feature)
{
    static AttributeValue value;
    if (feature->code == AL_CLASS_CONVEYOR) {
        const KtxStatus read = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_CATCON);
        return read == KTX_SUCCESS && value.number >= kFirstLift && value.number <= kLastLift ? AL_LIFT : -1;
    }
    if (feature->code != AL_CLASS_ROAD) {
        return -1;
    }
    if (ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_CATROA) != KTX_SUCCESS ||
        value.number != kOtherRoad) {
        return -1;
    }
    if (ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_TRAIL_USES) != KTX_SUCCESS ||
        value.number == 0) {
        return -1;
    }
    uint32_t position = 0;
    while (position < value.number && value.bytes[position] != kAlpineSki && value.bytes[position] != kSnowboard) {
        ++position;
    }
    if (position == value.number) {
        return -1;
    }
    const KtxStatus difficulties = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_TRAIL_DIFFICULTIES);
    if (ktx_IsFatal(difficulties)) {
        return -1;
    }
    if (difficulties == KTX_SUCCESS && position < value.number) {
        return difficultyClass(value.bytes[position]);
    }
    const int32_t current = gAutoLogObject.currentClass;
    return current <= AL_ROAD ? current : -1;
}

// Walks the working context's line layers into the table; false on a
// fatal chart status.
bool rebuildTable()
{
    AutoLogObject& o = gAutoLogObject;
    MapContext* context = &o.working;
    static LayerInfo layer;
    static FeatureInfo feature;
    for (int32_t first = 1;; first = 0) {
        KtxStatus result = ch2_GetLayer(context, &layer, first);
        if (result == CH2_NO_MORE_LAYERS) {
            return true;
        }
        if (ktx_IsFatal(result)) {
            return false;
        }
        if (ch2_GetLayerTypeFromLayerCode(layer.code) != CH2_LAYER_LINE || o.segmentCount >= AL_SEGMENTS) {
            continue;
        }
        for (;;) {
            result = ch2_GetFeature(context, &layer, &feature, CH2_FILTER_VIEW);
            if (result == CH2_NO_MORE_FEATURES) {
                break;
            }
            if (ktx_IsFatal(result)) {
                return false;
            }
            if (result != KTX_SUCCESS) {
                // A damaged layer ends with a non-fatal code of its own.
                break;
            }
            const int32_t trailClass = classOf(context, &feature);
            if (trailClass < 0) {
                continue;
            }
            AlSegment& entry = o.segments[o.segmentCount];
            entry.layer = layer;
            entry.feature = feature;
            entry.context = *context;
            entry.trailClass = trailClass;
            entry.number = static_cast<int32_t>(o.segmentCount);
            if (++o.segmentCount == AL_SEGMENTS) {
                break;
            }
        }
    }
}

} // namespace

int16_t C_SegInRectFuncPtr(uint32_t, uint32_t, uint32_t radius, int16_t* count, uint32_t* ids)
{
    if (radius != AL_SEARCH_RADIUS) {
        return 0;
    }
    AutoLogObject& o = gAutoLogObject;
    o.segmentCount = 0;
    if (!rebuildTable()) {
        return 0;
    }
    const int32_t capacity = *count;
    int16_t written = 0;
    for (uint32_t n = 0; n < o.segmentCount && written < capacity; ++n) {
        ids[written++] = n;
    }
    *count = written;
    return 1;
}
