// Leaving the guide: its windows closed and the chart view as it was.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_spot.h"

#include "ui/wgl_screen.h"

namespace {

// Takes the guide off the screen and gives the chart its view back. psg_ProcessLeaveRIDUDAMenu
// supplies the steps that close the guide's windows, and psg::backToChart runs them after the
// switch of back end messages and before the chart is rescaled and its own windows reopen. The
// bar's globals are cleared last.
constexpr int32_t kPlanWindowKind = 2;

} // namespace

KtxStatus psg::backToChart(FrontEndDBase* db, const std::function<KtxStatus()>& close)
{
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    db->optEvent.dialogId = FE_DIALOG_NONE;
    KtxStatus result = fe_Chain(
        [] { return fe_SelectBackEndDataMessages(FE_ST_DIALOG, FE_ST_PLAN); }, [&close] { return close(); },
        [db] { return fe_ShuttleRescaling(db, db->statusBarOpen != 0 ? FE_STATUS_BAR_HEIGHT : 0, 0); },
        [db] { return fe_OpenCurrentPlanWindow(db, kPlanWindowKind); },
        [db] { return fe_ShuttleCentering(db, db->cursor.pixelX, db->cursor.pixelY); },
        [db] { return fe_SUB_OpenSpotWindow(db); }, [db] { return fe_EnableCoordsWindows(db); },
        [] { return fe_RefreshChartLayoutWin(&scrfull); });
    // A fatal status ends here with db already set to the plan status; a lesser one still lets the
    // spot search run.
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_SetMergeRequired(0);
    WN_CHSetNeedsRefresh(0);
    return fe_SearchingForItems(db);
}

KtxStatus psg_ProcessLeaveRIDUDAMenu(FrontEndDBase* db)
{
    const KtxStatus result = psg::backToChart(db, [db] {
        return fe_Chain([db] { return psg_UpdateRIDUDAMenu(db, MenuLocation); },
                        [db] { return fe_CloseSubWin(db, db->optEvent.direction, MenuLocation); },
                        [] { return psg::closeIfShown(&PSG3PortInfoWD); },
                        [] { return psg::closeIfShown(&PSG3MenuWD); });
    });
    // MenuLocation keeps its value until now because it tells fe_CloseSubWin which sub-window to
    // close. SubMenu is cleared afterwards since closing the photos or pilots sets it to 1.
    if (result == KTX_SUCCESS) {
        SubMenu = 0;
        MenuLocation = 0;
    }
    return result;
}
