// The static descriptors of the window layout page and of its picture.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextSatellite = 456;
constexpr int32_t kTextTripWindow = 484;
constexpr int32_t kText3DWindow = 529;

// Two pixels share each 32-bit word, so 240 by 64 pixels take 7680 words. The size has to follow
// the window's on the next line.
uint32_t SetupWindowsMainPixels[240 * 64 / 2];
const WnInit SetupWindowsMainWn = window(0, 199, 240, 64, kBorderRaised, kLight);
const TextListInit SetupWindowsMainTXi[] = {
    rowList(5, 5, 155, 18, {kTextSatellite, kTextTripWindow, kText3DWindow})};
const RectangleInit SetupWindowsMainRTi[] = {frameRect(3, 3, 234, 58, kLight)};
// One choice for each text of the row list, in steps of 18 (42, 24, 6) to match the 18 given to
// rowList. A new row needs a text, a choice and a higher count below.
const ChoiceListInit SetupWindowsMainCLi[] = {choice(165, 42, 64, 16), choice(165, 24, 64, 16),
                                              choice(165, 6, 64, 16)};
// The counts match the arrays given to describe: one text list, one rectangle, three choice lists.
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 3> SetupWindowsMainWidgets;

uint32_t SetupWindowsBmpPixels[72 * 96 / 2];
const WnInit SetupWindowsBmpWn = window(0, 71, 72, 96, kBorderMenu, kLight);
const DrawAreaInit SetupWindowsBmpDAi[] = {area(0, 0, 72, 96, kLight)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> SetupWindowsBmpWidgets;

} // namespace

// Outside the unnamed namespace because the page's open and move functions use the main window.
WD SetupWindowsMainWD, SetupWindowsBmpWD;

const WinInitInfo SetupWindowsMainInfo =
    describe(SetupWindowsMainPixels, &SetupWindowsMainWn,
             {.tx = SetupWindowsMainTXi, .rt = SetupWindowsMainRTi, .cl = SetupWindowsMainCLi},
             SetupWindowsMainWidgets);
const WinInitInfo SetupWindowsBmpInfo =
    describe(SetupWindowsBmpPixels, &SetupWindowsBmpWn, {.da = SetupWindowsBmpDAi}, SetupWindowsBmpWidgets);
