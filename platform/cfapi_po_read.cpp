// File layer: reads and seeks as the system answers them. The road program
// links its own in their place (cfapi_po_read_road.cpp).
#include "platform/cfapi.h"

#include <unistd.h>

int po_read(int fd, void* buffer, uint32_t count) { return static_cast<int>(read(fd, buffer, count)); }

long po_lseek(int fd, long offset, int whence) { return static_cast<long>(lseek(fd, offset, whence & 0xFFFF)); }
