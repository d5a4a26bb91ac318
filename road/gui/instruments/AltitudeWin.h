// The altitude entry box (window 56): the altitude the sensor board's
// barometric altimeter starts from, entered digit by digit and sent to the
// board on ENTER, PAGE or GOTO. Metres, or feet (× 3 / 0.9216) with
// imperial units. Its key handler is wm_Win56ProcessKey (wm_windows.h).
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

class CAltitudeWin : public CWin {
public:
    int32_t previousWindow = -1;  // current when the box opened
    int32_t openedMetres = 0;     // the board's value read at opening
    int32_t openedShown = 0;      // the number the field was given
};

constexpr int32_t ALTITUDE_MAXIMUM = 10000;
extern WD Win56WD;

// Created on the first call (at 52, 156; the help window at 52, 121).
CAltitudeWin* wm_Win56Get();
CWin* wm_Win56HelpGet();
uint32_t wm_Win56Open(CAltitudeWin* box);
uint32_t wm_Win56Commit(CAltitudeWin* box);
// The displayed number of metres and back: truncated, float arithmetic.
int32_t wm_AltitudeToFeet(int32_t metres);
int32_t wm_AltitudeToMetres(int32_t feet);
