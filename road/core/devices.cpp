// The road program's device operations over the platform's drivers.
#include "road/core/devices.h"

#include "platform/ktx_sync.h"

#include <algorithm>
#include <array>

int set_backlight_level(unsigned int level)
{
    // The driver's highest value may lie beyond the table: its last level is
    // the brightest.
    constexpr unsigned int brightest = BACKLIGHT_DEFAULT_LEVELS - 1;
    return sys_LCD_BackLight(static_cast<int>(std::min(level, brightest)));
}

int battery_get_level(int32_t* level) { return sys_Get_Battery_Status(level); }

int keypad_set_keymap(unsigned int interval, unsigned int delay, const int* keys)
{
    std::array<unsigned int, KB_AVAILABLE_KEYS> delays;
    std::array<unsigned int, KB_AVAILABLE_KEYS> intervals;
    delays.fill(delay);
    intervals.fill(interval);
    return sys_KB_Setup(delays.data(), intervals.data(), keys);
}

int sys_Set_LCD_Palette_Entry(int, int, int, int) { return 0; }

void system_halt() { sys_SystemHalt(); }

int sem_lock(int set) { return IPC_SemWait(set); }

int sem_unlock(int set) { return IPC_SemPost(set); }
