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
#include "road/datamodel/CursorSelection.h"
#include "road/gui/AutoZoomBacklight.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/DateArithmetic.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/ViaPointQuestion.h"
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
uint32_t wm_Win4CreatePanel() { return kResult; }
uint32_t wm_Win8CreatePanel() { return kResult; }
uint32_t wm_DateTimeCreate() { return kResult; }
uint32_t wm_Win32Create() { return kResult; }
uint32_t wm_FixedPanelCreate() { return kResult; }
uint32_t wm_PointPanelCreate() { return kResult; }
uint32_t wm_Win7PanelCreate() { return kResult; }
// Window 43's frame is its own; the others come with their windows.
uint32_t wm_CreateFrame(enumWINFRAME which) { return which == WINFRAME_WIN43 ? wm_Win43Create() : kResult; }
uint32_t wm_Win17ProcessKey(int32_t) { return kResult; }
uint32_t wm_StartupSequence() { return kResult; }
uint32_t wm_SetClockFromEntry() { return kResult; }
uint32_t wm_Win3Redraw() { return kResult; }
void wm_MarkerStoreClearFlag() {}

CWin* wm_WindowObject(enumWINOBJECT which)
{
    static CWin objects[WINOBJ_COUNT];
    // The autozoom question, the via-point question, the progress notice
    // and the 3D options page are built.
    static const bool described = [] {
        wm_Win33Init(&objects[WINOBJ_WIN33]);
        wm_Win41Init(&objects[WINOBJ_WIN41]);
        wm_SplashInit(&objects[WINOBJ_SPLASH]);
        wm_Win44Init(&objects[WINOBJ_WIN44]);
        return true;
    }();
    (void)described;
    return &objects[which >= 0 && which < WINOBJ_COUNT ? which : 0];
}
int16_t wm_Win8GpsMode = 0;
uint8_t wm_Win8ClockEntryFlag = 0;
int32_t wm_Win3ModeWord = 0;
int32_t wm_GotoMenuOpenFlag = -1;
uint8_t nPresentation = 0;

// The setup value the fix reads (replaced by the setup pages): the GPS
// setting the first option off.
int32_t g_win24FirstOption = 0;
int32_t wm_Win6GetCompassWord() { return 0; }

// ---- The cursor information of a rest (replaced by the data utility's
// issue): the tooltip of the object under the cursor, and a via point's
// popup or a favourite's panel as the select key opens them ----
uint32_t BuildCursorInfoLines()
{
    if (CNewRVXController* controller = GetController()) {
        controller->generateTooltipInfo();
    }
    uint32_t result = kResult;
    SelectPointAtCursor(&result);
    return result;
}

// ---- What the data utility asks of the windows (replaced by the window
// issues): no navigation list ----
int32_t wm_Win26GetList() { return 0; }

// ---- What the controller's PAGE handler asks of the panels (replaced by
// the window layer's issue): the category flag off ----
bool wm_GetCategoryFlag() { return false; }

// ---- The map settings' rotation (replaced by the display page's issue):
// on ----
uint8_t g_bMapRotation = 1;


