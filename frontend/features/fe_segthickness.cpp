// A selected leg drawn thick, or thin again.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_redraw.h"

// Redraws the route leg from the given point to the one after it in another width. Nothing is
// drawn until the redraw is past its ship phase, when the point has no successor, or when either
// end has no usable pixel position.
KtxStatus fe_ChangeSegmentThickness(FrontEndDBase* db, uint32_t point, int32_t thick)
{
    if (REDRAW_GetStatus() <= REDRAW_PHASE_SHIP) {
        return KTX_SUCCESS;
    }
    uint32_t next = RTM_NO_HANDLE;
    KtxStatus result = rtm_SHPH_GetNext(fe_route::page(), point, &next);
    if (ktx_IsFatal(result) || next == RTM_NO_HANDLE) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    int32_t trim = 0;
    bool alreadyThick = false;
    // The leg leaving the route's first point, index 0, is trimmed at its end only; later legs are
    // trimmed at both.
    fe_route::legStyle(db, next, fe_route::indexOf(point) == 0 ? FE_TRIM_END : FE_TRIM_BOTH, &trim, &alreadyThick);
    if (alreadyThick) {
        return KTX_SUCCESS;  // the leg to the active target or to a service place
    }
    WinPosition a{}, b{};
    bool usableA = false, usableB = false;
    result = fe_route::pointPixel(point, &a, &usableA);
    if (!ktx_IsFatal(result)) {
        result = fe_route::pointPixel(next, &b, &usableB);
    }
    if (ktx_IsFatal(result) || !usableA || !usableB) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    const int32_t thin = fe_RouteThinLines(db), heavy = fe_RouteThickLines(db);
    // Draws the leg first in the width it is taken to have, then in the wanted one: thick 1 draws
    // thin, then heavy.
    result = fe_SUB_DrawSegmentWithTickness(db, a.x, a.y, b.x, b.y, trim, thick ? thin : heavy);
    return ktx_IsFatal(result) ? result
                               : fe_SUB_DrawSegmentWithTickness(db, a.x, a.y, b.x, b.y, trim, thick ? heavy : thin);
}
