// The static descriptor of the others page: battery saving and the chart
// information pages.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Lays out the battery saving and chart information page as constant tables and joins them with a
// pixel buffer and widget storage into one descriptor.
constexpr int32_t kTextBatterySaving = 255;
constexpr int32_t kTextChartInfo = 471;

// One 32-bit word holds two pixels, so 240 x 52 needs 6240 words; the size must follow the window
// below.
uint32_t SetupOthersMainPixels[240 * 52 / 2];
const WnInit SetupOthersMainWn = window(0, 211, 240, 52, kBorderRaised, kLight);
const LabelInit SetupOthersMainTLi[] = {label(218, 4, 14, 20, kCentre, kLight, kNavy, 4, kCodeMore)};
const TextListInit SetupOthersMainTXi[] = {rowList(5, 4, 145, 22, {kTextBatterySaving, kTextChartInfo})};
const RectangleInit SetupOthersMainRTi[] = {frameRect(3, 3, 234, 46, kLight)};
const ChoiceListInit SetupOthersMainCLi[] = {choice(155, 26, 74, 18)};
// The counts match the arrays above: one label, one text list, one rectangle and one choice list.
Widgets<1, 0, 0, 1, 0, 1, 0, 0, 0, 1> SetupOthersMainWidgets;

} // namespace

WD SetupOthersMainWD;

const WinInitInfo SetupOthersMainInfo =
    describe(SetupOthersMainPixels, &SetupOthersMainWn,
             {.tl = SetupOthersMainTLi, .tx = SetupOthersMainTXi, .rt = SetupOthersMainRTi,
              .cl = SetupOthersMainCLi},
             SetupOthersMainWidgets);
