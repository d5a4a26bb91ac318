// The distance filter in front of the track: the edition's scale, minimum
// step, distances and turn angles.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_InitializeTrack()
{
    return fe_track::underTrackLock([] {
        return rtm_TOLK_SetDistFilterCoeff(fe_track::page(), fe_TrackFilter.scale, fe_TrackFilter.minimumStep,
                                           fe_TrackFilter.distances, fe_TrackFilter.angles, FE_TRACK_FILTER_STEPS);
    });
}
