// What the road program's start-up, GUI thread and controller call in
// libraries above the core: the log settings of the data utility and the 3D
// view's refresh (the map data reader's are in
// road/mapreader/MapDataReader.h, the map engine's callback in
// road/render/MAPDE.h).
#pragma once

#include <cstdint>
#include <string>

// Reads the PLAYLOG, ERRORLOG, TRACELOG and GPSLOG switches.
void read_log_settings();

// Redraws the 3D view window (window 49).
void refresh_3d_view();

// What the start-up asks of the setup pages: the safe speed that the car
// navigation page holds, the reset values written into the working copies
// of the setup blocks (g_SetupValues, g_SetupDisplay) when no setup file
// loads, and the backlight level of the display settings (0-90 in steps of
// 9) handed to the device (0, or the device layer's failure).
void wm_SetSafeSpeedValue(int16_t speed);
void wm_ResetSetupDefaults();
int32_t wm_ApplyBacklight(int32_t level);

// The travel mode of the program (3 car ... 7 cycling), 3 at start.
extern int32_t g_nTravelMode;
