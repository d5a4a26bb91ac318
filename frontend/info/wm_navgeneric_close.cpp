// Closing the generic data set (navigation window 9).
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navgeneric.h"

#include "frontend/core/fe_navplan.h"

KtxStatus wm_CloseNavGenericData(FrontEndDBase* db)
{
    return wm_navdata::closeSet(db, FE_WIN_NAV_GENERIC, wm_navdata::kGenericSet);
}
