// Small utilities of the data utility: a map point moved along a bearing,
// the setup applied to the router, a search in an array of numbers and the
// close of the navigation list with the goto menu.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

// The start moved by the distance (map units) along the bearing (whole
// degrees clockwise from north: 0 towards +y, 90 towards +x), each offset
// trunc(d * sin / 8192) of the 8192-scaled sine table. Bearings from -1 to
// -359 count as a + 360; 360 and above, and below -359, leave the start.
// Returns the target.
tagVERTEX* OffsetPointByBearing(tagVERTEX* target, const tagVERTEX& start, int32_t bearing, uint16_t distance);
// The user data's setup record applied to the router of the handle: the
// apply's result.
int16_t ApplySetupInfo(int32_t routerHandle);
// The index of the first of the first count elements equal to the value;
// -1 when none is, or without an array.
int find_long_in_array(const int32_t* array, int32_t value, int count);
// When window 26 has the navigation list (1) pending: closes it and the
// goto menu and makes the map screen current, answering the goto menu's
// close; otherwise 1.
uint32_t CloseNavigationWindows();
