// Device descriptors of the drivers.
#include "platform/sys_device.h"

#include "platform/host.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Gives drivers a shared way to open, close and wait on device descriptors. A deadline is fixed
// once on the monotonic clock, and each wait polls for whatever time is left, so several waits can
// share one limit.
int64_t nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

void SysDeadline::Restart(int timeoutMs)
{
    endless_ = timeoutMs < 0;
    endNs_ = endless_ ? 0 : nowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
}

int SysDeadline::RemainingMs() const
{
    if (endless_) {
        return -1;
    }
    int64_t left = endNs_ - nowNs();
    // Rounds up to whole milliseconds, so 1 ns left still waits 1 ms instead of reporting the
    // time-out early.
    return left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
}

namespace {

bool waitFor(int fd, short events, const SysDeadline& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        // The remaining time is computed afresh on each pass, so a signal that interrupts the poll
        // does not extend the wait.
        int ready = poll(&entry, 1, deadline.RemainingMs());
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
        if (errno != EINTR) {
            return true;
        }
    }
}

} // namespace

bool sys_WaitReadable(int fd, const SysDeadline& deadline) { return waitFor(fd, POLLIN, deadline); }

bool sys_WaitWritable(int fd, const SysDeadline& deadline) { return waitFor(fd, POLLOUT, deadline); }

int sys_OpenDevice(int& fd, const char* path, int flags, int error)
{
    // Opening over a live descriptor would lose it, so this is refused.
    if (fd >= 0) {
        return error;
    }
    int opened = host_Open(path, flags);
    if (opened < 0) {
        return error;
    }
    fd = opened;
    return 0;
}

int sys_CloseDevice(int& fd, int error)
{
    if (fd < 0) {
        return error;
    }
    int result = close(fd);
    // Marked closed even when close fails, so the number is not closed twice.
    fd = -1;
    return result == 0 ? 0 : error;
}
