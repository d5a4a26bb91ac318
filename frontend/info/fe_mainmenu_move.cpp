// The main menu's move key: up toggles the row, left and right move the
// column with wrap, down puts the focus into the current item's sub-window,
// any other direction closes the menu.
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_menu_calls.h"

#include "frontend/core/fe_navplan.h"

using namespace fe_mainmenu;

namespace {

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
constexpr int32_t kColumns = 4;
constexpr int32_t kNearestListShown = 7;
constexpr int32_t kDialogNearest = 7;

} // namespace

// taken starts out true, so only focusDownOnEditionItem can report that the item kept the focus.
KtxStatus fe_mainmenu::focusDown(FrontEndDBase* db, bool* taken)
{
    *taken = true;
    switch (iglCurrentMenuItem) {
    case FE_MENU_MARKERS: return fe_GetIntoMarkerMenuWin(db);
    case FE_MENU_SETUP: return fe_GetIntoSetupMainWin(db);
    case FE_MENU_NEAREST: {
        // The dialog id is set before the select bar is entered. The name service window opens
        // only after a result of exactly KTX_SUCCESS; any other status is returned as it is.
        db->optEvent.dialogId = kDialogNearest;
        const KtxStatus result = fe_GotoNearPlaceSelectBar(db);
        return result == KTX_SUCCESS ? fe_OpenNameServiceWD(db) : result;
    }
    case FE_MENU_ROUTE: return fe_GetIntoRouteMenuWin(db);
    case FE_MENU_TRACK: return fe_GetIntoTrackMenuWin(db);
    default: return focusDownOnEditionItem(db, taken);
    }
}

KtxStatus fe_MoveOptOnMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    fe_SetInfoWptItemOnMenuWin(db);
    const int32_t direction = option->direction;
    if (direction == kDown) {
        // Down does nothing on the information item, nor on the nearest item unless the event's
        // itemKind is 7, the value that marks its list as showing.
        const bool nothingBelow = iglCurrentMenuItem == FE_MENU_INFO ||
                                  (iglCurrentMenuItem == FE_MENU_NEAREST && option->itemKind != kNearestListShown);
        if (nothingBelow) {
            return KTX_SUCCESS;
        }
        bool taken = true;
        const KtxStatus result = fe_mainmenu::focusDown(db, &taken);
        // The menu is redrawn, with 0 as second argument, only when the sub-window took the focus.
        // A fatal result or a refusal is returned without touching the menu.
        return ktx_IsFatal(result) || !taken ? result : fe_UpdateMainMenuWin(bglIsPortFirstRow, 0);
    }
    // The menu closes with its sub-window.
    if (direction != kUp && direction != kLeft && direction != kRight) {
        return fe_CloseMainMenuWin(db);
    }
    // The close picks its window from iglCurrentMenuItem, so it has to run before the row or
    // column changes below; afterwards it could address the new item's window and leave the old
    // one open.
    KtxStatus result = fe_Chain([] { return fe_UpdateMainMenuWin(bglIsPortFirstRow, 0); },
                                [db] { return fe_CloseSubWinOnMainMenuWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (direction == kUp) {
        bglIsPortFirstRow = bglIsPortFirstRow == 0 ? 1 : 0;
    } else if (direction == kLeft) {
        // Columns run from 0 to 3: left from 0 gives 3, and right from 3 gives 0.
        iglPrivateMenuItem = iglPrivateMenuItem == 0 ? kColumns - 1 : iglPrivateMenuItem - 1;
    } else {
        iglPrivateMenuItem = iglPrivateMenuItem >= kColumns - 1 ? 0 : iglPrivateMenuItem + 1;
    }
    fe_UpdateCurrMenuItemOnMenuWin();
    // Opening reads iglCurrentMenuItem again, so it follows the update of the current item.
    return fe_Chain([] { return fe_UpdateMainMenuWin(bglIsPortFirstRow, 1); },
                    [db] { return fe_OpenSubWinOnMainMenuWin(db); });
}
