// The key help bars that windows open around themselves: the bar under the
// location action menu (window 27) and the use-as menu (window 43), the bar
// of the road speeds page (window 25) and the setup pages' key bar. The
// bars of windows 25, 27 and 43 open only while the help bars are on; the
// setup key bar always does. Each bar opens and closes once: a second
// opening or closing does nothing and returns 0x80000000.
//
// Declared with their callers: wm_KeyHelpBarCreate, wm_SetupKeyBarCreate and
// wm_SetupKeyBarShowHide (SetupWindows.h), wm_Win27PanelShowHide
// (wm_windows.h), wm_Win43PanelShowHide (UseAsMenu.h).
#pragma once

#include <cstdint>

// The road speeds page's bar, 240 x 35: 0 opens it at (0, 45), 1 closes it.
uint32_t wm_Win25KeyBarCreate();
uint32_t wm_Win25PanelShowHide(int32_t mode);
// The setup key bar, 240 x 35, below a page whose lower edge is at y: 0
// opens it at (x, y - 35), 1 closes it there.
uint32_t wm_SetupPanelShowHide(int32_t mode, int32_t x, int32_t y);
// Whether bar A (windows 27 and 43), bar B (window 25) and the setup key
// bar are open.
bool wm_KeyHelpBarIsShown();
bool wm_Win25KeyBarIsShown();
bool wm_SetupKeyBarIsShown();
