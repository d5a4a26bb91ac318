// A dense town from the road-map writer (seeded): 4,900 named road lines of
// 20 points in three road classes with casings, 750 areas of 200 points and
// 1,450 named points of interest over a map 10240 units square in 4 x 4
// blocks, with a presentation of its own. Fitted onto the second zoom level
// the 240 x 320 window holds about 2,000 roads, 300 areas and 500 points.
#pragma once

#include "tools/roadmapwriter/mapfiles.h"

#include <cstdint>

namespace densetown {

constexpr int32_t kSide = 10240;
constexpr int32_t kRoads = 4900;
constexpr int32_t kAreas = 750;
constexpr int32_t kPois = 1450;

roadmapwriter::Presentation TownPresentation();
roadmapwriter::MapDirectory DenseTown();

}  // namespace densetown
