// Keypad driver: "/dev/keypad" input events and the key repeat attributes.
#include "platform/host.h"
#include "platform/sys_input.h"
#include "platform/sysfs.h"
#include "platform/sys_device.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kKeypad = "/dev/keypad";
constexpr const char* kKeyAttributes = "/sys/devices/platform/keyboard/keyattr";
constexpr const char* kReleaseTime = "/sys/devices/platform/keyboard/release";
constexpr const char* kInterval = "/sys/devices/platform/keyboard/interval";

// Event values of a key event.
constexpr int32_t kRelease = 0;
constexpr int32_t kPress = 1;
constexpr int32_t kRepeat = 2;

// The descriptor shared by the functions below; -1 means closed, and sys_KB_Read_Char and
// sys_KB_GetAvailKeys refuse to work on a negative one.
int keypad = -1;
// All zero until sys_KB_Open has asked the device; after that entry i holds i for a supported key.
// isAvailable searches it by value.
int availableKeys[KB_AVAILABLE_KEYS];

bool isKeypadKey(uint8_t code)
{
    for (uint8_t key : KB_KEYPAD_KEYS) {
        if (key == code) {
            return true;
        }
    }
    return false;
}

// Compares values instead of indexing, so a key below 0 or above 510 is not found and needs no
// range check.
bool isAvailable(int key)
{
    for (int entry : availableKeys) {
        if (entry == key) {
            return true;
        }
    }
    return false;
}

unsigned int readReleaseTime()
{
    FILE* file = sysfs_Open(kReleaseTime, "r");
    if (!file) {
        std::printf("ReadReleaseTime open(%s) error\n", kReleaseTime);
        return KB_DEFAULT_RELEASE_TIME;
    }
    unsigned int value = 0;
    // A file that opens but holds no number gives the default as well.
    unsigned int releaseTime = std::fscanf(file, "%u", &value) == 1 ? value : KB_DEFAULT_RELEASE_TIME;
    std::fclose(file);
    return releaseTime;
}

} // namespace

int sys_KB_Open()
{
    if (sys_OpenDevice(keypad, kKeypad, O_RDONLY | O_NONBLOCK, SYS_ERR_KEYPAD) != 0) {
        return SYS_ERR_KEYPAD;
    }
    // An open keypad must come with a filled key table, since sys_KB_SingleKeySetup depends on it;
    // without one the device is closed again.
    if (sys_KB_GetAvailKeys(availableKeys) != 0) {
        sys_CloseDevice(keypad, SYS_ERR_KEYPAD);
        return SYS_ERR_KEYPAD;
    }
    return 0;
}

int sys_KB_GetAvailKeys(int* table)
{
    if (!table) {
        return SYS_ERR_KEYPAD;
    }
    if (keypad < 0) {
        std::fill(table, table + KB_AVAILABLE_KEYS, 0);
        return SYS_ERR_KEYPAD;
    }
    uint8_t bits[KB_KEY_BITS_BYTES] = {};
    if (host_Ioctl(keypad, EVIOCGBIT(EV_KEY, KB_KEY_BITS_BYTES), bits) < 0) {
        return SYS_ERR_KEYPAD;
    }
    for (int key = 0; key < KB_AVAILABLE_KEYS; ++key) {
        // Bit key % 8 of byte key / 8 stands for the key: KEY_U, code 22, is bit 6 of byte 2. The
        // highest key, 510, falls in byte 63, the last of the 64.
        table[key] = (bits[key / 8] >> (key % 8)) & 1 ? key : 0;
    }
    return 0;
}

int sys_KB_Close() { return sys_CloseDevice(keypad, SYS_ERR_KEYPAD); }

int sys_KB_Read_Char(KbKeyRecord* key, int timeoutMs)
{
    if (keypad < 0 || !key) {
        return SYS_ERR_KEYPAD;
    }
    // Made once outside the loop, so that skipped events do not prolong the caller's time-out.
    SysDeadline deadline(timeoutMs);
    for (;;) {
        if (!sys_WaitReadable(keypad, deadline)) {
            return SYS_ERR_TIMEOUT;
        }
        input_event event;
        if (read(keypad, &event, sizeof event) < static_cast<ssize_t>(sizeof event)) {
            return SYS_ERR_KEYPAD_READ;
        }
        // The kernel ends a group of events with a synchronisation report, whose code and value
        // are both 0; it is no key.
        if (event.code == 0 && event.value == 0) {
            continue;
        }
        key->code = static_cast<uint8_t>(event.code & 0xFF);
        // A value other than press, repeat or release leaves both tests unmet, and the loop waits
        // for the next event.
        if (event.value == kPress || event.value == kRepeat) {
            key->released = 0;
            return 0;
        }
        if (event.value == kRelease) {
            key->released = 1;
            return 0;
        }
    }
}

int KB_Read_Char(uint8_t* code)
{
    KbKeyRecord key{};
    int result = sys_KB_Read_Char(&key, -1);
    if (result != 0) {
        return result;
    }
    // With a null code the event is still consumed and the result is still 1.
    if (code) {
        // A release of KEY_U, code 22, is delivered as 150. The highest keypad code is 80, so
        // releases end at 208 and cannot meet KB_UNKNOWN_KEY.
        if (!isKeypadKey(key.code)) {
            *code = KB_UNKNOWN_KEY;
        } else {
            *code = key.released ? static_cast<uint8_t>(key.code + KB_RELEASE_OFFSET) : key.code;
        }
    }
    return 1;
}

int sys_KB_SingleKeySetup(int key, unsigned int delay, unsigned int rate)
{
    if (!isAvailable(key)) {
        return SYS_ERR_KEYPAD;
    }
    FILE* attributes = sysfs_Open(kKeyAttributes, "w");
    if (!attributes) {
        return SYS_ERR_KEYPAD;
    }
    unsigned int releaseTime = readReleaseTime();
    // A zero delay or rate passes both values on unchanged. Otherwise each has a lower bound: with
    // a release time of 200, delay 50 and rate 10 become 200 and 30.
    if (delay != 0 && rate != 0) {
        if (delay < releaseTime) {
            delay = releaseTime;
        }
        if (rate < KB_LOWEST_RATE) {
            rate = KB_LOWEST_RATE;
        }
    }
    // The text is buffered and may reach the driver only in fclose, so both results count.
    bool written = std::fprintf(attributes, "%u,%u,%u", static_cast<unsigned int>(key), delay, rate) > 0;
    bool closed = std::fclose(attributes) == 0;
    return written && closed ? 0 : SYS_ERR_KEYPAD;
}

int sys_KB_Setup(const unsigned int* delays, const unsigned int* rates, const int* keys)
{
    if (!delays || !rates || !keys) {
        return 0;
    }
    // The result for a single key is dropped: a key that cannot be set does not stop the ones
    // after it.
    for (int i = 0; i < KB_AVAILABLE_KEYS && keys[i] != -1; ++i) {
        sys_KB_SingleKeySetup(keys[i], delays[i], rates[i]);
    }
    return 0;
}

int sys_KB_GetInterval(int* interval)
{
    // Past this check the caller's value is zeroed before the read, so a failed read leaves 0 in
    // it.
    if (!interval) {
        return SYS_ERR_KEYPAD;
    }
    *interval = 0;
    return sysfs_ReadInt(kInterval, interval) == 0 ? 0 : SYS_ERR_KEYPAD;
}
