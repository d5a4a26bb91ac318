// The leave of a display setup once its window is closed: back to the
// setup main window; a changed page stores the settings and shows the chart
// again, re-panned in the navigation mode when easy view was just switched
// on, else redrawn.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_view.h"

namespace {

constexpr int32_t kBackupSettings = 0;
constexpr int32_t kEasyViewChanged = 2;

KtxStatus showChartAgain(FrontEndDBase* db)
{
    if (db->oldEyesChange == kEasyViewChanged && pc_GetInt(db->settings, PC_OLD_EYES) == PCONST_ON) {
        int32_t mode = 0;
        return fe_Chain([&] { return fe_GetCurrentNavMode(db, &mode); },
                        [&] { return fe_PanScrollRequest(db, mode, 0); });
    }
    db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits | REDRAW_REQ_ALWAYS);
    return KTX_SUCCESS;
}

} // namespace

KtxStatus fe_ReturnFromDisplaySetup(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = fe_ReturnToSetupMainWin(db);
    if (!ktx_IsFatal(result) && db->chartSettingsChanged == 1) {
        // A full BACKUP queue is not retried: the next change asks again.
        result = fe_Chain([] { return fd_FlashBackup(kBackupSettings); }, [db] { return showChartAgain(db); });
    }
    db->chartSettingsChanged = 0;
    return result;
}
