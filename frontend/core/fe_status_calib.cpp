// Position calibration: the user moves the cursor from the GPS position to
// the true position and confirms; the offset goes to the navigation engine.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_status_edition.h"

#include "chart/chart_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

// Runs the status in which the user moves the cursor from the ship's reported position to the true
// one. fe_CalibStatusTransition puts the cursor on the ship and opens the window, and
// fe_ProcessOnCalibStatus then handles the events. New fixes refresh the distance and bearing, and
// a confirmation stores the offset between cursor and ship and sends it on. Leaving closes the
// window first and then goes to plan or navigation status, depending on db->previousStatus.
constexpr int32_t kPhaseChart = 1;
constexpr int32_t kPhaseAppending = 2;
constexpr int32_t kSpotNone = 1;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kCursorStopped = 1;
constexpr int32_t kTargetStep = 3;
// Fields of the calibration window.
constexpr int32_t kFieldDistance = 0;
constexpr int32_t kFieldBearing = 1;
constexpr int32_t kFieldLimit = 2;

// Enough for showing distance and bearing; confirm asks for the stricter FE_FIX_OK.
bool hasFix(const FrontEndDBase* db) { return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME; }

// Stores and sends the offset. Success does not mean that it was stored: a weaker fix returns
// success with the settings untouched, and the caller leaves the status all the same.
KtxStatus confirm(FrontEndDBase* db)
{
    if (db->fixStatus != FE_FIX_OK) {
        return KTX_SUCCESS;
    }
    // Tests the distance last drawn by fe_UpdateCalibWindow. Exactly 2.0 is accepted; 2.1 raises
    // the warning and stores nothing.
    if (db->calibrationDistance > FE_CALIBRATION_LIMIT) {
        return fe_SetAlarmToShow(FE_WARNING_CALIBRATION_TOO_FAR);
    }
    uint8_t* settings = db->settings;
    pc_SetInt(settings, PC_CALIBRATION, PCONST_ON);
    // The offset is cursor minus ship: with the ship at 10.0 and the cursor at 10.5, 0.5 is
    // stored.
    pc_SetDouble(settings, PC_CALIB_LATITUDE, db->cursor.latitude - db->ship.latitude);
    pc_SetDouble(settings, PC_CALIB_LONGITUDE, db->cursor.longitude - db->ship.longitude);
    db->calibrationChanged = 1;
    KtxStatus result = fe_SendPositionTrim(settings);
    // The settings go to flash only when sending them met no fatal code.
    if (!ktx_IsFatal(result)) {
        result = fd_FlashBackup(0);
    }
    return result;
}

// Follows a new fix: ship cursor first, then tracking, trip data and the window, stopping at the
// first fatal code.
KtxStatus backendData(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    if (hasFix(db)) {
        const bool moved = db->positionChanged || db->speedChanged;
        if (moved || db->courseChanged) {
            result = fe_UpdateShipCursor(db, 0);
        }
        if (!ktx_IsFatal(result) && moved) {
            result = fe_ContinueTracking(db);
        }
        if (!ktx_IsFatal(result) && fe_CalibTripDataDue(db, moved)) {
            result = fe_CalcsTripData(db);
        }
        // While the cursor is moving, this path leaves the window alone.
        if (!ktx_IsFatal(result) && (moved || db->courseChanged) && db->cursorDirection == kCursorStopped) {
            result = fe_UpdateCalibWindow(db);
        }
    }
    // Cleared even without a fix or after a failure, so that the same changes are not handled
    // again with the next data.
    db->positionChanged = db->speedChanged = db->courseChanged = db->tripChanged = 0;
    return result;
}

// A fix alarm ends the calibration whatever the new fix is, and always towards plan status, even
// when calibration was entered from another one.
KtxStatus fixAlarm(FrontEndDBase* db)
{
    KtxStatus result = fe_SUB_CloseCalibWindow(db);
    if (!ktx_IsFatal(result)) {
        result = fe_SUB_FromCalibToPlanStatus(db);
    }
    const bool inputChanged = db->inputStatus != db->previousInputStatus;
    const bool fixChanged = db->fixStatus != db->lastFixStatus;
    if (!ktx_IsFatal(result) && (inputChanged || fixChanged)) {
        if (db->fixStatus == FE_FIX_NONE) {
            db->lastFixStatus = FE_FIX_NONE;
        }
        // Losing either the fix or the input is enough to take the ship mark off, since its
        // position no longer holds.
        if (db->fixStatus == FE_FIX_NONE || db->inputStatus == FE_INPUT_LOST) {
            int32_t changed = 0;
            result = fe_CancelShipCursor(db);
            if (!ktx_IsFatal(result)) {
                result = fe_ChangeTargetWaypoint(db, kTargetStep, &changed);
            }
            if (!ktx_IsFatal(result)) {
                result = fe_UpdatePlanGenericWindow(db, 1);
            }
        }
        if (!ktx_IsFatal(result)) {
            result = fe_FixStatusBarUpdate(db);
        }
        if (fixChanged && !inputChanged) {
            db->previousInputStatus = db->inputStatus;
        } else {
            db->lastFixStatus = db->fixStatus;
        }
    }
    db->positionChanged = db->speedChanged = 0;
    return result;
}

} // namespace

