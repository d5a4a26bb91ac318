// The static descriptors of the spot search's windows: the object's name
// (with the chart-mode icon of the front-end core in its drawing area), the
// live tide or current reading and the route speed and fuel window.
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kCodeKnots = 19;

// ---- Object name: 140 x 48 ----

uint32_t NavaidRoadPixels[140 * 48 / 2];
const WnInit NavaidRoadWn = window(0, 0, 140, 48, 2, kLight);
const DrawAreaInit NavaidRoadDAi[] = {
    {{0, 0, 140, 48, 0x01000001u, kLight, kBlack}, kLight, kLight, kLight, kLight, kLight, kNavy},
};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> NavaidRoadWidgets;

// ---- Live tide or current: 50 x 49 ----

uint32_t DynamicTCSpotPixels[50 * 49 / 2 + 1];
const WnInit DynamicTCSpotWn = window(0, 0, 50, 49, 0, kGrey);
const DrawAreaInit DynamicTCSpotDAi[] = {
    {{0, 0, 50, 49, 0x01000001u, kGrey, kBlack}, kGrey, kGrey, kGrey, kGrey, kGrey, kBlack},
};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> DynamicTCSpotWidgets;

// ---- Route speed and fuel: 240 x 33 ----

uint32_t RouteSpeedFuelPixels[240 * 33 / 2];
const WnInit RouteSpeedFuelWn = window(0, 0, 240, 33, 2, kWhite);
const LabelInit RouteSpeedFuelTLi[] = {label(84, 8, 44, 16, kLeft, kWhite, kBlack, 3, kCodeKnots)};
const UpdFieldInit RouteSpeedFuelUFi[] = {
    {{8, 8, 72, 16, kField, kWhite, kBlack}, font(4), WIN_UF_AUTO_DECIMALS, 0, 5, 1},
    {{140, 8, 92, 16, kField, kWhite, kBlack}, font(4), WIN_UF_AUTO_DECIMALS, 0, 5, 1},
};
Widgets<1, 0, 0, 0, 0, 0, 2, 0, 0, 0> RouteSpeedFuelWidgets;

} // namespace

WD NavaidRoadWD;
WD DynamicTCSpotWD;
WD RouteSpeedFuelWD;

const WinInitInfo NavaidRoadInfo = describe(NavaidRoadPixels, &NavaidRoadWn, {.da = NavaidRoadDAi}, NavaidRoadWidgets);
const WinInitInfo DynamicTCSpotInfo =
    describe(DynamicTCSpotPixels, &DynamicTCSpotWn, {.da = DynamicTCSpotDAi}, DynamicTCSpotWidgets);
const WinInitInfo RouteSpeedFuelInfo = describe(RouteSpeedFuelPixels, &RouteSpeedFuelWn,
                                                {.tl = RouteSpeedFuelTLi, .uf = RouteSpeedFuelUFi},
                                                RouteSpeedFuelWidgets);
