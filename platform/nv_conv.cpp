// Degrees to and from Mercator metres, degrees-minutes forms and midpoints.
#include "platform/nv.h"

#include "platform/nv_internal.h"

#include <cmath>

using namespace nv_internal;

namespace {

// Whole degrees and minutes of a value; minutes of +-60 roll into the degrees.
void splitDegrees(double value, double* degrees, double* minutes, double* seconds)
{
    // Truncating towards zero leaves the sign on both parts: -12.5 splits into -12 degrees and -30
    // minutes.
    double whole = std::trunc(value);
    // The minutes keep their fraction and the seconds are set to 0, so 10.51 gives 10 degrees,
    // 30.6 minutes and 0 seconds.
    double part = (value - whole) * 60.0;
    if (part >= 60.0) {
        part = 0.0;
        whole += 1.0;
    } else if (part <= -60.0) {
        part = 0.0;
        whole -= 1.0;
    }
    *degrees = whole;
    *minutes = part;
    *seconds = 0.0;
}

} // namespace

// Not-a-number inputs fail the range tests like out-of-range ones.
KtxStatus nv_DegrToMeter(const NvGeoPos* geo, NvMeterPos* meters)
{
    if (!(std::fabs(geo->lat) <= kMaxLatitude)) {
        meters->x = 0;
        meters->y = 0;
        return NV_ERR_LATITUDE;
    }
    double projected = std::atan(std::tan(radians(geo->lat)) / kLatitudeFactor);
    // The Mercator northing is the radius times the logarithm of tan(45 degrees + half the
    // latitude). The cast drops the fraction towards zero, so both hemispheres round alike.
    meters->y = static_cast<int32_t>(kEarthRadius * std::log(std::tan((projected + kPi / 2.0) / 2.0)));
    // The northing is already stored at this point, so a bad longitude clears only x.
    if (!(std::fabs(geo->lon) <= 180.0)) {
        meters->x = 0;
        return NV_ERR_LONGITUDE;
    }
    double x = std::trunc(geo->lon * kEarthRadius / kDegreesPerRadian);
    // Keeps a longitude at or near 180 inside the easting limit that nv_MeterToDegr and
    // nv_RouteAngle test against.
    if (x > kMaxX) {
        x = kMaxX;
    } else if (x < -kMaxX) {
        x = -kMaxX;
    }
    meters->x = static_cast<int32_t>(x);
    return KTX_SUCCESS;
}

KtxStatus nv_MeterToDegr(const NvMeterPos* meters, NvGeoPos* geo)
{
    if (!withinY(meters->y, kMaxYInverse)) {
        geo->lat = 0.0;
        geo->lon = 0.0;
        return NV_ERR_LATITUDE;
    }
    // The equator is answered directly, so that it comes out as exactly 0 without rounding
    // residue.
    if (meters->y == 0) {
        geo->lat = 0.0;
    } else {
        // Undoes nv_DegrToMeter in reverse order: first the logarithm and tangent, then the
        // latitude factor, multiplied here where it was divided there.
        double projected = 2.0 * std::atan(std::exp(meters->y / kEarthRadius)) - kPi / 2.0;
        geo->lat = std::atan(std::tan(projected) * kLatitudeFactor) * kDegreesPerRadian;
    }
    // As in the other direction, the latitude already found is kept when only the easting is out
    // of range.
    if (meters->x > kMaxX || meters->x < -kMaxX) {
        geo->lon = 0.0;
        return NV_ERR_LONGITUDE;
    }
    double lon = meters->x * kDegreesPerRadian / kEarthRadius;
    // An easting at the limit can work out slightly beyond 180 degrees, which nv_DegrToMeter would
    // reject on the way back.
    geo->lon = lon > 180.0 ? 180.0 : (lon < -180.0 ? -180.0 : lon);
    return KTX_SUCCESS;
}

KtxStatus nv_MetersToGeographic(const NvMeterPos* meters, NvDmsPos* dms)
{
    NvGeoPos geo = {};
    KtxStatus status = nv_MeterToDegr(meters, &geo);
    // Runs after a failure too: a coordinate that could not be converted is 0, so its fields come
    // out as 0 beside the error status.
    splitDegrees(geo.lat, &dms->latDeg, &dms->latMin, &dms->latSec);
    splitDegrees(geo.lon, &dms->lonDeg, &dms->lonMin, &dms->lonSec);
    return status;
}

