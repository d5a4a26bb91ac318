// Distances along a course, range and bearing, time to go, the distance
// correction of a latitude, and fuel consumption.
#include "platform/nv.h"

#include "platform/nv_internal.h"

#include <climits>
#include <cmath>

using namespace nv_internal;

namespace {

// Ground metres per Mercator metre at whole latitudes 0 .. 80.
constexpr double kDistCorrection[81] = {
    1.0015, 1.0013, 1.0008, 0.9999, 0.9988, 0.9974, 0.9957, 0.9936, 0.9913, 0.9886, 0.9857, 0.9824, 0.9789, 0.9750,
    0.9709, 0.9664, 0.9617, 0.9567, 0.9513, 0.9457, 0.9398, 0.9336, 0.9271, 0.9204, 0.9133, 0.9060, 0.8984, 0.8905,
    0.8824, 0.8739, 0.8653, 0.8563, 0.8471, 0.8376, 0.8279, 0.8179, 0.8077, 0.7973, 0.7866, 0.7756, 0.7644, 0.7530,
    0.7414, 0.7295, 0.7174, 0.7051, 0.6926, 0.6799, 0.6669, 0.6538, 0.6405, 0.6269, 0.6132, 0.5993, 0.5852, 0.5710,
    0.5565, 0.5420, 0.5272, 0.5123, 0.4972, 0.4820, 0.4666, 0.4511, 0.4355, 0.4197, 0.4038, 0.3878, 0.3716, 0.3554,
    0.3390, 0.3226, 0.3060, 0.2894, 0.2726, 0.2558, 0.2389, 0.2220, 0.2049, 0.1878, 0.1707,
};

// True when the course lies within 5 degrees of due east or west.
bool nearEastWest(double course) { return !(std::fabs(std::fabs(course - 180.0) - 90.0) > 5.0); }

// Rhumb-line length in nautical miles between two positions along a known
// course, at 60 nautical miles per degree of latitude.
double rhumbLength(const NvGeoPos* from, const NvGeoPos* to, double course)
{
    // The latitude formula below divides by cos(course), which approaches zero near due east or
    // west, so those courses are measured by longitude instead. The 5 degree edge belongs to this
    // branch: 265 gives |85 - 90| = 5, while 264 gives 6 and goes by latitude.
    if (nearEastWest(course)) {
        double meanLatitude = radians((from->lat + to->lat) / 2.0);
        double dLon = nv_Coangle(nv_RoundTo360(to->lon) - nv_RoundTo360(from->lon));
        // A degree of longitude shrinks with the cosine of the latitude. At mean latitude 60, 2
        // degrees on course 90 give 0.5 * 2 * 60 / 1 = 60 miles.
        return std::fabs(std::cos(meanLatitude) * dLon * kMilesPerDegree / std::sin(radians(course)));
    }
    // One degree of latitude on course 60 gives 60 / 0.5 = 120 miles. Taking the absolute value
    // makes the length independent of the direction of travel.
    return std::fabs((to->lat - from->lat) * kMilesPerDegree / std::cos(radians(course)));
}

} // namespace

// The course is taken as given and is not checked against the two positions, so the caller must
// pass the one that joins them. The distance is zeroed first and stays 0 whenever a check fails.
KtxStatus nv_CalcDistance(const NvGeoPos* from, const NvGeoPos* to, double course, double* distance)
{
    *distance = 0.0;
    // The limits are written as negated comparisons so that a NaN, which fails every comparison,
    // is rejected too.
    if (!(std::fabs(from->lat) <= kMaxLatitude && std::fabs(to->lat) <= kMaxLatitude)) {
        return NV_ERR_LATITUDE;
    }
    if (!(std::fabs(from->lon) <= 180.0 && std::fabs(to->lon) <= 180.0)) {
        return NV_ERR_LONGITUDE;
    }
    if (!(std::fabs(course) <= 360.0)) {
        return NV_ERR_ANGLE;
    }
    *distance = rhumbLength(from, to, course);
    return KTX_SUCCESS;
}

