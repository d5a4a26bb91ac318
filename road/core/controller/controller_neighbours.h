// Calls up of the controller's views, keys, positions and queries: what it
// uses of the data utility and the menus above the core. Their owners define
// them; the controller's tests define their own and the program's
// temporary definitions stand in until the owners land.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

// The zoom-key tracker of the map: the last zoom key and whether the map is
// at the end of its zoom levels in that key's direction.
class CKeySequence {
public:
    void SetKey(long key);
    // For zoom in (78) whether the scale is the last of the map's scale
    // list, for zoom out (74) the first; false for other keys.
    bool IsZoomLimitReached(long key);
};
// The program-wide tracker.
extern CKeySequence g_ZoomKeySequence;
// "No More" / "zoom level available", closing by itself.
void ShowNoMoreZoomMessage();

// The point moved by `distance` map units along the compass bearing
// (whole degrees): x by distance * sin, y by distance * cos, with the
// 8192-scaled sine table and truncating division. Writes and returns the
// target.
tagVERTEX OffsetPointByBearing(tagVERTEX* target, tagVERTEX start, long bearing, uint16_t distance);

// The theme-name self-check: 1 when it ran.
int32_t CheckThemeNames();

// The distance between two positions through the navigation maths; -1.0
// when it cannot be computed.
double DistanceBetween(double latitude1, double longitude1, double latitude2, double longitude2);
