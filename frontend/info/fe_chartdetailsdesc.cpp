// The static descriptor of the chart details window with light sectors
// (three preset labels and the table); the outdoor one is the edition's
// (fe_lvxchartdetailsdesc.cpp).
#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextTitle = 472;
constexpr int32_t kTextDepthNote = 622;

// ---- Chart details with light sectors: preset areas 0-2, the table 3 ----

uint32_t ChartDetailsPixels[240 * 263 / 2];
const WnInit ChartDetailsWn = window(0, 0, 240, 263, kBorderMenu, kLight);
const LabelInit ChartDetailsLLi[] = {label(10, 242, 130, 16, kLeft, kLight, kNavy, 4, kTextTitle),
                                     label(106, 214, 66, 11, kLeft, kLight, kBlack, 2, kTextDepthNote)};
const DrawAreaInit ChartDetailsDAi[] = {area(149, 240, 23, 13, kLight, kBlack), area(172, 240, 38, 13, kLight, kBlack),
                                        area(210, 240, 27, 13, kLight, kBlack), area(6, 5, 230, 231, kLight, kBlack)};
Widgets<0, 2, 4, 0, 0, 0, 0, 0, 0, 0> ChartDetailsWidgets;

} // namespace

WD LVXChartDetailsWD, ChartDetailsWD;

const WinInitInfo ChartDetailsWinInitInfo =
    describe(ChartDetailsPixels, &ChartDetailsWn, {.ll = ChartDetailsLLi, .da = ChartDetailsDAi},
             ChartDetailsWidgets);
