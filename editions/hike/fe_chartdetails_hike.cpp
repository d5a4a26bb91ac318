// The hiking edition's chart details window: the kinds with their standard
// ticks, and the window with its standard preset "Vuvo" (the first-boot
// switches are in fe_chartdetaildefaults_hike.cpp).
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_displaysetup_internal.h"
#include "frontend/info/fe_setupdesc.h"

fe_display::LvxChartDetail fe_display::LvxChartDetails[kLvxDetailRows] = {
    {389, 21, 1, 0, 1, 1},   // "Elevation Peaks"
    {462, 3, 0, 0, 1, 1},    // "Boundaries"
    {482, 18, 0, 0, 1, 1},   // "Intern. boundaries"
    {258, 12, 0, 0, 1, 1},   // "Chart Boundaries"
    {763, 30, 1, 0, 1, 1},   // "Hiking Trails"
    {672, 23, 1, 0, 1, 1},   // "Other Trails"
    {764, 24, 1, 0, 1, 1},   // "Lifts"
    {765, 31, 1, 0, 1, 1},   // "Outdoor Poi"
    {675, 26, 0, 0, 1, 1},   // "Other Poi"
    {676, 27, 1, 0, 1, 1},   // "Roads"
    {677, 28, 0, 0, 1, 1},   // "Land Coverage"
    {682, 29, 1, 0, 1, 1},   // "Hydrography"
    {493, 20, 0, 0, 1, 1},   // "Other elements"
};

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextTitle = 472, kTextHiking = 701;

uint32_t setChDetailVS[240 * 263 / 2];
const WnInit LVXChartDetailsWn = window(0, 0, 240, 263, kBorderMenu, kLight);
const LabelInit LVXChartDetailsLLi[] = {label(5, 244, 200, 16, kLeft, kLight, kNavy, 4, kTextTitle)};
const DrawAreaInit LVXChartDetailsDAi[] = {area(5, 5, 230, 221, kLight, kBlack)};
const TextListInit LVXChartDetailsTXi[] = {lvxPresetList(135, 227, kTextHiking)};
Widgets<0, 1, 1, 1, 0, 0, 0, 0, 0, 0> LVXChartDetailsWidgets;

} // namespace

const WinInitInfo LVXChartDetailsWinInitInfo =
    describe(setChDetailVS, &LVXChartDetailsWn,
             {.ll = LVXChartDetailsLLi, .da = LVXChartDetailsDAi, .tx = LVXChartDetailsTXi}, LVXChartDetailsWidgets);
