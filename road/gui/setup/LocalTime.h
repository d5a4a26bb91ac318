// The local time window (39) and the system clock: the clock follows the GPS
// time in UTC or in local time, UTC plus an offset in minutes that the user
// sets by typing the local time of day.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

class CLocalTimeWin : public CWin {
public:
    uint8_t clockSet = 0;      // the system clock was set in this run
    int32_t dayShift = 0;      // -1, 0, 1: local date minus GPS date at the last computation
    int32_t gpsMinutes = 0;    // GPS time of day (h × 60 + m) at the last computation
    int32_t offsetHhmmss = 0;  // last offset entered as h × 10000 + m × 100
};
CLocalTimeWin* wm_LocalTimeGet();
// The window's frame (its text field is widget 0).
WD* wm_LocalTimeFrame();

// The clock setter: host_SetClock unless a test puts its own in; 0 when the
// clock was set.
typedef int (*CLOCKSETTER)(int64_t seconds);
void wm_SetClockSetter(CLOCKSETTER setter);

// CWin::Init at (30,120) and CWin::Create.
uint32_t wm_LocalTimeCreate();
// Loads the local time now into the field, selects it, shows the window;
// window 39 current.
uint32_t wm_LocalTimeOpen();
// 28 and 47 confirm and close, 83 closes, 72 and 80 step the character
// under the cursor.
uint32_t wm_LocalTimeProcessKey(int32_t key);
// Hides the window; window 6 current.
uint32_t wm_LocalTimeClose();
// Takes the edited time, stores the offset it gives and sets the clock.
uint32_t wm_LocalTimeConfirm();

// The GPS time of day; all three -1 when the GPS gives no time.
void wm_GpsTimeParse(int16_t* hours, int16_t* minutes, int16_t* seconds);
// The offset in minutes from the GPS longitude, cut down to a multiple of 30
// (negative west).
int16_t wm_DefaultOffset();
// Stores an offset within -1439..1439 that differs from the stored one and
// saves the setup record.
void wm_StoreOffset(int32_t offset);
// Local time of day as hhmmss (seconds 0); sets gpsMinutes and dayShift.
void wm_LocalTimeNow(double* hhmmss);
// The GPS time of day plus the offset; true when that changes the day.
bool wm_AddMinutes(int32_t offset, int16_t* hours, int16_t* minutes);
bool wm_SetClockFromLocal(double hhmmss);
bool wm_SetClockToLocal();
bool wm_SetClockToGmt();
// Sets the clock from hhmmss and ddmmyy (years 69 and below are 2000-2069);
// on success the controller gets 418. True when the clock was set.
bool wm_SetSystemClock(double hhmmss, double ddmmyy);
uint8_t wm_IsClockSet();
void wm_SetClockSetFlag(uint8_t set);
