// The calls up of the road program's start-up, GUI thread and controller as
// their tests define them: every window-layer call is logged by name (with
// its key) and answers what the test sets.
#include "platform/host.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/app/startup_config.h"
#include "road/core/core_neighbours.h"
#include "road/core/devices.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CPopupMenuWin.h"
#include "road/gui/CWin.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/navigator/CNavigator.h"
#include "road/navigator/speech/CSpeechEngine.h"
#include "road/render/MAPDE.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "road/core/app/tests/app_test_support.h"

// Records the calls that the start-up, the GUI thread and the controller make, so that tests can
// check their order and arguments. A call goes through logged, asked or loggedKey, which append a
// text to app_Calls and answer from app_Results or app_Answers. The map reader and the profile
// check look at real files through host_Path, so tests need chart folders on disk. The globals and
// function-local objects live as long as the process, so a test has to reset what an earlier one
// changed.
std::vector<std::string> app_Calls;
// The handler last given to wm_Win26Build, null before the first list. A test calls it to play a
// key press on a row.
WIN26CALLBACK app_Win26Handler = nullptr;
// Borrowed from the last CNavigator::Initialise call and not owned; it is usable only while the
// caller's CIniFile exists.
CIniFile* app_NavigatorGuidance = nullptr;
// While true, wm_MsgBoxShowRequest does not return, which holds its thread inside the box.
bool app_BoxBlocks = false;
// Looked up by the whole logged text, arguments included: "wm_Win3ProcessKey 28" sets the answer
// for key 28, while "wm_Win3ProcessKey" alone matches nothing.
std::map<std::string, uint32_t> app_Results;
// Answers for the yes/no questions by name; a name the test has not set answers false.
std::map<std::string, bool> app_Answers;
bool app_IsMapScreen = false;

namespace {
uint32_t logged(const char* name)
{
    // Recorded before the answer is looked up, so a call that is told to fail still appears in the
    // log.
    app_Calls.push_back(name);
    const auto found = app_Results.find(name);
    // The default 0x80000000 passes the callers' fatal check; a test sets 0 to make a step fail.
    // find is used so that the lookup adds no entry to the map.
    return found == app_Results.end() ? 0x80000000u : found->second;
}
bool asked(const char* name)
{
    app_Calls.push_back(name);
    // The index operator inserts false for an unknown name, so app_Answers grows by the names
    // asked.
    return app_Answers[name];
}
uint32_t loggedKey(const char* name, int32_t key)
{
    // Key 28 for wm_Win3ProcessKey is logged as "wm_Win3ProcessKey 28". The temporary string lives
    // until logged returns, and logged stores its own copy.
    return logged((std::string(name) + " " + std::to_string(key)).c_str());
}
} // namespace

