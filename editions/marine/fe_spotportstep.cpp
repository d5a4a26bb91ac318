// The marine port step of the full search: the on-screen port list, while
// the loaded charts carry a port directory, then in spot modes 1 and 2 the
// ports popup. A port or a popup name ends the search.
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
    return result;
}
