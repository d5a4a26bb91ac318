// The whole route from a point on: its icon, then each following leg and
// icon.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_redraw.h"

// Steps through the route by position, carrying the previous handle along so that each leg has
// both its ends. A start outside the route draws nothing and still succeeds.
KtxStatus fe_DrawRoute(FrontEndDBase* db, int32_t first)
{
    if (REDRAW_GetStatus() <= REDRAW_PHASE_SHIP) {
        return KTX_SUCCESS;
    }
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result) || first < 0 || first >= count) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    uint32_t previous = fe_route::handleAt(first);
    result = fe_route::drawIcon(db, previous, first);
    for (int32_t i = first + 1; i < count && !ktx_IsFatal(result); ++i) {
        const uint32_t point = fe_route::handleAt(i);
        // Only the leg from point 0 to point 1 is trimmed at its end alone; with first at 2, every
        // leg drawn gets FE_TRIM_BOTH.
        result = fe_route::drawLeg(db, previous, point, i == 1 ? FE_TRIM_END : FE_TRIM_BOTH);
        if (!ktx_IsFatal(result)) {
            result = fe_route::drawIcon(db, point, i);
        }
        previous = point;
    }
    return result;
}
