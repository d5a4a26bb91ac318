// The window layer's operations that the road program's core calls: window
// creation at start-up, the key handlers of the window key dispatch, the
// message box, the start panel, the splash, the wait cursor and the window
// data read by the start-up configuration. Results are toolkit result codes
// (0x80000000 success, a value below 0x10000000 a failure).
#pragma once

#include "road/gui/PowerKey.h"
#include "road/gui/WaitCursor.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/PagedListWin.h"

#include <cstdint>
#include <string>
#include <vector>

class CWin;
struct ADDRESS;
struct FAVOURITE;
struct POINT;
struct RecentLocation;
struct SELECTEDLOCATION;

// A message-box request: up to five language text ids (0 for an unused
// line), the number of lines and the box width in pixels.
struct MSGBOXREQUEST {
    int32_t lineCount;
    int32_t textIds[5];
    int32_t width;
};

// ---- Creation (start-up order) ----
uint32_t wm_Win36Create();
uint32_t wm_Win25Create();
uint32_t wm_GotoMenuCreate();
uint32_t wm_CursorPanelCreate();
uint32_t wm_TripSummaryPanelCreate();
uint32_t wm_ToolTipPanelCreate();
uint32_t wm_SatellitePageCreate();
uint32_t wm_Win10Create();
uint32_t wm_Win4CreatePanel();
uint32_t wm_Win6Create();
uint32_t wm_Win8CreatePanel();
uint32_t wm_Win7Create();
uint32_t wm_Win19Create();
uint32_t wm_Win4Create();
uint32_t wm_Win8Create();
uint32_t wm_DateTimeCreate();
uint32_t wm_Win0Create();
uint32_t wm_Win34Create();
uint32_t wm_NavNoDestPanelCreate();
uint32_t wm_NearPoiPanelCreate();
uint32_t wm_NoticeCreate();
uint32_t wm_MsgBoxInit();
uint32_t wm_Win32Create();
uint32_t wm_Win27Create();
uint32_t wm_FixedPanelCreate();
uint32_t wm_Win31Create();
uint32_t wm_PointPanelCreate();
uint32_t wm_MapScaleCreate();
uint32_t wm_Win7PanelCreate();
uint32_t wm_NoFixMsgCreate();
uint32_t wm_BatteryPanelCreate();
uint32_t wm_KeyLockPanelCreate();
uint32_t wm_Win49Create();
uint32_t wm_CompassCreate();
uint32_t wm_Win34CreatePanel();
uint32_t wm_RouteInfoPanelCreate();
// The per-mode instances: window 47 has five (0-4), window 46 two (0-1).
uint32_t wm_Win47Init(int instance, int32_t value);
uint32_t wm_Win47Create(int instance);
uint32_t wm_Win46Init(int instance, int32_t value);
uint32_t wm_Win46Create(int instance);

// The window objects created through CWin (window 3 is initialised with
// its descriptor and data first).
enum enumWINOBJECT : int32_t {
    WINOBJ_WIN3,
    WINOBJ_SEARCH1,
    WINOBJ_SEARCH2,
    WINOBJ_SEARCH3,
    WINOBJ_CITY,
    WINOBJ_WIN33,
    WINOBJ_WIN41,
    WINOBJ_MSGBOX,
    WINOBJ_WIN48,
    WINOBJ_WIN44,
    WINOBJ_SPLASH,
    WINOBJ_COUNT
};
CWin* wm_WindowObject(enumWINOBJECT which);
// Frames created with WN_WinCreate: the goto-address window, the country
// window (57) and window 43.
enum enumWINFRAME : int32_t { WINFRAME_GOTO_ADDRESS, WINFRAME_COUNTRY, WINFRAME_WIN43, WINFRAME_COUNT };
uint32_t wm_CreateFrame(enumWINFRAME which);

