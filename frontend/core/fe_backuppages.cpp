// The persistent pages: route, markers, track, track information and
// settings (at the edition's indices), registered and formatted at
// start-up, with the edition's settings defaults and track pages.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_pages.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

namespace {

// Passes a null semaphore, so a page registered through this helper carries no lock, unlike the
// point-store pages below, which name their own.
KtxStatus registerPage(int index, void* data, int32_t size, int32_t count)
{
    return ktx_InitPage(&KTX_Pages_Table[index], nullptr, data, size, count);
}

} // namespace

uint8_t KTXPage_RTMRoutePageID[RTM_ROUTE_PAGE_BYTES];
uint8_t KTXPage_RTMMarkerPageID[RTM_MARKER_PAGE_BYTES];

KtxStatus fe_InitBackupMemoryPages()
{
    // The settings page comes first because the line colours further down are read from it. A
    // fatal status at this or a later step ends start-up of the pages there, with the earlier
    // pages already registered.
    KtxStatus result = registerPage(KTX_PAGE_CONST, KTXPage_ConstPageID, PCONST_SIZE, 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The defaults must be in the page before the colour getters below read it.
    fe_SetConstPageDefaults(KTXPage_ConstPageID);
    // The point-store pages have locks: the backup task copies them while
    // the front end changes them. An edition without a track-information
    // page registers none.
    const struct {
        int index;
        int semaphore;
        void* data;
        int32_t size;
        int32_t count;
    } pages[] = {
        {KTX_PAGE_RTM_ROUTE, KTX_SEM_RTM_ROUTE, KTXPage_RTMRoutePageID, -1, 21},
        {KTX_PAGE_RTM_MARKER, KTX_SEM_RTM_MARKER, KTXPage_RTMMarkerPageID, -1, 99},
        {KTX_PAGE_RTM_TRACK, KTX_SEM_RTM_TRACK, fe_TrackPages.track, -1, fe_TrackPages.points},
        {KTX_PAGE_RTM_TRACK_INFO, KTX_SEM_RTM_TRACK_INFO, fe_TrackPages.info, RTM_TRACK_INFO_BYTES, 1},
    };
    for (const auto& p : pages) {
        if (p.index == KTX_NO_PAGE) {
            continue;
        }
        result = ktx_InitPage(&KTX_Pages_Table[p.index], &KTX_Semaphores_Table[p.semaphore], p.data, p.size, p.count);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    const uint8_t* settings = KTXPage_ConstPageID;
    // The colours are read while this table is built, so it has to stay below the call that fills
    // in the settings defaults.
    const struct {
        void* data;
        int32_t size;
        int32_t type;
        uint32_t color;
    } lines[] = {
        {KTXPage_RTMRoutePageID, RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE, fe_PCONST_GetRouteColor(settings)},
        {KTXPage_RTMMarkerPageID, RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS, fe_PCONST_GetMarkerColor(settings)},
    };
    // Each page is initialised, then given its line type, then its colour. A step runs only when
    // the one before was not fatal, and a warning status does not stop the chain.
    for (const auto& line : lines) {
        result = rtm_InitPage(line.data, line.size);
        if (!ktx_IsFatal(result)) {
            result = rtm_InitLine(line.data, line.type);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_SetColorOfLine(line.data, line.color);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The track goes through its own initialiser instead of the table above, since its buffer and
    // point count come from the edition's fe_TrackPages. Its colour status becomes the result of
    // the whole function.
    result = fe_RTMInitializeTrack(fe_TrackPages.track);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_SetColorOfLine(fe_TrackPages.track, fe_PCONST_GetTrackColor(settings));
}
