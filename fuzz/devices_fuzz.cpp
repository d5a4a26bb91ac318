// The device files the drivers read: the attribute texts of the keypad
// (key release time, repeat interval), of the backlight (highest level) and
// the battery monitor's text, then keypad and encoder events as the input
// devices deliver them, read by the keypad's key-code reader and by both
// drivers without waiting. The road program's device operations read the
// same texts: its backlight levels, key map and battery levels.
//
// The input is four texts, each a length byte and its bytes, for the
// release time, the interval, the highest backlight level and the battery,
// then events: a byte choosing the device (bit 0: the encoder) and the
// host's input event record.
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "platform/sys_input.h"
#include "road/core/devices.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

namespace {

const char* const kTexts[] = {
    "/sys/devices/platform/keyboard/release",
    "/sys/devices/platform/keyboard/interval",
    "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel",
    "/dev/battery",
};
constexpr size_t kMostEvents = 256;
constexpr long kStepLimit = 10000;

struct Devices {
    int keypad = -1;   // the writing side of each device's FIFO
    int encoder = -1;
    int keypadWatch = -1;  // a second reading side, to count what waits
};

// The drivers open their devices once for the process; the FIFOs' writing
// sides stay open with them.
const Devices& devices()
{
    static const Devices opened = [] {
        fuzz_Sandbox();
        fuzz_Require(sys_KB_Open() == 0 && sys_Encoder_Open() == 0, "the input devices do not open");
        Devices d;
        d.keypad = open(host_Path("/dev/keypad").c_str(), O_WRONLY | O_NONBLOCK);
        d.encoder = open(host_Path("/dev/encoder").c_str(), O_WRONLY | O_NONBLOCK);
        d.keypadWatch = open(host_Path("/dev/keypad").c_str(), O_RDONLY | O_NONBLOCK);
        fuzz_Require(d.keypad >= 0 && d.encoder >= 0 && d.keypadWatch >= 0, "the input devices cannot be written");
        return d;
    }();
    return opened;
}

int waiting(int fd)
{
    int count = 0;
    ioctl(fd, FIONREAD, &count);
    return count;
}

void readAttributes()
{
    sys_KB_SingleKeySetup(KEY_ENTER, 500, 10);
    int interval = 0;
    sys_KB_GetInterval(&interval);
    int maximum = 0;
    sys_Get_Max_LCD_BacklightValue(&maximum);
    sys_LCD_BackLight(-1);
    sys_LCD_BackLight(1000);
    const unsigned int table[] = {0, 40, 400, 0xFFFFFFFFu};
    if (sys_Set_LCD_BackLight_Levels(4, table) == 0) {
        sys_LCD_BackLight(3);
        Free_LCD_Backlight_Levels();
    }
    if (sys_Battery_Open() == 0) {
        int32_t value = 0;
        sys_Get_Battery_Status(&value);
        sys_Get_Battery_Voltage(&value);
        sys_Get_AudioDevice_Connected(&value);
        int32_t level = 99;
        const int result = battery_get_level(&level);
        fuzz_Require(result == 0 ? (level >= 0 && level <= 5) || (level >= -10 && level <= -6)
                                 : result == SYS_ERR_BATTERY_STATUS,
                     "a battery level outside the levels and statuses");
        sys_Battery_Close();
    }
}

void readRoadAttributes()
{
    for (unsigned int level : {0u, 9u, 12u, 0xFFFFFFFFu}) {
        set_backlight_level(level);
    }
    const int keys[] = {KEY_KPPLUS, KEY_ENTER, KEY_A, -1};
    keypad_set_keymap(60, 300, keys);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Devices& d = devices();
    FuzzInput guard;
    FuzzBytes in(data, size);
    for (const char* path : kTexts) {
        fuzz_WriteText(path, in.text(in.u8()));
    }
    readAttributes();
    readRoadAttributes();

    bool keypadEvents = false;
    for (size_t n = 0; in.remaining() > 0 && n < kMostEvents; ++n) {
        const bool encoder = (in.u8() & 1) != 0;
        const std::vector<uint8_t> event = in.take(sizeof(input_event));
        fuzz_Require(write(encoder ? d.encoder : d.keypad, event.data(), event.size()) ==
                         static_cast<ssize_t>(event.size()),
                     "an input device takes no more");
        keypadEvents = keypadEvents || !encoder;
    }
    // The key-code reader waits for a key: a press at the end ends every wait.
    if (keypadEvents) {
        input_event press = {};
        press.type = EV_KEY;
        press.code = KEY_ENTER;
        press.value = 1;
        fuzz_Require(write(d.keypad, &press, sizeof press) == sizeof press, "the keypad takes no more");
    }
    FuzzSteps steps("the input devices never run dry", kStepLimit);
    KbKeyRecord key = {};
    while (waiting(d.keypadWatch) >= static_cast<int>(sizeof(input_event))) {
        steps();
        uint8_t code = 0;
        KB_Read_Char(&code);
        sys_KB_Read_Char(&key, 0);
    }
    while (sys_KB_Read_Char(&key, 0) != SYS_ERR_TIMEOUT) {
        steps();
    }
    // Until the encoder has released what it holds and has nothing left.
    while (sys_Encoder_Read_Char(&key, 0) != SYS_ERR_TIMEOUT) {
        steps();
    }
    return 0;
}
