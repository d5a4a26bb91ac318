// The descriptors of the goto-nearest windows: the service column (its
// geometry set at chart load for the number of services), the label with
// the highlighted service's name, the result window with the place's name,
// distance and time to go, its key help, the one-line message window, the
// other-services list and its scroll bar.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
constexpr int32_t kCodeNM = 16;
constexpr int32_t kCodeHours = 14;
constexpr int32_t kCodeMinutes = 34;
constexpr int32_t kTextNoServices = 140;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    return DrawAreaInit{{x, y, width, height, 0x01000001u, background, ink}, background, background, background,
                        background, background, ink};
}

// ---- The service column: one 35-pixel cell a service, four visible with
// a scroll bar beside them ----

uint32_t GotoNearMenuPixels[(fe_gn::kColumnWideWidth + 1) / 2 * fe_gn::kColumnScrolledHeight];  // rows of whole words
WnInit GotoNearMenuWn = window(0, 0, fe_gn::kColumnWidth, fe_gn::kColumnScrolledHeight, 2, kLight);
DrawAreaInit GotoNearMenuDAi[] = {area(5, 5, fe_gn::kColumnAreaWidth, fe_gn::kColumnAreaHeight, kLight, kBlack)};
// Its height follows the edition's rows (fe_gn::createColumn).
ScrollParts GotoNearMenuBar = scrollParts(46, 5, fe_gn::kColumnAreaHeight);
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> GotoNearMenuWidgets;
Widgets<0, 0, 1, 0, 2, 4, 0, 0, 0, 0> GotoNearMenuScrolledWidgets;

// ---- The label beside the highlighted service ----

uint32_t LabGotoNearPixels[140 * 30 / 2];
const WnInit LabGotoNearWn = window(100, 140, 140, 30, 2, kWhite);
const DrawAreaInit LabGotoNearDAi[] = {area(3, 3, 134, 24, kWhite, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> LabGotoNearWidgets;

// ---- The result window: the place's name, its distance and time to go ----

uint32_t GotoNearObjPixels[240 * 74 / 2];
const WnInit GotoNearObjWn = window(0, 32, 240, 74, 2, kWhite);
const LabelInit GotoNearObjTLi[] = {
    label(196, 10, 12, 14, kLeft, kWhite, kBlack, 3, kCodeHours),
    label(222, 10, 12, 14, kLeft, kWhite, kBlack, 3, kCodeMinutes),
    label(104, 8, 30, 15, kLeft, kWhite, kBlack, 4, kCodeNM),
};
const DrawAreaInit GotoNearObjDAi[] = {area(4, 40, 232, 28, kWhite, kNavy)};
const UpdFieldInit GotoNearObjUFi[] = {
    {{4, 6, 96, 18, kField, kWhite, kBlack}, font(5), WIN_UF_AUTO_DECIMALS, 0, 5, 2},
    {{140, 6, 56, 18, kLeft, kWhite, kBlack}, font(5), WIN_UF_DURATION, 0, 5, 0},
};
Widgets<3, 0, 1, 0, 0, 0, 2, 0, 0, 0> GotoNearObjWidgets;

// ---- Its key help ----

uint32_t GNHelpObjPixels[240 * 32 / 2];
const WnInit GNHelpObjWn = window(0, 0, 240, 32, 2, kLight);
const LabelInit GNHelpObjLLi[] = {
    label(4, 9, 72, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(84, 9, 72, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(164, 9, 72, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
Widgets<0, 3, 0, 0, 0, 0, 0, 0, 0, 0> GNHelpObjWidgets;

// ---- The one-line message window ----

uint32_t MessagePixels[240 * 24 / 2];
const WnInit MessageWn = window(0, 239, 240, 24, 2, kWhite);
const LabelInit MessageLLi[] = {label(4, 4, 232, 15, kCentre, kWhite, kNavy, 4, kTextNoServices)};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 0, 0> MessageWidgets;

// ---- The other services: fourteen rows 18 apart and the scroll bar ----

uint32_t PLServPixels[240 * fe_gn::kOtherHeight / 2];
const WnInit PLServWn = window(0, 0, 240, fe_gn::kOtherHeight, 0, kWhite);
const DrawAreaInit PLServDAi[] = {area(0, 0, 240, fe_gn::kOtherHeight, kWhite, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PLServWidgets;

uint32_t OthServSBarPixels[16 * fe_gn::kOtherBarHeight / 2];
const WnInit OthServSBarWn = window(225, 1, 15, fe_gn::kOtherBarHeight, 0, kLight);
const ScrollParts OthServSBar = scrollParts(1, 1, fe_gn::kOtherBarHeight - 2);
Widgets<0, 0, 0, 0, 2, 4, 0, 0, 0, 0> OthServSBarWidgets;

} // namespace

WD GotoNearMenuObjWD;
WinInitInfo GotoNearmenuInfo;
WD LabGotoNearWD;
WD GotoNearObjWD;
WD GNHelpObjWD;
WD MessageWD;
WD PLServWD;
WD OthServSBarWD;

const WinInitInfo LabGotoNearInfo = describe(LabGotoNearPixels, &LabGotoNearWn, {.da = LabGotoNearDAi}, LabGotoNearWidgets);
const WinInitInfo GotoNearObjInfo = describe(GotoNearObjPixels, &GotoNearObjWn,
                                             {.tl = GotoNearObjTLi, .da = GotoNearObjDAi, .uf = GotoNearObjUFi},
                                             GotoNearObjWidgets);
const WinInitInfo GNHelpObjInfo = describe(GNHelpObjPixels, &GNHelpObjWn, {.ll = GNHelpObjLLi}, GNHelpObjWidgets);
const WinInitInfo MessageInfo = describe(MessagePixels, &MessageWn, {.ll = MessageLLi}, MessageWidgets);
const WinInitInfo PLServInfo = describe(PLServPixels, &PLServWn, {.da = PLServDAi}, PLServWidgets);
const WinInitInfo OthServSBarInfo = describe(OthServSBarPixels, &OthServSBarWn,
                                             {.bm = OthServSBar.arrows, .rt = OthServSBar.rectangles},
                                             OthServSBarWidgets);

KtxStatus fe_gn::createColumn(int32_t listed)
{
    const bool scrolled = listed > GN_VISIBLE_ROWS;
    const int32_t rows = scrolled ? GN_VISIBLE_ROWS : listed;
    GotoNearMenuWn.x = scrolled ? kColumnWideX : kColumnX;
    GotoNearMenuWn.width = scrolled ? kColumnWideWidth : kColumnWidth;
    GotoNearMenuWn.height = GN_ROW_PIXELS * rows + 2 * kColumnMargin;
    GotoNearMenuWn.y = kColumnTop - GN_ROW_PIXELS * rows;
    GotoNearMenuDAi[0].head.height = GN_ROW_PIXELS * rows;
    GotoNearMenuBar = scrollParts(46, 5, GN_ROW_PIXELS * GN_VISIBLE_ROWS);
    GotoNearmenuInfo = scrolled ? describe(GotoNearMenuPixels, &GotoNearMenuWn,
                                           {.da = GotoNearMenuDAi, .bm = GotoNearMenuBar.arrows,
                                            .rt = GotoNearMenuBar.rectangles},
                                           GotoNearMenuScrolledWidgets)
                                : describe(GotoNearMenuPixels, &GotoNearMenuWn, {.da = GotoNearMenuDAi},
                                           GotoNearMenuWidgets);
    return WN_WinCreate(&GotoNearMenuObjWD, &GotoNearmenuInfo);
}
