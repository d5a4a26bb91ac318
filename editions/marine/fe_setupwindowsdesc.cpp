// The marine descriptors of the window layout page (six windows) and of its
// picture.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Static tables for two windows: a framed page that pairs six captions with six choice boxes, and
// a separate picture area below it, each tied by describe() to its pixel buffer, geometry and
// widget storage.
constexpr int32_t kTextSatellite = 456;
// By the row order of the marine windowLayout(), this caption belongs to PC_POSITION_WINDOW and
// the next one to PC_GENERAL_INFO_WINDOW.
constexpr int32_t kTextGeneralInfo = 457;
constexpr int32_t kTextTideInfo = 458;
constexpr int32_t kTextRunway = 459;
constexpr int32_t kTextTripWindow = 484;
constexpr int32_t kText3DWindow = 529;

uint32_t SetupWindowsMainPixels[240 * 118 / 2];
const WnInit SetupWindowsMainWn = window(0, 145, 240, 118, kBorderRaised, kLight);
const TextListInit SetupWindowsMainTXi[] = {rowList(
    5, 5, 155, 18, {kTextSatellite, kTextGeneralInfo, kTextTideInfo, kTextRunway, kTextTripWindow, kText3DWindow})};
const RectangleInit SetupWindowsMainRTi[] = {frameRect(3, 3, 234, 112, kLight)};
// Top row first, at y = 96 - 18 * i, so the sixth box lies at 6; the step has to equal the text
// list's row height of 18.
const ChoiceListInit SetupWindowsMainCLi[] = {choice(165, 96, 64, 16), choice(165, 78, 64, 16),
                                              choice(165, 60, 64, 16), choice(165, 42, 64, 16),
                                              choice(165, 24, 64, 16), choice(165, 6, 64, 16)};
// The fourth, sixth and tenth counts match the text, rectangle and choice tables.
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 6> SetupWindowsMainWidgets;

uint32_t SetupWindowsBmpPixels[72 * 96 / 2];
const WnInit SetupWindowsBmpWn = window(0, 17, 72, 96, kBorderMenu, kLight);
const DrawAreaInit SetupWindowsBmpDAi[] = {area(0, 0, 72, 96, kLight)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> SetupWindowsBmpWidgets;

} // namespace

WD SetupWindowsMainWD, SetupWindowsBmpWD;

const WinInitInfo SetupWindowsMainInfo =
    describe(SetupWindowsMainPixels, &SetupWindowsMainWn,
             {.tx = SetupWindowsMainTXi, .rt = SetupWindowsMainRTi, .cl = SetupWindowsMainCLi},
             SetupWindowsMainWidgets);
const WinInitInfo SetupWindowsBmpInfo =
    describe(SetupWindowsBmpPixels, &SetupWindowsBmpWn, {.da = SetupWindowsBmpDAi}, SetupWindowsBmpWidgets);
