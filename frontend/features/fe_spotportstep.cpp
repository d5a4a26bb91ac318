// The port step of the full search: the resort, park and hut icon lists in
// turn (kinds 13, 15, 16); in spot modes 1 and 2 the ports popup's answer
// then replaces what they found.
#include "frontend/features/fe_spot.h"

#include "platform/ktx_status.h"

KtxStatus fe_SUB_SearchPortStep(FrontEndDBase* db, int32_t* found)
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t stage = 0; stage < FE_PORT_STAGES && !*found && !ktx_IsFatal(result); ++stage) {
        result = fe_SUB_SearchPorts(db, stage, found);
    }
    if (!ktx_IsFatal(result) && fe_SUB_SpotMode(db)) {
        result = fe_SUB_SearchPortsPopup(db, found);
    }
    return result;
}
