// The zoom of a map context: zoom level, scales and view size.
#include "chart/ch2_map.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"
#include "platform/nv.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a requested zoom level into the scale factor, metres per pixel, degree bounds and view
// size kept in a map context. ch2_CalcMapZoom fills that state from the map header, and
// ch2_SetScreenSize later resizes the view with the factor it finds there. ch2_CalcScale derives a
// level from a range instead. Both calculations grade the level through zoomResult, and their
// values are stored even when that status is not a success.
constexpr int32_t kZoomWord = 256 << CH2_STORED_PIXEL_SHIFT;
constexpr double kDegreesPerMetre = 360.0 / CH2_EQUATOR;

KtxStatus zoomResult(int32_t zoom, int32_t mapZoom)
{
    // The smaller of the two limits applies, and a level equal to it still passes.
    if (zoom > std::min(CH2_ZOOM_ALLOWANCE + CH2_STORED_PIXEL_SHIFT, mapZoom)) {
        return CH2_ZOOM_BEYOND;
    }
    return zoom < 0 ? CH2_ZOOM_NEGATIVE : KTX_SUCCESS;
}

} // namespace

KtxStatus ch2_GetMapZoom(const MapContext* context, MapZoom* zoom)
{
    *zoom = context->zoom;
    return KTX_SUCCESS;
}

KtxStatus ch2_SetMapZoom(MapContext* context, const MapZoom* zoom)
{
    context->zoom = *zoom;
    return KTX_SUCCESS;
}

KtxStatus ch2_ClearMapZoom(MapContext* context)
{
    context->zoom = MapZoom{};
    // A factor of 1 instead of 0 lets ch2_SetScreenSize work after a clear and give the view in
    // plain pixels.
    context->zoom.zoomFactor = 1.0;
    return KTX_SUCCESS;
}

KtxStatus ch2_CalcMapZoom(MapContext* context, int32_t zoom, int32_t width, int32_t height)
{
    const MapHeader& map = context->header;
    if (map.width == 0 || map.height == 0) {
        return CH2_NO_SIZE;
    }
    MapZoom& z = context->zoom;
    // From the map's own level upwards the zoom is held at map.zoom and the view becomes a square
    // of the minimum size, whatever width and height say.
    if (zoom < map.zoom) {
        const double factor = ch2_Pow2(zoom);
        z.zoom = zoom;
        z.zoomFactor = factor;
        z.viewWidth = ch2_Trunc(factor * (width == 0 ? CH2_MIN_VIEW_PIXELS : width));
        z.viewHeight = ch2_Trunc((height == 0 ? CH2_MIN_VIEW_PIXELS : height) * factor);
    } else {
        const double factor = ch2_Pow2(map.zoom);
        z.zoom = map.zoom;
        z.zoomFactor = factor;
        z.viewWidth = ch2_Trunc(factor * CH2_MIN_VIEW_PIXELS);
        z.viewHeight = z.viewWidth;
    }
    int32_t xMin = map.xMin;
    int32_t xMax = map.xMax;
    // An xMax below xMin marks a map across the 180th meridian. The shifted copies serve only the
    // span; the degree bounds below use the header's values.
    if (xMax < xMin) {
        xMin = nv_AllAround(xMin);
        xMax = nv_AllAround(xMax);
    }
    z.zoomFactor = ch2_Single(z.zoomFactor);
    // Widening to 64 bits first keeps the difference of two 32-bit coordinates from overflowing.
    z.metresPerPixelX = ch2_Single(static_cast<double>(int64_t{xMax} - xMin) / map.width);
    z.metresPerPixelY = ch2_Single(static_cast<double>(int64_t{map.yMax} - map.yMin) / map.height);
    z.xMinDegrees = ch2_Single(map.xMin * kDegreesPerMetre);
    z.degreesPerPixelX = ch2_Single(z.metresPerPixelX * kDegreesPerMetre);
    z.xMaxDegrees = ch2_Single(map.xMax * kDegreesPerMetre);
    z.word = kZoomWord;
    return zoomResult(zoom, map.zoom);
}

KtxStatus ch2_CalcScale(MapContext* context, double range, int32_t* zoom)
{
    // The level is the base-2 logarithm of the ratio, rounded to the nearest whole number: a range
    // of three units gives 1.58, plus 0.5 is 2.08, so level 2.
    const double unitRange = context->header.groundWidthZoom0 / CH2_RANGE_UNIT;
    *zoom = ch2_Floor(std::log(range / unitRange) / CH2_LN2 + 0.5);
    return zoomResult(*zoom, context->header.zoom);
}

KtxStatus ch2_SetScreenSize(MapContext* context, int32_t width, int32_t height, int32_t)
{
    const double factor = context->zoom.zoomFactor;
    context->zoom.viewWidth = ch2_Trunc(std::max(width, CH2_MIN_VIEW_PIXELS) * factor);
    context->zoom.viewHeight = ch2_Trunc(std::max(height, CH2_MIN_VIEW_PIXELS) * factor);
    return KTX_SUCCESS;
}
