// The column closed under the main menu, and opened again at its place
// with the bar and the label.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

// Takes the service column off the screen and brings it back from the selection kept in
// GN_ServicesList. An open message window is closed alone, leaving the column for a later call.
// Otherwise the bar goes first, because removing it draws into the column's window.
KtxStatus fe_CloseGotoNearestWindow(FrontEndDBase* db)
{
    if (fe_gn::shown(MessageWD)) {
        return fe_WD_CloseWin(&MessageWD, -1, -1);
    }
    if (db->optEvent.dialogId == FE_DIALOG_OTHER_SERVICES) {
        return KTX_SUCCESS;
    }
    return fe_Chain([db] { return fe_GotoNearCancelSelectBar(db); },
                    [] { return fe_gn::closeIfShown(&GotoNearMenuObjWD); });
}

KtxStatus fe_OpenGotoNearWindows(FrontEndDBase* db)
{
    if (GN_ServicesList.listed <= 0) {
        return KTX_SUCCESS;
    }
    // The window must be open before the bar is drawn into it; a column already shown is not
    // opened twice.
    return fe_Chain([] { return fe_gn::shown(GotoNearMenuObjWD) ? KTX_SUCCESS : fe_WD_OpenWin(&GotoNearMenuObjWD, -1, -1); },
                    [db] { return GN_ServicesList.selected >= 0 ? fe_GotoNearPlaceSelectBar(db) : KTX_SUCCESS; },
                    [db] { return fe_OpenNameServiceWD(db); });
}
