// The select key of the marine distance-units window: the highlighted row's
// unit (row + 1) is stored as it is.
#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/features/fe_goto_windows.h"

KtxStatus fe_SelectOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_setup::storeDistanceUnit(db, option, fe_setup::currentRow(&DistanceUnitsWD) + 1);
}
