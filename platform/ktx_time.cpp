// The 10 ms time base.
#include "platform/host.h"
#include "platform/ktx_task.h"

#include <time.h>

void KTX_Sleep(uint32_t ticks)
{
    timespec request{};
    request.tv_sec = static_cast<time_t>(ticks / 100u);
    request.tv_nsec = static_cast<long>(ticks % 100u) * 10000000L;
    nanosleep(&request, nullptr);
}

uint32_t KTX_Retrieve_Clock() { return host_Clock(); }
