// Leaving the tide or current window for the status it came from.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_planwin.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Undoes the opening of the tide or current window: the graphs' values are reset, the back-end
// messages are switched, the window is closed if it is open, and the front end returns to the
// status kept in previousStatus. The status words change only after the message switch and the
// close have not failed fatally, so an early return leaves the dialog status in force. The status
// returned to then decides which windows are opened.
KtxStatus tca_ProcessLeaveTideCurrentEvent(FrontEndDBase* db)
{
    db->fullRedrawRequest = 1;
    // Read before previousStatus is overwritten with FE_ST_DIALOG below.
    const int32_t back = db->previousStatus;
    tca_ResetAllValGraph();
    KtxStatus result = fe_SelectBackEndDataMessages(FE_ST_DIALOG, back);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (TideCurrentIsOpened) {
        WD* window = tca_STATION_GetSiteQual() == TCA_CURRENT_STATION ? &CurrentWD : &TideWD;
        result = WN_WinClose(window, 0, 0, &scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
        TideCurrentIsOpened = 0;
    }
    db->status = back;
    db->previousStatus = FE_ST_DIALOG;
    db->optEvent.dialogId = tca::kDialogNone;
    if (back == FE_ST_NAV) {
        if (db->fixStatus == FE_FIX_NONE) {
            // The last step reads db->status when it runs, because the transition before it may
            // have changed the status set above.
            result = fe_Chain([db] { return fe_CancelShipCursor(db); }, [db] { return fe_PlanStatusTransition(db); },
                              [db] { return db->status == FE_ST_PLAN ? fe_ActivatePlanGenericWindow(db) : KTX_SUCCESS; });
        } else {
            if (db->ship.autoZoom == 1) {
                fe_EnableAutoZoom(&db->ship);
            }
            result = fe_OpenFirstNavWindow(db);
        }
    } else if (back == FE_ST_PLAN) {
        result = fe_ActivatePlanGenericWindow(db);
    }
    return fe_Chain([result] { return result; }, [db] { return fe_EnableCoordsWindows(db); },
                    [db] { return fe_RefreshRangeOvzEasyViewWin(db); });
}
