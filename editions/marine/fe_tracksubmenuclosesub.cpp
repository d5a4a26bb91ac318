// The preview of the marine track sub-menu's row closed: the save window
// for "Save All", nothing for "Delete", the saved tracks otherwise.
#include "editions/marine/fe_tracksubmenu_marine.h"
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_CloseSubWinsOnTrackSubMenuWin(FrontEndDBase* db)
{
    switch (fe_track::iglTrackSubMenuRow) {
    case fe_track_marine::kRowSave: return fe_CloseTrackSaveWin(db);
    case fe_track_marine::kRowDelete: return KTX_SUCCESS;
    default: return fe_CloseTrackOldListWin(db);
    }
}
