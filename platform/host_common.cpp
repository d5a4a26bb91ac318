// Host layer parts shared by both builds.
#include "platform/host.h"

#include <sys/times.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
// Keeps a 10 ms clock that can be shifted or frozen on the PC, and ends the process after running
// registered hooks. A reading is a raw or held tick count plus an offset, and holding or releasing
// adjusts these so that the reading does not jump.
std::atomic<uint32_t> clockOffset{0};
std::atomic<bool> clockHeld{false};
std::atomic<uint32_t> heldTicks{0};

uint32_t rawTicks()
{
    static const long perSecond = sysconf(_SC_CLK_TCK);
    // The count is widened to 64 bits so that multiplying by 100 cannot overflow. At 250 ticks a
    // second, 500 becomes 200.
    uint64_t raw = static_cast<uint64_t>(static_cast<uint32_t>(times(nullptr)));
    if (perSecond > 0 && perSecond != 100) {
        raw = raw * 100u / static_cast<uint64_t>(perSecond);
    }
    return static_cast<uint32_t>(raw);
}
} // namespace

uint32_t host_Clock()
{
    const uint32_t ticks = clockHeld.load() ? heldTicks.load() : rawTicks();
    return ticks + clockOffset.load(std::memory_order_relaxed);
}

void host_AdvanceClock(uint32_t ticks)
{
    if (host_IsPc()) {
        clockOffset.fetch_add(ticks, std::memory_order_relaxed);
    }
}

void host_HoldClock(bool held)
{
    if (!host_IsPc() || held == clockHeld.load()) {
        return;
    }
    // Held or let go, the clock goes on from where it stands.
    if (held) {
        // Stored before clockHeld is set, so a reader that sees the clock held finds the tick
        // count ready.
        heldTicks.store(rawTicks());
    } else {
        // Held at 1000 and released at raw 1600, the offset changes by -600 in wrapping
        // arithmetic, and the clock still reads 1000.
        clockOffset.fetch_add(heldTicks.load() - rawTicks(), std::memory_order_relaxed);
    }
    clockHeld.store(held);
}

bool host_ClockHeld() { return clockHeld.load(); }

namespace {
constexpr int kEndHooks = 8;
void (*endHooks[kEndHooks])() = {};
std::atomic<int> endHookCount{0};
} // namespace

int host_AtEndProcess(void (*hook)())
{
    const int slot = endHookCount.load();
    if (!hook || slot >= kEndHooks) {
        return -1;
    }
    // The slot is filled before the count grows to include it.
    endHooks[slot] = hook;
    endHookCount.store(slot + 1);
    return 0;
}

void host_EndProcess(int status)
{
    for (int i = endHookCount.load() - 1; i >= 0; --i) {
        endHooks[i]();
    }
    // _Exit flushes no streams itself, so this must come first.
    std::fflush(nullptr);
    std::_Exit(status);
}
