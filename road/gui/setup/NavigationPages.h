// What the display, car navigation and road speeds pages keep between
// openings, the reset values of the working setup blocks and the backlight.
#pragma once

#include <cstdint>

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
// Hands min(level, 90) / 9 to the device; its result.
int32_t wm_ApplyBacklight(int32_t level);