// ---- Key handlers of the dispatch (given the key) ----
uint32_t wm_PoiCategoriesProcessKey(int32_t key);
uint32_t wm_MarkerListProcessKey(int32_t key);
uint32_t wm_GotoMenuProcessKey(int32_t key);
uint32_t wm_Win4ProcessKey(int32_t key);
uint32_t wm_Win5ProcessKey(int32_t key);
uint32_t wm_Win6ProcessKey(int32_t key);
uint32_t wm_Win7ProcessKey(int32_t key);
uint32_t wm_Win8ProcessKey(int32_t key);
uint32_t wm_CityWinProcessKey(int32_t key);
uint32_t wm_Win10ProcessKey(int32_t key);
uint32_t wm_ObjectInfoProcessKey(int32_t key);
uint32_t wm_Win12ProcessKey(int32_t key);
uint32_t wm_Win13ProcessKey(int32_t key);
uint32_t wm_PortInfoProcessKey(int32_t key);
uint32_t wm_Win15ProcessKey(int32_t key);
uint32_t wm_StreetWinProcessKey(int32_t key);
uint32_t wm_Win17ProcessKey(int32_t key);
uint32_t wm_Win18ProcessKey(int32_t key);
uint32_t wm_Win19ProcessKey(int32_t key);
uint32_t wm_Win20ProcessKey(int32_t key);
uint32_t wm_Win21ProcessKey(int32_t key);
uint32_t wm_PoiNameWinProcessKey(int32_t key);
uint32_t wm_NameWinProcessKey(int32_t key);
uint32_t wm_Win25ProcessKey(int32_t key);
uint32_t wm_Win26ProcessKey(int32_t key);
uint32_t wm_Win27ProcessKey(int32_t key);
uint32_t wm_PilotBookProcessKey(int32_t key);
uint32_t wm_PortPhotoProcessKey(int32_t key);
uint32_t wm_LocNameProcessKey(int32_t key);
uint32_t wm_Win31ProcessKey(int32_t key);
uint32_t wm_ConfirmProcessKey(int32_t key);
uint32_t wm_Win33ProcessKey(int32_t key);
uint32_t wm_Win34ProcessKey(int32_t key);
uint32_t wm_Win36ProcessKey(int32_t key);
uint32_t wm_Win37ProcessKey(int32_t key);
uint32_t wm_Win38ProcessKey(int32_t key);
uint32_t wm_LocalTimeProcessKey(int32_t key);
uint32_t wm_Win41ProcessKey(int32_t key);
uint32_t wm_GotoAddrProcessKey(int32_t key);
uint32_t wm_Win43ProcessKey(int32_t key);
uint32_t wm_Win44ProcessKey(int32_t key);
uint32_t wm_Win46ProcessKey(int instance, int32_t key);
uint32_t wm_Win47ProcessKey(int instance, int32_t key);
uint32_t wm_AutoLogProcessKey(int32_t key);
uint32_t wm_Win49ProcessKey(int32_t key);
uint32_t wm_Win55ProcessKey(int32_t key);
uint32_t wm_Win56ProcessKey(int32_t key);
uint32_t wm_CountryWinProcessKey(int32_t key);

// ---- Message box, confirmation, panels ----
// Closes a shown box for 416 or a code below 128.
uint32_t wm_MsgBoxProcessKey(int32_t code);
// Mode 1 hides a shown box.
uint32_t wm_MsgBoxShowHide(int32_t mode);
// Shows the box; autoClose 1 closes it after its time-out.
uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose);
uint32_t wm_MsgBoxShowText(int32_t textId, int32_t a, int32_t b, int32_t c, int32_t autoClose);
// The code of the key or message the GUI thread is handling (0 between
// two): stored before it is handled, read back by the windows.
void wm_SetDispatchedKey(int32_t code);
int32_t wm_GetDispatchedKey();
bool wm_IsMapScreen();
bool wm_KeyLockPanelIsShown();
uint32_t wm_KeyLockPanelShow();
uint32_t wm_KeyLockPanelHide();
uint32_t wm_StartPanelCreate();
uint32_t wm_StartPanelShow();
uint32_t wm_StartPanelHide();
bool wm_StartPanelIsShown();
uint32_t wm_StartupSequence();
uint32_t wm_CursorInfoTick();
uint32_t wm_BatteryTick();
uint32_t wm_Win55Update();
bool wm_Win36IsShown();
uint32_t wm_Win36Close();
uint32_t wm_SetClockFromEntry();

// ---- The route-calculation popup's router callbacks, the travel mode's
// router setting ----
// The router's progress callback: 1 to go on, -1 when the cancel key
// stopped the search (the cancelled flag set).
int32_t wm_RouteProgressCallback(int32_t percent, int32_t analysed, int32_t remaining, int32_t covered);
// The router's cancel query: 1 while the cancelled flag is set.
int wm_RouteCancelCallback();
// Writes the cancelled flag (the navigator clears it after a computation).
void wm_SetRouteCancelled(int16_t cancelled);

