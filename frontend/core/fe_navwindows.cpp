// The navigation windows of PLAN and NAV opened, updated and closed by
// their id through their owners, and the updaters of the bearing, the
// course over ground and the time to go in single windows.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"

#include "backend/rtm.h"
#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

namespace {

// Opens, updates and closes the navigation windows by id, and writes bearing, course and time to
// go into the windows that show them. The record's currentWindowId selects the owner to call, and
// previousWindowId remembers what was there before; both change only after an owner's call that
// did not fail fatally. Opening does not in general close the window already there, so callers
// close it first. The value updaters draw nothing unless a window with their field is in use.
constexpr int32_t kNavigateToWaypoint = 2;
constexpr int32_t kNorthMagnetic = 1;
constexpr int32_t kNorthTrue = 2;
constexpr int32_t kDialogGotoWaypoint = 10;
// Label codes.
constexpr int32_t kLabelMagneticBearing = 25;
constexpr int32_t kLabelTrueBearing = 26;
constexpr int32_t kLabelMagneticCourse = 32;
constexpr int32_t kLabelTrueCourse = 307;
constexpr int32_t kLabelCourseBad = 14;
constexpr int32_t kLabelDays = 13;
constexpr int32_t kLabelHours = 14;
constexpr int32_t kLabelMinutes = 34;
// Fields and labels of the windows written here.
constexpr int32_t kCalibBearingField = 1;
constexpr int32_t kCalibBearingLabel = 1;
// Serves as the field number for the value and also as the label number in fe_UpdateCOG.
constexpr int32_t kSatellitesCourseField = 4;
constexpr int32_t kLatLonCourseField = 2;
constexpr int32_t kLatLonCourseLabel = 10;
constexpr int32_t kTimeToGoField = 1;
// At or below this speed the time to go is shown as a bad value.
constexpr double kStoppedSpeed = 0.0005;

// A bad-value mark of the toolkit counts as success.
KtxStatus markAsDone(KtxStatus result) { return result == FE_FIELD_BAD_VALUE ? KTX_SUCCESS : result; }

// fmod keeps the sign, so -30 becomes 330 after the addition, and 725 becomes 5. A tiny negative
// angle can round to exactly 360 when 360 is added; the last test turns that into 0.
double wrap360(double angle)
{
    double wrapped = std::fmod(angle, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

KtxStatus showNumber(WD* window, int32_t field, double number)
{
    WinValue value{};
    value.number = number;
    return WN_UFUpdate(window, field, &value, &scrfull);
}

// Records the trip id whatever id the caller asked for, so later updates and the close go to the
// trip window's owner.
KtxStatus openTrip(FrontEndDBase* db)
{
    const KtxStatus result = wm_OpenTripData(db);
    if (!ktx_IsFatal(result)) {
        db->previousWindowId = db->currentWindowId;
        db->currentWindowId = FE_WIN_TRIP;
    }
    return result;
}

// The owner's opening of a window without a rule of its own.
KtxStatus openOwn(FrontEndDBase* db, int32_t id)
{
    switch (id) {
    case FE_WIN_TRIP: return wm_OpenTripData(db);
    case FE_WIN_ELEVATION: return fe_OpenWinESGraph(db);
    case FE_WIN_SATELLITES: return fe_OpenSatellitesWindow(db);
    case FE_WIN_GENERAL_INFO: return wm_OpenGeneralInfo(db);
    case FE_WIN_LATLON: return wm_OpenLATInfo(db);
    // An id without an opening here counts as success, and fe_OpenCurrentNavWindow still records
    // it as current.
    default: return KTX_SUCCESS;
    }
}

} // namespace

int16_t fe_RoutePointCount()
{
    int16_t count = 0;
    const KtxStatus result = rtm_GetCountOfLine(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, &count);
    // With 0 after a failed read, fe_OpenFirstNavWindow falls back to the generic window.
    return ktx_IsFatal(result) ? 0 : count;
}

KtxStatus fe_OpenFirstNavWindow(FrontEndDBase* db)
{
    // The waypoint window needs both a route with points and the waypoint mode; a route alone
    // gives the generic window.
    const bool waypoint = fe_RoutePointCount() > 0 && db->navigationMode == kNavigateToWaypoint;
    const KtxStatus result = waypoint ? wm_OpenNavWptData(db) : wm_OpenNavGenericData(db);
    if (!ktx_IsFatal(result)) {
        // After a close the current id is FE_WIN_NONE, so this also wipes the closed window's id
        // from previousWindowId.
        db->previousWindowId = db->currentWindowId;
        db->currentWindowId = waypoint ? FE_WIN_NAV_WAYPOINT : FE_WIN_NAV_GENERIC;
    }
    return result;
}

KtxStatus fe_OpenCurrentNavWindow(FrontEndDBase* db, int32_t id)
{
    KtxStatus result = KTX_SUCCESS;
    switch (id) {
    case FE_WIN_NAV_GENERIC:
    case FE_WIN_NAV_WAYPOINT:
        // Either id leads to the same choice, so asking for the waypoint window can open the
        // generic one.
        result = fe_OpenFirstNavWindow(db);
        break;
    case FE_WIN_RUNWAY:
        // Asking for the runway id opens no runway window: it closes one that is current, then
        // goes on to the 3D view, if enabled, and the first navigation window.
        if (db->currentWindowId == FE_WIN_RUNWAY) {
            result = fe_CloseCurrentNavWindow(db);
        }
        if (!ktx_IsFatal(result) && pc_GetInt(db->settings, PC_3D_WINDOW) == PCONST_ON) {
            result = fe_Open3DWindow(0, 0, 1);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_OpenFirstNavWindow(db);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_NoFixTransition(db);
        }
        break;
    default:
        // After the graph the trip window comes in its place, when the
        // window layout shows it: switched off, the window asked opens.
        if (db->previousWindowId == FE_WIN_ELEVATION && pc_GetInt(db->settings, PC_TRIP_WINDOW) == PCONST_ON) {
            // The rule holds for one opening. Closing the graph leaves previous 15 and current
            // none; opening the trip window then makes previous none and current 13, so the next
            // request is taken as asked.
            result = openTrip(db);
        } else {
            result = openOwn(db, id);
            if (!ktx_IsFatal(result)) {
                db->previousWindowId = db->currentWindowId;
                db->currentWindowId = id;
            }
        }
        break;
    }
    if (!ktx_IsFatal(result)) {
        // The openings above only bring the window up; this fills it, using the id just recorded
        // rather than the one asked for.
        result = fe_UpdateNavWindows(db, 1);
    }
    return result;
}

KtxStatus fe_UpdateNavWindows(FrontEndDBase* db, int32_t full)
{
    switch (db->currentWindowId) {
    case FE_WIN_NAV_GENERIC: return wm_UpdateNavGenericData(db, full);
    case FE_WIN_NAV_WAYPOINT: return wm_UpdateNavWptData(db, full);
    case FE_WIN_TRIP: return wm_UpdateTripData(db, full);
    case FE_WIN_ELEVATION: return fe_UpdateWinESGraph(db, full);
    case FE_WIN_SATELLITES: return fe_UpdateSatellitesWindow(&SatellitesWD, db, full);
    case FE_WIN_GENERAL_INFO: return wm_UpdateGeneralInfo(db, full);
    case FE_WIN_LATLON: return wm_UpdateLATInfo(db, full);
    case FE_WIN_RUNWAY: return wm_UpdateRunway(db, full);
    case FE_WIN_ALTITUDE:
    case FE_WIN_ALTITUDE_2: return wm_UpdateAltitudeInfo(db, full);
    case FE_WIN_COMPASS: return wm_UpdateCompassWindow(db, full);
    case FE_WIN_BAROMETER: return wm_UpdateBarometerWindow(db, full);
    // With no window current, or one without an updater here, there is nothing to draw and the
    // call succeeds.
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_CloseCurrentNavWindow(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    const int32_t id = db->currentWindowId;
    switch (id) {
    case FE_WIN_NAV_GENERIC: result = wm_CloseNavGenericData(db); break;
    case FE_WIN_NAV_WAYPOINT: result = wm_CloseNavWptData(db); break;
    case FE_WIN_TRIP: result = wm_CloseTripData(db); break;
    case FE_WIN_ELEVATION: result = fe_CloseWinESGraph(db); break;
    case FE_WIN_SATELLITES: result = fe_CloseSatellitesWindow(db); break;
    case FE_WIN_GENERAL_INFO: result = wm_CloseGeneralInfo(db); break;
    case FE_WIN_LATLON: result = wm_CloseLATInfo(db); break;
    case FE_WIN_RUNWAY: result = wm_CloseRunway(db); break;
    case FE_WIN_ALTITUDE:
    case FE_WIN_ALTITUDE_2: result = wm_CloseAltitudeInfo(db); break;
    case FE_WIN_COMPASS: result = wm_CloseCompassWindow(db); break;
    case FE_WIN_BAROMETER: result = wm_CloseBarometerWindow(db); break;
    // Returns before the ids are touched, so closing twice keeps previousWindowId from the first
    // close.
    default: return KTX_SUCCESS;
    }
    // After a fatal result the window stays recorded as current.
    if (!ktx_IsFatal(result)) {
        db->previousWindowId = id;
        db->currentWindowId = FE_WIN_NONE;
    }
    return result;
}

KtxStatus fe_UpdateBearing(FrontEndDBase* db, double bearing, int32_t force)
{
    if (force != 1 && !(db->bearingUpdateBits & FE_BEARING_UPDATE_BIT)) {
        return KTX_SUCCESS;
    }
    // The request is used up even if the calibration window is not current and nothing gets drawn;
    // a later call then needs a new request or force.
    db->bearingUpdateBits = static_cast<uint8_t>(db->bearingUpdateBits & ~FE_BEARING_UPDATE_BIT);
    const int32_t reference = pc_GetInt(db->settings, PC_MAGVAR);
    int32_t label = 0;
    if (reference == kNorthMagnetic) {
        label = kLabelMagneticBearing;
        // Without a valid variation a true bearing cannot be turned into a magnetic one, so the
        // number is withheld and only the label and the mark are drawn.
        if (db->magVariation.valid != 1) {
            // No variation yet (no 3D fix for the magnetic model): the field
            // shows the bad-value mark until one comes.
            if (db->currentWindowId != FE_WIN_CALIBRATION) {
                return KTX_SUCCESS;
            }
            KtxStatus result = WN_TLSetTextCode(&CalibDataWD, kCalibBearingLabel, label, &scrfull);
            if (!ktx_IsFatal(result)) {
                result = markAsDone(wu_DrawBadValue(&CalibDataWD, kCalibBearingField));
            }
            return result;
        }
        bearing = nv_MagHead(bearing, db->magVariation.value);
    } else if (reference == kNorthTrue) {
        label = kLabelTrueBearing;
    } else {
        return FE_ERR_NORTH_REFERENCE;
    }
    if (db->currentWindowId != FE_WIN_CALIBRATION) {
        return KTX_SUCCESS;
    }
    // Rounds to whole degrees before wrapping, as rounding can reach the full circle: 359.6
    // becomes 360 and is shown as 0.
    KtxStatus result = showNumber(&CalibDataWD, kCalibBearingField, wrap360(std::floor(bearing + 0.5)));
    if (!ktx_IsFatal(result)) {
        result = WN_TLSetTextCode(&CalibDataWD, kCalibBearingLabel, label, &scrfull);
    }
    return result;
}

KtxStatus fe_UpdateCOG(FrontEndDBase* db, int32_t force)
{
    const int32_t reference = pc_GetInt(db->settings, PC_MAGVAR);
    double course = db->courseOverGround;
    int32_t label = 0;
    if (reference == kNorthMagnetic) {
        // Leaving here keeps lastCourseChanged set, so a change that came before the variation was
        // valid is still drawn once it is. That flag counts for magnetic north only; true north
        // looks at courseChanged alone.
        if (db->magVariation.valid != 1 || (force != 1 && !db->courseChanged && !db->lastCourseChanged)) {
            return KTX_SUCCESS;
        }
        course = wrap360(nv_MagHead(course, db->magVariation.value));
        label = kLabelMagneticCourse;
    } else if (reference == kNorthTrue) {
        if (force != 1 && !db->courseChanged) {
            return KTX_SUCCESS;
        }
        label = kLabelTrueCourse;
    } else {
        return FE_ERR_NORTH_REFERENCE;
    }
    // Cleared even when neither window below is current; courseChanged is left as it is.
    db->lastCourseChanged = 0;
    KtxStatus result = KTX_SUCCESS;
    if (db->currentWindowId == FE_WIN_SATELLITES) {
        result = WN_LLSetLangCode(&SatellitesWD, kSatellitesCourseField, label, &scrfull);
        if (!ktx_IsFatal(result)) {
            // A fix without usable time is enough here, while the position window below demands
            // FE_FIX_OK.
            result = fe_HasFix(db) ? showNumber(&SatellitesWD, kSatellitesCourseField, course)
                                : wu_DrawBadValue(&SatellitesWD, kSatellitesCourseField);
        }
    } else if (db->currentWindowId == FE_WIN_LATLON) {
        const bool fix = db->fixStatus == FE_FIX_OK;
        result = fix ? showNumber(&LATInfoWD, kLatLonCourseField, course)
                     : wu_DrawBadValue(&LATInfoWD, kLatLonCourseField);
        if (!ktx_IsFatal(result)) {
            // The label follows the value: without a full fix it changes to its own code instead
            // of naming the north reference.
            result = WN_LLSetLangCode(&LATInfoWD, kLatLonCourseLabel, fix ? label : kLabelCourseBad, &scrfull);
        }
    }
    // Turned into success only here, so a bad-value mark from either window does not reach the
    // caller as a status.
    return markAsDone(result);
}

KtxStatus fe_UpdateTimeToGo_OLD(FrontEndDBase* db, const FeTimeToGo* timeToGo, int32_t valid)
{
    if (!valid) {
        return KTX_SUCCESS;
    }
    // The nearest-object window goes first; the waypoint dialog is considered only when that
    // window is not current.
    WD* window = db->currentWindowId == FE_WIN_GOTO_NEAREST        ? &GotoNearObjWD
                 : db->optEvent.dialogId == kDialogGotoWaypoint ? &GotoWptWD
                                                                 : nullptr;
    if (!window) {
        return KTX_SUCCESS;
    }
    // Packs days, hours and minutes as decimal pairs in one number: 1 day, 5 hours and 30 minutes
    // give 10530, and 5 hours and 30 minutes give 530.
    const double packed = timeToGo->days * 10000.0 + timeToGo->hours * 100.0 + timeToGo->minutes;
    KtxStatus result = db->speedOverGround > kStoppedSpeed ? showNumber(window, kTimeToGoField, packed)
                                                           : wu_DrawBadValue(window, kTimeToGoField);
    // The mark for a stopped ship is made a success first, so the labels below are still set.
    result = markAsDone(result);
    const bool days = timeToGo->days != 0;
    if (!ktx_IsFatal(result)) {
        // The two labels shift with the size of the time: days and hours once there is a whole
        // day, otherwise hours and minutes.
        result = WN_TLSetTextCode(window, 0, days ? kLabelDays : kLabelHours, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_TLSetTextCode(window, 1, days ? kLabelHours : kLabelMinutes, &scrfull);
    }
    return result;
}
