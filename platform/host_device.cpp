// Host layer of the device build: real paths, keys, ioctls and commands.
#include "platform/host.h"

#include <sys/ioctl.h>

#include <cstdlib>

std::string host_Path(const char* path) { return path ? std::string(path) : std::string(); }

key_t host_IpcKey(key_t deviceKey) { return deviceKey; }

key_t host_IpcBase() { return 0; }

int host_Ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }

int host_System(const char* command) { return std::system(command); }

bool host_IsPc() { return false; }
