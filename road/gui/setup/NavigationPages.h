// What the display, car navigation and road speeds pages keep between
// openings, the reset values of the working setup blocks and the backlight.
#pragma once

#include <cstdint>

class CWin;

struct CARPAGESTATE {
    int16_t safeSpeed = 80;    // carried through the pages unchanged
    int32_t distanceUnit = 0;  // the units page's unit when the speed was set
};
CARPAGESTATE* wm_Win4State();

// Stores the safe speed of the pages and remembers the distance unit.
void wm_SetSafeSpeedValue(int16_t speed);
// Writes the reset values into g_SetupValues and g_SetupDisplay: the route
// options 0 with the four option flags 1, the controller's configured road
// speeds, the pages' safe speed, view value 75 (spare kept); display flag 1,
// chart rotation on, keyboard "ABC" (5), backlight 90, level2 50, view
// flag 1, everything else 0.
void wm_ResetSetupDefaults();
// Sends the working values to the router of the controller's road network
// and saves the setup file: true when the save succeeded.
bool wm_ApplyRoadNetwork();
// Called by the value-entry window once it has stored its value. The choice
// lists it would set (list 2 of window 4, list 0 of window 46's walking
// page, list 2 of its outdoor page) exist on none of those pages, so it
// changes nothing.
void wm_SetRouteChoiceOne();
// Hands min(level, 90) / 9 to the device; its result.
int32_t wm_ApplyBacklight(int32_t level);

// ---- Window 5, the display page at (0,170) ----
uint32_t wm_Win5Create();
// Unselects every row and selects the highlighted one, loads the four
// switches from g_SetupDisplay (chart rotation and help bars inverted) and
// selects the keyboard item of `keyboardType`.
uint32_t wm_Win5Prepare();
// 0: prepare and open the page, with the key legend at (0,135) while help
// bars are on; 1: close both.
uint32_t wm_Win5ShowHide(int32_t mode);
// Up and down move the row (wrapping); left and right flip the row's
// switch (the help bars' legend follows at once) or step the keyboard
// (stored at once); Enter and Exit apply, reopen the setup menu and close.
uint32_t wm_Win5ProcessKey(int32_t key);
// Reads the switches into g_SetupDisplay (a changed night setting
// re-applies the backlight), takes the block into the setup record, saves
// it, and tells the controller 402 when one of the four switches changed.
uint32_t wm_Win5Apply();
// The highlighted row 0-4.
int32_t wm_Win5Row();
CWin* wm_Win5Get();
