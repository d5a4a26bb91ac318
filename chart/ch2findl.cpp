// The nearest line features to a position, ten a batch, by view pixels.
#include "chart/ch2_search.h"

#include "chart/ch2_view.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures how far matching line features lie from a position and offers each distance to the
// nearest list in the search state. ch2_FindLine passes on to ch2_FindLineExtended, which hands
// ch2_NextOfBatch a callback; that callback runs ch2_SearchLines, which reads a line's vectors
// chunk by chunk while chunkDistance carries the smallest distance along. The NearestSearch keeps
// position, filter and list between calls, so a search has to begin with first set.
bool insideBox(const ChPixel& p, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // Edges count as inside, so a horizontal or vertical segment, whose box has no height or no
    // width, can still contain its foot.
    return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
}

// The foot of the perpendicular from p onto the line through a and b, in
// whole pixels (halves away from zero); false for a segment of no length.
bool foot(const ChPixel& p, const ChPixel& a, const ChPixel& b, ChPixel* out)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double squared = dx * dx + dy * dy;
    // Without this test t would be divided by zero. Nothing is lost, as chunkDistance has already
    // measured point a.
    if (squared == 0.0) {
        return false;
    }
    // t is the place along the segment, 0 at a and 1 at b, and is not limited to that range. For a
    // (0,0), b (10,0) and p (4,3) it is 40 / 100 = 0.4, so the foot is (4,0).
    const double t = ((static_cast<double>(p.x) - a.x) * dx + (static_cast<double>(p.y) - a.y) * dy) / squared;
    out->x = static_cast<int32_t>(std::lround(a.x + t * dx));
    out->y = static_cast<int32_t>(std::lround(a.y + t * dy));
    return true;
}

// The smallest distance of the position to the points of one chunk (and,
// in mode 0, to the feet on its segments that lie within the segment's box).
double chunkDistance(const ChPixel& p, const VectorBuffer& buffer, int32_t mode, double best)
{
    // The buffer holds x and y in turn, so count is twice the number of points.
    const int points = buffer.count / 2;
    for (int i = 0; i < points; ++i) {
        const ChPixel a = {buffer.values[2 * i], buffer.values[2 * i + 1]};
        const double d = ch2_CalcViewDistance(&p, &a);
        // A negative best means nothing has been measured yet: -1 gives way to any distance, while
        // a later 9 does not replace a 7.
        best = best < 0 || d < best ? d : best;
        // The last point starts no segment within this chunk; going on would read b from beyond
        // the counted values.
        if (mode != CH2_MODE_CONTAINS || i + 1 >= points) {
            continue;
        }
        const ChPixel b = {buffer.values[2 * i + 2], buffer.values[2 * i + 3]};
        ChPixel f;
        // A foot outside the box lies beyond an end, and then that end is the nearest point. For p
        // (14,3) and the segment (0,0) to (10,0) the foot (14,0) is dropped, and the end (10,0)
        // counts with distance 5.
        if (foot(p, a, b, &f) &&
            insideBox(f, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) {
            const double df = ch2_CalcViewDistance(&p, &f);
            best = df < best ? df : best;
        }
    }
    return best;
}

} // namespace

KtxStatus ch2_SearchLines(MapContext* map, uint8_t layer, NearestSearch* state, int32_t first, int32_t flags,
                          int32_t allLayers, int32_t mode)
{
    const ChPixel position = ch2_SearchViewPosition(map, state->x, state->y);
    return ch2_ScanFeatures(map, layer, CH2_LAYER_LINE, allLayers, flags, [&](LayerInfo* info, FeatureInfo* feature) {
        if (!ch2_FeatureMatching(map, feature, &state->filter)) {
            return KTX_SUCCESS;
        }
        // The box test comes before the vectors are read, so a line whose box does not hold the
        // position costs no reading.
        if (mode == CH2_MODE_CONTAINS &&
            !insideBox(position, feature->boxXMin, feature->boxYMin, feature->boxXMax, feature->boxYMax)) {
            return KTX_SUCCESS;
        }
        // The vector state keeps the place in the stream from one read to the next, so it is set
        // up once per feature, outside the loop.
        VectorState vectors = {};
        VectorBuffer buffer = {};
        double distance = -1.0;
        for (;;) {
            buffer.count = 0;
            const KtxStatus read = ch2_GetVector(map, info, feature, &vectors, &buffer);
            // CH2_MORE and CH2_RING_CONTINUES are not failures: the chunk that came with them is
            // still measured.
            if (read != KTX_SUCCESS && read != CH2_MORE && read != CH2_RING_CONTINUES) {
                return KTX_SUCCESS;   // a damaged stream: no candidate
            }
            // Fewer than two points (four values) leave the distance as it was.
            if (buffer.count >= 4) {
                distance = chunkDistance(position, buffer, mode, distance);
            }
            // The layer's state, not the returned status, decides whether another chunk is read.
            if (info->state != CH2_STATE_BUFFER_FULL && info->state != CH2_STATE_NEXT_SEGMENT) {
                break;
            }
        }
        // A distance still at -1 means no chunk had two points, and the feature is not offered.
        return distance >= 0.0 ? ch2_AddNewNearest(&state->list, first, distance, feature) : KTX_SUCCESS;
    });
}

KtxStatus ch2_FindLineExtended(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state,
                               int32_t first, int32_t inView, int32_t inZoom, int32_t allLayers, int32_t mode)
{
    // Set on the first call alone; later calls rely on the filter left in the state.
    if (first) {
        state->filter.kind = CH2_MATCH_NO_VALUE_POINTS;
    }
    const int32_t flags = ch2_SearchFlags(inView, inZoom);
    return ch2_NextOfBatch(state, feature, first, [&](int32_t firstBatch) {
        return ch2_SearchLines(map, layer, state, firstBatch, flags, allLayers, mode);
    });
}

// One restrict value serves as both the view and the zoom limit; callers that need them apart use
// ch2_FindLineExtended.
KtxStatus ch2_FindLine(MapContext* map, uint8_t layer, FeatureInfo* feature, NearestSearch* state, int32_t first,
                       int32_t restrict, int32_t allLayers, int32_t mode)
{
    return ch2_FindLineExtended(map, layer, feature, state, first, restrict, restrict, allLayers, mode);
}
