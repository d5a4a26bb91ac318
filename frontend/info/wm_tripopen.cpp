// Opening the trip page (navigation window 13): its start line's area, on a
// page that has one, is drawn transparently.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_trip.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

#include "ui/wn_api.h"

// Makes the trip page the current window, creates it, fills in its values and only then opens it,
// so it first appears with its data in place. Calling it while the page is already current changes
// nothing.
KtxStatus wm_OpenTripData(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId == FE_WIN_TRIP) {
        return KTX_SUCCESS;
    }
    // The ids are switched before the window is created, and wm_CloseTripData relies on them to
    // recognise the page.
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = FE_WIN_TRIP;
    WinTransparency transparent{1, 0};
    // Area 0 exists only when the descriptor counts at least one draw area; otherwise the
    // transparency step is skipped as a success.
    const bool startArea = TripInfo.counts[win_PositionOf(WK_DRAW_AREA)] > wm_trip::kStartArea;
    return fe_Chain([] { return WN_WinCreate(&TripWD, &TripInfo); },
                    [&] {
                        return startArea ? WN_DASetTransparency(&TripWD, wm_trip::kStartArea, &transparent)
                                         : KTX_SUCCESS;
                    },
                    [db] { return wm_UpdateTripData(db, 1); },
                    [] { return fe_WD_OpenWin(&TripWD, TripInfo.windowInit->x, TripInfo.windowInit->y); });
}
