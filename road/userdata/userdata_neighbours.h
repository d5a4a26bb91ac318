// What the user data calls in the libraries above it: the setup windows
// that own blocks of the setup file, the per-mode route settings of the
// setup menu, and what the marker store asks of the name entry and the
// controller. The travel mode is the setup menu's too
// (wm_GetSetupMode, wm_SetSetupMode in road/gui/wm_windows.h).
#pragma once

#include <cstdint>
#include <string>

struct FAVOURITE;

// The units, time and language page (window 6): its 20-byte block filled
// from the page, or taken into it.
void wm_UnitsGetSetup(uint8_t* block);
void wm_UnitsApplySetup(const uint8_t* block);
// The other-settings page (window 8), 16 bytes.
void wm_Win8GetSetup(uint8_t* block);
void wm_Win8ApplySetup(const uint8_t* block);
// The information-windows page (window 7), 40 bytes.
void wm_Win7GetSetup(uint8_t* block);
void wm_Win7ApplySetup(const uint8_t* block);
// Window 44's three check boxes in bytes 0-2 of a little-endian word.
void wm_Win44GetSetup(uint32_t* word);
void wm_Win44ApplySetup(uint32_t word);
// The display-options menu's 80 bytes of twenty 32-bit flags: where they
// are (null when there are none), or a copy taken in.
const uint8_t* wm_GetSetupText();
void wm_SetSetupText(const uint8_t* flags);
// Sends the travel mode's route type and route level to the router of the
// handle, from the working values (g_SetupValues).
void wm_ApplySetupMode(int32_t routerHandle);

// The marker store's name entry and position. The saved-location name entry
// (window 30): its record with the name typed so far (at most 14
// characters).
void wm_LocNameGet(FAVOURITE* favourite);
// The position a new marker takes (CNewRVXController::getCurrentCursorPosition):
// the matched vehicle position while the cursor view is off, else the map
// cursor's.
void controller_getCurrentCursorPosition(int32_t* x, int32_t* y);

// The trip log's theme of roads: "DefaultRoutingTheme" of section
// "Defaults" of the map project configuration the controller holds; false
// (the text left) while none is loaded or the key is missing.
bool controller_GetRoutingTheme(std::string* theme);
