/*
 * Names positions and maintains the route points built from them. A position is named from the
 * road theme first and the point-of-interest theme second, and that name goes into each route
 * point made from a list of positions. Further points are placed by role so that a new start or
 * destination replaces the old one at its end of the route. Saving and deleting pick the route
 * file by the current travel mode, and the save passes on coordinates only. Other operations find
 * the town around a position, check that a road there may be used, and store the record of a route
 * end.
 */
#include "road/datamodel/PositionNames.h"

#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/CursorSelection.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/UseCase.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/UserDataModes.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int32_t kCityRadius = 1000;
constexpr int32_t kRouteEndRadius = 20;
constexpr uint8_t kEveryClass = 255;
constexpr int32_t kMessageWidth = 215;
constexpr int32_t kConfirmWidth = 200;
constexpr int32_t kConfirmX = 10;
constexpr int32_t kConfirmY = 190;
constexpr size_t kMostPoints = UINT16_MAX;

bool unnamed_road(const MYSTRING& name)
{
    return name == UNNAMED_ROAD || name == UNNAMED_SKI_TRAIL || name == UNNAMED_TRAIL;
}

} // namespace

const char* CurrentRouteName(int32_t travelMode) { return GetModeRouteFileName(travelMode); }

int32_t GetObjectDisplayName(int32_t x, int32_t y, ROUTEPOINT*, MYSTRING* name)
{
    const RVX_MAP_VARIABLES& variables = *controller_GetMapVariables();
    const MYSTRING routing = variables.DefaultRoutingTheme;
    const MYSTRING poi = variables.DefaultPoiTheme;
    const int32_t radius = ScreenToMapDistance(SELECT_TOLERANCE);
    FOUND_OBJECT found;
    const int32_t result = BuildObjectInfo(FILTER_DRAWN, x, y, {routing}, radius, &found, SEARCH_FIRST_HIT);
    MYSTRING text = found.name;
    // The second theme is tried when no road was found or the road has only an unnamed text. If
    // that search finds nothing, an unnamed road keeps its text, and only an empty text gets the
    // fallback for the travel mode.
    if (unnamed_road(text) || result == 0) {
        if (BuildObjectInfo(FILTER_DRAWN, x, y, {poi}, radius, &found, SEARCH_FIRST_HIT) == 1) {
            text = found.name;
        } else if (text.empty()) {
            const int32_t mode = wm_GetSetupMode();
            text = mode == TRAVEL_SKI ? UNNAMED_SKI_TRAIL
                   : mode == TRAVEL_HIKING || mode == TRAVEL_CYCLING ? UNNAMED_TRAIL
                                                                      : UNNAMED_ROAD;
        }
    }
    if (name != nullptr) {
        *name = text;
    }
    // This is the road search's result, so it can be 0 although a point of interest supplied the
    // name.
    return result;
}

int32_t NameRoutePoint(int32_t x, int32_t y, ROUTEPOINT* point)
{
    if (point == nullptr) {
        return 0;
    }
    point->x = x;
    point->y = y;
    return GetObjectDisplayName(x, y, point, &point->name);
}

void GetCityAndCountryAt(int32_t x, int32_t y, MYSTRING* country, MYSTRING* city)
{
    if (country == nullptr || city == nullptr) {
        return;
    }
    country->clear();
    city->clear();
    const MYSTRING routing = controller_GetMapVariables()->DefaultRoutingTheme;
    const CUseCase useCase;
    std::vector<int32_t> ids;
    MAPDATAREADER_SearchObjects(useCase.Id(), routing, {x, y}, kCityRadius, &ids, kEveryClass, nullptr);
    // Stops at the first object that gives a town. Outputs are written only when the map data has
    // a value, so a country found with an earlier object stays until a later one supplies its own.
    for (size_t i = 0; i < ids.size() && (i == 0 || city->empty()); ++i) {
        GetObjectPlaceNames(ids[i], routing, country, city);
    }
}

int32_t CheckRoadAtPosition(const tagVERTEX* position, int32_t radius)
{
    if (position == nullptr) {
        return 0;
    }
    const MYSTRING routing = controller_GetMapVariables()->DefaultRoutingTheme;
    const CUseCase useCase;
    std::vector<int32_t> ids;
    std::vector<int32_t> distances;
    MAPDATAREADER_SearchObjects(useCase.Id(), routing, *position, radius, &ids, kEveryClass, &distances);
    // Stays 0 when the search finds nothing, so an empty result reaches the message box just as a
    // refused road does.
    int32_t allowed = 0;
    int32_t text = TEXT_NO_STREETS;
    if (!ids.empty()) {
        allowed = IsRoadAllowedForMode(ids.front(), routing);
        const int32_t mode = wm_GetSetupMode();
        text = mode == TRAVEL_SKI                                 ? TEXT_NO_SKI_TRAILS
               : mode == TRAVEL_HIKING || mode == TRAVEL_CYCLING ? TEXT_NO_TRAILS
                                                                  : TEXT_NO_STREETS;
    }
    if (allowed == 0) {
        const MSGBOXREQUEST request{1, {text, 0, 0, 0, 0}, kMessageWidth};
        wm_MsgBoxShowRequest(&request, 1);
    }
    return allowed;
}

