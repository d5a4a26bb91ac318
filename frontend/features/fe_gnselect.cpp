// A place confirmed (dialog 9): resorts, huts and parks go to the front of
// their recent-places list, the view jumps to the place in PLAN with the
// route as it was before the search.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"


namespace {

constexpr int32_t kBackupSettings = 0;

// The recent list of a result's icon code, -1 for none.
int32_t recentListOf(int32_t iconCode)
{
    switch (iconCode) {
    case GN_ICON_RESORT: return 0;
    case GN_ICON_HUT: return 1;
    case GN_ICON_PARK: return 2;
    default: return -1;
    }
}

} // namespace

KtxStatus fe_GNSelectIconEvent(FrontEndDBase* db)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos place{};
    if (!fe_gn::resultShown(db) || !fe_gn::selectedPlace(db, name, &place)) {
        return KTX_SUCCESS;
    }
    const int32_t kind = recentListOf(db->gnSearch.kind);
    if (kind >= 0) {
        fe_PCONST_PutRecentPlaceFirst(db->settings, kind, name, place.x, place.y);
    }
    KtxStatus result = fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                                [db] { return fe_SUB_GNCloseAndExit(db); },
                                [db] { return fe_RouteManagement(db, FE_RM_TAKE_BACK, FE_RM_KIND_NEAREST, nullptr); },
                                [db] { return fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr); });
    fe_gn::clearRecord(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = db->status == FE_ST_NAV ? fe_PlanStatusTransition(db) : fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The jump leaves a menu dialog: it ends in PLAN.
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    result = fe_SUB_JumpToSelectedPoint(db, place.x, place.y);
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    return fe_Chain([result] { return result; }, [db] { return fe_RefreshCoordsWindows(&db->cursor); });
}
