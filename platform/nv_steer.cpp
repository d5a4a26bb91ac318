// Cross-track steering data, placement by range and bearing, and the square
// around a centre.
#include "platform/nv.h"

#include "platform/nv_internal.h"

#include <cmath>

using namespace nv_internal;

namespace {

// Works on projected metre positions: it measures where a position lies relative to a leg, places
// a point at a range and bearing, and finds two opposite corners around a centre. The steering
// calculation stays in the metre plane and scales its results to nautical miles. The other two
// convert the centre to degrees, shift it there at 60 miles per degree, and project the result
// back. Inputs are checked against the projection limits first, latitude before longitude.
KtxStatus checkLimits(const NvMeterPos* p)
{
    if (!withinY(p->y, kMaxY)) {
        return NV_ERR_LATITUDE;
    }
    return withinY(p->x, kMaxX) ? KTX_SUCCESS : NV_ERR_LONGITUDE;
}

bool samePoint(const NvMeterPos* a, const NvMeterPos* b) { return a->x == b->x && a->y == b->y; }

} // namespace

KtxStatus nv_CalcSteeringData(const NvMeterPos* origin, const NvMeterPos* destination, const NvMeterPos* position,
                              double scale, double* crossTrackError, double* distanceToGo, int32_t* passed)
{
    const NvMeterPos* points[3] = {origin, destination, position};
    // All three latitudes are checked before any longitude, so a latitude error wins when both
    // kinds occur.
    for (const NvMeterPos* p : points) {
        if (!withinY(p->y, kMaxY)) {
            return NV_ERR_LATITUDE;
        }
    }
    for (const NvMeterPos* p : points) {
        if (!withinY(p->x, kMaxX)) {
            return NV_ERR_LONGITUDE;
        }
    }
    // The leg runs the shorter way round the globe, so one that crosses the 180 degree meridian
    // stays short.
    double vx = shortDx(origin->x, destination->x);
    double vy = static_cast<double>(destination->y) - origin->y;
    // x -20038300 and 20038300 are one meridian: such ends coincide too.
    if (samePoint(origin, destination) || (vx == 0.0 && vy == 0.0)) {
        return NV_ERR_SAME_ENDS;
    }
    double toMiles = scale / kMetersPerNauticalMile;
    *passed = 0;
    if (samePoint(position, origin)) {
        *crossTrackError = 0.0;
        *distanceToGo = std::hypot(vx, vy) * toMiles;
        return KTX_SUCCESS;
    }
    if (samePoint(position, destination)) {
        *crossTrackError = 0.0;
        *distanceToGo = 0.0;
        return KTX_SUCCESS;
    }
    double ux = shortDx(origin->x, position->x);
    double uy = static_cast<double>(position->y) - origin->y;
    // t is the position's projection on the leg as a fraction of its length; the check for
    // coinciding ends keeps the divisor above zero. For a leg from (0,0) to (1000,0) and a
    // position at (250,100), t is 0.25, the foot is (250,0) and 750 metres remain. Beyond the
    // destination t exceeds 1: passed is set and the distance to go grows again.
    double t = (ux * vx + uy * vy) / (vx * vx + vy * vy);
    double fx = t * vx;
    double fy = t * vy;
    // The error is the length from the foot to the position. The cross product then gives its
    // sign: positive to the left of the leg, negative to the right.
    double error = std::hypot(ux - fx, uy - fy) * toMiles;
    *crossTrackError = (vx * uy - ux * vy < 0.0) ? -error : error;
    *distanceToGo = std::hypot(vx - fx, vy - fy) * toMiles;
    *passed = t > 1.0 ? 1 : 0;
    return KTX_SUCCESS;
}

KtxStatus nv_PolarToGeographic(const NvMeterPos* centre, double range, double bearing, NvMeterPos* point)
{
    KtxStatus status = checkLimits(centre);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (!(std::fabs(bearing) <= 360.0)) {
        return NV_ERR_ANGLE;
    }
    if (!(range >= 0.0 && range <= kMaxRange)) {
        return NV_ERR_DISTANCE;
    }
    NvGeoPos geo = {};
    status = nv_MeterToDegr(centre, &geo);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Quadrants 0 to 3 run clockwise from north. Only a bearing of exactly 360 yields 4, which is
    // north again.
    int quadrant = static_cast<int>(std::fabs(bearing) / 90.0);
    if (quadrant == 4) {
        quadrant = 0;
    }
    // alpha is the angle from the east-west line, so its sine gives the latitude part and its
    // cosine the longitude part. Bearing 30 gives alpha 60, and a range of 60 then moves 0.866
    // degrees north.
    double alpha = radians(std::fabs(std::fabs(bearing - 180.0) - 90.0));
    double dLat = std::sin(alpha) * range / kMilesPerDegree;
    double newLat = (quadrant == 0 || quadrant == 3) ? geo.lat + dLat : geo.lat - dLat;
    // The longitude step is widened by the cosine of the mean latitude, which is why the new
    // latitude must be known first.
    double dLon = std::cos(alpha) * range / kMilesPerDegree / std::cos(radians((geo.lat + newLat) / 2.0));
    double newLon = (quadrant == 0 || quadrant == 1) ? geo.lon + dLon : geo.lon - dLon;
    NvGeoPos placed = {newLat, nv_Coangle(newLon)};
    return nv_DegrToMeter(&placed, point);
}

KtxStatus nv_CenteredSquare(const NvMeterPos* centre, double halfSide, NvMeterPos* lower, NvMeterPos* upper)
{
    KtxStatus status = checkLimits(centre);
    if (status == KTX_SUCCESS && !(halfSide >= 0.0 && halfSide <= kMaxRange)) {
        status = NV_ERR_DISTANCE;
    }
    NvGeoPos geo = {};
    if (status == KTX_SUCCESS) {
        status = nv_MeterToDegr(centre, &geo);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The same number of degrees is applied to latitude and longitude: a half side of 60 moves
    // each corner by 1 degree both ways.
    double e = halfSide / kMilesPerDegree;
    NvGeoPos low = {geo.lat - e, nv_Coangle(geo.lon - e)};
    NvGeoPos high = {geo.lat + e, nv_Coangle(geo.lon + e)};
    // The lower corner is written before the upper one is converted, so it may already be set when
    // the call fails.
    status = nv_DegrToMeter(&low, lower);
    if (status != KTX_SUCCESS) {
        return status;
    }
    return nv_DegrToMeter(&high, upper);
}
