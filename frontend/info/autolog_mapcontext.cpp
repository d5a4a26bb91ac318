// The activity log's map context for the search square around the fix, and
// the point test against a rectangle in chart metres.
#include "frontend/info/autolog_internal.h"

#include "chart/ch2_view.h"
#include "chart/chart_status.h"
#include "platform/nv.h"

#include <algorithm>
#include <cmath>

KtxStatus ac_CalcAndFillMapContext(MapContext* context, const NvMeterPos*, const NvMeterPos* position,
                                   const AlRect* rect)
{
    SetRecordContext(&context->cursor, context->header.slot, 0);
    const MapHeader& map = context->header;
    int32_t xMin = map.xMin;
    int32_t xMax = map.xMax;
    if (xMax < xMin) {
        xMin = nv_AllAround(xMin);
        xMax = nv_AllAround(xMax);
    }
    if (map.width == 0 || map.height == 0 || xMax <= xMin || map.yMax <= map.yMin ||
        !(map.groundWidthZoom0 > 0.0)) {
        return CH2_NO_SIZE;
    }
    const double perPixelX = static_cast<double>(int64_t{xMax} - xMin) / map.width;
    const double perPixelY = static_cast<double>(int64_t{map.yMax} - map.yMin) / map.height;
    // The view counts stored pixels (or finer, for a map smaller than one
    // screen), the finest the coordinates are stored in.
    const int32_t zoom = std::min(CH2_STORED_PIXEL_SHIFT, map.zoom);
    const int32_t shift = std::max(zoom, 0);
    const int64_t width = static_cast<int64_t>((int64_t{rect->xMax} - rect->xMin) / perPixelX);
    const int64_t height = static_cast<int64_t>((int64_t{rect->yMax} - rect->yMin) / perPixelY);
    const int32_t viewWidth = static_cast<int32_t>(std::min<int64_t>((width >> shift) + 1, INT32_MAX >> 15));
    const int32_t viewHeight = static_cast<int32_t>(std::min<int64_t>((height >> shift) + 1, INT32_MAX >> 15));
    KtxStatus result = ch2_CalcMapZoom(context, zoom, viewWidth, viewHeight);
    if (result != KTX_SUCCESS) {
        return result;
    }
    MapView& view = context->view;
    view.rectXMin = rect->xMin;
    view.rectYMin = rect->yMin;
    view.rectXMax = rect->xMax;
    view.rectYMax = rect->yMax;
    ChPixel centre = {};
    result = ch2_MeterToPixel(context, position, &centre);
    if (result != KTX_SUCCESS) {
        return result;
    }
    const int32_t w = context->zoom.viewWidth;
    const int32_t h = context->zoom.viewHeight;
    view.centreX = centre.x;
    view.centreY = centre.y;
    // The view holds the closed square (its size and one pixel more, the
    // centre in the middle), its origin on a stored pixel so that view
    // pixels convert back to the metres they were stored as.
    const auto origin = [](int32_t centrePixel, int32_t size) {
        const int64_t stored = (int64_t{centrePixel} >> CH2_STORED_PIXEL_SHIFT) - (size >> CH2_STORED_PIXEL_SHIFT) / 2;
        return static_cast<int32_t>(stored << CH2_STORED_PIXEL_SHIFT);
    };
    view.originX = origin(centre.x, w);
    view.originY = origin(centre.y, h);
    view.viewMinX = view.originX;
    view.viewMinY = view.originY;
    view.viewMaxX = static_cast<int32_t>(int64_t{view.originX} + w);
    view.viewMaxY = static_cast<int32_t>(int64_t{view.originY} + h);
    view.range = map.groundWidthZoom0 * std::ldexp(1.0, zoom) / CH2_RANGE_UNIT;
    ch2_CalcChartView(context);
    return ch2_SetAllLayersOn(context);
}

int32_t ac_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    if (xMax < xMin) {
        x = nv_AllAround(x);
        xMin = nv_AllAround(xMin);
        xMax = nv_AllAround(xMax);
    }
    int32_t code = 0;
    if (y > yMax) {
        code |= 1;
    } else if (y < yMin) {
        code |= 2;
    }
    if (x > xMax) {
        code |= 4;
    } else if (x < xMin) {
        code |= 8;
    }
    return code;
}
