// The wall clock the navigator's members read (the trip computer and the
// fix's clock texts), in seconds since 1970; tests set their own.
#pragma once

#include <cstdint>
#include <ctime>

using NavClock = int64_t (*)();
// Null restores the system's clock.
void nav_SetClock(NavClock clock);
std::time_t nav_Now();
