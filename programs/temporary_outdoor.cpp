// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry. A placeholder task
// posts its start-up semaphore and then waits until shutdown is requested.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

namespace {

// SHUT_MGT flag value: shutdown requested.
constexpr uint32_t kShutdownRequested = 0x1;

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

// Replaced by the keypad task (front-end core issue).
void* Task_Keyboard(void*) { return startAndWait(KTX_SEM_KBD_INT); }


// ---- What the front-end core calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "backend/bkm.h"
#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_task.h"
#include "platform/sys_devices.h"

// Replaced by the chart-draw task (chart engine: chart-draw task issue): its
// public chart area and tide and current station lists.
uint32_t PublicChartAreaVS[1024 * 1024 / 2];
FeTideInfoList PublicTideStations;
FeCurrInfoList PublicCurrStations;

// Replaced by the start-up screens issue (void, entry, start-up, demo and
// calibration statuses): each processor consumes the event.
namespace {
KtxStatus consume(FrontEndDBase* db)
{
    db->event = EV_NONE;
    return KTX_SUCCESS;
}
} // namespace
KtxStatus fe_ProcessOnVoidStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnEntryStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnStartupStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnDemoStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnCalibStatus(int32_t, FrontEndDBase* db) { return consume(db); }
// Replaced by the PLAN-and-NAV issue (plan and navigation statuses).
KtxStatus fe_ProcessOnPlanStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnNavStatus(int32_t, FrontEndDBase* db) { return consume(db); }
// Replaced by the dialogs-and-alarms issue (dialog status and dispatch).
KtxStatus fe_ProcessOnDialogStatus(int32_t, FrontEndDBase* db) { return consume(db); }

// Replaced by the key-coding issue (key coding and the keyboard task): no event.
KtxStatus fe_KeyBCoding(const uint8_t*, FrontEndDBase*, int32_t* event, int32_t)
{
    *event = EV_NONE;
    return KTX_SUCCESS;
}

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

// Replaced by the front-end initialisation issue: it only points the record
// at the settings page, opens the battery device, which the battery
// management reads, and restores the backed-up pages.
KtxStatus fe_TaskInitialize(FrontEndDBase* db)
{
    db->settings = static_cast<uint8_t*>(KTX_Pages_Table[KTX_PAGE_CONST].data);
    const KtxStatus opened = ktx_DriverStatus(sys_Battery_Open());
    if (ktx_IsFatal(opened)) {
        return opened;
    }
    return bkm_FlashRestore(BKM_RESTORE_AT_START);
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
// Replaced by the key-coding issue (the long-ENTER marker).
KtxStatus fe_ControlClear(FrontEndDBase*) { return KTX_SUCCESS; }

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

// ---- What the object-information boxes call in modules not built yet ----

// Replaced by the range window's over-zoom test (information windows:
// range window issue): no finer range is reported.
KtxStatus IsNextRangeAvailable(FrontEndDBase*, int32_t* available)
{
    *available = 0;
    return KTX_SUCCESS;
}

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
