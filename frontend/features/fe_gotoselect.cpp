// The goto menu's select dispatch.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_route.h"

// Finds the entry by dialog id and runs its select handler, with the same answers for unknown
// dialogs and missing handlers.
KtxStatus fe_GotoProcessSelectEvent(FrontEndDBase* db, FeOptEvent* option)
{
    const fe_goto::MenuEntry* entry = fe_goto::entryOf(option->dialogId);
    if (!entry) {
        return FE_ERR_ROUTE_OPERATION;
    }
    return entry->select ? entry->select(db, option) : KTX_SUCCESS;
}
