// The leg ending at a route point: its trims at service places and its
// thickness to the active target.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

// mode is the drawing mode of the caller's figure; every leg of the route is
// drawn in exclusive or.
KtxStatus fe_ChooseSegmentToWaypoint(FrontEndDBase* db, uint32_t point, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, int32_t /*mode*/, int32_t trim)
{
    int32_t kind = trim;
    bool thick = false;
    fe_route::legStyle(db, point, trim, &kind, &thick);
    return fe_SUB_DrawSegmentWithTickness(db, x1, y1, x2, y2, kind,
                                          thick ? fe_RouteThickLines(db) : fe_RouteThinLines(db));
}
