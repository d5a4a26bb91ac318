// The marine descriptor of the navigation page: calibration on or off and
// the anchor-alarm radius.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextCalibration = 180;
constexpr int32_t kTextAnchorAlarm = 437;

// 5520 words, two pixels in each, for the 240 by 46 window below.
uint32_t SetupNavigationMainPixels[240 * 46 / 2];
const WnInit SetupNavigationMainWn = window(0, 217, 240, 46, kBorderRaised, kLight);
const LabelInit SetupNavigationMainTLi[] = {label(219, 6, 10, 17, kCentre, kLight, kNavy, 4, kCodeMore)};
// This is draw area 0, the kAnchorArea into which the open and move code prints the radius list;
// an area put before it would take that index. Its height of 17 is the list's item height.
const DrawAreaInit SetupNavigationMainDAi[] = {area(127, 6, 90, 17, kWhite)};
const TextListInit SetupNavigationMainTXi[] = {rowList(5, 5, 120, 18, {kTextCalibration, kTextAnchorAlarm})};
const RectangleInit SetupNavigationMainRTi[] = {frameRect(3, 3, 234, 40, kLight)};
// Two rows but one choice: it belongs to calibration, the upper row, at 5 + 18 = 23. The anchor
// row shows its value in the draw area.
const ChoiceListInit SetupNavigationMainCLi[] = {choice(154, 23, 74, 16)};
Widgets<1, 0, 1, 1, 0, 1, 0, 0, 0, 1> SetupNavigationMainWidgets;

} // namespace

WD SetupNavigationMainWD;

const WinInitInfo SetupNavigationMainInfo =
    describe(SetupNavigationMainPixels, &SetupNavigationMainWn,
             {.tl = SetupNavigationMainTLi, .da = SetupNavigationMainDAi, .tx = SetupNavigationMainTXi,
              .rt = SetupNavigationMainRTi, .cl = SetupNavigationMainCLi},
             SetupNavigationMainWidgets);
