#include "terrain/view3d/v3d_clock.h"

#include <sys/time.h>

#include <atomic>

namespace {

int64_t timeOfDay()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return int64_t{now.tv_sec} * 1000 + now.tv_usec / 1000;
}

std::atomic<V3DClock> clockSource{timeOfDay};

} // namespace

int64_t v3d_Milliseconds() { return clockSource.load()(); }

V3DClock v3d_SetClock(V3DClock clock) { return clockSource.exchange(clock ? clock : timeOfDay); }
