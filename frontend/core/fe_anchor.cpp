// The anchor watch: the anchor set at the ship's position with a radius,
// checked at most every ten seconds against the ship's distance from it.
#include "frontend/core/fe_alarms.h"

#include "platform/ktx_task.h"
#include "platform/nv.h"

namespace {

constexpr int32_t kModes = 3;
constexpr int8_t kRadius[kModes + 1] = {0, 15, 30, 50};
constexpr double kMetresPerKilometre = 1000.0;

int32_t AnchorActiveStatus;
uint32_t BaseTime;

// A full fix: status 4 with a 3D fix or a valid GGA quality.
bool fullFix(const FrontEndDBase* db)
{
    return db->fixStatus == FE_FIX_OK && (db->fixMode == '3' || db->gpsQuality > '0');
}

void anchorAtShip(FrontEndDBase* db)
{
    db->anchorLatitude = db->ship.latitude;
    db->anchorLongitude = db->ship.longitude;
    BaseTime = KTX_Retrieve_Clock();
}

} // namespace

KtxStatus fe_SetAnchorActiveStatus(int32_t value)
{
    AnchorActiveStatus = value;
    return KTX_SUCCESS;
}

int32_t fe_GetAnchorActiveStatus() { return AnchorActiveStatus; }

KtxStatus fe_SetAnchorInfo(FrontEndDBase* db, int32_t mode)
{
    if (mode < 0 || mode > kModes) {
        return FE_ERR_ANCHOR_MODE;
    }
    if (!fullFix(db)) {
        AnchorActiveStatus = 0;
        if (mode == 0) {
            return KTX_SUCCESS;
        }
        fe_SetAlarmToShow(FE_WARNING_NO_3D_FIX);
        return FE_ANCHOR_NO_FIX;
    }
    db->anchorAlarmShown = 0;
    db->anchorRadius = kRadius[mode];
    AnchorActiveStatus = mode == 0 ? 0 : 1;
    if (AnchorActiveStatus == 1) {
        anchorAtShip(db);
    }
    return KTX_SUCCESS;
}

KtxStatus fe_AnchorInfo_AsgNewPosition(FrontEndDBase* db)
{
    if (AnchorActiveStatus == 1) {
        anchorAtShip(db);
    }
    if (AlarmDescr.shown == FE_WARNING_ANCHOR) {
        fe_SetAlarmToShow(FE_ALARM_NONE);
    }
    db->anchorAlarmShown = 0;
    return KTX_SUCCESS;
}

KtxStatus fe_AnchorAlarmManager(FrontEndDBase* db)
{
    if (AnchorActiveStatus != 1 || db->fixStatus != FE_FIX_OK || db->anchorAlarmShown) {
        return KTX_SUCCESS;
    }
    const uint32_t now = KTX_Retrieve_Clock();
    if (now - BaseTime < FE_ANCHOR_PERIOD) {
        return KTX_SUCCESS;
    }
    BaseTime = now;
    const NvGeoPos anchor = {db->anchorLatitude, db->anchorLongitude};
    const NvGeoPos ship = {db->ship.latitude, db->ship.longitude};
    double bearing = 0.0;
    double distance = 0.0;
    // A position the navigation maths refuses (it came from the receiver)
    // is not measured; the next check tries again.
    if (ktx_IsFatal(nv_GeoRouteAngle(&anchor, &ship, &bearing)) ||
        ktx_IsFatal(nv_CalcDistance(&anchor, &ship, bearing, &distance))) {
        return KTX_SUCCESS;
    }
    const double radius = static_cast<uint8_t>(db->anchorRadius) / kMetresPerKilometre;
    if (radius <= nv_NMilesKilometers(distance, 0)) {
        fe_SetAlarmToShow(FE_WARNING_ANCHOR);
        db->anchorAlarmShown = 1;
    }
    return KTX_SUCCESS;
}
