// Temporary definition for the ski and hiking programs, replaced by the
// front end's persistent pages (front-end core issue). It registers pages 8
// to 12 with blocks of their sizes, but writes no default settings and does
// not format the route, marker and track pages.
#include "platform/neighbours.h"
#include "programs/temporary_pages.h"

#include <cstdint>

namespace {

uint8_t KTXPage_RTMRoutePageID[984];
uint8_t KTXPage_RTMMarkerPageID[4416];
uint8_t KTXPage_RTMTrackPageID[16204];
uint8_t KTXPage_RTMTrackInfoPageID[16000];
uint8_t KTXPage_ConstPageID[4036];

} // namespace

KtxStatus fe_InitBackupMemoryPages()
{
    const TemporaryPage pages[] = {
        {KTX_PAGE_CONST, KTXPage_ConstPageID, sizeof KTXPage_ConstPageID, 1},
        {KTX_PAGE_RTM_ROUTE, KTXPage_RTMRoutePageID, -1, 21},
        {KTX_PAGE_RTM_MARKER, KTXPage_RTMMarkerPageID, -1, 99},
        {KTX_PAGE_RTM_TRACK, KTXPage_RTMTrackPageID, -1, 4000},
        {KTX_PAGE_RTM_TRACK_INFO, KTXPage_RTMTrackInfoPageID, sizeof KTXPage_RTMTrackInfoPageID, 1},
    };
    return temporary_RegisterPages(pages);
}
