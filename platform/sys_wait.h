// Waiting until a device descriptor is readable, with one time-out that
// bounds a whole driver call however many waits it makes (internal to the
// drivers).
#pragma once

#include <cstdint>

class SysDeadline {
public:
    // timeoutMs -1: no time-out.
    explicit SysDeadline(int timeoutMs) { Restart(timeoutMs); }
    void Restart(int timeoutMs);
    // Milliseconds left (0 once passed), or -1 without a time-out.
    int RemainingMs() const;

private:
    bool endless_ = true;
    int64_t endNs_ = 0;
};

// True when the descriptor became readable (or reports an error for the
// read to see), false when the deadline passed first.
bool sys_WaitReadable(int fd, const SysDeadline& deadline);
