// The compass calibration window (55): two steps, each started with ENTER
// (sensor commands 8 and 9), confirmed and completed by the sensor board's
// calibration states 1 and 2; PAGE leaves, aborting a running step
// (command 10). Its key handler and progress call are wm_Win55ProcessKey and
// wm_Win55Update (wm_windows.h).
#pragma once

#include "road/core/app/road_bitmaps.h"
#include "road/gui/CWin.h"

#include <cstdint>

class CCalibrationWin : public CWin {
public:
    int32_t step = 1;
    int32_t step1Started = 0, step1Confirmed = 0, step1Done = 0;
    int32_t step2Started = 0, step2Confirmed = 0, step2Done = 0;
    int32_t progressImage = rvxbmp::kProgressOff;
    uint32_t lastBlink = 0;       // clock ticks
};

constexpr int32_t CALIBRATION_START_1 = 8;
constexpr int32_t CALIBRATION_START_2 = 9;
constexpr int32_t CALIBRATION_ABORT = 10;

// The window object, described and created on the first call.
CCalibrationWin* wm_Win55Get();
uint32_t wm_Win55Open(CCalibrationWin* window);
uint32_t wm_Win55Close(CCalibrationWin* window);
uint32_t wm_Win55DrawStep1(CCalibrationWin* window);
uint32_t wm_Win55DrawStep2(CCalibrationWin* window);
uint32_t wm_Win55Blink(CCalibrationWin* window);
uint32_t wm_Win55SendCommand(CCalibrationWin* window, int32_t command);
