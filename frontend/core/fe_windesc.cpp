// The static descriptors of the front-end core's own windows: the demo
// banner, the fix status bar, the chart-mode choice, the calibration data,
// the cursor coordinates, the time-offset and rotation-range sub-windows,
// the GPS setup list and the backlight popup with its bar marker (the
// start-up warning: fe_warningdesc.cpp).
#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

// ---- Demo banner ----

uint32_t DemoPixels[138 * 18 / 2];
const WnInit DemoWn = window(51, 0, 138, 18, 2, kNavy);
const LabelInit DemoLLi[] = {label(3, 2, 132, 14, kCentre, kNavy, kYellow, 3, 647)};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 0, 0> DemoWidgets;

// ---- Fix status bar ----

uint32_t FixStatusBarPixels[240 * 25 / 2];
const WnInit FixStatusBarWn = window(0, 0, 240, 25, 0, kRed);
const LabelInit FixStatusBarLLi[] = {label(4, 5, 232, 15, kCentre, kRed, kWhite, 4, 99)};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 0, 0> FixStatusBarWidgets;

// ---- Chart-mode choice: "GPS" (mode 1) or "CAR" (mode 2) ----

uint32_t SetChartModePixels[180 * 40 / 2];
const WnInit SetChartModeWn = window(30, 120, 180, 40, 3, kWhite);
const ChoiceListInit SetChartModeCLi[] = {
    {{10, 8, 160, 24, WIN_CL_DEFAULT_ATTRIB, kWhite, kBlack}, font(4), 0, 2, 80, 24, 0, {204, 191},
     {kBlack, kNavy, kYellow}, {0, 0}},
};
Widgets<0, 0, 0, 0, 0, 0, 0, 0, 0, 1> SetChartModeWidgets;

// ---- Calibration data: distance and bearing from the ship to the cursor,
// the limit distance, their units and the chart mode ----

uint32_t CalibDataPixels[240 * 40 / 2];
const WnInit CalibDataWn = window(0, 0, 240, 40, 2, kWhite);
const LabelInit CalibDataTLi[] = {
    label(84, 22, 24, 14, kLeft, kWhite, kBlack, 3, 16),
    label(204, 22, 30, 14, kLeft, kWhite, kBlack, 3, 33),
    label(84, 4, 24, 14, kLeft, kWhite, kBlack, 3, 16),
};
const LabelInit CalibDataLLi[] = {
    label(112, 4, 120, 14, kRight, kWhite, kNavy, 3, 180),
    label(112, 22, 36, 14, kLeft, kWhite, kNavy, 2, 204),
};
const UpdFieldInit CalibDataUFi[] = {
    {{4, 22, 78, 14, kField, kWhite, kBlack}, font(3), WIN_UF_AUTO_DECIMALS, 0, 5, 2},
    {{150, 22, 52, 14, kField, kWhite, kBlack}, font(3), WIN_UF_ANGLE | WIN_UF_ZERO_FILL, 0, 3, 0},
    {{4, 4, 78, 14, kField, kWhite, kBlack}, font(3), WIN_UF_AUTO_DECIMALS, 0, 5, 2},
};
Widgets<3, 2, 0, 0, 0, 0, 3, 0, 0, 0> CalibDataWidgets;

// ---- Cursor latitude and longitude ----

uint32_t LatitudePixels[80 * 16 / 2];
uint32_t LongitudePixels[80 * 16 / 2];
const WnInit LatitudeWn = window(0, 304, 80, 16, 0, kWhite);
const WnInit LongitudeWn = window(160, 304, 80, 16, 0, kWhite);
const UpdFieldInit LatitudeUFi[] = {
    {{0, 1, 80, 14, kCentre, kWhite, kBlack}, font(2), WIN_UF_LATITUDE | WIN_UF_ZERO_FILL, 0, 0, 0},
};
const UpdFieldInit LongitudeUFi[] = {
    {{0, 1, 80, 14, kCentre, kWhite, kBlack}, font(2), WIN_UF_LONGITUDE | WIN_UF_ZERO_FILL, 0, 0, 0},
};
Widgets<0, 0, 0, 0, 0, 0, 1, 0, 0, 0> LatitudeWidgets;
Widgets<0, 0, 0, 0, 0, 0, 1, 0, 0, 0> LongitudeWidgets;

// ---- Local time offset: a time field stepped by half hours ----

uint32_t LocTimePixels[180 * 40 / 2];
const WnInit LocTimeWn = window(30, 109, 180, 40, 3, kWhite);
const LabelInit LocTimeLLi[] = {label(6, 22, 168, 14, kCentre, kWhite, kNavy, 3, 430)};
const TextFieldInit LocTimeTFi[] = {
    {{50, 4, 80, 16, kCentre, kWhite, kBlack}, font(4), 0, WIN_TF_HALF_HOURS, 6, 0, kNavy, kYellow},
};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 1, 0> LocTimeWidgets;

