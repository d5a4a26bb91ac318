// Window 10: after a city is chosen in car and walk mode, STREET (right) or
// POINT OF INTEREST (down, grey and refused when the city has no category),
// with the city's name above them. wm_Win10Create and wm_Win10ProcessKey
// are declared in wm_windows.h; window 3's help bar (Win3HelpBar.cpp:
// wm_Win3HelpBarCreate, wm_Win3PanelShowHide, wm_Win3PanelShowHideAt) in
// SetupWindows.h.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

uint32_t wm_Win10Open();
// The chosen city's has-categories flag (0 at start), set when the city is
// chosen.
void wm_Win10SetHasCategories(uint8_t flag);
uint8_t wm_Win10HasCategories();
CWin* wm_Win10Get();
bool wm_Win3HelpBarIsShown();

// What window 10 calls in the windows after it: the category window's
// lists emptied, the street window (16) and the recent points of interest
// of the city (19) opened.
uint32_t wm_Win21Clear();
uint32_t wm_StreetWinOpen();
uint32_t wm_Win19Open();
