// A track page formatted as the FIFO track of 3998 points; page 10 also
// empties the track-information page (the marine edition, which has none,
// replaces this file). The caller holds page 10's lock, or the tasks have
// not started: every user of page 11 takes page 10's lock first.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include <cstring>

KtxStatus fe_RTMInitializeTrack(void* page)
{
    KtxStatus result = rtm_InitPage(page, RTM_TRACK_PAGE_BYTES);
    if (!ktx_IsFatal(result)) {
        result = rtm_InitLine(page, RTM_LINE_FIFO_TRACK);
    }
    if (!ktx_IsFatal(result)) {
        result = rtm_TRAK_InitTrack(page);
    }
    if (ktx_IsFatal(result) || page != fe_track::page() || fe_track::infoWords() == 0) {
        return result;
    }
    auto* info = static_cast<uint8_t*>(fe_track::infoRecord()->data);
    for (int32_t i = 0; i < fe_track::infoWords(); ++i) {
        std::memcpy(info + 4 * i, &RTM_NO_HEIGHT, 4);
    }
    return result;
}