// ---- Windows, panels and menus (replaced by the window layer's issues) ----
uint32_t wm_Win36Create() { return logged("wm_Win36Create"); }
// The create calls are answered by name, so a test can fail one window and check in app_Calls
// which later ones were still created.
uint32_t wm_Win25Create() { return logged("wm_Win25Create"); }
uint32_t wm_GotoMenuCreate() { return logged("wm_GotoMenuCreate"); }
uint32_t wm_CursorPanelCreate() { return logged("wm_CursorPanelCreate"); }
uint32_t wm_TripSummaryPanelCreate() { return logged("wm_TripSummaryPanelCreate"); }
uint32_t wm_ToolTipPanelCreate() { return logged("wm_ToolTipPanelCreate"); }
uint32_t wm_SatellitePageCreate() { return logged("wm_SatellitePageCreate"); }
uint32_t wm_Win3Create() { return logged("wm_Win3Create"); }
uint32_t wm_Win10Create() { return logged("wm_Win10Create"); }
uint32_t wm_Win4CreatePanel() { return logged("wm_Win4CreatePanel"); }
uint32_t wm_Win5Create() { return logged("wm_Win5Create"); }
uint32_t wm_Win6Create() { return logged("wm_Win6Create"); }
uint32_t wm_Win8CreatePanel() { return logged("wm_Win8CreatePanel"); }
uint32_t wm_Win7Create() { return logged("wm_Win7Create"); }
uint32_t wm_Win19Create() { return logged("wm_Win19Create"); }
uint32_t wm_Win4Create() { return logged("wm_Win4Create"); }
uint32_t wm_Win8Create() { return logged("wm_Win8Create"); }
uint32_t wm_DateTimeCreate() { return logged("wm_DateTimeCreate"); }
uint32_t wm_Win0Create() { return logged("wm_Win0Create"); }
uint32_t wm_Win34Create() { return logged("wm_Win34Create"); }
uint32_t wm_NavNoDestPanelCreate() { return logged("wm_NavNoDestPanelCreate"); }
uint32_t wm_NearPoiPanelCreate() { return logged("wm_NearPoiPanelCreate"); }
uint32_t wm_NoticeCreate() { return logged("wm_NoticeCreate"); }
uint32_t wm_MsgBoxInit() { return logged("wm_MsgBoxInit"); }
uint32_t wm_Win32Create() { return logged("wm_Win32Create"); }
uint32_t wm_Win27Create() { return logged("wm_Win27Create"); }
uint32_t wm_FixedPanelCreate() { return logged("wm_FixedPanelCreate"); }
uint32_t wm_Win31Create() { return logged("wm_Win31Create"); }
uint32_t wm_PointPanelCreate() { return logged("wm_PointPanelCreate"); }
uint32_t wm_MapScaleCreate() { return logged("wm_MapScaleCreate"); }
uint32_t wm_ProgressCreate() { return logged("wm_ProgressCreate"); }
uint32_t wm_Win7PanelCreate() { return logged("wm_Win7PanelCreate"); }
uint32_t wm_NoFixMsgCreate() { return logged("wm_NoFixMsgCreate"); }
uint32_t wm_BatteryPanelCreate() { return logged("wm_BatteryPanelCreate"); }
uint32_t wm_KeyLockPanelCreate() { return logged("wm_KeyLockPanelCreate"); }
uint32_t wm_Win49Create() { return logged("wm_Win49Create"); }
uint32_t wm_CompassCreate() { return logged("wm_CompassCreate"); }
uint32_t wm_Win45Create() { return logged("wm_Win45Create"); }
uint32_t wm_Win34CreatePanel() { return logged("wm_Win34CreatePanel"); }
uint32_t wm_RouteInfoPanelCreate() { return logged("wm_RouteInfoPanelCreate"); }
uint32_t wm_SafePanelCreate() { return logged("wm_SafePanelCreate"); }
uint32_t wm_SchematicPanelCreate() { return logged("wm_SchematicPanelCreate"); }
uint32_t wm_PathPanelCreate() { return logged("wm_PathPanelCreate"); }
// The instance and the second argument are not logged, so calls for different instances leave
// equal entries; a test can count them but not tell them apart.
uint32_t wm_Win47Init(int, int32_t) { return logged("wm_Win47Init"); }
uint32_t wm_Win47Create(int) { return logged("wm_Win47Create"); }
uint32_t wm_Win46Init(int, int32_t) { return logged("wm_Win46Init"); }
uint32_t wm_Win46Create(int) { return logged("wm_Win46Create"); }
// The frame is not part of the text, so an answer set for "wm_CreateFrame" applies to all frames.
uint32_t wm_CreateFrame(enumWINFRAME) { return logged("wm_CreateFrame"); }
// The key handlers log window and key together, so one entry shows both where a key was sent and
// which code arrived.
uint32_t wm_PoiCategoriesProcessKey(int32_t key) { return loggedKey("wm_PoiCategoriesProcessKey", key); }
uint32_t wm_MarkerListProcessKey(int32_t key) { return loggedKey("wm_MarkerListProcessKey", key); }
uint32_t wm_GotoMenuProcessKey(int32_t key) { return loggedKey("wm_GotoMenuProcessKey", key); }
uint32_t wm_Win3ProcessKey(int32_t key) { return loggedKey("wm_Win3ProcessKey", key); }
uint32_t wm_Win4ProcessKey(int32_t key) { return loggedKey("wm_Win4ProcessKey", key); }
uint32_t wm_Win5ProcessKey(int32_t key) { return loggedKey("wm_Win5ProcessKey", key); }
uint32_t wm_Win6ProcessKey(int32_t key) { return loggedKey("wm_Win6ProcessKey", key); }
uint32_t wm_Win7ProcessKey(int32_t key) { return loggedKey("wm_Win7ProcessKey", key); }
uint32_t wm_Win8ProcessKey(int32_t key) { return loggedKey("wm_Win8ProcessKey", key); }
uint32_t wm_CityWinProcessKey(int32_t key) { return loggedKey("wm_CityWinProcessKey", key); }
uint32_t wm_Win10ProcessKey(int32_t key) { return loggedKey("wm_Win10ProcessKey", key); }
uint32_t wm_ObjectInfoProcessKey(int32_t key) { return loggedKey("wm_ObjectInfoProcessKey", key); }
uint32_t wm_Win12ProcessKey(int32_t key) { return loggedKey("wm_Win12ProcessKey", key); }
uint32_t wm_Win13ProcessKey(int32_t key) { return loggedKey("wm_Win13ProcessKey", key); }
uint32_t wm_PortInfoProcessKey(int32_t key) { return loggedKey("wm_PortInfoProcessKey", key); }
uint32_t wm_Win15ProcessKey(int32_t key) { return loggedKey("wm_Win15ProcessKey", key); }
uint32_t wm_StreetWinProcessKey(int32_t key) { return loggedKey("wm_StreetWinProcessKey", key); }
uint32_t wm_Win17ProcessKey(int32_t key) { return loggedKey("wm_Win17ProcessKey", key); }
uint32_t wm_Win18ProcessKey(int32_t key) { return loggedKey("wm_Win18ProcessKey", key); }
uint32_t wm_Win19ProcessKey(int32_t key) { return loggedKey("wm_Win19ProcessKey", key); }
uint32_t wm_Win20ProcessKey(int32_t key) { return loggedKey("wm_Win20ProcessKey", key); }
uint32_t wm_Win21ProcessKey(int32_t key) { return loggedKey("wm_Win21ProcessKey", key); }
uint32_t wm_PoiNameWinProcessKey(int32_t key) { return loggedKey("wm_PoiNameWinProcessKey", key); }
uint32_t wm_NameWinProcessKey(int32_t key) { return loggedKey("wm_NameWinProcessKey", key); }
uint32_t wm_Win25ProcessKey(int32_t key) { return loggedKey("wm_Win25ProcessKey", key); }
uint32_t wm_Win26ProcessKey(int32_t key) { return loggedKey("wm_Win26ProcessKey", key); }
uint32_t wm_Win27ProcessKey(int32_t key) { return loggedKey("wm_Win27ProcessKey", key); }
uint32_t wm_PilotBookProcessKey(int32_t key) { return loggedKey("wm_PilotBookProcessKey", key); }
uint32_t wm_PortPhotoProcessKey(int32_t key) { return loggedKey("wm_PortPhotoProcessKey", key); }
uint32_t wm_LocNameProcessKey(int32_t key) { return loggedKey("wm_LocNameProcessKey", key); }
uint32_t wm_Win31ProcessKey(int32_t key) { return loggedKey("wm_Win31ProcessKey", key); }
uint32_t wm_ConfirmProcessKey(int32_t key) { return loggedKey("wm_ConfirmProcessKey", key); }
uint32_t wm_Win33ProcessKey(int32_t key) { return loggedKey("wm_Win33ProcessKey", key); }
uint32_t wm_Win34ProcessKey(int32_t key) { return loggedKey("wm_Win34ProcessKey", key); }
uint32_t wm_Win36ProcessKey(int32_t key) { return loggedKey("wm_Win36ProcessKey", key); }
uint32_t wm_Win37ProcessKey(int32_t key) { return loggedKey("wm_Win37ProcessKey", key); }
uint32_t wm_Win38ProcessKey(int32_t key) { return loggedKey("wm_Win38ProcessKey", key); }
uint32_t wm_LocalTimeProcessKey(int32_t key) { return loggedKey("wm_LocalTimeProcessKey", key); }
uint32_t wm_Win41ProcessKey(int32_t key) { return loggedKey("wm_Win41ProcessKey", key); }
uint32_t wm_GotoAddrProcessKey(int32_t key) { return loggedKey("wm_GotoAddrProcessKey", key); }
uint32_t wm_Win43ProcessKey(int32_t key) { return loggedKey("wm_Win43ProcessKey", key); }
uint32_t wm_Win44ProcessKey(int32_t key) { return loggedKey("wm_Win44ProcessKey", key); }
uint32_t wm_Win45ProcessKey(int32_t key) { return loggedKey("wm_Win45ProcessKey", key); }
// The instance comes before the key: instance 1 with key 28 gives "wm_Win46ProcessKey 1 28". An
// answer in app_Results needs both numbers.
uint32_t wm_Win46ProcessKey(int instance, int32_t key) { return loggedKey(("wm_Win46ProcessKey " + std::to_string(instance)).c_str(), key); }
uint32_t wm_Win47ProcessKey(int instance, int32_t key) { return loggedKey(("wm_Win47ProcessKey " + std::to_string(instance)).c_str(), key); }
uint32_t wm_AutoLogProcessKey(int32_t key) { return loggedKey("wm_AutoLogProcessKey", key); }
uint32_t wm_Win49ProcessKey(int32_t key) { return loggedKey("wm_Win49ProcessKey", key); }
uint32_t wm_Win55ProcessKey(int32_t key) { return loggedKey("wm_Win55ProcessKey", key); }
uint32_t wm_Win56ProcessKey(int32_t key) { return loggedKey("wm_Win56ProcessKey", key); }
uint32_t wm_CountryWinProcessKey(int32_t key) { return loggedKey("wm_CountryWinProcessKey", key); }
uint32_t wm_MsgBoxProcessKey(int32_t key) { return loggedKey("wm_MsgBoxProcessKey", key); }
// Neither the show/hide value nor the text ids below are recorded; a test sees only that the call
// was made.
uint32_t wm_MsgBoxShowHide(int32_t) { return logged("wm_MsgBoxShowHide"); }
uint32_t wm_MsgBoxShowText(int32_t, int32_t, int32_t, int32_t, int32_t) { return logged("wm_MsgBoxShowText"); }
// Returns nothing, so an entry in app_Results for it has no effect.
void wm_SetDispatchedKey(int32_t code) { logged(("wm_SetDispatchedKey " + std::to_string(code)).c_str()); }
// Hidden unless the test sets this name to true in app_Answers.
bool wm_KeyLockPanelIsShown() { return asked("wm_KeyLockPanelIsShown"); }
uint32_t wm_KeyLockPanelShow() { return logged("wm_KeyLockPanelShow"); }
uint32_t wm_KeyLockPanelHide() { return logged("wm_KeyLockPanelHide"); }
uint32_t wm_StartPanelCreate() { return logged("wm_StartPanelCreate"); }
uint32_t wm_StartPanelShow() { return logged("wm_StartPanelShow"); }
uint32_t wm_StartPanelHide() { return logged("wm_StartPanelHide"); }
bool wm_StartPanelIsShown() { return asked("wm_StartPanelIsShown"); }
uint32_t wm_StartupSequence() { return logged("wm_StartupSequence"); }
uint32_t wm_CursorInfoTick() { return logged("wm_CursorInfoTick"); }
uint32_t wm_BatteryTick() { return logged("wm_BatteryTick"); }
uint32_t wm_Win55Update() { return logged("wm_Win55Update"); }
bool wm_Win36IsShown() { return asked("wm_Win36IsShown"); }
uint32_t wm_Win36Close() { return logged("wm_Win36Close"); }
// The 16-bit key is widened with its sign, so -1 is logged as "wm_PowerKeyProcess -1".
uint32_t wm_PowerKeyProcess(int16_t key) { return loggedKey("wm_PowerKeyProcess", key); }
uint32_t wm_SetClockFromEntry() { return logged("wm_SetClockFromEntry"); }
uint32_t wm_WaitCursorStart() { return logged("wm_WaitCursorStart"); }
uint32_t wm_WaitCursorCancel() { return logged("wm_WaitCursorCancel"); }
// The pointer is ignored and not kept, so the caller's local cursor window may go out of scope
// afterwards.
uint32_t wm_WaitCursorInit(CWaitCursorWin*) { return logged("wm_WaitCursorInit"); }
uint32_t wm_WaitCursorStop() { return logged("wm_WaitCursorStop"); }
uint32_t wm_SplashStart() { return logged("wm_SplashStart"); }
uint32_t wm_SplashRefresh() { return logged("wm_SplashRefresh"); }
uint32_t wm_Win34Show() { return logged("wm_Win34Show"); }
uint32_t wm_Win34Hide() { return logged("wm_Win34Hide"); }
// The show/hide value is dropped, so both directions log the same text.
uint32_t wm_Win34ShowHide(int32_t) { return logged("wm_Win34ShowHide"); }
bool wm_Win34IsShown() { return asked("wm_Win34IsShown"); }
uint32_t wm_Win45Open() { return logged("wm_Win45Open"); }
uint32_t wm_Win45Hide() { return logged("wm_Win45Hide"); }
uint32_t wm_GotoMenuOpen() { return logged("wm_GotoMenuOpen"); }
uint32_t wm_GotoMenuClose() { return logged("wm_GotoMenuClose"); }
uint32_t wm_Win26Build(const WglRect* area, int32_t rows, int32_t chars, const std::vector<std::string>* list,
                       WIN26CALLBACK handler)
{
    // Position, size, rows and characters go into one entry; the start-up list with one chart
    // gives "wm_Win26Build 0 230 240 90 3 26 NorthMap". An answer in app_Results must repeat that
    // whole text.
    std::string call = "wm_Win26Build " + std::to_string(area->x) + " " + std::to_string(area->y) + " " +
                       std::to_string(area->width) + " " + std::to_string(area->height) + " " + std::to_string(rows) +
                       " " + std::to_string(chars);
    // The names follow in list order, so the entry also shows that the chart in use comes first.
    for (const std::string& name : *list) {
        call += " " + name;
    }
    // Kept so that a test can press keys in the list; the list pointer itself is not kept.
    app_Win26Handler = handler;
    return logged(call.c_str());
}
uint32_t wm_Win26Open() { return logged("wm_Win26Open"); }
uint32_t wm_Win26Close() { return logged("wm_Win26Close"); }
// Setting this answer to 0 makes select_chart_from_list leave out its second wm_GotoMenuClose.
uint32_t wm_Win8Close() { return logged("wm_Win8Close"); }
uint32_t wm_Win8Refresh() { return logged("wm_Win8Refresh"); }
uint32_t wm_Win3Redraw() { return logged("wm_Win3Redraw"); }
uint32_t wm_Win3CloseSub() { return logged("wm_Win3CloseSub"); }
void wm_CityWinClearResults() { logged("wm_CityWinClearResults"); }
void wm_MarkerStoreClearFlag() { logged("wm_MarkerStoreClearFlag"); }
int32_t wm_InstallMarineLauncher()
{
    // The fixed -1 cannot be changed through app_Results; load_startup_configuration does not look
    // at it.
    logged("wm_InstallMarineLauncher");
    return -1;
}
void wm_SetSafeSpeedValue(int16_t speed) { loggedKey("wm_SetSafeSpeedValue", speed); }
void wm_ResetSetupDefaults() { logged("wm_ResetSetupDefaults"); }
int32_t wm_ApplyBacklight(int32_t level)
{
    // The level is logged, but the answer stays 0 whatever app_Results holds.
    loggedKey("wm_ApplyBacklight", level);
    return 0;
}
// The folder is part of the text, as in "wm_MarkerListLoad data/NorthMap/", so a test can check
// which chart's profile was used.
uint32_t wm_MarkerListLoad(const std::string& folder) { return logged(("wm_MarkerListLoad " + folder).c_str()); }
uint32_t wm_PoiCategoriesLoad(const std::string& folder) { return logged(("wm_PoiCategoriesLoad " + folder).c_str()); }
uint32_t wm_MapScaleUpdate(int32_t value) { return loggedKey("wm_MapScaleUpdate", value); }

