// The area features at or nearest to a position, ten a batch: areas that
// contain it (mode 0) or the distance to their boxes (mode 1).
#include "chart/ch2_search.h"

#include "chart/ch2_view.h"

#include <vector>

namespace {

// Odd parity of the crossings left of p over the closed ring.
bool ringContains(const std::vector<ChPixel>& ring, const ChPixel& p)
{
    bool inside = false;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const ChPixel& a = ring[i];
        const ChPixel& b = ring[(i + 1) % n];
        // Counting an end as above only when its y is greater makes a vertex shared by two edges
        // count once: at p.y = 10, an edge from y 0 to 10 is skipped and one from 10 to 20 is
        // crossed. Horizontal edges are skipped too, so the division below never has a zero
        // divisor.
        if ((a.y > p.y) == (b.y > p.y)) {
            continue;
        }
        // An edge from (0, 0) to (10, 20) meets p.y = 5 at x = 2.5, so it lies left of a point at
        // x = 3 but not of one at x = 2. The casts keep the products out of integer arithmetic.
        const double x = a.x + (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) /
                                   (static_cast<double>(b.y) - a.y);
        if (x < p.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Reads the feature's rings in turn: inside the first by odd parity and
// inside no further ring (a hole).
bool containsPosition(MapContext* map, LayerInfo* layer, FeatureInfo* feature, const ChPixel& p)
{
    // The read state lives outside the loop because each call to ch2_GetVector carries on from the
    // last one; the buffer count restarts at 0 every time.
    VectorState vectors = {};
    VectorBuffer buffer = {};
    std::vector<ChPixel> ring;
    int rings = 0;
    bool inside = false;
    for (;;) {
        buffer.count = 0;
        const KtxStatus read = ch2_GetVector(map, layer, feature, &vectors, &buffer);
        if (read != KTX_SUCCESS && read != CH2_MORE && read != CH2_RING_CONTINUES) {
            return false;
        }
        for (int i = 0; i + 1 < buffer.count; i += 2) {
            ring.push_back(ChPixel{buffer.values[i], buffer.values[i + 1]});
        }
        const bool more = layer->state == CH2_STATE_BUFFER_FULL || layer->state == CH2_STATE_NEXT_SEGMENT;
        // A ring can arrive in several buffers. Points pile up in ring until a read returns
        // KTX_SUCCESS or the layer state says nothing follows, and only then is it tested.
        if (read == KTX_SUCCESS || !more) {
            // The ring ends here.
            const bool inRing = ring.size() >= 3 && ringContains(ring, p);
            if (rings == 0) {
                inside = inRing;
            } else if (inRing) {
                inside = false;
            }
            ++rings;
            ring.clear();
            // Being outside the first ring or inside a hole settles the answer, so the remaining
            // rings need not be read.
            if (!inside) {
                return false;
            }
        }
        if (!more) {
            return inside;
        }
    }
}

// The point of the box nearest to p, by its side codes.
ChPixel nearestOfBox(const FeatureInfo* feature, const ChPixel& p)
{
    // Each axis is clamped on its own: for a box from 0 to 10 both ways, (15, 5) gives (10, 5). A
    // point with no side code set is returned unchanged.
    const int32_t side =
        ch2_CheckPointAgainstRect(p.x, p.y, feature->boxXMin, feature->boxYMin, feature->boxXMax, feature->boxYMax);
    ChPixel at = p;
    if (side & CH2_OUT_ABOVE) {
        at.y = feature->boxYMax;
    } else if (side & CH2_OUT_BELOW) {
        at.y = feature->boxYMin;
    }
    if (side & CH2_OUT_RIGHT) {
        at.x = feature->boxXMax;
    } else if (side & CH2_OUT_LEFT) {
        at.x = feature->boxXMin;
    }
    return at;
}

} // namespace

// Runs one full scan for a batch and collects the matches in state->list. A mode other than the
// two handled here adds nothing.
KtxStatus ch2_SearchAreas(MapContext* map, uint8_t layer, NearestSearch* state, int32_t first, int32_t flags,
                          int32_t allLayers, int32_t mode)
{
    const ChPixel position = ch2_SearchViewPosition(map, state->x, state->y);
    return ch2_ScanFeatures(map, layer, CH2_LAYER_AREA, allLayers, flags, [&](LayerInfo* info, FeatureInfo* feature) {
        if (!ch2_FeatureMatching(map, feature, &state->filter)) {
            return KTX_SUCCESS;
        }
        if (mode == CH2_MODE_CONTAINS) {
            // Containing areas all get distance 0.0, so they stay in scan order and later batches
            // move on purely by the count of ties to skip.
            return containsPosition(map, info, feature, position)
                       ? ch2_AddNewNearest(&state->list, first, 0.0, feature)
                       : KTX_SUCCESS;
        }
        if (mode != CH2_MODE_BOX) {
            return KTX_SUCCESS;
        }
        // The box point is found in view pixels, then turned into absolute pixels and metres to be
        // measured against the search position. If a conversion or the measurement fails, the
        // feature is left out and no error is returned.
        const ChPixel view = nearestOfBox(feature, position);
        ChPixel pixel = {};
        NvMeterPos near = {};
        ch2_AbsolutePixels(map, &view, &pixel);
        if (ch2_PixelToMeter(map, &pixel, &near) != KTX_SUCCESS) {
            return KTX_SUCCESS;
        }
        const ChPixel from = {state->x, state->y};
        const ChPixel to = {near.x, near.y};
        double distance = 0.0;
        if (ch2_LinearDistance(map, &from, &to, 1, &distance) != KTX_SUCCESS) {
            return KTX_SUCCESS;
        }
        const KtxStatus added = ch2_AddNewNearest(&state->list, first, distance, feature);
        return ktx_IsFatal(added) ? added : CH2_NO_MORE_FEATURES;
    });
}

KtxStatus ch2_FindAreaExtended(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state,
                               int32_t first, int32_t inView, int32_t inZoom, int32_t allLayers, int32_t mode)
{
    if (first) {
        // Set on the first call and kept in state, so later calls must pass the same state.
        state->filter.kind = CH2_MATCH_NO_VALUE_POINTS;
    }
    const int32_t flags = ch2_SearchFlags(inView, inZoom);
    return ch2_NextOfBatch(state, feature, first, [&](int32_t firstBatch) {
        return ch2_SearchAreas(map, layer, state, firstBatch, flags, allLayers, mode);
    });
}

KtxStatus ch2_FindArea(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state, int32_t first,
                       int32_t restrict, int32_t allLayers, int32_t mode)
{
    // restrict serves as both the view and the zoom restriction.
    return ch2_FindAreaExtended(map, layer, feature, state, first, restrict, restrict, allLayers, mode);
}
