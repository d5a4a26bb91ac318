// The focus into the track sub-menu on "Graph" (the marine edition
// replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_GetIntoTrackSubMenuWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    db->optEvent.dialogId = FE_DIALOG_TRACK_SUB_MENU;
    fe_track::iglTrackSubMenuRow = fe_track::kRowGraph;
    return fe_Chain([db] { return fe_ChageHilightOnTrackSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return setRow(&TrackSubMenuWD, 0, fe_track::kRowGraph); },
                    [] { return select(&TrackSubMenuWD, 0, true); });
}
