// The calls up that the navigator, the route plan, the deviator and the
// data utility make of the window layer, the controller, the map engine,
// the user data and the trip log, as the re-route benchmark needs them: no
// window open, no question asked, no log kept, no stored route, the
// network opened by the benchmark itself.
#include "road/core/CNewRVXController.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/CWin.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CRoutePlan.h"
#include "road/render/MAPDE.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/CTripLog.h"
#include "road/userdata/UserDataModes.h"

#include <cstdio>

namespace {
constexpr uint32_t kDone = 0x80000000u;
}  // namespace

// ---- The window layer ----

void wm_GetLanguageCode(char* buffer, int32_t size) { std::snprintf(buffer, static_cast<size_t>(size), "%s", "EN"); }
int32_t wm_RouteProgressCallback(int32_t, int32_t, int32_t, int32_t) { return 1; }
int wm_RouteCancelCallback() { return 0; }
void wm_SetRouteCancelled(int16_t) {}
uint32_t wm_ApplyTravelMode(int32_t) { return kDone; }
int32_t wm_GetSetupMode() { return 3; }
uint8_t wm_IsClockSet() { return 1; }
int16_t wm_Win6GetTimeSetting() { return 0; }
bool wm_SetClockToGmt() { return true; }
bool wm_SetClockToLocal() { return true; }
int32_t g_win24FirstOption = 0;
uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST*, int32_t) { return kDone; }
uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST*, int32_t, int32_t) { return kDone; }
uint32_t wm_GotoMenuClose() { return kDone; }
void wm_ViaPointStore(const ROUTEPOINT&, uint16_t) {}
uint32_t wm_Win31ShowHide(int32_t) { return kDone; }
uint32_t wm_Win34ShowHide(int32_t) { return kDone; }
uint32_t wm_Win34SetFavourite(const FAVOURITE&) { return kDone; }
bool wm_Win26IsPending() { return false; }
int32_t wm_Win26GetList() { return 0; }
uint32_t wm_Win26Close() { return kDone; }
uint8_t wm_Win41QuestionOpen = 0;
CWin* wm_WindowObject(enumWINOBJECT)
{
    static CWin window;
    return &window;
}
uint32_t wm_Win41Open(CWin*, int32_t) { return kDone; }

// ---- The controller and the map engine ----

// The controller's own start-up stays out: its switches as set up.
CNewRVXController::CNewRVXController() = default;
CNewRVXController::~CNewRVXController() = default;
CNewRVXController* GetController()
{
    static CNewRVXController controller;
    return &controller;
}
RVX_MAP_VARIABLES* controller_GetMapVariables()
{
    static RVX_MAP_VARIABLES variables;
    return &variables;
}
RVX_CAT_NAMES_VAIABLES* controller_GetCatNamesObj() { return nullptr; }
int32_t controller_getRoadNetworkID() { return g_routerHandle; }
void controller_getCurrentCursorPosition(int32_t* x, int32_t* y) { *x = *y = 0; }
void controller_RemoveRoutePoints(std::vector<ROUTEPOINT>*) {}
void controller_ShowObjectAtCursor() {}
void controller_ShowRoadsAvoided(const std::vector<int32_t>&, int32_t) {}
void controller_SetSelectionClass(int32_t) {}
uint8_t MAPDE_IsLayerEnabled(const MYSTRING&, int32_t) { return 1; }
int32_t MAPDE_GetVisibleLayerCount(const MYSTRING&, uint8_t* count)
{
    *count = 0;
    return 1;
}
uint8_t MAPDE_IsLayerCodeVisible(int32_t, const MYSTRING*) { return 1; }
int32_t MAPDE_ScreenToMap(int32_t*, int32_t*, bool) { return 1; }
int32_t MAPDE_GetScale(int32_t* scale)
{
    *scale = 1;
    return 1;
}

// ---- The user data and the trip log ----

CUserDataManager* GetUserDataManager()
{
    static CUserDataManager manager;
    return &manager;
}
int16_t CRouteStorage::LoadCurrentRoute(std::vector<tagVERTEX>*) { return 0; }
const char* GetModeRouteFileName(int32_t) { return ""; }
void userdata_GetFavouriteList(std::vector<FAVOURITE>* favourites) { favourites->clear(); }
int32_t userdata_AddAvoidedRoad(int32_t, const MYSTRING&, const MYSTRING&) { return 1; }
int32_t userdata_SaveRoute(const MYSTRING&, const std::vector<tagVERTEX>&) { return 1; }
int32_t userdata_DeleteRoute(const MYSTRING&) { return 1; }
void routeinfo_MakeRecord(int32_t, int32_t, const MYSTRING&) {}
int32_t routeinfo_SetEndRecord(int32_t) { return 1; }
int32_t routeinfo_Save() { return 1; }
int16_t userdata_ApplySetupToRouter(int32_t) { return 1; }

const char* TRIPLOG_GetFolder() { return ""; }
int TRIPLOG_PurgeLogs() { return -1; }
void TRIPLOG_MakeFileName(char* out, const char*) { out[0] = '\0'; }
CTripLog::CTripLog(const char*) {}
CTripLog::~CTripLog() = default;
void CTripLog::AddPoint(const TRIPLOG_POINT&, bool) {}
void CTripLog::GetSummary(TRIPLOG_SUMMARY&) const {}
std::vector<int32_t>& CTripLog::GetRoadIds(std::vector<int32_t>& out) const { return out; }
void TRIPLOG_UpdateSummary(CTripLog*) {}
