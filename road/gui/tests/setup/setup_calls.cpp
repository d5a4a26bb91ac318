/*
 * Stands in for the router, the controller, the shutdown and the windows around the setup menu, so
 * that the setup code under test runs without them. Many of the functions write their name and
 * arguments as one line of text into a single file-wide SetupCalls object; others answer from
 * values a test has put there. Tests reach that object through Recorded() and clear it with
 * ResetSetup(), which they need because it outlives each test. The setup sub pages are real CWin
 * objects, so their shown state can be checked directly, and the power words go through real
 * System V shared memory.
 */
#include "road/gui/tests/setup/setup_calls.h"

#include "platform/host.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/startup_config.h"
#include "road/gui/CWin.h"
#include "road/gui/KeyHelpBars.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/wm_windows.h"
#include "road/datamodel/PositionNames.h"
#include "road/router/RouterLib.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/userdata_neighbours.h"
#include "ui/win_label.h"

#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

namespace {

SetupCalls calls;

uint32_t record(const std::string& call)
{
    calls.calls.push_back(call);
    return 0x80000000u;
}

} // namespace

// The whole text must match, arguments included: "wm_Win3PanelShowHide" alone does not find
// "wm_Win3PanelShowHide 0".
bool SetupCalls::Called(const std::string& call) const
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

