// The opened frame buffer: open, close, rotated frame write, information, clear.
#include "platform/host.h"
#include "platform/sys_display.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

// Holds the single opened frame buffer that the functions here share. Opening checks that the
// device already has the requested size and depth, then maps it; writing and clearing work on that
// mapping until it is closed. Information can be read without opening, through a descriptor of its
// own. A default-constructed value, with descriptor -1 and no mapping, stands for closed.
struct OpenFrameBuffer {
    int fd = -1;
    uint8_t* mapping = nullptr;
    size_t length = 0;
    int xres = 0;
    int yres = 0;
    int bpp = 0;
    int rotation = 0;
};
OpenFrameBuffer fb;

bool readInfo(int fd, fb_var_screeninfo* info) { return host_Ioctl(fd, FBIOGET_VSCREENINFO, info) == 0; }

} // namespace

int sys_FB_Open(int xres, int yres, int bpp, int /*reserved*/, int rotation, void** mapping)
{
    int fd = open(host_Path("/dev/fb").c_str(), O_RDWR | O_EXCL);
    if (fd < 0) {
        return SYS_ERR_FB;
    }
    fb_var_screeninfo info{};
    if (!readInfo(fd, &info)) {
        close(fd);
        return SYS_ERR_FB;
    }
    // The mode is only compared, never set, so the caller must ask for exactly what the device
    // reports.
    if (static_cast<int>(info.xres) != xres || static_cast<int>(info.yres) != yres ||
        static_cast<int>(info.bits_per_pixel) != bpp) {
        close(fd);
        return SYS_ERR_FB_FORMAT;
    }
    size_t length = static_cast<size_t>(xres) * static_cast<size_t>(yres) * static_cast<size_t>(bpp) / 8;
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
        close(fd);
        return SYS_ERR_FB;
    }
    // The descriptor stays open beside the mapping because sys_GetLCDInformation queries through
    // it.
    fb = OpenFrameBuffer{fd, static_cast<uint8_t*>(address), length, xres, yres, bpp, rotation};
    if (mapping) {
        *mapping = address;
    }
    return 0;
}

int sys_FB_Close()
{
    if (fb.fd < 0) {
        return SYS_ERR_FB;
    }
    // Both steps run even if the first fails, and the state is reset either way, so a second close
    // reports SYS_ERR_FB.
    bool unmapped = munmap(fb.mapping, fb.length) == 0;
    bool closed = close(fb.fd) == 0;
    fb = OpenFrameBuffer{};
    return unmapped && closed ? 0 : SYS_ERR_FB;
}

int sys_FB_Write(int width, int height, int bpp, int /*reserved*/, int rotation, const void* pixels)
{
    if (!fb.mapping) {
        return SYS_ERR_FB;
    }
    // The frame must match the opened geometry and be 16 bits deep. The pixels are read as
    // uint16_t, so an odd address is refused. The rotation argument decides how the frame is
    // turned, not the one stored at opening.
    if (width != fb.xres || height != fb.yres || bpp != fb.bpp || bpp != 16 || rotation < 0 || rotation > 3 ||
        !pixels || (reinterpret_cast<uintptr_t>(pixels) & 1u) != 0) {
        return SYS_ERR_FB_FORMAT;
    }
    const auto* source = static_cast<const uint16_t*>(pixels);
    auto* destination = reinterpret_cast<uint16_t*>(fb.mapping);
    const int xres = fb.xres;
    const int yres = fb.yres;
    // Quarter turns swap rows and columns, so they cover only a square of the shorter side, which
    // keeps every index inside both buffers. On 800 by 480 that is 480 by 480, and the other
    // pixels keep their content.
    const int side = xres < yres ? xres : yres;
    const size_t total = static_cast<size_t>(xres) * static_cast<size_t>(yres);
    switch (rotation) {
    case 0:
        std::memcpy(destination, source, total * 2);
        break;
    case 1:
        // A clockwise quarter turn against the right edge: on 800 by 480, source row 0, column 5
        // lands in row 5, column 799.
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                destination[j * xres + (xres - 1 - i)] = source[i * xres + j];
            }
        }
        break;
    case 2:
        // Reversing the pixel order is a half turn, so the first pixel lands last. It needs no
        // square and covers the whole screen.
        for (size_t k = 0; k < total; ++k) {
            destination[total - 1 - k] = source[k];
        }
        break;
    case 3:
        // A counter-clockwise quarter turn against the bottom edge: on 800 by 480, source row 0,
        // column 5 lands in row 474, column 0.
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                destination[(yres - 1 - j) * xres + i] = source[i * xres + j];
            }
        }
        break;
    }
    return 0;
}

int sys_GetLCDInformation(LcdInformation* information)
{
    if (!information) {
        return SYS_ERR_LCD;
    }
    int fd = fb.fd;
    int rotation = fb.rotation;
    // Without an opened frame buffer the device is opened just for this query, and the rotation is
    // reported as 0.
    bool temporary = fd < 0;
    if (temporary) {
        fd = open(host_Path("/dev/fb").c_str(), O_RDWR);
        rotation = 0;
        if (fd < 0) {
            return SYS_ERR_LCD;
        }
    }
    fb_var_screeninfo info{};
    bool ok = readInfo(fd, &info);
    // Closed before the result is examined, so a failed query does not leak the descriptor. The
    // shared one is left open.
    if (temporary) {
        close(fd);
    }
    if (!ok) {
        return SYS_ERR_LCD;
    }
    *information = LcdInformation{static_cast<int32_t>(info.xres), static_cast<int32_t>(info.yres),
                                  static_cast<int32_t>(info.bits_per_pixel), 0, rotation};
    return 0;
}

int sys_LCD_Clear()
{
    if (!fb.mapping) {
        return SYS_ERR_LCD;
    }
    // Zero bytes are black in RGB565.
    std::memset(fb.mapping, 0, fb.length);
    return 0;
}
