// Temporary definitions of the road program: what K5_rvx calls in libraries
// not built yet. Each group names what replaces it.
#include "platform/host.h"
#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/road_startup.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/core/controller/controller_neighbours.h"
#include "road/core/devices.h"
#include "road/gui/AutoZoomBacklight.h"
#include "road/gui/CPopupMenuWin.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/DateArithmetic.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/navigator/CNavigator.h"
#include "road/render/render_neighbours.h"
#include "road/router/RouterLib.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/userdata_neighbours.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {
constexpr uint32_t kResult = 0x80000000u;
} // namespace

// ---- Windows, panels and menus (replaced by the window layer's issues) ----
uint32_t wm_CursorPanelCreate() { return kResult; }
uint32_t wm_Win10Create() { return kResult; }
uint32_t wm_Win4CreatePanel() { return kResult; }
uint32_t wm_Win8CreatePanel() { return kResult; }
uint32_t wm_Win19Create() { return kResult; }
uint32_t wm_DateTimeCreate() { return kResult; }
uint32_t wm_Win34Create() { return kResult; }
uint32_t wm_Win32Create() { return kResult; }
uint32_t wm_FixedPanelCreate() { return kResult; }
uint32_t wm_Win31Create() { return kResult; }
uint32_t wm_PointPanelCreate() { return kResult; }
uint32_t wm_Win7PanelCreate() { return kResult; }
uint32_t wm_Win49Create() { return kResult; }
uint32_t wm_CompassCreate() { return kResult; }
uint32_t wm_Win34CreatePanel() { return kResult; }
uint32_t wm_Win46Init(int, int32_t) { return kResult; }
uint32_t wm_Win46Create(int) { return kResult; }
// Window 43's frame is its own; the others come with their windows.
uint32_t wm_CreateFrame(enumWINFRAME which) { return which == WINFRAME_WIN43 ? wm_Win43Create() : kResult; }
// The goto menu's tabs: the marker list (its issue), the address entry's
// search step (the address windows) and the frames of windows 30 and 34
// (the favourite name window, the marker panel): nothing opened or created.
uint32_t wm_MarkerListOpen(int32_t) { return kResult; }
uint32_t wm_GotoAddrOpen(int32_t) { return kResult; }
// The country window's next and previous steps (the city window and the
// address window): nothing opened.
uint32_t wm_CityWinOpen() { return kResult; }
uint32_t wm_AddressSearchRun(int32_t) { return kResult; }
uint32_t wm_LocNameCreateFrame(int32_t) { return kResult; }
uint32_t wm_Win34CreateFrame(int32_t) { return kResult; }
uint32_t wm_MarkerListProcessKey(int32_t) { return kResult; }
uint32_t wm_CityWinProcessKey(int32_t) { return kResult; }
uint32_t wm_Win10ProcessKey(int32_t) { return kResult; }
uint32_t wm_StreetWinProcessKey(int32_t) { return kResult; }
uint32_t wm_Win17ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win18ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win19ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win20ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win21ProcessKey(int32_t) { return kResult; }
uint32_t wm_PoiNameWinProcessKey(int32_t) { return kResult; }
uint32_t wm_NameWinProcessKey(int32_t) { return kResult; }
uint32_t wm_LocNameProcessKey(int32_t) { return kResult; }
uint32_t wm_Win31ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win34ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win37ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win38ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win41ProcessKey(int32_t) { return kResult; }
uint32_t wm_GotoAddrProcessKey(int32_t) { return kResult; }
uint32_t wm_Win46ProcessKey(int, int32_t) { return kResult; }
uint32_t wm_AutoLogProcessKey(int32_t) { return kResult; }
uint32_t wm_Win49ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win55ProcessKey(int32_t) { return kResult; }
uint32_t wm_Win56ProcessKey(int32_t) { return kResult; }
uint32_t wm_StartupSequence() { return kResult; }
uint32_t wm_CursorInfoTick() { return kResult; }
uint32_t wm_Win55Update() { return kResult; }
uint32_t wm_SetClockFromEntry() { return kResult; }
uint32_t wm_Win34Show() { return kResult; }
uint32_t wm_Win34Hide() { return kResult; }
uint32_t wm_Win34ShowHide(int32_t) { return kResult; }
bool wm_Win34IsShown() { return false; }
uint32_t wm_Win3Redraw() { return kResult; }
void wm_CityWinClearResults() {}
void wm_MarkerStoreClearFlag() {}
uint32_t wm_MarkerListLoad(const std::string&) { return kResult; }

