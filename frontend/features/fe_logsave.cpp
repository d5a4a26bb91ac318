// The log save window (dialog 110) beside the sub-menu's "Save": a free
// name proposed and edited in place, a name already on the card asked
// about, then the current log written as NAME.dat.
#include "frontend/features/fe_logwin.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/info/autolog.h"

#include <string>

// Stores the current log under a name edited in a small window, with the editing itself left to
// the shared saved-file code. The window opens with a proposed name, is entered from the sub-menu,
// and selecting looks the name up on the card. A free name is stored at once, while a taken one
// raises a question and waits for fe_OverWriteAlarmOnLogSaveWin. On both ways the windows close
// before the file is written.
bool bwkLogSaveDownKey = false;

namespace {

using namespace fe_menuwin;

// The help window is the track save's, so the two save windows share one descriptor and one window
// object.
fe_savedfiles::SaveWindow saveWindow{&LogSaveWD, &LogSaveInfo, &TrackSaveHelpWD, &TrackSaveHelpInfo, CFA_KIND_LOGS,
                                     fe_savedfiles::kNameChars, bwkLogSaveDownKey};

// The name must be the caller's own copy, as it is used after the save window has closed.
KtxStatus closeAndStore(FrontEndDBase* db, const std::string& name)
{
    return fe_Chain([db] { return fe_CloseAllOnLogSaveWin(db); },
                    [db, &name] { return fe_ProcessLogStore(db, name.c_str()); });
}

} // namespace

bool bglIsLogSaveWinOpen() { return fe_savedfiles::isOpen(saveWindow); }

const char* fe_LogSaveName() { return saveWindow.name; }

KtxStatus fe_OpenLogSaveWin(FrontEndDBase*) { return fe_savedfiles::openProposed(saveWindow); }
KtxStatus fe_CloseLogSaveWin(FrontEndDBase*) { return fe_savedfiles::close(saveWindow); }

KtxStatus fe_GetIntoLogSaveWin(FrontEndDBase* db)
{
    // Entering needs the window already open as the sub-menu's preview; a closed window gives the
    // same warning as a missing card.
    if (!cardPresent() || !bglIsLogSaveWinOpen()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    db->optEvent.dialogId = FE_DIALOG_LOG_SAVE;
    return fe_Chain([db] { return fe_ChageHilightOnLogSubMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return fe_savedfiles::getInto(saveWindow); });
}

KtxStatus fe_MoveOptOnLogSaveWin(FrontEndDBase*, FeOptEvent* option)
{
    return fe_savedfiles::move(saveWindow, option->direction);
}

KtxStatus fe_CheckFileNameOnLogSaveWin(const char* name, int32_t* exists)
{
    bool found = false;
    // The output is written even when the lookup fails, so the result has to be tested before the
    // output is used.
    const KtxStatus result = fe_savedfiles::exists(CFA_KIND_LOGS, name, &found);
    *exists = found ? 1 : 0;
    return result;
}

KtxStatus fe_SelectOptOnLogSaveWin(FrontEndDBase* db, FeOptEvent*)
{
    const std::string name = fe_savedfiles::nameOf(saveWindow);
    // An empty name is ignored and the window stays open for editing.
    if (name.empty()) {
        return KTX_SUCCESS;
    }
    int32_t exists = 0;
    const KtxStatus checked = fe_CheckFileNameOnLogSaveWin(name.c_str(), &exists);
    if (ktx_IsFatal(checked)) {
        return checked;
    }
    // The question leaves the window open, which lets the name be read from it again later.
    return exists ? fe_SetAlarmToShow(FE_QUESTION_OVERWRITE_LOG) : closeAndStore(db, name);
}

KtxStatus fe_OverWriteAlarmOnLogSaveWin(FrontEndDBase* db)
{
    const std::string name = fe_savedfiles::nameOf(saveWindow);
    return name.empty() ? KTX_SUCCESS : closeAndStore(db, name);
}

KtxStatus fe_LeaveOptOnLogSaveWin(FrontEndDBase* db, FeOptEvent*)
{
    db->optEvent.dialogId = FE_DIALOG_LOG_SUB_MENU;
    // The window is deselected and not closed, because the sub-menu is still on the row it belongs
    // to.
    return fe_Chain([] { return fe_savedfiles::deselect(saveWindow); },
                    [db] { return fe_ChageHilightOnLogSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_CloseAllOnLogSaveWin(FrontEndDBase* db)
{
    // Closing the sub-menu closes the save window once more, so that call has to bear being
    // repeated.
    return fe_Chain([db] { return fe_CloseLogSaveWin(db); }, [db] { return fe_CloseAllOnLogSubMenuWin(db); });
}

KtxStatus fe_ProcessLogStore(FrontEndDBase* db, const char* name)
{
    // Neither way of storing tests for the card itself, so it is done here, just before writing.
    if (!cardPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    const KtxStatus written = AutoLog_WriteLogData(db, name);
    if (ktx_IsFatal(written)) {
        return written;
    }
    // Every outcome that is not fatal ends in a message, success included. A full card has its
    // own; the remaining results count as a file failure.
    const int32_t warning = written == KTX_SUCCESS      ? FE_WARNING_LOG_STORED
                            : written == AL_CARD_FULL ? FE_WARNING_CARD_FULL
                                                        : FE_WARNING_CARD_FILE_FAILURE;
    return fe_SetAlarmToShow(warning);
}
