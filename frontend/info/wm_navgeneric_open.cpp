// Opening the generic data set (navigation window 9): the speed, the
// altitude and the time of day.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navgeneric.h"

#include "frontend/info/fe_infowin.h"

#include "frontend/core/fe_navplan.h"

const wm_navdata::Box wm_navdata::kGenericSet[kBoxes] = {
    {&VmgSogWD, &VmgSogInfo}, {&WindAltitWD, &slWindAltitInfo}, {&WindtimeWD, &WindtimeInfo}};

KtxStatus wm_OpenNavGenericData(FrontEndDBase* db)
{
    return wm_navdata::openSet(db, FE_WIN_NAV_GENERIC, wm_navdata::kGenericSet, wm_UpdateNavGenericData);
}
