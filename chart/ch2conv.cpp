// Conversions between Mercator metres, degrees and map pixels.
#include "chart/ch2_view.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Converts positions between Mercator metres, degrees, absolute map pixels and view pixels. Metres
// and map pixels convert directly through the context's header and zoom, while both degree forms
// go by way of metres, with chain joining the two steps. View pixels are absolute pixels less the
// view's origin, scaled down by the zoom shift. A position off the map still gets a result, and
// only the status tells of it.
constexpr int kMaxShift = 31;

// value + 0.5 truncated toward zero, saturated to 32 bits.
int32_t toPixel(double value, bool* clamped)
{
    // Positive values round to the nearest pixel, while negative ones lean toward zero: 7.6 gives
    // 8 and -1.2 gives 0.
    const double rounded = value + 0.5;
    // NaN fails both comparisons and needs its own test. The flag is only ever set here, so one
    // flag can serve both axes.
    if (std::isnan(rounded) || rounded > 2147483647.0 || rounded < -2147483648.0) {
        *clamped = true;
    }
    return ch2_Trunc(rounded);
}

// Half away from zero by the sign of the pixel value.
int64_t toMetres(int32_t pixel, double metresPerPixel, int32_t origin)
{
    // Pixel 3 at 2.5 metres per pixel with origin 100 gives 107.5 + 0.5, so 108.
    const double metres = pixel * metresPerPixel + origin + (pixel < 0 ? -0.5 : 0.5);
    return ch2_Trunc(metres);
}

bool onMap(const MapHeader& map, int64_t x, int64_t y)
{
    // The far edge counts as on the map: a pixel equal to the width or height passes.
    return x >= 0 && x <= int64_t{map.width} && y >= 0 && y <= int64_t{map.height};
}

// The clamp keeps the shift between 0 and 31, where 1 << shift fits easily into 64 bits.
int shiftOf(const MapContext* context) { return std::clamp(context->zoom.zoom, 0, kMaxShift); }

// The first of two chained conversions that is not success; a fatal first
// result stops the chain.
template <typename First, typename Second>
KtxStatus chain(First first, Second second)
{
    const KtxStatus one = first();
    if (ktx_IsFatal(one)) {
        return one;
    }
    // A non-fatal first status still lets the second step fill its output, but it then hides the
    // second step's status.
    const KtxStatus two = second();
    return one != KTX_SUCCESS ? one : two;
}

} // namespace

KtxStatus ch2_MeterToPixel(const MapContext* context, const NvMeterPos* metres, ChPixel* pixels)
{
    const MapHeader& map = context->header;
    const MapZoom& zoom = context->zoom;
    // Widening to 64 bits lets abs take the lowest 32-bit value, which has no positive counterpart
    // in 32 bits.
    if (std::abs(int64_t{metres->y}) > CH2_MAX_Y) {
        *pixels = ChPixel{0, 0};
        return CH2_LATITUDE_RANGE;
    }
    bool clamped = false;
    const int32_t y = toPixel(static_cast<double>(int64_t{metres->y} - map.yMin) / zoom.metresPerPixelY, &clamped);
    if (std::abs(int64_t{metres->x}) > CH2_MAX_X) {
        *pixels = ChPixel{0, 0};
        return CH2_LONGITUDE_RANGE;
    }
    int32_t x = metres->x;
    int32_t xMin = map.xMin;
    // On a map across the 180 degree meridian both x values are moved the same way before they are
    // subtracted; otherwise points beyond the meridian would come out far to the left.
    if (map.xMax < map.xMin) {
        x = nv_AllAround(x);
        xMin = nv_AllAround(xMin);
    }
    pixels->x = toPixel(static_cast<double>(int64_t{x} - xMin) / zoom.metresPerPixelX, &clamped);
    pixels->y = y;
    // Clamping is reported ahead of lying outside, since a clamped pixel no longer stands for the
    // position.
    if (clamped) {
        return CH2_PIXEL_CLAMPED;
    }
    return onMap(map, pixels->x, pixels->y) ? KTX_SUCCESS : CH2_OUTSIDE_MAP;
}

KtxStatus ch2_PixelToMeter(const MapContext* context, const ChPixel* pixels, NvMeterPos* metres)
{
    const MapHeader& map = context->header;
    const MapZoom& zoom = context->zoom;
    metres->y = ch2_Clamp32(toMetres(pixels->y, zoom.metresPerPixelY, map.yMin));
    int64_t x = toMetres(pixels->x, zoom.metresPerPixelX, map.xMin);
    // A pixel beyond the 180 degree meridian comes back on the other side by one turn of the
    // equator.
    if (x > CH2_MAX_X) {
        x -= CH2_EQUATOR;
    } else if (x < -CH2_MAX_X) {
        x += CH2_EQUATOR;
    }
    metres->x = ch2_Clamp32(x);
    return onMap(map, pixels->x, pixels->y) ? KTX_SUCCESS : CH2_OUTSIDE_MAP;
}

KtxStatus ch2_AbsolutePixels(const MapContext* context, const ChPixel* view, ChPixel* absolute)
{
    const int shift = shiftOf(context);
    // Multiplying instead of shifting left also serves negative view pixels. At zoom 3 with origin
    // 1000, view pixel 10 becomes 10 * 8 + 1000 = 1080.
    absolute->x = ch2_Clamp32(int64_t{view->x} * (int64_t{1} << shift) + context->view.originX);
    absolute->y = ch2_Clamp32(int64_t{view->y} * (int64_t{1} << shift) + context->view.originY);
    return KTX_SUCCESS;
}

KtxStatus ch2_RelativePixels(const MapContext* context, const ChPixel* absolute, ChPixel* view)
{
    const int shift = shiftOf(context);
    // The right shift rounds down, so at zoom 3 with origin 1000 the absolute pixels 1080 to 1087
    // all give view pixel 10, and 999 gives -1.
    view->x = ch2_Clamp32((int64_t{absolute->x} - context->view.originX) >> shift);
    view->y = ch2_Clamp32((int64_t{absolute->y} - context->view.originY) >> shift);
    return KTX_SUCCESS;
}

KtxStatus ch2_DegrToPixel(const MapContext* context, const NvGeoPos* degrees, ChPixel* pixels)
{
    NvMeterPos metres = {};
    return chain([&] { return nv_DegrToMeter(degrees, &metres); },
                 [&] { return ch2_MeterToPixel(context, &metres, pixels); });
}

KtxStatus ch2_PixelToDegr(const MapContext* context, const ChPixel* pixels, NvGeoPos* degrees)
{
    NvMeterPos metres = {};
    // The metres are written by the first step and read by the second, so the order of the two
    // matters.
    return chain([&] { return ch2_PixelToMeter(context, pixels, &metres); },
                 [&] { return nv_MeterToDegr(&metres, degrees); });
}

KtxStatus ch2_GeographicToPixel(const MapContext* context, const NvDmsPos* position, ChPixel* pixels)
{
    NvMeterPos metres = {};
    return chain([&] { return nv_GeographicToMeters(&metres, position); },
                 [&] { return ch2_MeterToPixel(context, &metres, pixels); });
}

KtxStatus ch2_PixelToGeographic(const MapContext* context, NvDmsPos* position, const ChPixel* pixels)
{
    NvMeterPos metres = {};
    return chain([&] { return ch2_PixelToMeter(context, pixels, &metres); },
                 [&] { return nv_MetersToGeographic(&metres, position); });
}
