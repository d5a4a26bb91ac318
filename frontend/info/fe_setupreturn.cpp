// The setup main window taken up again: its current row highlighted, its
// help bar, and the return of the pages to it.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_info_status.h"

namespace {

constexpr int32_t kSetupMainHelpX = 0;

} // namespace

using namespace fe_setup;

KtxStatus fe_HilightCurrRowOnSetupMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return iglCurrSetupMenuItem < 0 ? KTX_SUCCESS : fe_PrintRowOnSetupMainWin(iglCurrSetupMenuItem, kNavy, kYellow);
}

KtxStatus fe_OpenSetupMainHelpWin() { return openAt(&SetupMainHelpWD, kSetupMainHelpX, setupMainLayout().helpY); }

KtxStatus fe_ReturnToSetupMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_OpenSetupMainWin(db); }, [db] { return fe_HilightCurrRowOnSetupMainWin(db); },
                    [db] { return fe_OpenPreviewOnSetupMenuWin(db); });
}
