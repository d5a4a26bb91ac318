// Segments whose ends lie on both sides of the 180th meridian: the far end
// is moved by a whole world width so that the segment takes the short way.
#include "chart/ch2_layer.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <cstdlib>

namespace {

// x - x min of the map in metres, across the meridian when the map crosses
// it, brought into -20038300..20038300.
int64_t fromMapWest(const MapHeader& map, int32_t x)
{
    int64_t d = int64_t{x} - map.xMin;
    if (map.xMax < map.xMin) {
        d = int64_t{nv_AllAround(x)} - nv_AllAround(map.xMin);
    }
    if (d > CH2_MAX_X) {
        d -= CH2_EQUATOR;
    } else if (d < -CH2_MAX_X) {
        d += CH2_EQUATOR;
    }
    return d;
}

bool withinMapX(const MapHeader& map, int32_t x)
{
    if (map.xMax < map.xMin) {
        const int32_t w = nv_AllAround(x);
        return w >= nv_AllAround(map.xMin) && w <= nv_AllAround(map.xMax);
    }
    return x >= map.xMin && x <= map.xMax;
}

KtxStatus toPixel(const MapContext* context, const NvMeterPos* p, ChPixel* pixel)
{
    if (std::abs(int64_t{p->y}) > CH2_MAX_Y) {
        return CH2_LATITUDE_RANGE;
    }
    if (std::abs(int64_t{p->x}) > CH2_MAX_X) {
        return CH2_LONGITUDE_RANGE;
    }
    const MapHeader& map = context->header;
    const MapZoom& zoom = context->zoom;
    pixel->x = ch2_Trunc(fromMapWest(map, p->x) / zoom.metresPerPixelX + 0.5);
    pixel->y = ch2_Trunc((int64_t{p->y} - map.yMin) / zoom.metresPerPixelY + 0.5);
    return KTX_SUCCESS;
}

// Moves x2 by a whole world (twice half) toward x1's side.
void wrapFar(int32_t* x, int32_t half)
{
    const int64_t world = int64_t{half} * 2;
    *x = ch2_Clamp32(*x < 0 ? *x + world : *x - world);
}

} // namespace

KtxStatus ch2_MeterToPixelOnSegment(const MapContext* context, const NvMeterPos* p1, const NvMeterPos* p2,
                                    ChPixel* pixel1, ChPixel* pixel2)
{
    KtxStatus result = toPixel(context, p1, pixel1);
    if (result != KTX_SUCCESS) {
        return result;
    }
    result = toPixel(context, p2, pixel2);
    if (result != KTX_SUCCESS) {
        return result;
    }
    const MapHeader& map = context->header;
    const bool in1 = withinMapX(map, p1->x);
    const bool in2 = withinMapX(map, p2->x);
    const int32_t half = ch2_Trunc(CH2_MAX_X / context->zoom.metresPerPixelX);
    if (in1 != in2 && std::llabs(int64_t{pixel1->x} - pixel2->x) > half) {
        wrapFar(in1 ? &pixel2->x : &pixel1->x, half);
    }
    return KTX_SUCCESS;
}

KtxStatus ch2_AdjustViewCoordsOnSegment(const MapContext* context, int32_t* x1, int32_t* x2)
{
    const double factor = context->zoom.zoomFactor > 0 ? context->zoom.zoomFactor : 1.0;
    const int32_t half = ch2_Trunc(CH2_MAX_X / context->zoom.metresPerPixelX / factor);
    if (std::llabs(int64_t{*x1} - *x2) <= half) {
        return KTX_SUCCESS;
    }
    // The map's span in view pixels: from minus the origin to its east edge.
    const int64_t west = -static_cast<int64_t>(context->view.originX / factor);
    const int64_t east = static_cast<int64_t>((int64_t{context->header.width} - context->view.originX) / factor);
    const auto outside = [&](int32_t x) { return x < west || x > east; };
    if (outside(*x2)) {
        wrapFar(x2, half);
    } else if (outside(*x1)) {
        wrapFar(x1, half);
    }
    return KTX_SUCCESS;
}
