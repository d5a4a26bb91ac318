// Entry points between the point-of-interest search windows: the recent
// points of a place (19), the search menu (20), the category window (21)
// and the two name windows (22: one category's points, 23: every point).
#pragma once

#include <cstdint>

uint32_t wm_Win20Open();
uint32_t wm_Win21Show();
// The category chosen in window 21, as its list shows it ("" before one is
// chosen).
const char* wm_Win21ChosenName();
// The id of that category (-1 before one is chosen), whose points window 22
// lists.
int32_t wm_Win21ChosenId();
// Open the static name windows (CNameWin::Open, CPoiNameWin::Open).
uint32_t wm_NameWinOpen();
uint32_t wm_PoiNameWinOpen();
// Window 20 hidden (the name windows hide it when a point is chosen).
uint32_t wm_Win20Hide();
