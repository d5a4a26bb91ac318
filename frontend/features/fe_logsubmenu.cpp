// The log sub-menu (dialog 112): "View" into the daily log, "Save" with the
// save window previewed beside it, "Delete" of the current log.
#include "frontend/features/fe_logwin.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/autolog.h"
#include "frontend/info/wm_dailylog.h"

namespace {

using namespace fe_menuwin;

// Works a three-row list for the current log, where only the middle row has a window opened beside
// it. The row number is the shared state: opening and entering reset it, moving changes it, and
// previewing, selecting and going sideways depend on it. Entering and leaving also set the dialog
// id, which hands the focus between this list and the log menu. With an empty log, moves are
// refused on the first row, which keeps the focus there.
constexpr int32_t kList = 0;
constexpr int32_t kView = 0, kSave = 1, kDelete = 2, kRows = 3;

int32_t iglLogSubMenuRow = kView;

} // namespace

int32_t fe_LogSubMenuRow() { return iglLogSubMenuRow; }

int32_t fe_LogIsEmpty(const FrontEndDBase* db)
{
    // A start date below 1.0 marks the log as empty: 0.0 gives 1 and 1.0 gives 0. The recall of a
    // saved log uses the same test to decide whether to ask.
    return pc_GetDouble(db->settings, PC_DAILY_LOG + DLOG_START_DATE) < 1.0 ? 1 : 0;
}

KtxStatus fe_OpenLogSubMenuWin(FrontEndDBase*)
{
    iglLogSubMenuRow = kView;
    // The colours are reset because entering the save window leaves the parent ones on the list.
    return fe_Chain([] { return setRow(&LogSubMenuWD, kList, kView); }, [] { return select(&LogSubMenuWD, kList, false); },
                    [] { return highlight(&LogSubMenuWD, kList, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return closeIfShown(&LogSubMenuWD); },
                    [] { return openAtItsPlace(&LogSubMenuWD, LogSubMenuInfo); });
}

KtxStatus fe_CloseLogSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseSubWinsOnLogSubMenuWin(db); }, [] { return select(&LogSubMenuWD, kList, false); },
                    [] { return closeIfShown(&LogSubMenuWD); });
}

KtxStatus fe_ShowLogSubMenuWin(FrontEndDBase*) { return show(&LogSubMenuWD); }
KtxStatus fe_HideLogSubMenuWin(FrontEndDBase*) { return hide(&LogSubMenuWD); }

KtxStatus fe_GetIntoLogSubMenuWin(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_LOG_SUB_MENU;
    iglLogSubMenuRow = kView;
    // No preview has to be opened here, since the first row has none.
    return fe_Chain([db] { return fe_ChageHilightOnLogSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return setRow(&LogSubMenuWD, kList, kView); }, [] { return select(&LogSubMenuWD, kList, true); });
}

KtxStatus fe_OpenSubWinsOnLogSubMenuWin(FrontEndDBase* db)
{
    return iglLogSubMenuRow == kSave ? fe_OpenLogSaveWin(db) : KTX_SUCCESS;
}

// Does not look at the row, so it can be called from any of them.
KtxStatus fe_CloseSubWinsOnLogSubMenuWin(FrontEndDBase* db) { return fe_CloseLogSaveWin(db); }

KtxStatus fe_ChageHilightOnLogSubMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return highlight(&LogSubMenuWD, kList, background, text);
}

KtxStatus fe_MoveOptOnLogSubMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    switch (option->direction) {
    case kUp:
    case kDown: {
        // Testing the first row is enough, because entering starts there.
        if (iglLogSubMenuRow == kView && fe_LogIsEmpty(db)) {
            return fe_SetAlarmToShow(FE_WARNING_NO_LOG_DATA);
        }
        // Up is a step of 2 and not -1, which keeps the remainder from going negative: from row 0,
        // (0 + 2) % 3 gives 2. Down from row 2 gives (2 + 1) % 3, which is 0.
        const int32_t step = option->direction == kDown ? 1 : kRows - 1;
        // The row changes between closing and opening, because the last step reads it to decide
        // whether the save window appears.
        return fe_Chain([db] { return fe_CloseSubWinsOnLogSubMenuWin(db); },
                        [step] {
                            iglLogSubMenuRow = (iglLogSubMenuRow + step) % kRows;
                            return setRow(&LogSubMenuWD, kList, iglLogSubMenuRow);
                        },
                        [db] { return fe_OpenSubWinsOnLogSubMenuWin(db); });
    }
    case kLeft:
    // Only the save row has a window to go into; on the other rows these keys do nothing.
    case kRight: return iglLogSubMenuRow == kSave ? fe_GetIntoLogSaveWin(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_SelectOptOnLogSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    // The save row does nothing here, as it is entered with left or right. Deleting only asks;
    // fe_ProcessLogDelete does the clearing.
    switch (iglLogSubMenuRow) {
    case kView: return fe_GetIntoDailyLogDialog(db);
    case kDelete: return fe_SetAlarmToShow(FE_QUESTION_DELETE_LOG);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_LeaveOptOnLogSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    // The focus goes back to the log menu even when this window is not shown.
    db->optEvent.dialogId = FE_DIALOG_LOG_MENU;
    if (!shown(LogSubMenuWD)) {
        return KTX_SUCCESS;
    }
    // The window itself stays open, since it is still the preview of the log menu's first row.
    // Only the save window beside it closes.
    return fe_Chain([db] { return fe_CloseSubWinsOnLogSubMenuWin(db); }, [] { return select(&LogSubMenuWD, kList, false); },
                    [db] { return fe_ChageHilightOnLogMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_CloseAllOnLogSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseLogSubMenuWin(db); }, [db] { return leaveToChart(db); });
}

KtxStatus fe_ProcessLogDelete(FrontEndDBase* db)
{
    // The record in the settings and the logger are both cleared before the daily log window is
    // updated, so the update follows the change.
    fe_SUB_InitLogData(db->settings + PC_DAILY_LOG);
    AutoLog_Reset();
    return fe_Chain([db] { return wm_UpdateDailyLogWindow(db, 1); }, [db] { return fe_CloseAllOnLogSubMenuWin(db); });
}
