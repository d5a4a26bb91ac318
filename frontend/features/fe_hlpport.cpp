// The hint over the chart area of a spotted place: ENTER shows its port
// services, its tide or current prediction, or its resort, hut or park
// services.
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

int32_t hintText(int32_t kind)
{
    switch (kind) {
    case 3: return 253;
    case 4: return 254;
    case 5: return 708;
    case 6: return 709;
    case 7: return 743;
    default: return 94;
    }
}

} // namespace

KtxStatus fe_OpenHlpPortServWindow(FrontEndDBase* db, int32_t kind)
{
    if (HlpPortShowed()) {
        return KTX_SUCCESS;
    }
    const int32_t y = WN_CHGetChartAreaPosY(&ChRotWin);
    return fe_Chain([kind] { return WN_LLSetLangCode(&HlpPortWD, 0, hintText(kind), &scrfull); },
                    [y] { return fe_WD_OpenWin(&HlpPortWD, 0, y); },
                    [db, y] { return fe_ShuttleRescaling(db, y + PS_HINT_HEIGHT, 0); });
}
