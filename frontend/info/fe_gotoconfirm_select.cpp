// The confirmation's select key: the chosen action through the functions of
// the list that opened it.
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_gotoconfirm_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_menu_calls.h"

#include "frontend/core/fe_navplan.h"

using namespace fe_gotoconfirm;

KtxStatus fe_SelectOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const bool first = SelectedItem == 0;
    switch (CurrWin) {
    case FE_CONFIRM_MARKERS:
        return first ? fe_Chain([db] { return leaveFromMarkers(db, true); },
                                [db] { return fe_GotoOnMarkerCurrentListWin(db); })
                     : fe_Chain([db] { return leaveFromMarkers(db, false); },
                                [db] { return fe_DeleteOnMarkerCurrentListWin(db); });
    case FE_CONFIRM_ROUTE_LEGS:
        return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); },
                        [db, first] { return first ? fe_GotoSelectedWP(db) : fe_ClearOptOnRouteCurrenListWin(db); });
    // The saved-file lists close this window with their own.
    case FE_CONFIRM_MARKER_GROUPS:
        return first ? fe_RecallSelectedMarkerGroup(db) : fe_ClearOptOnMarkerOldListWin(db);
    case FE_CONFIRM_ROUTES: return first ? fe_RecallSelectedRoute(db) : fe_ClearOptOnRouteOldListWin(db);
    case FE_CONFIRM_TRACKS: return first ? fe_RecallSelectedTrack(db) : fe_ClearOptOnTrackOldListWin(db);
    case FE_CONFIRM_LOGS: return first ? fe_RecallOldLog(db) : fe_ClearOptOnLogOldListWin(db);
    default: return KTX_SUCCESS;
    }
}
