// The distance-units window (dialog 65) of the units and language page: its
// move key, the store of the chosen unit and its return to the page.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

constexpr int32_t kBackupSettings = 0;

} // namespace

using namespace fe_setup;

KtxStatus fe_setup::storeDistanceUnit(FrontEndDBase* db, FeOptEvent* option, int32_t value)
{
    // The unit is stored first because the label print and the speed unit that follow take no
    // value of their own, just the database.
    KtxStatus result = fe_Chain([&] { return fe_SetCurrentDistUnit(db, value); },
                                [db] { return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kNavy, kYellow); },
                                [db] { return fe_SetSpeedUnit(db); });
    // After a fatal code the window stays open, and neither the redraw request nor the backup is
    // made.
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The request bit is OR-ed in so that requests already pending survive.
    db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits | REDRAW_REQ_ALWAYS);
    return fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                    [db, option] { return fe_LeaveOptOnDistanceUnitsWin(db, option); });
}

KtxStatus fe_MoveOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The row only receives the output of the key call and is dropped; the select key reads the
    // highlighted row again through currentRow.
    int32_t row = 0;
    switch (option->direction) {
    case kUp: return WN_TXKbdUp(&DistanceUnitsWD, kRowList, &row, &scrfull);
    case kDown: return WN_TXKbdDown(&DistanceUnitsWD, kRowList, &row, &scrfull);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_CloseDistanceUnitsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The rows are deselected while the window is still up, then it is closed if shown.
    return fe_Chain([] { return selectRows(&DistanceUnitsWD, false); },
                    [] { return closeIfShown(&DistanceUnitsWD); });
}

KtxStatus fe_LeaveOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The dialog id goes back to the units and language page before the window closes, so it names
    // that page even if the close fails.
    db->optEvent.dialogId = FE_DIALOG_SETUP_UNITS_LANG;
    return fe_CloseDistanceUnitsWin(db);
}
