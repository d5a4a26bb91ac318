// Map-header records and the map header of a map context.
#include "chart/ch2_map.h"

#include "chart/ch2_math.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The header bounds within which ground widths are computed.
constexpr int32_t kHeaderMaxY = CH2_MAX_Y + 1;
// The largest size in stored pixels whose absolute pixels fit 32 bits.
constexpr uint32_t kLargestStoredSize = UINT32_MAX >> CH2_STORED_PIXEL_SHIFT;

int32_t readSigned(RecordContext* cursor) { return static_cast<int32_t>(ch2_ReadLong(cursor)); }

bool withinWorld(const MapHeader& header)
{
    // Widened to 64 bits because the absolute value of the smallest 32-bit number does not fit 32
    // bits.
    return std::abs(int64_t{header.xMin}) <= CH2_MAX_X && std::abs(int64_t{header.xMax}) <= CH2_MAX_X &&
           std::abs(int64_t{header.yMin}) <= kHeaderMaxY && std::abs(int64_t{header.yMax}) <= kHeaderMaxY;
}

} // namespace

KtxStatus ch2_ReadMapHeader(RecordContext* cursor, int32_t mapIndex, int32_t, MapHeader* header)
{
    const int type = GetRecordTypeAndLength(cursor);
    if (cursor->status != KTX_SUCCESS) {
        return cursor->status;
    }
    if (type != CH2_REC_MAP_HEADER) {
        return CH2_NOT_MAP_HEADER;
    }
    // The record is gathered in a local copy and handed over at the end, so a failed read leaves
    // the caller's header untouched.
    MapHeader map = {};
    map.slot = cursor->slot;
    map.mapIndex = mapIndex;
    map.item1 = ch2_ReadWord(cursor);
    map.item2 = ch2_ReadWord(cursor);
    map.xMin = readSigned(cursor);
    map.yMin = readSigned(cursor);
    map.xMax = readSigned(cursor);
    map.yMax = readSigned(cursor);
    map.item7 = ch2_ReadWord(cursor);
    map.item8 = ch2_ReadWord(cursor);
    const uint32_t storedWidth = ch2_ReadLong(cursor);
    const uint32_t storedHeight = ch2_ReadLong(cursor);
    // A size whose absolute pixels do not fit 32 bits is damage: the map
    // keeps no size, so that it is never chosen.
    if (storedWidth <= kLargestStoredSize && storedHeight <= kLargestStoredSize) {
        map.width = storedWidth << CH2_STORED_PIXEL_SHIFT;
        map.height = storedHeight << CH2_STORED_PIXEL_SHIFT;
    }
    map.item11 = ch2_ReadWord(cursor);
    map.item12 = ch2_ReadWord(cursor);
    for (uint32_t& item : map.item13) {
        item = ch2_ReadLong(cursor);
    }
    map.layerOffset = ch2_ReadLong(cursor);
    if (cursor->status != KTX_SUCCESS) {
        return cursor->status;
    }
    // These stand when the bounds lie outside the world. The zoom 0 width also stays unset when
    // the first ch2_CalcField does not succeed.
    map.groundWidth = CH2_GROUND_WIDTH_UNSET;
    map.groundWidthZoom0 = CH2_GROUND_WIDTH_ZOOM0_UNSET;
    map.zoomAllowance = CH2_ZOOM_ALLOWANCE;
    map.storedPixelShift = CH2_STORED_PIXEL_SHIFT;
    const double height = map.height;
    // The number of whole doublings from CH2_MIN_VIEW_PIXELS to the height: 8 times gives 3, 7
    // times gives 2. The epsilon keeps an exact power of two from falling one short through
    // rounding.
    map.zoom = ch2_Floor(std::log(height / CH2_MIN_VIEW_PIXELS) / CH2_LN2 + CH2_EPSILON);

    if (withinWorld(map)) {
        const double span = static_cast<double>(int64_t{map.yMax} - map.yMin);
        // Carries the map's pixel width over to the y axis at the scale of its height: a span of
        // 1000 with height 400 and width 200 puts top 500 above yMin.
        const int32_t top = ch2_Clamp32(int64_t{map.yMin} + ch2_Trunc(span / (height / map.width)));
        float width = 0.0f;
        KtxStatus field = ch2_CalcField(map.yMin, top, map.zoom, map.zoom, &width);
        map.groundWidth = width;
        if (field == KTX_SUCCESS) {
            ch2_CalcField(map.yMin, top, map.zoom, 0, &width);
            map.groundWidthZoom0 = width;
        }
    }
    *header = map;
    return KTX_SUCCESS;
}

KtxStatus ch2_GetMapHeader(const MapContext* context, MapHeader* header)
{
    *header = context->header;
    return KTX_SUCCESS;
}

KtxStatus ch2_SetMapHeader(MapContext* context, const MapHeader* header)
{
    // The context holds its own copy, so later changes to the directory entry do not reach it.
    context->header = *header;
    return KTX_SUCCESS;
}

KtxStatus ch2_ClearMapHeader(MapContext* context)
{
    context->header = MapHeader{};
    // -1 stands for no map, since 0 is a real index: ch2_LoadMapDirectory numbers a chart's maps
    // from 0.
    context->header.slot = -1;
    context->header.mapIndex = -1;
    // Both counts describe the layers of the map just removed.
    context->layerCount = 0;
    context->layerNumber = 0;
    return KTX_SUCCESS;
}
