// Another port of the guide's list: the guide closes and a goto to the
// port starts.
#include "frontend/psg/psg_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_route.h"

namespace {

constexpr int32_t kNameChars = 10;

} // namespace

KtxStatus psg_GotoSelectedPort(FrontEndDBase* db, PortCode code)
{
    BPContext* ctx = &db->portServicesContext;
    char name[kNameChars + 1] = "";
    KtxStatus result = bp_GetPortName(ctx, code, name, sizeof name);
    if (ktx_IsFatal(result)) {
        return result;
    }
    NvMeterPos position{};
    result = bp_GetPortCoord(ctx, code, &position);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A port the directory cannot place is not gone to.
    if (result != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    result = psg_CloseRIDUDAMenu(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_GotoSelectedPoint(db, FE_RM_KIND_OTHER, &position);
}