// Equal points have no bearing: their range is 0 and the result success.
KtxStatus nv_CalcRngBrg(const NvMeterPos* from, const NvMeterPos* to, double variation, NvRngBrg* rangeBearing)
{
    if (!(std::fabs(variation) <= 360.0)) {
        return NV_ERR_ANGLE;
    }
    double bearing = 0.0;
    KtxStatus status = nv_RouteAngle(from, to, &bearing);
    // A status that is not fatal carries on. Equal points then have no latitude or longitude
    // difference, and rhumbLength gives 0.
    if (ktx_IsFatal(status)) {
        return status;
    }
    NvGeoPos a = {};
    NvGeoPos b = {};
    status = nv_MeterToDegr(from, &a);
    // The second conversion runs only after the first succeeded, so the one check below covers
    // both. Until then rangeBearing is untouched.
    if (status == KTX_SUCCESS) {
        status = nv_MeterToDegr(to, &b);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The length needs the bearing before variation is applied. Variation shifts only the reported
    // bearing: 90 with variation 10 is reported as 80.
    rangeBearing->range = rhumbLength(&a, &b, bearing);
    rangeBearing->bearing = nv_RoundTo360(bearing - variation);
    return KTX_SUCCESS;
}

// Truncations stay truncations: minutes are never carried into hours.
KtxStatus nv_CalcTimeToGo(double distance, double speed, NvTimeToGo* timeToGo)
{
    *timeToGo = NvTimeToGo{};
    double absSpeed = std::fabs(speed);
    // Only the magnitude of the speed counts, so -5 gives the same time as 5. Below 0.1, or for
    // NaN, the time stays all zero.
    if (!(absSpeed >= 0.1)) {
        return NV_SPEED_TOO_SMALL;
    }
    if (!(distance >= 0.0)) {
        return NV_ERR_DISTANCE;
    }
    if (!(distance > kEpsilon)) {
        return KTX_SUCCESS;
    }
    double hours = distance / absSpeed;
    double whole = std::trunc(hours);
    // Converting a larger double to int32_t would be undefined. Setting hours to the same capped
    // value also leaves no fraction, so minutes and seconds become 0.
    if (whole > INT32_MAX) {
        whole = INT32_MAX;
        hours = whole;
    }
    // Each fraction is carried down to the next unit: 10 miles at speed 4 are 2.5 hours, giving 2
    // hours, 30 minutes, 0 seconds.
    double minutes = (hours - whole) * 60.0;
    double wholeMinutes = std::trunc(minutes);
    double seconds = std::trunc((minutes - wholeMinutes) * 60.0);
    // Keeps the seconds field within 0 to 59; a value outside it would count as one more minute.
    if (!(seconds >= 0.0 && seconds <= 59.0)) {
        seconds = 0.0;
        wholeMinutes += 1.0;
    }
    timeToGo->hours = static_cast<int32_t>(whole);
    timeToGo->minutes = static_cast<int8_t>(wholeMinutes);
    timeToGo->seconds = static_cast<uint8_t>(seconds);
    // Beyond kMaxRange the time has still been stored, and the status only flags the long
    // distance.
    return distance > kMaxRange ? NV_DISTANCE_TOO_LONG : KTX_SUCCESS;
}

// Takes the table entry of the nearest whole latitude without interpolating, the same for north
// and south: 47.6 becomes index 48 and gives 0.6669.
KtxStatus nv_DistCorrection(double latitude, double* factor)
{
    double magnitude = std::fabs(latitude);
    // This limit also keeps the index inside the table, since 80 + 0.5 truncates to 80, the last
    // entry.
    if (!(magnitude <= kMaxLatitude)) {
        *factor = 0.0;
        return NV_ERR_LATITUDE;
    }
    *factor = kDistCorrection[static_cast<int>(magnitude + 0.5)];
    return KTX_SUCCESS;
}

// Rounds the base-2 logarithm to the nearest whole number, so it need not be the power below n: 5
// gives 2 (from 2.32) and 6 gives 3 (from 2.58). Zero and negative n give 0.
KtxStatus nv_ExpOfTwo(int32_t n, int32_t* exponent)
{
    *exponent = n <= 0 ? 0 : static_cast<int32_t>(std::floor(std::log(static_cast<double>(n)) / 0.69314718 + 0.5));
    return KTX_SUCCESS;
}

// A speed of (nearly) zero has no meaningful consumption: it gives 0.
KtxStatus nv_DieselConsumption(double distance, double speed, double rate, double* consumption)
{
    *consumption = 0.0;
    if (!(distance >= 0.0)) {
        return NV_ERR_DISTANCE;
    }
    if (!(rate >= kEpsilon)) {
        return NV_ERR_RATE;
    }
    // The sign matters here, unlike in nv_CalcTimeToGo: a negative speed counts as too small.
    if (!(speed >= kEpsilon)) {
        return NV_SPEED_TOO_SMALL;
    }
    *consumption = std::floor(distance / speed * rate * 0.19 + 0.5);
    // The rounded result is stored even when the distance is flagged: distance 100 at speed 10 and
    // rate 100 gives 10 * 100 * 0.19 = 190.
    return distance > kMaxRange ? NV_DISTANCE_TOO_LONG : KTX_SUCCESS;
}
