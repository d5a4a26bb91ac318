// Window 31: the two-line popup over a via point under the map cursor,
// moving the via point with the cursor or deleting it, and the via point it
// acts on, remembered from the cursor information.
#pragma once

#include "road/core/SELECTEDLOCATION.h"

#include <cstdint>

// Remembers the via point (its three words, name and last two words) and
// its index in the route.
void wm_ViaPointStore(const ROUTEPOINT& point, uint16_t index);
// 0 while no via point is remembered (nothing written), else 1 with the
// point and its index.
int32_t wm_ViaPointFetch(SELECTEDLOCATION* point, int16_t* index);
// The popup's frame, made once at window set-up.
uint32_t wm_Win31Create();
// 0 opens the popup on line 0 and makes it current; 1 closes it. The
// toolkit's result.
uint32_t wm_Win31ShowHide(int32_t mode);
uint32_t wm_Win31ProcessKey(int32_t key);
