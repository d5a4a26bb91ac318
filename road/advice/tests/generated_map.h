// The map of a drive written by the road-map writer: one routing theme
// "roads" of the drive's links (coordinates and steps multiples of 10 m,
// steps up to 1,270 m) with their names in its name index, over one town.
#pragma once

#include "road/advice/tests/drive_route.h"

#include <string>
#include <vector>

namespace drive {

// Writes the map project folder/map.prj.EU; *ids receives the writer's id
// of each link.
bool WriteRouteMap(const std::vector<MapLink>& links, const std::string& folder, std::vector<int32_t>* ids,
                   std::string* error);

}  // namespace drive
