#include "terrain/view3d/v3d_clock.h"

#include <time.h>

#include <atomic>

namespace {

// A monotonic clock: a step of the time of day (midnight, a set clock)
// never shortens or stretches the view's timers.
int64_t monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

std::atomic<V3DClock> clockSource{monotonicMs};

} // namespace

int64_t v3d_Milliseconds() { return clockSource.load()(); }

V3DClock v3d_SetClock(V3DClock clock) { return clockSource.exchange(clock ? clock : monotonicMs); }
