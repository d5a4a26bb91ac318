/*
 * Works out the distance between two positions given in degrees: first the route angle, then the
 * range from both positions in metres and that angle, and last the conversion to kilometres. A
 * fatal status on the way gives -1, which callers must test for.
 */
#include "road/gui/DistanceKm.h"

#include "platform/nv.h"

double wm_DistanceKm(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    constexpr double kFailed = -1.0;
    const NvGeoPos a{latitudeA, longitudeA};
    const NvGeoPos b{latitudeB, longitudeB};
    double angle = 0.0;
    // Statuses (equal points give their angle 0) are no failure.
    if (ktx_IsFatal(nv_GeoRouteAngle(&a, &b, &angle))) {
        return kFailed;
    }
    NvMeterPos from{};
    NvMeterPos to{};
    if (ktx_IsFatal(nv_DegrToMeter(&a, &from)) || ktx_IsFatal(nv_DegrToMeter(&b, &to))) {
        return kFailed;
    }
    NvRngBrg rangeBearing{};
    if (ktx_IsFatal(nv_CalcRngBrg(&from, &to, angle, &rangeBearing))) {
        return kFailed;
    }
    return nv_NMilesKilometers(rangeBearing.range, 0);
}
