// The goto menu's move dispatch.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_route.h"

// Runs the move handler of the entry for the option's dialog; an unknown dialog is an error, a
// missing handler is success.
KtxStatus fe_GotoProcessMoveOptEvent(FrontEndDBase* db, FeOptEvent* option)
{
    const fe_goto::MenuEntry* entry = fe_goto::entryOf(option->dialogId);
    if (!entry) {
        return FE_ERR_ROUTE_OPERATION;
    }
    return entry->move ? entry->move(db, option) : KTX_SUCCESS;
}
