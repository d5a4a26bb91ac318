// Leaving the marine results (dialog 9): the results closed, the goto leg
// removed and the view back as it was before the search.
#include "editions/marine/fe_gnmarine.h"

#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_navplan.h"

KtxStatus fe_GNProcessLeaveEvent(FrontEndDBase* db)
{
    if (!fe_gn::resultShown(db)) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fe_SUB_GNCloseAndExit(db);
    return ktx_IsFatal(result) ? result : fe_SUB_GotoNearAbort(db);
}

KtxStatus fe_SUB_GotoNearAbort(FrontEndDBase* db)
{
    KtxStatus result = fe_RouteManagement(db, FE_RM_TAKE_BACK, FE_RM_KIND_NEAREST, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_gn::endSearch(db);
    int32_t inside = 0;
    int32_t mode = fe_gn::kViewMode;
    if (db->status == FE_ST_PLAN) {
        result = fe_gn::backToPlan(db, &inside);
        // Outside the view the route editing's rubber band is set aside.
        if (!ktx_IsFatal(result) && inside != 1 && db->routeEditPhase == FE_PHASE_APPEND) {
            db->routeEditPhase = FE_PHASE_NONE;
            db->previousRouteEditPhase = FE_PHASE_APPEND;
        }
    } else if (db->status == FE_ST_NAV) {
        result = fe_gn::backToNav(db, &mode);
    }
    return ktx_IsFatal(result) ? result : fe_gn::zoomBack(db, inside, mode);
}

KtxStatus fe_GNCloseExitForTideCurrent(FrontEndDBase* db)
{
    const KtxStatus result = fe_Chain([db] { return fe_gn::closeResults(db); },
                                      [db] { return fe_SUB_GNBlinkingIconStop(db); });
    return ktx_IsFatal(result) ? result : fe_SUB_GotoNearAbort(db);
}
