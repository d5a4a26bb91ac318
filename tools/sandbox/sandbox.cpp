// Sandbox layout for the PC build.
#include "tools/sandbox/sandbox.h"

#include "platform/host.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Keys the device's power manager owns; the program only opens them.
constexpr key_t kPowerShmKey = 1;
constexpr key_t kPowerSemKey = 3;
constexpr size_t kPowerShmSize = 64;  // holds the five-word request record

// System V keys any program of the family may create (the road program's
// sensor queue 103, and the GPS source switch's semaphore set 1 and shared
// memory 2 among them).
constexpr key_t kQueueKeys[] = {1, 2, 3, 4, 5, 6, 7, 100, 102, 103};
constexpr key_t kSemKeys[] = {1, 3, 4};
constexpr key_t kShmKeys[] = {1, 2};

const char* const kDirectories[] = {
    "dev",
    "sys/devices/platform/s3c2410-lcd/power",
    "sys/devices/platform/s3c2410-lcd/lcd-ctrl",
    "sys/class/backlight/nav-bl",
    "sys/devices/platform/keyboard",
    "sys/devices/platform/nav-speaker",
    "sys/devices/platform/generic-gpio",
    "sys/block/mmcblk0/device",
    "mnt/NAND",
    "mnt/UPDATE",
    "mnt/SD",
    "log",
    "tmp",
};

struct InitialFile {
    const char* path;
    const char* contents;
};
const InitialFile kFiles[] = {
    {"dev/tty0", ""},
    // The buzzer: the divisor of the tone that plays, 0 while silent.
    {"dev/tty1", "0\n"},
    // The sensor board's serial port: collects what the programs send it.
    {"dev/ttySAC2", ""},
    {"sys/devices/platform/s3c2410-lcd/power/state", "0\n"},
    {"sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel", "150\n"},
    {"sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels", ""},
    {"sys/class/backlight/nav-bl/power", "0\n"},
    {"sys/class/backlight/nav-bl/brightness", "1\n"},
    // Battery monitor: "status voltage audio" (status 0: the level follows the
    // voltage; audio 1: a sound device is connected).
    {"dev/battery", "0 3900 1\n"},
    // The sound device collects the bytes played; its settings file gets one
    // line "format channels rate" per setting request (speech.h); the mixer
    // holds the level of its alternate PCM channel.
    {"dev/dsp", ""},
    {"dev/dsp.settings", ""},
    {"dev/mixer", "0\n"},
    {"sys/devices/platform/keyboard/keyattr", ""},
    {"sys/devices/platform/keyboard/release", "200\n"},
    {"sys/devices/platform/keyboard/interval", "10\n"},
    {"sys/devices/platform/nav-speaker/beeps", ""},
    {"sys/devices/platform/nav-speaker/timeon", ""},
    {"sys/devices/platform/nav-speaker/timeoff", ""},
    {"sys/devices/platform/generic-gpio/fishfinder-enable", ""},
    {"sys/devices/platform/generic-gpio/gps-reset", ""},
    {"sys/devices/platform/generic-gpio/kblight", ""},
    {"sys/devices/platform/generic-gpio/dac-enable", ""},
    // Present while a card is inserted.
    {"sys/block/mmcblk0/device/cid", "035344534430324780ffffffff00a5a1\n"},
};

// Input devices: FIFOs of the host's struct input_event records.
const char* const kInputFifos[] = {"dev/keypad", "dev/encoder"};

} // namespace

bool sandbox_WriteFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out);
}

std::string sandbox_ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string sandbox_Create(const std::string& root)
{
    std::error_code error;
    for (const char* dir : kDirectories) {
        fs::create_directories(fs::path(root) / dir, error);
        if (error) {
            return "cannot create " + (fs::path(root) / dir).string() + ": " + error.message();
        }
    }
    for (const InitialFile& file : kFiles) {
        // A FIFO a run left (the key attributes) would hold the write up.
        const std::string path = (fs::path(root) / file.path).string();
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
            unlink(path.c_str());
        }
        if (!sandbox_WriteFile(path, file.contents)) {
            return std::string("cannot write ") + file.path;
        }
    }
    for (const char* fifo : kInputFifos) {
        std::string path = (fs::path(root) / fifo).string();
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && !S_ISFIFO(status.st_mode)) {
            unlink(path.c_str());
        }
        if (mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
            return std::string("cannot create the FIFO ") + fifo;
        }
    }
    std::string screen(static_cast<size_t>(SANDBOX_SCREEN_WIDTH) * SANDBOX_SCREEN_HEIGHT * 2, '\0');
    if (!sandbox_WriteFile((fs::path(root) / "dev/fb").string(), screen)) {
        return "cannot write dev/fb";
    }

    setenv("K5_ROOT", root.c_str(), 1);
    int semId = semget(host_IpcKey(kPowerSemKey), 1, IPC_CREAT | 0600);
    if (semId < 0) {
        return "cannot create the power manager's semaphore set";
    }
    unsigned short one[1] = {1};
    union {
        int value;
        semid_ds* status;
        unsigned short* array;
    } argument;
    argument.array = one;
    semctl(semId, 0, SETALL, argument);
    if (shmget(host_IpcKey(kPowerShmKey), kPowerShmSize, IPC_CREAT | 0600) < 0) {
        return "cannot create the power manager's shared memory";
    }
    return std::string();
}

int sandbox_OpenSerialPort(const std::string& root)
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        return -1;
    }
    const char* terminal = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
    std::string link = (fs::path(root) / SANDBOX_GPS_PORT).string();
    unlink(link.c_str());
    if (!terminal || symlink(terminal, link.c_str()) != 0) {
        close(master);
        return -1;
    }
    return master;
}

void sandbox_RemoveIpc(const std::string& root)
{
    const char* previous = std::getenv("K5_ROOT");
    std::string saved = previous ? previous : "";
    setenv("K5_ROOT", root.c_str(), 1);
    for (key_t key : kQueueKeys) {
        int id = msgget(host_IpcKey(key), 0);
        if (id >= 0) {
            msgctl(id, IPC_RMID, nullptr);
        }
    }
    for (key_t key : kSemKeys) {
        int id = semget(host_IpcKey(key), 0, 0);
        if (id >= 0) {
            semctl(id, 0, IPC_RMID);
        }
    }
    for (key_t key : kShmKeys) {
        int id = shmget(host_IpcKey(key), 0, 0);
        if (id >= 0) {
            shmctl(id, IPC_RMID, nullptr);
        }
    }
    if (previous) {
        setenv("K5_ROOT", saved.c_str(), 1);
    } else {
        unsetenv("K5_ROOT");
    }
}

std::string sandbox_LockRun(const std::string& root, int* lock)
{
    const std::string path = (fs::path(root) / SANDBOX_RUN_LOCK).string();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0) {
        return "cannot open " + path + ": " + std::strerror(errno);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            return "another run holds the sandbox " + root;
        }
        return "cannot lock " + path + ": " + std::strerror(error);
    }
    *lock = fd;
    return std::string();
}

void sandbox_Remove(const std::string& root)
{
    sandbox_RemoveIpc(root);
    std::error_code error;
    fs::remove_all(root, error);
}
