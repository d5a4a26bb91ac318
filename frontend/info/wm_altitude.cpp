// The altitude strip (navigation windows 26 and 27): the speed, then the
// target waypoint (26) or the course (27), then the sensor board's
// barometric altitude.
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_navdata_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"

#include "ui/wn_api.h"

#include <cmath>
#include <string>

namespace {

using wm_navdata::Box;

// Keeps a strip of three boxes up to date, the middle one depending on which of the two window ids
// is current. Opening picks the id, hides the other strip's boxes if they are up, and hands
// wm_UpdateAltitudeInfo to the shared set code as the routine that fills the boxes. An update
// looks at the change flags in the database and redraws just the boxes whose data moved, or the
// whole strip when forced. A fatal status ends the work at once, while a value shown as bad counts
// as success.
constexpr int32_t kWaypointMode = 2;
constexpr int32_t kDistanceField = 0, kTimeField = 1;
constexpr int32_t kDistanceLabel = 0, kTimeLabel1 = 1, kTimeLabel2 = 2;
constexpr int32_t kNameArea = 0;
constexpr int32_t kNameFont = 4;
constexpr uint16_t kNameColour = 0x0010;
constexpr int32_t kCourseField = 0, kReferenceLabel = 1;
constexpr int32_t kTextMagnetic = 32, kTextTrue = 31;
constexpr int32_t kAltitudeField = 0, kAltitudeLabel = 0;
constexpr int32_t kTextLabel = 0;
constexpr int32_t kDistanceChanged = 0x2;

const Box kWaypointSet[wm_navdata::kBoxes] = {
    {&VmgSogWD, &VmgSogInfo}, {&WindWptWD, &WindWptInfo}, {&WindAltitWD, &WindAltitInfo}};
// Both sets use the same speed and altitude windows, so the update can draw into them without
// asking which strip is up. The altitude box is built from a different description here, and only
// the middle box is another window.
const Box kCourseSet[wm_navdata::kBoxes] = {
    {&VmgSogWD, &VmgSogInfo}, {&WindcorsWD, &WindcorsInfo}, {&WindAltitWD, &WindAltitInfo2}};

// Any id other than FE_WIN_ALTITUDE gives the course set, so a caller holding an unrelated window
// id has to rule it out first, as wm_CloseAltitudeInfo does. Returning a reference to the array
// keeps its length in the type.
const Box (&setOf(int32_t id))[wm_navdata::kBoxes]
{
    return id == FE_WIN_ALTITUDE ? kWaypointSet : kCourseSet;
}

KtxStatus shown(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

// Time to go as days, hours and minutes (ddhhmm) from packed hhmmss.
double daysHoursMinutes(double packed)
{
    // The seconds are dropped. For example 273015 gives 27 hours and 30 minutes, which become 1
    // day, 3 hours and 30 minutes, packed as 10330.
    const auto whole = static_cast<int64_t>(packed);
    const int64_t hours = whole / 10000, minutes = whole / 100 % 100;
    return static_cast<double>(hours / 24 * 10000 + hours % 24 * 100 + minutes);
}

KtxStatus showTarget(FrontEndDBase* db)
{
    wm_navdata::Target target;
    KtxStatus result = wm_navdata::readTarget(db, &target);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Index 0 means that no waypoint is the target. Distance and time then stay 0, no name is
    // looked up, the speed is passed on as 0 and the distance is flagged as bad.
    const bool known = target.index != 0;
    double distance = 0.0, timeToGo = 0.0;
    std::string name;
    if (known) {
        double bearing = 0.0;
        result = fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, target.position.x, target.position.y,
                                         db->speedOverGround, &distance, &bearing, &timeToGo);
        if (ktx_IsFatal(result)) {
            return result;
        }
        name = wm_navdata::waypointName(target.index);
    }
    const WuFont font{kNameFont, 0, kNameColour};
    return fe_Chain(
        [&] {
            return wu_UpdateTimeToGo(daysHoursMinutes(timeToGo), known ? db->speedOverGround : 0.0, &WindWptWD,
                                     kTimeField, kTimeLabel1, kTimeLabel2);
        },
        [&] {
            // The bad-value status is turned into success here, before the chain sees it, because
            // an unknown distance is an ordinary state of the box.
            return shown(wu_UpdateDistance(distance, fe_GetCurrentDistUnit(db), 1, &WindWptWD, kDistanceField,
                                           kDistanceLabel, 0, known ? 0 : 1));
        },
        [&] { return wu_UpdateWptName(&WindWptWD, kNameArea, name.c_str(), &font, 1); });
}

KtxStatus showCourse(FrontEndDBase* db)
{
    const int32_t reference = pc_GetInt(db->settings, PC_MAGVAR);
    // Without a position fix the course is still handed over, but flagged as bad. The settings'
    // reference decides between the magnetic and the true label.
    const bool bad = !fe_HasFix(db);
    const WuAngle angle{&WindcorsWD,   db->courseOverGround, db->magVariation.value, reference, kCourseField,
                        kTextMagnetic, kTextTrue,            kReferenceLabel,        WU_LANG_LABEL};
    return shown(wu_UpdateAngle(&angle, bad ? 1 : 0));
}

} // namespace

