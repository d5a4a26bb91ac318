// Goto from the current markers list: the chosen marker becomes the newest
// of the recently visited ones (the home marker on the first row stays out
// of them) and the view jumps to it in PLAN.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_route.h"

#include "backend/rtm.h"

namespace {

using namespace fe_markerinfo;

// The marker becomes entry 0 of the recently visited list.
void visit(uint8_t* info, uint32_t marker)
{
    const int32_t n = recentCount(info);
    int32_t k = 0;
    while (k < n && recent(info, k) != marker) {
        ++k;
    }
    if (k == n) {
        k = n < FE_MARKER_RECENT ? n : FE_MARKER_RECENT - 1;
        setRecentCount(info, n < FE_MARKER_RECENT ? n + 1 : n);
    }
    for (int32_t j = k; j > 0; --j) {
        setRecent(info, j, recent(info, j - 1));
    }
    setRecent(info, 0, marker);
}

} // namespace

KtxStatus fe_GotoOnMarkerCurrentListWin(FrontEndDBase* db)
{
    db->markerSearchRestart = db->waypointSearchRestart = db->legSearchRestart = 1;
    uint8_t* info = of(db);
    const int32_t i = fe_MarkerCurrentListPage() * FE_MARKER_LIST_ROWS + fe_MarkerCurrentListRow();
    const uint32_t marker = fe_MarkerOfCurrentListRow(db, i);
    if (marker == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    if (!(i == 0 && home(info) != RTM_NO_HANDLE)) {
        visit(info, marker);
    }
    // Reached after the menu was left for PLAN: the jump leaves it itself.
    if (db->status == FE_ST_PLAN) {
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
    }
    NvMeterPos at{};
    KtxStatus result = fe_Chain([info] { return fe_SUB_UpdateRecentPositions(info); },
                                [&] { return rtm_SHPH_GetPosition(fe_MarkerPage(), marker, &at); },
                                [&] { return fe_SUB_JumpToSelectedPoint(db, at.x, at.y); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    if (db->routeEditPhase != FE_PHASE_APPEND) {
        db->routeEditPhase = FE_PHASE_NONE;
    }
    return fe_marker::backUpMarkersAndSettings();
}
