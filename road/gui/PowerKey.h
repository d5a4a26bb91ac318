// The power key: a tap opens the backlight window, holding it shows the
// "Shutting Down In" countdown and powers the device off; and the wait
// cursor, animated by a thread of its own while the GUI thread is busy.
#pragma once

#include "road/gui/CWin.h"

#include <ctime>
#include <semaphore.h>

#include <cstdint>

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

class CWaitCursorWin : public CWin {
public:
    int16_t frames = 1;
    WD* Frame() { return frame; }
};

// At the GUI thread's start: the semaphores, the thread (slot 6), the frame.
uint32_t wm_WaitCursorStart();
// Makes the caller's object the wait cursor and starts the animation.
uint32_t wm_WaitCursorInit(CWaitCursorWin* cursor);
uint32_t wm_WaitCursorRun();
// Ends the animation and waits until the cursor is hidden.
uint32_t wm_WaitCursorStop();
uint32_t wm_WaitCursorCancel();
// One step of the animation (the thread's): the first `frames` pieces.
uint32_t wm_WaitCursorDrawStep(CWaitCursorWin* cursor);
