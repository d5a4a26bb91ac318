// The marine port-name search's own keys: leave and clear at the crossroad
// close the whole main menu, up there gives the focus back to the menu; the
// chosen port becomes the goto target.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_mainmenu.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_route.h"

#include "platform/nv.h"
#include "ui/wn_api.h"

KtxStatus fe_ports::leaveAtCrossroad(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseMainMenuWin(db); }, [db] { return fe_ProcessLeaveMenuEvent(db); });
}

KtxStatus fe_ports::upAtCrossroad(FrontEndDBase* db)
{
    return fe_Chain([] { return printKeyboard(); },
                    [] { return WN_DAClearAll(&NewPortsWD, FE_PORTS_RIGHT_KEY, &scrfull); },
                    [] { return fe_DrawBmpOnNewPortsWin(FE_PORTS_LEFT_KEY, FE_CROSSROAD_TABLE, 0); },
                    [db] { return fe_FocusBackToMainMenuWin(db); });
}

KtxStatus fe_ports::goToChosen(FrontEndDBase* db, int32_t x, int32_t y)
{
    KtxStatus result = fe_CloseMainMenuWin(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    // The goto-spot hold: no waypoint is spotted while the goto starts.
    db->waypointSearchRestart = 1;
    const NvMeterPos at{x, y};
    result = fe_GotoSelectedPoint(db, FE_RM_KIND_OTHER, &at);
    return ktx_IsFatal(result) ? result : fe_RefreshCoordsWindows(&db->cursor);
}
