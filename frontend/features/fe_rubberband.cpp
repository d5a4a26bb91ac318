// The rubber band from the last waypoint to the cursor, shown (flag 1) or
// removed (flag 0); recompute 1 converts the cursor and ship positions
// again first.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_redraw.h"

namespace {

KtxStatus pixelOf(FePointingDevice* device)
{
    WinPosition pixel{device->pixelX, device->pixelY};
    const KtxStatus result = fe_MercMeterToViewPixel(device->x, device->y, &pixel);
    if (result == KTX_SUCCESS) {
        device->pixelX = pixel.x;
        device->pixelY = pixel.y;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

} // namespace

KtxStatus fe_DisplayRubberBand(FrontEndDBase* db, int32_t recompute, int32_t flag)
{
    KtxStatus result = KTX_SUCCESS;
    if (recompute == 1) {
        result = pixelOf(&db->cursor);
        if (!ktx_IsFatal(result)) {
            result = pixelOf(&db->ship);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    int32_t empty = 1;
    result = fe_IsRouteEmpty(&empty);
    if (ktx_IsFatal(result) || empty) {
        REDRAW_SetRubberBand(0);
        return result;
    }
    // Drawn in exclusive or: only a change of its shown state draws it, so
    // an erase of a band not shown cannot leave one behind.
    if ((REDRAW_GetRubberBand() != 0) == (flag != 0)) {
        return KTX_SUCCESS;
    }
    REDRAW_SetRubberBand(flag ? 1 : 0);
    return fe_SUB_DrawRubberBand(db);
}
