// File layer: open files.
#include "platform/cfapi.h"
#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

int po_open(const char* path, int flags, int mode)
{
    return open(host_Path(path).c_str(), flags & 0xFFFF, static_cast<mode_t>(mode & 0xFFFF));
}

int po_read(int fd, void* buffer, uint32_t count) { return static_cast<int>(read(fd, buffer, count)); }

int po_write(int fd, const void* data, uint32_t count) { return static_cast<int>(write(fd, data, count)); }

long po_lseek(int fd, long offset, int whence) { return static_cast<long>(lseek(fd, offset, whence & 0xFFFF)); }

int16_t po_close(int fd) { return static_cast<int16_t>(close(fd)); }

int po_flush(int /*ignored*/) { return 1; }
