// The sub-window of the main menu's current item: opened while the item is
// current, the list window first and its menu second; items 3, 4 and 7 are
// the edition's.
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_menu_calls.h"

#include "frontend/core/fe_navplan.h"

// The window is chosen from iglCurrentMenuItem alone, so that variable must already name the new
// item. Item 1 has no case here and therefore reaches openEditionSubWin along with items 3, 4 and
// 7.
KtxStatus fe_OpenSubWinOnMainMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (fe_mainmenu::iglCurrentMenuItem) {
    case FE_MENU_MARKERS:
        return fe_Chain([db] { return fe_OpenMarkerCurrentListWin(db); }, [db] { return fe_OpenMarkerMenuWin(db); });
    case FE_MENU_SETUP: return fe_OpenSetupMainWin(db);
    // The window receives the address of the event record's itemKind, the word that holds 7 while
    // the nearest list is showing.
    case FE_MENU_NEAREST: return fe_OpenGotoNearestWindow(db, &db->optEvent.itemKind);
    case FE_MENU_ROUTE:
        return fe_Chain([db] { return fe_OpenRouteCurrentListWin(db); }, [db] { return fe_OpenRouteMenuWin(db); });
    default: return fe_mainmenu::openEditionSubWin(db);
    }
}

// This mirrors the opening switch case by case and keeps nothing about what was opened. The
// current item must therefore not change between the two calls. A new case in one switch needs its
// partner in the other.
KtxStatus fe_CloseSubWinOnMainMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (fe_mainmenu::iglCurrentMenuItem) {
    case FE_MENU_MARKERS:
        return fe_Chain([db] { return fe_CloseMarkerCurrentListWin(db); }, [db] { return fe_CloseMarkerMenuWin(db); });
    case FE_MENU_SETUP: return fe_CloseSetupMainWin(db);
    case FE_MENU_NEAREST: return fe_CloseGotoNearestWindow(db);
    case FE_MENU_ROUTE:
        return fe_Chain([db] { return fe_CloseRouteCurrentListWin(db); }, [db] { return fe_CloseRouteMenuWin(db); });
    default: return fe_mainmenu::closeEditionSubWin(db);
    }
}
