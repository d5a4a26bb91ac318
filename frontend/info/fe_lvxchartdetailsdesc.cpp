// The ski edition's outdoor chart details window (alone in this file, so
// that another edition's takes its place at the link): the presets "Ski",
// "User", "All" and the table of detail kinds in one draw area.
#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextTitle = 472, kTextSki = 678;

uint32_t setChDetailVS[240 * 263 / 2];
const WnInit LVXChartDetailsWn = window(0, 0, 240, 263, kBorderMenu, kLight);
const LabelInit LVXChartDetailsLLi[] = {label(5, 244, 200, 16, kLeft, kLight, kNavy, 4, kTextTitle)};
const DrawAreaInit LVXChartDetailsDAi[] = {area(5, 5, 230, 221, kLight, kBlack)};
const TextListInit LVXChartDetailsTXi[] = {lvxPresetList(135, 227, kTextSki)};
Widgets<0, 1, 1, 1, 0, 0, 0, 0, 0, 0> LVXChartDetailsWidgets;

} // namespace

const WinInitInfo LVXChartDetailsWinInitInfo =
    describe(setChDetailVS, &LVXChartDetailsWn,
             {.ll = LVXChartDetailsLLi, .da = LVXChartDetailsDAi, .tx = LVXChartDetailsTXi}, LVXChartDetailsWidgets);
