// Window 20: after a place is chosen, CATEGORY (right: window 21) or NAME
// (down: window 23) under the place's name. wm_Win20Open is declared in
// PoiSearchCalls.h, wm_Win20ProcessKey in wm_windows.h.
#pragma once

#include "road/gui/CWin.h"

// The window, created on first use.
CWin* wm_Win20Get();
