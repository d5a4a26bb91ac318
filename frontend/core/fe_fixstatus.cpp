// The GPS input, fix, depth and water-temperature states: each change seen
// against the previous state is carried out (NAV left for PLAN when the fix
// is lost and entered again when it returns, the tide and current drawing
// refreshed for the new date, the track suspended and resumed, the sounder
// graph and water-temperature windows opened and closed).
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_status_edition.h"

#include "backend/rtm.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "chart/popup/obj_info.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>

namespace {

// Acts on changes of the receiver, fix, depth and temperature states by comparing each with the
// previous value kept in the front-end record. fe_GpsStatusVarMgm picks one of two transitions,
// loss or return of the fix, and stores the states only if no fatal result came back. The
// transitions work on status and previousStatus, where DIALOG lies over NAV or PLAN, and send a
// refresh to the chart-draw task. fixLost links them: the loss sets it, and the return clears it
// once that refresh is queued. fe_InitInputAndFixStatus gives the starting values the comparisons
// rely on.
constexpr int32_t kPhaseChart = 1;
constexpr int32_t kPhaseAppending = 2;
constexpr int32_t kPhaseInsert = 3;
constexpr int32_t kPhaseMove = 4;
constexpr int32_t kSpotNone = 1;
constexpr int32_t kSpotInsert = 4;
constexpr int32_t kSpotMove = 5;
constexpr int32_t kSpotMarker = 6;
constexpr int32_t kSpotTide = 8;
constexpr int32_t kSpotCurrent = 9;
constexpr int32_t kTargetStep = 3;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kNavigateFree = 1;
constexpr int32_t kViewModeFallback = 4;
constexpr double kReturnRange = 0.125;
constexpr KtxStatus kNoMapForView = 0x10008108u;
constexpr int32_t kTrackingOn = 2;
constexpr int32_t kTrackingSuspended = 4;
constexpr int32_t kLocalTime = 2;
// Dialog ids the fix transitions tell apart.
constexpr int32_t kDialogNone = 1;
constexpr int32_t kDialogNavData = 9;
constexpr int32_t kDialogNewMarker = 22;
constexpr int32_t kDialogEditMarker = 23;
constexpr int32_t kDialogTides = 41;
constexpr int32_t kDialogCurrents = 42;
// A missing date for the chart-draw task: 01-01-01 at 0.
constexpr int32_t kNoDate = 10101;
constexpr int32_t kNoTime = 0;
// Years the station data cover.
constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastYear = 50;
// The water-temperature window beside the sounder graph.
constexpr int32_t kWaterTempX = 9;
constexpr int32_t kWaterTempY = 9;

// Windows to be opened again after the fix-loss transition.
int32_t MarkerWinToReopen;
// Both flags are set by dialogOverNavLoss and used up by reopenAfterLoss later in the same
// transition.
int32_t LoadChartToReopen;

// FE_FIX_REGAINED and FE_FIX_BAD count neither as no fix here nor as a fix below, so they start no
// transition by themselves.
bool noFix(int32_t status) { return status == FE_FIX_INITIAL || status == FE_FIX_NONE; }
bool fix(int32_t status) { return status == FE_FIX_OK || status == FE_FIX_OK_NO_TIME; }

KtxStatus closePopups(FrontEndDBase* db)
{
    // Closing a pop-up that is not shown changes nothing.
    const KtxStatus result = fe_Chain([db] { return fe_CloseAbbrvAndPortPopups(db); }, [] { return Details_Close(); },
                                      [] { return ObjInfo_Close(); });
    // Codes that are not fatal are turned into success, so a pop-up that was not open cannot show
    // up in the caller's result.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus closeSpot(FrontEndDBase* db)
{
    const KtxStatus result = fe_CloseSpotWindow(db);
    db->spotSearchKind = kSpotNone;
    return result;
}

// The tide and current refresh, sent to the chart-draw task without
// waiting.
KtxStatus sendRefresh(const FrontEndDBase* db, int32_t date, int32_t time)
{
    DrwData request{};
    drch_SetRequestField(&request, DrchField::Type, 1);
    drch_SetRequestCommand(&request, DRCH_REFRESH);
    drch_SetRequestRange(&request, db->chartRange);
    drch_SetRequestField(&request, DrchField::Date, date);
    drch_SetRequestField(&request, DrchField::Time, time);
    drch_SetRequestField(&request, DrchField::TimeOffset,
                         static_cast<int32_t>(pc_GetDouble(db->settings, PC_TIME_OFFSET)));
    return Send_To_Queue(KTX_Q_DRAWCH, &request, 0);
}

// The date and time of the fix for the refresh: local ones with the local
// time reference; no date without a full fix or outside the station data.
void refreshDateTime(FrontEndDBase* db, int32_t* date, int32_t* time)
{
    *date = kNoDate;
    *time = kNoTime;
    if (db->fixStatus != FE_FIX_OK) {
        return;
    }
    double d = db->gpsDate;
    double t = db->gpsTime;
    if (pc_GetInt(db->settings, PC_TIME_REFERENCE) == kLocalTime) {
        fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, pc_GetDouble(db->settings, PC_TIME_OFFSET), &d, &t);
    }
    // The year is the last two digits, tested after the local conversion because that can shift
    // it. A date ending in 24 passes; one ending in 00 or 99 leaves the no-date values in place.
    const int32_t packedDate = static_cast<int32_t>(d);
    const int32_t year = packedDate % 100;
    if (year < kFirstYear || year > kLastYear) {
        return;
    }
    *date = packedDate;
    *time = static_cast<int32_t>(t);
}

// Fix loss in DIALOG over NAV: the dialog's own handling, else NAV gives
// way to PLAN under the dialog.
KtxStatus dialogOverNavLoss(FrontEndDBase* db)
{
    switch (db->optEvent.dialogId) {
    // NAV is put back so that the loss transition later finds status NAV and runs
    // fe_PlanStatusTransition; the marker window is opened again after that.
    case kDialogNewMarker: {
        const KtxStatus result = fe_SUB_CloseMarkerWindow(db);
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_DIALOG;
        MarkerWinToReopen = 1;
        return result;
    }
    case kDialogTides:
    case kDialogCurrents: return tca_ManageNoFix();
    case FE_DIALOG_LOAD_CHART: {
        const KtxStatus result = wm_LDCHA_CloseTemp(db);
        LoadChartToReopen = 1;
        return result;
    }
    // The status itself is not touched here; only the one underneath changes, so PLAN now lies
    // under the open dialog.
    default:
        db->previousStatus = FE_ST_PLAN;
        fe_DisableAutoZoom(&db->ship);
        return fe_Chain([] { return fe_SelectBackEndDataMessages(FE_ST_NAV, FE_ST_PLAN); },
                        [db] {
                            db->view = db->shipView;
                            return fe_CreateManualCursor(db);
                        });
    }
}

KtxStatus lossWindows(FrontEndDBase* db)
{
    switch (db->currentWindowId) {
    case FE_WIN_PLAN_GENERIC: return fe_UpdatePlanGenericWindow(db, 1);
    case FE_WIN_SATELLITES: return fe_UpdateSatellitesWindow(&SatellitesWD, db, 1);
    case FE_WIN_GENERAL_INFO:
    case FE_WIN_LATLON:
    case FE_WIN_RUNWAY:
        return fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                        [db] { return fe_OpenCurrentNavWindow(db, FE_WIN_SATELLITES); });
    default: return KTX_SUCCESS;
    }
}

