// The marine track sub-menu's moves: up and down between its two rows, the
// preview closed and opened; left and right on "Save All" into the save
// window.
#include "editions/marine/fe_tracksubmenu_marine.h"
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_MoveOptOnTrackSubMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    using namespace fe_menuwin;
    using fe_track::iglTrackSubMenuRow;
    using namespace fe_track_marine;
    switch (option->direction) {
    case kUp:
    case kDown: {
        const int32_t step = option->direction == kDown ? 1 : kSubMenuRows - 1;
        return fe_Chain([db] { return fe_CloseSubWinsOnTrackSubMenuWin(db); },
                        [step] {
                            iglTrackSubMenuRow = (iglTrackSubMenuRow + step) % kSubMenuRows;
                            return setRow(&TrackSubMenuWD, 0, iglTrackSubMenuRow);
                        },
                        [db] { return fe_OpenSubWinsOnTrackSubMenuWin(db); });
    }
    case kLeft:
    case kRight: return iglTrackSubMenuRow == kRowSave ? fe_GetIntoTrackSaveWin(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}
