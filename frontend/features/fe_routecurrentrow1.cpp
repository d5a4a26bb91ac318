// A row of the legs list's first page: the leg's end waypoint, the leg's
// distance and the distance from the start (the marine edition replaces
// this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

namespace {

constexpr int32_t kRowHeight = 17, kTopRowY = 152;

} // namespace

KtxStatus fe_PrintPage01RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t n = fe_routewin::rowsOnPage(0);
    const int32_t y = kTopRowY - kRowHeight * (leg % n);
    char partial[16] = {}, total[16] = {};
    fe_SUB_RouteDistanceText(&db->routeInfo.legDistance[leg], partial);
    fe_SUB_RouteDistanceText(&db->routeInfo.totals[leg][0], total);
    return fe_routewin::paintRow(y, kRowHeight, background, text,
                                 {{5, y + 1, db->routeInfo.names[leg]}, {110, y + 1, partial}, {175, y + 1, total}});
}
