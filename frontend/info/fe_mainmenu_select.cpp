// The main menu's select key, on item 1 only: the object information under
// the cursor, or a goto, by what the goto features make of the item.
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_planwin.h"

#include "chart/popup/obj_info.h"

namespace {

constexpr int32_t kPlanWindowOfLayout = 2;
constexpr uint32_t kAutoZoomWaypoint = 1;
constexpr uint32_t kGotoCursor = 4;

} // namespace

KtxStatus fe_SelectOptOnMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (fe_mainmenu::iglCurrentMenuItem != FE_MENU_INFO) {
        return KTX_SUCCESS;
    }
    const bool dialog = db->status == FE_ST_DIALOG;
    // With navigation underneath and no route points there is nothing to look up: the menu closes
    // and the leave event is processed, without asking the goto features.
    if (dialog && db->previousStatus == FE_ST_NAV && fe_RoutePointCount() <= 0) {
        return fe_Chain([db] { return fe_CloseMainMenuWin(db); }, [db] { return fe_ProcessLeaveMenuEvent(db); });
    }
    KtxStatus result = KTX_SUCCESS;
    if (dialog && db->previousStatus == FE_ST_PLAN) {
        // Over the plan, its window and the coordinate windows are brought up first. The status is
        // kept in result and fed into the next chain, so a fatal one ends the selection there.
        result = fe_Chain([db] { return fe_OpenCurrentPlanWindow(db, kPlanWindowOfLayout); },
                          [db] { return fe_ActivateCoordsWindows(db); });
    }
    uint32_t kind = FE_GOTO_ENTRY_NONE;
    // The kind is determined while the menu is still open and db->status is unchanged; the menu
    // closes after that.
    result = fe_Chain([result] { return result; }, [db, &kind] { return fe_CheckGotoCursOrWpt(db, &kind); },
                      [db] { return fe_CloseMainMenuWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The mode beneath the dialog becomes current again before the switch, so the goto handlers
    // run with the restored status.
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    switch (kind) {
    case FE_GOTO_ENTRY_CURSOR:
    case FE_GOTO_ENTRY_PLAN_NO_FIX:
        // Object information is not opened while a pending redraw is still short of the ship
        // phase; the event is reported as not consumed instead.
        if (REDRAW_IsPending() && REDRAW_GetStatus() < REDRAW_PHASE_SHIP) {
            return FE_EVENT_NOT_CONSUMED;
        }
        return ObjInfo_Open(db->cursor.x, db->cursor.y);
    case kAutoZoomWaypoint: return fe_GotoWptAutozoom(db);
    case FE_GOTO_ENTRY_WAYPOINT: return fe_ProcessGotoWpt(db);
    case kGotoCursor: return fe_ProcessGotoCurs(db);
    // Other kinds, FE_GOTO_ENTRY_NONE among them, end with the menu closed and the chain's own
    // status.
    default: return result;
    }
}
