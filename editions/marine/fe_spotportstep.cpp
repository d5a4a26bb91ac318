// The marine port and station step of the full search, in every chart
// mode: the on-screen port list while the loaded charts carry a port
// directory, then in spot modes 1 and 2 the ports popup; a port or a popup
// name ends the search, else the tide and then the current stations.
#include "frontend/features/fe_spot.h"

#include "platform/ktx_status.h"

namespace {

constexpr int32_t kPortDataPresent = 2;

} // namespace

KtxStatus fe_SUB_SearchPortStep(FrontEndDBase* db, int32_t* found)
{
    int32_t port = 0;
    KtxStatus result = db->portData == kPortDataPresent ? fe_SearchingForPort(db, &port) : KTX_SUCCESS;
    int32_t name = 0;
    if (!ktx_IsFatal(result) && fe_SUB_SpotMode(db)) {
        result = fe_SUB_SearchPortsPopup(db, &name);
    }
    *found = port || name ? 1 : 0;
    return ktx_IsFatal(result) || *found ? result : fe_SUB_SearchStations(db, found);
}
