// The distance filter in front of the track: scale 1852, minimum step 1 m,
// and the edition's distances with their turn angles.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

namespace {

constexpr int32_t kScale = 1852;
constexpr int32_t kMinimumStep = 1;

} // namespace

KtxStatus fe_InitializeTrack()
{
    return fe_track::underTrackLock([] {
        return rtm_TOLK_SetDistFilterCoeff(fe_track::page(), kScale, kMinimumStep, fe_TrackFilter.distances,
                                           fe_TrackFilter.angles, FE_TRACK_FILTER_STEPS);
    });
}
