// The window of the station's kind: which one, showing it, and refreshing
// it whole.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

int32_t TideCurrentIsOpened = 0;

KtxStatus tca_GetCurrGraphStructs(WD** window, GraphImage** graph)
{
    switch (tca_STATION_GetSiteQual()) {
    case TCA_TIDE_STATION:
        *window = &TideWD;
        *graph = &TideGraph;
        return KTX_SUCCESS;
    case TCA_CURRENT_STATION:
        *window = &CurrentWD;
        *graph = &CurrentGraph;
        return KTX_SUCCESS;
    default:
        return TCA_ERR_UNIT;
    }
}

KtxStatus tca_ShowTideCurrentWindow(WD* window)
{
    if (TideCurrentIsOpened) {
        return KTX_SUCCESS;
    }
    // Shown, then drawn in deferred refresh: each update refreshes it once.
    // The front end's moves of the windows over the chart may have shown it
    // already under a set-date window opened instead of it.
    const bool shown =
        window->windowControl.state == WST_SHOWN || window->windowControl.state == WST_SHOWN_GC;
    const KtxStatus result = shown ? KTX_SUCCESS : fe_WD_OpenWin(window, 0, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    TideCurrentIsOpened = 1;
    return WN_WinRefresh(window, 0, &scrfull);
}

KtxStatus tca_UpdateTideOrCurrent(FrontEndDBase* db)
{
    switch (tca_STATION_GetSiteQual()) {
    case TCA_TIDE_STATION: return tca_UpdateTideFields(db);
    case TCA_CURRENT_STATION: return tca_UpdateCurrentFields(db);
    default: return TCA_ERR_NOT_TIDE_OR_CURRENT;
    }
}
