// The select and leave keys of the distance-units window: the highlighted
// unit is stored with its speed unit, the page's text shows it, the chart is
// redrawn, the settings stored, and the focus goes back to the page.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

constexpr int32_t kRowStatutory = 0;
// fe_SetCurrentDistUnit stores statute miles for 1, kilometres otherwise.
constexpr int32_t kChoiceStatute = 1, kChoiceMetric = 0;
constexpr int32_t kBackupSettings = 0;

} // namespace

KtxStatus fe_SelectOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t choice = currentRow(&DistanceUnitsWD) == kRowStatutory ? kChoiceStatute : kChoiceMetric;
    KtxStatus result = fe_Chain([&] { return fe_SetCurrentDistUnit(db, choice); },
                                [db] { return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kNavy, kYellow); },
                                [db] { return fe_SetSpeedUnit(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits | REDRAW_REQ_ALWAYS);
    return fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                    [db, option] { return fe_LeaveOptOnDistanceUnitsWin(db, option); });
}
