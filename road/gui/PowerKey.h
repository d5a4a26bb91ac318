// The power key: a tap opens the backlight window, holding it shows the
// "Shutting Down In" countdown and powers the device off.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>
#include <ctime>

class CShutdownWin : public CWin {
public:
    int32_t countdown = 1;
    time_t lastTick = 0;
    time_t firstPress = 0;
    int16_t pressCount = 0;
};
CShutdownWin* wm_ShutdownWinGet();

// The clock of the countdown in seconds (time() unless a test gives one;
// null restores it).
using POWERKEYCLOCK = time_t (*)();
void wm_SetPowerKeyClock(POWERKEYCLOCK clock);

uint32_t wm_ShutdownWinCreate();
void wm_ShutdownReset(int32_t countdown, int16_t pressCount);
// Key 45 (pressed, with its repeats) or 173 (released).
uint32_t wm_PowerKeyProcess(int16_t key);
