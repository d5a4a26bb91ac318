// File layer: open files (their reads and seeks in cfapi_po_read.cpp).
#include "platform/cfapi.h"
#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

int po_open(const char* path, int flags, int mode)
{
    return open(host_Path(path).c_str(), flags & 0xFFFF, static_cast<mode_t>(mode & 0xFFFF));
}

int po_write(int fd, const void* data, uint32_t count) { return static_cast<int>(write(fd, data, count)); }

int16_t po_close(int fd) { return static_cast<int16_t>(close(fd)); }

int po_flush(int /*ignored*/) { return 1; }
