// The clock that the road program's threads read and sleep on: the idle
// timer's seconds and one-second sleep, the GPS reader's sentence times and
// playback pauses, and the keypad thread's ticks for the key lock. It is the
// system's clock unless a test puts its own in place.
#pragma once

#include <cstdint>
#include <ctime>

class CThreadClock {
public:
    virtual ~CThreadClock() = default;
    // Monotonic seconds, for intervals.
    virtual double Seconds() = 0;
    // Calendar seconds since 1970.
    virtual time_t Time() = 0;
    // Clock ticks of 10 ms (times()).
    virtual uint32_t Ticks() = 0;
    virtual void Sleep(unsigned int milliseconds) = 0;
};

CThreadClock& thread_clock();
// Puts a clock in place; null restores the system's. Set before the threads
// that read it start, and restored after they end.
void thread_clock_set(CThreadClock* clock);
