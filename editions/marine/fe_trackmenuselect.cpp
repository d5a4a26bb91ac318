// The marine track menu's select key: on the tracking row recording starts
// or stops and the menu gives way to the chart; on the list the row's
// window takes the focus.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_track.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/info/fe_mainmenu.h"

KtxStatus fe_SelectOptOnTrackMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    using namespace fe_menuwin;
    if (bglTrackMenuDaFlag) {
        return fe_Chain([db] { return fe_ToggleTracking(db); }, [db] { return fe_CloseMainMenuWin(db); },
                        [db] { return fe_ProcessLeaveMenuEvent(db); });
    }
    return bglTrackMenuTxFlag ? enterTrackMenuRow(db) : KTX_SUCCESS;
}
