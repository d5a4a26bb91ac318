// The map matcher's shape query: the vectors of a segment-table entry joined
// into one polyline in chart metres, given only when an edge touches the
// search square.
#include "frontend/info/autolog_internal.h"

#include "chart/ch2_view.h"
#include "chart/chart_status.h"
#include "mapmatch/mapmatch_neighbours.h"

#include <algorithm>

namespace {

// Gathers the points of one segment into the shared gVertices array and reports them when the
// bounding box of at least one edge meets the search square. C_ShapeFuncPtr checks the id, lets
// readShape fetch and convert the points, then tests neighbouring pairs with touches. The caller
// gets a pointer into gVertices, not a copy, so the next query overwrites the shape.
bool touches(const tagVERTEX& a, const tagVERTEX& b, const AlRect& rect)
{
    return std::max(a.x, b.x) >= rect.xMin && std::min(a.x, b.x) <= rect.xMax && std::max(a.y, b.y) >= rect.yMin &&
           std::min(a.y, b.y) <= rect.yMax;
}

// The entry's vectors into gVertices; false on a fatal chart status.
bool readShape(const AlSegment& entry, int32_t* count)
{
    static AlSegment copy;
    // The loop below reads layer.state after each fetch, so it works on a copy and the table entry
    // stays as it was.
    copy = entry;
    VectorState state = {};
    VectorBuffer buffer = {};
    NvMeterPos previous = {};
    int32_t n = 0;
    for (;;) {
        const KtxStatus result = ch2_GetVector(&copy.context, &copy.layer, &copy.feature, &state, &buffer);
        if (ktx_IsFatal(result)) {
            return false;
        }
        for (int32_t i = 0; i + 1 < buffer.count && n < AL_VERTICES; i += 2) {
            const ChPixel view = {buffer.values[i], buffer.values[i + 1]};
            ChPixel absolute = {};
            NvMeterPos metres = {};
            if (ch2_AbsolutePixels(&copy.context, &view, &absolute) == KTX_SUCCESS &&
                ch2_PixelToMeter(&copy.context, &absolute, &metres) == KTX_SUCCESS) {
                // A point that fails to convert repeats the last good one instead of being
                // dropped.
                previous = metres;
            }
            gVertices[n++] = tagVERTEX{previous.x, previous.y};
        }
        const bool more = copy.layer.state == CH2_STATE_BUFFER_FULL || copy.layer.state == CH2_STATE_NEXT_SEGMENT;
        // Another round needs a non-fatal result other than success, a layer state that announces
        // more data, and room in gVertices.
        if (result == KTX_SUCCESS || !more || n >= AL_VERTICES) {
            break;
        }
    }
    *count = n;
    return true;
}

} // namespace

int16_t C_ShapeFuncPtr(int32_t segmentId, int16_t* count, tagVERTEX** vertices)
{
    *count = 0;
    if (!AutoLog_CheckTrail(segmentId)) {
        return 0;
    }
    int32_t n = 0;
    if (!readShape(gAutoLogObject.segments[segmentId], &n)) {
        return 0;
    }
    const AlRect& rect = gAutoLogObject.search;
    bool touching = false;
    // Starts at 1 because an edge needs two points; an empty or single-point shape therefore ends
    // as not touching.
    for (int32_t i = 1; i < n && !touching; ++i) {
        touching = touches(gVertices[i - 1], gVertices[i], rect);
    }
    if (!touching) {
        return 0;
    }
    *vertices = gVertices;
    *count = static_cast<int16_t>(n);
    return 1;
}
