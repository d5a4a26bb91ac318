// The smoothing filters' coefficients in the track header.
#include "backend/rtm_internal.h"

#include <cmath>
#include <numbers>

using namespace rtm_internal;

namespace {

// A threshold check: the failure for a bad threshold, or KTX_SUCCESS.
typedef KtxStatus (*ThresholdCheck)(int32_t threshold);

KtxStatus distanceThreshold(int32_t threshold)
{
    // The unsigned comparison covers both ends at once: a threshold of -1 becomes 4294967295 and
    // is refused like one above kMaxX.
    return static_cast<uint32_t>(threshold) > static_cast<uint32_t>(kMaxX) ? RTM_ERR_FILTER_DISTANCE : KTX_SUCCESS;
}

KtxStatus timeThreshold(int32_t threshold) { return threshold < 0 ? RTM_ERR_FILTER_TIME : KTX_SUCCESS; }

KtxStatus setCoefficients(void* page, int32_t scale, int32_t minimumStep, const int32_t* thresholds,
                          const double* angles, int32_t count, ThresholdCheck check)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = trackWithHeader(page, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The number of array entries read is held between 0 and RTM_THRESHOLD_PAIRS, so a negative
    // count reads none and null arrays are then accepted.
    const int32_t pairs = count < 0 ? 0 : (count < RTM_THRESHOLD_PAIRS ? count : RTM_THRESHOLD_PAIRS);
    if (pairs > 0 && (!thresholds || !angles)) {
        return KTX_ERR_NULL;
    }
    // Starting from the kSmoothFilter defaults keeps coefficients of an earlier call from
    // surviving; the given values are then set over them.
    std::memcpy(track.filter, kSmoothFilter, sizeof track.filter);
    track.scale = scale;
    track.minimumStep = minimumStep;
    track.pairs = count;
    for (int32_t i = 0; i < pairs; ++i) {
        result = check(thresholds[i]);
        // Written as a negated comparison so that a NaN angle is refused as well.
        if (result == KTX_SUCCESS && !(angles[i] <= 180.0)) {
            result = RTM_ERR_FILTER_ANGLE;
        }
        if (result != KTX_SUCCESS) {
            // Only the pairs set so far are used.
            track.pairs = i;
            // A refused pair still changes the page: a failure at index 2 leaves pairs 0 and 1,
            // the scale and the minimum step in force.
            putTrackHeader(page, h, track);
            return result;
        }
        track.thresholds[i] = thresholds[i];
        // Angles come in degrees but are kept as cosines, so 60 degrees is kept as 0.5.
        rtm_SetHeaderCosine(track, i, std::cos(angles[i] * std::numbers::pi / 180.0));
    }
    clearPending(track);
    putTrackHeader(page, h, track);
    return KTX_SUCCESS;
}

} // namespace

KtxStatus rtm_TOLK_SetDistFilterCoeff(void* page, int32_t scale, int32_t minimumStep, const int32_t* thresholds,
                                      const double* angles, int32_t count)
{
    // The distance and time filters share the same header fields, so the later call replaces the
    // earlier one's settings; only the threshold check differs.
    return setCoefficients(page, scale, minimumStep, thresholds, angles, count, distanceThreshold);
}

KtxStatus rtm_TOLK_SetTimeFilterCoeff(void* page, int32_t scale, int32_t minimumStep, const int32_t* thresholds,
                                      const double* angles, int32_t count)
{
    return setCoefficients(page, scale, minimumStep, thresholds, angles, count, timeThreshold);
}
