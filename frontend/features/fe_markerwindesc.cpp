// The static descriptors of the marker windows: the marker window that
// inserts or edits a marker (title, symbol box, name field), its key-help
// strip, and the marker spot window (symbol and name, EDIT and DELETE).
#include "frontend/features/fe_marker.h"

#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kTextInsertMarker = 132;
constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
constexpr int32_t kTextEdit = 165;
constexpr int32_t kTextDelete = 72;
constexpr int32_t kCodeEnter = 5;

constexpr uint32_t kOutline = WIN_RECT_DEFAULT_ATTRIB | WGL_BORDER_OUTLINE;
constexpr uint32_t kListAttributes = 0x01000001u | WIN_TX_NO_FRAME | WIN_TX_NO_GAP | WIN_TX_HIGHLIGHT_COLORS;

// An outline in black on all sides. The 8 is the value that rectangle() in fe_menuwindesc.h passes
// for a frame without fill.
constexpr RectangleInit rectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t fill)
{
    return RectangleInit{{x, y, width, height, kOutline, kBlack, fill}, 0, {1, 1}, 0, 8, {0, 0}, 0,
                         kBlack, kBlack, kBlack, kBlack};
}

// ---- Marker window: 170 x 64 ----

uint32_t MarkerPixels[170 * 64 / 2];
// The size must agree with MarkerPixels, which packs two pixels into a 32-bit word: 170 * 64 / 2 =
// 5440 words. A larger window needs a larger array.
const WnInit MarkerWn = window(0, 0, 170, 64, 2, kWhite);
const LabelInit MarkerLLi[] = {label(4, 42, 162, 18, kCentre, kWhite, kNavy, 4, kTextInsertMarker)};
// Draw area 0, the one fe_SUB_DrawMarkerSymbolBox paints. Its focus frame reaches down to y = 28,
// the last of the 29 rows, so a lower box would cut off the bottom line.
const DrawAreaInit MarkerDAi[] = {
    {{6, 9, 31, 29, 0x01000001u, kWhite, kBlack}, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack},
};
const RectangleInit MarkerRTi[] = {rectangle(46, 9, 117, 29, kWhite)};
// The length limit is the same constant at which fe_SUB_PrintMarkSpot cuts the name, so what can
// be typed here fits what is shown there.
const TextFieldInit MarkerTFi[] = {
    {{48, 11, 112, 21, kLeft, kWhite, kBlack}, font(5), 0, WIN_TF_NAME, FE_MARKER_NAME_CHARS, 0, kNavy, kYellow},
};
// The counts go by widget kind and have to match the tables handed to describe. Here the second is
// the ll table, the third da, the sixth rt and the ninth tf, with one entry each.
Widgets<0, 1, 1, 0, 0, 1, 0, 0, 1, 0> MarkerWidgets;

// ---- Key help below it: EXIT (PAGE), CONFIRM (ENTER), SELECT (arrows) ----

uint32_t HelpSetMarkPixels[170 * 32 / 2];
const WnInit HelpSetMarkWn = window(0, 0, 170, 32, 2, kLight);
const LabelInit HelpSetMarkTLi[] = {label(58, 2, 52, 12, kCentre, kLight, kBlack, 2, kCodeEnter)};
// Three columns of 54 pixels with gaps of 2: 2 + 54 + 2 = 58, 58 + 54 + 2 = 114, and the last ends
// at 168 of 170.
const LabelInit HelpSetMarkLLi[] = {
    label(2, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(58, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(114, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit HelpSetMarkBMi[] = {
    {{16, 1, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kLight, kBlack}, FE_KEY_PICTURE_TABLE, 0,
     {0, 0}, 0, 0},
};
Widgets<1, 3, 0, 0, 1, 0, 0, 0, 0, 0> HelpSetMarkWidgets;

// ---- Marker spot window: 153 x 67 at (83, 237) ----

uint32_t MarkSpotPixels[(153 + 1) / 2 * 67];  // rows of whole words
// The width is odd, so each row is rounded up to 77 words, 77 * 67 = 5159 in all. Plain 153 * 67 /
// 2 would give 5125, 34 words too few.
const WnInit MarkSpotWn = window(83, 237, 153, 67, 2, kLight);
// The order is relied on by fe_markspot.cpp: area 0 takes the symbol, area 1 the name.
const DrawAreaInit MarkSpotDAi[] = {
    {{6, 32, 32, 29, 0x01000001u, kLight, kBlack}, kLight, kLight, kLight, kLight, kLight, kBlack},
    {{42, 32, 106, 29, 0x01000001u, kLight, kBlack}, kLight, kLight, kLight, kLight, kLight, kNavy},
};
// Two lists of one row each, so that the choice is shown by which list is selected. Index 0 is
// EDIT and 1 is DELETE.
const TextListInit MarkSpotTXi[] = {
    {{5, 5, 66, 18, kListAttributes, kLight, kBlack}, font(3), {0, 0, 0, 0}, 1, 1, 1, 66, 18, 0, 0, 0, {}, {},
     {kTextEdit}, kLight, kNavy, kYellow, {}},
    {{81, 5, 66, 18, kListAttributes, kLight, kBlack}, font(3), {0, 0, 0, 0}, 1, 1, 1, 66, 18, 0, 0, 0, {}, {},
     {kTextDelete}, kLight, kNavy, kYellow, {}},
};
// The first frame covers y = 1 to 26 and the second starts at 26, so they share one dividing line.
const RectangleInit MarkSpotRTi[] = {rectangle(1, 1, 151, 26, kLight), rectangle(1, 26, 151, 40, kLight)};
Widgets<0, 0, 2, 2, 0, 2, 0, 0, 0, 0> MarkSpotWidgets;

} // namespace

WD MarkerWD;
WD HelpSetMarkWinWD;
WD MarkSpotWD;

// Table kinds that are not named stay empty. The named ones must keep the order in which the
// struct declares them, as C++ requires of designated initialisers.
const WinInitInfo MarkerWinInfo = describe(MarkerPixels, &MarkerWn,
                                           {.ll = MarkerLLi, .da = MarkerDAi, .rt = MarkerRTi, .tf = MarkerTFi},
                                           MarkerWidgets);
const WinInitInfo HelpSetmarkWinInfo = describe(HelpSetMarkPixels, &HelpSetMarkWn,
                                                {.tl = HelpSetMarkTLi, .ll = HelpSetMarkLLi, .bm = HelpSetMarkBMi},
                                                HelpSetMarkWidgets);
const WinInitInfo MarkSpotInfo = describe(MarkSpotPixels, &MarkSpotWn,
                                          {.da = MarkSpotDAi, .tx = MarkSpotTXi, .rt = MarkSpotRTi}, MarkSpotWidgets);