KtxStatus nv_GeographicToMeters(NvMeterPos* meters, const NvDmsPos* dms)
{
    // Only minutes and seconds are tested here; the range of the summed degrees is left to
    // nv_DegrToMeter.
    if (!(std::fabs(dms->latMin) < 60.0 && std::fabs(dms->latSec) < 60.0)) {
        meters->x = 0;
        meters->y = 0;
        return NV_ERR_LATITUDE;
    }
    if (!(std::fabs(dms->lonMin) < 60.0 && std::fabs(dms->lonSec) < 60.0)) {
        meters->x = 0;
        meters->y = 0;
        return NV_ERR_LONGITUDE;
    }
    // The fields are added with their own signs: -12 and -30 make -12.5, whereas -12 and +30 would
    // make -11.5.
    NvGeoPos geo = {dms->latDeg + dms->latMin / 60.0 + dms->latSec / 3600.0,
                    dms->lonDeg + dms->lonMin / 60.0 + dms->lonSec / 3600.0};
    return nv_DegrToMeter(&geo, meters);
}

KtxStatus nv_SessToDecm(int32_t degrees, int32_t minutes, int32_t seconds, double* value)
{
    // Converted to double before taking the magnitude, because the smallest 32-bit integer has no
    // positive counterpart.
    double d = std::fabs(static_cast<double>(degrees));
    double m = std::fabs(static_cast<double>(minutes));
    double s = std::fabs(static_cast<double>(seconds));
    // 360 degrees is accepted only with zero minutes and seconds.
    if (m >= 60.0 || s >= 60.0 || d > 360.0 || (d == 360.0 && (m != 0.0 || s != 0.0))) {
        *value = 0.0;
        return NV_ERR_ANGLE;
    }
    // One negative field makes the whole value negative: 0, -30, 0 gives -0.5, and -12, 30, 0
    // gives -12.5, unlike the signed sum in nv_GeographicToMeters.
    double magnitude = d + m / 60.0 + s / 3600.0;
    *value = (degrees < 0 || minutes < 0 || seconds < 0) ? -magnitude : magnitude;
    return KTX_SUCCESS;
}

KtxStatus nv_MiddlePosition(const NvGeoPos* a, const NvGeoPos* b, NvGeoPos* middle)
{
    // On an error the middle is left unwritten, so the caller must look at the status first.
    if (!(std::fabs(a->lat) <= kMaxLatitude && std::fabs(b->lat) <= kMaxLatitude)) {
        return NV_ERR_LATITUDE;
    }
    if (!(std::fabs(a->lon) <= 180.0 && std::fabs(b->lon) <= 180.0)) {
        return NV_ERR_LONGITUDE;
    }
    middle->lat = (a->lat + b->lat) / 2.0;
    bool bothEast = a->lon > kEpsilon && b->lon > kEpsilon;
    bool bothWest = !(a->lon >= kEpsilon) && !(b->lon >= kEpsilon);
    // Points on opposite sides whose longitudes add up to more than 180 are nearer across the date
    // line. For 170 and -160 the mean of 170 and 200 is 185, reduced to -175; the plain mean would
    // be 5, on the far side of the globe.
    if (!bothEast && !bothWest && std::fabs(a->lon) + std::fabs(b->lon) > 180.0) {
        middle->lon = nv_Coangle((nv_RoundTo360(a->lon) + nv_RoundTo360(b->lon)) / 2.0);
    } else {
        middle->lon = (a->lon + b->lon) / 2.0;
    }
    return KTX_SUCCESS;
}

KtxStatus nv_MiddleMMPosition(const NvMeterPos* a, const NvMeterPos* b, NvMeterPos* middle)
{
    NvGeoPos geoA = {};
    NvGeoPos geoB = {};
    KtxStatus status = nv_MeterToDegr(a, &geoA);
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = nv_MeterToDegr(b, &geoB);
    if (status != KTX_SUCCESS) {
        return status;
    }
    NvGeoPos geoMiddle = {};
    // The midpoint is taken in degrees because northings are not proportional to latitude; this
    // also brings in the date line handling.
    status = nv_MiddlePosition(&geoA, &geoB, &geoMiddle);
    if (status != KTX_SUCCESS) {
        return status;
    }
    return nv_DegrToMeter(&geoMiddle, middle);
}
