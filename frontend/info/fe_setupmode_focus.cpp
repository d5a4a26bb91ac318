// The focus of the program mode page: the running program's row.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_windows.h"

#include "frontend/info/fe_info_status.h"

KtxStatus fe_SetFocusNavigModeMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MODE;
    return fe_setup::highlightRow(&SetupModeWD, fe_OwnProgramRow);
}
