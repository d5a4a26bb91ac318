// The goto menu's leave dispatch: the window's leave, then back from the
// menu for its first-level dialogs, and the fix checked again.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_dialog.h"

KtxStatus fe_GotoProcessLeaveEvent(FrontEndDBase* db, FeOptEvent* option, int32_t forced)
{
    const fe_goto::MenuEntry* entry = fe_goto::entryOf(option->dialogId);
    if (!entry) {
        return FE_ERR_ROUTE_OPERATION;
    }
    if (!entry->leave || (entry->forcedOnly && forced != 1)) {
        return KTX_SUCCESS;
    }
    KtxStatus result = entry->leave(db, option);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (entry->firstLevel) {
        result = fe_ProcessLeaveMenuEvent(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return fe_CheckForNoFixReceived(db);
}
