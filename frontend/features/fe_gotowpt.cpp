// Goto waypoint (dialog 10): the ship's leg to a waypoint of the route,
// chosen with up and down, confirmed as the new route or left with the
// route restored; and the goto of a two-point route with automatic zoom.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_tripdata.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "platform/ktx_task.h"
#include "ui/wn_api.h"

namespace {

// Lets the user try the ship's leg to different waypoints on a temporary copy of the route.
// Starting closes the old window, saves the status and takes the copy; each move redraws the leg
// to another waypoint. Select makes a new route from the chosen point, while leave and the timeout
// go back to the copy. Select and leave both end in fe_SUB_GotoWptRestoreStatus, which relies on
// the status and window id saved at the start. The number in db->gotoWptNumber links all the
// steps.
constexpr int32_t kWinNavWaypoint = 12;
constexpr int32_t kDialogNone = 1;
constexpr int32_t kPendingToNav = 10;
constexpr int32_t kNoEvent = 1;
constexpr int32_t kNumberField = 0;
constexpr int32_t kDistanceField = 0, kTimeField = 1;
constexpr int32_t kTimeLabel1 = 0, kTimeLabel2 = 1, kDistanceLabel = 2;
constexpr int32_t kWindowRoom = 106;
constexpr int32_t kWindowRoomWithBar = 131;
constexpr int32_t kUp = 1, kDown = 2;
constexpr int32_t kPanShip = 1;
constexpr int32_t kBackupRoute = 1;

// A count that fails gives 0, which makes the callers' range checks refuse or do nothing.
int16_t pointCount()
{
    int16_t n = 0;
    return ktx_IsFatal(fe_route::count(&n)) ? 0 : n;
}

KtxStatus showNumber(int32_t number)
{
    WinValue value{};
    value.integer = number;
    return WN_TFSetValue(&GotoWptWD, kNumberField, &value, &scrfull);
}

// Leaves route editing as goto cursor does.
void leaveRouteEdit(FrontEndDBase* db, KtxStatus* result)
{
    // Does nothing after an earlier fatal result, so that result is kept for the caller.
    if (!ktx_IsFatal(*result) && db->routeEditPhase == FE_PHASE_APPEND) {
        *result = fe_RemoveRouteEditGraphic(db);
        db->routeEditPhase = FE_PHASE_NONE;
        db->savedCursorMode = FE_PHASE_APPEND;
    }
}

// The caller must have closed the current window and brought status to the view to return to,
// since that status is saved here and restored later. The copy of the route is taken before the
// leg is modified, because leaving restores it.
KtxStatus start(FrontEndDBase* db, int32_t number)
{
    db->previousWindowId = kWinNavWaypoint;
    db->currentWindowId = FE_PLAN_NONE;
    db->gotoWptTimeout = KTX_Retrieve_Clock();
    db->optEvent.dialogId = FE_DIALOG_GOTO_WAYPOINT;
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    db->gotoWptNumber = number;
    // An open status bar pushes the window down by its height and raises the room given to the
    // rescaling from 106 to 131.
    const bool bar = db->statusBarOpen != 0;
    return fe_Chain([bar] { return fe_WD_OpenWin(&GotoWptWD, 0, bar ? FE_STATUS_BAR_HEIGHT : 0); },
                    [number] { return showNumber(number); }, [db] { return fe_UpdateGotoWptWindow(db); },
                    [db, bar] { return fe_ShuttleRescaling(db, bar ? kWindowRoomWithBar : kWindowRoom, 0); },
                    [db] { return fe_RouteManagement(db, FE_RM_TAKE_COPY, FE_RM_KIND_GOTO_WAYPOINT, nullptr); },
                    [db] { return fe_route::drawFrom(db, 0); },
                    [db] {
                        // Without a target, the first point after the route's start becomes the
                        // active one.
                        if (db->targetPoint == RTM_NO_HANDLE) {
                            db->targetPoint = fe_route::handleAt(1);
                            db->navigationMode = FE_TARGET_ACTIVE;
                        }
                        return fe_CommunicateRouteEditToBackend(db->targetPoint, 1, FE_MSG_DEACTIVATE);
                    },
                    [db, number] { return fe_ModifyTemporaryRoute(db, number); },
                    [db, number] { return fe_DrawTemporaryRoute(db, number); });
}

// The number goto waypoint starts with: the target's place in the route.
int32_t targetNumber(const FrontEndDBase* db)
{
    // Index 0 is the start of the route and no goal, so it gives 1, as does a negative index.
    const int32_t index = fe_route::indexOf(db->targetPoint);
    return index > 0 ? index : 1;
}

} // namespace

