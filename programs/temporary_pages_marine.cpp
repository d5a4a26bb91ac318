// Temporary definition for the marine program, replaced by the marine front
// end's persistent pages (marine edition issue). It registers pages 8 to 11
// with blocks of their sizes (the settings page at 11, no track-information
// page), but writes no default settings and does not format the route,
// marker and track pages.
#include "platform/neighbours.h"
#include "programs/temporary_pages.h"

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
    const TemporaryPage pages[] = {
        {kMarineSettingsPage, KTXPage_ConstPageID, sizeof KTXPage_ConstPageID, 1},
        {KTX_PAGE_RTM_ROUTE, KTXPage_RTMRoutePageID, -1, 21},
        {KTX_PAGE_RTM_MARKER, KTXPage_RTMMarkerPageID, -1, 99},
        {KTX_PAGE_RTM_TRACK, KTXPage_RTMTrackPageID, -1, 495},
    };
    return temporary_RegisterPages(pages);
}
