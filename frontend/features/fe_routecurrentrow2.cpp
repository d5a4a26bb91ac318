// A row of the legs list's second page: the leg's end waypoint with its
// latitude over its longitude (the marine edition, whose second page shows
// times, replaces this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

KtxStatus fe_PrintPage02RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    return fe_routewin::printPositionsRow(db, 1, leg, background, text);
}
