// The route sub-menu (dialog 70): "Goto WP..." in the first list, "Save",
// "Reverse" and "Delete" in the second; the save window previews beside
// "Save". Its close, show, hide, focus, highlight colours, select and
// leave, and the closing of every route window.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_alarms.h"

// Keeps one row number for a menu made of two lists, and steers previews, selection and closing by
// it. Entering resets the row to the goto entry; the row then decides which window opens beside
// the menu and which action a select starts. Leaving hands the focus back to the route menu with
// this window still open, while closing takes the window away too; both close the sub-windows
// first.
int32_t fe_routewin::iglRouteSubMenuRow = fe_routewin::kRowGoto;
bool fe_routewin::bglRouteSubMenuTxFirst = false;
int32_t fe_routewin::bglRouteSubMenuTxSecond = 0;

namespace {

using namespace fe_menuwin;
using namespace fe_routewin;

} // namespace

int32_t fe_RouteSubMenuRow() { return iglRouteSubMenuRow; }

// Rows count on across both lists, with the goto row alone in the first, so a row r of the second
// list has index r - 1 there: row 2 is its entry 1. The list losing the focus is deselected first,
// so the two are not lit together.
KtxStatus fe_routewin::showSubMenuRow()
{
    const bool first = iglRouteSubMenuRow == kRowGoto;
    return fe_Chain([first] { return select(&RouteSubMenuWD, first ? kSecondList : kFirstList, false); },
                    [first] { return first ? KTX_SUCCESS : setRow(&RouteSubMenuWD, kSecondList, iglRouteSubMenuRow - 1); },
                    [first] { return select(&RouteSubMenuWD, first ? kFirstList : kSecondList, true); });
}

// The sub-windows go first, then both lists lose their selection whichever held it, so the menu
// does not reopen with an old row lit.
KtxStatus fe_CloseRouteSubMenuWin(FrontEndDBase* db)
{
    bglRouteSubMenuTxFirst = false;
    bglRouteSubMenuTxSecond = 0;
    return fe_Chain([db] { return fe_CloseSubWinsOnRouteSubMenuWin(db); },
                    [] { return select(&RouteSubMenuWD, kFirstList, false); },
                    [] { return select(&RouteSubMenuWD, kSecondList, false); },
                    [] { return closeIfShown(&RouteSubMenuWD); });
}

KtxStatus fe_ShowRouteSubMenuWin(FrontEndDBase*) { return show(&RouteSubMenuWD); }
KtxStatus fe_HideRouteSubMenuWin(FrontEndDBase*) { return hide(&RouteSubMenuWD); }

// The row is set before showSubMenuRow, which reads it to choose the list.
KtxStatus fe_GetIntoRouteSubMenuWin(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_ROUTE_SUB_MENU;
    iglRouteSubMenuRow = kRowGoto;
    bglRouteSubMenuTxFirst = true;
    bglRouteSubMenuTxSecond = 0;
    return fe_Chain([db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return showSubMenuRow(); });
}

// Save and speed have a window to preview; the other rows succeed without opening one.
KtxStatus fe_OpenSubWinsOnRouteSubMenuWin(FrontEndDBase* db)
{
    switch (iglRouteSubMenuRow) {
    case kRowSave: return fe_OpenRouteSaveWin(db);
    case kRowSpeed: return fe_OpenRouteSpeedWin(db);
    default: return KTX_SUCCESS;
    }
}

// The speed window closes before the fuel window: if both are shown, the first close leaves their
// shared help window and the second removes it.
KtxStatus fe_CloseSubWinsOnRouteSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseRouteSaveWin(db); }, [db] { return fe_CloseRouteSpeedWin(db); },
                    [db] { return fe_CloseRouteFuelWin(db); });
}

// Both lists are coloured alike, so a caller need not know which one holds the row. Windows
// entered from here pass the parent colours, and pass the focus colours on the way back.
KtxStatus fe_ChageHilightOnRouteSubMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return fe_Chain([=] { return highlight(&RouteSubMenuWD, kFirstList, background, text); },
                    [=] { return highlight(&RouteSubMenuWD, kSecondList, background, text); });
}

KtxStatus fe_SelectOptOnRouteSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    switch (iglRouteSubMenuRow) {
    case kRowGoto: return fe_GetIntoRouteCurrentListWin(db);
    case kRowSave: return fe_GetIntoRouteSaveWin(db);
    case kRowReverse:
        // The route is reversed while the menu is still open; the closing then ends on the chart.
        return fe_Chain([db] { return fe_ProcessRouteReverse(db); }, [db] { return fe_CloseAllOnRouteSubMenuWin(db); });
    case kRowDelete:
        // Nothing is deleted here: the select raises the question, or the no-route warning when
        // there are no points.
        return fe_SetAlarmToShow(routePointCount() == 0 ? FE_WARNING_NO_ROUTE : FE_WARNING_DELETE_ROUTE_ASK);
    case kRowSpeed: return fe_GetIntoRouteSpeedWin(db);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_LeaveOptOnRouteSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    // The dialog id and flags change even if the window is not shown, so the route menu gets the
    // focus back in either case.
    db->optEvent.dialogId = FE_DIALOG_ROUTE_MENU;
    bglRouteSubMenuTxFirst = false;
    bglRouteSubMenuTxSecond = 0;
    if (!shown(RouteSubMenuWD)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([db] { return fe_CloseSubWinsOnRouteSubMenuWin(db); },
                    [] { return select(&RouteSubMenuWD, kFirstList, false); },
                    [] { return select(&RouteSubMenuWD, kSecondList, false); },
                    [db] { return fe_ChageHilightOnRouteMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

// Closes from the inside out: this menu with its sub-windows, the current list, then the rest on
// the way to the chart.
KtxStatus fe_CloseAllOnRouteSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseRouteSubMenuWin(db); }, [db] { return fe_CloseRouteCurrentListWin(db); },
                    [db] { return leaveToChart(db); });
}
