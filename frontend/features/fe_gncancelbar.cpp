// The selection bar taken off the selected service.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

KtxStatus fe_GotoNearCancelSelectBar(FrontEndDBase* db)
{
    GnServicesList& list = GN_ServicesList;
    if (list.barShown != 1) {
        return KTX_SUCCESS;
    }
    list.barShown = 0;
    return list.selected >= 0 ? fe_SUB_GotoNearDrawSelectBar(db, list.selected, 0) : KTX_SUCCESS;
}
