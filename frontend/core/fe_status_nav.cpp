// NAV: the view follows the ship and a navigation window shows the
// navigation data; the page key cycles the navigation windows, a cursor key
// goes to PLAN.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_status_edition.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"

#include "backend/rtm.h"
#include "platform/ktx_task.h"

#include <cstdio>

namespace {

constexpr int32_t kNavigateFree = 1;
constexpr int32_t kPhaseChart = 1;
constexpr int32_t kPhaseAppending = 2;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kDialogNewMarker = 22;
constexpr int32_t kDialogSetDate = 43;

KtxStatus backendData(FrontEndDBase* db)
{
    const int32_t id = db->currentWindowId;
    // Without a fix only the windows listed here are updated, since they have something to show
    // even then. The change flags are not cleared on this path, so they are still set when a fix
    // returns.
    if (!fe_HasFix(db)) {
        const bool infoWindow = id == FE_WIN_SATELLITES || id == FE_WIN_GENERAL_INFO || id == FE_WIN_LATLON ||
                                id == FE_WIN_RUNWAY;
        return infoWindow ? fe_UpdateNavWindows(db, 0) : KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    if (db->positionChanged || db->courseChanged) {
        db->destinationRangeValid = 1;
        result = fe_Chain([db] { return fe_UpdateShipCursor(db, 0); }, [db] { return fe_ContinueTracking(db); });
    }
    int32_t full = 0;
    // The edition decides whether trip data are due. They are calculated even when the trip window
    // is not shown, but only an open trip window takes the tripChanged flag and asks for a full
    // update.
    if (!ktx_IsFatal(result) && fe_TripDataDue(db, db->positionChanged != 0)) {
        result = fe_CalcsTripData(db);
        if (!ktx_IsFatal(result) && db->currentWindowId == FE_WIN_TRIP) {
            db->tripChanged = 0;
            full = 1;
        }
    }
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateNavWindows(db, full);
    }
    if (!ktx_IsFatal(result)) {
        // The flags are cleared only after everything went through; after a fatal result they stay
        // set and the next data message tries again.
        db->positionChanged = db->speedChanged = db->courseChanged = 0;
    }
    return result;
}

KtxStatus navigationAlarm(FrontEndDBase* db)
{
    KtxStatus result = fe_ProcessAlarmEvent(db);
    // navigationMode is read after the alarm was processed, so a mode changed by that processing
    // already counts here.
    if (ktx_IsFatal(result) || db->navigationMode != kNavigateFree) {
        return result;
    }
    // Without a target the waypoint windows give way to the plain ones.
    if (db->currentWindowId == FE_WIN_NAV_WAYPOINT) {
        result = fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                          [db] { return fe_OpenCurrentNavWindow(db, FE_WIN_NAV_GENERIC); });
    } else if (db->currentWindowId == FE_WIN_ALTITUDE) {
        result = fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                          [db] { return fe_OpenCurrentNavWindow(db, FE_WIN_ALTITUDE_2); });
    }
    return result;
}

KtxStatus cursorKey(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // The elevation window is closed before the change to PLAN starts, as the transition goes by
    // the current window when it decides what to close.
    if (db->currentWindowId == FE_WIN_ELEVATION) {
        result = fe_CloseCurrentNavWindow(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_PlanStatusTransition(db);
    }
    // With an empty route the cursor key also begins a new one: after fe_ProcessGotoCurs the edit
    // phase is appending, with the plain chart as the phase before it. An existing route is left
    // alone and the key only changes to PLAN.
    if (!ktx_IsFatal(result) && fe_RoutePointCount() == 0) {
        result = fe_ProcessGotoCurs(db);
        db->routeEditPhase = kPhaseAppending;
        db->previousRouteEditPhase = kPhaseChart;
    }
    return result;
}

KtxStatus dialog(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (db->optEvent.dialogId) {
    case kDialogNewMarker: result = fe_ProcessNewMarkerEvent(db); break;
    case kDialogSetDate: result = tca_OpenSetDateWindow(db, 1); break;
    case FE_DIALOG_GOTO_MENU: result = fe_OpenDialogGotoMenu(db); break;
    default: break;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Reached only when opening the window gave no fatal result, so a failed dialog leaves the
    // status at NAV.
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_NAV;
    return fe_SelectBackEndDataMessages(FE_ST_NAV, FE_ST_DIALOG);
}

} // namespace

KtxStatus fe_PlanStatusTransition(FrontEndDBase* db)
{
    db->previousStatus = FE_ST_NAV;
    db->status = FE_ST_PLAN;
    fe_DisableAutoZoom(&db->ship);
    KtxStatus result = fe_SelectBackEndDataMessages(FE_ST_NAV, FE_ST_PLAN);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The cursor starts on the ship. Position, chart coordinates and pixels are copied together
    // because they describe one point in three forms, and the centring below already uses the
    // pixels.
    db->cursor.latitude = db->ship.latitude;
    db->cursor.longitude = db->ship.longitude;
    db->cursor.x = db->ship.x;
    db->cursor.y = db->ship.y;
    db->cursor.pixelX = db->ship.pixelX;
    db->cursor.pixelY = db->ship.pixelY;
    const int32_t id = db->currentWindowId;
    // These three windows stay open in PLAN, so only the coordinate windows are switched off. Any
    // other navigation window is closed and the plan window takes its place.
    if (id == FE_WIN_SATELLITES || id == FE_WIN_GENERAL_INFO || id == FE_WIN_RUNWAY) {
        result = fe_DisableCoordsWindows(db);
    } else {
        result = fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                          [db] { return fe_OpenCurrentPlanWindow(db, kPlanWindowKind); });
    }
    if (!ktx_IsFatal(result)) {
        // The view is centred on the copied cursor before the manual cursor is created, so the
        // cursor appears in the final view.
        result = fe_Chain([db] { return fe_ShuttleCentering(db, db->cursor.pixelX, db->cursor.pixelY); },
                          [db] { return fe_CreateManualCursor(db); });
    }
    return result;
}

KtxStatus fe_ProcessOnNavStatus(int32_t event, FrontEndDBase* db)
{
    // Cleared before the dispatch, so an event that a handler leaves in db->event survives for the
    // next round.
    db->event = EV_NONE;
    switch (event) {
    case EV_NAV_ALARM: return navigationAlarm(db);
    case EV_NEW_CHART: return fe_ProcessNewChartEvent(db);
    case EV_LOAD_CHART:
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_NAV;
        return wm_LDCHA_OpenNoSetup(db);
    case EV_BACKEND_DATA: return backendData(db);
    case EV_TO_PLAN: return cursorKey(db);
    case EV_ACTION: return dialog(db);
    case EV_FIX_ALARM: return fe_GpsStatusVarMgm(db);
    case EV_NEXT_WINDOW: return fe_NavWindowCycle(db);
    case EV_ZOOM:
        std::printf("\n zoom range event called from nav mode");
        return fe_ProcessZoomRangeEvent(db);
    default: return KTX_SUCCESS;
    }
}
