// The static descriptors of the instrument pages: the altitude strip's
// course and altitude boxes, the barometer, the compass calibration, and
// the set-altitude window with its help bar. The compass page's own are in
// wm_compassdesc.cpp.
#include "frontend/info/fe_compasscalib.h"
#include "frontend/info/fe_setaltitude.h"
#include "frontend/info/fe_setupdesc.h"
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_instruments_internal.h"

namespace {

using namespace fe_setupdesc;

// Lays out the instrument pages' windows as static data and gives each a descriptor to be opened
// from. A window has a pixel buffer, a frame record, arrays of labels, areas, fields and the like,
// and a Widgets object, which describe joins into one WinInitInfo. Drawing code addresses widgets
// by their place in these arrays, so reordering entries changes what it reaches. The set-altitude
// text field is the exception to fixed data: altitudeFieldInit hands it out to be rewritten for
// the distance unit.
constexpr int32_t kTextAltit = 649;
constexpr int32_t kTextCourse = 413;
constexpr int32_t kTextMagnetic = 32;
constexpr int32_t kTextMbar = 342;
constexpr int32_t kTextForecast = 656;
constexpr int32_t kTextBarometer = 657;
constexpr int32_t kTextCalibration = 557;
constexpr int32_t kTextAltitude = 112;
// The kCode numbers go into text labels (tl), the kText numbers into language labels (ll).
constexpr int32_t kCodeMetres = 15;
constexpr int32_t kCodeExit = 38;

constexpr UpdFieldInit number(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontIndex, int32_t format,
                              int32_t length)
{
    return {{x, y, width, height, kField, kLight, kBlack}, font(fontIndex), format, 0, length, 0};
}

// ---- The altitude strip: the altitude beside the waypoint box, the course ----

uint32_t WindAltitShortPixels[56 * 58 / 2];
// The buffer above counts 56 pixels a row for the window's 55, an even number, so that a row fills
// 28 whole words of two pixels.
const WnInit WindAltitShortWn = window(0, 0, 55, 58, kBorderRaised, kLight);
const LabelInit WindAltitShortTLi[] = {label(40, 40, 12, 13, kLeft, kLight, kNavy, 2, kCodeMetres)};
const LabelInit WindAltitShortLLi[] = {label(3, 40, 36, 13, kLeft, kLight, kNavy, 2, kTextAltit)};
const UpdFieldInit WindAltitShortUFi[] = {number(3, 11, 49, 18, 4, WIN_UF_AUTO_DECIMALS, 5)};
// The counts equal the lengths of the arrays given to describe: text labels first, language labels
// second, draw areas third, bitmaps fifth, rectangles sixth, update fields seventh, text fields
// ninth. Adding an entry to an array means raising its count here.
Widgets<1, 1, 0, 0, 0, 0, 1, 0, 0, 0> WindAltitShortWidgets;

uint32_t WindcorsPixels[78 * 58 / 2];
const WnInit WindcorsWn = window(0, 0, 78, 58, kBorderRaised, kLight);
const LabelInit WindcorsLLi[] = {
    label(3, 44, 72, 11, kLeft, kLight, kNavy, 2, kTextCourse),
    label(3, 32, 72, 11, kLeft, kLight, kNavy, 2, kTextMagnetic),
};
// Ends at y 30, below the labels' start at 32, and leaves one pixel on either side: 1 + 76 + 1 =
// 78.
const UpdFieldInit WindcorsUFi[] = {number(1, 5, 76, 25, 7, WIN_UF_ANGLE_2, 3)};
Widgets<0, 2, 0, 0, 0, 0, 1, 0, 0, 0> WindcorsWidgets;

// ---- Barometer: the graph over the pressure and the forecast ----

uint32_t BarometerPixels[240 * 320 / 2];
const WnInit BarometerWn = window(0, 0, 240, 320, kNoBorder, kLight);
const LabelInit BarometerLLi[] = {
    label(8, 56, 104, 15, kLeft, kLight, kNavy, 4, kTextMbar),
    label(126, 56, 108, 15, kLeft, kLight, kNavy, 4, kTextForecast),
    label(3, 290, 230, 20, kCentre, kLight, kNavy, 5, kTextBarometer),
};
// The order matters: the pressure graph is drawn in area 1, the second entry.
const DrawAreaInit BarometerDAi[] = {area(123, 5, 114, 45, kLight), area(5, 74, 230, 204, kWhite, kBlack)};
const UpdFieldInit BarometerUFi[] = {number(5, 13, 110, 41, 6, WIN_UF_INTEGER, 4)};
// One pixel outside the graph's area on every side: 5 - 1 = 4, 74 - 1 = 73, 230 + 2 = 232, 204 + 2
// = 206.
const RectangleInit BarometerRTi[] = {frameRect(4, 73, 232, 206, kWhite)};
Widgets<0, 3, 2, 0, 0, 1, 1, 0, 0, 0> BarometerWidgets;

// ---- Compass calibration: the title, the picture with the LED, the steps ----

uint32_t CompassCalibPixels[240 * 320 / 2];
const WnInit CompassCalibWn = window(0, 0, 240, 320, kNoBorder, kLight);
const LabelInit CompassCalibLLi[] = {label(10, 290, 220, 20, kCentre, kLight, kNavy, 5, kTextCalibration)};
// The first area ends at 160 + 130 = 290, exactly where the title label begins.
const DrawAreaInit CompassCalibDAi[] = {area(10, 160, 220, 130, kLight), area(7, 10, 226, 130, kWhite)};
Widgets<0, 1, 2, 0, 0, 0, 0, 0, 0, 0> CompassCalibWidgets;

// ---- Set altitude: the field re-made at every opening, and its help bar ----

uint32_t SetAltitudePixels[150 * 50 / 2];
const WnInit SetAltitudeWn = window(45, 150, 150, 50, kBorderMenu, kLight);
const LabelInit SetAltitudeTLi[] = {label(102, 6, 24, 15, kLeft, kLight, kNavy, 4, kCodeMetres)};
const LabelInit SetAltitudeLLi[] = {label(34, 30, 90, 15, kLeft, kLight, kNavy, 4, kTextAltitude)};
// Has to enclose both layouts of the field, which share their right edge: 35 + 60 in feet and 40 +
// 55 in metres both end at 95, inside the frame's 98.
const RectangleInit SetAltitudeRTi[] = {frameRect(30, 4, 68, 26, kWhite)};
// Font 4: five digit cells (9 pixels and 3 between) fill the 60 pixels.
TextFieldInit SetAltitudeTFi[] = {
    {{wm_instruments::kAltitudeFieldXFeet, 6, wm_instruments::kAltitudeFieldWidthFeet, 18, kCentre, kWhite, kBlack},
     font(4),
     0,
     WIN_TF_INTEGER,
     wm_instruments::kAltitudeDigitsFeet,
     0,
     kNavy,
     kYellow}};
Widgets<1, 1, 0, 0, 0, 1, 0, 0, 1, 0> SetAltitudeWidgets;

uint32_t SetAltitudeHelpPixels[150 * 35 / 2];
// Shares x and width with the set-altitude window and ends where that begins, 115 + 35 = 150;
// moving one means moving the other.
const WnInit SetAltitudeHelpWn = window(45, 115, 150, 35, kBorderRaised, kLight);
const LabelInit SetAltitudeHelpTLi[] = {
    label(2, 3, 37, 13, kCentre, kLight, kNavy, 2, kCodeExit),
    label(101, 19, 47, 13, kCentre, kLight, kBlack, 2, kCodeEnter),
};
const LabelInit SetAltitudeHelpLLi[] = {hint(41, 3, 58, kTextSelect), hint(101, 3, 47, kTextConfirm)};
// The lines at x 40 and 100 part the bar into three columns, and the labels and hints are sized to
// stop short of them: 2 + 37 = 39 and 41 + 58 = 99.
const RectangleInit SetAltitudeHelpRTi[] = {line(40, 2, 1, 31), line(100, 2, 1, 31)};
// Only the first two columns have a key picture; the third names its key by the second text label.
const BitmapInit SetAltitudeHelpBMi[] = {pageKey(7, 18), setupKey(57, 18, FE_SETUP_KEY_LEFT_RIGHT)};
Widgets<2, 2, 0, 0, 2, 2, 0, 0, 0, 0> SetAltitudeHelpWidgets;

} // namespace

