// The confirmation's select key in the marine edition: no saved logs, and
// the goto from the markers list leaves the menu into the status it was
// opened from.
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_gotoconfirm_internal.h"

#include "frontend/info/fe_info_status.h"

KtxStatus fe_SelectOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent*)
{
    return db ? fe_gotoconfirm::answer(db, false) : FE_INFO_NO_DATABASE;
}
