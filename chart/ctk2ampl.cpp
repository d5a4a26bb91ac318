// The screen amplifier: the map and zoom that show a position and the point
// a number of pixels ahead of it, centred on that point.
#include "chart/ch2_choose.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_math.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308;
constexpr double kFullCircle = 360.0;

// The point distance pixels ahead of the position at the context's zoom.
KtxStatus ahead(const MapContext* context, const NvMeterPos* position, int32_t distance, double direction,
                NvMeterPos* point)
{
    ChPixel pixel = {};
    KtxStatus result = ch2_MeterToPixel(context, position, &pixel);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const double radians = direction / kDegreesPerRadian;
    const int64_t dx = ch2_Trunc(distance * std::sin(radians));
    const int64_t dy = ch2_Trunc(distance * std::cos(radians));
    const double factor = context->zoom.zoomFactor;
    // A position's pixel saturates near the 32-bit limits on a map of very
    // few metres a pixel: the step ahead is added in 64 bits.
    const ChPixel moved = {ch2_Clamp32(int64_t{pixel.x} + ch2_Trunc(dx * factor)),
                           ch2_Clamp32(int64_t{pixel.y} + ch2_Trunc(dy * factor))};
    result = ch2_PixelToMeter(context, &moved, point);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// A map and zoom met on an earlier pass.
struct Pass {
    int32_t slot;
    int32_t mapIndex;
    int32_t zoom;
};

} // namespace

KtxStatus ctk2r_ScreenAmplifier(MapContext* context, const MapDirectory* directory, int32_t x, int32_t y,
                                int32_t distance, double direction, int32_t type, int32_t* centred)
{
    if (direction < 0.0 || direction > kFullCircle) {
        return CH2_BAD_DIRECTION;
    }
    if (distance < 0) {
        return CH2_NEGATIVE_DISTANCE;
    }
    if (context->header.mapIndex == -1) {
        return CH2_NO_MAP;
    }
    if (ch2_IsInsideMap(context, x, y) == 0) {
        return CH2_OUTSIDE_CURRENT_MAP;
    }
    double s = context->view.range;
    auto copy = std::make_unique<MapContext>(*context);
    const NvMeterPos position = {x, y};
    NvMeterPos point = {};
    KtxStatus choice = KTX_SUCCESS;
    // Every pass is remembered: a choice that comes back to any earlier map
    // and zoom ends the loop, so it cannot swing between two of them.
    Pass passes[CH2_MAX_RANGE_DOUBLINGS] = {};
    int pass = 0;
    for (;; ++pass) {
        KtxStatus result = ahead(copy.get(), &position, distance, direction, &point);
        if (ktx_IsFatal(result)) {
            return result;
        }
        MapChoice chosen = {};
        choice = ctk2_ChooseMapForPair(copy.get(), directory, &position, &point, &s, type, pass, &chosen);
        if (ktx_IsFatal(choice)) {
            return choice;
        }
        if (choice == CH2_NO_MAP_HOLDS) {
            *centred = 0;
            return choice;
        }
        if (chosen.bothIndex != chosen.firstIndex) {
            break;
        }
        const Pass now = {copy->header.slot, copy->header.mapIndex, copy->zoom.zoom};
        bool seen = false;
        for (int i = 0; i < pass && !seen; ++i) {
            seen = passes[i].slot == now.slot && passes[i].mapIndex == now.mapIndex && passes[i].zoom == now.zoom;
        }
        if (seen || pass + 1 == CH2_MAX_RANGE_DOUBLINGS) {
            break;
        }
        passes[pass] = now;
        s = chosen.bothRange;
    }
    KtxStatus result = ahead(copy.get(), &position, distance, direction, &point);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = ctk2_CentreOn(copy.get(), &point, centred);
    if (ktx_IsFatal(result)) {
        return result;
    }
    bool inside = false;
    result = ctk2_CornersInView(copy.get(), &position, &point, &inside);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (!inside) {
        return CH2_OUTSIDE_NEW_VIEW;
    }
    return ctk2_StoreChoice(context, copy.get(), choice);
}

KtxStatus ctk2_ScreenAmplifier(int32_t x, int32_t y, int32_t distance, double direction, int32_t type,
                               int32_t* centred)
{
    return ctk2r_ScreenAmplifier(&stkMapContext, &stkMapDirectory, x, y, distance, direction, type, centred);
}
