// The 3D view's millisecond clock: a monotonic count in 64 bits, which no
// setting of the time of day moves. Tests put a clock of their own in its
// place.
#pragma once

#include <cstdint>

using V3DClock = int64_t (*)();

int64_t v3d_Milliseconds();
// Installs a clock (nullptr: the monotonic clock again); the previous one.
V3DClock v3d_SetClock(V3DClock clock);
