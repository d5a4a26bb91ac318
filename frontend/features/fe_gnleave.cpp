// Leaving the results (dialog 9): the goto route removed, PLAN back at the
// cursor where the search started, NAV with the route as it was, and the
// view zoomed back when the cursor is no longer in it.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_route.h"

#include "frontend/core/fe_navplan.h"

KtxStatus fe_GNProcessLeaveEvent(FrontEndDBase* db)
{
    if (!fe_gn::resultShown(db)) {
        return KTX_SUCCESS;
    }
    KtxStatus result = fe_Chain([db] { return fe_SUB_GNCloseAndExit(db); },
                                [db] { return fe_RouteManagement(db, FE_RM_TAKE_BACK, FE_RM_KIND_NEAREST, nullptr); });
    fe_gn::clearRecord(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t inside = 0;
    int32_t mode = fe_gn::kViewMode;
    const int32_t status = db->status;
    if (status == FE_ST_PLAN) {
        result = fe_gn::backToPlan(db, &inside);
        // Outside the view a goto's route editing resumes.
        if (!ktx_IsFatal(result) && inside != 1 && db->savedCursorMode == FE_PHASE_APPEND) {
            db->routeEditPhase = FE_PHASE_APPEND;
            db->savedCursorMode = FE_PHASE_NONE;
        }
    } else if (status == FE_ST_NAV) {
        result = fe_gn::backToNav(db, &mode);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_gn::zoomBack(db, inside, mode);
}
