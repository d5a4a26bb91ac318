// The window of the highlighted row closed: the saved tracks for "Graph",
// the save window for "Save All" (the marine edition replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_CloseSubWinsOnTrackSubMenuWin(FrontEndDBase* db)
{
    switch (fe_track::iglTrackSubMenuRow) {
    case fe_track::kRowGraph: return fe_CloseTrackOldListWin(db);
    case fe_track::kRowSave: return fe_CloseTrackSaveWin(db);
    default: return KTX_SUCCESS;
    }
}
