// Choosing the view: the map and range at which the bounding box of a set
// of positions fits the view, the view centred on the box.
#include "chart/ch2_choose.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_math.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kPixelsPerUnit = 256;

} // namespace

// Both corners in the view, the second tested only when the first is in.
KtxStatus ctk2_CornersInView(const MapContext* context, const NvMeterPos* low, const NvMeterPos* high, bool* inside)
{
    *inside = false;
    for (const NvMeterPos* corner : {low, high}) {
        ChPixel pixel = {};
        const KtxStatus result = ch2_MeterToPixel(context, corner, &pixel);
        if (ktx_IsFatal(result)) {
            return result;
        }
        int32_t in = 0;
        ch2_IsPointInsideView(context, &pixel, 0, &in);
        if (in == 0) {
            return KTX_SUCCESS;
        }
    }
    *inside = true;
    return KTX_SUCCESS;
}

bool ctk2_SameView(const MapContext* a, const MapContext* b)
{
    return a->header.slot == b->header.slot && a->header.mapIndex == b->header.mapIndex &&
           a->zoom.zoom == b->zoom.zoom && a->view.originX == b->view.originX && a->view.originY == b->view.originY &&
           a->zoom.viewWidth == b->zoom.viewWidth && a->zoom.viewHeight == b->zoom.viewHeight;
}

KtxStatus ctk2r_ChooseView(MapContext* context, const MapDirectory* directory, const NvMeterPos* points,
                           int32_t count, double range, int32_t preference, int32_t rule, int32_t* centred)
{
    if (count < 1) {
        return CH2_NO_POSITIONS;
    }
    if (range < CH2_SMALLEST_RANGE) {
        return CH2_RANGE_TOO_SMALL;
    }
    auto copy = std::make_unique<MapContext>(*context);
    const int32_t w = context->screenWidth;
    const int32_t h = context->screenHeight;
    NvMeterPos corners[2] = {};
    NvMeterPos middle = {};
    KtxStatus result = ch2_CalcCorners(points, count, &corners[0], &corners[1], &middle);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t d = context->zoom.zoom;
    double r = range;
    int32_t preferring = preference;
    KtxStatus choice = KTX_SUCCESS;
    bool same = false;
    for (int pass = 0;; ++pass) {
        if (pass == CH2_MAX_RANGE_DOUBLINGS) {
            *centred = 0;
            return CH2_NO_MAP_HOLDS;
        }
        int32_t index[3] = {};
        double chosen[3] = {};
        for (int c = 0; c < 2; ++c) {
            result = ch2_ChooseTheMap(directory, &corners[c], 1, r, preferring, d, &index[c], &chosen[c]);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        choice = ch2_ChooseTheMap(directory, corners, 2, r, preferring, d, &index[2], &chosen[2]);
        if (ktx_IsFatal(choice)) {
            return choice;
        }
        if (choice == CH2_NO_MAP_HOLDS) {
            *centred = 0;
            return choice;
        }
        const bool asLow = index[2] == index[0] && chosen[2] == chosen[0];
        const bool asHigh = index[2] == index[1] && chosen[2] == chosen[1];
        if (!asLow && !asHigh) {
            r = 2 * chosen[2];
            preferring = CH2_PREFER_UNMAGNIFIED;
            continue;
        }
        double use = chosen[2];
        if (choice == CH2_MAGNIFIED_MAP) {
            if (rule == CH2_MAGNIFY_FREELY) {
                use = r;
            } else if (rule == CH2_MAGNIFY_BY_AREA) {
                const double n = std::floor(chosen[2] / r + 0.5);
                const int32_t area = w == 0 ? CH2_MIN_VIEW_PIXELS : w;
                use = area < kPixelsPerUnit * n ? chosen[2] / std::max(1, area / kPixelsPerUnit) : r;
            } else {
                choice = CH2_PARTIAL_MAP;
            }
        }
        ch2_SetMapHeader(copy.get(), &directory->maps[index[2]]);
        int32_t zoom = 0;
        result = ch2_CalcScale(copy.get(), use, &zoom);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result == CH2_ZOOM_NEGATIVE) {
            zoom = 0;
            use = ch2_Single(copy->header.groundWidthZoom0 / CH2_RANGE_UNIT);
        }
        result = ch2_CalcMapZoom(copy.get(), zoom, w, h);
        if (ktx_IsFatal(result)) {
            return result;
        }
        ChPixel centre = {};
        result = ch2_MeterToPixel(copy.get(), &middle, &centre);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = ch2_CalcMapView(copy.get(), &centre, 0, centred);
        if (ktx_IsFatal(result)) {
            return result;
        }
        same = ctk2_SameView(copy.get(), context);
        bool inside = false;
        result = ctk2_CornersInView(copy.get(), &corners[0], &corners[1], &inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (inside) {
            break;
        }
        r = 2 * use;
        preferring = CH2_PREFER_UNMAGNIFIED;
    }
    *context = *copy;
    ch2_CalcChartView(context);
    if (same) {
        return CH2_VIEW_UNCHANGED;
    }
    result = ch2_CountLayers(context);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return choice;
}

KtxStatus ctk2_ChooseView(const NvMeterPos* points, int32_t count, double range, int32_t preference, int32_t rule,
                          int32_t* centred)
{
    return ctk2r_ChooseView(&stkMapContext, &stkMapDirectory, points, count, range, preference, rule, centred);
}
