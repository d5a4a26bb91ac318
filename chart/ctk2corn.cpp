// The outlines of a directory's maps as segments in view pixels, 31 maps a
// call.
#include "chart/ch2_choose.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"

namespace {

// Writes each map's outline as two opposite corners in view pixels, four words a map, with
// words[0] counting the words used. A caller starts with first set and calls again with first zero
// while CH2_MORE comes back. The place reached is kept in a static counter in each public
// function, so one run must end before another starts through the same function.
constexpr int kWordsPerMap = 4;

ChPixel viewPixel(const MapContext* context, int32_t x, int32_t y)
{
    const NvMeterPos metres = {x, y};
    ChPixel absolute = {};
    ch2_MeterToPixel(context, &metres, &absolute);
    ChPixel view = {};
    ch2_RelativePixels(context, &absolute, &view);
    return view;
}

KtxStatus outlines(const MapContext* context, const MapDirectory* directory, int32_t first, int32_t* words,
                   int32_t* next)
{
    if (first) {
        if (directory->count <= 0) {
            return CH2_EMPTY_DIRECTORY;
        }
        if (context->header.mapIndex == -1) {
            return CH2_NO_MAP;
        }
        *next = 0;
    }
    words[0] = 0;
    const int32_t maps = directory->count < CH2_MAX_MAPS ? directory->count : CH2_MAX_MAPS;
    while (*next < maps) {
        // Checked only while a map is still waiting, so a list that ends exactly at a full buffer
        // returns KTX_SUCCESS.
        if (words[0] >= CH2_OUTLINE_WORDS - 1) {
            return CH2_MORE;
        }
        const MapHeader& map = directory->maps[*next];
        ChPixel low = viewPixel(context, map.xMin, map.yMin);
        ChPixel high = viewPixel(context, map.xMax, map.yMax);
        ch2_AdjustViewCoordsOnSegment(context, &low.x, &high.x);
        // Skips the count and the earlier maps: the third map starts at words[9].
        int32_t* out = &words[1 + words[0]];
        out[0] = low.x;
        out[1] = low.y;
        out[2] = high.x;
        out[3] = high.y;
        words[0] += kWordsPerMap;
        ++*next;
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus ctk2r_GetMapCorners(const MapContext* context, const MapDirectory* directory, int32_t first,
                              int32_t* words)
{
    // Shared by all contexts and directories passed here, but separate from the counter in
    // ctk2_GetMapCorners.
    static int32_t next = 0;
    return outlines(context, directory, first, words, &next);
}

KtxStatus ctk2_GetMapCorners(int32_t first, int32_t* words)
{
    static int32_t next = 0;
    return outlines(&stkMapContext, &stkMapDirectory, first, words, &next);
}
