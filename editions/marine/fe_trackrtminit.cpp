// The marine track page formatted as a FIFO track in 2184 bytes; there is
// no track-information page to empty.
#include "editions/marine/marine_pages.h"
#include "frontend/features/fe_track.h"

KtxStatus fe_RTMInitializeTrack(void* page)
{
    KtxStatus result = rtm_InitPage(page, MARINE_TRACK_PAGE_BYTES);
    if (!ktx_IsFatal(result)) {
        result = rtm_InitLine(page, RTM_LINE_FIFO_TRACK);
    }
    return ktx_IsFatal(result) ? result : rtm_TRAK_InitTrack(page);
}
