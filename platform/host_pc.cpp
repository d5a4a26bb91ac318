// Host layer of the PC build: everything lives in the sandbox under $K5_ROOT.
#include "platform/host.h"

#include <linux/fb.h>
#include <linux/kd.h>
#include <sys/ioctl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Path prefixes the system names that belong to the sandbox.
constexpr const char* kSandboxed[] = {"/dev/", "/sys/", "/mnt/", "/log/", "/tmp/gpsfifo"};
constexpr const char* kSandboxedDirs[] = {"/dev", "/sys", "/mnt", "/log"};

// The device's screen geometry, answered for FBIOGET_VSCREENINFO.
constexpr uint32_t kScreenWidth = 240;
constexpr uint32_t kScreenHeight = 320;
constexpr uint32_t kScreenBits = 16;

// Console mode as the last KDSETMODE left it (text at start).
std::atomic<long> consoleMode{KD_TEXT};

bool inSandbox(const char* path)
{
    for (const char* prefix : kSandboxed) {
        if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) {
            return true;
        }
    }
    for (const char* dir : kSandboxedDirs) {
        if (std::strcmp(path, dir) == 0) {
            return true;
        }
    }
    return false;
}

void fillScreenInfo(fb_var_screeninfo* info)
{
    std::memset(info, 0, sizeof *info);
    info->xres = info->xres_virtual = kScreenWidth;
    info->yres = info->yres_virtual = kScreenHeight;
    info->bits_per_pixel = kScreenBits;
    info->red = {11, 5, 0};
    info->green = {5, 6, 0};
    info->blue = {0, 5, 0};
}

} // namespace

std::string host_Path(const char* path)
{
    if (!path) {
        return std::string();
    }
    const char* root = std::getenv("K5_ROOT");
    if (!root || !*root || !inSandbox(path)) {
        return std::string(path);
    }
    return std::string(root) + path;
}

key_t host_IpcBase()
{
    if (const char* base = std::getenv("K5_IPC_BASE"); base && *base) {
        return static_cast<key_t>(std::strtol(base, nullptr, 0));
    }
    // FNV-1a of the sandbox path, kept positive and clear of small keys; the
    // low byte stays free for the system's own keys.
    uint32_t hash = 2166136261u;
    const char* root = std::getenv("K5_ROOT");
    for (const char* p = root ? root : ""; *p; ++p) {
        hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
    }
    return static_cast<key_t>(0x10000000u + ((hash % 0x5FFFFFu) << 8));
}

key_t host_IpcKey(key_t deviceKey) { return host_IpcBase() + deviceKey; }

int host_Ioctl(int fd, unsigned long request, void* arg)
{
    switch (request) {
    case FBIOGET_VSCREENINFO:
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        fillScreenInfo(static_cast<fb_var_screeninfo*>(arg));
        return 0;
    case KDSETMODE: {
        long mode = static_cast<long>(reinterpret_cast<intptr_t>(arg));
        consoleMode.store(mode);
        std::fprintf(stderr, "k5: the device would switch the console to %s mode\n",
                     mode == KD_GRAPHICS ? "graphics" : "text");
        return 0;
    }
    case KDGETMODE:
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        *static_cast<int*>(arg) = static_cast<int>(consoleMode.load());
        return 0;
    default:
        return ::ioctl(fd, request, arg);
    }
}

int host_System(const char* command)
{
    std::fprintf(stderr, "k5: the device would run \"%s\"\n", command ? command : "");
    if (command && (std::strcmp(command, "halt") == 0 || std::strcmp(command, "reboot") == 0)) {
        std::fflush(nullptr);
        std::exit(0);
    }
    return 0;
}

bool host_IsPc() { return true; }
