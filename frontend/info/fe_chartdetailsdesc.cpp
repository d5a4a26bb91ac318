// The static descriptors of the two chart details windows: the outdoor one
// (a preset list and the table of detail kinds in one draw area) and the
// one with light sectors (three preset labels and the table).
#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextTitle = 472;
constexpr int32_t kTextSki = 678;
constexpr int32_t kTextUser = 616;
constexpr int32_t kTextAll = 332;
constexpr int32_t kTextDepthNote = 622;
constexpr int32_t kPresetWidth = 33, kPresetHeight = 16;

// The presets side by side, font 3, one highlighted while the list is.
constexpr TextListInit presetList(int32_t x, int32_t y)
{
    TextListInit list{{x, y, 3 * kPresetWidth, kPresetHeight, kRowList, kWhite, kNavy},
                      font(3),
                      {0, 0, 0, 0},
                      3,
                      1,
                      3,
                      kPresetWidth,
                      kPresetHeight,
                      0,
                      0,
                      0,
                      {},
                      {},
                      {kTextSki, kTextUser, kTextAll},
                      kWhite,
                      kNavy,
                      kYellow,
                      {}};
    return list;
}

// ---- Outdoor chart details ----

uint32_t setChDetailVS[240 * 263 / 2];
const WnInit LVXChartDetailsWn = window(0, 0, 240, 263, kBorderMenu, kLight);
const LabelInit LVXChartDetailsLLi[] = {label(5, 244, 200, 16, kLeft, kLight, kNavy, 4, kTextTitle)};
const DrawAreaInit LVXChartDetailsDAi[] = {area(5, 5, 230, 221, kLight, kBlack)};
const TextListInit LVXChartDetailsTXi[] = {presetList(135, 227)};
Widgets<0, 1, 1, 1, 0, 0, 0, 0, 0, 0> LVXChartDetailsWidgets;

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

const WinInitInfo LVXChartDetailsWinInitInfo =
    describe(setChDetailVS, &LVXChartDetailsWn,
             {.ll = LVXChartDetailsLLi, .da = LVXChartDetailsDAi, .tx = LVXChartDetailsTXi}, LVXChartDetailsWidgets);
const WinInitInfo ChartDetailsWinInitInfo =
    describe(ChartDetailsPixels, &ChartDetailsWn, {.ll = ChartDetailsLLi, .da = ChartDetailsDAi},
             ChartDetailsWidgets);
