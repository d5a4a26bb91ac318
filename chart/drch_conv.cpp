// The chart-draw task's accessors and conversions: zoom levels and ranges,
// its contexts, and points in metres placed on the cached picture.
#include "chart/drch_state.h"

#include "chart/ch2_view.h"
#include "chart/chart_status.h"
#include "chart/plot/pl_util.h"
#include "platform/ktx_sync.h"
#include "ui/wn_api.h"

#include <cmath>

namespace {

// Places points given in metres on the cached picture and gives access to the task's contexts. A
// point passes from metres to map pixels, then to pixels relative to the view, is adjusted by the
// plotter for the chart area, and is finally turned with the window if the chart is rotated.
constexpr int32_t kLevels = 16;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr int32_t kTurnPoint = 1;

bool offTheMap(KtxStatus result) { return result == CH2_PIXEL_CLAMPED || result == CH2_OUTSIDE_MAP; }

} // namespace

int32_t drch_ConvertZoomRangeToZoomLevel(double) { return 0; }

double drch_ConvertZoomLevelToZoomRange(int32_t level)
{
    // Each level halves the range: level 0 gives 4096, level 12 gives 1 and level 15 gives 0.125.
    // A level outside 0 to 15 gives 0.
    return level >= 0 && level < kLevels ? std::ldexp(1.0, 12 - level) : 0.0;
}

// Hands out a pointer into the task's own array, not a copy, so changes made through it affect the
// drawing.
KtxStatus drch_GetMapContext(MapContext** context)
{
    *context = &CurrentMapContext2[CHA_FAMILY_CHART];
    return KTX_SUCCESS;
}

KtxStatus drch_GetResourceContext(ResourceContext** contexts)
{
    *contexts = CurrentResourceContext2;
    return KTX_SUCCESS;
}

KtxStatus drch_IsPointInsideFastZoom(const FastZoomEntry* entry, const NvMeterPos* point, int32_t* inside)
{
    // Tests against the view saved in the entry, whereas drch_ConvMeterToRelPixel uses the current
    // one.
    const MapContext* map = &entry->maps[CHA_FAMILY_CHART];
    ChPixel pixel{};
    const KtxStatus result = ch2_MeterToPixel(map, point, &pixel);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (offTheMap(result)) {
        *inside = 0;
        return KTX_SUCCESS;
    }
    return ch2_IsPointInsideView(map, &pixel, 0, inside);
}

KtxStatus drch_ConvMeterToRelPixel(const NvMeterPos* point, GrPoint* out, FastZoomEntry* entry, int32_t onlyInside,
                                   int32_t* inside)
{
    // The task's family-0 context: the view being drawn, which the entry
    // holds once the picture is saved.
    const MapContext* map = &CurrentMapContext2[CHA_FAMILY_CHART];
    ChPixel pixel{};
    KtxStatus result = ch2_MeterToPixel(map, point, &pixel);
    *inside = 0;
    // Success here leaves out untouched, so a caller asking for inside points only must read
    // inside before using out.
    if (onlyInside && offTheMap(result)) {
        return KTX_SUCCESS;
    }
    if (result != KTX_SUCCESS) {
        return result;
    }
    result = ch2_IsPointInsideView(map, &pixel, 0, inside);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (onlyInside && !*inside) {
        *out = {-1, -1};
        return KTX_SUCCESS;
    }
    ChPixel relative{};
    result = ch2_RelativePixels(map, &pixel, &relative);
    if (ktx_IsFatal(result)) {
        return result;
    }
    GrPoint p{relative.x, relative.y};
    // The semaphore is released before the result is tested, so the error return cannot leave it
    // held.
    drch_Obtain(KTX_SEM_PLTK_SEM);
    result = plt_OldEyesPointOnChartArea(&p);
    drch_Release(KTX_SEM_PLTK_SEM);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The angle is in radians and the cast drops the fraction, so turns under one degree either
    // way are skipped: 0.017 gives 0.97, hence 0, while 0.018 gives 1.03 and is turned.
    if (static_cast<int32_t>(drch.angle * kDegreesPerRadian) == 0) {
        *out = p;
        return KTX_SUCCESS;
    }
    DaRotatePoint turn{kTurnPoint, p.x, p.y};
    DaRotatedPoint turned{};
    result = WN_CHRotatePoint(&entry->window, &turn, &turned, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *out = {turned.x, turned.y};
    return KTX_SUCCESS;
}
