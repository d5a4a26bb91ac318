// Leaving the guide for another entry of the port list: the chart jumps
// to it at the same range.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_goto.h"

KtxStatus psg_GotoSelectedPort(FrontEndDBase* db, PortCode code)
{
    BPContext* ctx = &db->portServicesContext;
    char name[BP_NAME_KEY_CHARS + 1] = "";
    NvMeterPos position{};
    KtxStatus result = bp_GetPortName(ctx, code, name, sizeof name);
    if (result == KTX_SUCCESS) {
        result = bp_GetPortCoord(ctx, code, &position);
    }
    // An entry the directory cannot place is not jumped to.
    if (result != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    result = psg_CloseRIDUDAMenu(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_SUB_JumpToSelectedPoint(db, position.x, position.y);
    db->status = FE_ST_PLAN;
    return result;
}
