// Window 41: "Delete ViaPt." with the number of the via point the car has
// come to, and "Enter = Yes". Enter has the route computed again; the
// other closing keys decline; over the map screen every other key still
// reaches it. wm_Win41Open and its open flag are declared in wm_windows.h.
#pragma once

#include <cstdint>

class CWin;

// Describes the question on its window object (the one later given to
// wm_Win41Open).
void wm_Win41Init(CWin* window);
// The keys while the question is current.
uint32_t wm_Win41ProcessKey(int32_t key);
