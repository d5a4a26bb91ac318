// The outdoor place-name search's own keys: leave and clear at the crossroad
// close the search back to the find or range menu, up there does nothing;
// the chosen name moves the chart cursor there and searches under it.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_mainmenu.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_spot.h"

KtxStatus fe_ports::leaveAtCrossroad(FrontEndDBase* db)
{
    const KtxStatus result = fe_CloseCompletePortsWin(db, ListId);
    db->optEvent.dialogId = ListId <= FE_FIND_PARK ? FE_DIALOG_FIND_MENU : FE_DIALOG_RANGE_MENU;
    return result;
}

KtxStatus fe_ports::upAtCrossroad(FrontEndDBase*) { return KTX_SUCCESS; }

KtxStatus fe_ports::goToChosen(FrontEndDBase* db, int32_t x, int32_t y)
{
    return fe_Chain([db] { return fe_CloseCompletePortsWin(db, ListId); }, [db] { return fe_CloseMainMenuWin(db); },
                    [db, x, y] { return fe_SUB_JumpToSelectedPoint(db, x, y); },
                    [db] { return fe_SearchingForItems(db); },
                    [db] { return fe_RefreshCoordsWindows(&db->cursor); });
}
