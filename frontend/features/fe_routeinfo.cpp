// The route information of the route legs list, and the modal warning of a
// user-file result.
#include "frontend/features/fe_route_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"

#include "platform/nv.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kMagneticBearings = 1;
constexpr int32_t kStatuteMiles = 3;
constexpr int32_t kKilometres = 4;
// Speed and consumption must be above this for a fuel figure, which also keeps the division away
// from zero.
constexpr double kSmallest = 0.001;

double inUnit(double nauticalMiles, int32_t unit)
{
    switch (unit) {
    case kStatuteMiles: return nv_NMilesTMiles(nauticalMiles, 0);
    case kKilometres: return nv_NMilesKilometers(nauticalMiles, 0);
    default: return nauticalMiles;
    }
}

} // namespace

KtxStatus fd_GetRouteInfo(FrontEndDBase* db, FeRouteInfo* table)
{
    void* page = fe_route::page();
    int16_t count = 0;
    KtxStatus result = rtm_GetCountOfLine(page, &count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // An empty route gives -1 here and returns before the rows are touched, so a reader has to
    // check the number of legs before using them. The number isn't limited to FE_ROUTE_LEGS,
    // although the rows filled below are.
    table->legs = count - 1;
    if (count == 0) {
        return KTX_SUCCESS;
    }
    table->speed = pc_GetDouble(db->settings, PC_ROUTE_SPEED);
    table->consumption = pc_GetDouble(db->settings, PC_FUEL_PER_HOUR);
    // The variation is applied only when magnetic bearings are set. Otherwise 0 leaves the
    // bearings true.
    const double variation = pc_GetInt(db->settings, PC_MAGVAR) == kMagneticBearings ? db->magVariation.value : 0.0;
    const int32_t unit = fe_GetCurrentDistUnit(db);
    NvMeterPos previous{};
    NvGeoPos geo{};
    result = rtm_SHSI_GetPosition(page, 0, &previous);
    if (!ktx_IsFatal(result)) {
        result = nv_MeterToDegr(&previous, &geo);
    }
    double total = 0.0, totalTime = 0.0;
    const int32_t legs = std::min<int32_t>(count - 1, FE_ROUTE_LEGS);
    for (int32_t i = 0; i < legs && !ktx_IsFatal(result); ++i) {
        // Row i describes the leg from point i to point i + 1 and carries the name and position of
        // its end.
        const uint32_t handle = fe_route::handleAt(i + 1);
        NvMeterPos at{};
        NvRngBrg leg{};
        result = fe_GetWaypointName(page, handle, table->names[i], sizeof table->names[i], 0);
        if (!ktx_IsFatal(result)) {
            result = rtm_SHPH_GetPosition(page, handle, &at);
        }
        if (!ktx_IsFatal(result)) {
            result = nv_MeterToDegr(&at, &geo);
        }
        if (!ktx_IsFatal(result)) {
            result = nv_CalcRngBrg(&previous, &at, variation, &leg);
        }
        if (ktx_IsFatal(result)) {
            break;
        }
        table->positions[i][0] = geo.lat;
        table->positions[i][1] = geo.lon;
        total += leg.range;
        NvTimeToGo time{};
        if (nv_CalcTimeToGo(leg.range, table->speed, &time) == KTX_SUCCESS) {
            // The time is packed as decimal hhmmss, so 1 h 5 min 30 s becomes 10530. Such values
            // can't be summed with a plain addition, hence the helper for the total.
            const int32_t packed = time.hours * 10000 + time.minutes * 100 + time.seconds;
            table->legTime[i] = packed;
            totalTime = fe_TD_AddTimeOffsets(totalTime, packed);
        } else {
            // A leg whose time can't be computed shows 0 and adds nothing to the total, and the
            // list goes on.
            table->legTime[i] = 0;
        }
        table->totalTime[i] = totalTime;
        // The fuel is counted from the start of the route, not for the leg alone. A total of 30 at
        // speed 20 and consumption 10 gives 15. The total is still in nautical miles here and is
        // converted only for display.
        table->fuel[i] =
            table->speed > kSmallest && table->consumption > kSmallest ? total / table->speed * table->consumption : 0.0;
        table->totals[i][0] = inUnit(total, unit);
        table->totals[i][1] = leg.bearing;
        table->legDistance[i] = inUnit(leg.range, unit);
        previous = at;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fd_UpdateRouteInfo(FrontEndDBase* db) { return db ? fd_GetRouteInfo(db, &db->routeInfo) : FE_ERR_NO_DATABASE; }

KtxStatus fe_StoreRecallWarningManager(KtxStatus result, int32_t* warning, int32_t* flag)
{
    // Two results count as handled and return success, while the others set a warning and are
    // passed on. The flag is written in one case only, so the caller must initialise it. Codes
    // between the ranges, such as 0x18001118, get warning 41.
    auto within = [result](KtxStatus low, KtxStatus high) { return result >= low && result <= high; };
    if (result == 0x18000102u) {
        *warning = 39;
        return KTX_SUCCESS;
    }
    if (result == 0x18001116u) {
        *warning = 10;
        *flag = 1;
        return KTX_SUCCESS;
    }
    if (result == 0x1800011Du) {
        *warning = 43;
    } else if (within(0x18001101u, 0x18001115u) || within(0x18001119u, 0x1800111Cu) ||
               within(0x18001130u, 0x18001132u)) {
        *warning = 42;
    } else if (result == 0x18001117u) {
        *warning = 40;
    } else {
        *warning = 41;
    }
    return result;
}
