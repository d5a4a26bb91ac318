// Auto zoom: the map and zoom that show a set of positions, centred on
// them; and the map choice it shares with the screen amplifier.
#include "chart/ch2_choose.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_math.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"

#include <memory>

namespace {

// Turns a set of positions into a map, a zoom and a centre. ctk2r_AutoZoom reduces the positions
// to two corners and a middle, derives a target range and keeps the current map if its range is
// close enough. Otherwise it loops: ctk2_ChooseMapForPair puts a map into a working copy, the copy
// is centred, and the range doubles until both corners are in view. The caller's context is
// written only once a view is accepted. The screen amplifier runs the same pair choice in its own
// loop.
constexpr double kKeepLow = 0.75;
// With a target of 1000, a current range from 750 to 1750, both included, is kept.
constexpr double kKeepHigh = 1.75;

} // namespace

// Accepts the map for both points only if it matches, in index and range, the map one of the
// points gets alone; otherwise the range doubles and all three are asked again. On success the
// context carries the map and range holds the range put. After a failure range may already have
// been doubled.
KtxStatus ctk2_ChooseMapForPair(MapContext* context, const MapDirectory* directory, const NvMeterPos* first,
                                const NvMeterPos* second, double* range, int32_t type, int32_t pass,
                                MapChoice* choice)
{
    const NvMeterPos both[2] = {*first, *second};
    // A caller's next pass hands in the context this function put last, so the zoom follows the
    // previous choice.
    const int32_t d = context->zoom.zoom;
    for (int doubling = 0; doubling < CH2_MAX_RANGE_DOUBLINGS; ++doubling) {
        // Partial maps are avoided on the very first try only; a later pass or a doubled range
        // uses the other preference.
        const int32_t mode = pass == 0 && doubling == 0 ? CH2_PREFER_NO_PARTIAL : CH2_PREFER_UNMAGNIFIED;
        int32_t iFirst = -1;
        int32_t iSecond = -1;
        int32_t iBoth = -1;
        double rFirst = 0.0;
        double rSecond = 0.0;
        double rBoth = 0.0;
        KtxStatus result = ch2_ChooseTheMap(directory, first, 1, *range, mode, d, &iFirst, &rFirst);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = ch2_ChooseTheMap(directory, second, 1, *range, mode, d, &iSecond, &rSecond);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = ch2_ChooseTheMap(directory, both, 2, *range, mode, d, &iBoth, &rBoth);
        if (ktx_IsFatal(result) || result == CH2_NO_MAP_HOLDS) {
            return result;
        }
        if (!(iBoth == iFirst && rBoth == rFirst) && !(iBoth == iSecond && rBoth == rSecond)) {
            *range *= 2;
            continue;
        }
        double use = rBoth;
        if (result == CH2_MAGNIFIED_MAP) {
            use = ctk2_MagnifiedRange(type, rBoth, *range, context->screenWidth, &result);
        }
        // May write another range into use, which is why the caller's range is set after this
        // call.
        const KtxStatus put =
            ctk2_PutMap(context, &directory->maps[iBoth], &use, context->screenWidth, context->screenHeight);
        if (ktx_IsFatal(put)) {
            return put;
        }
        *range = use;
        *choice = MapChoice{iBoth, iFirst, rBoth};
        return result;
    }
    return CH2_NO_MAP_HOLDS;
}

KtxStatus ctk2r_AutoZoom(MapContext* context, const MapDirectory* directory, const NvMeterPos* points,
                         int32_t count, double minimumRange, int32_t type, int32_t freeSide, int32_t* centred)
{
    if (count < 1) {
        return CH2_NO_POSITIONS;
    }
    if (minimumRange < CH2_SMALLEST_RANGE) {
        return CH2_RANGE_TOO_SMALL;
    }
    if (freeSide < 1) {
        return CH2_NO_FREE_SIDE;
    }
    NvMeterPos low = {};
    NvMeterPos high = {};
    NvMeterPos middle = {};
    KtxStatus result = ch2_CalcCorners(points, count, &low, &high, &middle);
    if (ktx_IsFatal(result)) {
        return result;
    }
    float target = 0.0f;
    result = ch2_AutoRange(low.x, low.y, high.x, high.y, ch2_Float(minimumRange), freeSide, &target);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Positions without extent take the current range as target, so with a map chosen the test
    // below is met.
    double s = result == CH2_NO_EXTENT ? context->view.range : target;

    auto copy = std::make_unique<MapContext>(*context);
    const double current = context->view.range;
    if (context->header.mapIndex != -1 && current >= kKeepLow * s && current <= kKeepHigh * s) {
        bool inside = false;
        // Tested on the context as it stands, before any recentring.
        result = ctk2_CornersInView(context, &low, &high, &inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (inside) {
            result = ctk2_CentreOn(copy.get(), &middle, centred);
            if (ktx_IsFatal(result)) {
                return result;
            }
            if (ctk2_SameView(copy.get(), context)) {
                return CH2_VIEW_UNCHANGED;
            }
            *context = *copy;
            ch2_CalcChartView(context);
            return KTX_SUCCESS;
        }
    }

    KtxStatus choice = KTX_SUCCESS;
    for (int pass = 0;; ++pass) {
        if (pass == CH2_MAX_RANGE_DOUBLINGS) {
            *centred = 0;
            return CH2_NO_MAP_HOLDS;
        }
        MapChoice chosen = {};
        choice = ctk2_ChooseMapForPair(copy.get(), directory, &low, &high, &s, type, pass, &chosen);
        if (ktx_IsFatal(choice)) {
            return choice;
        }
        if (choice == CH2_NO_MAP_HOLDS) {
            *centred = 0;
            return choice;
        }
        result = ctk2_CentreOn(copy.get(), &middle, centred);
        if (ktx_IsFatal(result)) {
            return result;
        }
        bool inside = false;
        result = ctk2_CornersInView(copy.get(), &low, &high, &inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (inside) {
            break;
        }
        // s already holds the range of the map just put, so this doubles that one: 500 becomes
        // 1000.
        s *= 2;
    }
    return ctk2_StoreChoice(context, copy.get(), choice);
}

KtxStatus ctk2_AutoZoom(const NvMeterPos* points, int32_t count, double minimumRange, int32_t type,
                        int32_t freeSide, int32_t* centred)
{
    return ctk2r_AutoZoom(&stkMapContext, &stkMapDirectory, points, count, minimumRange, type, freeSide, centred);
}
