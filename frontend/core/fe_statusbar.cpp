// The fix status bar: when it is wanted, its message, and opening and
// closing it with the windows over the chart moved out of its way.
#include "frontend/core/fe_statusbar.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kMovableWindows = 3;
// moveWindows starts with this value in dialog; if it is still there at the end, there is no
// dialog to open again.
constexpr int32_t kNoDialog = 1;
// Indexed by message type, so FE_BAR_NO_INPUT (2) shows code 85. Entry 0 is unused because types
// start at FE_BAR_EMPTY, which is 1.
constexpr int32_t kMessageCodes[] = {0, 99, 85, 81, 82};

// Data-window kinds and dialogs under which the bar is left as it is.
bool keepsBar(int32_t kind)
{
    switch (kind) {
    case 5:
    case 7:
    case 13:
    case 16:
    case 17:
    case 18:
    case 19:
    case 28:
    case 29:
        return true;
    default:
        return false;
    }
}

bool detailsShown()
{
    const int32_t state = Details_GetState();
    return state == 3 || state == 4;
}

// Moves the windows over the chart by dy and the chart area with them.
void moveWindows(FrontEndDBase* db, int32_t dy, bool closeDialogFirst)
{
    // Unfilled entries stay null and are skipped by the loop below.
    WD* windows[kMovableWindows] = {};
    const KtxStatus collected = db->status == FE_ST_DIALOG ? fd_GetWidgetOnDialog(db, windows, kMovableWindows)
                                                           : fd_CurrDataWindowWidget(db, windows, kMovableWindows);
    const bool any = !ktx_IsFatal(collected) && windows[0];
    int32_t dialog = kNoDialog, flag = 0;
    // Opening the bar closes the dialog even if no window has to move; closing the bar does so
    // only when there is one.
    if (closeDialogFirst || any) {
        fd_CloseDialogOverMovableWin(db, &dialog, &flag);
    }
    for (WD* window : windows) {
        const WinInitInfo* info = window ? fe_WindowDescriptor(window) : nullptr;
        if (!info) {
            continue;
        }
        // Each window is closed and opened again at its descriptor's y, plus 25 when the bar
        // opens. The position is taken from the descriptor each time, so repeated moves do not add
        // up.
        fe_WD_CloseWin(window, -1, -1);
        // Back at the descriptor's place when the bar closes.
        fe_WD_OpenWin(window, info->windowInit->x, info->windowInit->y + (dy > 0 ? dy : 0));
    }
    fe_ShuttleRescaling(db, dy > 0 ? FE_STATUS_BAR_HEIGHT : 0, 0);
    if (dy > 0) {
        // Only opening sets the flag here; fe_SUB_CloseStatusBar clears it itself before calling.
        db->statusBarOpen = 1;
        fe_WD_OpenWin(&FixStatusBarWD, 0, 0);
    }
    // The dialog comes back last, after the windows under it and the bar have been opened.
    if (dialog != kNoDialog) {
        fd_OpenDialogOverMovableWin(db, dialog, flag);
    }
}

} // namespace

KtxStatus fe_StatusBarInit(FrontEndDBase* db)
{
    db->statusBarOpen = 0;
    db->statusBarMessage = FE_BAR_EMPTY;
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_ShowStatusBarMessage(FrontEndDBase* db, int32_t type)
{
    // An unchanged type is not drawn again, and one outside 1 to 4 would index past kMessageCodes,
    // so both return early.
    if (type == db->statusBarMessage || type < FE_BAR_EMPTY || type > FE_BAR_INVALID_FIX) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = WN_LLSetLangCode(&FixStatusBarWD, 0, kMessageCodes[type], &scrfull);
    // The type is stored whatever the result of the call.
    db->statusBarMessage = type;
    return result;
}

KtxStatus fe_SUB_OpenStatusBar(FrontEndDBase* db)
{
    if (db->statusBarOpen) {
        return KTX_SUCCESS;
    }
    moveWindows(db, FE_STATUS_BAR_HEIGHT, true);
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_CloseStatusBar(FrontEndDBase* db)
{
    if (!db->statusBarOpen) {
        return KTX_SUCCESS;
    }
    // The bar goes first, so that the windows return to a free place.
    fe_WD_CloseWin(&FixStatusBarWD, -1, -1);
    db->statusBarOpen = 0;
    moveWindows(db, -FE_STATUS_BAR_HEIGHT, false);
    return KTX_SUCCESS;
}

KtxStatus fe_FixStatusBarUpdate(FrontEndDBase* db)
{
    switch (db->status) {
    case FE_ST_PLAN:
    case FE_ST_NAV:
        if (detailsShown() || keepsBar(db->currentWindowId)) {
            return KTX_SUCCESS;
        }
        break;
    case FE_ST_DIALOG:
        if (db->optEvent.dialogId == 39 || db->optEvent.dialogId == 107) {
            return KTX_SUCCESS;
        }
        break;
    case FE_ST_CALIB:
        break;
    default:
        // In any other status the bar stays as it is, open or closed.
        return KTX_SUCCESS;
    }
    int32_t type = 0;
    // Lost input is tested first, so it wins over whatever fix status is still stored.
    if (db->inputStatus == FE_INPUT_LOST) {
        type = FE_BAR_NO_INPUT;
    } else if (db->fixStatus == FE_FIX_INITIAL || db->fixStatus == FE_FIX_NONE) {
        type = FE_BAR_NO_FIX;
    } else if (db->fixStatus == FE_FIX_OK_NO_TIME) {
        type = FE_BAR_INVALID_FIX;
    } else if (db->fixStatus == FE_FIX_OK) {
        // A good fix empties the message before closing, so the next warning differs from the
        // stored type and is drawn.
        const KtxStatus shown = fe_SUB_ShowStatusBarMessage(db, FE_BAR_EMPTY);
        fe_SUB_CloseStatusBar(db);
        return shown;
    } else {
        return KTX_SUCCESS;
    }
    // If the bar is already open, this does nothing and only the text changes.
    fe_SUB_OpenStatusBar(db);
    return fe_SUB_ShowStatusBarMessage(db, type);
}

KtxStatus fe_FixStatusBarRefresh(FrontEndDBase* db)
{
    // Closing first makes fe_FixStatusBarUpdate decide afresh and move the windows that are
    // current now. Where the update returns early, the bar stays closed.
    const KtxStatus shown = fe_SUB_ShowStatusBarMessage(db, FE_BAR_EMPTY);
    fe_SUB_CloseStatusBar(db);
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    return fe_FixStatusBarUpdate(db);
}
