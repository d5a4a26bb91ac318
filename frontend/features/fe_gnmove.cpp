// Up and down in the column (dialog 7): the label closes, the bar moves,
// and the label opens again at the new row while the focus stays.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"

namespace {

constexpr int32_t kUp = 1, kDown = 2;

} // namespace

KtxStatus fe_GotoNearestMoveOptEvent(FrontEndDBase* db, FeOptEvent* option)
{
    GnServicesList& list = GN_ServicesList;
    const int32_t direction = option->direction;
    if ((direction != kUp && direction != kDown) || list.listed <= 0 || (list.listed == 1 && direction == kDown)) {
        return KTX_SUCCESS;
    }
    if (list.selected >= 0) {
        const KtxStatus closed = fe_gn::closeIfShown(&LabGotoNearWD);
        if (ktx_IsFatal(closed)) {
            return closed;
        }
    }
    const KtxStatus result = direction == kDown ? fe_GotoNearDownSelectBar(db) : fe_GotoNearUpSelectBar(db);
    if (ktx_IsFatal(result) || list.selected < 0 || db->optEvent.dialogId != FE_DIALOG_GOTO_NEAREST) {
        return result;
    }
    option->itemIndex = list.selected;
    return fe_OpenNameServiceWD(db);
}
