// Placing a popup beside a chart point.
#include "chart/xp/xp_utils.h"

#include "chart/ch2_view.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstdint>

namespace {

// Finds where a popup goes beside a chart point. The point, converted from metres on request, is
// moved into the coordinates of the visible part of the chart area, the popup is placed and kept
// inside that view, and the area's own position is added at the end. y grows upwards here: top is
// the larger bound.
constexpr int32_t kDoubledDimension = 2;

// Pixel sums are made in 64 bits: chart pixels may lie near the 32-bit
// limits.
int32_t clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

KtxStatus xp_ComputeSpotPosition(const XpPoint* spot, const XpSize* size, const XpBounds* bounds, XpPoint* out,
                                 int32_t gap)
{
    const int64_t w = size->width;
    const int64_t h = size->height;
    int64_t x;
    int64_t y;
    // A popup taller than wide goes to the right of the spot, centred in height; any other goes
    // above it, centred in width. Spot (100, 50), size 40 by 80 and gap 5 give (105, 10).
    if (w < h) {
        x = int64_t{spot->x} + gap;
        y = spot->y - h / 2;
    } else {
        x = spot->x - w / 2;
        y = int64_t{spot->y} + gap;
    }
    if (x + w > bounds->right) {
        x = bounds->right - w;
    }
    // The left bound is tested last, so a popup wider than the bounds starts at the left and runs
    // over on the right.
    if (x < bounds->left) {
        x = bounds->left;
    }
    if (y + h > bounds->top) {
        // Too high, so try below the spot: with top 200, spot 180, height 40 and gap 10, 190 would
        // reach 230 and becomes 130.
        y = spot->y - h - gap;
        if (y + h > bounds->top) {
            y = bounds->top - h;
        }
    }
    // The bottom bound wins when the popup is taller than the bounds.
    if (y < bounds->bottom) {
        y = bounds->bottom;
    }
    *out = {clamped(x), clamped(y)};
    return KTX_SUCCESS;
}

KtxStatus xp_convertMercMeterPointToRelPoint(const MapContext* context, int32_t dimension, const NvMeterPos* metres,
                                             ChPixel* relative, XpPoint* out)
{
    ChPixel absolute{};
    KtxStatus result = ch2_MeterToPixel(context, metres, &absolute);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = ch2_RelativePixels(context, &absolute, relative);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Only out is doubled; relative keeps the plain pixels for the caller. The 64-bit factor makes
    // the product 64-bit before it is clamped.
    const int64_t factor = dimension == kDoubledDimension ? 2 : 1;
    *out = {clamped(relative->x * factor), clamped(relative->y * factor)};
    return result;
}

KtxStatus xp_GetBestWinPixelPos(const MapContext* context, int32_t dimension, WD* popup, WD* chartArea,
                                XpPoint* spot, const NvMeterPos* metres, int32_t convert, int32_t gap, XpPoint* out)
{
    KtxStatus result = KTX_SUCCESS;
    // With convert set, spot is an output and is overwritten from metres; without it, spot is the
    // input and metres is not read.
    if (convert) {
        ChPixel relative{};
        result = xp_convertMercMeterPointToRelPoint(context, dimension, metres, &relative, spot);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    WinDimension size{};
    result = WN_WinGetDim(popup, &size);
    if (ktx_IsFatal(result)) {
        return result;
    }
    ChShuttle shuttle{};
    result = WN_CHGetShuttle(chartArea, &shuttle, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Subtracting the shuttle's origin makes the spot relative to the view, to match bounds that
    // start at 0.
    const XpPoint inView = {clamped(int64_t{spot->x} - shuttle.x), clamped(int64_t{spot->y} - shuttle.y)};
    const XpSize popupSize = {size.width, size.height};
    const XpBounds bounds = {0, 0, shuttle.width, shuttle.height};
    XpPoint placed{};
    xp_ComputeSpotPosition(&inView, &popupSize, &bounds, &placed, gap);
    WinPosition area{};
    result = WN_CHGetPosition(chartArea, &area, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *out = {clamped(int64_t{placed.x} + area.x), clamped(int64_t{placed.y} + area.y)};
    return result;
}
