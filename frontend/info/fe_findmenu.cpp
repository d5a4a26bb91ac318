// The find menu (dialog 113): eight ways to a place. Items 3-5 show their
// range menu beside them while current; select opens the place-name search,
// the range menu, the goto latitude/longitude or the goto-UTM window.
#include "frontend/info/fe_findmenu.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status_calls.h"

#include "ui/win_textfield.h"

namespace {

using namespace fe_menuwin;

// Runs the find menu as a list whose current row is kept in iglFindMenuItem, which the open, move,
// select and close functions all share. Opening only shows the menu; fe_GetIntoFindMenuWin then
// directs the keys to it by setting the dialog id. Moves go through moveTo, which keeps the range
// menu in step with the row, and select branches on the same row number. Because the sub-window
// functions look at the current item to decide whether there is anything to close, they must run
// before the item changes.
constexpr int32_t kList = 0;
constexpr int32_t kLatitude = 0;

// Zero-based, 0 to FE_FIND_ITEMS - 1, and equal to the row set in FindMenuWD; change both
// together, as moveTo does.
int32_t iglFindMenuItem = 0;

bool hasRangeMenu(int32_t item) { return item >= FE_FIND_STARTING_POINT && item <= FE_FIND_TOWNS; }

// Closes by the old item, then opens by the new one. From 5 to 6 the range menu goes away; from 3
// to 4 it is closed and opened again for the new row.
KtxStatus moveTo(FrontEndDBase* db, int32_t item)
{
    return fe_Chain([db] { return fe_CloseSubWinsOnFindMenuWin(db); },
                    [item] {
                        iglFindMenuItem = item;
                        return setRow(&FindMenuWD, kList, item);
                    },
                    [db] { return fe_OpenSubWinsOnFindMenuWin(db); });
}

// Repaints the current row in the parent colours before the range menu takes over, so the row it
// belongs to stays marked.
KtxStatus intoRangeMenu(FrontEndDBase* db)
{
    return fe_Chain([] { return fe_ChangeHilightOnFindMenuWin(FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [db] { return fe_GetIntoRangeMenuWin(db); });
}

// Goto latitude/longitude with its latitude field taking the keys.
KtxStatus openLatLon(FrontEndDBase* db)
{
    int32_t next = 0;
    const KtxStatus result = fe_Chain([&] { return fe_OpenGotoLatLonWindow(db, &next); },
                                      [] { return WN_TFSelect(&GotoLatLonObjWD, kLatitude, 1, &scrfull); },
                                      [] { return WN_TFSetElem(&GotoLatLonObjWD, kLatitude, 0, &scrfull); });
    // The keys are redirected only when the window opened without a fatal error; otherwise the
    // dialog id stays as it was.
    if (!ktx_IsFatal(result)) {
        db->optEvent.dialogId = FE_DIALOG_GOTO_LATLON;
        db->optEvent.itemKind = kLatitude;
        db->optEvent.itemIndex = 0;
    }
    return result;
}

} // namespace

int32_t fe_FindMenuItem() { return iglFindMenuItem; }

KtxStatus fe_OpenFindMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    iglFindMenuItem = 0;
    // The contents are drawn and the row is set, unselected, before the window is shown.
    // closeIfShown comes first so that a menu already on screen is not opened twice.
    return fe_Chain([] { return WN_WinDraw(&FindMenuWD, &scrfull); },
                    [] { return setRow(&FindMenuWD, kList, 0); }, [] { return select(&FindMenuWD, kList, false); },
                    [] { return closeIfShown(&FindMenuWD); },
                    [] { return fe_WD_OpenWin(&FindMenuWD, FE_FIND_MENU_X, FE_FIND_MENU_Y); });
}

KtxStatus fe_GetIntoFindMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_FIND_MENU;
    iglFindMenuItem = 0;
    return fe_Chain([] { return setRow(&FindMenuWD, kList, 0); }, [] { return select(&FindMenuWD, kList, true); });
}

KtxStatus fe_CloseFindMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Both closing calls read iglFindMenuItem, so they precede its reset. With item 4 current,
    // resetting first would make hasRangeMenu false and leave the range menu open.
    return fe_Chain([db] { return fe_CloseCompletePortsWin(db, iglFindMenuItem); },
                    [db] { return fe_CloseSubWinsOnFindMenuWin(db); },
                    [] { return highlight(&FindMenuWD, kList, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] {
                        iglFindMenuItem = 0;
                        return setRow(&FindMenuWD, kList, 0);
                    },
                    [] { return select(&FindMenuWD, kList, false); }, [] { return closeIfShown(&FindMenuWD); });
}

KtxStatus fe_OpenSubWinsOnFindMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return hasRangeMenu(iglFindMenuItem) ? fe_OpenRangeMenuWin(db, iglFindMenuItem) : KTX_SUCCESS;
}

KtxStatus fe_CloseSubWinsOnFindMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return hasRangeMenu(iglFindMenuItem) ? fe_CloseRangeMenuWin(db) : KTX_SUCCESS;
}

KtxStatus fe_ChangeHilightOnFindMenuWin(uint16_t background, uint16_t text)
{
    return highlight(&FindMenuWD, kList, background, text);
}

KtxStatus fe_MoveOptOnFindMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (option->direction) {
    case kUp:
        // Up from the top row gives the focus back to the main menu, while down on the last row
        // (7) does nothing; the list does not wrap.
        if (iglFindMenuItem == 0) {
            return fe_Chain([] { return select(&FindMenuWD, kList, false); },
                            [db] { return fe_FocusBackToMainMenuWin(db); });
        }
        return moveTo(db, iglFindMenuItem - 1);
    case kDown: return iglFindMenuItem == FE_FIND_ITEMS - 1 ? KTX_SUCCESS : moveTo(db, iglFindMenuItem + 1);
    case kLeft:
    case kRight: return hasRangeMenu(iglFindMenuItem) ? intoRangeMenu(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_SelectOptOnFindMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (iglFindMenuItem) {
    case FE_FIND_RESORT:
    case FE_FIND_HUT:
    // The item number doubles as the list type: 0 to 2 are the ready place lists.
    case FE_FIND_PARK: return fe_OpenCompletePortsWin(db, iglFindMenuItem);
    case FE_FIND_STARTING_POINT:
    case FE_FIND_PEAKS:
    case FE_FIND_TOWNS: return intoRangeMenu(db);
    case FE_FIND_LATLON: return openLatLon(db);
    case FE_FIND_UTM: return fe_OpenUTMWindow(db);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_LeaveOptOnFindMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    // Leaving closes the main menu, not just this window.
    return db ? fe_CloseMainMenuWin(db) : FE_INFO_NO_DATABASE;
}
