// A seconds timer: started by its first query, it tells whether a number of
// whole seconds of the system clock has passed since.
#pragma once

#include <cstdint>

struct SECONDS_TIMER {
    int64_t startTime = 0;
    int64_t currentTime = 0;
    bool started = false;
};

// The first call after a reset starts the timer and answers false; later
// calls answer whether at least `seconds` have passed since the start.
bool timer_elapsed(SECONDS_TIMER& timer, int seconds);
void timer_reset(SECONDS_TIMER& timer);

// Replaces the clock the timers read (whole seconds); null restores the
// system clock. For tests.
void timer_set_clock(int64_t (*clock)());
