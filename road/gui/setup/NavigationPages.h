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

// ---- Window 4, the car mode's navigation page at (0,207) ----
uint32_t wm_Win4Create();
// 1: the route choices loaded from g_SetupValues (the focus back on
// "Path" when opened from the setup menu), the page shown at (0,207) and
// current, the key legend at (0,172) while help bars are on, the safe
// speed remembered, the marker box drawn; 0: the page and the legend closed.
uint32_t wm_Win4ShowHide(int32_t mode);
// Up and down move the focus Path → Roads → Road Speeds (wrapping), left
// and right change the focused choice (right on "Road Speeds" confirms),
// Enter confirms, Exit leaves "Road Speeds" without applying and confirms
// elsewhere.
uint32_t wm_Win4ProcessKey(int32_t key);
// Restores the safe speed remembered at opening; on "Road Speeds" opens
// window 25 and applies the choices, elsewhere goes back to the setup menu
// and applies them, asking "Recalculate?" first when a route exists and a
// value the router uses changed.
uint32_t wm_Win4Confirm();
// The page's choices and safe speed into g_SetupValues.
void wm_Win4ReadChoices();
// The answer to "Recalculate?": Enter applies the values, closes the
// menus and tells the controller 518; Exit takes the record's values back.
uint32_t wm_Win4RecalcAnswer(int32_t key);
// The record's values back into g_SetupValues, to the router and the file.
void wm_Win4Revert();
CWin* wm_Win4Get();

// ---- Window 25, the road speeds page at (0,80) ----
// Stored speeds are km/h; in miles one mile counts 1.567 km.
constexpr int32_t ROAD_SPEED_MILE_FACTOR_MILLI = 1567;
// A stored speed as the page shows it: floor(v / 1.567) in miles, never
// below 0.
int16_t wm_RoadSpeedShown(int16_t kmh, int32_t miles);
// A shown speed as stored: ceil(e × 1.567) in miles; a result with the top
// bit set is 0.
int16_t wm_RoadSpeedStored(uint16_t shown, int32_t miles);
uint32_t wm_Win25Create();
// 1: the record's values into g_SetupValues, the speeds and the unit shown,
// the focus on the first row, the page and its key legend opened, window 4
// closed, window 25 current; 0: window 4 reopened and current, the page and
// its legend closed.
uint32_t wm_Win25ShowHide(int32_t mode);
// The edit speeds from g_SetupValues in the unit shown, the fields and the
// unit label.
uint32_t wm_Win25Load();
// Up and down move the focus through the rows and "Restore Factory
// Settings", left and right step the row's speed within 0-200, Enter and
// Exit close the page and store; on "Restore Factory Settings" Enter takes
// the configured speeds and Exit leaves them.
uint32_t wm_Win25ProcessKey(int32_t key);
// The edit speeds back into g_SetupValues in km/h, "Recalculate?" asked
// when a route exists and the router's values changed, then applied and
// saved.
uint32_t wm_Win25Store();
CWin* wm_Win25Get();
// The edit speed of a row in the unit shown.
uint16_t wm_Win25Speed(int32_t index);