KtxStatus wm_OpenAltitudeInfo(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t current = db->currentWindowId;
    // Opening again switches strips. In waypoint mode window 27 leads to 26 and 26 leads to 27,
    // while in other modes the result is 27 whatever was shown. The last branch is reached only
    // with the mode equal to kWaypointMode, so its sum comes to FE_WIN_ALTITUDE itself.
    const int32_t id = current == FE_WIN_ALTITUDE || db->navigationMode != kWaypointMode
                           ? FE_WIN_ALTITUDE_2
                           : FE_WIN_ALTITUDE - kWaypointMode + db->navigationMode;
    // Going from one strip to the other, the box the new one lacks would
    // stay on the chart.
    if ((current == FE_WIN_ALTITUDE || current == FE_WIN_ALTITUDE_2) && current != id) {
        const KtxStatus hidden = wm_navdata::hideSet(setOf(current));
        if (ktx_IsFatal(hidden)) {
            return hidden;
        }
    }
    return wm_navdata::openSet(db, id, setOf(id), wm_UpdateAltitudeInfo);
}

KtxStatus wm_CloseAltitudeInfo(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t id = db->currentWindowId;
    // With some other window current there is nothing of this strip to close, and that counts as
    // success.
    if (id != FE_WIN_ALTITUDE && id != FE_WIN_ALTITUDE_2) {
        return KTX_SUCCESS;
    }
    return wm_navdata::closeSet(db, id, setOf(id));
}

KtxStatus wm_UpdateAltitudeInfo(FrontEndDBase* db, int32_t force)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t id = db->currentWindowId;
    KtxStatus result = KTX_SUCCESS;
    if (force || db->speedChanged) {
        result = wm_navdata::showSpeed(db, db->inputStatus == FE_INPUT_LOST);
    }
    // The time to go depends on the speed as well as on the position, so a change of speed alone
    // also redraws the target box.
    if (!ktx_IsFatal(result) && id == FE_WIN_ALTITUDE &&
        (force || db->positionChanged || (db->changeFlags & kDistanceChanged) || db->speedChanged ||
         db->gpsTimeValid == 1)) {
        result = showTarget(db);
    }
    if (!ktx_IsFatal(result) && id == FE_WIN_ALTITUDE_2 &&
        (force || db->courseChanged || db->magVariation.valid == 1)) {
        result = showCourse(db);
    }
    if (!ktx_IsFatal(result) && (force || db->sensorChanged)) {
        const FeDataValue& altitude = db->sensorData.altitude;
        result = wu_UpdateHeight(&WindAltitWD, fe_GetCurrentDistUnit(db), kAltitudeField, kAltitudeLabel,
                                 altitude.value, kTextLabel, altitude.valid == 1 ? 0 : 1);
        if (!ktx_IsFatal(result)) {
            // The flag is cleared only once the altitude has been drawn, so after a fatal error
            // the next update tries again.
            db->sensorChanged = 0;
        }
    }
    return shown(result);
}
