// The window the highlighted row of the track sub-menu previews: the save
// window beside "Save All" (the marine edition replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_OpenSubWinsOnTrackSubMenuWin(FrontEndDBase* db)
{
    return fe_track::iglTrackSubMenuRow == fe_track::kRowSave ? fe_OpenTrackSaveWin(db) : KTX_SUCCESS;
}
