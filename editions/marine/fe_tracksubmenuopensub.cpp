// The window the marine track sub-menu's row previews: the save window
// beside "Save All".
#include "editions/marine/fe_tracksubmenu_marine.h"
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_OpenSubWinsOnTrackSubMenuWin(FrontEndDBase* db)
{
    return fe_track::iglTrackSubMenuRow == fe_track_marine::kRowSave ? fe_OpenTrackSaveWin(db) : KTX_SUCCESS;
}
