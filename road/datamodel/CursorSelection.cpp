/*
 * Resolves a map position to the thing under it and starts the action for it. The pixel tolerance
 * becomes a map distance in the current view, the distance becomes a square, and the two finders
 * return the first point inside it. SelectPointAtCursor tries via points before favourites, and
 * SelectObjectAtCursor falls back to the object information when both miss. AvoidRoadAtPosition
 * goes through BuildObjectInfo instead, because roads are searched in the map data by radius.
 */
#include "road/datamodel/CursorSelection.h"

#include "platform/ktx_status.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/gui/CurrentWindow.h"
#include "road/mapreader/Geometry.h"

namespace {

constexpr int32_t kCentreX = 120;
constexpr int32_t kCentreY = 160;

// The square of the tolerance around the position; false when it is empty.
bool tolerance_square(int32_t x, int32_t y, int16_t tolerance, tagMAPRECT* square)
{
    return rect_around_point(x, y, ScreenToMapDistance(tolerance), square);
}

} // namespace

int32_t ScreenToMapDistance(int16_t pixels)
{
    int32_t x1 = kCentreX;
    int32_t y1 = kCentreY;
    int32_t x2 = kCentreX + pixels;
    int32_t y2 = kCentreY;
    // Converting both ends and measuring between them makes the result follow the current view: 6
    // pixels measure from the map point of (120, 160) to that of (126, 160).
    MAPDE_ScreenToMap(&x1, &y1, true);
    MAPDE_ScreenToMap(&x2, &y2, true);
    return distance(x1, y1, x2, y2);
}

int32_t FindRoutePointAt(int32_t x, int32_t y, int16_t tolerance, const std::vector<ROUTEPOINT>& points,
                         ROUTEPOINT* found, uint16_t* index)
{
    if (points.empty() || found == nullptr || index == nullptr) {
        return 0;
    }
    tagMAPRECT square{};
    if (!tolerance_square(x, y, tolerance, &square)) {
        return 0;
    }
    // The index is 16-bit, as the popup keeps it.
    for (uint16_t i = 0; i < points.size() && i < UINT16_MAX; ++i) {
        // The loop bound keeps the 16-bit counter from wrapping to 0 on a longer list, which would
        // never end. The highest index returned is 65534.
        const ROUTEPOINT& point = points[i];
        const tagVERTEX position{point.x, point.y};
        if (point.role == FLAG_VIA && point_in_rect(&square, &position)) {
            *found = point;
            found->role = FLAG_VIA;
            *index = i;
            return 1;
        }
    }
    return 0;
}

int32_t FindMarkerAt(int32_t x, int32_t y, int16_t tolerance, FAVOURITE* found)
{
    if (found == nullptr) {
        return 0;
    }
    std::vector<FAVOURITE> favourites;
    userdata_GetFavouriteList(&favourites);
    if (favourites.empty()) {
        return 0;
    }
    int32_t scale = 0;
    // A scale equal to the limit already hides the favourites: with a limit of 500, 499 can find
    // one and 500 cannot. A scale that cannot be read finds none either.
    if (MAPDE_GetScale(&scale) != 1 || scale >= controller_GetMapVariables()->FavouriteDisplayScale) {
        return 0;
    }
    tagMAPRECT square{};
    if (!tolerance_square(x, y, tolerance, &square)) {
        return 0;
    }
    for (const FAVOURITE& favourite : favourites) {
        const tagVERTEX position{favourite.x, favourite.y};
        if (point_in_rect(&square, &position)) {
            *found = favourite;
            return 1;
        }
    }
    return 0;
}

bool SelectPointAtCursor(uint32_t* result)
{
    int32_t x = 0;
    int32_t y = 0;
    controller_getCurrentCursorPosition(&x, &y);
    std::vector<ROUTEPOINT> points;
    controller_RemoveRoutePoints(&points);
    ROUTEPOINT point;
    uint16_t index = 0;
    // A via point wins over a favourite in the same square. *result is written only on the ways
    // out that return true.
    if (FindRoutePointAt(x, y, SELECT_TOLERANCE, points, &point, &index) == 1) {
        wm_ViaPointStore(point, index);
        wm_Win31ShowHide(0);
        *result = 1;
        return true;
    }
    FAVOURITE favourite;
    if (FindMarkerAt(x, y, SELECT_TOLERANCE, &favourite) == 1) {
        wm_Win34ShowHide(0);
        *result = wm_Win34SetFavourite(favourite);
        return true;
    }
    return false;
}

uint32_t SelectObjectAtCursor()
{
    uint32_t result = 0;
    if (SelectPointAtCursor(&result)) {
        return result;
    }
    controller_ShowObjectAtCursor();
    return KTX_SUCCESS;
}

uint32_t AvoidRoadAtPosition(int32_t x, int32_t y)
{
    const MYSTRING routing = controller_GetMapVariables()->DefaultRoutingTheme;
    FOUND_OBJECT road;
    // The first-hit search prefers a road allowed in the travel mode and otherwise takes the first
    // on an enabled layer, so the road found need not be the nearest.
    if (BuildObjectInfo(FILTER_DRAWN, x, y, {routing}, ScreenToMapDistance(AVOID_TOLERANCE), &road,
                        SEARCH_FIRST_HIT) == 0) {
        return 0;
    }
    MYSTRING country;
    MYSTRING city;
    // Asks for the road's own city; road.city may have been borrowed from another hit of the same
    // search.
    GetObjectPlaceNames(road.id, routing, &country, &city);
    userdata_AddAvoidedRoad(road.id, road.name, city);
    controller_ShowRoadsAvoided({road.id}, 0);
    const uint32_t result = wm_GotoMenuClose();
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return result;
}
