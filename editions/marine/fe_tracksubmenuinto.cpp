// The focus into the marine track sub-menu on "Save All", with the save
// window beside it.
#include "editions/marine/fe_tracksubmenu_marine.h"
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_GetIntoTrackSubMenuWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    using fe_track_marine::kRowSave;
    db->optEvent.dialogId = FE_DIALOG_TRACK_SUB_MENU;
    fe_track::iglTrackSubMenuRow = kRowSave;
    return fe_Chain([db] { return fe_ChageHilightOnTrackSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return setRow(&TrackSubMenuWD, 0, kRowSave); },
                    [] { return select(&TrackSubMenuWD, 0, true); }, [db] { return fe_OpenTrackSaveWin(db); });
}
