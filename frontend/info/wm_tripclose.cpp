// Closing the trip page (navigation window 13).
#include "frontend/info/wm_navdata.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

// Closes the trip page if it is the current window, and does nothing for another page; a page that
// was never shown only has its ids updated.
KtxStatus wm_CloseTripData(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId != FE_WIN_TRIP) {
        return KTX_SUCCESS;
    }
    const bool shown = TripWD.windowControl.state == WST_SHOWN || TripWD.windowControl.state == WST_SHOWN_GC;
    const KtxStatus result = shown ? fe_WD_CloseWin(&TripWD, -1, -1) : KTX_SUCCESS;
    // After a fatal close the ids stay, so the trip page still counts as current.
    if (!ktx_IsFatal(result)) {
        db->previousWindowId = FE_WIN_TRIP;
        db->currentWindowId = FE_WIN_NONE;
    }
    return result;
}
