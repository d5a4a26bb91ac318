// The select and leave keys of dialog 58 in the marine edition: the display
// setup with safety depth closes and the setup main window comes back.
#include "frontend/info/fe_displaysetup.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_goto_windows.h"

KtxStatus fe_LeaveOptOnSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseSetupDisplayMainWin(db); }, [db] { return fe_ReturnFromDisplaySetup(db); });
}

KtxStatus fe_SelectOptOnSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnSetupDisplayMainWin(db, option);
}
