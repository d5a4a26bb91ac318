// The system's clock for the road program's threads.
#include "road/core/thread_clock.h"

#include "platform/host.h"

#include <atomic>
#include <cerrno>

namespace {

class CSystemClock : public CThreadClock {
public:
    double Seconds() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }
    time_t Time() override { return time(nullptr); }
    uint32_t Ticks() override { return host_Clock(); }
    void Sleep(unsigned int milliseconds) override
    {
        // The nanoseconds must stay below one second, so whole seconds are split off: 2500 ms is 2
        // s and 500000000 ns.
        timespec rest{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
        // An interrupted nanosleep stores the time left in rest, so the loop sleeps the remainder
        // and not the full time again.
        while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
        }
    }
};

CSystemClock systemClock;
std::atomic<CThreadClock*> currentClock{&systemClock};

} // namespace

// The acquire pairs with the release in thread_clock_set, so a thread that sees a new clock also
// sees it fully built.
CThreadClock& thread_clock() { return *currentClock.load(std::memory_order_acquire); }

void thread_clock_set(CThreadClock* clock) { currentClock.store(clock ? clock : &systemClock, std::memory_order_release); }
