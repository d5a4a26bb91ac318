// The static descriptor of the navigation page: calibration on or off.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Lays out the navigation page as one framed row, with the calibration text on the left and its
// choice on the right.
constexpr int32_t kTextCalibration = 180;

uint32_t SetupNavigationMainPixels[240 * 28 / 2];
const WnInit SetupNavigationMainWn = window(0, 235, 240, 28, kBorderRaised, kLight);
const TextListInit SetupNavigationMainTXi[] = {rowList(5, 5, 145, 18, {kTextCalibration})};
const RectangleInit SetupNavigationMainRTi[] = {frameRect(3, 3, 234, 22, kLight)};
// Starts at 154, just past the text list, which begins at 5 and is 145 wide.
const ChoiceListInit SetupNavigationMainCLi[] = {choice(154, 5, 74, 16)};
// One text list, one rectangle and one choice list, as in the arrays above.
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 1> SetupNavigationMainWidgets;

} // namespace

WD SetupNavigationMainWD;

const WinInitInfo SetupNavigationMainInfo =
    describe(SetupNavigationMainPixels, &SetupNavigationMainWn,
             {.tx = SetupNavigationMainTXi, .rt = SetupNavigationMainRTi, .cl = SetupNavigationMainCLi},
             SetupNavigationMainWidgets);
