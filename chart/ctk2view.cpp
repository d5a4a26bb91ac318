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

// Fits a set of positions into the view, and supplies the steps that auto zoom and the screen
// amplifier share. A pass chooses a map, puts it with ctk2_PutMap, centres it with ctk2_CentreOn
// and tests it with ctk2_CornersInView, in that order, as each step works on the context the one
// before has set. All this happens on a copy, which ctk2_StoreChoice then writes over the caller's
// context.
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
            // A corner outside is an answer, not an error: the status is success and inside stays
            // false.
            return KTX_SUCCESS;
        }
    }
    *inside = true;
    return KTX_SUCCESS;
}

// Compares slot, map, zoom, origin and view size. The range is left out, so contexts that differ
// in range alone count as the same view.
bool ctk2_SameView(const MapContext* a, const MapContext* b)
{
    return a->header.slot == b->header.slot && a->header.mapIndex == b->header.mapIndex &&
           a->zoom.zoom == b->zoom.zoom && a->view.originX == b->view.originX && a->view.originY == b->view.originY &&
           a->zoom.viewWidth == b->zoom.viewWidth && a->zoom.viewHeight == b->zoom.viewHeight;
}

KtxStatus ctk2_CentreOn(MapContext* context, const NvMeterPos* point, int32_t* centred)
{
    ChPixel pixel = {};
    const KtxStatus result = ch2_MeterToPixel(context, point, &pixel);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ch2_CalcMapView(context, &pixel, 0, centred);
}

// Settles the range for a map that would have to be magnified. Under a rule other than the two
// tested here, the map keeps its own range and the status becomes CH2_PARTIAL_MAP.
double ctk2_MagnifiedRange(int32_t rule, double chosen, double wanted, int32_t areaWidth, KtxStatus* result)
{
    if (rule == CH2_MAGNIFY_FREELY) {
        return wanted;
    }
    if (rule == CH2_MAGNIFY_BY_AREA) {
        const int32_t area = areaWidth == 0 ? CH2_MIN_VIEW_PIXELS : areaWidth;
        const int64_t n = ch2_Trunc(chosen / wanted + 0.5);
        // With area 1024 and chosen 800, a wanted 100 gives n = 8; 8 * 256 exceeds 1024, so the
        // range is 800 / 4 = 200. A wanted 400 gives n = 2 and is granted. The lower limit of 1
        // avoids dividing by zero when the area is under 256.
        return area < n * kPixelsPerUnit ? chosen / std::max(1, area / kPixelsPerUnit) : wanted;
    }
    *result = CH2_PARTIAL_MAP;
    return chosen;
}

KtxStatus ctk2_PutMap(MapContext* context, const MapHeader* map, double* range, int32_t width, int32_t height)
{
    // Has to come first, as the fallback range below is read from this header.
    ch2_SetMapHeader(context, map);
    int32_t zoom = 0;
    const KtxStatus scale = ch2_CalcScale(context, *range, &zoom);
    if (ktx_IsFatal(scale)) {
        return scale;
    }
    // The range asks for less than zoom 0: zoom 0 is used and the caller's range is replaced by
    // the one that belongs to it.
    if (scale == CH2_ZOOM_NEGATIVE) {
        zoom = 0;
        *range = ch2_Single(context->header.groundWidthZoom0 / CH2_RANGE_UNIT);
    }
    const KtxStatus zoomed = ch2_CalcMapZoom(context, zoom, width, height);
    return ktx_IsFatal(zoomed) ? zoomed : KTX_SUCCESS;
}

KtxStatus ctk2_StoreChoice(MapContext* context, const MapContext* copy, KtxStatus choice)
{
    // Compared before the copy overwrites the context; afterwards the two would always match.
    const bool same = ctk2_SameView(copy, context);
    *context = *copy;
    ch2_CalcChartView(context);
    // The layers are counted again only when the view has changed.
    if (same) {
        return CH2_VIEW_UNCHANGED;
    }
    const KtxStatus result = ch2_CountLayers(context);
    return ktx_IsFatal(result) ? result : choice;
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
    NvMeterPos corners[2] = {};
    NvMeterPos middle = {};
    KtxStatus result = ch2_CalcCorners(points, count, &corners[0], &corners[1], &middle);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Read from the caller's context, so it stays the same through all passes although the copy's
    // zoom changes.
    const int32_t d = context->zoom.zoom;
    double r = range;
    int32_t preferring = preference;
    KtxStatus choice = KTX_SUCCESS;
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
            // Goes on from the range of the map found, not the range asked for: asked 100 and
            // found 400, the next try is 800. The caller's preference holds only until the range
            // is first widened.
            r = 2 * chosen[2];
            preferring = CH2_PREFER_UNMAGNIFIED;
            continue;
        }
        double use = chosen[2];
        if (choice == CH2_MAGNIFIED_MAP) {
            use = ctk2_MagnifiedRange(rule, chosen[2], r, context->screenWidth, &choice);
        }
        result = ctk2_PutMap(copy.get(), &directory->maps[index[2]], &use, context->screenWidth,
                             context->screenHeight);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = ctk2_CentreOn(copy.get(), &middle, centred);
        if (ktx_IsFatal(result)) {
            return result;
        }
        bool inside = false;
        result = ctk2_CornersInView(copy.get(), &corners[0], &corners[1], &inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (inside) {
            break;
        }
        // use is the range really put, which may differ from both r and the range chosen.
        r = 2 * use;
        preferring = CH2_PREFER_UNMAGNIFIED;
    }
    return ctk2_StoreChoice(context, copy.get(), choice);
}

KtxStatus ctk2_ChooseView(const NvMeterPos* points, int32_t count, double range, int32_t preference, int32_t rule,
                          int32_t* centred)
{
    return ctk2r_ChooseView(&stkMapContext, &stkMapDirectory, points, count, range, preference, rule, centred);
}