// Prints the box's text ids, the only trace of a box until the message box
// is built.
uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    // pause returns only after a signal handler has run, so clearing app_BoxBlocks alone does not
    // wake the thread; the flag is tested again after each signal. Nothing is printed or logged
    // while it waits.
    while (app_BoxBlocks) {
        pause();
    }
    std::printf("message box:");
    // Bounded by lineCount and by the five ids of a request, so unused slots are left out: {68,
    // 63, 58, 59, 0} with four lines prints 68 63 58 59.
    for (int i = 0; i < request->lineCount && i < 5; ++i) {
        std::printf(" %d", request->textIds[i]);
    }
    // The width and the auto-close mark go only to the output, not to app_Calls. The box for a
    // chart that is too new prints "message box: 388 389 390 (width 235, auto-close)".
    std::printf(" (width %d%s)\n", request->width, autoClose ? ", auto-close" : "");
    // Flushed at once so that a reader of a pipe or file has the line even if the process is
    // killed afterwards.
    std::fflush(stdout);
    std::string ids = "wm_MsgBoxShowRequest";
    for (int i = 0; i < request->lineCount && i < 5; ++i) {
        ids += " " + std::to_string(request->textIds[i]);
    }
    // The ids are part of the text to match: setting "wm_MsgBoxShowRequest 68 63 58 59" to 0 makes
    // load_startup_configuration return without its ten-second wait and without halting the
    // device.
    return logged(ids.c_str());
}
uint32_t wm_HaltDevice() { return logged("wm_HaltDevice"); }
uint32_t wm_ShutdownWinCreate() { return logged("wm_ShutdownWinCreate"); }
// Answered from its own flag and not logged, so asking it leaves app_Calls unchanged.
bool wm_IsMapScreen() { return app_IsMapScreen; }
CWin* wm_WindowObject(enumWINOBJECT which)
{
    // One object per window kind, kept for the whole process, so state set on a window carries
    // over into later tests.
    static CWin objects[WINOBJ_COUNT];
    // An index outside the range falls back to object 0, so callers such as show_start_panel can
    // use the result without a null check.
    return &objects[which >= 0 && which < WINOBJ_COUNT ? which : 0];
}
// Popups that log the row they confirm.
namespace {
class LoggedPopup : public CPopupMenuWin {
public:
    uint32_t OnConfirm() override
    {
        // The popup's number is its distance from menu 0, so row 4 confirmed in the third menu
        // gives "popup 2 confirms 4". The subtraction holds because the menus lie in one array in
        // wm_PopupMenu; a LoggedPopup created elsewhere would have no valid number.
        return loggedKey(("popup " + std::to_string(this - static_cast<LoggedPopup*>(wm_PopupMenu(0))) + " confirms")
                             .c_str(),
                         m_nSelected);
    }
};
} // namespace
CPopupMenuWin* wm_PopupMenu(int index)
{
    // Must stay an array of LoggedPopup, since OnConfirm casts menu 0 to that type. An index
    // outside 0 to 4 gives menu 0.
    static LoggedPopup menus[5];
    return &menus[index >= 0 && index < 5 ? index : 0];
}
CCountryWin* wm_CountryWinGet()
{
    // Created on the first call and shared by all later ones, so its state persists between tests.
    static CCountryWin country;
    return &country;
}
// Filled by load_startup_configuration, which cuts a longer path to 255 characters and the ending
// zero.
char wm_Win45SetupPath[256];
// -1 reads as a missing setup file, so a handler called before load_startup_configuration takes
// the mode choice instead of binding.
int16_t wm_Win45SetupStatus = -1;
int32_t wm_Win45ChosenMode = 3;
int16_t wm_Win8GpsMode = 0;
// At 0, show_start_panel does not call wm_SetClockFromEntry; a test sets it nonzero to see that
// call.
uint8_t wm_Win8ClockEntryFlag = 0;
int32_t wm_Win3ModeWord = 0;
int32_t wm_GotoMenuOpenFlag = -1;
int16_t wm_Win6GetLanguage() { return 0; }
// Layer types 0 to 5 give 1 and others come back unchanged: 3 gives 1, 6 gives 6, -1 gives -1.
int wm_SetupModeTable(int layerType) { return layerType >= 0 && layerType < 6 ? 1 : layerType; }
uint8_t nPresentation = 0;

