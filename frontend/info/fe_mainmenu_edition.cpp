// The outdoor main menu's items 3, 4 and 7: the daily log with the log menu,
// the find menu, and the track graph with the track menu.
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/info/fe_menu_calls.h"

#include "frontend/core/fe_navplan.h"

KtxStatus fe_mainmenu::openEditionSubWin(FrontEndDBase* db)
{
    switch (iglCurrentMenuItem) {
    case FE_MENU_LOG:
        return fe_Chain([db] { return wm_OpenDailyLogWindow(db); }, [db] { return fe_OpenLogMenuWin(db); });
    case FE_MENU_FIND: return fe_OpenFindMenuWin(db);
    case FE_MENU_TRACK:
        return fe_Chain([db] { return fe_OpenTrackGraphWin(db); }, [db] { return fe_OpenTrackMenuWin(db); });
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_mainmenu::closeEditionSubWin(FrontEndDBase* db)
{
    switch (iglCurrentMenuItem) {
    case FE_MENU_LOG:
        return fe_Chain([db] { return wm_CloseDailyLogWindow(db); }, [db] { return fe_CloseLogMenuWin(db); });
    case FE_MENU_FIND: return fe_CloseFindMenuWin(db);
    case FE_MENU_TRACK:
        return fe_Chain([db] { return fe_CloseTrackGraphWin(db); }, [db] { return fe_CloseTrackMenuWin(db); });
    default: return KTX_SUCCESS;
    }
}

// The down key on items 3 and 4: into the log menu and the find menu.
KtxStatus fe_mainmenu::focusDownOnEditionItem(FrontEndDBase* db, bool* taken)
{
    *taken = true;
    switch (iglCurrentMenuItem) {
    case FE_MENU_LOG: return fe_GetIntoLogMenuWin(db);
    case FE_MENU_FIND: return fe_GetIntoFindMenuWin(db);
    default: return KTX_SUCCESS;
    }
}
