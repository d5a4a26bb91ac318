// The files of the user data that belong to one travel mode (3 car, 4
// walking, 5 hiking, 6 alpine ski, 7 cycling): the current route file and
// the route-information file. Every lookup goes through one bounds check:
// another mode, as a damaged setup file can give, has no file (null).
#pragma once

#include <cstdint>

// "CAR_CURR.INI", "WALK_CURR.INI", "HIKING_CURR.INI", "SKI_CURR.INI",
// "CYCLING_CURR.INI".
const char* GetModeRouteFileName(int32_t travelMode);
// "car_routeinfo.rte", "walk_routeinfo.rte", "hiking_routeinfo.rte",
// "ski_routeinfo.rte", "cycling_routeinfo.rte".
const char* GetModeRouteInfoFileName(int32_t travelMode);
