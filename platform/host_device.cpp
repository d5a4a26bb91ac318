// Host layer of the device build: real paths, keys, ioctls and commands.
#include "platform/host.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>

// A null path becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string host_Path(const char* path) { return path ? std::string(path) : std::string(); }

key_t host_IpcKey(key_t deviceKey) { return deviceKey; }

// Zero, so base plus device key equals what host_IpcKey gives here.
key_t host_IpcBase() { return 0; }

int host_Ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }

int host_Open(const char* path, int flags, mode_t mode) { return open(path, flags, mode); }

int host_Reboot(int command) { return reboot(command); }

int host_RebootFromSignal(int command) { return reboot(command); }

int host_Umount(const char* path) { return umount(path); }

int host_System(const char* command) { return std::system(command); }

// Sets whole seconds; tv_usec stays 0 from the initialiser. Gives -1 with errno set on failure,
// for instance without the privilege to set the clock.
int host_SetClock(int64_t seconds)
{
    struct timeval now = {};
    now.tv_sec = static_cast<time_t>(seconds);
    return settimeofday(&now, nullptr);
}

bool host_IsPc() { return false; }
