// General-purpose outputs under "/sys/devices/platform/generic-gpio".
#include "platform/host.h"
#include "platform/sys_devices.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Drives single output lines by writing a character to their sysfs files. A plain switch opens the
// file, writes one level and closes it, while the GPS reset sends two levels through one
// descriptor. Any failing step turns into the error code of that output.
constexpr const char* kFishFinder = "/sys/devices/platform/generic-gpio/fishfinder-enable";
constexpr const char* kKeypadLight = "/sys/devices/platform/generic-gpio/kblight";
constexpr const char* kDacFilter = "/sys/devices/platform/generic-gpio/dac-enable";
constexpr const char* kGpsReset = "/sys/devices/platform/generic-gpio/gps-reset";

// The one-character value and its terminating zero byte.
bool writeValue(int fd, bool high)
{
    const char value[2] = {high ? '1' : '0', '\0'};
    return pwrite(fd, value, sizeof value, 0) == static_cast<ssize_t>(sizeof value);
}

int setOutput(const char* path, bool high, int error)
{
    int fd = host_Open(path, O_WRONLY);
    if (fd < 0) {
        return error;
    }
    bool written = writeValue(fd, high);
    bool closed = close(fd) == 0;
    // The descriptor is closed even after a failed write, and success needs both steps.
    return written && closed ? 0 : error;
}

// The low byte alone decides: 0x100 counts as off, 0x101 as on.
bool isOn(int on) { return (on & 0xFF) != 0; }

} // namespace

int sys_FF_Enable(int /*reserved*/, int on) { return setOutput(kFishFinder, isOn(on), SYS_ERR_FISHFINDER); }

int sys_KB_LightSet(int on) { return setOutput(kKeypadLight, isOn(on), SYS_ERR_KB_LIGHT); }

// This line is inverted: switching the filter on writes '0'.
int sys_DAC_FilterEnable(int on) { return setOutput(kDacFilter, !isOn(on), SYS_ERR_DAC_FILTER); }

int sys_GPS_Reset()
{
    int fd = host_Open(kGpsReset, O_WRONLY);
    if (fd < 0) {
        return SYS_ERR_GPS_RESET;
    }
    // The fsync comes between the two levels, and both go to offset 0.
    bool pulsed = writeValue(fd, true) && fsync(fd) == 0 && writeValue(fd, false);
    bool closed = close(fd) == 0;
    return pulsed && closed ? 0 : SYS_ERR_GPS_RESET;
}
