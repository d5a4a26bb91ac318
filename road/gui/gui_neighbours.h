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
// The no-fix message panel: 0 shows it, 1 hides it; its text (a language
// text id); whether it is shown.
uint32_t wm_NoFixMsgShowHide(int32_t mode);
uint32_t wm_NoFixMsgUpdate(int32_t textId, int32_t x, int32_t y);
bool wm_NoFixMsgIsShown();
