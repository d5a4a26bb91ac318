// The DIALOG status: events of the open dialog go to the window that owns
// its id; leaving a menu goes back to PLAN or NAV; back-end data refresh the
// windows under the dialog.
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_status_edition.h"

#include "chart/cha.h"
#include "platform/ktx_task.h"

#include <initializer_list>

namespace {

// Routes each event of an open dialog through the table entry found by db->optEvent.dialogId:
// entries marked gotoSet go to the shared goto dispatch, others to their own handler. status and
// previousStatus work as a pair, previousStatus naming the PLAN or NAV screen beneath the dialog,
// which decides both what back-end data refresh and where leaving the menu ends. Back-end data
// first update ship, tracking and trip values and only then the windows that show them. Several
// paths end in fe_PlanStatusTransition when NAV cannot be kept, and they call it with status still
// at NAV.
constexpr int32_t kWinTripData = 13;
constexpr int32_t kWinElevationGraph = 15;
constexpr int32_t kWinGeneralInfo = 17;
constexpr int32_t kWinRouteValue = 23;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kMenuItemDailyLog = 3;
constexpr int32_t kMenuItemTrackGraph = 7;
constexpr int32_t kDialogForcedLeave = 6;
// The over-zoom setting that lets a leave look for a closer view again: on,
// as the view requests read it (the goto dialogs chose their views without
// over-zoom).
constexpr int32_t kOverZoomLooksAgain = PCONST_ON;

bool in(int32_t value, std::initializer_list<int32_t> values)
{
    for (int32_t v : values) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

// Both states count as a usable position; whatever else fixStatus holds sends back-end data down
// the path without ship, tracking and trip updates.
bool hasFix(const FrontEndDBase* db) { return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME; }

// An empty handler slot in the table means that the dialog ignores the event, which counts as
// success.
KtxStatus run(FeDialogHandler handler, FrontEndDBase* db) { return handler ? handler(db) : KTX_SUCCESS; }

KtxStatus move(FrontEndDBase* db)
{
    const FeDialogEntry* entry = fe_DialogEntryOf(db->optEvent.dialogId);
    if (!entry) {
        return KTX_SUCCESS;
    }
    return entry->gotoSet ? fe_GotoProcessMoveOptEvent(db, &db->optEvent) : run(entry->move, db);
}

// An ENTER still held from the long press that opened the new marker is
// not a select.
bool enterFromOpeningPress(const FrontEndDBase* db)
{
    // A press shorter than the limit is a real select, so only one held beyond
    // FE_NEW_MARKER_PRESS_TICKS is dropped. A pressTime of 0 is taken as no recorded press.
    const FeKeyState& enter = db->keyInfo.keys[FE_KEY_ENTER];
    return enter.state == FE_KEY_PRESSED && enter.pressTime != 0 &&
           KTX_Retrieve_Clock() - enter.pressTime > FE_NEW_MARKER_PRESS_TICKS;
}

KtxStatus select(FrontEndDBase* db)
{
    const int32_t id = db->optEvent.dialogId;
    if (id == FE_DIALOG_NEW_MARKER) {
        if (enterFromOpeningPress(db)) {
            return KTX_SUCCESS;
        }
        MarkWinOpen = 1;
        const KtxStatus result = fe_NewMarkerSelectOptEvent(db);
        // The fix may be gone by the time the marker is done, so a status of NAV is checked again
        // and given up for PLAN if there is none.
        return ktx_IsFatal(result) ? result : fe_CheckForNoFixReceived(db);
    }
    const FeDialogEntry* entry = fe_DialogEntryOf(id);
    if (!entry) {
        return KTX_SUCCESS;
    }
    return entry->gotoSet ? fe_GotoProcessSelectEvent(db, &db->optEvent) : run(entry->select, db);
}

KtxStatus clear(FrontEndDBase* db)
{
    const FeDialogEntry* entry = fe_DialogEntryOf(db->optEvent.dialogId);
    return entry ? run(entry->clear, db) : KTX_SUCCESS;
}

KtxStatus loadChartEvent(FrontEndDBase* db)
{
    const KtxStatus result = fe_CloseDialogForChartEvent(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Read after the close, so previousStatus records the status that the close left behind, and
    // the load-chart window opens on top of it.
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    return wm_LDCHA_OpenNoSetup(db);
}

KtxStatus toPlan(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // The elevation graph, when switched on, takes the place of the satellites and plan windows.
    // The windows open before the status changes, so a failure leaves the dialog status in force.
    if (fe_ES_GetShowFlag() == 1) {
        result = fe_OpenWinESGraph(db);
    } else {
        result = fe_OpenSatellitesWindow(db);
        if (!ktx_IsFatal(result)) {
            result = fe_UpdatePlanGenericWindow(db, 1);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The transition starts from NAV, so status is set back to NAV first and
    // fe_PlanStatusTransition does the rest. From any other status, PLAN is simply entered.
    if (db->previousStatus == FE_ST_NAV) {
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_DIALOG;
        return fe_PlanStatusTransition(db);
    }
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    return KTX_SUCCESS;
}

KtxStatus toNav(FrontEndDBase* db)
{
    db->previousStatus = FE_ST_DIALOG;
    db->status = FE_ST_NAV;
    KtxStatus result = fe_SelectBackEndDataMessages(FE_ST_DIALOG, FE_ST_NAV);
    if (!ktx_IsFatal(result)) {
        // With the general information window current, its contents are just refreshed; otherwise
        // the main menu has to close before the graph or the trip data window opens.
        if (db->currentWindowId == kWinGeneralInfo) {
            result = fe_UpdateNavWindows(db, 1);
        } else {
            result = fe_CloseMainMenuWin(db);
            if (!ktx_IsFatal(result)) {
                result = fe_ES_GetShowFlag() == 1 ? fe_OpenWinESGraph(db) : wm_OpenTripData(db);
            }
            // Asks for exactly KTX_SUCCESS, so a result that is neither fatal nor plain success
            // skips the refresh and is handed to the caller.
            if (result == KTX_SUCCESS) {
                result = fe_UpdateNavWindows(db, 1);
            }
        }
    }
    db->waypointSearchRestart = 0;
    return result;
}

// Redrawn only when the record changed.
KtxStatus dailyLog(FrontEndDBase* db) { return wm_UpdateDailyLogWindow(db, 0); }

KtxStatus backendDataWithoutFix(FrontEndDBase* db)
{
    const int32_t id = db->optEvent.dialogId;
    KtxStatus result = KTX_SUCCESS;
    if (db->currentWindowId == kWinElevationGraph) {
        result = fe_UpdateWinESGraph(db, 1);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Compass calibration and the daily log are refreshed without a fix too, as is the elevation
    // graph above.
    if (id == 107) {
        return fe_UpdateCompassCalibWin(db);
    }
    if (fe_DialogHasLogWindows &&
        (in(id, {112, 108, 109}) || (id == FE_DIALOG_GOTO_MENU && fe_GetCurrMainMenuItem() == kMenuItemDailyLog))) {
        return dailyLog(db);
    }
    return result;
}

// The windows under the dialog that follow the fix.
KtxStatus dialogWindowsWithFix(FrontEndDBase* db)
{
    const int32_t id = db->optEvent.dialogId;
    // Unlike most branches below, this one does not return on success: after the log or graph of
    // the menu item, the PLAN or NAV windows underneath are refreshed as well.
    if (id == FE_DIALOG_GOTO_MENU && fe_DialogHasLogWindows) {
        const int32_t item = fe_GetCurrMainMenuItem();
        KtxStatus result = KTX_SUCCESS;
        if (item == kMenuItemDailyLog) {
            result = dailyLog(db);
        } else if (item == kMenuItemTrackGraph) {
            result = fe_UpdateTrackGraph(db);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    } else if (in(id, {6, 7})) {
        return KTX_SUCCESS;
    } else if (id == 9) {
        if (db->currentWindowId != kWinRouteValue) {
            return KTX_SUCCESS;
        }
        // Taken from the change flags, which backendData clears only after this method has
        // returned.
        const int32_t newData = db->positionChanged || db->speedChanged ? 1 : 0;
        return fe_Chain([db, newData] { return fe_GNUpdateRouteInNavStatus(db, newData); },
                        [db, newData] { return fe_GNUpdateRouteValueWindow(db, newData); });
    } else if (in(id, {41, 42})) {
        // Needs FE_FIX_OK itself: FE_FIX_OK_NO_TIME passes hasFix but brings no new data to these
        // two dialogs.
        return db->fixStatus == FE_FIX_OK && db->tripChanged ? tca_NewData(db) : KTX_SUCCESS;
    } else if (fe_DialogHasLogWindows && in(id, {81, 82, 84, 85, 86})) {
        return fe_UpdateTrackGraph(db);
    } else if (id == 107) {
        return fe_UpdateCompassCalibWin(db);
    } else if (fe_DialogHasLogWindows && in(id, {108, 109, 112})) {
        return dailyLog(db);
    }
    // Reached by dialogs with no window of their own to refresh and by the goto menu;
    // previousStatus tells which screen lies underneath.
    if (db->previousStatus == FE_ST_PLAN) {
        return fe_UpdatePlanGenericWindow(db, 0);
    }
    if (db->previousStatus == FE_ST_NAV) {
        return fe_UpdateNavWindows(db, 1);
    }
    return KTX_SUCCESS;
}

KtxStatus backendData(FrontEndDBase* db)
{
    if (!hasFix(db)) {
        return backendDataWithoutFix(db);
    }
    const bool moved = db->positionChanged || db->speedChanged;
    KtxStatus result = KTX_SUCCESS;
    if (moved || db->courseChanged) {
        result = fe_UpdateShipCursor(db, 0);
        if (!ktx_IsFatal(result)) {
            result = fe_ContinueTracking(db);
        }
    }
    if (!ktx_IsFatal(result) && fe_TripDataDue(db, moved)) {
        result = fe_CalcsTripData(db);
        if (!ktx_IsFatal(result) && db->currentWindowId == kWinTripData) {
            db->tripChanged = 0;
        }
    }
    if (!ktx_IsFatal(result)) {
        result = dialogWindowsWithFix(db);
    }
    // The flags are dropped only after every step has worked, so after a fatal error the next
    // back-end data still see the change. courseChanged is not cleared here.
    if (!ktx_IsFatal(result)) {
        db->positionChanged = db->speedChanged = 0;
    }
    return result;
}

} // namespace

KtxStatus fe_ProcessOnDialogStatus(int32_t event, FrontEndDBase* db)
{
    if (event == EV_FIX_ALARM) {
        return fe_GpsStatusVarMgm(db);
    }
    if (event == EV_LEAVE) {
        return fe_DIALOG_ProcessLeaveEvent(db);
    }
    // Cleared before the dispatch so that a handler can leave a follow-up event in db->event. The
    // fix alarm and the leave are taken above, with the event still set; the leave clears it
    // itself.
    db->event = EV_NONE;
    switch (event) {
    case EV_NAV_ALARM:
        return fe_ProcessAlarmEvent(db);
    case EV_NEW_CHART:
        return fe_ProcessNewChartEvent(db);
    case EV_LOAD_CHART:
        return loadChartEvent(db);
    case EV_BACKEND_DATA:
        return backendData(db);
    case EV_TO_PLAN:
        return toPlan(db);
    case EV_TO_NAV:
        return toNav(db);
    case EV_MOVE_BACK:
    case EV_MOVE_FORWARD:
        return move(db);
    case EV_SELECT:
        return select(db);
    case EV_CLEAR:
        return clear(db);
    case EV_GOTO_OPTION:
        return wm_LDCHA_GotoOptEvent(db);
    case EV_ZOOM:
        return fe_ProcessZoomRangeEvent(db);
    default:
        return KTX_SUCCESS;
    }
}

// Lets the open dialog close itself, then, for the goto set only, may choose the view again. The
// map context is fetched first, so if that fails the dialog stays open and the event uncleared.
KtxStatus fe_DIALOG_ProcessLeaveEvent(FrontEndDBase* db)
{
    MapContext* context = nullptr;
    KtxStatus result = fe_GetMapContext(&context, CHA_FAMILY_CHART);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->event = EV_NONE;
    const FeDialogEntry* entry = fe_DialogEntryOf(db->optEvent.dialogId);
    if (!entry) {
        return KTX_SUCCESS;
    }
    if (!entry->gotoSet) {
        return run(entry->leave, db);
    }
    // Dialog 6 leaves only when forced. The goto dispatch leaves the menu
    // for its first-level dialogs and checks the fix again.
    result = fe_GotoProcessLeaveEvent(db, &db->optEvent, db->optEvent.dialogId == kDialogForcedLeave ? 1 : 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Tested after the leave, as that can change the view. With header zoom 3 and allowance 2, a
    // zoom of 4 is looked at again, while 5 is already at the limit.
    if (context && context->zoom.zoom < context->header.zoom + context->header.zoomAllowance &&
        pc_GetInt(db->settings, PC_OVER_ZOOM) == kOverZoomLooksAgain) {
        result = fe_ChooseCorrectView(db, 0);
        if (!ktx_IsFatal(result)) {
            result = fe_UpdateOverZoomWin(db);
        }
    }
    return result;
}

KtxStatus fe_ProcessLeaveMenuEvent(FrontEndDBase* db)
{
    db->event = EV_NONE;
    // The back-end messages are switched first, while previousStatus still names the target; if
    // that fails, neither status field has changed.
    KtxStatus result = fe_SelectBackEndDataMessages(FE_ST_DIALOG, db->previousStatus);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    // NAV cannot be resumed when the fix was lost under the menu, so the ship cursor goes and the
    // transition to PLAN follows. Any other fix state reopens the first NAV window.
    if (db->status == FE_ST_NAV && db->fixStatus == FE_FIX_NONE) {
        result = fe_CancelShipCursor(db);
        if (!ktx_IsFatal(result)) {
            result = fe_PlanStatusTransition(db);
        }
    } else if (db->status == FE_ST_NAV) {
        result = fe_OpenFirstNavWindow(db);
    } else if (db->status == FE_ST_PLAN) {
        result = fe_OpenCurrentPlanWindow(db, kPlanWindowKind);
    }
    // Coordinates come back only after plain success; a target other than NAV or PLAN opens no
    // window and gets here directly.
    if (result == KTX_SUCCESS) {
        result = fe_EnableCoordsWindows(db);
    }
    return result;
}

// Gives up NAV for PLAN when there is no fix and does nothing in any other status, so it can be
// called after a handler whatever status that handler left.
KtxStatus fe_CheckForNoFixReceived(FrontEndDBase* db)
{
    if (db->status == FE_ST_NAV && db->fixStatus == FE_FIX_NONE) {
        return fe_PlanStatusTransition(db);
    }
    return KTX_SUCCESS;
}