int SetupCalls::Find(const std::string& prefix) const
{
    for (size_t i = 0; i < calls.size(); ++i) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test that does not scan the rest of the string.
        if (calls[i].rfind(prefix, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SetupCalls& Recorded() { return calls; }

// Assigns in place, so references from Recorded() stay valid. The answers go back to their
// defaults along with the log (network handle 7, no route), and the preview rows taken down by
// wm_SetupSubInit are lost too, so a test that needs those must not reset after the pages are set
// up.
void ResetSetup() { calls = SetupCalls{}; }

SetupValues SavedSetupValues(const std::string& image)
{
    SetupValues values;
    EXPECT_EQ(image.size(), setupfile::SIZE);
    // EXPECT_EQ reports the wrong size but lets the function go on, so the size is tested again to
    // keep memcpy from reading past the end of a short image.
    if (image.size() == setupfile::SIZE) {
        std::memcpy(values.bytes, image.data() + setupfile::VALUES, SetupValues::SIZE);
    }
    return values;
}

std::vector<int32_t> PowerWords()
{
    // Size 0 and no flags look up an existing segment and never create one, so the segment must
    // have been made before this is called.
    const int segment = shmget(host_IpcKey(PWRMGT_SEGMENT_KEY), 0, 0);
    EXPECT_GE(segment, 0);
    auto* words = static_cast<int32_t*>(shmat(segment, nullptr, SHM_RDONLY));
    // The words are copied out before shmdt, because the mapped address is no longer valid after
    // it.
    std::vector<int32_t> out(words, words + PWRMGT_WORDS);
    shmdt(words);
    return out;
}

// Writes from the first word on, as many as are given: a vector of two changes words 0 and 1 and
// leaves the rest. The length is not checked against PWRMGT_WORDS, so the caller must not pass
// more than that.
void SetPowerWords(const std::vector<int32_t>& values)
{
    const int segment = shmget(host_IpcKey(PWRMGT_SEGMENT_KEY), 0, 0);
    auto* words = static_cast<int32_t*>(shmat(segment, nullptr, 0));
    std::copy(values.begin(), values.end(), words);
    shmdt(words);
}

// ---- The router and the controller ----
int16_t ROUTERLIB_SetRouteType(int32_t handle, int32_t type)
{
    // The handle comes before the value: handle 7 with type 2 is logged as "SetRouteType 7 2".
    record("SetRouteType " + std::to_string(handle) + " " + std::to_string(type));
    return 1;
}
int16_t ROUTERLIB_SetRouteLevel(int32_t handle, int32_t level)
{
    record("SetRouteLevel " + std::to_string(handle) + " " + std::to_string(level));
    return 1;
}
int16_t ROUTERLIB_SetTravelMode(int32_t handle, int32_t mode)
{
    record("SetTravelMode " + std::to_string(handle) + " " + std::to_string(mode));
    return 1;
}
// Answers 1 without logging, so road class speeds do not show up in the recorded calls.
int16_t ROUTERLIB_SetRoadClassSpeed(int32_t, int16_t, int16_t) { return 1; }
int32_t CNewRVXController::getRoadNetworkID() { return calls.networkHandle; }
int32_t CNewRVXController::GetNavigatorState() { return calls.navigatorState; }

// ---- The application's shutdown and the start-up's chart reload ----
uint32_t shutdown_application()
{
    record("shutdown_application");
    // The call is logged whatever the result, so a test can set shutdownResult to play a failing
    // shutdown and still see that it was asked for.
    return calls.shutdownResult;
}
// A global outside SetupCalls, so ResetSetup() leaves it as the last test set it.
uint8_t g_bModeChoice = 0;
void reload_current_chart() { record("reload_current_chart"); }

// ---- The setup pages' windows: plain windows ----
CWin* wm_SetupSubPage(int32_t index)
{
    // The windows are static and live for the whole run. Their state would carry over from one
    // test to the next, which is why the menu fixture assigns fresh ones.
    static CWin pages[7];
    // An index outside 0 to 6 falls back to page 0, so -1 and 7 both give the first window.
    return &pages[index >= 0 && index < 7 ? index : 0];
}
void wm_SetupSubInit(CWin* pagePointer, WD* frame, const WinInitInfo* description, int16_t x, int16_t y,
                     Screen* screen)
{
    // The page number comes from the distance to page 0 in the array, so the pointer must be one
    // that wm_SetupSubPage returned; the fourth window gives 3.
    const int32_t index = static_cast<int32_t>(pagePointer - wm_SetupSubPage(0));
    const int position = win_PositionOf(WK_LANG_LABEL);
    // initArrays and counts are parallel: the position of the label kind picks both the label
    // array and its length.
    const auto* labels = static_cast<const LabelInit*>(description->initArrays[position]);
    // Cleared first, because a page can be set up again with other rows and the record keeps only
    // the latest.
    calls.previewTexts[index].clear();
    for (int32_t row = 0; row < description->counts[position]; ++row) {
        calls.previewTexts[index].push_back(labels[row].code);
    }
    calls.previewY[index] = y;
    // The window is really initialised after the recording, so it can be created, shown and hidden
    // like any other.
    pagePointer->Init(frame, description, x, y, screen);
}
uint32_t wm_SetupSubCreate(CWin* pagePointer) { return pagePointer->Create(); }
uint32_t wm_SetupSubShow(CWin* pagePointer) { return pagePointer->Show(); }
uint32_t wm_SetupSubHide(CWin* pagePointer) { return pagePointer->Hide(); }

// ---- Windows created with the menu, the pages, bars and dialogs ----
uint32_t wm_Win3HelpBarCreate() { return record("wm_Win3HelpBarCreate"); }
uint32_t wm_SetupKeyBarCreate() { return record("wm_SetupKeyBarCreate"); }
uint32_t wm_KeyHelpBarCreate() { return record("wm_KeyHelpBarCreate"); }
uint32_t wm_Win3PanelShowHide(int32_t mode) { return record("wm_Win3PanelShowHide " + std::to_string(mode)); }
uint32_t wm_Win3PanelShowHideAt(int32_t mode, int16_t x, int16_t y)
{
    return record("wm_Win3PanelShowHideAt " + std::to_string(mode) + " " + std::to_string(x) + " " +
                  std::to_string(y));
}
uint32_t wm_GotoMenuReopen() { return record("wm_GotoMenuReopen"); }
uint32_t wm_GotoMenuClose() { return record("wm_GotoMenuClose"); }
uint32_t wm_Win36Open() { return record("wm_Win36Open"); }

uint32_t dispatch_key_to_controller(int32_t code) { return record("dispatch_key_to_controller " + std::to_string(code)); }
uint32_t wm_NoticeShowHide(int32_t mode) { return record("wm_NoticeShowHide " + std::to_string(mode)); }
uint32_t wm_SetupKeyBarShowHide(int32_t mode, int16_t x, int16_t y)
{
    return record("wm_SetupKeyBarShowHide " + std::to_string(mode) + " " + std::to_string(x) + " " +
                  std::to_string(y));
}
uint32_t wm_SplashRefresh() { return record("wm_SplashRefresh"); }
uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    // The text ids follow in line order, then the width and the auto-close flag, so a test can
    // check the whole box with one string.
    std::string call = "wm_MsgBoxShowRequest";
    for (int i = 0; i < request->lineCount; ++i) {
        call += " " + std::to_string(request->textIds[i]);
    }
    return record(call + " width " + std::to_string(request->width) + " auto " + std::to_string(autoClose));
}
uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* request, int32_t x, int32_t y)
{
    std::string call = "wm_ConfirmShowRequestAt";
    for (int i = 0; i < request->lineCount; ++i) {
        call += " " + std::to_string(request->textIds[i]);
    }
    return record(call + " width " + std::to_string(request->width) + " at " + std::to_string(x) + " " +
                  std::to_string(y));
}
void wm_ConfirmSetCallback(CONFIRMCALLBACK callback)
{
    // Kept so that a test can call it with a key, as the confirm box would. The log line only
    // tells whether it was set or cleared.
    calls.confirmCallback = callback;
    record(callback ? "callback set" : "callback cleared");
}
uint32_t wm_ConfirmShowRequest(const MSGBOXREQUEST* request)
{
    // Has no position at the end, unlike wm_ConfirmShowRequestAt. A search with Find for
    // "wm_ConfirmShowRequest" matches both; a trailing space limits it to this one.
    std::string call = "wm_ConfirmShowRequest";
    for (int i = 0; i < request->lineCount; ++i) {
        call += " " + std::to_string(request->textIds[i]);
    }
    return record(call + " width " + std::to_string(request->width));
}
uint32_t wm_ConfirmClose() { return record("wm_ConfirmClose"); }
uint32_t wm_MapScaleDraw(int32_t scale, int32_t units)
{
    return record("wm_MapScaleDraw " + std::to_string(scale) + " " + std::to_string(units));
}
int32_t wm_MapScaleValue() { return 25000; }
uint32_t wm_GotoMenuDraw() { return record("wm_GotoMenuDraw"); }
// Points into the string held by the record, so the pointer is good only until chartsIni is
// changed or ResetSetup() runs.
const char* get_charts_ini_path() { return calls.chartsIni.c_str(); }
uint32_t wm_MsgBoxShowText(int32_t text, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    return record("wm_MsgBoxShowText " + std::to_string(text) + " at " + std::to_string(x) + " " +
                  std::to_string(y) + " width " + std::to_string(width) + " auto " + std::to_string(autoClose));
}
void CNewRVXController::beginSimulation() { record("beginSimulation"); }
void CNewRVXController::endSimulation() { record("endSimulation"); }
// The chart configuration's chart list: the names the test gives.
std::vector<std::string> g_ChartList;
int list_available_charts()
{
    // The global list changes only when this is called; setting calls.charts or resetting the
    // record does not touch it.
    g_ChartList = calls.charts;
    return static_cast<int>(g_ChartList.size());
}
// The paged list's rows of categories: none.
const std::vector<int32_t>& wm_CategoryIconList()
{
    static const std::vector<int32_t> none;
    return none;
}
const char* wm_PoiCategoryNameAt(int32_t) { return nullptr; }
uint32_t select_chart_from_list(int32_t index, int32_t key, uint8_t*)
{
    // The third argument is neither logged nor written to.
    return record("select_chart_from_list " + std::to_string(index) + " " + std::to_string(key));
}
bool CNewRVXController::getCursorViewState() { return calls.cursorView; }
void CNewRVXController::SetSetupInfo(CSetupInfo*) { record("SetSetupInfo"); }
void CNewRVXController::SetAudioPath(const std::string& path) { record("SetAudioPath " + path); }
uint32_t wm_Win25KeyBarCreate() { return record("wm_Win25KeyBarCreate"); }
uint32_t wm_Win25PanelShowHide(int32_t mode) { return record("wm_Win25PanelShowHide " + std::to_string(mode)); }

// ---- What the user data and the road core's threads reach besides:
// no trip log, no avoided roads, no towns, no log played ----
void TRIPLOG_SetFolder(const char*) {}
int16_t ROUTERLIB_AddAvoidedRoads(int32_t, int16_t, const int32_t*) { return 1; }
int16_t ROUTERLIB_RemoveAvoidedRoads(int32_t, int16_t, const int32_t*) { return 1; }
// Both strings are left as the caller passed them.
void GetCityAndCountryAt(int32_t, int32_t, MYSTRING*, MYSTRING*) {}
uint8_t g_bPlayLog = 0;
