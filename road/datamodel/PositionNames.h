// Names of map positions and route points, the check for a usable road at a
// position, the route-point list rules, the question before a route point is
// replaced, the travel mode's current route, and the route-end record.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/core/SELECTEDLOCATION.h"

#include <cstdint>
#include <vector>

// The current route file of the travel mode (3 to 7), null for another
// mode.
const char* CurrentRouteName(int32_t travelMode);

// The name of the road within 6 pixels of (x, y); when it has none (or no
// road lies there) the name of a point of interest there, else the first
// name when it is not empty, else the unnamed text of the travel mode. The
// point is not used. The road search's result (1 when a road was found).
int32_t GetObjectDisplayName(int32_t x, int32_t y, ROUTEPOINT* point, MYSTRING* name);
// Stores the position in the point and names it (GetObjectDisplayName).
int32_t NameRoutePoint(int32_t x, int32_t y, ROUTEPOINT* point);
// The country and town of the first road within 1000 units that has them
// (both empty when none).
void GetCityAndCountryAt(int32_t x, int32_t y, MYSTRING* country, MYSTRING* city);
// 1 when the nearest road within the radius may be used in the travel mode;
// otherwise 0 after a message box that says so and closes by itself.
int32_t CheckRoadAtPosition(const tagVERTEX* position, int32_t radius);
// Appends one named route point per position (at most 65535): the first a
// start, the last a destination, those between via points. 0 without
// positions.
int32_t MakeRoutePoints(const std::vector<tagVERTEX>& positions, std::vector<ROUTEPOINT>* route);
// Puts the point into a route that is not empty by its role: a destination
// last and a start first (each replacing the one before it), a via point
// before the destination, after the last via point or after the start.
void AddRoutePoint(std::vector<ROUTEPOINT>* route, const ROUTEPOINT& point);
// Asks "Change Start?" (role 3) or "Change Destination?" (role 0) in the
// confirm box; the box's result. 0 and nothing shown for other roles.
uint32_t ConfirmRoutePointChange(enumFLAGTYPE role);
// Stores the route's positions as the travel mode's current route: 1 when
// stored; 0 when the storage refuses or the mode has no current route.
int32_t SaveCurrentModeRoute(const std::vector<ROUTEPOINT>& route);
// Deletes the travel mode's current route (nothing outside the modes 3 to
// 7). 1.
int32_t DeleteCurrentModeRoute();
// Records the road at the position as the start (role 3) or destination
// (role 0) of the route information and saves it.
void StoreRouteEndInfo(int32_t x, int32_t y, enumFLAGTYPE role);
