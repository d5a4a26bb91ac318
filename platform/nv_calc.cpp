// Angle reductions, headings and route angles on the Mercator grid.
#include "platform/nv.h"

#include "platform/nv_internal.h"

#include <cmath>

using namespace nv_internal;

double nv_RoundTo360(double angle)
{
    // The remainder keeps the sign of the angle: -30 stays -30 and becomes 330 below.
    double reduced = std::fmod(angle, 360.0);
    if (reduced < 0.0) {
        reduced += 360.0;
    }
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the
    // half-open range.
    return reduced >= 360.0 ? 0.0 : reduced;
}

double nv_Coangle(double angle)
{
    double reduced = std::fmod(angle, 360.0);
    // 270 becomes -90 and -270 becomes 90, while 180 and -180 both stay as they are.
    if (reduced > 180.0) {
        reduced -= 360.0;
    } else if (reduced < -180.0) {
        reduced += 360.0;
    }
    return reduced;
}

int32_t nv_AllAround(int32_t x)
{
    // Widened so that negating the smallest 32-bit value cannot overflow.
    int64_t value = x;
    if (value >= 0) {
        return static_cast<int32_t>(value % kCircumference);
    }
    // An x of -1 gives kCircumference - 1; a negative whole multiple gives kCircumference itself,
    // not 0.
    return static_cast<int32_t>(kCircumference - (-value) % kCircumference);
}

double nv_MagHead(double trueHeading, double variation) { return nv_RoundTo360(trueHeading - variation); }

double nv_TrueHead(double magneticHeading, double variation) { return nv_RoundTo360(magneticHeading + variation); }

KtxStatus nv_RouteAngle(const NvMeterPos* from, const NvMeterPos* to, double* angle)
{
    if (!withinY(from->y, kMaxY) || !withinY(to->y, kMaxY) || !withinY(from->x, kMaxX) || !withinY(to->x, kMaxX)) {
        *angle = 0.0;
        return NV_ERR_ROUTE_POINT;
    }
    double dx = shortDx(from->x, to->x);
    double dy = static_cast<double>(to->y) - from->y;
    // With no northing difference the quotient below would divide by zero, so due east and due
    // west are answered here.
    if (std::fabs(dy) < kEpsilon) {
        if (std::fabs(dx) < kEpsilon) {
            *angle = 0.0;
            return NV_SAME_POINTS;
        }
        *angle = dx > kEpsilon ? 90.0 : 270.0;
        return KTX_SUCCESS;
    }
    // The half and full turns are added in degrees, so that due north comes
    // out as exactly 0 with the system's degree constant.
    double w = std::atan(dx / dy);
    double degrees = w * kDegreesPerRadian;
    // The arctangent covers only -90 to 90 degrees. Heading south-east, dx 1 and dy -1 give -45,
    // corrected to 135; heading north-west, dx -1 and dy 1 give -45, corrected to 315.
    if (dy < kEpsilon) {
        degrees += 180.0;
    } else if (w < kEpsilon && dy > kEpsilon) {
        degrees += 360.0;
    }
    *angle = nv_RoundTo360(degrees);
    return KTX_SUCCESS;
}

KtxStatus nv_GeoRouteAngle(const NvGeoPos* from, const NvGeoPos* to, double* angle)
{
    NvMeterPos a = {};
    NvMeterPos b = {};
    KtxStatus status = nv_DegrToMeter(from, &a);
    // The second point is converted only if the first succeeded, so the status is that of the
    // first failure.
    if (status == KTX_SUCCESS) {
        status = nv_DegrToMeter(to, &b);
    }
    if (status != KTX_SUCCESS) {
        *angle = 0.0;
        return status;
    }
    return nv_RouteAngle(&a, &b, angle);
}
