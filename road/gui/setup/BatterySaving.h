// Windows 37 and 38, the battery saving settings: "LCD" and "Back light"
// each On or Off (window 37), and the delay of an item being switched on as
// hours and minutes (window 38). The flags and minutes are window 8's
// (COtherSettingsWin); leaving window 37 sends them to the power manager.
// wm_Win37Create, wm_Win38Create and wm_Win37Open are declared in
// SetupWindows.h.
#pragma once

#include <cstdint>

class CWin;

// The items: 0 the display, 1 the back light.
constexpr int32_t BATTERY_SAVING_LCD = 0;
constexpr int32_t BATTERY_SAVING_BACKLIGHT = 1;

CWin* wm_Win37Get();
// Up and down move the row; left and right switch the row's item; Enter,
// Exit, Goto, the zoom keys and the further key close the window.
uint32_t wm_Win37ProcessKey(int32_t key);
// Switches the highlighted row's item: on opens window 38 for its minutes.
uint32_t wm_Win37Toggle();
// Hides the window and its legend, applies, and makes window 8 current
// when the apply did not fail.
uint32_t wm_Win37Close();
// While either delay is above 0, sends the back-light minutes and flag and
// the LCD minutes and flag to the power manager and returns its answer;
// else success, nothing sent.
uint32_t wm_BatterySavingApply();

CWin* wm_Win38Get();
// The field's value for `minutes`: m up to 60, else hours × 100 + minutes.
int32_t wm_Win38FieldValue(int32_t minutes);
// The minutes a field text shows (characters 1-2 hours, 4-5 minutes).
int32_t wm_Win38TextMinutes(const char* text);
// The time entry for an item with its minutes, current (38), its legend
// at (50,50) while help bars are on.
uint32_t wm_Win38Open(int32_t item, int32_t minutes);
uint32_t wm_Win38ProcessKey(int32_t key);
// Applying stores the minutes shown into the item, hands the setup record
// to the controller and saves it; then the entry and its legend are hidden
// and window 37 is current again.
uint32_t wm_Win38Close(int32_t apply);
// The item being edited and the cursor position (0-3, 3 on opening).
int32_t wm_Win38Item();
// The field's text ("01'15\"" for 1:15).
const char* wm_Win38Text();
int16_t wm_Win38Position();
