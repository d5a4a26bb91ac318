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
// The setup pages' answer to "Recalculate?": the box closed; Enter applies
// the values and tells the controller 518; Exit, Goto and the further key
// take the record's values back and stay in the setup menu.
uint32_t wm_RoadNetworkConfirm(int32_t key);

// ---- Window 46, the route options of walking (instance 0) and of hiking,
// ski and cycling (instance 1) at (0,230) ----
CWin* wm_Win46Get(int instance);
// The highlighted row (0 "Path", 1 the mode's option).
int32_t wm_Win46Row(int instance);
// The current mode's instance loaded from g_SetupValues; instance 1
// described again with row 1 named after the mode and created again.
uint32_t wm_Win46Prepare();
// Hidden, with its key legend while help bars are on; nothing stored.
uint32_t wm_Win46Close(int32_t instance);
// Up (72) or down (80) moves the row highlight, wrapping.
uint32_t wm_Win46MoveRow(int32_t key);
// On row 1: walking flips the roads choice; the outdoor modes step the trail
// level down (75) or up (77), wrapping.
uint32_t wm_Win46ChangeChoice(int32_t key);
// The page's choice into g_SetupValues: options 1-4 set to 1, the mode's
// word (walking's toll roads, the mode's trail level).
void wm_Win46StoreValues();
// Back to the setup menu with the values stored; while a route is followed
// and the values differ from the record "Recalculate?" is asked (1),
// otherwise they are applied and saved (1 when saved).
uint32_t wm_Win46Commit();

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
