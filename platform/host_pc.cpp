// Host layer of the PC build: everything lives in the sandbox under $K5_ROOT.
#include "platform/host.h"

#include "platform/sys_devices.h"
#include "platform/sys_input.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fb.h>
#include <linux/input.h>
#include <linux/kd.h>
#include <linux/soundcard.h>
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

// The sound device: a plain file collecting what is played, and beside it
// the settings, one line "format channels rate" per request, the last line
// the current ones.
constexpr const char* kSoundDevice = "/dev/dsp";
constexpr const char* kSoundSettings = "/dev/dsp.settings";

// What the sound device plays: the linear and logarithmic sample formats,
// mono or stereo, 8000 to 48000 Hz. It takes what it is asked within these
// and answers what it took, as a sound driver does; a format outside them
// leaves the current one. It starts as the sound devices do: 8-bit
// unsigned mono at 8000 Hz.
constexpr int kSoundFormats =
    AFMT_MU_LAW | AFMT_A_LAW | AFMT_U8 | AFMT_S16_LE | AFMT_S16_BE | AFMT_S8 | AFMT_U16_LE | AFMT_U16_BE;
constexpr int kFewestChannels = 1;
constexpr int kMostChannels = 2;
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 48000;

struct SoundSettings {
    int format = AFMT_U8;
    int channels = kFewestChannels;
    int rate = kLowestRate;
};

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

// Replaces the contents of the device's file by the number as decimal text:
// the buzzer's file records the divisor of the tone that plays (0: silent),
// the mixer's the level of its channel.
int recordNumber(int fd, long value)
{
    char text[32];
    int length = std::snprintf(text, sizeof text, "%ld\n", value);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, text, static_cast<size_t>(length), 0) != length) {
        return -1;
    }
    return 0;
}

// The settings of the last line that holds three numbers, else those the
// device starts with.
SoundSettings lastSoundSettings(FILE* file)
{
    SoundSettings settings;
    char line[128];
    while (std::fgets(line, sizeof line, file)) {
        SoundSettings read;
        if (std::sscanf(line, "%d %d %d", &read.format, &read.channels, &read.rate) == 3) {
            settings = read;
        }
    }
    return settings;
}

// One of the sound device's three setting requests: takes what is asked
// within what the device plays, answers what it took and appends the
// settings as they are now.
int answerSound(unsigned long request, int* value)
{
    FILE* file = std::fopen(host_Path(kSoundSettings).c_str(), "a+");
    if (!file) {
        errno = EIO;
        return -1;
    }
    SoundSettings settings = lastSoundSettings(file);
    if (request == SNDCTL_DSP_SETFMT) {
        const bool oneFormat = *value > 0 && (*value & (*value - 1)) == 0;
        if (oneFormat && (*value & kSoundFormats) != 0) {
            settings.format = *value;
        }
        *value = settings.format;
    } else if (request == SNDCTL_DSP_CHANNELS) {
        settings.channels = std::clamp(*value, kFewestChannels, kMostChannels);
        *value = settings.channels;
    } else {
        settings.rate = std::clamp(*value, kLowestRate, kHighestRate);
        *value = settings.rate;
    }
    bool written = std::fseek(file, 0, SEEK_END) == 0 &&
                   std::fprintf(file, "%d %d %d\n", settings.format, settings.channels, settings.rate) > 0;
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        errno = EIO;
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
        return recordNumber(fd, static_cast<long>(reinterpret_cast<intptr_t>(arg)));
    case SNDCTL_DSP_SETFMT:
    case SNDCTL_DSP_CHANNELS:
    case SNDCTL_DSP_SPEED:
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        return answerSound(request, static_cast<int*>(arg));
    case MIXER_WRITE(SOUND_MIXER_ALTPCM):
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        return recordNumber(fd, *static_cast<int*>(arg));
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
    } else if ((flags & O_ACCMODE) != O_RDONLY && path && std::strcmp(path, kSoundDevice) == 0 &&
               stat(resolved.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        // The sound device's file collects everything played, open after open.
        flags |= O_APPEND;
    }
    return open(resolved.c_str(), flags, mode);
}

int host_Reboot(int command)
{
    std::fprintf(stderr, "k5: the device would %s\n", command == RB_AUTOBOOT ? "restart" : "halt");
    host_EndProcess(0);
}

int host_RebootFromSignal(int command)
{
    static const char kRestart[] = "k5: the device would restart\n";
    static const char kHalt[] = "k5: the device would halt\n";
    if (command == RB_AUTOBOOT) {
        (void)!write(STDERR_FILENO, kRestart, sizeof kRestart - 1);
    } else {
        (void)!write(STDERR_FILENO, kHalt, sizeof kHalt - 1);
    }
    _exit(0);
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
        host_EndProcess(0);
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
