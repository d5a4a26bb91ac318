// Temporary definition for the marine program, replaced by the marine front
// end's persistent pages (marine front-end start-up issue). It registers the
// settings page (1388 bytes, at the edition's settings index) and the
// route, marker and track pages (21 points, 99 markers, a track of 495
// points) with their locks and formats them empty, but writes no default
// settings: the settings page is zero.
#include "backend/rtm.h"
#include "editions/marine/marine_pages.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

namespace {

uint8_t KTXPage_ConstPageID[MARINE_SETTINGS_BYTES];
uint8_t KTXPage_RTMRoutePageID[RTM_ROUTE_PAGE_BYTES];
uint8_t KTXPage_RTMMarkerPageID[RTM_MARKER_PAGE_BYTES];
uint8_t KTXPage_RTMTrackPageID[MARINE_TRACK_PAGE_BYTES];

} // namespace

KtxStatus fe_InitBackupMemoryPages()
{
    KtxStatus result =
        ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_CONST], nullptr, KTXPage_ConstPageID, MARINE_SETTINGS_BYTES, 1);
    const struct {
        int index;
        int semaphore;
        void* data;
        int32_t count;
    } pages[] = {
        {KTX_PAGE_RTM_ROUTE, KTX_SEM_RTM_ROUTE, KTXPage_RTMRoutePageID, MARINE_ROUTE_POINTS},
        {KTX_PAGE_RTM_MARKER, KTX_SEM_RTM_MARKER, KTXPage_RTMMarkerPageID, MARINE_MARKERS},
        {KTX_PAGE_RTM_TRACK, KTX_SEM_RTM_TRACK, KTXPage_RTMTrackPageID, MARINE_TRACK_POINTS},
    };
    for (const auto& p : pages) {
        if (!ktx_IsFatal(result)) {
            result = ktx_InitPage(&KTX_Pages_Table[p.index], &KTX_Semaphores_Table[p.semaphore], p.data, -1, p.count);
        }
    }
    const struct {
        void* data;
        int32_t bytes;
        int32_t type;
    } lines[] = {
        {KTXPage_RTMRoutePageID, RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE},
        {KTXPage_RTMMarkerPageID, RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS},
        {KTXPage_RTMTrackPageID, MARINE_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK},
    };
    for (const auto& line : lines) {
        if (!ktx_IsFatal(result)) {
            result = rtm_InitPage(line.data, line.bytes);
        }
        if (!ktx_IsFatal(result)) {
            result = rtm_InitLine(line.data, line.type);
        }
    }
    return ktx_IsFatal(result) ? result : rtm_TRAK_InitTrack(KTXPage_RTMTrackPageID);
}
