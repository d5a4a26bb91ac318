// The waypoint data set (navigation window 12): the speed, the target
// waypoint's name, distance and time to go, and the time to the route's end.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navdata_internal.h"

#include "frontend/info/fe_infowin.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_tripdata.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <string>

namespace {

using wm_navdata::Box;
using wm_navdata::Target;

// Fills the three boxes of the waypoint set from the ship's place, the closing speed and the
// route's target. The update draws the speed first, stops if nothing it depends on has changed,
// then reads the target and draws time, distance and name; the route-end box comes last and
// follows the clock. Opening and closing go through the shared set functions, with this file's box
// table and update.
constexpr int32_t kDistanceField = 0, kTimeField = 1;
constexpr int32_t kDistanceLabel = 0, kTimeLabel1 = 1, kTimeLabel2 = 2;
constexpr int32_t kNameArea = 0;
constexpr int32_t kEndField = 0;
constexpr int32_t kNameFont = 4;
constexpr uint16_t kNameColour = 0x0010;
// A closing speed below this, negative ones included, counts as not approaching, and the route-end
// box then shows a bad value.
constexpr double kLeastClosingSpeed = 0.0005;

// The order is the order on the screen. The speed box has to stay first, because openSet takes the
// place and the height of the row from it.
const Box kWaypointSet[wm_navdata::kBoxes] = {
    {&VmgSogWD, &VmgSogInfo}, {&WindWptWD, &WindWptInfo}, {&WindendWD, &WindendInfo}};

} // namespace

KtxStatus wm_OpenNavWptData(FrontEndDBase* db)
{
    return wm_navdata::openSet(db, FE_WIN_NAV_WAYPOINT, kWaypointSet, wm_UpdateNavWptData);
}

KtxStatus wm_CloseNavWptData(FrontEndDBase* db) { return wm_navdata::closeSet(db, FE_WIN_NAV_WAYPOINT, kWaypointSet); }

KtxStatus wm_UpdateNavWptData(FrontEndDBase* db, int32_t force)
{
    KtxStatus result = KTX_SUCCESS;
    if (force || db->speedChanged) {
        result = wm_navdata::showSpeed(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    const bool timeValid = db->gpsTimeValid == 1;
    // The target is looked up only when the speed, the position or the time is new, which saves
    // locking the route page on idle calls.
    if (!force && !db->speedChanged && !db->positionChanged && !timeValid) {
        return KTX_SUCCESS;
    }
    Target target;
    result = wm_navdata::readTarget(db, &target);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const double closing = db->navData.closingVelocity.value;
    double distance = 0.0, timeToGo = 0.0;
    std::string name;
    // Index 0 stands for no target. Distance and time then stay 0 and the name stays empty, which
    // clears the old name and marks the distance as bad.
    if (target.index != 0) {
        double bearing = 0.0;
        result = fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, target.position.x, target.position.y, closing,
                                         &distance, &bearing, &timeToGo);
        if (ktx_IsFatal(result)) {
            return result;
        }
        name = wm_navdata::waypointName(target.index);
    }
    result = wu_UpdateTimeToGo(timeToGo, closing, &WindWptWD, kTimeField, kTimeLabel1, kTimeLabel2);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = wu_UpdateDistance(distance, fe_GetCurrentDistUnit(db), 1, &WindWptWD, kDistanceField, kDistanceLabel, 0,
                               distance > 0.0 ? 0 : 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const WuFont font{kNameFont, 0, kNameColour};
    result = wu_UpdateWptName(&WindWptWD, kNameArea, name.c_str(), &font, 1);
    // The route-end box is renewed on a full update or with a valid GPS time; a change of speed or
    // position alone ends here.
    if (ktx_IsFatal(result) || !(force || timeValid)) {
        return result;
    }
    // Without a target the route has no end to reach: the route walk would
    // refuse the target's handle.
    if (closing < kLeastClosingSpeed || target.index == 0) {
        result = wu_DrawBadValue(&WindendWD, kEndField);
    } else {
        double toEnd = 0.0, arrival = 0.0;
        uint32_t date = 0;
        // Of the three results only the arrival is drawn; the distance and the date are there
        // because the call fills them.
        result = fe_CalcsEndTimeAndDistance(db, &toEnd, &arrival, &date);
        if (!ktx_IsFatal(result)) {
            result = wu_UpdateValAndLabel(&WindendWD, kEndField, -1, arrival, 0, 0, 0);
        }
    }
    return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result;
}
