// The distance filter in front of the track: scale 1852, minimum step 1 m,
// and the thresholds with their turn angles (the hiking and marine editions
// replace this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include <iterator>

namespace {

constexpr int32_t kScale = 1852;
constexpr int32_t kMinimumStep = 1;
constexpr int32_t kThresholds[] = {4, 8, 24, 80};
constexpr double kAngles[] = {70.0, 35.0, 17.0, 8.0};
static_assert(std::size(kThresholds) == std::size(kAngles));

} // namespace

KtxStatus fe_InitializeTrack()
{
    return fe_track::underTrackLock([] {
        return rtm_TOLK_SetDistFilterCoeff(fe_track::page(), kScale, kMinimumStep, kThresholds, kAngles,
                                           static_cast<int32_t>(std::size(kThresholds)));
    });
}
