// Two fixed bars of the road program: the EXIT key bar (a key image and "=
// EXIT") and the mode title bar ("Operating Mode Selection" at the top of
// the screen while the travel mode is chosen at start-up).
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

// Creates the EXIT key bar's window (at 30, 110).
uint32_t wm_ExitKeyBarCreate();
WD* wm_ExitKeyBarFrame();
// The mode title bar's object, described at 0, 290.
CWin* wm_ModeTitleBar();
uint32_t wm_ModeTitleBarCreate(CWin* bar);
// Always success.
uint32_t wm_ModeTitleBarShow(CWin* bar);
// Success unless the hide failed.
uint32_t wm_ModeTitleBarHide(CWin* bar);
// Draws the mode title bar again for the current travel mode, after a
// window over it closed.
uint32_t wm_SetupModeColour();
