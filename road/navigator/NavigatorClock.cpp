/*
 * Keeps the clock as a replaceable function pointer that starts on std::time, so nav_Now works
 * before any nav_SetClock call.
 */
#include "road/navigator/NavigatorClock.h"

namespace {

int64_t systemClock() { return static_cast<int64_t>(std::time(nullptr)); }

NavClock g_clock = systemClock;

} // namespace

void nav_SetClock(NavClock clock) { g_clock = clock ? clock : systemClock; }

std::time_t nav_Now() { return static_cast<std::time_t>(g_clock()); }
