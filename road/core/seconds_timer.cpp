/*
 * Measures whole seconds from a timer's first query, through one clock pointer shared by the
 * timers. Elapsing does not restart a timer: once started, it keeps its start time until
 * timer_reset.
 */
#include "road/core/seconds_timer.h"

#include <ctime>

namespace {

int64_t systemSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t (*timerClock)() = systemSeconds;

} // namespace

bool timer_elapsed(SECONDS_TIMER& timer, int seconds)
{
    if (!timer.started) {
        timer.startTime = timerClock();
        timer.started = true;
        return false;
    }
    timer.currentTime = timerClock();
    return static_cast<double>(timer.currentTime - timer.startTime) >= static_cast<double>(seconds);
}

void timer_reset(SECONDS_TIMER& timer) { timer.started = false; }

void timer_set_clock(int64_t (*clock)()) { timerClock = clock ? clock : systemSeconds; }
