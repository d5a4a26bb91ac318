// The static descriptors of the main menu, the goto and delete confirmation,
// the range label and the over-zoom indicator (their frames built at
// start-up), and of the navigation data boxes (created by their open
// operations); the trip page's frame, its descriptor in a file of its own.
#include "frontend/info/fe_infowin.h"
#include "frontend/info/fe_infodesc.h"
#include "frontend/info/wm_instruments.h"

#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;
using fe_infodesc::area;
using fe_infodesc::field;

constexpr int32_t kBorderRaised = 2;
constexpr int32_t kBorderMenu = 3;
constexpr int32_t kNoBorder = 0;

constexpr int32_t kTextSpeed = 63;
constexpr int32_t kTextKnots = 64;
constexpr int32_t kTextEnd = 38;
constexpr int32_t kTextAltitude = 112;
constexpr int32_t kTextGmt = 431;
constexpr int32_t kTextEmpty = 99;
constexpr int32_t kCodeHours = 13;
constexpr int32_t kCodeMinutes = 14;
constexpr int32_t kCodeMetres = 15;
constexpr int32_t kCodeNauticalMiles = 16;

// ---- Main menu: two rows of four items over the top of the chart ----

uint32_t MainMenuPixels[240 * 57 / 2];
const WnInit MainMenuWn = window(0, FE_MAIN_MENU_Y, 240, 57, kBorderMenu, kLight);
const DrawAreaInit MainMenuDAi[] = {area(4, 4, 232, 49, kLight, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> MainMenuWidgets;

// ---- Goto and delete confirmation: two choices ----

uint32_t GotoDelConfPixels[176 * 56 / 2];
const WnInit GotoDelConfWn = window(32, 132, 176, 56, kBorderMenu, kLight);
const DrawAreaInit GotoDelConfDAi[] = {area(3, 3, 170, 50, kLight, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> GotoDelConfWidgets;

// ---- Range label: resized to its text at every update ----

uint32_t RangePixels[46 * 13 / 2 + 1];
const WnInit RangeWn = window(0, 0, 46, 13, kNoBorder, kWhite);
const DrawAreaInit RangeDAi[] = {area(1, 1, 30, 12, kWhite, kBlack)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> RangeWidgets;

// ---- Over-zoom indicator: the depth unit and the zoom state ----

// Rows of an odd width are padded to an even one.
uint32_t OverZoomPixels[16 * 17 / 2];
const WnInit OverZoomWn = window(0, 0, 15, 17, kNoBorder, kWhite);
const LabelInit OverZoomLLi[] = {
    label(0, 1, 15, 6, kCentre, kWhite, kBlack, 0, kTextEmpty),
    label(0, 7, 15, 6, kCentre, kWhite, kBlack, 0, kTextEmpty),
};
Widgets<0, 2, 0, 0, 0, 0, 0, 0, 0, 0> OverZoomWidgets;

// ---- Navigation data boxes along the bottom of the chart ----

uint32_t VmgSogPixels[74 * 58 / 2];
const WnInit VmgSogWn = window(0, 0, 74, 58, kBorderRaised, kLight);
const LabelInit VmgSogLLi[] = {
    label(3, 40, 42, 13, kLeft, kLight, kNavy, 2, kTextSpeed),
    label(47, 40, 24, 13, kLeft, kLight, kNavy, 2, kTextKnots),
};
const UpdFieldInit VmgSogUFi[] = {field(1, 9, 72, 25, kField, 7, WIN_UF_AUTO_DECIMALS, 3, 1)};
Widgets<0, 2, 0, 0, 0, 0, 1, 0, 0, 0> VmgSogWidgets;

uint32_t WindWptPixels[112 * 58 / 2];
const WnInit WindWptWn = window(0, 0, 111, 58, kBorderRaised, kLight);
const LabelInit WindWptTLi[] = {
    label(16, 36, 20, 13, kLeft, kLight, kNavy, 2, kCodeNauticalMiles),
    label(69, 19, 6, 13, kLeft, kLight, kNavy, 2, kCodeHours),
    label(99, 17, 6, 13, kLeft, kLight, kNavy, 2, kCodeMinutes),
};
const DrawAreaInit WindWptDAi[] = {area(68, 36, 40, 18, kLight, kNavy)};
const BitmapInit WindWptBMi[] = {
    {{39, 32, FE_WAYPOINT_PICTURE_WIDTH, FE_WAYPOINT_PICTURE_HEIGHT, kLeft, kLight, kBlack}, FE_WAYPOINT_PICTURE_TABLE,
     FE_WAYPOINT_PICTURE_IMAGE, {0, 0}, 1, kBlack},
};
// The distance from the left edge of its field in a font in which four
// characters fit it, clear of the time to go beside it.
const UpdFieldInit WindWptUFi[] = {
    field(5, 9, 34, 18, kLeft, 3, WIN_UF_AUTO_DECIMALS, 3, 1),
    field(41, 9, 58, 18, kLeft, 5, WIN_UF_DURATION, 5, 0),
};
Widgets<3, 0, 1, 0, 1, 0, 2, 0, 0, 0> WindWptWidgets;

uint32_t WindendPixels[56 * 58 / 2];
const WnInit WindendWn = window(0, 0, 55, 58, kBorderRaised, kLight);
const LabelInit WindendLLi[] = {label(3, 36, 40, 13, kLeft, kLight, kNavy, 2, kTextEnd)};
const UpdFieldInit WindendUFi[] = {field(5, 11, 46, 16, kLeft, 4, WIN_UF_TIME, 5, 0)};
Widgets<0, 1, 0, 0, 0, 0, 1, 0, 0, 0> WindendWidgets;

uint32_t WindAltitPixels[78 * 58 / 2];
const WnInit WindAltitWn = window(0, 0, 78, 58, kBorderRaised, kLight);
const LabelInit WindAltitTLi[] = {label(61, 40, 14, 13, kLeft, kLight, kNavy, 2, kCodeMetres)};
const LabelInit WindAltitLLi[] = {label(6, 40, 54, 13, kLeft, kLight, kNavy, 2, kTextAltitude)};
const UpdFieldInit WindAltitUFi[] = {field(5, 11, 66, 18, kField, 5, WIN_UF_AUTO_DECIMALS, 5, 0)};
Widgets<1, 1, 0, 0, 0, 0, 1, 0, 0, 0> WindAltitWidgets;

uint32_t WindtimePixels[88 * 58 / 2];
const WnInit WindtimeWn = window(0, 0, 88, 58, kBorderRaised, kLight);
const LabelInit WindtimeLLi[] = {label(3, 40, 80, 13, kLeft, kLight, kNavy, 2, kTextGmt)};
const DrawAreaInit WindtimeDAi[] = {area(5, 13, 76, 23, kLight, kNavy)};
Widgets<0, 1, 1, 0, 0, 0, 0, 0, 0, 0> WindtimeWidgets;

} // namespace

WD MainMenuWD;
WD GotoDelConfWD;
WD RangeWD;
WD OverZoomWD;
WD VmgSogWD;
WD WindWptWD;
WD WindendWD;
WD WindAltitWD;
WD WindtimeWD;
WD TripWD;

const WinInitInfo MainMenuInfo = describe(MainMenuPixels, &MainMenuWn, {.da = MainMenuDAi}, MainMenuWidgets);
const WinInitInfo GotoDelConfInfo =
    describe(GotoDelConfPixels, &GotoDelConfWn, {.da = GotoDelConfDAi}, GotoDelConfWidgets);
const WinInitInfo RangeInfo = describe(RangePixels, &RangeWn, {.da = RangeDAi}, RangeWidgets);
const WinInitInfo OverZoomInfo = describe(OverZoomPixels, &OverZoomWn, {.ll = OverZoomLLi}, OverZoomWidgets);
const WinInitInfo VmgSogInfo =
    describe(VmgSogPixels, &VmgSogWn, {.ll = VmgSogLLi, .uf = VmgSogUFi}, VmgSogWidgets);
const WinInitInfo WindWptInfo = describe(WindWptPixels, &WindWptWn,
                                         {.tl = WindWptTLi, .da = WindWptDAi, .bm = WindWptBMi, .uf = WindWptUFi},
                                         WindWptWidgets);
const WinInitInfo WindendInfo =
    describe(WindendPixels, &WindendWn, {.ll = WindendLLi, .uf = WindendUFi}, WindendWidgets);
const WinInitInfo slWindAltitInfo = describe(WindAltitPixels, &WindAltitWn,
                                             {.tl = WindAltitTLi, .ll = WindAltitLLi, .uf = WindAltitUFi},
                                             WindAltitWidgets);
// The altitude strip's altitude box beside the course is the generic set's.
const WinInitInfo WindAltitInfo2 = slWindAltitInfo;
const WinInitInfo WindtimeInfo =
    describe(WindtimePixels, &WindtimeWn, {.ll = WindtimeLLi, .da = WindtimeDAi}, WindtimeWidgets);
