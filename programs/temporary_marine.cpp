// Temporary definition for the marine program alone, until the marine track
// issue builds its track formatting.
#include "backend/rtm.h"
#include "frontend/features/fe_track.h"

#include <cstdint>

// Replaced by the marine track's formatting (marine track-recording issue):
// the track page formatted as a FIFO track in 2184 bytes, 493 points.
KtxStatus fe_RTMInitializeTrack(void* page)
{
    constexpr int32_t kTrackBytes = 2184;
    KtxStatus result = rtm_InitPage(page, kTrackBytes);
    if (!ktx_IsFatal(result)) {
        result = rtm_InitLine(page, RTM_LINE_FIFO_TRACK);
    }
    return ktx_IsFatal(result) ? result : rtm_TRAK_InitTrack(page);
}
