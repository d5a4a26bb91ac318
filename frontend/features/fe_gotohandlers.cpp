// The goto menu's handlers that wrap a window's functions for the dispatch
// tables of the editions.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

// Adapts the goto functions to one handler signature, so that a menu entry can call move, select
// and leave alike. Most wrappers drop the option argument, and the latitude/longitude and waypoint
// functions behind them read db->optEvent instead. The nearest search has logic of its own here:
// it closes the service label and the main menu, puts the status back, and only then hands over
// the selection.
KtxStatus fe_goto::closeMainMenu(FrontEndDBase* db, FeOptEvent*) { return fe_CloseMainMenuWin(db); }
KtxStatus fe_goto::menuMove(FrontEndDBase* db, FeOptEvent*) { return fe_GotoMenuMoveEvent(db); }

namespace {

// Closes the label only in one of its two shown states; otherwise it reports success, so callers
// need not know whether it was opened.
KtxStatus closeServiceLabel()
{
    const bool shown = LabGotoNearWD.windowControl.state == WST_SHOWN || LabGotoNearWD.windowControl.state == WST_SHOWN_GC;
    return shown ? fe_WD_CloseWin(&LabGotoNearWD, -1, -1) : KTX_SUCCESS;
}

} // namespace

// Dialog 7: the other services, or the nearest search of the highlighted
// service.
KtxStatus fe_goto::nearestSelect(FrontEndDBase* db, FeOptEvent* option)
{
    int32_t found = 0;
    KtxStatus result = fe_CheckforOtherServ(db, option, &found);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The other-services case returns before the closing and status swap below, so the menu and
    // status stay as they are here.
    if (found == 1) {
        return fe_OpenOtherService(db);
    }
    result = fe_Chain([] { return closeServiceLabel(); }, [db] { return fe_CloseMainMenuWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Undoes the dialog status before the selection runs: over NAV, status becomes FE_ST_NAV and
    // previousStatus FE_ST_DIALOG.
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    return fe_GotoNearestSelectOptEvent(db, option);
}

// Closes the same windows as nearestSelect but leaves status and previousStatus alone.
KtxStatus fe_goto::nearestLeave(FrontEndDBase* db, FeOptEvent*)
{
    return fe_Chain([] { return closeServiceLabel(); }, [db] { return fe_CloseMainMenuWin(db); });
}

KtxStatus fe_goto::latLonMove(FrontEndDBase* db, FeOptEvent*) { return fe_GotoLatLonMoveOptEvent(db); }
KtxStatus fe_goto::latLonSelect(FrontEndDBase* db, FeOptEvent*) { return fe_GotoLatLonSelectEvent(db); }
KtxStatus fe_goto::latLonLeave(FrontEndDBase* db, FeOptEvent*) { return fe_GotoLatLonLeaveEvent(db); }
KtxStatus fe_goto::resultsMove(FrontEndDBase* db, FeOptEvent*) { return fe_GNChangeSelectedIcon(db); }
KtxStatus fe_goto::resultsSelect(FrontEndDBase* db, FeOptEvent*) { return fe_GNSelectIconEvent(db); }
KtxStatus fe_goto::resultsLeave(FrontEndDBase* db, FeOptEvent*) { return fe_GNProcessLeaveEvent(db); }
KtxStatus fe_goto::waypointMove(FrontEndDBase* db, FeOptEvent*) { return fe_GotoWptMoveOptEvent(db); }
KtxStatus fe_goto::waypointSelect(FrontEndDBase* db, FeOptEvent*) { return fe_GotoWptSelectEvent(db); }
KtxStatus fe_goto::waypointLeave(FrontEndDBase* db, FeOptEvent*) { return fe_GotoWptLeaveEvent(db); }
KtxStatus fe_goto::subWindowMove(FrontEndDBase* db, FeOptEvent* option) { return fe_ManageSubWindowSetup(db, option); }
KtxStatus fe_goto::subWindowClose(FrontEndDBase* db, FeOptEvent*) { return fe_CloseSubWindowSetup(db, 1); }
