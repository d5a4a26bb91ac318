// The selection bar put on the selected service (the first visible one
// when none is), as the focus enters the column.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

KtxStatus fe_GotoNearPlaceSelectBar(FrontEndDBase* db)
{
    GnServicesList& list = GN_ServicesList;
    if (list.listed <= 0) {
        return KTX_SUCCESS;
    }
    if (list.selected < 0 || list.selected >= list.listed) {
        list.selected = list.firstVisible;
    }
    db->optEvent.itemIndex = list.selected;
    list.barShown = 1;
    return fe_SUB_GotoNearDrawSelectBar(db, list.selected, 1);
}
