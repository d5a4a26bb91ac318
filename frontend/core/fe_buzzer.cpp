// The buzzer's two sounds: the endless alarm tone and the single beep.
#include "frontend/core/fe_alarms.h"

#include "platform/handle_error.h"
#include "platform/sys_devices.h"

namespace {

struct Sound {
    unsigned onTime;
    unsigned offTime;
    int beeps;
};
constexpr Sound kSounds[] = {
    {50, 50, BUZZER_ENDLESS},  // FE_BUZZER_ALARM
    {8, 3, 1},                 // FE_BUZZER_BEEP
};

} // namespace

int fe_BuzzerAlarmSet(int32_t kind, int32_t on)
{
    if (kind != FE_BUZZER_ALARM && kind != FE_BUZZER_BEEP) {
        return kind;
    }
    if (on == 1) {
        Handle_Error(ktx_DriverStatus(sys_BD_Open()));
        const Sound& sound = kSounds[kind];
        return sys_Set_BD_BeepT(FE_BUZZER_HZ, sound.onTime, sound.offTime, sound.beeps);
    }
    // A buzzer that was never opened answers the stop's error and stays
    // closed: there is nothing to close.
    const int stopped = sys_BD_Stop();
    if (stopped != 0) {
        return stopped;
    }
    Handle_Error(ktx_DriverStatus(sys_BD_Close()));
    return 0;
}
