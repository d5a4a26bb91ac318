// The track sub-menu's select: "Graph" into the track graph, "Save All"
// into the save window, "Delete" asks (the marine edition replaces this
// file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"

KtxStatus fe_SelectOptOnTrackSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    switch (fe_track::iglTrackSubMenuRow) {
    case fe_track::kRowGraph: return fe_GetIntoTrackGraphWin(db);
    case fe_track::kRowSave: return fe_GetIntoTrackSaveWin(db);
    default:
        return fe_SetAlarmToShow(fe_menuwin::trackPresent() ? FE_WARNING_DELETE_TRACK : FE_WARNING_NO_TRACK);
    }
}
