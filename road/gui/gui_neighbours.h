// What the views and panels of the road program ask of the menus, dialogs
// and marker windows, declared here until their own headers hold them.
#pragma once

#include <cstdint>

struct POINT;

// Whether the marker list window is open and its list changed.
bool wm_MarkerListIsDirty();
// Arms (0) or stops (1) the cursor's rest timing; stopping hides a shown
// tooltip.
uint32_t wm_CursorKeyRepeat(int32_t mode);
// Stops the cursor's rest timing while a movement key is handled.
uint32_t wm_CursorStopRepeat();
