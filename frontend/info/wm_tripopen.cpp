// Opening the trip page (navigation window 13).
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_trip.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

#include "ui/wn_api.h"

KtxStatus wm_OpenTripData(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId == FE_WIN_TRIP) {
        return KTX_SUCCESS;
    }
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = FE_WIN_TRIP;
    WinTransparency transparent{1, 0};
    return fe_Chain([] { return WN_WinCreate(&TripWD, &TripInfo); },
                    [&] { return WN_DASetTransparency(&TripWD, wm_trip::kStartArea, &transparent); },
                    [db] { return wm_UpdateTripData(db, 1); },
                    [] { return fe_WD_OpenWin(&TripWD, TripInfo.windowInit->x, TripInfo.windowInit->y); });
}
