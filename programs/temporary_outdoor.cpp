// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry. A placeholder task
// posts its start-up semaphore (except the backup task, whose semaphore
// starts at 1) and then waits until shutdown is requested.
#include "chart/ch2_find_id.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

namespace {

// SHUT_MGT flag values: shutdown requested, final backup store done.
constexpr uint32_t kShutdownRequested = 0x1;
constexpr uint32_t kFinalStoreDone = 0x4;

void waitForEvents(uint32_t mask)
{
    uint32_t flags = 0;
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, mask, KTX_EV_ALL, &flags, -1);
}

void* startAndWait(int startupSemaphore)
{
    Release_Semaphore(startupSemaphore);
    waitForEvents(kShutdownRequested);
    return nullptr;
}

} // namespace


// Replaced by the chart-draw task (chart engine: chart-draw task issue).
void* Task_DrawChart(void*) { return startAndWait(KTX_SEM_DRC_INT); }

// Replaced by the backup task (back end: backup issue). It never posts its
// start-up semaphore.
void* Task_Backup(void*)
{
    waitForEvents(kShutdownRequested);
    Set_Event(KTX_EV_SHUT_MGT, kFinalStoreDone);
    return nullptr;
}

// ---- Port services ----

// Replaced by the chart engine's lookups of point features by id (chart
// engine: object-information issue). Until then no listed object of a
// port is found in its chart.
KtxStatus ch2_FindPointByID(int32_t, MapDirectory*, uint32_t, MapContext*, FeatureInfo*) { return CH2_ID_NOT_FOUND; }

KtxStatus ch2_FindPointByIDInArea(int32_t, int32_t, int32_t, int32_t, int32_t, MapDirectory*, uint32_t, MapContext*,
                                  FeatureInfo*)
{
    return CH2_ID_NOT_FOUND;
}

KtxStatus ch2_FindPointByMultipeIDsInArea(int32_t, int32_t, int32_t, int32_t, int32_t, MapDirectory*,
                                          const uint32_t*, int32_t, Ch2FoundPoints*)
{
    return CH2_ID_NOT_FOUND;
}

// ---- What the front-end core calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_tables.h"
#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Replaced by the chart-draw task (chart engine: chart-draw task issue): its
// public chart area and tide and current station lists.
uint32_t PublicChartAreaVS[1024 * 1024 / 2];
FeTideInfoList PublicTideStations;
FeCurrInfoList PublicCurrStations;

// Replaced by the PLAN-and-NAV issue (plan and navigation statuses): each
// processor consumes the event.
namespace {
KtxStatus consume(FrontEndDBase* db)
{
    db->event = EV_NONE;
    return KTX_SUCCESS;
}
} // namespace
KtxStatus fe_ProcessOnPlanStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnNavStatus(int32_t, FrontEndDBase* db) { return consume(db); }
// Replaced by the dialogs-and-alarms issue (dialog status and dispatch).
KtxStatus fe_ProcessOnDialogStatus(int32_t, FrontEndDBase* db) { return consume(db); }

