// The marine descriptor of the distance-units window: two nautical, the
// statute and the metric systems.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextDistanceUnits = 116;
constexpr int32_t kTextNauticalFeet = 485;
constexpr int32_t kTextNauticalMetres = 486;
constexpr int32_t kTextStatutory = 488;
constexpr int32_t kTextMetric = 487;

// Half a word per pixel: 240 * 106 = 25440 pixels take 12720 words. The size has to follow the
// window's width and height below.
uint32_t DistanceUnitsPixels[240 * 106 / 2];
const WnInit DistanceUnitsWn = window(0, 23, 240, 106, kBorderMenu, kLight);
const LabelInit DistanceUnitsLLi[] = {label(48, 83, 144, 15, kCentre, kLight, kNavy, 4, kTextDistanceUnits)};
// The row order fixes the stored unit, which is row + 1: 1 and 2 nautical, 3 statute, 4 metric.
// Text 488 therefore stands before 487.
const TextListInit DistanceUnitsTXi[] = {
    rowList(7, 6, 226, 18, {kTextNauticalFeet, kTextNauticalMetres, kTextStatutory, kTextMetric})};
Widgets<0, 1, 0, 1, 0, 0, 0, 0, 0, 0> DistanceUnitsWidgets;

} // namespace

WD DistanceUnitsWD;

const WinInitInfo DistanceUnitsWinInitInfo =
    describe(DistanceUnitsPixels, &DistanceUnitsWn, {.ll = DistanceUnitsLLi, .tx = DistanceUnitsTXi},
             DistanceUnitsWidgets);
