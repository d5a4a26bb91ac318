// The battery indicator and the key-lock panel of the map screen.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

// What the battery readings have set (see wm_BatteryRead).
struct BatteryStatus {
    int32_t state = 0;        // 0 normal, 1 charge complete, 2 empty
    int32_t displayMode = 0;  // 0 hide, 1 charging animation, 3 level, 4 power down
    int32_t level = -1;       // icon 0-5 in mode 3
    int32_t messageArmed = 1;
    uint8_t frame = 0;        // charging animation frame 0-5
    bool started = false;     // the two times below are set
    uint32_t lastReading = 0; // seconds
    uint32_t lastFrame = 0;
};
BatteryStatus* wm_BatteryStatus();

uint32_t wm_BatteryPanelCreate();
uint32_t wm_BatteryPanelHide();
bool wm_BatteryPanelIsShown();
CWin* wm_BatteryPanel();
// Reads the battery and sets the status; the reading's failure otherwise.
uint32_t wm_BatteryRead();
// Icon 0-5 of bitmap table 7, only while the map screen is current.
uint32_t wm_BatteryIconDraw(int32_t level);
// Once a second (application code 417): a reading every 10 s, its message
// and icon, the charging animation.
uint32_t wm_BatteryTick();

uint32_t wm_KeyLockPanelCreate();
uint32_t wm_KeyLockPanelShow();
uint32_t wm_KeyLockPanelHide();
bool wm_KeyLockPanelIsShown();