bool wm_IsMapScreen() { return false; }
CWin* wm_WindowObject(enumWINOBJECT which)
{
    static CWin objects[WINOBJ_COUNT];
    // The autozoom question, the progress notice and the 3D options page
    // are built.
    static const bool described = [] {
        wm_Win33Init(&objects[WINOBJ_WIN33]);
        wm_SplashInit(&objects[WINOBJ_SPLASH]);
        wm_Win44Init(&objects[WINOBJ_WIN44]);
        return true;
    }();
    (void)described;
    return &objects[which >= 0 && which < WINOBJ_COUNT ? which : 0];
}
CPopupMenuWin* wm_PopupMenu(int index)
{
    static CPopupMenuWin menus[5];
    return &menus[index >= 0 && index < 5 ? index : 0];
}
int16_t wm_Win8GpsMode = 0;
uint8_t wm_Win8ClockEntryFlag = 0;
int32_t wm_Win3ModeWord = 0;
int32_t wm_GotoMenuOpenFlag = -1;
uint8_t nPresentation = 0;

// ---- Voice (replaced by the navigator issue) ----
void SPEECH_SayCurrentInstruction() {}

// ---- The windows the instrument views feed (replaced by the window
// layer's issues): nothing drawn; the 3D panel gives window 49 back as it
// closes, the barometer handle is never created ----
namespace {
CWin temporaryBarometer;
} // namespace
uint32_t wm_ThreeDimPanelShow() { return kResult; }
uint32_t wm_ThreeDimPanelHide()
{
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return kResult;
}
uint32_t wm_AutoLogOpen() { return kResult; }
uint32_t wm_AutoLogClose() { return kResult; }
uint32_t wm_CompassOpen(CWin*, const COMPASSRECORD*) { return kResult; }
uint32_t wm_CompassClose(CWin*) { return kResult; }
uint32_t wm_CompassDraw(CWin*, const COMPASSRECORD*) { return kResult; }
CWin* wm_BarometerGet() { return &temporaryBarometer; }
uint32_t wm_BarometerShow(CWin*, const BAROMETERRECORD*) { return kResult; }
uint32_t wm_BarometerDraw(CWin*, const BAROMETERRECORD*) { return kResult; }

// ---- Map-screen windows (replaced by the window layer's issues) ----
CWin* wm_CompassGet()
{
    static CWin compass;
    return &compass;
}
uint32_t wm_LocNameShowHide(int32_t, int32_t) { return kResult; }
// The saved-location name entry's record (replaced by the window layer's
// issue): an ordinary marker with nothing typed.
void wm_LocNameGet(FAVOURITE* favourite)
{
    *favourite = FAVOURITE();
    favourite->type = 1;
}
// Window 41, the via-point question (replaced by the window layer's issue):
// never raised, so no question is ever open.
uint32_t wm_Win41Open(CWin*, int32_t) { return kResult; }
uint8_t wm_Win41QuestionOpen = 0;
// The setup value the fix reads (replaced by the setup pages): the GPS
// setting the first option off.
int32_t g_win24FirstOption = 0;
int32_t wm_Win6GetCompassWord() { return 0; }
double DistanceBetween(double, double, double, double) { return -1.0; }

