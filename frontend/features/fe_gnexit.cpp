// The result windows closed and the status before the search restored.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_planwin.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

// Closes the result windows, rescales the chart for the space left by the status bar, and then
// records the change of window. On a fatal status the window ids, the dialog and the status all
// keep their values.
KtxStatus fe_gn::closeResults(FrontEndDBase* db)
{
    const KtxStatus result =
        fe_Chain([] { return closeIfShown(&GotoNearObjWD); }, [] { return closeIfShown(&GNHelpObjWD); },
                 [db] { return fe_ShuttleRescaling(db, db->statusBarOpen != 0 ? FE_STATUS_BAR_HEIGHT : 0, 0); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->previousWindowId = FE_WIN_GOTO_NEAREST;
    db->currentWindowId = FE_PLAN_NONE;
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_GNCloseAndExit(FrontEndDBase* db)
{
    const KtxStatus result = fe_gn::closeResults(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->optEvent.dialogId = FE_DIALOG_NONE;
    // The search record has to be intact here: fe_GNProcessLeaveEvent clears it only after this
    // call, and then chooses between PLAN and NAV by the status restored here.
    db->status = db->gnSearch.mode;
    db->previousStatus = FE_ST_DIALOG;
    return fe_SUB_GNBlinkingIconStop(db);
}