KtxStatus reopenAfterLoss(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // At most one window is reopened per call. The flag is cleared before the opening, so a failed
    // opening is not tried again at the next loss.
    if (MarkerWinToReopen) {
        MarkerWinToReopen = 0;
        result = fe_OpenMarkerWindow(db);
        db->previousStatus = db->status;
        db->status = FE_ST_DIALOG;
    } else if (LoadChartToReopen) {
        LoadChartToReopen = 0;
        result = wm_LDCHA_ReOpenTemp(db);
    }
    return result;
}

// The one point of a route being started follows the ship.
KtxStatus moveLonePoint(FrontEndDBase* db)
{
    KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    // The edit graphic goes first, and fe_DrawRoute is called with the old position here and with
    // the new one below, so the point must not move before this chain is through.
    KtxStatus result = fe_Chain([db] { return fe_RemoveRouteEditGraphic(db); }, [db] { return fe_DrawRoute(db, 0); },
                                [page] { return ktx_LockPage(page); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = rtm_SHSI_SetPosition(page->data, 0, db->ship.x, db->ship.y);
    // Unlocked whatever became of the position, since an early return would leave the page locked;
    // both results are looked at only afterwards.
    const KtxStatus unlocked = ktx_UnlockPage(page);
    return fe_Chain([result] { return result; }, [unlocked] { return unlocked; },
                    [db] { return fe_DrawRoute(db, 0); }, [db] { return fe_DrawRouteEditGraphic(db); });
}

KtxStatus planReturn(FrontEndDBase* db, int32_t* jumped)
{
    // After a loss, only the chart phase jumps to NAV. A route being edited stays in PLAN, and if
    // it is being appended to and has a single point, that point moves to the ship.
    if (db->fixLost) {
        if (db->routeEditPhase == kPhaseChart) {
            return fe_JumpToNavStatus(db, jumped);
        }
        if (db->routeEditPhase == kPhaseAppending && fe_RoutePointCount() == 1) {
            return moveLonePoint(db);
        }
        return KTX_SUCCESS;
    }
    // Reached when fixLost is already clear, which can happen because fe_FixOkTransition runs the
    // return without comparing states. Only an open satellites window calls for action then.
    if (db->currentWindowId != FE_WIN_SATELLITES) {
        return KTX_SUCCESS;
    }
    if (fe_GNServicesListed(db) == 0) {
        return fe_UpdateSatellitesWindow(&SatellitesWD, db, 1);
    }
    return fe_Chain([db, jumped] { return fe_JumpToNavStatus(db, jumped); }, [db] { return wm_OpenLATInfo(db); });
}

KtxStatus dialogReturn(FrontEndDBase* db, int32_t dialog)
{
    KtxStatus result = KTX_SUCCESS;
    if (dialog == kDialogTides || dialog == kDialogCurrents) {
        result = tca_ManageFix(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The ids listed here take the first branch even after a loss; other ids take it only when
    // fixLost was already clear.
    const bool plain = dialog == kDialogNone || dialog == kDialogNavData || dialog == kDialogNewMarker ||
                       dialog == kDialogEditMarker || dialog == FE_DIALOG_PORT_SERVICES;
    if (plain || !db->fixLost) {
        if (dialog == kDialogNewMarker) {
            result = fe_Chain([db] { return fe_SUB_CloseMarkerWindow(db); },
                              [db] {
                                  // The status bar is updated with PLAN in force, so DIALOG is put
                                  // back only after the marker window is open again.
                                  db->status = FE_ST_PLAN;
                                  return fe_FixStatusBarUpdate(db);
                              },
                              [db] {
                                  db->optEvent.dialogId = kDialogNewMarker;
                                  return fe_OpenMarkerWindow(db);
                              },
                              [db] {
                                  db->status = FE_ST_DIALOG;
                                  db->previousStatus = FE_ST_PLAN;
                                  return fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_NAV);
                              });
        } else {
            result = fe_Chain([db] { return fe_FixStatusBarUpdate(db); }, [db] { return fe_StartChartRotation(db); });
        }
        return fe_Chain([result] { return result; }, [db] { return fd_StartRoutePlanningMode(db); });
    }
    if (dialog >= FE_DIALOG_GOTO_MENU && dialog <= fe_FixRegainedLastGotoDialog) {
        // A goto dialog in this range is not kept as it was: it is left, and the goto menu is
        // opened afresh with the item index back at 0.
        return fe_Chain([db] { return fe_GotoProcessLeaveEvent(db, &db->optEvent, 1); }, [db] { return fe_FixStatusBarUpdate(db); },
                        [db] { return fe_DisableCoordsWindows(db); },
                        [db] {
                            db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
                            db->optEvent.itemKind = 2;
                            db->optEvent.itemIndex = 0;
                            db->optEvent.itemCount = 0;
                            // The menu opens again over the status the leave
                            // gave back.
                            if (db->status != FE_ST_DIALOG) {
                                // Skipped when the status is already DIALOG: storing that as the
                                // previous status would lose the one underneath.
                                db->previousStatus = db->status;
                                db->status = FE_ST_DIALOG;
                            }
                            return fe_OpenDialogGotoMenu(db);
                        });
    }
    // For ids 11 to 21 the dialog is kept and only the status underneath becomes NAV, the reverse
    // of the default case in dialogOverNavLoss.
    if (dialog >= 11 && dialog <= 21) {
        // The status bar as for the status under the dialog.
        db->status = db->previousStatus;
        result = fe_FixStatusBarUpdate(db);
        // Restored before the result is tested, so a fatal status-bar update cannot leave the
        // dialog with the status of what lies under it.
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_NAV;
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = fe_DisableManualCursor(db);
        fe_EnableAutoZoom(&db->ship);
        return fe_Chain([result] { return result; },
                        [] { return fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_NAV); });
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus fe_InitInputAndFixStatus(FrontEndDBase* db)
{
    // Starts as lost, so the first fix is handled as a return, including the jump from PLAN to NAV
    // in the chart phase.
    db->fixLost = 1;
    db->fixStatus = db->lastFixStatus = FE_FIX_INITIAL;
    db->gpsRecheck = 0;
    db->inputStatus = db->previousInputStatus = FE_INPUT_INITIAL;
    db->depthInputStatus = db->previousDepthStatus = FE_INPUT_INITIAL;
    db->temperatureInputStatus = db->previousTemperatureStatus = FE_INPUT_INITIAL;
    MarkerWinToReopen = LoadChartToReopen = 0;
    return KTX_SUCCESS;
}

KtxStatus fe_GpsStatusVarMgm(FrontEndDBase* db)
{
    db->event = EV_NONE;
    const int32_t previous = db->previousInputStatus;
    const int32_t input = db->inputStatus;
    const int32_t status = db->fixStatus;
    KtxStatus result = KTX_SUCCESS;
    // The receiver's input is judged first: the fix states are compared only when input was there
    // before and still is.
    if (previous == FE_INPUT_INITIAL || previous == FE_INPUT_LOST) {
        if (input == FE_INPUT_PRESENT) {
            result = fe_FixStatusBarUpdate(db);
        }
    } else if (input == FE_INPUT_LOST || input == FE_INPUT_INITIAL) {
        db->satellites[0].complete = 1;
        result = fe_Chain([db] { return fe_FixStatusBarUpdate(db); },
                          [db] { return fe_UpdateSatellitesWindow(&SatellitesWD, db, 1); });
    } else {
        switch (db->lastFixStatus) {
        case FE_FIX_INITIAL:
        case FE_FIX_NONE:
            if (fix(status)) {
                result = fe_Chain([db] { return fe_SUB_NoFixToFixTransition(db); },
                                  [db] { return fe_FixStatusBarUpdate(db); });
            }
            break;
        case FE_FIX_OK:
            if (status == FE_FIX_OK_NO_TIME) {
                result = fe_FixStatusBarUpdate(db);
            } else if (noFix(status)) {
                result = fe_Chain([db] { return fe_SUB_FixToNoFixTransition(db); },
                                  [db] { return fe_FixStatusBarUpdate(db); });
            }
            break;
        case FE_FIX_OK_NO_TIME:
            if (status == FE_FIX_OK) {
                std::printf("\n\r Invalid to FIX OK \n\r");
                fe_SetSystemDateTimeFlag(1);
                result = fe_FixStatusBarUpdate(db);
            } else if (noFix(status)) {
                result = fe_Chain([db] { return fe_SUB_FixToNoFixTransition(db); },
                                  [db] { return fe_FixStatusBarUpdate(db); });
            }
            break;
        default: break;
        }
    }
    // Nothing below is stored after a fatal result, so the next call sees the same change and
    // tries it again.
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->previousInputStatus = db->inputStatus;
    // These two are passed over, so the comparison stays with the last settled state: after OK,
    // BAD, NONE the stored state is still OK when NONE comes, and the loss is carried out.
    if (db->fixStatus != FE_FIX_REGAINED && db->fixStatus != FE_FIX_BAD) {
        db->lastFixStatus = db->fixStatus;
    }
    db->positionChanged = db->speedChanged = 0;
    return fe_RefreshAlarmWindow();
}

// Goes by the present state alone, without lastFixStatus, so a repeated call repeats the
// transition.
KtxStatus fe_NoFixTransition(FrontEndDBase* db)
{
    return noFix(db->fixStatus) ? fe_SUB_FixToNoFixTransition(db) : KTX_SUCCESS;
}

// The counterpart for a fix. A second call finds fixLost clear and then takes the other paths in
// planReturn and dialogReturn.
KtxStatus fe_FixOkTransition(FrontEndDBase* db)
{
    return fix(db->fixStatus) ? fe_SUB_NoFixToFixTransition(db) : KTX_SUCCESS;
}

KtxStatus fe_SUB_FixToNoFixTransition(FrontEndDBase* db)
{
    KtxStatus result = fe_Chain([db] { return closePopups(db); }, [db] { return fe_CancelNorthArrow(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int16_t points = fe_RoutePointCount();
    bpTableContext = db->tideCurrentContext;
    if (db->status == FE_ST_DIALOG && db->previousStatus == FE_ST_NAV) {
        result = dialogOverNavLoss(db);
    }
    result = fe_Chain([result] { return result; }, [db] { return fe_StopChartRotation(db); });
    if (!ktx_IsFatal(result) && (db->spotSearchKind == kSpotTide || db->spotSearchKind == kSpotCurrent)) {
        result = closeSpot(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_CancelShipCursor(db);
    if (!ktx_IsFatal(result) && points == 1 && db->routeEditPhase == kPhaseAppending) {
        result = fe_Chain([db] { return fe_PrepareForRouteEditAbort(db, kPhaseAppending); },
                          [db] { return fe_ProcessRouteEditAbort(db); });
    }
    // Turns a spot move into PLAN over DIALOG. This must precede the test below, which picks the
    // route call by status.
    if (!ktx_IsFatal(result) && db->spotSearchKind == kSpotMove) {
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_DIALOG;
        db->spotSearchKind = kSpotNone;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->status == FE_ST_PLAN && (db->routeEditPhase == kPhaseInsert || db->routeEditPhase == kPhaseMove)) {
        result = fe_ChangeTargetWpInPrevRoute(db, kTargetStep);
    } else {
        int32_t changed = 0;
        result = fe_ChangeTargetWaypoint(db, kTargetStep, &changed);
    }
    // The order matters: windows are switched first, then NAV becomes PLAN, and only then is a
    // closed window opened again, so that a marker window lies over the new status.
    result = fe_Chain([result] { return result; }, [db] { return lossWindows(db); },
                      [db] { return db->status == FE_ST_NAV ? fe_PlanStatusTransition(db) : KTX_SUCCESS; },
                      [db] { return reopenAfterLoss(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->gpsTimeValid = 0;
    db->sensorChanged = 1;
    db->fixLost = 1;
    db->speedOverGround = 0.0;
    result = fe_Chain([] { return fe_RefreshAlarmWindow(); }, [db] { return fe_PlaceNorthArrow(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Only the value 2 is changed to 4, so tracking that was off keeps its value and can be told
    // from tracking the loss has suspended.
    if (pc_GetInt(db->settings, PC_TRACKING) == kTrackingOn) {
        pc_SetInt(db->settings, PC_TRACKING, kTrackingSuspended);
    }
    // A refresh that cannot be sent leaves the stations as they are.
    sendRefresh(db, kNoDate, kNoTime);
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_NoFixToFixTransition(FrontEndDBase* db)
{
    const int32_t dialog = db->optEvent.dialogId;
    KtxStatus result = closePopups(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->status == FE_ST_PLAN) {
        const int32_t kind = db->spotSearchKind;
        // A move or insert search survives only while the route edit is in the matching phase; a
        // marker search is closed in either case.
        if ((kind == kSpotMove && db->routeEditPhase != kPhaseMove) ||
            (kind == kSpotInsert && db->routeEditPhase != kPhaseInsert) || kind == kSpotMarker) {
            result = closeSpot(db);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_SetSystemDateTimeFlag(1);
    int32_t jumped = 0;
    if (db->status == FE_ST_PLAN) {
        result = planReturn(db, &jumped);
    } else if (db->status == FE_ST_DIALOG) {
        result = dialogReturn(db, dialog);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (jumped) {
        int32_t mode = 0;
        result = fe_GetCurrentNavMode(db, &mode);
        if (!ktx_IsFatal(result) && mode != kNavigateFree) {
            result = fe_ZoomUpDownRequest(db, mode, kReturnRange);
            // A view without a map is asked for again in mode 4 at the same range; another fatal
            // result ends the transition.
            if (result == kNoMapForView) {
                result = fe_ZoomUpDownRequest(db, kViewModeFallback, kReturnRange);
            }
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    int32_t date = kNoDate;
    int32_t time = kNoTime;
    refreshDateTime(db, &date, &time);
    // The queue call does not wait, so a message that finds no room shows up here as a failure;
    // the cyclic time and the pending track are then left out as well.
    if (sendRefresh(db, date, time) != KTX_SUCCESS) {
        // The flag stays set: the next return sends it again.
        return KTX_SUCCESS;
    }
    // Cleared this late because planReturn and dialogReturn above choose their path by it.
    db->fixLost = 0;
    return fe_Chain([] { return fe_SetTideCurrentCyclicTime(KTX_Retrieve_Clock()); },
                    [db] { return fe_ActivateTrackPending(db); });
}

KtxStatus fe_DepthStatusVarMgm(FrontEndDBase* db)
{
    const int32_t depth = db->depthInputStatus;
    const int32_t previous = db->previousDepthStatus;
    KtxStatus result = KTX_SUCCESS;
    if (depth == FE_INPUT_PRESENT && (previous == FE_INPUT_INITIAL || previous == FE_INPUT_LOST)) {
        fe_ES_SetShowFlag(1);
    } else if (depth == FE_INPUT_LOST && previous == FE_INPUT_PRESENT) {
        if (db->currentWindowId == FE_WIN_ELEVATION) {
            result = fe_CloseCurrentNavWindow(db);
            if (!ktx_IsFatal(result)) {
                result = db->status == FE_ST_PLAN
                             ? fe_Chain([db] { return fe_EnableCoordsWindows(db); },
                                        [db] { return fe_OpenCurrentPlanWindow(db, kPlanWindowKind); })
                             : fe_OpenFirstNavWindow(db);
            }
        }
        fe_ES_SetShowFlag(0);
    }
    // INITIAL is not stored, so PRESENT, INITIAL, LOST still counts as a loss. Unlike the fix
    // state, the value is stored after a fatal result too, so a change is tried once.
    if (depth != FE_INPUT_INITIAL) {
        db->previousDepthStatus = depth;
    }
    return result;
}

KtxStatus fe_TemperStatusVarMgm(FrontEndDBase* db)
{
    const int32_t temperature = db->temperatureInputStatus;
    const int32_t previous = db->previousTemperatureStatus;
    // The temperature window goes with the sounder graph, so a change seen without the graph or
    // without depth opens and closes nothing.
    const bool graph = db->currentWindowId == FE_WIN_ELEVATION && db->depthInputStatus == FE_INPUT_PRESENT;
    KtxStatus result = KTX_SUCCESS;
    if (graph && temperature == FE_INPUT_PRESENT && (previous == FE_INPUT_INITIAL || previous == FE_INPUT_LOST)) {
        const int32_t y = kWaterTempY + (db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0);
        result = WN_WinOpen(&WaterTempWD, kWaterTempX, y, &scrfull);
    } else if (graph && temperature == FE_INPUT_LOST && previous == FE_INPUT_PRESENT) {
        result = WN_WinClose(&WaterTempWD, -1, -1, &scrfull);
    }
    // Stored whether or not the window was touched, so a temperature that came while the graph was
    // hidden does not open the window here later.
    if (temperature != FE_INPUT_INITIAL) {
        db->previousTemperatureStatus = temperature;
    }
    return result;
}

KtxStatus fe_GetAntAltitudeValue(FrontEndDBase* db, double* altitude)
{
    // fixMode is compared as a character, so '3' passes and '2' does not.
    if (db->fixMode > '2' && db->altitudeValid) {
        *altitude = db->altitude;
        return KTX_SUCCESS;
    }
    *altitude = -1.0;
    // Callers must go by this code and not by the value, since -1.0 could also be a real altitude.
    return FE_NO_ALTITUDE;
}