KtxStatus fe_CalibStatusTransition(FrontEndDBase* db)
{
    // Kept because db->status is overwritten before the plan-only steps below test it.
    const int32_t from = db->status;
    db->previousStatus = from;
    db->status = FE_ST_CALIB;
    fe_SelectBackEndDataMessages(from, FE_ST_CALIB);
    fe_DisableAutoZoom(&db->ship);
    KtxStatus result = KTX_SUCCESS;
    // Only plan status has its route editing, manual cursor and spot window put away here. The
    // phase is saved before it is replaced.
    if (from == FE_ST_PLAN) {
        result = fe_RemoveRouteEditGraphic(db);
        db->previousRouteEditPhase = db->routeEditPhase;
        db->routeEditPhase = kPhaseChart;
        if (!ktx_IsFatal(result)) {
            result = fe_DisableManualCursor(db);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_CloseSpotWindow(db);
        }
        db->spotSearchKind = kSpotNone;
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->view = db->shipView;
    // The cursor starts on the ship, so the first distance shown is zero and grows as the user
    // moves it.
    db->cursor.latitude = db->ship.latitude;
    db->cursor.longitude = db->ship.longitude;
    db->cursor.x = db->ship.x;
    db->cursor.y = db->ship.y;
    // Forces both fields to be drawn, since the new values may equal those kept from an earlier
    // calibration.
    db->calibDistanceChanged = 1;
    db->calibBearingChanged = 1;
    result = fe_ActivateCalibWindow(db);
    if (!ktx_IsFatal(result)) {
        result = fe_CreateManualCursor(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_StopChartRotation(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_JumpToCursorWithSameRange(db);
    }
    return result;
}

// Fills the fields before opening the window, then has the chart rescaled for the space that is
// left.
KtxStatus fe_ActivateCalibWindow(FrontEndDBase* db)
{
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = FE_WIN_CALIBRATION;
    // The limit is a constant, so it is written here once per opening and not in
    // fe_UpdateCalibWindow.
    KtxStatus result =
        wu_UpdateDistance(FE_CALIBRATION_LIMIT, fe_GetCurrentDistUnit(db), 1, &CalibDataWD, kFieldLimit, -1, 0, 0);
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateCalibWindow(db);
    }
    const bool bar = db->statusBarOpen != 0;
    if (!ktx_IsFatal(result)) {
        // An open status bar moves the window down by 25, and the rescaling below gets the same
        // shift: 112 + 25 = 137.
        result = WN_WinOpen(&CalibDataWD, 0, bar ? 25 : 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_ShuttleRescaling(db, bar ? 137 : 112, 0);
    }
    return result;
}

// Recomputes distance and bearing from ship to cursor and draws just the fields that changed or
// were marked as changed.
KtxStatus fe_UpdateCalibWindow(FrontEndDBase* db)
{
    if (!hasFix(db)) {
        KtxStatus result = wu_DrawBadValue(&CalibDataWD, kFieldDistance);
        if (!ktx_IsFatal(result)) {
            result = wu_DrawBadValue(&CalibDataWD, kFieldBearing);
        }
        // Drawing the mark answers FE_FIELD_BAD_VALUE even when it went well, so that code is
        // turned into success.
        return result == FE_FIELD_BAD_VALUE ? KTX_SUCCESS : result;
    }
    double distance = 0.0;
    double bearing = 0.0;
    double timeToGo = 0.0;
    KtxStatus result = fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, db->cursor.x, db->cursor.y,
                                               db->speedOverGround, &distance, &bearing, &timeToGo);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (distance != db->calibrationDistance) {
        db->calibDistanceChanged = 1;
    }
    if (db->calibDistanceChanged) {
        result = fd_UpdateDistance(db, distance, 1);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Recorded after the drawing, so a fatal code leaves the flag set and the next call draws
        // again. confirm checks this value against the limit.
        db->calibrationDistance = distance;
        db->calibDistanceChanged = 0;
    }
    if (bearing != db->calibrationBearing) {
        db->calibBearingChanged = 1;
    }
    if (db->calibBearingChanged) {
        result = fe_UpdateBearing(db, bearing, 1);
        if (ktx_IsFatal(result)) {
            return result;
        }
        db->calibrationBearing = bearing;
        db->calibBearingChanged = 0;
    }
    return result;
}

// The window ids change even when the close fails, so the calibration window no longer counts as
// current.
KtxStatus fe_SUB_CloseCalibWindow(FrontEndDBase* db)
{
    const KtxStatus result = WN_WinClose(&CalibDataWD, -1, -1, &scrfull);
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = FE_WIN_NONE;
    return result;
}

// Expects the calibration window to be closed already. The status is switched before the plan
// window opens, and the route graphic is drawn after the editing phase is set.
KtxStatus fe_SUB_FromCalibToPlanStatus(FrontEndDBase* db)
{
    db->previousStatus = FE_ST_CALIB;
    db->status = FE_ST_PLAN;
    KtxStatus result = fe_OpenCurrentPlanWindow(db, kPlanWindowKind);
    db->previousRouteEditPhase = db->routeEditPhase;
    db->routeEditPhase = kPhaseAppending;
    if (!ktx_IsFatal(result)) {
        result = fe_DrawRouteEditGraphic(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_SearchingForItems(db);
    }
    return result;
}

// Goes straight back to plan when calibration began there. Otherwise it tries navigation status,
// and plan is the fallback when no jump took place.
KtxStatus fe_SUB_ExitFromCalibStatus(FrontEndDBase* db)
{
    KtxStatus result = fe_SUB_CloseCalibWindow(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->previousStatus == FE_ST_PLAN) {
        return fe_SUB_FromCalibToPlanStatus(db);
    }
    db->previousStatus = FE_ST_CALIB;
    int32_t jumped = 0;
    result = fe_JumpToNavStatus(db, &jumped);
    if (ktx_IsFatal(result) || jumped) {
        return result;
    }
    // No jump was made, so the ship mark comes off before plan status takes over.
    result = fe_CancelShipCursor(db);
    return ktx_IsFatal(result) ? result : fe_SUB_FromCalibToPlanStatus(db);
}

// Zero offsets are sent the same way as a new calibration, which cancels the earlier trim; unlike
// confirm, this writes nothing to flash.
KtxStatus fe_SetCalibrationOff(FrontEndDBase* db)
{
    pc_SetInt(db->settings, PC_CALIBRATION, PCONST_OFF);
    pc_SetDouble(db->settings, PC_CALIB_LATITUDE, 0.0);
    pc_SetDouble(db->settings, PC_CALIB_LONGITUDE, 0.0);
    db->calibrationChanged = 1;
    return fe_SendPositionTrim(db->settings);
}

KtxStatus fe_ProcessOnCalibStatus(int32_t event, FrontEndDBase* db)
{
    // Cleared before the dispatch, so an event that a handler puts here is not lost.
    db->event = EV_NONE;
    KtxStatus result = KTX_SUCCESS;
    switch (event) {
    case EV_NAV_ALARM:
        return fe_ProcessAlarmEvent(db);
    case EV_NEW_CHART:
        // Calibration is left first, so the chart event is handled in plan or navigation status.
        result = fe_SUB_ExitFromCalibStatus(db);
        return ktx_IsFatal(result) ? result : fe_ProcessNewChartEvent(db);
    case EV_LOAD_CHART:
        result = fe_SUB_ExitFromCalibStatus(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // By now db->status is the status that the exit led to, so the dialog records that one as
        // previous and not calibration.
        db->previousStatus = db->status;
        db->status = FE_ST_DIALOG;
        return wm_LDCHA_OpenNoSetup(db);
    case EV_BACKEND_DATA:
        return backendData(db);
    case EV_SELECT:
        result = confirm(db);
        // The status is also left after the too-far warning, unless raising it was fatal.
        return ktx_IsFatal(result) ? result : fe_SUB_ExitFromCalibStatus(db);
    case EV_LEAVE:
        return fe_SUB_ExitFromCalibStatus(db);
    case EV_FIX_ALARM:
        return fixAlarm(db);
    case EV_CURSOR_MOVE:
        return fe_ProcessCursorMovEvent(db);
    case EV_ZOOM:
        return fe_ProcessZoomRangeEvent(db);
    default:
        return KTX_SUCCESS;
    }
}