// Needs a start and at least one further point; a shorter route is quietly ignored with success.
KtxStatus fe_ProcessGotoWpt(FrontEndDBase* db)
{
    if (pointCount() < 2) {
        return KTX_SUCCESS;
    }
    fe_EnableAutoZoom(&db->ship);
    const KtxStatus result = fe_CloseCurrentNavWindow(db);
    return ktx_IsFatal(result) ? result : start(db, targetNumber(db));
}

KtxStatus fe_ProcessGotoTargetWpt(FrontEndDBase* db, int32_t number)
{
    // Valid numbers run from 1 to the count less one: with three points 1 and 2 are accepted, 0
    // and 3 refused.
    if (number < 1 || number >= pointCount()) {
        return FE_ERR_ROUTE_OPERATION;
    }
    fe_EnableAutoZoom(&db->ship);
    KtxStatus result = KTX_SUCCESS;
    // A dialog over PLAN is turned back into PLAN, so that the branch below performs the switch to
    // NAV.
    if (db->status == FE_ST_DIALOG && db->previousStatus == FE_ST_PLAN) {
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_DIALOG;
    }
    if (db->status == FE_ST_PLAN) {
        db->spotSearchKind = FE_ITEM_NONE;
        result = fe_CloseSpotWindow(db);
        leaveRouteEdit(db, &result);
        int32_t jumped = 0;
        // The view has to be in NAV before start saves the status.
        result = fe_Chain([result] { return result; }, [db, &jumped] { return fe_JumpToNavStatus(db, &jumped); });
        // The switch to NAV is done by now, so a request for it still waiting in db->event is
        // dropped.
        if (db->event == kPendingToNav) {
            db->event = kNoEvent;
        }
    } else if (db->status == FE_ST_NAV) {
        result = fe_CloseCurrentNavWindow(db);
    }
    return ktx_IsFatal(result) ? result : start(db, number);
}

// Without a fix there is no ship position to measure from, so the fields keep what they show.
KtxStatus fe_UpdateGotoWptWindow(FrontEndDBase* db)
{
    if (db->fixStatus == FE_FIX_NONE) {
        return KTX_SUCCESS;
    }
    NvMeterPos to{};
    KtxStatus result = rtm_SHSI_GetPosition(fe_route::page(), db->gotoWptNumber, &to);
    if (ktx_IsFatal(result)) {
        return result;
    }
    double range = 0.0, bearing = 0.0, time = 0.0;
    const double speed = db->speedOverGround;
    // Distance and time are measured from the ship to the chosen waypoint at the present speed
    // over ground.
    result = fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, to.x, to.y, speed, &range, &bearing, &time);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_Chain([&] { return wu_UpdateTimeToGo(time, speed, &GotoWptWD, kTimeField, kTimeLabel1, kTimeLabel2); },
                    [&] {
                        return wu_UpdateDistance(range, fe_GetCurrentDistUnit(db), 1, &GotoWptWD, kDistanceField,
                                                 kDistanceLabel, WK_TEXT_LABEL, 0);
                    });
}

