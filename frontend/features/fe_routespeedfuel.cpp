// The route speed and fuel window: the planning speed in the speed unit and
// the fuel consumption of the settings page.
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"

#include "platform/nv.h"
#include "ui/wn_api.h"

namespace {

// Shows the stored speed and fuel figures in a window and keeps no copy of them: each update reads
// the settings anew. Opening fills the fields before the window appears, and the update also
// serves alone, as when the speed and fuel dialogs have stored a new value.
constexpr int32_t kSpeedField = 0, kFuelField = 1, kUnitLabel = 0;
constexpr int32_t kOpenX = 0, kOpenY = 32;
constexpr KtxStatus kBadUnit = 0x04000012u;

} // namespace

KtxStatus fe_UpdateRouteSpeedFuelWin(FrontEndDBase* db)
{
    double speed = pc_GetDouble(db->settings, PC_ROUTE_SPEED);
    // The speed starts in knots with the label code for unit 1; units 2 and 3 replace both
    // together, so number and label stay in step.
    int32_t code = 19;
    switch (pc_GetInt(db->settings, PC_SPEED_UNIT)) {
    case 1: break;
    case 2: speed = nv_NMilesTMiles(speed, 0), code = 21; break;
    case 3: speed = nv_NMilesKilometers(speed, 0), code = 20; break;
    // An unknown unit returns before either field is touched.
    default: return kBadUnit;
    }
    const double fuel = pc_GetDouble(db->settings, PC_FUEL_PER_HOUR);
    return fe_Chain(
        [&] { return fe_WD_UpdateValAndUnit(&RouteSpeedFuelWD, speed, kSpeedField, code, kUnitLabel, WK_TEXT_LABEL, 0); },
        [&] { return fe_WD_UpdateValAndUnit(&RouteSpeedFuelWD, fuel, kFuelField, 0, -1, WK_TEXT_LABEL, 0); });
}

KtxStatus fe_OpenRouteSpeedFuelWin(FrontEndDBase* db)
{
    return fe_Chain([] { return WN_WinDraw(&RouteSpeedFuelWD, &scrfull); },
                    [] { return WN_WinGetGCControl(&RouteSpeedFuelWD); },
                    [db] { return fe_UpdateRouteSpeedFuelWin(db); },
                    [] { return fe_WD_OpenWin(&RouteSpeedFuelWD, kOpenX, kOpenY); });
}

KtxStatus fe_CloseRouteSpeedFuelWin(FrontEndDBase*) { return fe_WD_CloseWin(&RouteSpeedFuelWD, -1, -1); }
