// Battery monitor driver: "/dev/battery".
#include "platform/host.h"
#include "platform/sys_device.h"
#include "platform/sys_devices.h"

#include <fcntl.h>

namespace {

constexpr const char* kBattery = "/dev/battery";

// Negative while the device is closed; the reads and the slow mode call then fail without an
// ioctl.
int battery = -1;

// Answers nonzero for success, unlike the public calls below, where 0 is success.
int readValue(unsigned long request, int32_t* value)
{
    return battery >= 0 && value && host_Ioctl(battery, request, value) >= 0;
}

// The level of a voltage: the highest threshold from the second on that it
// reaches, 0 below them all.
int32_t levelOf(int32_t millivolts)
{
    int32_t level = 0;
    // Entry 0 is never compared, and the table must reach index BATTERY_STATUS_LEVELS_MAX.
    for (int32_t i = 1; i <= BATTERY_STATUS_LEVELS_MAX; ++i) {
        if (millivolts >= BATTERY_THRESHOLDS_MV[i]) {
            level = i;
        }
    }
    return level;
}

} // namespace

int sys_Battery_Open() { return sys_OpenDevice(battery, kBattery, O_RDWR, SYS_ERR_BATTERY); }

int sys_Battery_Close() { return sys_CloseDevice(battery, SYS_ERR_BATTERY); }

// A failed read leaves *status untouched; a value outside both ranges is stored and still answers
// the error.
int sys_Get_Battery_Status(int32_t* status)
{
    int32_t deviceStatus = 0;
    if (!status || !readValue(BATTERY_IOC_STATUS, &deviceStatus)) {
        return SYS_ERR_BATTERY_STATUS;
    }
    // Special states pass through unchanged, without a voltage read.
    if (deviceStatus >= BATTERY_STATUS_SPECIAL_MIN && deviceStatus <= BATTERY_STATUS_SPECIAL_MAX) {
        *status = deviceStatus;
        return 0;
    }
    // A plain level only shows that the status is valid: its number is discarded and worked out
    // again from the voltage.
    if (deviceStatus >= 0 && deviceStatus <= BATTERY_STATUS_LEVELS_MAX) {
        int32_t millivolts = 0;
        if (!readValue(BATTERY_IOC_VOLTAGE, &millivolts)) {
            return SYS_ERR_BATTERY_STATUS;
        }
        *status = levelOf(millivolts);
        return 0;
    }
    *status = deviceStatus;
    return SYS_ERR_BATTERY_STATUS;
}

int sys_Get_Battery_Voltage(int32_t* millivolts)
{
    return readValue(BATTERY_IOC_VOLTAGE, millivolts) ? 0 : SYS_ERR_BATTERY_VOLTAGE;
}

int sys_Set_Slow_Mode(int mode)
{
    // Only the low byte reaches the driver, so 0x101 is sent as 1.
    int32_t value = mode & 0xFF;
    if (battery < 0 || host_Ioctl(battery, BATTERY_IOC_SLOW_MODE, &value) < 0) {
        return SYS_ERR_SLOW_MODE;
    }
    return 0;
}

int sys_Get_AudioDevice_Connected(int32_t* connected)
{
    return readValue(BATTERY_IOC_AUDIO, connected) ? 0 : SYS_ERR_BATTERY;
}