// ---- The travel mode (replaced by the setup-menu issue) ----
int32_t g_nTravelMode = 3;
// Neither the read nor the write is logged. A mode stored by reload_current_chart stays for the
// next test unless that test sets it again.
int32_t wm_GetSetupMode() { return g_nTravelMode; }
void wm_SetSetupMode(int32_t mode) { g_nTravelMode = mode; }

// ---- Map data reader: the open and the version from the first byte of
// the city table, with the open and the close logged ----
namespace {
// Folder of the open map project with its final "/", shared by the three map reader functions
// below.
std::string openMapFolder;
bool mapOpen = false;
} // namespace
ERRORCODE MAPDATAREADER_Initialise(const MYSTRING& mapProject)
{
    logged(("MAPDATAREADER_Initialise " + mapProject).c_str());
    std::ifstream project(host_Path(mapProject.c_str()));
    // Success depends on the project file really opening, so a test makes the open fail by leaving
    // the file out.
    mapOpen = static_cast<bool>(project);
    // Keeps the part up to the last "/": "data/NorthMap/map.prj.EU" gives "data/NorthMap/".
    // Without a "/" rfind gives npos, npos + 1 is 0, and the folder is empty.
    openMapFolder = mapOpen ? mapProject.substr(0, mapProject.rfind('/') + 1) : std::string();
    return mapOpen ? 1 : 0;
}
ERRORCODE MAPDATAREADER_UnInitialise()
{
    // The folder text is left as it was; mapOpen is what stops the version from being read after
    // the close.
    mapOpen = false;
    logged("MAPDATAREADER_UnInitialise");
    return 1;
}
uint8_t MAPDATAREADER_GetMapDataVersion()
{
    if (!mapOpen) {
        return 0;
    }
    std::ifstream cities(host_Path((openMapFolder + "ConfigFiles/Cities.cty").c_str()), std::ios::binary);
    char version = 0;
    // A missing or empty city table gives 0. The cast through uint8_t keeps bytes from 128 up
    // positive where char is signed. This is the byte read_chart_data_version takes from the same
    // file.
    return cities.get(version) ? static_cast<uint8_t>(version) : 0;
}

