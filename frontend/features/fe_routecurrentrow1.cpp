// A row of the legs list's first page: the leg's end waypoint, the leg's
// distance and the distance from the start.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

KtxStatus fe_PrintPage01RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    constexpr int32_t kPage = 0;
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t y = fe_routewin::rowY(kPage, leg) + 1;
    char partial[16] = {}, total[16] = {};
    fe_SUB_RouteDistanceText(&db->routeInfo.legDistance[leg], partial);
    fe_SUB_RouteDistanceText(&db->routeInfo.totals[leg][0], total);
    return fe_routewin::paintRow(kPage, leg, background, text,
                                 {{5, y, db->routeInfo.names[leg]}, {110, y, partial}, {175, y, total}});
}