// Replaced by the back-end data processing (fix, GPS and back-end data
// issue): no event.
namespace {
KtxStatus noEvent(int32_t* event)
{
    *event = EV_NONE;
    return KTX_SUCCESS;
}
} // namespace
KtxStatus fe_FixDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SignalQualDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SatellitesDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SensorDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_TimeDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_UsualNavDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SpecialNavDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SpecialSensorDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_BarometerLogDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
// Replaced by the fix, GPS and back-end data issue (fix, GPS, temperature and depth status).
KtxStatus fe_GpsStatusVarMgm(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DepthStatusVarMgm(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_TemperStatusVarMgm(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the front-end initialisation issue: it points the record at
// the settings page, opens the battery device, which the battery management
// reads, sets the keys released, brings the toolkit up on the video memory
// with the front end's tables and chart windows, builds the temporary
// start-up windows and shows the revision text.
KtxStatus temporaryCreateStartupWindows();
KtxStatus fe_TaskInitialize(FrontEndDBase* db)
{
    db->settings = static_cast<uint8_t*>(KTX_Pages_Table[KTX_PAGE_CONST].data);
    db->status = db->previousStatus = FE_ST_VOID;
    db->event = EV_NONE;
    db->statusTime = KTX_Retrieve_Clock();
    db->chartRange = 0.125;
    db->optEvent.dialogId = 1;
    db->currentWindowId = db->previousWindowId = 1;
    db->routeEditPhase = db->previousRouteEditPhase = 1;
    db->spotSearchKind = 1;
    db->cursorDirection = 1;
    db->navigationMode = 1;
    db->fixStatus = db->lastFixStatus = FE_FIX_INITIAL;
    db->inputStatus = db->previousInputStatus = FE_INPUT_INITIAL;
    db->gotoNearestOrigin = 1;
    fe_InitializeKeyboardInfo(&db->keyInfo);
    Smartcpy_Init();
    WinVideoMode mode = {240, 320, nullptr};
    KtxStatus result = ktx_DriverStatus(sys_Battery_Open());
    if (!ktx_IsFatal(result)) {
        result = wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_CreateAllTables(0);
    }
    if (!ktx_IsFatal(result)) {
        result = wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_InitBkgndWin();
    }
    if (!ktx_IsFatal(result)) {
        result = fe_InitChartRotateWin();
    }
    if (!ktx_IsFatal(result)) {
        result = fe_InitRotContext();
    }
    if (!ktx_IsFatal(result)) {
        result = fe_setChartAreaDim(1);
    }
    if (!ktx_IsFatal(result)) {
        fe_UpdateRotCharVar(1);
        result = temporaryCreateStartupWindows();
    }
    if (!ktx_IsFatal(result)) {
        result = fe_PrintRevisionString();
    }
    return result;
}

// Replaced by the 3D view (imagery and 3D terrain issue).
KtxStatus I3D_Init(const char*) { return KTX_SUCCESS; }

// Replaced by the information windows issue (battery icon, key lock,
// battery saving, operation in progress).
KtxStatus wi_BatSvParameters(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenOperationInProgress(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseOperationInProgress(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_BatteryIconClose(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_BatteryIconOpen(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_KeyLockWinOpen(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_KeyLockWinClose(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_InstallBatteryIcons() { return KTX_SUCCESS; }
// Until then no battery icon is drawn.
KtxStatus Battery_Icons_Refresh(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }

// Replaced by the aerial-photo check of the chart-draw task (chart engine:
// chart-draw task issue).
KtxStatus drch_CheckAerialPhotoForCurrentView() { return KTX_SUCCESS; }

// Replaced by the place lists (navigation features: service place lists issue).
KtxStatus gp_sortPortLists() { return KTX_SUCCESS; }

// Replaced by the goto-nearest and spot-search issues.
KtxStatus fe_GNBlinkSelectedIcon(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GNDrawServiceIcons(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SearchingForItems(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DrawSpotTCIcons(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_DisableItemSelection(FrontEndDBase*) { return KTX_SUCCESS; }
void fe_SetSpotNavaidCount(int32_t) {}
KtxStatus fe_CheckTCCyclicInfoCaliculations(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the dialogs-and-alarms issue (alarms, anchor alarm, LCD popup).
KtxStatus fe_AnchorAlarmManager(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_AlarmManager() { return KTX_SUCCESS; }
KtxStatus fe_LCDSET_Timeout(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_LCDSET_Close(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SetAlarmToShow(int) { return KTX_SUCCESS; }
// Until then no modal warning is ever shown.
int32_t fe_GetShownModalWarning() { return 1; }

// Replaced by the goto, route and track issues (navigation features).
KtxStatus fe_CheckGotoWptTimeout(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ChangeTargetWpInPrevRoute(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_ChangeTargetWaypoint(FrontEndDBase*, int32_t, int32_t* changed)
{
    *changed = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_DisableTrackRubberBand(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RemoveRouteEditGraphic(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DrawRouteEditGraphic(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CheckTrackPresence(int32_t* empty)
{
    *empty = 1;
    return KTX_SUCCESS;
}
void fe_MarkerInfoInit(uint8_t*) {}
// Formats page 10 as the track management gives it.
KtxStatus fe_RTMInitializeTrack(void* page)
{
    KtxStatus result = rtm_InitPage(page, RTM_TRACK_PAGE_BYTES);
    if (!ktx_IsFatal(result)) {
        result = rtm_InitLine(page, RTM_LINE_FIFO_TRACK);
    }
    if (!ktx_IsFatal(result)) {
        result = rtm_TRAK_InitTrack(page);
    }
    return result;
}

// Replaced by the PLAN-and-NAV issue (status bar, plan timeout, chart view,
// ship and plan cursors, coordinate windows).
KtxStatus fe_FixStatusBarUpdate(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_TimeoutOnPlanStatus(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CancelShipCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DisableManualCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CreateManualCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CenterViewPoints(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_MoveCursorOnPoint(FrontEndDBase*, int32_t, int32_t) { return KTX_SUCCESS; }
int32_t fe_CursorOnGotoTarget(const FrontEndDBase*, int32_t) { return 0; }
KtxStatus fe_GetCurrentNavMode(FrontEndDBase*, int32_t* mode)
{
    *mode = 4;
    return KTX_SUCCESS;
}
KtxStatus fe_SUB_DrawCursor(FrontEndDBase*, int32_t* drawn)
{
    *drawn = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_EnableCoordsWindows(FrontEndDBase*) { return KTX_SUCCESS; }
int32_t fe_IsPointInView(FrontEndDBase*, int32_t, int32_t) { return 1; }
KtxStatus fe_RequestPan(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_MeterToViewPixel(FrontEndDBase*, int32_t, int32_t, int32_t* px, int32_t* py)
{
    *px = *py = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_CenterViewOnPixel(FrontEndDBase*, int32_t, int32_t) { return KTX_SUCCESS; }

// Replaced by the chart overlays (chart engine: chart-draw issue): the draw
// marks itself done, so that no redraw stays pending.
KtxStatus cdt_DrawAll(FrontEndDBase*, int32_t*, int32_t, char)
{
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    REDRAW_SetFinished();
    return KTX_SUCCESS;
}
void fe_ClearPortPopupList() {}
KtxStatus fe_DisplayTideIcons(FrontEndDBase*, WD*, void*) { return KTX_SUCCESS; }
KtxStatus fe_DisplayCurrIcons(FrontEndDBase*, WD*, void*) { return KTX_SUCCESS; }

// Replaced by the object-information popups (chart engine: object
// information issue).
int32_t ObjInfo_GetHorzViewSize() { return 0; }

// ---- Calls up of the chart popups and the chart loading ----

#include "chart/chart_neighbours.h"

namespace {

// The port-services binding the front-end record will hold.
FeBluePagesIndications temporaryBluePages = {1, 1, 1};

} // namespace

// Replaced by the front end's blue-pages set-up (front-end core: start-up
// issue). Until then no port database is bound: the binding stays 1 (not
// available) for every chart, and slot -1 resets it.
KtxStatus fe_InitBluePages(FrontEndDBase*, int32_t)
{
    temporaryBluePages = {1, 1, 1};
    return KTX_SUCCESS;
}

// Replaced when the chart loading reads the blue-pages fields of the
// front-end record (chart/chart_frontend.h), with fe_InitBluePages.
FeBluePagesIndications* fe_GetBluePagesIndications(FrontEndDBase*) { return &temporaryBluePages; }

// Replaced by the goto-nearest services (navigation features: goto-nearest
// issue). Until then the services list stays empty and no window is built.
KtxStatus GN_InitServicesList() { return KTX_SUCCESS; }
KtxStatus GN_CreateGNWindow(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the alarm manager (front-end core: alarm window issue). Until
// then there is no alarm window to redraw.
KtxStatus fe_RefreshAlarmWindow() { return KTX_SUCCESS; }

// Replaced by the settings page's symbol size (front-end start-up screens
// issue, which reads the symbol-size setting). Until then the popups are
// placed for normal symbols.
int32_t fe_GetSymbolSize() { return 1; }

// ---- What the start-up screens, the demo, the calibration and the key
// coding call in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_status_calls.h"

// Replaced by the window creation (front-end start-up issue: windows,
// initialisation, status bar): until then the start-up warning, the demo and
// the calibration windows are plain panels, built by fe_TaskInitialize with
// the power key's countdown window.
WD WarningWD;
WD DemoWD;
WD CalibDataWD;
namespace {
uint32_t temporaryWarningArea[240 * 320 / 2];
uint32_t temporaryDemoArea[138 * 40 / 2];
uint32_t temporaryCalibArea[240 * 112 / 2];
const WnInit temporaryWarningInit = {0, 0, 240, 320, 0, 0, 0, 0, {0, 0}, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0};
const WnInit temporaryDemoInit = {51, 0, 138, 40, 0, 0, 0, 0, {0, 0}, 0, 0xFFE0, 0, 0, 0, 0, 0, 0, 0};
const WnInit temporaryCalibInit = {0, 0, 240, 112, 0, 0, 0, 0, {0, 0}, 0, 0xDEFB, 0, 0, 0, 0, 0, 0, 0};
const WinInitInfo temporaryWarningInfo = {{}, temporaryWarningArea, &temporaryWarningInit, {}, {}, {}};
const WinInitInfo temporaryDemoInfo = {{}, temporaryDemoArea, &temporaryDemoInit, {}, {}, {}};
const WinInitInfo temporaryCalibInfo = {{}, temporaryCalibArea, &temporaryCalibInit, {}, {}, {}};
} // namespace
KtxStatus temporaryCreateStartupWindows()
{
    KtxStatus result = WN_WinCreate(&WarningWD, &temporaryWarningInfo);
    if (!ktx_IsFatal(result)) {
        result = WN_WinCreate(&DemoWD, &temporaryDemoInfo);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinCreate(&CalibDataWD, &temporaryCalibInfo);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinCreate(&ShutDownWD, &ShutDownWinInitInfo);
    }
    return result;
}
KtxStatus fd_DrawLandMainWarningWin(WD*) { return KTX_SUCCESS; }
KtxStatus fd_UpdateDistance(FrontEndDBase*, double, int32_t) { return KTX_SUCCESS; }

// Replaced by the chart mode and new-chart events (chart-mode issue). The
// chart type never asks, and the chart mode always fits.
KtxStatus fe_CheckChartType(FrontEndDBase*, int32_t* ask)
{
    *ask = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_GetChartModeStatus(FrontEndDBase*, int32_t* status)
{
    *status = 1;
    return KTX_SUCCESS;
}
KtxStatus fe_ChangeChartModeFlag(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SetChartModeStatus(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenSetChartModeWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseSetChartModeWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ProcessSetChartModeMovOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ProcessNewChartEvent(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the information windows issue (load-chart, satellites, range
// and over-zoom, trip data, key-lock windows and the window utilities).
WD SatellitesWD;
KtxStatus wm_LDCHA_OpenNoSetup(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_MoveOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_SelectOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Close(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenSatellitesWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseSatellitesWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateSatellitesWindow(WD*, FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_OpenRangeOvzEasyViewWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_ResetTripData(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wu_UpdateDistance(double, int32_t, int32_t, WD*, int32_t) { return KTX_SUCCESS; }
KtxStatus wu_DrawBadValue(WD*, int32_t) { return KTX_SUCCESS; }
KtxStatus KBLOCK_WinOpen(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus KBLOCK_WinClose(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }

// Replaced by the dialogs-and-alarms issue (alarms, modal warnings, LCD
// popup, setup): no warning is shown and no key is theirs; distances in
// nautical miles.
KtxStatus fe_ProcessAlarmEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseAlarmWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_KeyCodingForModalWarning(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return FE_KEY_NOT_CONSUMED; }
KtxStatus fe_KeyCodingForExitWarning(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return FE_KEY_NOT_CONSUMED; }
KtxStatus fe_LCDSET_KeyProcess(const FeKeyEvent*, FeKeyInfo*, FrontEndDBase*, int32_t*) { return FE_KEY_NOT_CONSUMED; }
int32_t fe_GetCurrentDistUnit(FrontEndDBase*) { return 1; }

// Replaced by the object-information popups (chart engine: object
// information issue): no key is theirs.
KtxStatus cdt_GOI_KeyProcess(FrontEndDBase*, const FeKeyEvent*) { return FE_KEY_NOT_CONSUMED; }
// Replaced by the chart-draw task (chart engine: chart-draw task issue).
KtxStatus drch_SetPublicChartAreaStatus(int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CloseAbbrvAndPortPopups(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the PLAN-and-NAV issue (plan and navigation windows, chart
// view, ship and plan cursors). The jump to NAV never takes place; ranges
// stay as they are.
KtxStatus fe_OpenCurrentPlanWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CloseCurrentPlanWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdatePlanGenericWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_OpenFirstNavWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateNavWindows(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_JumpToNavStatus(FrontEndDBase*, int32_t* jumped)
{
    *jumped = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_UpdateBearing(FrontEndDBase*, double, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_DisableCoordsWindows(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateShipCursor(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_ProcessCursorMovEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ZoomUpDownRequest(FrontEndDBase*, int32_t, double) { return KTX_SUCCESS; }
KtxStatus fe_FindNewView(FrontEndDBase*, int32_t, double, int32_t, int32_t, char* command)
{
    *command = 'N';
    return KTX_SUCCESS;
}
double fe_RoundActualRange(double range) { return range; }
KtxStatus fe_ProcessZoomRangeEvent(FrontEndDBase*) { return KTX_SUCCESS; }
void fe_EnableAutoZoom(FePointingDevice*) {}
void fe_DisableAutoZoom(FePointingDevice*) {}
KtxStatus fe_ResizeShuttle(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_ResetShuttle(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the route, marker, goto, track and trip issues (navigation
// features). No marker may be placed and no service is listed.
KtxStatus fe_RouteManagement(FrontEndDBase*, int32_t, int32_t, uint32_t) { return KTX_SUCCESS; }
KtxStatus fe_CommunicateRouteEditToBackend(uint32_t, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CheckNewWaypointPosition(void*, uint32_t, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_PrepareForRouteEditAbort(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
uint32_t fe_GetEditedWaypoint(FrontEndDBase*) { return 0; }
KtxStatus fe_DisplayRubberBand(FrontEndDBase*, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CheckInsertMark(FrontEndDBase*, int32_t* allowed)
{
    *allowed = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_ProcessNewMarkerEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_EditMarkerChanged(FrontEndDBase*, const uint8_t*, int32_t* state)
{
    *state = 1;
    return KTX_SUCCESS;
}
int32_t fe_HomeMarkerChosen(FrontEndDBase*) { return 0; }
KtxStatus fe_OpenDialogGotoMenu(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GotoNearestSelectOptEvent(FrontEndDBase*, FeOptEvent*) { return KTX_SUCCESS; }
int32_t fe_GNFirstServiceOfKind(int32_t) { return -1; }
int32_t fe_GNServicesListed(FrontEndDBase*) { return 0; }
KtxStatus fe_CloseSpotWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ContinueTracking(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CalcsTripData(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CalcsDistAndTimeToGo(int32_t, int32_t, int32_t, int32_t, double, double* range, double* bearing,
                                  double* timeToGo)
{
    *range = *bearing = *timeToGo = 0.0;
    return KTX_SUCCESS;
}

// Replaced by the place lists and the port services window (navigation
// features: service place lists and port services issues): no port.
char GPortName[64];
int32_t OldChartId = -1;
int32_t gp_getNumberOfPorts(int32_t) { return 0; }
KtxStatus gp_getPortCoordAtIndex(int32_t, int32_t, int32_t point[2])
{
    point[0] = point[1] = 0;
    return KTX_SUCCESS;
}
KtxStatus gp_getPortNameAtIndex(int32_t, int32_t, char* text)
{
    text[0] = '\0';
    return KTX_SUCCESS;
}
int32_t fe_Chk_PortIdx(int32_t, int32_t) { return 1; }
KtxStatus fe_PS_MoveRightSelectBar(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_PS_CancelSelectBar(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SetSubPortServices(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenServObjWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseServObjWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ClosePortServObjWin(FrontEndDBase*) { return KTX_SUCCESS; }
