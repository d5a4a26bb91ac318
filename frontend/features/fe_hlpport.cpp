// The hint over the chart area of a spotted place: what ENTER shows.
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Opens the hint at the chart area's own top edge and moves the chart down by the hint's height.
// The position is read once, before the rescaling shifts it. A hint already shown is left as it
// is, whatever kind is passed.
KtxStatus fe_OpenHlpPortServWindow(FrontEndDBase* db, int32_t kind)
{
    if (HlpPortShowed()) {
        return KTX_SUCCESS;
    }
    const int32_t y = WN_CHGetChartAreaPosY(&ChRotWin);
    return fe_Chain([kind] { return WN_LLSetLangCode(&HlpPortWD, 0, fe_ps::hintText(kind), &scrfull); },
                    [y] { return fe_WD_OpenWin(&HlpPortWD, 0, y); },
                    [db, y] { return fe_ShuttleRescaling(db, y + PS_HINT_HEIGHT, 0); });
}
