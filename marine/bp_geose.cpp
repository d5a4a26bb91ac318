// Nearest sites by the rhumb-line distance in nautical miles.
#include "marine/bp_priv.h"

namespace {

// Slots start this far: half the Earth's circumference.
constexpr double kFarthestMiles = 10800.0;

// Packs the plain coordinates into positions, giving bp_LinearDistance the signature that a
// BpNearestRule expects.
KtxStatus rhumbDistance(int32_t qx, int32_t qy, int32_t x, int32_t y, double* distance)
{
    const NvMeterPos from = {qx, qy};
    const NvMeterPos to = {x, y};
    return bp_LinearDistance(&from, &to, distance);
}

} // namespace

KtxStatus bp_LinearDistance(const NvMeterPos* from, const NvMeterPos* to, double* distance)
{
    if (from == nullptr || to == nullptr) {
        return BP_NO_LINEAR_DISTANCE;
    }
    double angle = 0.0;
    NvGeoPos a;
    NvGeoPos b;
    // The distance needs the route angle between the metre positions as well as both positions in
    // degrees. Each step runs only if the one before it succeeded, so the first failure is what
    // the caller gets.
    KtxStatus status = nv_RouteAngle(from, to, &angle);
    if (status == KTX_SUCCESS) {
        status = nv_MeterToDegr(from, &a);
    }
    if (status == KTX_SUCCESS) {
        status = nv_MeterToDegr(to, &b);
    }
    if (status == KTX_SUCCESS) {
        status = nv_CalcDistance(&a, &b, angle, distance);
    }
    return status;
}

KtxStatus bp_GetClosestPortCodes(const BPContext* ctx, int32_t x, int32_t y, int32_t* list, int32_t count)
{
    // With byService false, kind and code are just zero fillers. The starting bound is 180 degrees
    // at 60 miles each, 10800.
    return bp_Nearest(ctx, x, y, {false, 0, 0, kFarthestMiles, rhumbDistance}, list, count);
}

KtxStatus bp_GetPortCodesByService(const BPContext* ctx, int32_t x, int32_t y, int32_t kind, int32_t code,
                                   int32_t* list, int32_t count)
{
    return bp_Nearest(ctx, x, y, {true, kind, code, kFarthestMiles, rhumbDistance}, list, count);
}
