// The 10 ms time base.
#include "platform/host.h"
#include "platform/ktx_task.h"

#include <time.h>

// Sleeps at least `ticks` of the time base that KTX_Retrieve_Clock reads: the
// host's tick counter follows the kernel's jiffies, which may lag the timer a
// sleep waits on, so the sleep goes on in short steps until the counter has
// moved by as much (a clock moved on by the tests ends it early, one they
// hold still does not keep it).
void KTX_Sleep(uint32_t ticks)
{
    const uint32_t start = host_Clock();
    timespec request{};
    request.tv_sec = static_cast<time_t>(ticks / 100u);
    request.tv_nsec = static_cast<long>(ticks % 100u) * 10000000L;
    nanosleep(&request, nullptr);
    const timespec step{0, 1000000L};
    while (!host_ClockHeld() && host_Clock() - start < ticks) {
        nanosleep(&step, nullptr);
    }
}

uint32_t KTX_Retrieve_Clock() { return host_Clock(); }
