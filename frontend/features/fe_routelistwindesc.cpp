// The static descriptors of the route windows below the route menu: the
// legs list's help strip, the saved routes, the save window and its help strip, and the speed and fuel
// windows with their help strip.
#include "frontend/features/fe_routewin.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

// Two separate number ranges are in play: the kText values appear only in the LLi tables and the
// kCode values only in the TLi tables. A number moved from one kind of table to the other would be
// looked up in the wrong range, so a label changes table together with its constant.
constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
constexpr int32_t kTextSpeed = 63;
constexpr int32_t kTextKnots = 64;
constexpr int32_t kTextFuelPerHour = 120;
constexpr int32_t kCodeEnter = 5;
constexpr int32_t kCodeEnt = 60;
constexpr int32_t kCodeSlash = 28;
constexpr int32_t kCodeDelete = 42;
constexpr int32_t kCodeGotoWp = 62;
constexpr int32_t kCodeMove = 37;
constexpr int32_t kCodeLitresPerHour = 48;

// ---- Its help strip: EXIT (PAGE), GOTO WP / DELETE (ENT), SELECT ----

uint32_t RouteCurrentHelpPixels[240 * 32 / 2];
// The width and height here must agree with the pixel array above. It holds 240 * 32 / 2 = 3840
// words of 32 bits, which is two pixels to a word.
const WnInit RouteCurrentHelpWn = window(0, 0, 240, 32, 2, kLight);
// The last three labels form one phrase around the slash. They meet without a gap, 64 + 58 = 122,
// 122 + 10 = 132 and 132 + 50 = 182, where SELECT begins. Right, centre and left alignment keep
// both words close to the slash, so a change to one width moves its neighbours.
const LabelInit RouteCurrentHelpTLi[] = {
    label(90, 2, 60, 12, kCentre, kLight, kBlack, 2, kCodeEnt),
    label(64, 17, 58, 13, kRight, kLight, kNavy, 2, kCodeGotoWp),
    label(122, 17, 10, 13, kCentre, kLight, kNavy, 2, kCodeSlash),
    label(132, 17, 50, 13, kLeft, kLight, kNavy, 2, kCodeDelete),
};
const LabelInit RouteCurrentHelpLLi[] = {
    label(2, 17, 60, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(182, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit RouteCurrentHelpBMi[] = {pageKey(19, 1, kLight)};
// The counts follow the tables given to describe() below: the first is for tl, the second ll, the
// third da, the fifth bm, the sixth rt and the ninth tf. Adding a row to a table means raising its
// count here.
Widgets<4, 2, 0, 0, 1, 0, 0, 0, 0, 0> RouteCurrentHelpWidgets;

// ---- Saved routes: up to twelve rows of 18 pixels ----

uint32_t RouteOldListPixels[240 * 231 / 2];
// This starts at y = 32, right under a strip 32 pixels high, and reaches down to y = 263.
const WnInit RouteOldListWn = window(0, 32, 240, 231, 2, kWhite);
// Twelve rows of 18 pixels take 216 of the 217 pixels of height, so a higher row or a thirteenth
// one no longer fits.
const DrawAreaInit RouteOldListDAi[] = {area(6, 7, 226, 217, kWhite)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> RouteOldListWidgets;

// ---- Save: the name in a frame, and its help strip ----

uint32_t RouteSavePixels[(175 + 1) / 2 * 50];
// The width is odd, so the pixel array rounds each row up to whole words: (175 + 1) / 2 = 88
// words, times 50 rows is 4400. Halving the plain area would give 4375 and come out short.
const WnInit RouteSaveWn = window(32, 135, 175, 50, 2, kWhite);
const RectangleInit RouteSaveRTi[] = {
    frame(35, 12, 104, 26),
};
// The field lies 4 pixels inside the frame on each side: 35 + 4 = 39 and 12 + 4 = 16, with 104 - 8
// = 96 and 26 - 8 = 18. Move or resize the two together.
const TextFieldInit RouteSaveTFi[] = {
    {{39, 16, 96, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_NAME, 8, 0, kNavy, kYellow},
};
Widgets<0, 0, 0, 0, 0, 1, 0, 0, 1, 0> RouteSaveWidgets;

uint32_t RouteSaveHelpPixels[(175 + 1) / 2 * 32];
// The strip ends at 103 + 32 = 135, the top edge of the save window, so the two look like one box.
const WnInit RouteSaveHelpWn = window(32, 103, 175, 32, 2, kLight);
const LabelInit RouteSaveHelpTLi[] = {
    label(62, 2, 52, 12, kCentre, kLight, kBlack, 2, kCodeEnter),
    label(118, 2, 52, 12, kCentre, kLight, kBlack, 2, kCodeMove),
};
const LabelInit RouteSaveHelpLLi[] = {
    label(4, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(60, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(116, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit RouteSaveHelpBMi[] = {pageKey(18, 1, kLight)};
Widgets<2, 3, 0, 0, 1, 0, 0, 0, 0, 0> RouteSaveHelpWidgets;

// ---- Speed and fuel: a label, a number of five places and its unit ----

uint32_t RouteSpeedPixels[166 * 36 / 2];
// The speed and fuel windows cover the same rectangle, which lets one help strip serve both.
const WnInit RouteSpeedWn = window(45, 110, 166, 36, 2, kWhite);
const LabelInit RouteSpeedLLi[] = {
    label(4, 9, 52, 18, kLeft, kWhite, kNavy, 4, kTextSpeed),
    label(124, 9, 38, 18, kLeft, kWhite, kNavy, 4, kTextKnots),
};
const TextFieldInit RouteSpeedTFi[] = {
    {{56, 9, 66, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_DECIMAL, 5, 1, kNavy, kYellow},
};
Widgets<0, 2, 0, 0, 0, 0, 0, 0, 1, 0> RouteSpeedWidgets;

uint32_t RouteFuelPixels[166 * 36 / 2];
const WnInit RouteFuelWn = window(45, 110, 166, 36, 2, kWhite);
const LabelInit RouteFuelLLi[] = {label(4, 9, 52, 18, kLeft, kWhite, kNavy, 3, kTextFuelPerHour)};
// The unit sits in the TLi table because its number is a kCode one. That is why the fuel window
// counts one label of each kind where the speed window counts two in ll.
const LabelInit RouteFuelTLi[] = {label(124, 9, 38, 18, kLeft, kWhite, kNavy, 4, kCodeLitresPerHour)};
const TextFieldInit RouteFuelTFi[] = {
    {{56, 9, 66, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_DECIMAL, 5, 1, kNavy, kYellow},
};
Widgets<1, 1, 0, 0, 0, 0, 0, 0, 1, 0> RouteFuelWidgets;

uint32_t RouteSpeedFuelHelpPixels[166 * 32 / 2];
// The strip ends at y = 107, three pixels above the windows it belongs to.
const WnInit RouteSpeedFuelHelpWn = window(45, 75, 166, 32, 2, kLight);
const LabelInit RouteSpeedFuelHelpTLi[] = {label(56, 2, 54, 12, kCentre, kLight, kBlack, 2, kCodeEnter)};
const LabelInit RouteSpeedFuelHelpLLi[] = {
    label(2, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(56, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(110, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit RouteSpeedFuelHelpBMi[] = {pageKey(16, 1, kLight)};
Widgets<1, 3, 0, 0, 1, 0, 0, 0, 0, 0> RouteSpeedFuelHelpWidgets;

} // namespace

WD RouteCurrentHelpWD, RouteOldListWD, RouteSaveWD, RouteSaveHelpWD,
    RouteSpeedWD, RouteFuelWD, RouteSpeedFuelHelpWD;

// Table kinds that are not named stay at their defaults. Designated initialisers must keep the
// order in which the members are declared, so a new table cannot be put at just any place in the
// braces.
const WinInitInfo RouteCurrentHelpInfo =
    describe(RouteCurrentHelpPixels, &RouteCurrentHelpWn,
             {.tl = RouteCurrentHelpTLi, .ll = RouteCurrentHelpLLi, .bm = RouteCurrentHelpBMi},
             RouteCurrentHelpWidgets);
const WinInitInfo RouteOldListInfo =
    describe(RouteOldListPixels, &RouteOldListWn, {.da = RouteOldListDAi}, RouteOldListWidgets);
const WinInitInfo RouteSaveInfo =
    describe(RouteSavePixels, &RouteSaveWn, {.rt = RouteSaveRTi, .tf = RouteSaveTFi}, RouteSaveWidgets);
const WinInitInfo RouteSaveHelpInfo =
    describe(RouteSaveHelpPixels, &RouteSaveHelpWn,
             {.tl = RouteSaveHelpTLi, .ll = RouteSaveHelpLLi, .bm = RouteSaveHelpBMi}, RouteSaveHelpWidgets);
const WinInitInfo RouteSpeedInfo =
    describe(RouteSpeedPixels, &RouteSpeedWn, {.ll = RouteSpeedLLi, .tf = RouteSpeedTFi}, RouteSpeedWidgets);
const WinInitInfo RouteFuelInfo = describe(RouteFuelPixels, &RouteFuelWn,
                                           {.tl = RouteFuelTLi, .ll = RouteFuelLLi, .tf = RouteFuelTFi},
                                           RouteFuelWidgets);
const WinInitInfo RouteSpeedFuelHelpInfo =
    describe(RouteSpeedFuelHelpPixels, &RouteSpeedFuelHelpWn,
             {.tl = RouteSpeedFuelHelpTLi, .ll = RouteSpeedFuelHelpLLi, .bm = RouteSpeedFuelHelpBMi},
             RouteSpeedFuelHelpWidgets);
