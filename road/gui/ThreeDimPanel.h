// Window 49, the full-screen panel the 3D view draws in: shown when the map
// screen's 3D view becomes active, it starts the view from the map cursor
// with the 3D options page's options; only the PAGE and GOTO keys that the
// view does not take leave it. wm_ThreeDimPanelShow and
// wm_ThreeDimPanelHide are declared in InstrumentWindows.h, wm_Win49Create
// and wm_Win49ProcessKey in wm_windows.h.
#pragma once

#include <cstdint>

class CWin;

CWin* wm_Win49Get();
// 1 while the panel has started the 3D view.
uint8_t wm_ThreeDimPanelIsActive();
