// What goto from the current markers list does in every edition: the
// chosen marker becomes the newest of the recently visited ones (the home
// marker on the first row stays out of them), and its position is read.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"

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

KtxStatus fe_marker::visitCurrentListMarker(FrontEndDBase* db, uint32_t* marker, NvMeterPos* at)
{
    db->markerSearchRestart = db->waypointSearchRestart = db->legSearchRestart = 1;
    uint8_t* info = of(db);
    const int32_t i = fe_MarkerCurrentListPage() * FE_MARKER_LIST_ROWS + fe_MarkerCurrentListRow();
    *marker = fe_MarkerOfCurrentListRow(db, i);
    if (*marker == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    if (!(i == 0 && home(info) != RTM_NO_HANDLE)) {
        visit(info, *marker);
    }
    return fe_Chain([info] { return fe_SUB_UpdateRecentPositions(info); },
                    [&] { return rtm_SHPH_GetPosition(fe_MarkerPage(), *marker, at); });
}

KtxStatus fe_marker::afterMarkerGoto(FrontEndDBase* db)
{
    if (db->routeEditPhase != FE_PHASE_APPEND) {
        db->routeEditPhase = FE_PHASE_NONE;
    }
    return backUpMarkersAndSettings();
}
