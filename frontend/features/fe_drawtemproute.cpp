// The route of goto waypoint: every icon, the leg from the start point (the
// ship's position) straight to the chosen waypoint, and the legs after it.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_redraw.h"

#include <algorithm>

KtxStatus fe_DrawTemporaryRoute(FrontEndDBase* db, int32_t index)
{
    if (REDRAW_GetStatus() <= REDRAW_PHASE_SHIP) {
        return KTX_SUCCESS;
    }
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        result = fe_route::drawIcon(db, fe_route::handleAt(i), i);
    }
    const int32_t skipTo = std::max(std::min<int32_t>(index, count) - 1, 0) + 1;
    for (int32_t i = skipTo; i < count && !ktx_IsFatal(result); ++i) {
        const bool first = i == skipTo;
        result = fe_route::drawLeg(db, fe_route::handleAt(first ? 0 : i - 1), fe_route::handleAt(i),
                                   first ? FE_TRIM_END : FE_TRIM_BOTH);
    }
    return result;
}
