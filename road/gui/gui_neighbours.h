// What the views and panels of the road program ask of the menus, dialogs
// and marker windows, declared here until their own headers hold them.
#pragma once

#include <cstdint>

struct POINT;

// Whether the marker list window is open and its list changed.
bool wm_MarkerListIsDirty();
// The no-fix message panel: 0 shows it, 1 hides it; its text (a language
// text id); whether it is shown.
uint32_t wm_NoFixMsgShowHide(int32_t mode);
uint32_t wm_NoFixMsgUpdate(int32_t textId, int32_t x, int32_t y);
bool wm_NoFixMsgIsShown();
