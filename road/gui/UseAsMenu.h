// Window 43, the use-as menu, and the location-selection state: the kind of
// the location being used and the use chosen for it (wm_Win43ShowHide,
// wm_Win43ProcessKey, wm_SetLocSelType, wm_GetLocFlagType and the search
// windows' location records in wm_windows.h).
#pragma once

#include <cstdint>

uint32_t wm_Win43Create();
int32_t wm_GetLocSelType();
void wm_SetLocFlagType(int32_t flagType);
// The highlighted row (0 Destination, 1 Via Point, 2 Marker, 3 Starting
// Point) and whether the menu is shown.
int32_t wm_Win43GetRow();
bool wm_Win43IsShown();
// The key help bar under the menu: 0 opens it at (0, 190), 1 closes it.
uint32_t wm_Win43PanelShowHide(int32_t mode);
