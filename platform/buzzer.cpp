// Buzzer driver: the tone on "/dev/tty1", the beep pattern in the
// nav-speaker attribute files.
#include "platform/host.h"
#include "platform/sys_device.h"
#include "platform/sys_devices.h"
#include "platform/sysfs.h"

#include <fcntl.h>
#include <linux/kd.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* kBuzzer = "/dev/tty1";
constexpr const char* kBeeps = "/sys/devices/platform/nav-speaker/beeps";
constexpr const char* kTimeOn = "/sys/devices/platform/nav-speaker/timeon";
constexpr const char* kTimeOff = "/sys/devices/platform/nav-speaker/timeoff";

int buzzer = -1;

// KIOCSOUND takes the divisor itself in the pointer argument, not the address of one; 0 turns the
// tone off.
int sound(long divisor) { return host_Ioctl(buzzer, KIOCSOUND, reinterpret_cast<void*>(static_cast<intptr_t>(divisor))); }

} // namespace

int sys_BD_Open() { return sys_OpenDevice(buzzer, kBuzzer, O_RDWR, SYS_ERR_BUZZER); }

int sys_BD_Close() { return sys_CloseDevice(buzzer, SYS_ERR_BUZZER); }

// The pattern files are written before the tone starts. The first failed write returns at once, so
// no tone is requested, but values already written stay.
int sys_Set_BD_BeepT(unsigned int frequency, unsigned int onTime, unsigned int offTime, int beeps)
{
    // A zero frequency has no divisor.
    if (buzzer < 0 || frequency == 0) {
        return SYS_ERR_BUZZER_TONE;
    }
    // Room for the longest text, "-2147483648" with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", beeps);
    if (sysfs_WriteText(kBeeps, text) != 0) {
        return SYS_ERR_BUZZER_TONE;
    }
    std::snprintf(text, sizeof text, "%u\n", onTime);
    if (sysfs_WriteText(kTimeOn, text) != 0) {
        return SYS_ERR_BUZZER_TONE;
    }
    std::snprintf(text, sizeof text, "%u\n", offTime);
    if (sysfs_WriteText(kTimeOff, text) != 0) {
        return SYS_ERR_BUZZER_TONE;
    }
    // The quotient is cut to a whole number, and a higher frequency gives a smaller divisor.
    long divisor = static_cast<long>(BUZZER_CLOCK_HZ / static_cast<float>(frequency));
    return sound(divisor) < 0 ? SYS_ERR_BUZZER_TONE : 0;
}

// Ends the tone only; the beep count and times in the attribute files keep their values.
int sys_BD_Stop()
{
    if (buzzer < 0 || sound(0) < 0) {
        return SYS_ERR_BUZZER_STOP;
    }
    return 0;
}
