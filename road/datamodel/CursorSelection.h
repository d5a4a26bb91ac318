// What the select key acts on at the map cursor: a tolerance in screen
// pixels as a map distance, the route point or favourite under the cursor,
// the popup or information opened for it, and the road under a position
// added to the avoided roads.
#pragma once

#include "road/core/SELECTEDLOCATION.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <cstdint>
#include <vector>

// The pixel tolerance of the select key.
constexpr int16_t SELECT_TOLERANCE = 6;
// The pixel tolerance of the road avoidance.
constexpr int16_t AVOID_TOLERANCE = 5;

// The map distance of d pixels from the screen centre (120, 160): the
// distance of the two converted points, whatever the map's rotation.
int32_t ScreenToMapDistance(int16_t pixels);
// The first via point (role 1) within the square of the tolerance around
// (x, y), edges included: 1 with a copy and its index; 0 otherwise.
int32_t FindRoutePointAt(int32_t x, int32_t y, int16_t tolerance, const std::vector<ROUTEPOINT>& points,
                         ROUTEPOINT* found, uint16_t* index);
// The first favourite within the square of the tolerance around (x, y)
// while the map scale is below the favourite display scale: 1 with a copy.
int32_t FindMarkerAt(int32_t x, int32_t y, int16_t tolerance, FAVOURITE* found);
// At the cursor: a via point opens the via-point popup (result 1), else a
// favourite the marker panel (result the panel's); false when neither lies
// under the cursor.
bool SelectPointAtCursor(uint32_t* result);
// At the cursor: the via point's popup or the favourite's panel as above
// (that result), else the object information is shown (0x80000000).
uint32_t SelectObjectAtCursor();
// The cursor information of a rest: the tooltip of the object under the
// cursor, with a via point's popup or a favourite's panel as the select key
// opens them. 0x80000000, or the popup's or panel's result (defined with the
// program's temporaries).
uint32_t BuildCursorInfoLines();
// Adds the road within 5 pixels of the position to the avoided roads, shows
// it and closes the goto menu (that result); 0 when no road lies there.
uint32_t AvoidRoadAtPosition(int32_t x, int32_t y);
