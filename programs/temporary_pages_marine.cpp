// Temporary definition for the marine program, replaced by the marine front
// end's persistent pages (marine edition issue). It registers pages 8 to 11
// with blocks of their sizes (the settings page at 11, no track-information
// page), but writes no default settings and does not format the route,
// marker and track pages.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

namespace {

constexpr int kMarineSettingsPage = 11;

uint8_t KTXPage_ConstPageID[1388];
uint8_t KTXPage_RTMRoutePageID[984];
uint8_t KTXPage_RTMMarkerPageID[4416];
uint8_t KTXPage_RTMTrackPageID[21840];

} // namespace

KtxStatus fe_InitBackupMemoryPages()
{
    struct Page {
        int index;
        void* data;
        int32_t size;
        int32_t count;
    } pages[] = {
        {kMarineSettingsPage, KTXPage_ConstPageID, sizeof KTXPage_ConstPageID, 1},
        {KTX_PAGE_RTM_ROUTE, KTXPage_RTMRoutePageID, -1, 21},
        {KTX_PAGE_RTM_MARKER, KTXPage_RTMMarkerPageID, -1, 99},
        {KTX_PAGE_RTM_TRACK, KTXPage_RTMTrackPageID, -1, 495},
    };
    for (const Page& page : pages) {
        KtxStatus result = ktx_InitPage(&KTX_Pages_Table[page.index], nullptr, page.data, page.size, page.count);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