// ---- Wait cursor, splash, start-up windows ----
uint32_t wm_SplashStart();
uint32_t wm_SplashRefresh();
uint32_t wm_Win34Show();
uint32_t wm_Win34Hide();
uint32_t wm_Win34ShowHide(int32_t mode);
bool wm_Win34IsShown();
uint32_t wm_GotoMenuOpen();
// Hides the goto menu (window 2), restores the key repeat and makes the map
// screen current.
uint32_t wm_GotoMenuClose();
// Redraws the goto menu and makes it the current window again; the windows
// of its tabs hand the focus back with it.
uint32_t wm_GotoMenuReopen();
// The list legend bar (240 x 40, "Exit", "CHANGE PAGE", "GOTO / DELETE",
// "SELECT") at (0, 0) while the help bars are on: 0 shows it, 1 closes it.
uint32_t wm_ListLegendBarShowHide(int32_t mode);
// The address search's windows: the city window (9) opened afresh, and the
// address window (42): 0 opens it, 1 closes it.
uint32_t wm_CityWinOpen();
uint32_t wm_AddressSearchRun(int32_t mode);
// The chart list (window 24): its key legend at (0, 110) and its frame at
// (0, 143) closed.
uint32_t wm_ChartListLegendClose();
uint32_t wm_ChartListFrameClose();
uint32_t wm_Win8Close();
uint32_t wm_Win8Refresh();
uint32_t wm_Win3Redraw();
void wm_CityWinClearResults();
void wm_MarkerStoreClearFlag();
uint32_t wm_SetTextHeight(int32_t height);
void wm_ResetOptionSlots();
uint32_t wm_SetVolumeStep(int32_t first, int32_t second);
uint32_t wm_MarkerListLoad(const std::string& profileFolder);
uint32_t wm_PoiCategoriesLoad(const std::string& dataFolder);
uint32_t wm_MapScaleUpdate(int32_t value);

// ---- The map scale panel and the map cursor, which the map controller and
// the map display engine draw ----
// Draws the scale bar with its length label for the display scale (the
// denominator of 1 : N) in the distance units.
uint32_t wm_MapScaleDraw(int32_t scale, int32_t units);
// The display scale last given to wm_MapScaleDraw (0 before the first).
int32_t wm_MapScaleValue();
// 0 shows the scale panel (when hidden, the map screen current and the
// views' display flag 1), 1 hides it; 0x80000000 when nothing changes.
uint32_t wm_MapScaleShowHide(int32_t hide);
// The cursor at the picture point (negative coordinates become 0) in the
// colour, exclusive-or into the map window's picture: a line across the
// whole width and one across the whole height, and with cursor setting 3
// two diagonal strokes; drawn twice, the pixels come back.
uint32_t wm_CursorDraw(POINT* point, int32_t colour);

// Whether the marker list window is open (the no-destination and schematic
// panels stay closed while it is).
bool wm_IsMarkerListOpen();

// ---- The route calculation popup and the router's callbacks ----
uint32_t wm_ProgressCreate();
// 0 shows the "Calculating path" popup (with the key legend when the help
// bars are on), 1 hides it; repeated calls do nothing.
uint32_t wm_ProgressShowHide(int32_t mode);
// Whether the current travel mode's information window of the group is on.
bool wm_IsInfoWindowOn(int32_t group);
// Hands the point-of-interest categories' icons to the map renderer again
// (road/gui/PoiCategoriesWin.h).
uint32_t wm_PublishCategoryIcons();
// The router's progress callback: a new block for each new percentage, then
// one key from the keyboard queue without waiting (any key but 47 is lost);
// 47 cancels: -1, else 1. The other values are not read.
int32_t wm_RouteProgressCallback(int32_t percent, int32_t analysed, int32_t remaining, int32_t covered);
// The router's cancel query: 1 when the route-cancelled flag is 1.
int wm_RouteCancelCallback();
bool wm_ProgressIsShown();
// Set to 1 by the cancel key during a calculation; the navigator clears it
// before a calculation and reads it after.
extern int16_t g_nRouteCancelled;

// ---- Map-screen windows the controller drives ----
// The compass window's object.
CWin* wm_CompassGet();
// Whether the confirm box (window 32) is shown.
bool wm_ConfirmIsShown();
// The location-name window 30: 1 shows, 0 hides.
uint32_t wm_LocNameShowHide(int32_t mode, int32_t option);
// Opens window 33 (the zoom-past-the-map notice) on its object.
uint32_t wm_Win33Open(CWin* window);
// Set when the user confirmed window 33 with Enter.
extern uint8_t wm_Win33Accepted;
// Window 27's object (the location action window).
CWin* wm_Win27Get();
// Window 41, the via-point question, on its object
// (wm_WindowObject(WINOBJ_WIN41)): shows the via point's number and sets
// wm_Win41QuestionOpen; nothing while a question stands. The toolkit's
// result, or the text field's failure.
uint32_t wm_Win41Open(CWin* window, int32_t number);
// Set from wm_Win41Open until window 41 has handled a closing key.
extern uint8_t wm_Win41QuestionOpen;
// The clock service: set when the system clock was set from the GPS in
// this run; the controller clears it (0) when the GPS is lost.
uint8_t wm_IsClockSet();
void wm_SetClockSetFlag(uint8_t set);
// Set the system clock from the GPS date and time, or from the GPS time
// with the local offset; true when the clock was set.
bool wm_SetClockToGmt();
bool wm_SetClockToLocal();
// Option k (0-3) of setup window 7 for the current travel mode: 1 the trip
// summary, 2 the satellites, 3 the route information in the view cycle.
bool wm_Win7GetViewOption(int32_t option);
// Setup window 6's values: the distance-unit setting and the word the
// compass view reads (the language index is wm_Win6GetLanguage).
int32_t wm_Win6GetDistanceUnits();
int32_t wm_Win6GetCompassWord();
// Setup window 6's time setting: 1 GMT, 0 local time.
int16_t wm_Win6GetTimeSetting();
// The voice folder of the current language: its two-letter code into the
// buffer (at most size characters), or "En" when audio folder + code + "/"
// does not exist; 0 when it exists.
int32_t wm_LanguageCheckVoice(const std::string& audioFolder, char* buffer, int32_t size);

