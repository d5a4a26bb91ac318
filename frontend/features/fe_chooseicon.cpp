// The icon of a route point: the start, the active target or any other
// waypoint, with its number; none for a service place.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

KtxStatus fe_ChooseIconOfWaypoint(FrontEndDBase* db, uint32_t point, int32_t x, int32_t y, int32_t index)
{
    const uint8_t properties = fe_route::propertiesOf(point);
    if (properties == FE_WPT_SERVICE) {
        return KTX_SUCCESS;
    }
    const bool large = fe_RouteLargeDisplay(db) != 0;
    int32_t icon = large ? 29 : 1;
    if (index == 0) {
        icon = large ? 30 : 2;
    } else if (point == db->targetPoint && db->navigationMode == FE_TARGET_ACTIVE) {
        icon = large ? 28 : 0;
    }
    const int32_t number = index == 0 || properties == FE_WPT_ON_MARKER ? 0 : index;
    return fe_SUB_DrawWaypointIcon(db, x, y, icon, number);
}
