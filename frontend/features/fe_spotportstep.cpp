// The port and station step of the full search: in chart mode 2 the
// resort, park and hut icon lists in turn (kinds 13, 15, 16), then in spot
// modes 1 and 2 the ports popup, whose answer replaces what they found;
// without a find, in every chart mode, the tide and then the current
// stations.
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_dialog.h"
#include "platform/ktx_status.h"

KtxStatus fe_SUB_SearchPortStep(FrontEndDBase* db, int32_t* found)
{
    KtxStatus result = KTX_SUCCESS;
    if (db->chartMode == FE_CHART_MODE_LAND) {
        for (int32_t stage = 0; stage < FE_PORT_STAGES && !*found && !ktx_IsFatal(result); ++stage) {
            result = fe_SUB_SearchPorts(db, stage, found);
        }
        if (!ktx_IsFatal(result) && fe_SUB_SpotMode(db)) {
            result = fe_SUB_SearchPortsPopup(db, found);
        }
    }
    return ktx_IsFatal(result) || *found ? result : fe_SUB_SearchStations(db, found);
}