// ---- What the controller's key handlers and location selection use ----
// The confirm box (window 32): closes it, the window current before it
// current again (its callback stays stored).
uint32_t wm_ConfirmClose();
// Shows the request at the box's default place (centred).
uint32_t wm_ConfirmShowRequest(const MSGBOXREQUEST* request);
// A function the box calls with the key that closed it.
using CONFIRMCALLBACK = uint32_t (*)(int32_t key);
// Stores the callback (null removes it).
void wm_ConfirmSetCallback(CONFIRMCALLBACK callback);
// Answers yes on the user's behalf: calls a stored callback with 28 and
// removes it (0); without one 28.
uint32_t wm_ConfirmFire();
// The callback of the nearest-POI choice: on key 28 the controller's
// selected location becomes a route point.
uint32_t wm_RoutePointConfirm(int32_t key);
// The via point remembered by window 31 and its index: 0 (nothing written)
// while none is remembered, else 1.
int32_t wm_ViaPointFetch(SELECTEDLOCATION* point, int16_t* index);
// Window 27, the location action menu (wm_Win27Get): opens it with the
// title and makes it current; its title, true when not empty.
uint32_t wm_Win27Open(CWin* menu, const std::string& title);
bool wm_Win27GetText(CWin* menu, std::string* title);
// The menu's help panel: 0 opens it at (0, 155), 1 closes it; only while
// the help bars are on.
uint32_t wm_Win27PanelShowHide(int32_t mode);
// The search windows' state: the role of the next location searched (0
// destination, 1 via point, 3 starting point) and the search mode (3 a
// marker).
void wm_SetSearchOrigin(int32_t origin);
void wm_SetSearchMode(int32_t mode);
// Set while the point-of-interest category panel holds the page key.
bool wm_GetCategoryFlag();
// Window 34's choice bar; opening it gives it the keys.
CWin* wm_Win34Get();
uint32_t wm_Win34Open(CWin* bar);
// Window 43, the use-as menu: 0 shows it (the controller's ZoomToPos with
// the location-selection type first), 1 hides it.
uint32_t wm_Win43ShowHide(int32_t mode);
// The kind of the location being used (enumLOC_SEL_TYPE), read when window
// 43 opens.
void wm_SetLocSelType(int32_t type);
// The use chosen in window 43 or window 27 (enumFLAGTYPE): the route end
// the search was for.
int32_t wm_GetLocFlagType();
// The search windows' records of the location being chosen: the address
// being built, the address taken (its position, street and city texts) and
// the point of interest taken (its object id and the recent-location entry
// built for it).
struct SELECTEDADDRESS {
    int32_t x = -1;
    int32_t y = -1;
    std::string street;
    std::string city;
};
struct SELECTEDPOI {
    std::string name;
    int32_t objectId = 0;
    int32_t cityIndex = 0;
};
ADDRESS* wm_GetCurrentAddress();
SELECTEDADDRESS* wm_GetSelectedAddress();
SELECTEDPOI* wm_GetSelectedPoi();
RecentLocation* wm_GetSelectedPoiEntry();
// The favourite of the marker list's selected-marker cell: false (nothing
// written) while the cell names no entry of the list.
bool wm_MarkerListGetSelected(FAVOURITE* favourite);

// ---- Window data ----
// Window 24: the first option of its GPS settings, which the fix mode of a
// cleared fix follows ('0' when set, '1' no fix).
extern int32_t g_win24FirstOption;
// Window 8: the stored GPS input mode and the clock-entry flag.
extern int16_t wm_Win8GpsMode;
extern uint8_t wm_Win8ClockEntryFlag;
// Window 3's mode word.
extern int32_t wm_Win3ModeWord;
// The goto menu's open flag: -1 closed.
extern int32_t wm_GotoMenuOpenFlag;
