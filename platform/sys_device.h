// Device descriptors of the drivers (internal): opening and closing a
// device once, and waiting until it is readable with one time-out that
// bounds a whole driver call however many waits it makes.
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
// The same for room to write.
bool sys_WaitWritable(int fd, const SysDeadline& deadline);

// Opens the device (through the host layer) into fd unless it is open
// already: 0, or error when it was open or cannot be opened.
int sys_OpenDevice(int& fd, const char* path, int flags, int error);

// Closes the open device in fd and marks it closed: 0, or error when none
// was open or the close failed.
int sys_CloseDevice(int& fd, int error);
