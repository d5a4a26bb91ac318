// Host layer of the PC build: everything lives in the sandbox under $K5_ROOT.
#include "platform/host.h"

#include "platform/sys_devices.h"
#include "platform/sys_input.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fb.h>
#include <linux/input.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Path prefixes the system names that belong to the sandbox.
constexpr const char* kSandboxed[] = {"/dev/", "/sys/", "/mnt/", "/log/", "/tmp/gpsfifo"};
constexpr const char* kSandboxedDirs[] = {"/dev", "/sys", "/mnt", "/log"};

// The cards' mount points: FAT file systems on the device, so the names
// below them match in any case.
constexpr const char* kCards[] = {"/mnt/UPDATE", "/mnt/SD"};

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

// The keypad reports the keys of the device's keypad as supported.
void fillKeyBits(uint8_t* bits)
{
    std::memset(bits, 0, KB_KEY_BITS_BYTES);
    for (uint8_t key : KB_KEYPAD_KEYS) {
        bits[key / 8] |= static_cast<uint8_t>(1u << (key % 8));
    }
}

// The battery file holds "status voltage audio" as decimal text.
int readBattery(int fd, unsigned long request, int32_t* value)
{
    char text[64] = {};
    ssize_t length = pread(fd, text, sizeof text - 1, 0);
    int32_t status = 0;
    int32_t voltage = 0;
    int32_t audio = 0;
    if (length <= 0 || std::sscanf(text, "%d %d %d", &status, &voltage, &audio) != 3) {
        errno = EIO;
        return -1;
    }
    *value = request == BATTERY_IOC_STATUS ? status : request == BATTERY_IOC_VOLTAGE ? voltage : audio;
    return 0;
}

// The buzzer file records the divisor of the tone that plays (0: silent).
int recordTone(int fd, long divisor)
{
    char text[32];
    int length = std::snprintf(text, sizeof text, "%ld\n", divisor);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, text, static_cast<size_t>(length), 0) != length) {
        return -1;
    }
    return 0;
}

// Length of the card mount point that the path lies below, 0 when none.
size_t cardMountLength(const char* path)
{
    for (const char* card : kCards) {
        size_t length = std::strlen(card);
        if (std::strncmp(path, card, length) == 0 && path[length] == '/') {
            return length;
        }
    }
    return 0;
}

// The entry of the directory whose name equals name but for case (the first
// in byte order when several do), or an empty string.
std::string entryInAnyCase(const std::string& directory, const std::string& name)
{
    DIR* stream = opendir(directory.c_str());
    if (!stream) {
        return std::string();
    }
    std::string found;
    while (dirent* entry = readdir(stream)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0 && (found.empty() || found > entry->d_name)) {
            found = entry->d_name;
        }
    }
    closedir(stream);
    return found;
}

// Gives each name after position from (a '/') the case of an existing entry
// when no entry has the name as written. From the first name that exists in
// no case on, the path stays as written (a file or folder to be created).
std::string matchCardCase(std::string path, size_t from)
{
    size_t slash = from;
    while (slash < path.size()) {
        size_t start = slash + 1;
        size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        struct stat status;
        if (!name.empty() && name != "." && name != ".." && lstat(path.substr(0, end).c_str(), &status) != 0) {
            const std::string found = entryInAnyCase(path.substr(0, slash), name);
            if (found.empty()) {
                break;
            }
            path.replace(start, end - start, found);
            end = start + found.size();
        }
        slash = end;
    }
    return path;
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
    const std::string prefix = root && *root && inSandbox(path) ? root : "";
    const std::string resolved = prefix + path;
    if (size_t mount = cardMountLength(path)) {
        return matchCardCase(resolved, prefix.size() + mount);
    }
    return resolved;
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
    case EVIOCGBIT(EV_KEY, KB_KEY_BITS_BYTES):
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        fillKeyBits(static_cast<uint8_t*>(arg));
        return KB_KEY_BITS_BYTES;
    case BATTERY_IOC_STATUS:
    case BATTERY_IOC_VOLTAGE:
    case BATTERY_IOC_AUDIO:
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        return readBattery(fd, request, static_cast<int32_t*>(arg));
    case BATTERY_IOC_SLOW_MODE:
        return 0;
    case KIOCSOUND:
        return recordTone(fd, static_cast<long>(reinterpret_cast<intptr_t>(arg)));
    default:
        return ::ioctl(fd, request, arg);
    }
}

int host_Open(const char* path, int flags, mode_t mode)
{
    std::string resolved = host_Path(path);
    struct stat status;
    if ((flags & O_ACCMODE) == O_RDONLY && stat(resolved.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
        flags = (flags & ~O_ACCMODE) | O_RDWR;
    }
    return open(resolved.c_str(), flags, mode);
}

int host_Reboot(int command)
{
    std::fprintf(stderr, "k5: the device would %s\n", command == RB_AUTOBOOT ? "restart" : "halt");
    std::fflush(nullptr);
    std::exit(0);
}

int host_Umount(const char* path)
{
    std::fprintf(stderr, "k5: the device would unmount %s\n", path ? path : "");
    return 0;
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

int host_SetClock(int64_t seconds)
{
    const time_t when = static_cast<time_t>(seconds);
    struct tm broken = {};
    char text[32] = "?";
    if (gmtime_r(&when, &broken)) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &broken);
    }
    std::fprintf(stderr, "k5: the device would set its clock to %lld (%s UTC)\n", static_cast<long long>(seconds),
                 text);
    return 0;
}

bool host_IsPc() { return true; }
