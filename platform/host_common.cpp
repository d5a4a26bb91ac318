// Host layer parts shared by both builds.
#include "platform/host.h"

#include <sys/times.h>
#include <unistd.h>

#include <atomic>

namespace {
std::atomic<uint32_t> clockOffset{0};
}

uint32_t host_Clock()
{
    static const long perSecond = sysconf(_SC_CLK_TCK);
    uint64_t raw = static_cast<uint64_t>(static_cast<uint32_t>(times(nullptr)));
    if (perSecond > 0 && perSecond != 100) {
        raw = raw * 100u / static_cast<uint64_t>(perSecond);
    }
    return static_cast<uint32_t>(raw) + clockOffset.load(std::memory_order_relaxed);
}

void host_AdvanceClock(uint32_t ticks)
{
    if (host_IsPc()) {
        clockOffset.fetch_add(ticks, std::memory_order_relaxed);
    }
}