// Each key restarts the timeout, even one that changes nothing. Keys other than up and down leave
// the dialog through the menu's leave dispatch.
KtxStatus fe_GotoWptMoveOptEvent(FrontEndDBase* db)
{
    db->gotoWptTimeout = KTX_Retrieve_Clock();
    const int32_t direction = db->optEvent.direction;
    if (direction != kUp && direction != kDown) {
        return fe_GotoProcessLeaveEvent(db, &db->optEvent, 0);
    }
    const int32_t old = db->gotoWptNumber;
    const int32_t last = pointCount() - 1;
    // The number stops at both ends and does not wrap: with four points, up from 2 gives 3, up
    // from 3 stays 3, and down from 1 stays 1.
    const int32_t number = direction == kUp ? (old < last ? old + 1 : old) : (old > 1 ? old - 1 : old);
    if (number == old) {
        return KTX_SUCCESS;
    }
    db->gotoWptNumber = number;
    // The leg is drawn with the old number while the route still has its old shape; after the
    // change that shape could no longer be drawn over.
    const KtxStatus result = fe_Chain([db, old] { return fe_DrawTemporaryRoute(db, old); },
                                      [db, number] { return fe_ModifyTemporaryRoute(db, number); },
                                      [db, number] { return fe_DrawTemporaryRoute(db, number); },
                                      [db] {
                                          const KtxStatus panned = fe_PanScrollRequest(db, kPanShip, 0);
                                          return ktx_IsFatal(panned) ? panned : KTX_SUCCESS;
                                      },
                                      [number] { return showNumber(number); },
                                      [db] { return fe_UpdateGotoWptWindow(db); });
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// gotoWptTimeout holds the clock at the last key, not a deadline. A start of 0xFFFFFFF0 and a
// clock of 0x10 give 0x20, so 32 ticks have passed.
KtxStatus fe_CheckGotoWptTimeout(FrontEndDBase* db)
{
    if (db->status != FE_ST_DIALOG || db->optEvent.dialogId != FE_DIALOG_GOTO_WAYPOINT) {
        return KTX_SUCCESS;
    }
    // Unsigned: the difference stays right across the tick counter's wrap.
    const uint32_t elapsed = KTX_Retrieve_Clock() - db->gotoWptTimeout;
    return elapsed >= FE_GOTO_WPT_TICKS ? fe_GotoProcessLeaveEvent(db, &db->optEvent, 0) : KTX_SUCCESS;
}

// The temporary leg is drawn once more before the new route replaces it, and the backup is written
// after the change so that it holds the new route.
KtxStatus fe_GotoWptSelectEvent(FrontEndDBase* db)
{
    const int32_t number = db->gotoWptNumber;
    return fe_Chain([db, number] { return fe_DrawTemporaryRoute(db, number); },
                    [db, number] { return fe_StartNewRouteFromSelItem(db, number); },
                    [] { return fd_FlashBackup(kBackupRoute); }, [db] { return fe_SUB_GotoWptRestoreStatus(db); });
}

// Undoes what start did: the copy taken there is restored, and the target deactivated there is
// activated again.
KtxStatus fe_GotoWptLeaveEvent(FrontEndDBase* db)
{
    const int32_t number = db->gotoWptNumber;
    return fe_Chain([db, number] { return fe_DrawTemporaryRoute(db, number); },
                    [db] { return fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr); },
                    [db] {
                        // An empty route or no navigation mode leaves nothing to activate.
                        return pointCount() > 0 && db->navigationMode != FE_TARGET_NONE
                                   ? fe_route::tell(db->targetPoint, FE_MSG_ACTIVATE)
                                   : KTX_SUCCESS;
                    },
                    [db] { return fe_SUB_GotoWptRestoreStatus(db); });
}

// Closes the window and returns to the view that start saved. It may also be called when the
// window is no longer shown.
KtxStatus fe_SUB_GotoWptRestoreStatus(FrontEndDBase* db)
{
    KtxStatus result = fe_route::shown(GotoWptWD) ? fe_WD_CloseWin(&GotoWptWD, -1, -1) : KTX_SUCCESS;
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    db->optEvent.dialogId = kDialogNone;
    // This is the window id that start stored for the return to NAV.
    const int32_t lastShown = db->previousWindowId;
    db->currentWindowId = FE_PLAN_NONE;
    // Without a fix the view goes to PLAN, whatever status was saved.
    if (db->fixStatus == FE_FIX_NONE) {
        db->status = FE_ST_PLAN;
        result = fe_ActivatePlanGenericWindow(db);
    } else {
        result = fe_OpenCurrentNavWindow(db, lastShown);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The offsets are cleared before the pan, which then works from an unshifted view.
    db->shuttleOffsetX = db->shuttleOffsetY = 0;
    int32_t mode = 0;
    result = fe_GetCurrentNavMode(db, &mode);
    if (!ktx_IsFatal(result)) {
        result = fe_PanScrollRequest(db, mode, 0);
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// Moves the route's start to the ship and takes point 1 as the goal. The same drawFrom call is
// used at both ends: first to erase the old line, last to draw the new one.
KtxStatus fe_GotoWptAutozoom(FrontEndDBase* db)
{
    // The route is erased before its start point moves to the ship.
    KtxStatus result = fe_route::drawFrom(db, 0);
    // The handle is kept for the update message sent after the start point has moved.
    const uint32_t start = fe_route::handleAt(0);
    if (!ktx_IsFatal(result)) {
        result = fe_route::startToShip(db);
    }
    // Only a missing target is replaced by point 1; an existing one stays.
    if (!ktx_IsFatal(result) && db->targetPoint == RTM_NO_HANDLE) {
        db->targetPoint = fe_route::handleAt(1);
        db->navigationMode = FE_TARGET_ACTIVE;
        result = fe_CommunicateRouteEditToBackend(db->targetPoint, 1, FE_MSG_ACTIVATE);
    }
    result = fe_Chain([result] { return result; }, [db] { return fe_ModifyTemporaryRoute(db, 1); },
                      [start] { return fe_CommunicateRouteEditToBackend(start, 0, FE_MSG_UPDATE); },
                      [] { return fd_FlashBackup(kBackupRoute); }, [db] { return fe_route::drawFrom(db, 0); });
    // Automatic zoom is switched on only when the whole change has succeeded.
    if (!ktx_IsFatal(result)) {
        fe_EnableAutoZoom(&db->ship);
    }
    return result;
}
