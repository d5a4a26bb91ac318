// The hint over the chart area closed, its 20 pixels given back with the
// restore flag.
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "ui/ui_neighbours.h"
#include "ui/wn_api.h"

// Two window states count as shown, and closing relies on this test, so a hint that is not up
// costs no rescaling. Only refresh 1 moves the chart up again.
int32_t HlpPortShowed()
{
    const int32_t state = HlpPortWD.windowControl.state;
    return state == WST_SHOWN || state == WST_SHOWN_GC ? 1 : 0;
}

KtxStatus fe_CloseHlpPortServWindow(FrontEndDBase* db, int32_t refresh)
{
    if (!HlpPortShowed()) {
        return KTX_SUCCESS;
    }
    const KtxStatus closed = fe_WD_CloseWin(&HlpPortWD, -1, -1);
    if (ktx_IsFatal(closed) || refresh != 1) {
        return closed;
    }
    // Clamped at the screen's top: with a 20 pixel hint, 50 gives 30 and 12 gives 0.
    const int32_t y = WN_CHGetChartAreaPosY(&ChRotWin) - PS_HINT_HEIGHT;
    return fe_ShuttleRescaling(db, y > 0 ? y : 0, 0);
}
