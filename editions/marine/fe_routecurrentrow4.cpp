// A row of the marine legs list's positions page: the leg's end waypoint
// with its latitude over its longitude.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

KtxStatus fe_PrintPage04RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    return fe_routewin::printPositionsRow(db, 3, leg, background, text);
}