WD WindcorsWD;
WD BarometerWD;
WD CompassCalibWD;
WD SetAltitudeWD;
WD SetAltitudeHelpWD;

const WinInitInfo WindAltitInfo = describe(WindAltitShortPixels, &WindAltitShortWn,
                                           {.tl = WindAltitShortTLi, .ll = WindAltitShortLLi, .uf = WindAltitShortUFi},
                                           WindAltitShortWidgets);
// A const object at namespace scope is local to its source by default; the extern declaration in
// wm_instruments.h is what lets other sources link to this one.
const WinInitInfo WindcorsInfo =
    describe(WindcorsPixels, &WindcorsWn, {.ll = WindcorsLLi, .uf = WindcorsUFi}, WindcorsWidgets);
const WinInitInfo BarometerWinInfo =
    describe(BarometerPixels, &BarometerWn,
             {.ll = BarometerLLi, .da = BarometerDAi, .rt = BarometerRTi, .uf = BarometerUFi}, BarometerWidgets);
const WinInitInfo CompassCalibInfo =
    describe(CompassCalibPixels, &CompassCalibWn, {.ll = CompassCalibLLi, .da = CompassCalibDAi}, CompassCalibWidgets);
WinInitInfo SetAltitudeWinInitInfo =
    describe(SetAltitudePixels, &SetAltitudeWn,
             {.tl = SetAltitudeTLi, .ll = SetAltitudeLLi, .rt = SetAltitudeRTi, .tf = SetAltitudeTFi},
             SetAltitudeWidgets);
// Designated initializers must follow the member order of the struct, so a new array goes in at
// its place, not simply at the end.
const WinInitInfo SetAltitudeHelpInfo = describe(
    SetAltitudeHelpPixels, &SetAltitudeHelpWn,
    {.tl = SetAltitudeHelpTLi, .ll = SetAltitudeHelpLLi, .bm = SetAltitudeHelpBMi, .rt = SetAltitudeHelpRTi},
    SetAltitudeHelpWidgets);

// Returns the record itself, not a copy, so values written for one opening remain until
// overwritten. It starts with the feet layout; metres need x, width and digits all replaced, 40,
// 55 and 4 for 35, 60 and 5.
TextFieldInit& wm_instruments::altitudeFieldInit() { return SetAltitudeTFi[0]; }

// The window must not be null. Any state but the two shown ones returns success without a close
// call, so callers need not check first.
KtxStatus wm_instruments::hide(WD* window)
{
    const int32_t state = window->windowControl.state;
    return state == WST_SHOWN || state == WST_SHOWN_GC ? fe_WD_CloseWin(window, -1, -1) : KTX_SUCCESS;
}
