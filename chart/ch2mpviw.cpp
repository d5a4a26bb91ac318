// Placing the view on the chosen map, and testing points and lines
// against it.
#include "chart/ch2_view.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cmath>

namespace {

// The x of a reference point when the view crosses the meridian.
constexpr int32_t kMeridianReference = CH2_MAX_X - 1;
// Beyond this slope a line counts as vertical.
constexpr double kSteepSlope = 5729.577893;
constexpr double kMinutesPerDegree = 60.0;

// Zero counts as positive.
bool sameSign(int32_t a, int32_t b) { return (a >= 0) == (b >= 0); }

int32_t middle(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); }

// Gives the grid line at or below the position, in minutes: 54.3 degrees are 3258 minutes, and a
// step of 5 gives 3255. Negative values also round down, away from zero.
double gridValue(double degrees, double step) { return step * std::floor(degrees * kMinutesPerDegree / step); }

bool within(double value, int32_t low, int32_t high) { return value >= low && value <= high; }

} // namespace

// Returns 0 when the centre can be kept and 1 when the origin was pinned. With viewSize 600 and
// largestOrigin 1000, centre 700 gives origin 400 and 0, centre 200 gives 0 and 1, and centre 1500
// gives 1000 and 1.
int ch2_GetOriginGivenCenterPoint(const MapContext* context, int32_t centre, int32_t largestOrigin, int32_t viewSize,
                                  int32_t* origin)
{
    // At the map's own zoom the origin is 0 whatever the centre.
    if (context->zoom.zoom == context->header.zoom) {
        *origin = 0;
        return 1;
    }
    const int64_t wanted = int64_t{centre} - viewSize / 2;
    if (wanted < 0) {
        *origin = 0;
        return 1;
    }
    if (wanted > largestOrigin) {
        *origin = largestOrigin;
        return 1;
    }
    *origin = static_cast<int32_t>(wanted);
    return 0;
}

// Works from the header and zoom in the context, which have to be set first. After a fatal status
// the pixel fields are already new while the rectangle in metres may still be the old one.
KtxStatus ch2_CalcMapView(MapContext* context, const ChPixel* centre, int32_t margin, int32_t* centred)
{
    const MapHeader& map = context->header;
    const MapZoom& zoom = context->zoom;
    MapView& view = context->view;
    // The furthest origin that keeps the view on the map: 400 for width 1000 and view 600. A view
    // larger than the map gives 0.
    const int32_t largestX = ch2_Clamp32(std::max<int64_t>(int64_t{map.width} - zoom.viewWidth, 0));
    const int32_t largestY = ch2_Clamp32(std::max<int64_t>(int64_t{map.height} - zoom.viewHeight, 0));
    int32_t originX = 0;
    int32_t originY = 0;
    const int movedX = ch2_GetOriginGivenCenterPoint(context, centre->x, largestX, zoom.viewWidth, &originX);
    const int movedY = ch2_GetOriginGivenCenterPoint(context, centre->y, largestY, zoom.viewHeight, &originY);
    *centred = movedX == 0 && movedY == 0 ? 1 : 0;

    view.originX = originX;
    view.originY = originY;
    // Recomputed from the origin, so it differs from the requested centre when the origin was
    // pinned.
    view.centreX = ch2_Clamp32(int64_t{originX} + zoom.viewWidth / 2);
    view.centreY = ch2_Clamp32(int64_t{originY} + zoom.viewHeight / 2);
    // A positive margin shrinks the view on all four sides and a negative one enlarges it.
    const int32_t m = ch2_Trunc(margin * zoom.zoomFactor);
    view.viewMinX = ch2_Clamp32(int64_t{originX} + m);
    view.viewMinY = ch2_Clamp32(int64_t{originY} + m);
    view.viewMaxX = ch2_Clamp32(int64_t{originX} + zoom.viewWidth - m);
    view.viewMaxY = ch2_Clamp32(int64_t{originY} + zoom.viewHeight - m);
    view.range = ch2_Single(map.groundWidthZoom0 / CH2_RANGE_UNIT * zoom.zoomFactor);

    const ChPixel lowPixel = {view.viewMinX, view.viewMinY};
    const ChPixel highPixel = {view.viewMaxX, view.viewMaxY};
    NvMeterPos low = {};
    NvMeterPos high = {};
    KtxStatus result = ch2_PixelToMeter(context, &lowPixel, &low);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = ch2_PixelToMeter(context, &highPixel, &high);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The rectangle includes the margin, and ch2_GetLayer tests its layer groups against it.
    view.rectXMin = low.x;
    view.rectYMin = low.y;
    view.rectXMax = high.x;
    view.rectYMax = high.y;
    // Has to be set before the grid latitude and longitude below, which are multiples of it.
    view.gridStep = ch2_RoundGridStep(view.range);

    NvMeterPos reference = {};
    // A view across the equator uses the equator itself: y from -200 to 300 gives 0, not 50.
    reference.y = sameSign(low.y, high.y) ? middle(low.y, high.y) : 0;
    if (sameSign(low.x, high.x)) {
        reference.x = middle(low.x, high.x);
    } else {
        // With different signs, low below high means the view spans x = 0. Low above high means it
        // crosses where x changes from largest to smallest, and there the middle of the two would
        // lie on the far side of the world.
        reference.x = low.x < high.x ? 0 : kMeridianReference;
    }
    NvGeoPos degrees = {};
    result = nv_MeterToDegr(&reference, &degrees);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = nv_DistCorrection(degrees.lat, &view.distCorrection);
    if (ktx_IsFatal(result)) {
        return result;
    }
    view.gridLatitude = gridValue(degrees.lat, view.gridStep);
    view.gridLongitude = gridValue(degrees.lon, view.gridStep);

    // Judges the centre that was asked for, not the pinned one. The view is complete even when
    // CH2_OUTSIDE_MAP is returned.
    const bool inside = centre->x >= 0 && int64_t{centre->x} <= map.width && centre->y >= 0 &&
                        int64_t{centre->y} <= map.height;
    return inside ? KTX_SUCCESS : CH2_OUTSIDE_MAP;
}