// ---- Map engine, 3D view (replaced by the map-renderer and 3D-view
// issues), the start prompt of the voice player (recorded) ----
int32_t MAPDE_SetCallback(MAPDE_CALLBACK) { return 0; }
void refresh_3d_view() { logged("refresh_3d_view"); }
void CSpeechEngine::SPEECH_PlayStartPrompt() { logged("SPEECH_PlayStartPrompt"); }

// ---- The router's cache size at its start value (the router is not linked) ----
int32_t grouterCacheSize = 2000;

// ---- Navigator (replaced by the map-screen and navigator issues) ----
int app_Navigators = 0;
// The count rises here and falls in the destructor, so it shows how many navigators are alive: 0
// after a full release, 2 if a second is created before the first is deleted.
CNavigator::CNavigator() { ++app_Navigators; logged("CNavigator"); }
CNavigator::~CNavigator() { --app_Navigators; logged("~CNavigator"); }
uint32_t CNavigator::Initialise(const std::string& networkFile, const std::string& theme, const int16_t*, const int16_t*,
                                int32_t, uint16_t, const int32_t*, CIniFile* guidance, const int16_t*)
{
    // Kept so that a test can inspect the guidance file the controller handed over.
    app_NavigatorGuidance = guidance;
    // Only the network file and the theme are recorded; the remaining arguments are ignored, so a
    // wrong value there goes unnoticed by the log.
    return logged(("CNavigator::Initialise " + networkFile + " " + theme).c_str());
}
// Accepted without a log entry, so a test cannot tell from app_Calls whether the limits were set.
void CNavigator::SetMaxInvalidSignals(int16_t) {}
void CNavigator::SetDeviationDistances(float, float) {}
void CNavigator::SetUseCase(int32_t useCase)
{
    // The member is 16 bits wide while the log shows the full value. The this-> is needed because
    // the parameter hides the member.
    this->useCase = static_cast<int16_t>(useCase);
    loggedKey("CNavigator::SetUseCase", useCase);
}
// A test sets this to pretend that a route exists; ClearRoute puts it back to 0, so a later count
// sees no route.
int32_t app_RouteLinks = 0;
int32_t CNavigator::GetRouteLinkCount() const { return app_RouteLinks; }
void CNavigator::ClearRoute()
{
    app_RouteLinks = 0;
    logged("CNavigator::ClearRoute");
}

