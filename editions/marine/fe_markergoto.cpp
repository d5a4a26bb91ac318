// Goto from the current markers list in the marine edition: the chosen
// marker becomes the newest of the recently visited ones and the goto
// target (kind 3), the front end's status left to the goto; the cursor is
// not moved.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_route.h"

#include "backend/rtm.h"

KtxStatus fe_GotoOnMarkerCurrentListWin(FrontEndDBase* db)
{
    uint32_t marker = RTM_NO_HANDLE;
    NvMeterPos at{};
    KtxStatus result = fe_marker::visitCurrentListMarker(db, &marker, &at);
    if (ktx_IsFatal(result) || marker == RTM_NO_HANDLE) {
        return result;
    }
    result = fe_GotoSelectedPoint(db, FE_RM_KIND_MARKER, &at);
    return ktx_IsFatal(result) ? result : fe_marker::afterMarkerGoto(db);
}
