// Goto from the current markers list: the chosen marker becomes the newest
// of the recently visited ones and the view jumps to it in PLAN (the marine
// edition makes it the goto target and replaces this file).
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"

#include "backend/rtm.h"

KtxStatus fe_GotoOnMarkerCurrentListWin(FrontEndDBase* db)
{
    uint32_t marker = RTM_NO_HANDLE;
    NvMeterPos at{};
    KtxStatus result = fe_marker::visitCurrentListMarker(db, &marker, &at);
    if (ktx_IsFatal(result) || marker == RTM_NO_HANDLE) {
        return result;
    }
    // Reached after the menu was left for PLAN: the jump leaves it itself.
    if (db->status == FE_ST_PLAN) {
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
    }
    result = fe_SUB_JumpToSelectedPoint(db, at.x, at.y);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    return fe_marker::afterMarkerGoto(db);
}
