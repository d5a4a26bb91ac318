// The distance-units window (dialog 65) of the units and language page: its
// move key and its return to the page.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

using namespace fe_setup;

KtxStatus fe_MoveOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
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
    return fe_Chain([] { return selectRows(&DistanceUnitsWD, false); },
                    [] { return closeIfShown(&DistanceUnitsWD); });
}

KtxStatus fe_LeaveOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_UNITS_LANG;
    return fe_CloseDistanceUnitsWin(db);
}
