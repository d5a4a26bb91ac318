// The autozoom question (window 33), the backlight window (window 36) and
// the progress notice. wm_Win33Open, wm_Win33Accepted, wm_Win33ProcessKey,
// wm_Win36Create, wm_Win36ProcessKey, wm_Win36IsShown, wm_Win36Close and
// wm_SplashRefresh are declared in wm_windows.h, wm_Win36Open in
// SetupWindows.h.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

// Give the program's window objects of the question and the progress
// notice their frames and descriptions (no toolkit call).
void wm_Win33Init(CWin* window);
void wm_SplashInit(CWin* window);
uint32_t wm_Win33Close();
bool wm_Win33IsShown();
// The backlight level shown (0-10).
int32_t wm_Win36GetLevel();
uint32_t wm_Win36Open();