// ---- What the data utility asks of the windows (replaced by the window
// issues): no navigation list ----
int32_t wm_Win26GetList() { return 0; }
void wm_ViaPointStore(const ROUTEPOINT&, uint16_t) {}
uint32_t wm_Win31ShowHide(int32_t) { return kResult; }
uint32_t wm_Win34SetFavourite(const FAVOURITE&) { return kResult; }

// ---- What the controller's route points, location selection and key
// handlers ask of the navigator, the views, the windows, the address search,
// the recent locations and the map engine (replaced by the navigator,
// views, window layer, address-search, recent-locations and map-renderer
// issues): no route points, no nearest POI, no confirm box or search
// result, no recent address or location stored ----
void CSafeView::SetAlertFlag(uint8_t) {}
int32_t wm_ViaPointFetch(SELECTEDLOCATION*, int16_t*) { return 0; }
bool wm_GetCategoryFlag() { return false; }
CWin* wm_Win34Get()
{
    static CWin bar;
    return &bar;
}
uint32_t wm_Win34Open(CWin*) { return kResult; }
bool wm_MarkerListGetSelected(FAVOURITE*) { return false; }

// ---- What the location action menu asks of the search windows
// (replaced by the search windows' state): nothing searched yet ----
void wm_SetSearchOrigin(int32_t) {}
void wm_SetSearchMode(int32_t) {}

// ---- The map settings' rotation (replaced by the display page's issue):
// on ----
uint8_t g_bMapRotation = 1;

// ---- The menus and dialogs that the map scale panel and the cursor view
// call (replaced by the marker list's and the cursor timing's own
// definitions): the marker list is never open, the cursor has no rest
// timing ----
bool wm_MarkerListIsDirty() { return false; }
uint32_t wm_CursorKeyRepeat(int32_t) { return kResult; }
uint32_t wm_CursorStopRepeat() { return kResult; }

// ---- What the point-of-interest categories window and the paged list
// call of the goto menu, the list legend bar and the chart list frame
// (replaced by the goto menu's, the key legend bars' and the chart list's
// issues): nothing shown or closed ----
uint32_t wm_ListLegendBarShowHide(int32_t) { return kResult; }

// ---- The setup pages, their previews' windows, the dialogs and bars the
// setup menu and window 45 open (replaced by the setup-page, local-time,
// battery-saving, route-options, backlight, goto-menu and confirm-box
// issues): the preview pages are plain windows; every page, bar and box
// opens nothing ----
CWin* wm_SetupSubPage(int32_t index)
{
    static CWin pages[7];
    return &pages[index >= 0 && index < 7 ? index : 0];
}
void wm_SetupSubInit(CWin* page, WD* frame, const WinInitInfo* description, int16_t x, int16_t y, Screen* screen)
{
    page->Init(frame, description, x, y, screen);
}
uint32_t wm_SetupSubCreate(CWin* page) { return page->Create(); }
uint32_t wm_SetupSubShow(CWin* page) { return page->Show(); }
uint32_t wm_SetupSubHide(CWin* page) { return page->Hide(); }
uint32_t wm_Win37Create() { return kResult; }
uint32_t wm_Win38Create() { return kResult; }
uint32_t wm_Win3HelpBarCreate() { return kResult; }
uint32_t wm_Win46Open(int32_t) { return kResult; }
uint32_t wm_Win3PanelShowHide(int32_t) { return kResult; }
uint32_t wm_Win3PanelShowHideAt(int32_t, int16_t, int16_t) { return kResult; }
// The key legend panel beside the local time window (replaced by the key
// legend bars' issue): nothing opened.
uint32_t wm_KeyHelpBarShowHide(int32_t, int16_t, int16_t) { return kResult; }
// The battery saving window (replaced by its issue): nothing opened.
uint32_t wm_Win37Open() { return kResult; }

// ---- The road program's icon table (replaced by its owner, the road
// icons' module): no icons, so the 3D view's icon signs draw nothing ----
const uint8_t* road_IconData() { return nullptr; }
int32_t road_IconCount() { return 0; }

