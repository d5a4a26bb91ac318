// The saved logs (dialog 111): the ".dat" files of the card's log directory
// by name, twelve a page; the recall of a log into the current one and the
// deletion of a log's file.
#include "frontend/features/fe_logwin.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/info/autolog.h"
#include "frontend/info/fe_gotoconfirm.h"

// Ties the shared saved-file list to the log files: one SavedList describes the windows,
// directory, extension and messages, and most functions here just pass it on. What is added for
// logs is the question before a recall replaces data, and the closing of the windows before a file
// is read or deleted. A recall or a deletion therefore ends at the chart and not in the list.
int32_t iglCurrLogOldLisItem = 0;

namespace {

using namespace fe_menuwin;

constexpr int32_t kMenuList = 0;

// Besides the file details, the list is given the log menu's dialog id and its hide and show
// functions.
fe_savedfiles::SavedList logList{&LogOldListWD,
                                 &LogOldListInfo,
                                 iglCurrLogOldLisItem,
                                 CFA_KIND_LOGS,
                                 CFA_DIR_LOGS,
                                 ".dat",
                                 FE_DIALOG_LOG_OLD,
                                 FE_WARNING_NO_LOG_FILES,
                                 FE_CONFIRM_LOGS,
                                 FE_DIALOG_LOG_MENU,
                                 fe_HideLogMenuWin,
                                 fe_ShowLogMenuWin};

} // namespace

bool bglLogOldListWinOpen() { return fe_savedfiles::isOpen(logList); }

const char* fe_SelectedLogFile() { return fe_savedfiles::selected(logList); }

KtxStatus fe_OpenLogOldListWin(FrontEndDBase* db) { return fe_savedfiles::open(logList, db); }
KtxStatus fe_CloseLogOldListWin(FrontEndDBase*) { return fe_savedfiles::close(logList); }

KtxStatus fe_CloseAllLogOldListWins(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseLogOldListWin(db); },
                    [db] { return leaveToChart(db); });
}

KtxStatus fe_GetIntoLogOldListWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_savedfiles::getInto(logList, db, false); },
                    [db] {
                        // The dialog id tells whether the list really took the focus. If it did
                        // not, the log menu keeps its selected row.
                        return db->optEvent.dialogId == FE_DIALOG_LOG_OLD ? select(&LogMenuWD, kMenuList, false)
                                                                           : KTX_SUCCESS;
                    });
}

KtxStatus fe_PrintPageOnLogOldListWin(FrontEndDBase*) { return fe_savedfiles::printPage(logList); }

KtxStatus fe_PrintRowOnLogOldListWin(int32_t row, uint16_t background, uint16_t text)
{
    return fe_savedfiles::printRowIn(logList, row, background, text);
}

KtxStatus fe_MoveOptOnLogOldListWin(FrontEndDBase*, FeOptEvent* option)
{
    return fe_savedfiles::move(logList, option->direction);
}
KtxStatus fe_SelectOptOnLogOldListWin(FrontEndDBase* db, FeOptEvent*) { return fe_savedfiles::select(logList, db); }
KtxStatus fe_LeaveOptOnLogOldListWin(FrontEndDBase* db, FeOptEvent*) { return fe_savedfiles::leave(logList, db); }

// Only raises the question; fe_DeleteOnLogOldListWin does the deleting.
KtxStatus fe_ClearOptOnLogOldListWin(FrontEndDBase*)
{
    return fe_savedfiles::askDelete(logList, FE_QUESTION_DELETE_LOG_FILE);
}

KtxStatus fe_RecallOldLog(FrontEndDBase* db)
{
    // An empty current log has nothing to lose, so the recall runs at once. Otherwise the question
    // is shown and nothing is read yet.
    return fe_LogIsEmpty(db) ? fe_RecallOnLogOldListWin(db) : fe_SetAlarmToShow(FE_QUESTION_REPLACE_LOG);
}

KtxStatus fe_RecallOnLogOldListWin(FrontEndDBase* db)
{
    // The name is copied before the windows close, so the read below does not depend on what the
    // list holds afterwards.
    const std::string name = fe_SelectedLogFile();
    const KtxStatus closed = fe_CloseAllLogOldListWins(db);
    if (ktx_IsFatal(closed)) {
        return closed;
    }
    const KtxStatus read = AutoLog_ReadLogData(db, name.c_str());
    // Success and fatal results go back unchanged; any other result is turned into a warning for
    // the user.
    if (ktx_IsFatal(read) || read == KTX_SUCCESS) {
        return read;
    }
    return fe_savedfiles::warnOf(read);
}

KtxStatus fe_DeleteOnLogOldListWin(FrontEndDBase* db)
{
    // The file is deleted after the list has closed, so logList has to keep its selection through
    // the closing.
    return fe_Chain([db] { return fe_CloseAllLogOldListWins(db); },
                    [] { return fe_savedfiles::deleteSelected(logList); });
}
