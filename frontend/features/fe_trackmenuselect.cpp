// The track menu's select key: on the tracking row recording starts or
// stops; on the list the row's window takes the focus.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_SelectOptOnTrackMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    using namespace fe_menuwin;
    if (bglTrackMenuDaFlag) {
        return fe_Chain([db] { return fe_ToggleTracking(db); },
                        [db] { return fe_PrintStingOnTrackMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
    }
    return bglTrackMenuTxFlag ? enterTrackMenuRow(db) : KTX_SUCCESS;
}
