// The nearest point features to a position, ten a batch.
#include "chart/ch2_search.h"

#include "chart/ch2_view.h"

#include <cmath>

// Measures point features against a position and offers them to the nearest list, and supplies the
// view-pixel helpers that the line search uses. ch2_FindPoint passes on to ch2_FindPointExtended,
// whose callback runs ch2_SearchPoints for a batch. Points are measured by ch2_LinearDistance from
// their stored coordinates, without a conversion to view pixels.
const char CH2_SEARCH_VALID[6] = "VALID";

double ch2_CalcViewDistance(const ChPixel* p1, const ChPixel* p2)
{
    // Widening before the subtraction keeps distant coordinates from overflowing 32 bits.
    const double dx = static_cast<double>(p1->x) - p2->x;
    const double dy = static_cast<double>(p1->y) - p2->y;
    return std::sqrt(dx * dx + dy * dy);
}

// Works in two steps, from metres to the map's absolute pixels and from there to pixels relative
// to the view, so the map's view has to be set beforehand.
ChPixel ch2_SearchViewPosition(const MapContext* map, int32_t x, int32_t y)
{
    const NvMeterPos metres = {x, y};
    ChPixel absolute = {};
    ChPixel view = {};
    ch2_MeterToPixel(map, &metres, &absolute);
    ch2_RelativePixels(map, &absolute, &view);
    return view;
}

KtxStatus ch2_SearchPoints(MapContext* map, uint8_t layer, NearestSearch* state, int32_t first, int32_t flags,
                           int32_t allLayers)
{
    // ChPixel serves here as a plain x, y pair: the state holds metres, as ch2_SearchViewPosition
    // shows.
    const ChPixel position = {state->x, state->y};
    return ch2_ScanFeatures(map, layer, CH2_LAYER_POINT, allLayers, flags, [&](LayerInfo*, FeatureInfo* feature) {
        if (!ch2_FeatureMatching(map, feature, &state->filter)) {
            return KTX_SUCCESS;
        }
        const ChPixel at = {feature->x, feature->y};
        double distance = 0.0;
        // A position the navigation maths refuses (beyond the Mercator
        // limits) is no candidate; the scan goes on.
        if (ch2_LinearDistance(map, &position, &at, 1, &distance) != KTX_SUCCESS) {
            return KTX_SUCCESS;
        }
        return ch2_AddNewNearest(&state->list, first, distance, feature);
    });
}

KtxStatus ch2_FindPointExtended(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state,
                                int32_t first, int32_t inView, int32_t inZoom, int32_t allLayers)
{
    const int32_t flags = ch2_SearchFlags(inView, inZoom);
    return ch2_NextOfBatch(state, feature, first, [&](int32_t firstBatch) {
        return ch2_SearchPoints(map, layer, state, firstBatch, flags, allLayers);
    });
}

// The single restrict value sets both the view and the zoom limit.
KtxStatus ch2_FindPoint(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state, int32_t first,
                        int32_t restrict, int32_t allLayers)
{
    return ch2_FindPointExtended(map, layer, feature, state, first, restrict, restrict, allLayers);
}
