// The track sub-menu opened beside the track menu without a selection, at
// its descriptor's place, on row 0.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_OpenTrackSubMenuWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    fe_track::iglTrackSubMenuRow = fe_track::kRowGraph;
    return fe_Chain([] { return setRow(&TrackSubMenuWD, 0, fe_track::kRowGraph); },
                    [] { return select(&TrackSubMenuWD, 0, false); },
                    [db] { return fe_ChageHilightOnTrackSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return closeIfShown(&TrackSubMenuWD); },
                    [] { return openAtItsPlace(&TrackSubMenuWD, TrackSubMenuInfo); });
}