// ---- User data (replaced by the user-data issue) ----
SetupValues g_SetupValues;
SetupDisplay g_SetupDisplay;
int16_t CSetupInfo::Load(const char* path, SetupValues*, SetupDisplay*)
{
    logged((std::string("CSetupInfo::Load ") + path).c_str());
    // Succeeds only when app_SetupLoads is 1; otherwise -101 sends apply_chart_selection into its
    // branch with default settings. The values and the display block are not filled in either
    // case.
    return static_cast<int16_t>(app_SetupLoads == 1 ? 1 : -101);
}
int16_t CSetupInfo::Save()
{
    // Writes no file, so a setup saved here is not found by a later stat or load.
    logged("CSetupInfo::Save");
    return 1;
}
int16_t CSetupInfo::ApplyToRouter(int32_t network, const SetupValues&)
{
    // The logged id shows when the settings were applied: 0 before a navigator exists,
    // app_NetworkId afterwards.
    loggedKey("CSetupInfo::ApplyToRouter", network);
    return 1;
}
void CSetupInfo::TakeDisplayBlock() { logged("CSetupInfo::TakeDisplayBlock"); }
void CSetupInfo::SetDirty() { logged("CSetupInfo::SetDirty"); }
// The profile of a chart whose folder is missing fails, as a store whose
// folder is refused does.
int16_t CUserDataManager::SetProfile(int32_t network, const char* folder)
{
    logged(("SetProfile " + std::to_string(network) + " " + folder).c_str());
    struct stat status{};
    // Cleared so that the error text apply_chart_selection prints on failure comes from the stat
    // below and not from an earlier call.
    errno = 0;
    // An existing folder is enough, since its contents are not checked. On 0,
    // apply_chart_selection ends the process, so a test of that case needs a process of its own.
    return stat(host_Path(folder).c_str(), &status) == 0 ? 1 : 0;
}
CUserDataManager* GetUserDataManager()
{
    // One manager serves the whole process; for example, the maxRecords of 20 set by
    // apply_chart_selection remains in its address search.
    static CUserDataManager manager;
    return &manager;
}
int16_t CRouteInfoStore::Load(const char* folder)
{
    // No route file is read; the entry shows only which chart folder was asked for.
    logged((std::string("CRouteInfoStore::Load ") + folder).c_str());
    return 1;
}
void CRouteInfoStore::Clear() { logged("CRouteInfoStore::Clear"); }
CRouteInfoStore* GetRouteInfoStore()
{
    static CRouteInfoStore store;
    return &store;
}
int CAddressSearch::Load(const std::string& file)
{
    // Reports success without opening the file, so a test needs no address list on disk.
    logged(("CAddressSearch::Load " + file).c_str());
    return 1;
}
int32_t CRecentLocations::Open(const std::string& file)
{
    // The list is recognised by its address: the manager's first list is 1, another object is 2.
    // In modes 5 and 7 the entry reads "CRecentLocations::Open 2" followed by the path of
    // ResAddrList.adr.
    const int which = this == GetUserDataManager()->GetRecentList1() ? 1 : 2;
    logged(("CRecentLocations::Open " + std::to_string(which) + " " + file).c_str());
    return 1;
}

