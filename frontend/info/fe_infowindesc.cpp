// The static descriptors of the main menu, the goto and delete confirmation,
// the range label and the over-zoom indicator (their frames built at
// start-up), and of the navigation data boxes and the trip page (created by
// their open operations).
#include "frontend/info/fe_infowin.h"
#include "frontend/info/wm_instruments.h"

#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kBorderRaised = 2;
constexpr int32_t kBorderMenu = 3;
constexpr int32_t kNoBorder = 0;

constexpr int32_t kTextSpeed = 63;
constexpr int32_t kTextKnots = 64;
constexpr int32_t kTextEnd = 38;
constexpr int32_t kTextAltitude = 112;
constexpr int32_t kTextGmt = 431;
constexpr int32_t kTextTripData = 636;
constexpr int32_t kTextDistance = 733;
constexpr int32_t kTextTravelTime = 734;
constexpr int32_t kTextSpeedAverage = 692;
constexpr int32_t kTextSpeedMaximum = 691;
constexpr int32_t kTextElevationMaximum = 689;
constexpr int32_t kTextElevationMinimum = 690;
constexpr int32_t kTextResetTrip = 658;
constexpr int32_t kTextEmpty = 99;
constexpr int32_t kCodeHours = 13;
constexpr int32_t kCodeMinutes = 14;
constexpr int32_t kCodeMetres = 15;
constexpr int32_t kCodeNauticalMiles = 16;
constexpr int32_t kCodeKnots = 19;

constexpr uint32_t kBoxed = kField | WGL_BORDER_OUTLINE;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    return {{x, y, width, height, kLeft, background, ink}, background, background, background, background,
            background, ink};
}

constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes, int32_t fontIndex,
                             int32_t format, int32_t length, int32_t decimals)
{
    return {{x, y, width, height, attributes, kLight, kBlack}, font(fontIndex), format, 0, length, decimals};
}

constexpr RectangleInit rule(int32_t y)
{
    return {{0, y, FE_SCREEN_WIDTH, 1, kLeft, kGrey, kGrey}, 0, {0, 0}, 0, 0, {0, 0}, 0, kGrey, kGrey, kGrey, kGrey};
}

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
const UpdFieldInit WindWptUFi[] = {
    field(5, 9, 34, 18, kField, 5, WIN_UF_AUTO_DECIMALS, 3, 1),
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

// ---- Trip page ----

uint32_t TripPixels[240 * 320 / 2];
const WnInit TripWn = window(0, 0, 240, 320, kNoBorder, kLight);
const LabelInit TripTLi[] = {
    label(164, 203, 8, 13, kLeft, kLight, kNavy, 2, kCodeHours),
    label(197, 203, 8, 13, kLeft, kLight, kNavy, 2, kCodeMinutes),
    label(199, 156, 36, 13, kLeft, kLight, kNavy, 2, kCodeKnots),
    label(199, 122, 36, 13, kLeft, kLight, kNavy, 2, kCodeKnots),
    label(199, 235, 36, 13, kLeft, kLight, kNavy, 2, kCodeNauticalMiles),
    label(199, 82, 36, 13, kLeft, kLight, kNavy, 2, kCodeMetres),
    label(199, 47, 36, 13, kLeft, kLight, kNavy, 2, kCodeMetres),
};
const LabelInit TripLLi[] = {
    label(3, 292, 234, 20, kLeft, kLight, kNavy, 5, kTextTripData),
    label(10, 235, 120, 15, kLeft, kLight, kNavy, 4, kTextDistance),
    label(10, 198, 120, 15, kLeft, kLight, kNavy, 4, kTextTravelTime),
    label(10, 158, 120, 15, kLeft, kLight, kNavy, 4, kTextSpeedAverage),
    label(10, 124, 120, 15, kLeft, kLight, kNavy, 4, kTextSpeedMaximum),
    label(10, 84, 120, 15, kLeft, kLight, kNavy, 4, kTextElevationMaximum),
    label(10, 49, 120, 15, kLeft, kLight, kNavy, 4, kTextElevationMinimum),
    label(10, 8, 220, 15, kLeft, kLight, kNavy, 4, kTextResetTrip),
};
const DrawAreaInit TripDAi[] = {area(6, 268, 228, 17, kLight, kBlack)};
const RectangleInit TripRTi[] = {rule(290), rule(185), rule(110)};
const UpdFieldInit TripUFi[] = {
    field(135, 78, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 0),
    field(135, 43, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 0),
    field(143, 194, 55, 22, kBoxed, 5, WIN_UF_DURATION, 5, 0),
    field(135, 231, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 2),
    field(135, 152, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 1),
    field(135, 118, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 1),
};
Widgets<7, 8, 1, 0, 0, 3, 6, 0, 0, 0> TripWidgets;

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
const WinInitInfo TripInfo = describe(TripPixels, &TripWn,
                                      {.tl = TripTLi, .ll = TripLLi, .da = TripDAi, .rt = TripRTi, .uf = TripUFi},
                                      TripWidgets);