// ---- Rotation range: the range limit and its unit ----

uint32_t SetZoomPixels[180 * 40 / 2];
const WnInit SetZoomWn = window(30, 109, 180, 40, 3, kWhite);
const LabelInit SetZoomTLi[] = {label(120, 4, 40, 16, kLeft, kWhite, kBlack, 4, 16)};
const LabelInit SetZoomLLi[] = {label(6, 22, 168, 14, kCentre, kWhite, kNavy, 3, 205)};
const UpdFieldInit SetZoomUFi[] = {
    {{20, 4, 96, 16, kField, kWhite, kBlack}, font(4), WIN_UF_AUTO_DECIMALS, 0, 6, 5},
};
Widgets<1, 1, 0, 0, 0, 0, 1, 0, 0, 0> SetZoomWidgets;

// ---- GPS setup: on or off ----

uint32_t SetGpsPixels[120 * 30 / 2];
const WnInit SetGpsWn = window(60, 140, 120, 30, 3, kWhite);
const TextListInit SetGpsTXi[] = {
    {{6, 4, 108, 22, 0x01000001u, kWhite, kBlack}, font(4), {0, 0, 0, 0}, 2, 1, 2, 54, 22, 0, 0, 0, {}, {},
     {47, 46}, kBlack, kNavy, kYellow, {}},
};
Widgets<0, 0, 0, 1, 0, 0, 0, 0, 0, 0> SetGpsWidgets;

// ---- Backlight: the level bar and its marker ----

// The popup and its bar reach over the marker's places, 126 + 10 per level
// for the LCD layer's levels 0-9 (screen y 126-220 counted from the bottom).
uint32_t BackLightPixels[118 * 160 / 2];
const WnInit BackLightWn = window(61, 75, 118, 160, 3, kWhite);
const ProgBarInit BackLightPBi[] = {
    {{50, 44, 16, 104, 0x02001800u, kWhite, kNavy}, {0, 0, 0, 0}, 9, 0, 1, kBlack},
};
Widgets<0, 0, 0, 0, 0, 0, 0, 1, 0, 0> BackLightWidgets;

uint32_t BackLightBarPixels[8 * 4 / 2];
const WnInit BackLightBarWn = window(116, 126, 8, 4, 0, kRed);

} // namespace

WD DemoWD;
WD FixStatusBarWD;
WD SetChartModeWD;
WD CalibDataWD;
WD LatitudeWD;
WD LongitudeWD;
WD LocTimeWD;
WD SetZoomWD;
WD SetGpsWD;
WD BackLightWD;
WD BackLightBarWD;

const WinInitInfo DemoInfo = describe(DemoPixels, &DemoWn, {.ll = DemoLLi}, DemoWidgets);
const WinInitInfo FixStatusBarInfo =
    describe(FixStatusBarPixels, &FixStatusBarWn, {.ll = FixStatusBarLLi}, FixStatusBarWidgets);
const WinInitInfo SetChartModeInfo =
    describe(SetChartModePixels, &SetChartModeWn, {.cl = SetChartModeCLi}, SetChartModeWidgets);
const WinInitInfo CalibDataInfo = describe(CalibDataPixels, &CalibDataWn,
                                           {.tl = CalibDataTLi, .ll = CalibDataLLi, .uf = CalibDataUFi},
                                           CalibDataWidgets);
const WinInitInfo LatitudeInfo = describe(LatitudePixels, &LatitudeWn, {.uf = LatitudeUFi}, LatitudeWidgets);
const WinInitInfo LongitudeInfo = describe(LongitudePixels, &LongitudeWn, {.uf = LongitudeUFi}, LongitudeWidgets);
const WinInitInfo LocTimeInfo = describe(LocTimePixels, &LocTimeWn, {.ll = LocTimeLLi, .tf = LocTimeTFi}, LocTimeWidgets);
const WinInitInfo SetZoomInfo =
    describe(SetZoomPixels, &SetZoomWn, {.tl = SetZoomTLi, .ll = SetZoomLLi, .uf = SetZoomUFi}, SetZoomWidgets);
const WinInitInfo SetGpsInfo = describe(SetGpsPixels, &SetGpsWn, {.tx = SetGpsTXi}, SetGpsWidgets);
const WinInitInfo BackLightInfo = describe(BackLightPixels, &BackLightWn, {.pb = BackLightPBi}, BackLightWidgets);
const WinInitInfo BackLightBarInfo = WinInitInfo{{}, BackLightBarPixels, &BackLightBarWn, {}, {}, {}};
