// File layer of the road program: a read that gives nothing (0 or -1) and a
// seek that fails are reported on the standard output and answer 0. It takes
// the place of cfapi_po_read.cpp when the road program links.
#include "platform/cfapi.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

int po_read(int fd, void* buffer, uint32_t count)
{
    const int n = static_cast<int>(read(fd, buffer, count));
    if (n == 0 || n == -1) {
        std::printf("\n\r ERROR from read : bytes read %d\n\r", n);
        std::fflush(stdout);
        std::perror("po_read");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 0;
    }
    return n;
}

long po_lseek(int fd, long offset, int whence)
{
    const long at = static_cast<long>(lseek(fd, offset, whence & 0xFFFF));
    if (at == -1) {
        std::printf("\n\r Seek error -1 at offset %x \n\r", static_cast<unsigned int>(offset));
        std::fflush(stdout);
        std::perror("po_lseek:");
        return 0;
    }
    return at;
}
