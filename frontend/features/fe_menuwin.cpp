// What the menu windows of markers, routes and tracks share: the counts and
// the card test, and the two-row menus ("Current", "Old...") of markers and
// routes, whose rows preview the window they enter.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_route_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/info/fe_mainmenu.h"

#include "backend/rtm.h"
#include "chart/cfa.h"
#include "chart/chart_neighbours.h"

#include <algorithm>
#include <vector>

namespace fe_menuwin {

namespace {
// Both rows of a two-row menu are elements of this one list, so menu.row can be passed to setRow
// as it is.
constexpr int32_t kList = 0;

// The windows hide took off the screen, which show puts back.
std::vector<const WD*> hiddenFrames;

// Tells whether the frame was recorded, which show() takes as its permission to act. Removing one
// entry is enough, because hide() keeps a frame from being listed twice.
bool forget(const WD* frame)
{
    const auto at = std::find(hiddenFrames.begin(), hiddenFrames.end(), frame);
    if (at == hiddenFrames.end()) {
        return false;
    }
    hiddenFrames.erase(at);
    return true;
}
} // namespace

// The record is dropped even when the window is off the screen. Otherwise a window closed while
// hidden would come back with the next show().
KtxStatus closeIfShown(WD* frame)
{
    forget(frame);
    return shown(*frame) ? fe_WD_CloseWin(frame, -1, -1) : KTX_SUCCESS;
}

// The position comes from the window's static descriptor. Opening also ends any earlier hiding, so
// a later show() has nothing left to do.
KtxStatus openAtItsPlace(WD* frame, const WinInitInfo& info)
{
    forget(frame);
    return fe_WD_OpenWin(frame, info.windowInit->x, info.windowInit->y);
}

// A window that is not on the screen is not recorded, so show() can't bring up one that was never
// open. Hiding twice keeps the first record, as the second call returns early.
KtxStatus hide(WD* frame)
{
    if (!shown(*frame)) {
        return KTX_SUCCESS;
    }
    forget(frame);
    hiddenFrames.push_back(frame);
    return WN_WinHide(frame, &scrfull);
}

// forget() runs first and uses up the record, even if the window turns out to be shown already. A
// second show() in a row therefore does nothing.
KtxStatus show(WD* frame) { return forget(frame) && !shown(*frame) ? WN_WinShow(frame, &scrfull) : KTX_SUCCESS; }

bool cardPresent() { return cfa_IsPresent() != 0; }

// Any result other than KTX_SUCCESS counts as no markers, so the callers warn instead of entering
// a list they can't fill.
int32_t markerCount()
{
    int16_t n = 0;
    return rtm_GetCountOfLine(fe_MarkerPage(), &n) == KTX_SUCCESS ? n : 0;
}

int32_t routePointCount()
{
    int16_t n = 0;
    return fe_route::count(&n) == KTX_SUCCESS ? n : 0;
}

bool trackPresent()
{
    // Starts as empty, so a track is reported just when the check succeeds and clears the value
    // itself.
    int32_t empty = 1;
    return fe_CheckTrackPresence(&empty) == KTX_SUCCESS && empty == 0;
}

// Opens the menu as a preview: first row, nothing selected, and no sub-window. The row's own
// preview follows in getIntoMenu, when the menu gets the focus.
KtxStatus openMenu(TwoRowMenu& menu, const WinInitInfo& info)
{
    menu.row = 0;
    return fe_Chain([&] { return setRow(menu.frame, kList, 0); }, [&] { return select(menu.frame, kList, false); },
                    [&] { return closeIfShown(menu.frame); }, [&] { return openAtItsPlace(menu.frame, info); });
}

// The colours are put back because enter() may have left the row in the parent colours.
KtxStatus closeMenu(TwoRowMenu& menu)
{
    return fe_Chain([&] { return highlight(menu.frame, kList, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [&] { return closeIfShown(menu.frame); });
}

// Gives the menu the focus through dialogId and starts on the first row. The preview of that row
// is opened last, beside a menu that is already highlighted.
KtxStatus getIntoMenu(TwoRowMenu& menu, FrontEndDBase* db)
{
    db->optEvent.dialogId = menu.dialogId;
    menu.row = 0;
    return fe_Chain([&] { return highlight(menu.frame, kList, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [&] { return setRow(menu.frame, kList, 0); }, [&] { return select(menu.frame, kList, true); },
                    [&] { return menu.openRow[0](db); });
}

namespace {

KtxStatus enter(TwoRowMenu& menu, FrontEndDBase* db)
{
    // The second row leads to the saved items, which don't depend on the current ones, so it is
    // entered without the count test.
    if (menu.row == 1) {
        return menu.enterRow[1](db);
    }
    // Applies to the first row. The route menu has a minimum of 2, so a route with a single point
    // gives 1 < 2 and raises the warning; one marker is enough for the marker menu.
    if (menu.items() < menu.minimum) {
        return fe_SetAlarmToShow(menu.warning);
    }
    // The row takes the parent colours before the sub-window gets the focus, so that it still
    // marks the path to it.
    return fe_Chain([&] { return highlight(menu.frame, kList, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [&] { return menu.enterRow[0](db); });
}

} // namespace

KtxStatus moveOnMenu(TwoRowMenu& menu, FrontEndDBase* db, int32_t direction)
{
    switch (direction) {
    case kUp:
    case kDown: {
        // The rows form no ring. Up from the first row closes the preview and returns the focus to
        // the main menu, while this menu's window stays; down from the second row does nothing.
        if (direction == kUp && menu.row == 0) {
            return fe_Chain([&] { return select(menu.frame, kList, false); }, [&] { return menu.closeRow[0](db); },
                            [db] { return fe_FocusBackToMainMenuWin(db); });
        }
        if (direction == kDown && menu.row == 1) {
            return KTX_SUCCESS;
        }
        // menu.row changes before the chain runs, so the row being left has to be kept. Down from
        // row 0 gives old = 0 and row = 1: closeRow[0], then element 1, then openRow[1].
        const int32_t old = menu.row;
        menu.row = direction == kUp ? 0 : 1;
        return fe_Chain([&] { return menu.closeRow[old](db); }, [&] { return setRow(menu.frame, kList, menu.row); },
                        [&] { return menu.openRow[menu.row](db); });
    }
    case kLeft:
    case kRight: return enter(menu, db);
    default: return KTX_SUCCESS;
    }
}

KtxStatus selectOnMenu(TwoRowMenu& menu, FrontEndDBase* db) { return enter(menu, db); }

// Leaving closes the preview of the current row and then the main menu. A menu that isn't on the
// screen has nothing to leave.
KtxStatus leaveMenu(TwoRowMenu& menu, FrontEndDBase* db)
{
    if (!shown(*menu.frame)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([&] { return menu.closeRow[menu.row](db); }, [db] { return fe_CloseMainMenuWin(db); });
}

KtxStatus leaveToChart(FrontEndDBase* db)
{
    // The menu closes with the windows of its item (a menu still shown
    // beside a closed list), and shows item 1 next time.
    return fe_Chain([db] { return fe_CloseMainMenuWin(db); },
                    [] {
                        fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
                        return KTX_SUCCESS;
                    },
                    [db] { return fe_ProcessLeaveMenuEvent(db); });
}

KtxStatus drawMarkers(FrontEndDBase* db) { return fe_SUB_DrawAllMarkers(db); }

} // namespace fe_menuwin

// ---- The marker menu ----

namespace {

using namespace fe_menuwin;

KtxStatus openSubMenu(FrontEndDBase* db) { return fe_OpenMarkerSubMenuWin(db); }
KtxStatus closeSubMenu(FrontEndDBase* db) { return fe_CloseMarkerSubMenuWin(db); }
KtxStatus openOldList(FrontEndDBase* db) { return fe_OpenMarkerOldListWin(db); }
KtxStatus closeOldList(FrontEndDBase* db) { return fe_CloseMarkerOldListWin(db); }

// Index 0 in each of the three function tables is the "Current" row and index 1 the "Old..." row,
// so the tables must keep the same order. The count function, the minimum of 1 and the warning
// belong to the first row.
TwoRowMenu markerMenu{&MarkerMenuWD,
                      FE_DIALOG_MARKER_MENU,
                      0,
                      {openSubMenu, openOldList},
                      {closeSubMenu, closeOldList},
                      {fe_GetIntoMarkerSubMenuWin, fe_GetIntoMarkerOldListWin},
                      markerCount,
                      1,
                      FE_WARNING_NO_MARKERS};

} // namespace

KtxStatus fe_OpenMarkerMenuWin(FrontEndDBase*) { return openMenu(markerMenu, MarkerMenuInfo); }
KtxStatus fe_CloseMarkerMenuWin(FrontEndDBase*) { return closeMenu(markerMenu); }
// Has an effect just after fe_HideMarkerMenuWin, and not if the menu was closed or reopened in
// between.
KtxStatus fe_ShowMarkerMenuWin(FrontEndDBase*) { return show(&MarkerMenuWD); }
KtxStatus fe_HideMarkerMenuWin(FrontEndDBase*) { return hide(&MarkerMenuWD); }
KtxStatus fe_GetIntoMarkerMenuWin(FrontEndDBase* db) { return getIntoMenu(markerMenu, db); }
// Goes by the row the menu was last left on, so the preview can be restored without resetting the
// selection.
KtxStatus fe_OpenSubWinsOnMarkerMenuWin(FrontEndDBase* db) { return markerMenu.openRow[markerMenu.row](db); }
KtxStatus fe_CloseSubWinsOnMarkerMenuWin(FrontEndDBase* db) { return markerMenu.closeRow[markerMenu.row](db); }
// The sub-menu calls this with the focus colours when it is left, which undoes the parent colours
// set by enter().
KtxStatus fe_ChageHilightOnMarkerMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return highlight(&MarkerMenuWD, 0, background, text);
}
KtxStatus fe_MoveOptOnMarkerMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    return moveOnMenu(markerMenu, db, option->direction);
}
KtxStatus fe_SelectOptOnMarkerMenuWin(FrontEndDBase* db, FeOptEvent*) { return selectOnMenu(markerMenu, db); }
KtxStatus fe_LeaveOptOnMarkerMenuWin(FrontEndDBase* db, FeOptEvent*) { return leaveMenu(markerMenu, db); }

// ---- The route menu: the route sub-menu and the saved routes ----

namespace {

// Works through the same functions as the marker menu but keeps its own row. The minimum of 2 is
// there because a route needs two points to have a leg.
TwoRowMenu routeMenu{&RouteMenuWD,
                     FE_DIALOG_ROUTE_MENU,
                     0,
                     {fe_OpenRouteSubMenuWin, fe_OpenRouteOldListWin},
                     {fe_CloseRouteSubMenuWin, fe_CloseRouteOldListWin},
                     {fe_GetIntoRouteSubMenuWin, fe_GetIntoRouteOldListWin},
                     routePointCount,
                     2,
                     FE_WARNING_NO_ROUTE};

} // namespace

KtxStatus fe_OpenRouteMenuWin(FrontEndDBase*) { return openMenu(routeMenu, RouteMenuInfo); }
KtxStatus fe_CloseRouteMenuWin(FrontEndDBase*) { return closeMenu(routeMenu); }
KtxStatus fe_ShowRouteMenuWin(FrontEndDBase*) { return show(&RouteMenuWD); }
KtxStatus fe_HideRouteMenuWin(FrontEndDBase*) { return hide(&RouteMenuWD); }
KtxStatus fe_GetIntoRouteMenuWin(FrontEndDBase* db) { return getIntoMenu(routeMenu, db); }
KtxStatus fe_OpenSubWinsOnRouteMenuWin(FrontEndDBase* db) { return routeMenu.openRow[routeMenu.row](db); }
// Must be called before routeMenu.row changes, since it closes the preview of whichever row is
// current.
KtxStatus fe_CloseSubWinsOnRouteMenuWin(FrontEndDBase* db) { return routeMenu.closeRow[routeMenu.row](db); }
KtxStatus fe_ChageHilightOnRouteMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return highlight(&RouteMenuWD, 0, background, text);
}
KtxStatus fe_MoveOptOnRouteMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    return moveOnMenu(routeMenu, db, option->direction);
}
KtxStatus fe_SelectOptOnRouteMenuWin(FrontEndDBase* db, FeOptEvent*) { return selectOnMenu(routeMenu, db); }
KtxStatus fe_LeaveOptOnRouteMenuWin(FrontEndDBase* db, FeOptEvent*) { return leaveMenu(routeMenu, db); }
