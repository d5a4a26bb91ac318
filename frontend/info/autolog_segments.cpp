// The map matcher's segments query: the trail features of the search square
// around the fix, walked from the working map context into the segment
// table with the edition's classes.
#include "frontend/info/autolog_internal.h"

#include "chart/chart_status.h"
#include "mapmatch/mapmatch_neighbours.h"

namespace {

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
            const int32_t trailClass = al_ClassifyFeature(context, &feature);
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
    if (radius != static_cast<uint32_t>(gAutoLogEdition.searchRadius)) {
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