KtxStatus ch2_GetMapView(const MapContext* context, MapView* view)
{
    *view = context->view;
    return KTX_SUCCESS;
}

KtxStatus ch2_SetMapView(MapContext* context, const MapView* view)
{
    context->view = *view;
    return KTX_SUCCESS;
}

KtxStatus ch2_ClearMapView(MapContext* context)
{
    context->view = MapView{};
    return KTX_SUCCESS;
}

KtxStatus ch2_IsPointInsideView(const MapContext* context, const ChPixel* point, int32_t margin, int32_t* inside)
{
    const MapView& view = context->view;
    // In 64 bits the margin cannot overflow when added to a limit near the end of the range.
    const int64_t m = margin;
    *inside = point->x >= view.viewMinX + m && point->x <= view.viewMaxX - m && point->y >= view.viewMinY + m &&
                      point->y <= view.viewMaxY - m
                  ? 1
                  : 0;
    return KTX_SUCCESS;
}

// Outside means both ends lie beyond the same edge. A segment that passes a corner can miss the
// view and still give 0: in a view of 0 to 100 both ways, (-30,10) to (10,-30) shares no edge.
KtxStatus ch2_IsSegmentOutsideView(const MapContext* context, const ChPixel* p1, const ChPixel* p2, int32_t margin,
                                   int32_t* outside)
{
    const MapView& view = context->view;
    const int64_t m = margin;
    const bool west = p1->x < view.viewMinX + m && p2->x < view.viewMinX + m;
    const bool east = p1->x > view.viewMaxX - m && p2->x > view.viewMaxX - m;
    const bool south = p1->y < view.viewMinY + m && p2->y < view.viewMinY + m;
    const bool north = p1->y > view.viewMaxY - m && p2->y > view.viewMaxY - m;
    *outside = west || east || south || north ? 1 : 0;
    return KTX_SUCCESS;
}

// Finds where the line y = slope * x + intercept meets the view's edges, tried in the order left,
// right, bottom, top. In a view of 0 to 100 both ways, slope 1 and intercept 20 give p1 (0,20) on
// the left; right (120) and bottom (-20) fall outside, and p2 is (80,100) on the top.
KtxStatus ch2_ViewIntersection(const MapContext* context, double slope, double intercept, ChPixel* p1, ChPixel* p2)
{
    const MapView& view = context->view;
    int set = 0;
    // A nearly vertical line is left to the bottom and top edges, as its y at the sides would be
    // far off.
    if (std::fabs(slope) < kSteepSlope) {
        const double left = slope * view.viewMinX + intercept;
        if (within(left, view.viewMinY, view.viewMaxY)) {
            *p1 = ChPixel{view.viewMinX, ch2_Trunc(left)};
            set = 1;
        }
        const double right = slope * view.viewMaxX + intercept;
        if (within(right, view.viewMinY, view.viewMaxY)) {
            const ChPixel point = {view.viewMaxX, ch2_Trunc(right)};
            // A second crossing completes the pair, so the remaining edges are not tried.
            if (set == 1) {
                *p2 = point;
                return KTX_SUCCESS;
            }
            *p1 = point;
            set = 1;
        }
    }
    // A horizontal line does not cross the bottom or top edge, and its slope would be a zero
    // divisor.
    if (slope != 0.0) {
        const double bottom = (view.viewMinY - intercept) / slope;
        if (within(bottom, view.viewMinX, view.viewMaxX)) {
            const ChPixel point = {ch2_Trunc(bottom), view.viewMinY};
            if (set == 1) {
                *p2 = point;
                return KTX_SUCCESS;
            }
            *p1 = point;
        }
        *p2 = ChPixel{ch2_Trunc((view.viewMaxY - intercept) / slope), view.viewMaxY};
    }
    return KTX_SUCCESS;
}
