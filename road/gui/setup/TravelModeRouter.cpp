/*
 * Passes the travel mode and its route settings to the router library. wm_ApplySetupMode turns the
 * stored values of the current mode into a route type and level for one handle, while
 * wm_ApplyTravelMode sends the mode alone to the controller's road network.
 */
#include "road/core/CNewRVXController.h"
#include "road/gui/setup/TravelMode.h"
#include "road/router/RouterLib.h"
#include "road/userdata/SetupValues.h"

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

// The outdoor modes' three route levels: 0 gives 1, 1 gives 2, others 3.
int32_t outdoorLevel(int32_t stored) { return stored == 0 ? 1 : stored == 1 ? 2 : 3; }

} // namespace

void wm_ApplySetupMode(int32_t routerHandle)
{
    const SetupValues& values = g_SetupValues;
    // Type 1 holds for each mode but car, where a stored option other than 1 selects type 2.
    int32_t type = 1;
    int32_t level = 0;
    switch (wm_GetSetupMode()) {
    case TRAVEL_MODE_CAR:
        type = values.CarRouteOption() == 1 ? 1 : 2;
        level = values.CarRouteLevel() == 1 ? 1 : 0;
        break;
    case TRAVEL_MODE_WALKING:
        level = values.WalkRouteLevel() == 1 ? 1 : 0;
        break;
    case TRAVEL_MODE_HIKING:
        level = outdoorLevel(values.HikingRouteLevel());
        break;
    case TRAVEL_MODE_SKI:
        level = outdoorLevel(values.SkiRouteLevel());
        break;
    case TRAVEL_MODE_CYCLING:
        level = outdoorLevel(values.CyclingRouteLevel());
        break;
    default:
        // Leaves before the calls below, so the router keeps its settings.
        return;
    }
    ROUTERLIB_SetRouteType(routerHandle, type);
    ROUTERLIB_SetRouteLevel(routerHandle, level);
}

uint32_t wm_ApplyTravelMode(int32_t)
{
    ROUTERLIB_SetTravelMode(GetController()->getRoadNetworkID(), wm_GetSetupMode());
    return kSuccess;
}
