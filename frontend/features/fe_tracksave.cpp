// The track save window (dialog 84): a free name proposed beside the
// sub-menu's "Save All", edited in place, a name already on the card asked
// about, then the track stored.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"

// Runs the window in which a track is named and saved, with the editing itself left to
// fe_savedfiles through the shared saveWindow object. Opening it proposes a name while the
// sub-menu keeps the keys; getting into it moves the keys and the highlight over. Select then
// either stores at once or raises the overwrite question, and the overwrite handler reads the name
// again and stores. Both ways end in closeAndStore.
bool bwkTrackSaveDownKey = false;

namespace {

using namespace fe_menuwin;

fe_savedfiles::SaveWindow saveWindow{&TrackSaveWD, &TrackSaveInfo, &TrackSaveHelpWD, &TrackSaveHelpInfo,
                                     CFA_KIND_TRACKS, fe_savedfiles::kNameChars, bwkTrackSaveDownKey};

// The windows closed and the menu left for the chart, then the store.
KtxStatus closeAndStore(FrontEndDBase* db, const std::string& name)
{
    // The name is the caller's own copy, taken before the window closes, so the store at the end
    // does not depend on the window. Closing the sub-menu closes the save window a second time
    // while "Save All" is the current row, so that close has to accept a window already closed.
    return fe_Chain([db] { return fe_CloseTrackSaveWin(db); }, [db] { return fe_CloseTrackSubMenuWin(db); },
                    [db] { return leaveToChart(db); }, [db, &name] { return fe_ProcessTrackStore(db, name.c_str()); });
}

} // namespace

bool bglIsTrackSaveWinOpen() { return fe_savedfiles::isOpen(saveWindow); }

const char* fe_TrackSaveName() { return saveWindow.name; }
int32_t fe_TrackSaveCursor() { return saveWindow.cursor; }

KtxStatus fe_OpenTrackSaveWin(FrontEndDBase*) { return fe_savedfiles::openProposed(saveWindow); }

KtxStatus fe_CloseTrackSaveWin(FrontEndDBase*) { return fe_savedfiles::close(saveWindow); }

KtxStatus fe_GetIntoTrackSaveWin(FrontEndDBase* db)
{
    // A window that is not open gets the same warning as a missing card. Returning here leaves the
    // dialog id and the colours with the sub-menu.
    if (!cardPresent() || !bglIsTrackSaveWinOpen()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    // From here key events belong to the save window; fe_LeaveOptOnTrackSaveWin sets the id back.
    // The sub-menu row takes the parent colours to show where the focus came from.
    db->optEvent.dialogId = FE_DIALOG_TRACK_SAVE;
    return fe_Chain([db] { return fe_ChageHilightOnTrackSubMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return fe_savedfiles::getInto(saveWindow); });
}

KtxStatus fe_MoveOptOnTrackSaveWin(FrontEndDBase*, FeOptEvent* option)
{
    return fe_savedfiles::move(saveWindow, option->direction);
}

KtxStatus fe_SelectOptOnTrackSaveWin(FrontEndDBase* db, FeOptEvent*)
{
    const std::string name = fe_savedfiles::nameOf(saveWindow);
    // An empty name does nothing and leaves the window open for editing, as it would otherwise
    // become a file called just ".trk".
    if (name.empty()) {
        return KTX_SUCCESS;
    }
    bool exists = false;
    const KtxStatus checked = fe_savedfiles::exists(CFA_KIND_TRACKS, name, &exists);
    if (ktx_IsFatal(checked)) {
        return checked;
    }
    return exists ? fe_SetAlarmToShow(FE_QUESTION_OVERWRITE_TRACK) : closeAndStore(db, name);
}

// Takes no name from the question that led here but reads it from saveWindow again, so the
// window's contents must stay unchanged while the question is shown.
KtxStatus fe_OverWriteAlarmOnTrackSaveWin(FrontEndDBase* db)
{
    const std::string name = fe_savedfiles::nameOf(saveWindow);
    return name.empty() ? KTX_SUCCESS : closeAndStore(db, name);
}

// Only deselects the window and does not close it, so it stays beside "Save All" as the preview,
// and the sub-menu row gets its focus colours back.
KtxStatus fe_LeaveOptOnTrackSaveWin(FrontEndDBase* db, FeOptEvent*)
{
    db->optEvent.dialogId = FE_DIALOG_TRACK_SUB_MENU;
    return fe_Chain([] { return fe_savedfiles::deselect(saveWindow); },
                    [db] { return fe_ChageHilightOnTrackSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}
