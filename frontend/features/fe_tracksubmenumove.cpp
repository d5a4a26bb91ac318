// The track sub-menu's moves: up and down through the ring of rows, the
// preview closed and opened; left and right on "Save All" into the save
// window (the marine edition replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_MoveOptOnTrackSubMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    using namespace fe_menuwin;
    using fe_track::iglTrackSubMenuRow;
    switch (option->direction) {
    case kUp:
    case kDown: {
        const int32_t step = option->direction == kDown ? 1 : fe_track::kSubMenuRows - 1;
        return fe_Chain([db] { return fe_CloseSubWinsOnTrackSubMenuWin(db); },
                        [step] {
                            iglTrackSubMenuRow = (iglTrackSubMenuRow + step) % fe_track::kSubMenuRows;
                            return setRow(&TrackSubMenuWD, 0, iglTrackSubMenuRow);
                        },
                        [db] { return fe_OpenSubWinsOnTrackSubMenuWin(db); });
    }
    case kLeft:
    case kRight: return iglTrackSubMenuRow == fe_track::kRowSave ? fe_GetIntoTrackSaveWin(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}
