// The focus of the program mode page: the running program's row (the ski
// edition's, row 1).
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

namespace {

constexpr int32_t kOwnRow = 1;

} // namespace

KtxStatus fe_SetFocusNavigModeMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MODE;
    return fe_setup::highlightRow(&SetupModeWD, kOwnRow);
}
