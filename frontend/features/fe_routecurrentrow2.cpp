// A row of the legs list's second page: the leg's end waypoint with its
// latitude over its longitude (the marine edition replaces this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

namespace {

constexpr int32_t kRowHeight = 35, kTopRowY = 136;

} // namespace

KtxStatus fe_PrintPage02RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t n = fe_routewin::rowsOnPage(1);
    const int32_t y = kTopRowY - kRowHeight * (leg % n);
    char latitude[24] = {}, longitude[24] = {};
    fe_SUB_RoutePositionText(db->routeInfo.positions[leg][0], true, latitude);
    fe_SUB_RoutePositionText(db->routeInfo.positions[leg][1], false, longitude);
    return fe_routewin::paintRow(
        y, kRowHeight, background, text,
        {{5, y + 18, db->routeInfo.names[leg]}, {110, y + 18, latitude}, {110, y + 1, longitude}});
}
