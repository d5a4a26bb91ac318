/*
 * Defines the controller, dialog and map functions that GUI code calls, as test doubles around one
 * shared GuiCalls object. Functions that ask for a state answer from its fields, and those that
 * act append a line of text to its list. A test calls ResetGui, sets the answers through Gui(),
 * runs the code and then searches the list with Called or Count. The objects live as long as the
 * program, so without the reset one test would see the calls and answers of another.
 */
#include "road/gui/tests/gui_calls.h"

#include "road/core/core_neighbours.h"
#include "road/gui/CWin.h"
#include "road/gui/CursorInfo.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/render/MAPDE.h"
#include "road/render/render_neighbours.h"
#include "road/userdata/CSetupInfo.h"

#include <algorithm>

namespace {

GuiCalls calls;

// Built on first use, so it is ready even if another file's global initialisation asks for it.
CSetupInfo& setup()
{
    static CSetupInfo record;
    return record;
}

void record(const std::string& call) { calls.calls.push_back(call); }

} // namespace

// Matches the whole text with its arguments, such as "wm_CursorInfoTimer 1", not just the function
// name.
bool GuiCalls::Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

// Counts the calls that begin with the prefix. A short one can cover several functions:
// "wm_CursorInfo" counts both the timer and the reset calls.
int GuiCalls::Count(const std::string& prefix) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

GuiCalls& Gui() { return calls; }

void ResetGui()
{
    calls = GuiCalls{};
    setup() = CSetupInfo{};
    // The controller object is not rebuilt, so the project file a test has put into it is released
    // separately.
    GuiController().m_mapVariables.MapProjectFile.reset();
}

// ---- The controller ----
CNewRVXController::CNewRVXController() = default;
CNewRVXController::~CNewRVXController() = default;

CNewRVXController& GuiController()
{
    static CNewRVXController controller;
    return controller;
}

// With noController set, code under test gets a null pointer, while tests still reach the object
// through GuiController(). GetAppSetupInfo does the same for the setup record with noSetup.
CNewRVXController* GetController() { return calls.noController ? nullptr : &GuiController(); }
bool CNewRVXController::getMapViewState() { return calls.mapViewActive; }
enumAPPMODE CNewRVXController::getAppMode() { return calls.appMode; }
CSetupInfo* CNewRVXController::GetAppSetupInfo() { return calls.noSetup ? nullptr : &setup(); }
void CNewRVXController::SetRoutePoint(const SELECTEDLOCATION& location)
{
    // Only the coordinates are recorded, so other fields of the location cannot be checked through
    // the list.
    record("SetRoutePoint " + std::to_string(location.x) + " " + std::to_string(location.y));
}

// ---- Menus and dialogs ----
bool wm_MarkerListIsDirty() { return calls.markerListOpen; }
uint32_t wm_CursorInfoTimer(int32_t mode)
{
    record("wm_CursorInfoTimer " + std::to_string(mode));
    return 0x80000000u;
}
uint32_t wm_CursorInfoReset()
{
    record("wm_CursorInfoReset");
    return 0x80000000u;
}
uint32_t wm_CursorDraw(POINT* point, int32_t colour)
{
    record("wm_CursorDraw " + std::to_string(point->x) + " " + std::to_string(point->y) + " " +
           std::to_string(colour));
    // Keeps a copy of the point beside the text, so a test can compare coordinates as numbers. The
    // point is read without a check and must not be null.
    calls.cursorPoints.push_back(*point);
    return calls.cursorDrawResult;
}
CWin* wm_Win34Get()
{
    static CWin bar;
    return &bar;
}

// ---- The map picture ----
POINT g_ptShuttleOrigin{0, 0};
POINT g_ptRotationIndicator{0, 0};
int32_t g_nPanRepeatCount = 0;

// Returns the same zeroed context on each call, so callers get a valid address but no real drawing
// surface.
GrContext* map_picture_context()
{
    static GrContext picture{};
    return &picture;
}
KtxStatus map_window_focus() { return calls.focusResult; }
int32_t MAPDE_DrawRotationIndicator(GrContext*, const POINT* position)
{
    record("indicator " + std::to_string(position->x) + " " + std::to_string(position->y));
    return 1;
}

// ---- The log settings: no trace ----
uint8_t g_bTraceLog = 0;
uint8_t g_bGpsLog = 0;
void GetLogFolder(const std::string&, const std::string&, std::string& folder) { folder.clear(); }
