// Whether the column's selected entry stands for the other services of a
// premium-line chart.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

KtxStatus fe_CheckforOtherServ(FrontEndDBase*, FeOptEvent* option, int32_t* found)
{
    *found = 0;
    const GnServicesList& list = GN_ServicesList;
    const int32_t s = list.selected;
    if (!fe_gn::premium() || s < 0 || s >= list.entries || list.listed != s + 1) {
        return KTX_SUCCESS;
    }
    switch (list.services[s].code) {
    case 2:
    case 7:
    case 27:
    case 28:
    case GN_HUT:
    case GN_RESORT:
    case GN_PARK: return KTX_SUCCESS;
    default: break;
    }
    *found = 1;
    option->dialogId = FE_DIALOG_OTHER_SERVICES;
    return KTX_SUCCESS;
}
