// The confirmation's select key in the outdoor editions: the saved logs
// too, and the goto from the markers list leaves the menu into PLAN.
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_gotoconfirm_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_menu_calls.h"

#include "frontend/core/fe_navplan.h"

using namespace fe_gotoconfirm;

KtxStatus fe_SelectOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (CurrWin == FE_CONFIRM_LOGS) {
        return SelectedItem == 0 ? fe_RecallOldLog(db) : fe_ClearOptOnLogOldListWin(db);
    }
    return answer(db, true);
}
