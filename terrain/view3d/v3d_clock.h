// The 3D view's millisecond clock: seconds x 1000 + microseconds / 1000 of
// the time of day, in 64 bits (the count passes 32 bits). Tests put a clock
// of their own in its place.
#pragma once

#include <cstdint>

using V3DClock = int64_t (*)();

int64_t v3d_Milliseconds();
// Installs a clock (nullptr: the time of day again); the previous one.
V3DClock v3d_SetClock(V3DClock clock);