int32_t MakeRoutePoints(const std::vector<tagVERTEX>& positions, std::vector<ROUTEPOINT>* route)
{
    if (positions.empty() || route == nullptr) {
        return 0;
    }
    const size_t count = std::min(positions.size(), kMostPoints);
    for (size_t i = 0; i < count; ++i) {
        ROUTEPOINT point;
        // Three positions become start, via and destination; a single one is a start, because the
        // first index is tested first. The last index is taken from the capped count, so a list
        // cut at 65535 still ends in a destination.
        point.role = i == 0 ? FLAG_START : i + 1 == count ? FLAG_DESTINATION : FLAG_VIA;
        point.kind = SEL_POI_BY_NAME;
        // The result is ignored on purpose of the flow: a position without a road still becomes a
        // route point, with the fallback name.
        NameRoutePoint(positions[i].x, positions[i].y, &point);
        route->push_back(point);
    }
    return 1;
}

// Expects a route ordered start, vias, destination, and does nothing on an empty one. Adding a
// destination to start, via, destination appends it and then removes the old one, now second from
// the end; a start is handled the same way at the front.
void AddRoutePoint(std::vector<ROUTEPOINT>* route, const ROUTEPOINT& point)
{
    if (route == nullptr || route->empty()) {
        return;
    }
    switch (point.role) {
    case FLAG_DESTINATION:
        route->push_back(point);
        if (route->size() > 1 && (*route)[route->size() - 2].role == FLAG_DESTINATION) {
            route->erase(route->end() - 2);
        }
        break;
    case FLAG_START:
        route->insert(route->begin(), point);
        if (route->size() > 1 && (*route)[1].role == FLAG_START) {
            route->erase(route->begin() + 1);
        }
        break;
    case FLAG_VIA:
        // The last point decides where a via goes: before a destination, after a last via, or
        // right behind the start when the route has nothing else.
        switch (route->back().role) {
        case FLAG_DESTINATION:
            route->insert(route->end() - 1, point);
            break;
        case FLAG_VIA:
            route->push_back(point);
            break;
        case FLAG_START:
            route->insert(route->begin() + 1, point);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

uint32_t ConfirmRoutePointChange(enumFLAGTYPE role)
{
    int32_t question = 0;
    if (role == FLAG_DESTINATION) {
        question = TEXT_CHANGE_DESTINATION;
    } else if (role == FLAG_START) {
        question = TEXT_CHANGE_START;
    } else {
        // Any other role returns 0 without showing a question, so the caller sees no confirmation.
        return 0;
    }
    const MSGBOXREQUEST request{2, {question, TEXT_ENTER_YES, 0, 0, 0}, kConfirmWidth};
    return wm_ConfirmShowRequestAt(&request, kConfirmX, kConfirmY);
}

int32_t SaveCurrentModeRoute(const std::vector<ROUTEPOINT>& route)
{
    const char* name = CurrentRouteName(wm_GetSetupMode());
    if (name == nullptr) {
        return 0;
    }
    std::vector<tagVERTEX> points;
    const size_t count = std::min(route.size(), kMostPoints);
    for (size_t i = 0; i < count; ++i) {
        // Names and roles are not passed on. MakeRoutePoints can build both again from the
        // positions, taking roles from their order.
        points.push_back({route[i].x, route[i].y});
    }
    // Only the low 16 bits of the result are compared, and every value other than 1 is reported as
    // 0.
    return static_cast<int16_t>(userdata_SaveRoute(name, points)) == 1 ? 1 : 0;
}

int32_t DeleteCurrentModeRoute()
{
    const char* name = CurrentRouteName(wm_GetSetupMode());
    if (name != nullptr) {
        userdata_DeleteRoute(name);
    }
    // Answers 1 even when the travel mode has no route file name and nothing was deleted.
    return 1;
}

void StoreRouteEndInfo(int32_t x, int32_t y, enumFLAGTYPE role)
{
    const MYSTRING routing = controller_GetMapVariables()->DefaultRoutingTheme;
    int32_t id = -1;
    MYSTRING name;
    BuildObjectTooltip(routing, x, y, kRouteEndRadius, &id, &name);
    if (name.empty()) {
        // Assigning to the string copies the text out of the language texts' shared buffer, so
        // later text lookups cannot change the stored name.
        name = GetUnnamedObjectText();
    }
    routeinfo_MakeRecord(x, y, name);
    // Takes only the role, so it depends on the record made by the call before it; saving comes
    // last to include both steps.
    routeinfo_SetEndRecord(role);
    routeinfo_Save();
}
