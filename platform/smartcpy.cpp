// Frame-buffer mapping and the fast copy to the screen.
#include "platform/host.h"
#include "platform/sys_display.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Keeps one shared mapping of the frame buffer and copies pixel rectangles into it. Smartcpy_Init
// must succeed first: it reads the screen geometry, maps the memory and stores both here, and the
// copy and the accessors use them. Running it again replaces the mapping.
struct FastCopyScreen {
    uint32_t xres;
    uint32_t yres;
    uint32_t bpp;
    uint8_t* mapping;
    size_t length;
};
FastCopyScreen screen;

// Prepared beside the mapping and never sent to the device.
uint16_t colourRed[256];
uint16_t colourGreen[256];
uint16_t colourBlue[256];
[[maybe_unused]] fb_cmap colourMap = {0, 256, colourRed, colourGreen, colourBlue, nullptr};

void unmapScreen()
{
    if (screen.mapping) {
        munmap(screen.mapping, screen.length);
    }
    screen = FastCopyScreen{};
}

} // namespace

int Smartcpy_Init()
{
    // Dropping the old mapping first keeps a repeated call from leaking it, and leaves no mapping
    // behind if a later step fails.
    unmapScreen();
    int fd = open(host_Path("/dev/fb").c_str(), O_RDWR);
    if (fd < 0) {
        std::printf("Fb open call failed\n");
        return -1;
    }
    fb_var_screeninfo info{};
    if (host_Ioctl(fd, FBIOGET_VSCREENINFO, &info) != 0) {
        std::printf("ioctl call to get vinfo failed\n");
        close(fd);
        return -1;
    }
    size_t length = static_cast<size_t>(info.xres) * info.yres * info.bits_per_pixel / 8;
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // A mapping outlives its descriptor, so the device need not stay open.
    close(fd);
    if (mapping == MAP_FAILED) {
        std::printf("Fb mmap call failed\n");
        return -1;
    }
    // Stored only after every step succeeded, so a non-null mapping implies valid geometry.
    screen = FastCopyScreen{info.xres, info.yres, info.bits_per_pixel, static_cast<uint8_t*>(mapping), length};
    return 0;
}

int _Smartcpy_Copy(const SmartcpyRequest* request)
{
    if (!screen.mapping || !request || !request->source) {
        return SYS_ERR_FB;
    }
    // The right edge is inclusive, hence the + 1, and a pixel takes 2 bytes: columns 100 to 109
    // are 10 pixels or 20 bytes.
    const size_t rowBytes = static_cast<size_t>(request->right - request->left + 1) * 2;
    const size_t screenStride = static_cast<size_t>(screen.xres) * 2;
    uint8_t* destination =
        screen.mapping + (static_cast<size_t>(request->dstY) * screen.xres + static_cast<size_t>(request->dstX)) * 2;
    // The source stride is already in bytes, so only the column offset is doubled.
    const uint8_t* source = static_cast<const uint8_t*>(request->source) +
                            static_cast<std::ptrdiff_t>(request->top) * request->stride +
                            static_cast<std::ptrdiff_t>(request->left) * 2;
    // The bottom row is inclusive too; a bottom above the top copies nothing.
    for (int32_t row = request->top; row <= request->bottom; ++row) {
        std::memcpy(destination, source, rowBytes);
        destination += screenStride;
        source += request->stride;
    }
    return 0;
}

uint16_t* Smartcpy_Screen() { return reinterpret_cast<uint16_t*>(screen.mapping); }
uint32_t Smartcpy_Width() { return screen.xres; }
uint32_t Smartcpy_Height() { return screen.yres; }
