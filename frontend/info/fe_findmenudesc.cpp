// The static descriptors of the find menu, its range menu, the goto-UTM
// window and its help strip.
#include "frontend/info/fe_findmenu.h"

#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Holds the constant layouts of four windows and joins each with its pixel buffer and widget
// storage into a WinInitInfo through describe. The order of entries in the row lists and text
// fields is part of the interface, because other code addresses them by index with the FE_FIND_,
// FE_RANGE_ and FE_UTM_ constants. Positions count upwards from the bottom edge, so the larger y
// is the higher widget.
constexpr int32_t kTextZone = 375, kTextHemisphere = 376, kTextEasting = 377, kTextNorthing = 378;
constexpr int32_t kCodeMove = 37;

// ---- Find menu: eight items of 18 pixels ----

uint32_t FindMenuPixels[140 * 160 / 2];
const WnInit FindMenuWn = window(FE_FIND_MENU_X, FE_FIND_MENU_Y, 140, 160, kBorderRaised, kWhite);
// The text codes stand in the order of the FE_FIND_ items, 0 to 7; reordering them would make a
// row open another item's window. Eight rows of 18 pixels take 144 of the 160 in height.
const TextListInit FindMenuTXi[] = {
    rowList(4, 4, 130, 18, {693, 361, 741, 694, 359, 742, 597, 374}),
};
Widgets<0, 0, 0, 1, 0, 0, 0, 0, 0, 0> FindMenuWidgets;

// ---- Range menu: "In View", "In 10Km", "In 100Km" in a frame ----

uint32_t RangeMenuPixels[100 * 66 / 2];
// The y of 103 is also the place the header's formula gives for row 5: 193 - 18 * 5.
const WnInit RangeMenuWn = window(FE_RANGE_MENU_X, FE_FIND_MENU_Y, 100, 66, kBorderRaised, kWhite);
const RectangleInit RangeMenuRTi[] = {frameRect(2, 2, 96, 62, kWhite)};
const TextListInit RangeMenuTXi[] = {rowList(4, 4, 90, 18, {750, 751, 752})};
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 0> RangeMenuWidgets;

// ---- Goto UTM: zone and hemisphere over the easting over the northing ----

constexpr TextFieldInit field(int32_t x, int32_t y, int32_t width, uint8_t type, int32_t length)
{
    return {{x, y, width, 22, kCentre, kWhite, kBlack}, font(11), 0, type, length, 0, kNavy, kYellow};
}
constexpr RectangleInit box(int32_t x, int32_t y, int32_t width)
{
    // One pixel larger than the field on each side, so the outline stays visible: a field at 57,
    // 81 of 26 x 22 gets a box at 56, 80 of 28 x 24.
    return {{x - 1, y - 1, width + 2, 24, kOutline, kBlack, kWhite}, 0, {1, 1}, 0, WGL_NO_PATTERN, {0, 0}, 0,
            kBlack, kBlack, kBlack, kBlack};
}

uint32_t GotoUTMPixels[180 * 120 / 2];
const WnInit GotoUTMWn = window(FE_GOTO_UTM_X, FE_GOTO_UTM_Y, 180, 120, kBorderMenu, kLight);
const LabelInit GotoUTMLLi[] = {
    label(10, 83, 44, 18, kLeft, kLight, kNavy, 5, kTextZone),
    label(92, 83, 54, 18, kLeft, kLight, kNavy, 5, kTextHemisphere),
    label(10, 53, 24, 18, kLeft, kLight, kNavy, 5, kTextEasting),
    label(10, 21, 24, 18, kLeft, kLight, kNavy, 5, kTextNorthing),
};
// Takes the same x, y and width as the text fields below, entry by entry; change them in pairs.
const RectangleInit GotoUTMRTi[] = {box(57, 81, 26), box(149, 81, 16), box(35, 51, 130), box(35, 19, 130)};
// In the order FE_UTM_ZONE, HEMISPHERE, EASTING, NORTHING. The last argument is the length: two
// for the zone, one for the hemisphere, six and seven for the distances.
const TextFieldInit GotoUTMTFi[] = {
    field(57, 81, 26, WIN_TF_INTEGER, 2),
    field(149, 81, 16, WIN_TF_NAME, 1),
    field(35, 51, 130, WIN_TF_INTEGER, 6),
    field(35, 19, 130, WIN_TF_INTEGER, 7),
};
Widgets<0, 4, 0, 0, 0, 4, 0, 0, 4, 0> GotoUTMWidgets;

// ---- Its help strip: PAGE exits, ENTER confirms, up and down change, left
// and right move ----

uint32_t HlpGotoUTMObjPixels[180 * 34 / 2];
// The strip touches the window above it: 109 + 34 is 143, the y of the goto-UTM window.
const WnInit HlpGotoUTMObjWn = window(FE_GOTO_UTM_HELP_X, FE_GOTO_UTM_HELP_Y, 180, 34, kBorderRaised, kLight);
const LabelInit HlpGotoUTMObjTLi[] = {
    label(46, 18, 42, 13, kCentre, kLight, kBlack, 2, kCodeEnter),
    label(136, 3, 42, 13, kCentre, kLight, kNavy, 2, kCodeMove),
};
const LabelInit HlpGotoUTMObjLLi[] = {hint(2, 3, 42, kTextExit), hint(46, 3, 42, kTextConfirm),
                                      hint(91, 3, 42, kTextChange)};
// The dividers at 45, 89 and 134 fall in the gaps between the four 42-pixel cells, which start at
// 2, 46, 91 and 136.
const RectangleInit HlpGotoUTMObjRTi[] = {line(45, 2, 1, 30), line(89, 2, 1, 30), line(134, 2, 1, 30)};
const BitmapInit HlpGotoUTMObjBMi[] = {pageKey(10, 17), setupKey(99, 17, FE_SETUP_KEY_UP_DOWN),
                                       setupKey(144, 17, FE_SETUP_KEY_LEFT_RIGHT)};
// Two .tl labels, three .ll labels, three bitmaps and three rectangles, matching the arrays above.
Widgets<2, 3, 0, 0, 3, 3, 0, 0, 0, 0> HlpGotoUTMObjWidgets;

} // namespace

WD FindMenuWD, RangeMenuWD, GotoUTMWD, HlpGotoUTMObjWD;

const WinInitInfo FindMenuWinInitInfo = describe(FindMenuPixels, &FindMenuWn, {.tx = FindMenuTXi}, FindMenuWidgets);
const WinInitInfo RangeMenuWinInitInfo =
    describe(RangeMenuPixels, &RangeMenuWn, {.tx = RangeMenuTXi, .rt = RangeMenuRTi}, RangeMenuWidgets);
const WinInitInfo GotoUTMInfo = describe(GotoUTMPixels, &GotoUTMWn,
                                         {.ll = GotoUTMLLi, .rt = GotoUTMRTi, .tf = GotoUTMTFi}, GotoUTMWidgets);
const WinInitInfo HlpGotoUTMObjInfo =
    describe(HlpGotoUTMObjPixels, &HlpGotoUTMObjWn,
             {.tl = HlpGotoUTMObjTLi, .ll = HlpGotoUTMObjLLi, .bm = HlpGotoUTMObjBMi, .rt = HlpGotoUTMObjRTi},
             HlpGotoUTMObjWidgets);