// ---- Controller methods (replaced by the controller-views and map-screen
// issues) ----
uint32_t CNewRVXController::CreateViews(const std::string&)
{
    // Fills the list with null pointers: its size can be checked, but code under test must not
    // dereference an entry.
    m_views.assign(app_ViewCount, nullptr);
    return logged("CreateViews");
}
uint32_t CNewRVXController::DeleteViews()
{
    // Drops the pointers without deleting anything, which fits the null entries that CreateViews
    // puts in.
    m_views.clear();
    return logged("DeleteViews");
}
// Logged without the class name, so a test looks for "ProcessKey 28".
uint32_t CNewRVXController::ProcessKey(int32_t key) { return loggedKey("ProcessKey", key); }
uint32_t CNewRVXController::SetMapViewActive() { return logged("SetMapViewActive"); }
uint32_t CNewRVXController::InitMap() { return logged("InitMap"); }
uint32_t CNewRVXController::ResetActiveView() { return logged("ResetActiveView"); }
void CNewRVXController::SetSetupInfo(CSetupInfo* setup)
{
    // Borrowed from the caller and handed back by GetAppSetupInfo; in apply_chart_selection it is
    // the setup inside the user data manager.
    m_pSetupInfo = setup;
    logged("SetSetupInfo");
}
CSetupInfo* CNewRVXController::GetAppSetupInfo() { return m_pSetupInfo; }
void CNewRVXController::SetAudioPath(const std::string& path) { logged(("SetAudioPath " + path).c_str()); }
// Gives 0 without a navigator, as apply_chart_selection expects at start-up, and app_NetworkId
// once one exists.
int32_t CNewRVXController::getRoadNetworkID()
{
    // The controller-query issue dereferences the navigator here.
    return m_pNavigator ? app_NetworkId : 0;
}
enumAPPMODE CNewRVXController::getAppMode() { return app_AppMode; }
// The view states answer false until a test sets them, so by default no view reports itself as
// active.
bool CNewRVXController::getMapViewState() { return asked("getMapViewState"); }
bool CNewRVXController::getCursorViewState() { return asked("getCursorViewState"); }
bool CNewRVXController::getNearPoiViewState() { return asked("getNearPoiViewState"); }
bool CNewRVXController::IsSimulationActive() { return asked("IsSimulationActive"); }
void CNewRVXController::SetNextSimPoint() { logged("SetNextSimPoint"); }
uint32_t CNewRVXController::HandleSensorMessage(int32_t code) { return loggedKey("HandleSensorMessage", code); }
// The satellite data is not recorded, so a test can see that the display was asked for but not
// what it was given.
uint32_t CNewRVXController::ShowSatInfo(const GPSSATELLITE*) { return logged("ShowSatInfo"); }
uint32_t CNewRVXController::RestoreModeRoute() { return logged("RestoreModeRoute"); }

enumAPPMODE app_AppMode = APPMODE_NAVIGATION;
// Nonzero, so that log entries with this id differ from those made while no navigator exists.
int32_t app_NetworkId = 7;
// The number of entries CreateViews puts in the view list; a test must change it before the views
// are created.
size_t app_ViewCount = 7;
// With 0 setups fail to load, so a test of the loaded path must set 1 first.
int32_t app_SetupLoads = 0;
int32_t MapProjectionFlag = 0;
