// The result window's distance and time to go to the selected place, and
// the goto route that follows the ship in NAV.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_route.h"
#include "frontend/features/fe_tripdata.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

// Refreshes the distance and time to go in the result window, and re-lays the goto route from the
// ship while the previous status is NAV. Both entry points act only when newData is 1 and a place
// is selected; otherwise they return success and change nothing.
constexpr int32_t kTimeField = 1;

// The packed hhmmss time to go as days, hours and minutes.
FeTimeToGo split(double packed)
{
    // Seconds are dropped and whole days split off: 273015 gives 27 hours, so 1 day, 3 hours and
    // 30 minutes.
    const int32_t total = static_cast<int32_t>(packed);
    const int32_t hours = total / 10000;
    return FeTimeToGo{hours / 24, hours % 24, (total / 100) % 100};
}

} // namespace

KtxStatus fe_GNUpdateRouteValueWindow(FrontEndDBase* db, int32_t newData)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos place{};
    if (newData != 1 || !fe_gn::selectedPlace(db, name, &place)) {
        return KTX_SUCCESS;
    }
    // Measured from the stored search origin, not from db->ship.
    const NvMeterPos origin{db->gotoNearestOriginX, db->gotoNearestOriginY};
    // A position the conversions refuse keeps the values shown.
    NvRngBrg rangeBearing{};
    if (nv_CalcRngBrg(&origin, &place, 0.0, &rangeBearing) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    double range = rangeBearing.range;
    KtxStatus result = KTX_SUCCESS;
    // Without a fix the time field is marked bad, but the distance computed above is still shown.
    if (db->fixStatus == FE_FIX_NONE) {
        result = WN_UFBadValue(&GotoNearObjWD, kTimeField, &scrfull);
    } else {
        double bearing = 0.0, time = 0.0;
        // Leaving here updates neither field, so distance and time stay a matching pair.
        if (fe_CalcsDistAndTimeToGo(origin.x, origin.y, place.x, place.y, db->speedOverGround, &range, &bearing,
                                    &time) != KTX_SUCCESS) {
            return KTX_SUCCESS;
        }
        const FeTimeToGo timeToGo = split(time);
        result = fe_UpdateTimeToGo_OLD(db, &timeToGo, 1);
    }
    return ktx_IsFatal(result) ? result : fd_UpdateDistance(db, range, 1);
}

KtxStatus fe_GNUpdateRouteInNavStatus(FrontEndDBase* db, int32_t newData)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos place{};
    if (newData != 1 || db->previousStatus != FE_ST_NAV || !fe_gn::resultShown(db) ||
        !fe_gn::selectedPlace(db, name, &place)) {
        return KTX_SUCCESS;
    }
    fe_gn::Record record = fe_gn::record(db);
    // The origin moves to the ship before the route is rebuilt; place was already read, so
    // publishing cannot disturb it.
    record.origin = {db->ship.x, db->ship.y};
    fe_gn::publish(db, record);
    return fe_Chain([db] { return fe_RouteManagement(db, FE_RM_DELETE, FE_RM_KIND_NEAREST, nullptr); },
                    [db, &place] { return fe_RouteManagement(db, FE_RM_ADD, FE_RM_KIND_NEAREST, &place); });
}
