// The range window over the chart view: opened with the plan and navigation
// views and after the main menu, closed while the menu is open, refreshed
// after every zoom and pan.
#include "frontend/info/fe_rangewin.h"

#include "frontend/info/fe_infowin.h"

#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

int32_t bglIsRangeOvzEasyViewWinOpen = 0;

} // namespace

int32_t fe_IsRangeWinOpen() { return bglIsRangeOvzEasyViewWinOpen; }

KtxStatus fe_OpenRangeWin(FrontEndDBase* db, int32_t x, int32_t y)
{
    const KtxStatus result = fe_UpdateRangeWin(db, &RangeWD, &scrfull);
    return ktx_IsFatal(result) ? result : fe_WD_OpenWin(&RangeWD, x, y);
}

KtxStatus fe_CloseRangeWin()
{
    const int32_t state = RangeWD.windowControl.state;
    return state == WST_SHOWN || state == WST_SHOWN_GC ? fe_WD_CloseWin(&RangeWD, -1, -1) : KTX_SUCCESS;
}

KtxStatus fe_OpenRangeOvzEasyViewWin(FrontEndDBase* db)
{
    if (bglIsRangeOvzEasyViewWinOpen) {
        return KTX_SUCCESS;
    }
    bglIsRangeOvzEasyViewWinOpen = 1;
    return fe_OpenRangeWin(db, 0, FE_RANGE_Y);
}

KtxStatus fe_CloseRangeOvzEasyViewWin(FrontEndDBase*)
{
    if (!bglIsRangeOvzEasyViewWinOpen) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fe_CloseRangeWin();
    bglIsRangeOvzEasyViewWinOpen = 0;
    return result;
}

KtxStatus fe_RefreshRangeOvzEasyViewWin(FrontEndDBase* db) { return fe_UpdateRangeWin(db, &RangeWD, &scrfull); }

KtxStatus fe_ChangePosRangeWin(int32_t x, int32_t y) { return WN_WinSetPos(&RangeWD, x, y, &scrfull); }
