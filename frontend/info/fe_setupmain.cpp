// The setup main window: closing it, the focus coming from the main menu,
// its leave key, the pages' help bars, and the backup after a changed page.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_redraw.h"

namespace {

constexpr int32_t kBackupSettings = 0;
constexpr int32_t kLoadChartHelpX = 0, kLoadChartHelpY = 59;

} // namespace

using namespace fe_setup;

KtxStatus fe_setup::backupAfterChange(FrontEndDBase* db, bool redraw)
{
    if (db->chartSettingsChanged != 1) {
        return KTX_SUCCESS;
    }
    // A full BACKUP queue is not retried: the next change asks again.
    const KtxStatus requested = fd_FlashBackup(kBackupSettings);
    if (ktx_IsFatal(requested)) {
        return requested;
    }
    if (redraw) {
        db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits | REDRAW_REQ_ALWAYS);
    }
    db->chartSettingsChanged = 0;
    return KTX_SUCCESS;
}

// ---- The setup main window ----

KtxStatus fe_CloseSetupMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return closeIfShown(&SetupMainHelpWD); }, [] { return closeIfShown(&SetupMainWD); });
}

KtxStatus fe_HilightFirstRowOnSetupMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    iglCurrSetupMenuItem = FE_SETUP_ROW_MODE;
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_HilightCurrRowOnSetupMainWin(db); },
                    [db] { return fe_OpenPreviewOnSetupMenuWin(db); });
}

KtxStatus fe_GetIntoSetupMainWin(FrontEndDBase* db) { return fe_HilightFirstRowOnSetupMainWin(db); }

KtxStatus fe_LeaveOptOnSetupMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const KtxStatus result =
        fe_Chain([db] { return fe_CloseMainMenuWin(db); }, [db] { return fe_ClosePreviewOnSetupMenuWin(db); });
    if (!ktx_IsFatal(result)) {
        iglCurrSetupMenuItem = FE_SETUP_ROW_NONE;
    }
    return result;
}


// ---- Help bars ----


KtxStatus fe_OpenSetupHelpMainWin(int32_t x, int32_t y)
{
    return fe_Chain([] { return WN_WinDraw(&SetupHelpMainWD, &scrfull); },
                    [=] { return openAt(&SetupHelpMainWD, x, y); });
}

KtxStatus fe_OpenLoadChartHelpWin() { return openAt(&LoadChartHelpWD, kLoadChartHelpX, kLoadChartHelpY); }

KtxStatus fe_CloseLoadChartHelpWin() { return closeIfShown(&LoadChartHelpWD); }

