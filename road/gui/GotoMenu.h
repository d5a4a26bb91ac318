// The goto menu (window 2): the tab strip MARKER / ADDRESS / NEAR / SETUP at
// the bottom of the map screen; moving along it opens the window of the
// highlighted tab above it, DOWN gives that window the focus.
// wm_GotoMenuCreate, wm_GotoMenuOpen, wm_GotoMenuClose, wm_GotoMenuReopen
// and wm_GotoMenuProcessKey are declared in wm_windows.h.
#pragma once

#include <cstdint>

uint32_t wm_GotoMenuDraw();
uint32_t wm_GotoMenuSelect(int32_t tab);
uint32_t wm_GotoMenuUnselect(int32_t tab);
uint32_t wm_GotoMenuFill();
// Tabs 0-2 plain and SETUP entered, for the setup pages going back.
uint32_t wm_Win2Draw();
int32_t wm_GotoMenuNoop(int32_t x);
// The highlighted tab: 0 MARKER, 1 ADDRESS, 2 NEAR, 3 SETUP.
int32_t wm_GotoMenuGetTab();
bool wm_GotoMenuIsShown();

// What the marker tab opens, built with its window: the marker list
// (window 1), 0 open, 1 close, 2 take the focus. The address tab opens and
// closes window 42 (wm_AddressSearchRun, wm_windows.h).
uint32_t wm_MarkerListOpen(int32_t mode);
// The frames of the saved-location name entry (window 30) and of the
// marker name window (window 34), 0 the first, 1 the second.
uint32_t wm_LocNameCreateFrame(int32_t frame);
uint32_t wm_Win34CreateFrame(int32_t frame);
