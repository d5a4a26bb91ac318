// Console mode, LCD panel power and the backlight driver.
#include "platform/host.h"
#include "platform/ktx_task.h"
#include "platform/sys_display.h"
#include "platform/sysfs.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>


namespace {

constexpr const char* kConsole = "/dev/tty0";
constexpr const char* kPanelState = "/sys/devices/platform/s3c2410-lcd/power/state";
constexpr const char* kBacklightPower = "/sys/class/backlight/nav-bl/power";
constexpr const char* kBrightness = "/sys/class/backlight/nav-bl/brightness";
constexpr const char* kMaxLevel = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel";
constexpr const char* kLevelTable = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels";

// The level last accepted by sys_LCD_BackLight, as sys_Get_LCD_BackLight reports it; until then it
// is 7, whatever the panel shows.
int currentLevel = 7;
// Owned here and allocated with malloc; null selects default_backlight_levels. levelCount must
// change together with it, because it bounds the index into whichever table is in use.
unsigned int* customTable = nullptr;
int levelCount = BACKLIGHT_DEFAULT_LEVELS;

// Opens the console for one request and closes it again, so no descriptor is kept between calls.
// The close stands first in the test and therefore runs even when the request failed.
int consoleIoctl(unsigned long request, void* argument)
{
    int fd = open(host_Path(kConsole).c_str(), O_RDONLY);
    if (fd < 0) {
        return SYS_ERR_LCD;
    }
    int result = host_Ioctl(fd, request, argument);
    if (close(fd) != 0 || result != 0) {
        return SYS_ERR_LCD;
    }
    return 0;
}

} // namespace

int sys_Set_LCD_mode(int mode)
{
    // KDSETMODE takes the mode itself in the pointer argument, whereas KDGETMODE below writes
    // through a real pointer.
    return consoleIoctl(KDSETMODE, reinterpret_cast<void*>(static_cast<intptr_t>(mode)));
}

int sys_Get_LCD_mode(int* mode)
{
    if (!mode) {
        return SYS_ERR_LCD;
    }
    return consoleIoctl(KDGETMODE, mode);
}

// Writing "1" switches a part off and "0" switches it on. The backlight goes off before the panel
// and comes on after it, with a sleep between. Just the panel's result is returned; the
// backlight's is ignored. The low byte of the argument decides, so 256 counts as off.
int sys_LCD_On_Off(int on)
{
    if ((on & 0xFF) == 0) {
        sysfs_WriteText(kBacklightPower, "1");
        return sysfs_WriteText(kPanelState, "1") == 0 ? 0 : SYS_ERR_LCD;
    }
    if (sysfs_WriteText(kPanelState, "0") != 0) {
        return SYS_ERR_LCD;
    }
    KTX_Sleep(1);
    sysfs_WriteText(kBacklightPower, "0");
    return 0;
}

int sys_LCD_DriveBackLight(int on)
{
    char text[16];
    // The attribute is inverted: on 1 writes "0" and on 0 writes "1".
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>((on & 0xFF) ^ 1));
    return sysfs_WriteText(kBacklightPower, text) == 0 ? 0 : SYS_ERR_BACKLIGHT;
}

int sys_Get_Max_LCD_BacklightValue(int* value)
{
    if (!value) {
        return SYS_ERR_BACKLIGHT;
    }
    return sysfs_ReadInt(kMaxLevel, value) == 0 ? 0 : SYS_ERR_BACKLIGHT;
}

int sys_Set_Max_LCD_BacklightValue(unsigned int value)
{
    std::string path = host_Path(kMaxLevel);
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::printf("sys_Set_Max_LCD_BacklightValue (%s) error\n", kMaxLevel);
        return SYS_ERR_BACKLIGHT;
    }
    bool written = std::fprintf(file, "%u", value) > 0;
    bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : SYS_ERR_BACKLIGHT;
}

// Limits the level to the driver's maximum, looks up its value in the table in use and writes that
// to the level table before touching the brightness. With a maximum of 15 and a table of 8
// entries, level 9 uses entry 7 but is remembered as 9.
int sys_LCD_BackLight(int level)
{
    int maximum = 0;
    if (sysfs_ReadInt(kMaxLevel, &maximum) != 0) {
        return SYS_ERR_BACKLIGHT;
    }
    if (level >= maximum) {
        level = maximum;
    }
    // The level indexes the driver table, which may be shorter than the
    // driver's highest value: bound it by the table.
    int index = level < 0 ? 0 : (level >= levelCount ? levelCount - 1 : level);
    unsigned int value = customTable ? customTable[index] : default_backlight_levels[index];

    char entry[32];
    std::snprintf(entry, sizeof entry, "1, %u", value);
    if (sysfs_WriteText(kLevelTable, entry) != 0) {
        return SYS_ERR_BACKLIGHT;
    }
    // Remembered once the level table is written, even if the brightness write below then fails.
    currentLevel = level;
    return sysfs_WriteText(kBrightness, "1") == 0 ? 0 : SYS_ERR_BACKLIGHT;
}

int sys_Get_LCD_BackLight(int* level)
{
    if (level) {
        *level = currentLevel;
    }
    return 0;
}

int sys_Set_LCD_BackLight_Levels(int levels, const unsigned int* table)
{
    // The old table goes first, so every failure below leaves the default levels in force.
    std::free(customTable);
    customTable = nullptr;
    levelCount = BACKLIGHT_DEFAULT_LEVELS;
    int maximum = 0;
    if (sysfs_ReadInt(kMaxLevel, &maximum) != 0 || levels < 1 || !table) {
        return SYS_ERR_BACKLIGHT;
    }
    auto* copy = static_cast<unsigned int*>(std::malloc(sizeof(unsigned int) * static_cast<size_t>(levels)));
    if (!copy) {
        return SYS_ERR_BACKLIGHT;
    }
    for (int i = 0; i < levels; ++i) {
        // Values are copied, so the caller keeps its own table, and are capped: with a maximum of
        // 100, an entry of 130 is stored as 100.
        copy[i] = table[i] > static_cast<unsigned int>(maximum) ? static_cast<unsigned int>(maximum) : table[i];
    }
    customTable = copy;
    levelCount = levels;
    return 0;
}

int Free_LCD_Backlight_Levels()
{
    // Fails when no custom table is installed, so a second call in a row returns the error.
    if (!customTable) {
        return SYS_ERR_BACKLIGHT;
    }
    std::free(customTable);
    customTable = nullptr;
    levelCount = BACKLIGHT_DEFAULT_LEVELS;
    return 0;
}
