// The saved tracks (dialog 83): the ".trk" files of the card's tracks
// directory by name, twelve a page; the recall of a track in place of the
// one in memory and the deletion of a track's file.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_gotoconfirm.h"

// Puts the saved-track windows on top of the shared fe_savedfiles code. The trackList object ties
// that code to the track windows, the ".trk" files and the dialog to return to, and the key
// handlers pass it on with little of their own. Clearing a row only raises a question; the
// deletion itself is a separate function. Recalling checks the tracking state and the track in
// memory before it starts the real recall.
int32_t iglCurrTrackOldLisItem = 0;

namespace {

using namespace fe_menuwin;

fe_savedfiles::SavedList trackList{&TrackOldListWD,
                                   &TrackOldListInfo,
                                   iglCurrTrackOldLisItem,
                                   CFA_KIND_TRACKS,
                                   CFA_DIR_TRACKS,
                                   ".trk",
                                   FE_DIALOG_TRACK_OLD,
                                   FE_WARNING_NO_TRACK_FILES,
                                   FE_CONFIRM_TRACKS,
                                   FE_DIALOG_TRACK_MENU,
                                   fe_HideTrackMenuWin,
                                   fe_ShowTrackMenuWin};

} // namespace

bool bglTrackOldListWinOpen() { return fe_savedfiles::isOpen(trackList); }

const char* fe_SelectedTrackFile() { return fe_savedfiles::selected(trackList); }

KtxStatus fe_OpenTrackOldListWin(FrontEndDBase* db) { return fe_savedfiles::open(trackList, db); }
KtxStatus fe_CloseTrackOldListWin(FrontEndDBase*) { return fe_savedfiles::close(trackList); }
KtxStatus fe_GetIntoTrackOldListWin(FrontEndDBase* db) { return fe_savedfiles::getInto(trackList, db, true); }

KtxStatus fe_MoveOptOnTrackOldListWin(FrontEndDBase*, FeOptEvent* option)
{
    // Of the event only the direction is used; the current row is kept by the shared list code.
    return fe_savedfiles::move(trackList, option->direction);
}
KtxStatus fe_SelectOptOnTrackOldListWin(FrontEndDBase* db, FeOptEvent*) { return fe_savedfiles::select(trackList, db); }
KtxStatus fe_LeaveOptOnTrackOldListWin(FrontEndDBase* db, FeOptEvent*) { return fe_savedfiles::leave(trackList, db); }

KtxStatus fe_ClearOptOnTrackOldListWin(FrontEndDBase*)
{
    return fe_savedfiles::askDelete(trackList, FE_QUESTION_DELETE_TRACK_FILE);
}

// Works as a gate in front of fe_RecallOnTrackOldListWin, which takes the drawn track off and
// replaces the one in memory. The replace question is raised only when a track is present; with
// none, the recall runs at once.
KtxStatus fe_RecallSelectedTrack(FrontEndDBase* db)
{
    // A pending start blocks the recall just as running recording does, because it too would go on
    // to write into the track being replaced.
    const int32_t state = pc_GetInt(db->settings, PC_TRACKING);
    if (state == FE_TRACKING_ON || state == FE_TRACKING_PENDING) {
        return fe_SetAlarmToShow(FE_WARNING_STOP_TRACKING);
    }
    return trackPresent() ? fe_SetAlarmToShow(FE_QUESTION_REPLACE_TRACK) : fe_RecallOnTrackOldListWin(db);
}

KtxStatus fe_DeleteOnTrackOldListWin(FrontEndDBase* db)
{
    // The order matters: the confirm window goes first, then the list, then the menu is left for
    // the chart, and the file is deleted last. The deletion therefore works from what trackList
    // still holds after its window is closed, so closing must not lose the selected name.
    return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseTrackOldListWin(db); },
                    [db] { return leaveToChart(db); }, [] { return fe_savedfiles::deleteSelected(trackList); });
}
