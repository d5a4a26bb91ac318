// The track sub-menu (dialog 82): "Graph", "Save All", "Delete"; the save
// window previews beside "Save All". Its close, hide, leave, highlight
// colours and the closing of the whole menu after a delete.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

int32_t fe_track::iglTrackSubMenuRow = fe_track::kRowGraph;

namespace {

using namespace fe_menuwin;

constexpr int32_t kList = 0;

} // namespace

int32_t fe_TrackSubMenuRow() { return fe_track::iglTrackSubMenuRow; }

KtxStatus fe_CloseTrackSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseSubWinsOnTrackSubMenuWin(db); },
                    [] { return select(&TrackSubMenuWD, kList, false); },
                    [] { return closeIfShown(&TrackSubMenuWD); });
}

KtxStatus fe_HideTrackSubMenuWin(FrontEndDBase*) { return hide(&TrackSubMenuWD); }

KtxStatus fe_ChageHilightOnTrackSubMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return highlight(&TrackSubMenuWD, kList, background, text);
}

KtxStatus fe_LeaveOptOnTrackSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    db->optEvent.dialogId = FE_DIALOG_TRACK_MENU;
    if (!shown(TrackSubMenuWD)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([db] { return fe_CloseSubWinsOnTrackSubMenuWin(db); },
                    [] { return select(&TrackSubMenuWD, kList, false); },
                    [db] { return fe_ChageHilightOnTrackMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_CloseAllOnTrackSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseTrackSubMenuWin(db); }, [db] { return leaveToChart(db); });
}
