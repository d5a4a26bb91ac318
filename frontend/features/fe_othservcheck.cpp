// Whether the column's selected entry stands for the other services of a
// premium-line chart.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

// Sets *found for the selected entry only if it is the column's last row, for example selected 6
// with 7 listed, and a premium-line chart is loaded; otherwise the event's dialog stays as it was.
KtxStatus fe_CheckforOtherServ(FrontEndDBase*, FeOptEvent* option, int32_t* found)
{
    *found = 0;
    const GnServicesList& list = GN_ServicesList;
    const int32_t s = list.selected;
    if (!fe_gn::premium() || s < 0 || s >= list.entries || list.listed != s + 1) {
        return KTX_SUCCESS;
    }
    const int32_t code = list.services[s].code;
    const fe_gn::BuiltIn* builtIn = fe_gn::builtIn(code);
    // These codes and the built-in services with ownRow keep the last row for themselves.
    if (code == 2 || code == 7 || code == 27 || code == 28 || (builtIn && builtIn->ownRow)) {
        return KTX_SUCCESS;
    }
    *found = 1;
    option->dialogId = FE_DIALOG_OTHER_SERVICES;
    return KTX_SUCCESS;
}
