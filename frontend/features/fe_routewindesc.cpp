// The static descriptors of the plan windows, the route pop-ups and the goto
// windows: the plan generic window (reference name, bearing, distance and
// time to go to the cursor), the waypoint help bar, the waypoint and leg
// pop-ups, the goto-waypoint window and the goto latitude/longitude window
// with its help strip.
#include "frontend/features/fe_planwin.h"

#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

// Builds each window from the same parts: a pixel buffer, a frame, tables of its widgets and a
// block of widget storage, which describe() ties together into one constant descriptor. Each
// descriptor is paired with a WD object that stands for the window at run time. The tables hold
// positions relative to their window, and text numbers rather than texts. A change of size or of a
// widget count therefore has to be made in several of these parts at once.
constexpr int32_t kTextLanguageWpt = 214;
constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
constexpr int32_t kTextChange = 79;
constexpr int32_t kTextMoveWp = 536;
constexpr int32_t kTextDeleteWp = 537;
constexpr int32_t kTextDeleteRoute = 538;
constexpr int32_t kTextInsertWp = 539;
constexpr int32_t kTextFixWp = 540;
// The kCode numbers go into the TLi label tables and the kText numbers into the LLi tables and the
// lists; the two kinds are not interchangeable.
constexpr int32_t kCodeEnter = 5;
constexpr int32_t kCodeNM = 16;
constexpr int32_t kCodeTrue = 26;
constexpr int32_t kCodeHours = 13;
constexpr int32_t kCodeMinutes = 14;

// The pop-ups' lists: raised highlight, no frame, one cell a row.
constexpr uint32_t kListAttributes = 0x01000001u | WIN_TX_NO_FRAME | WIN_TX_NO_GAP | WIN_TX_HIGHLIGHT_COLORS;

// ---- Plan generic window: the reference point's name, the bearing, the
// distance and the time to go to the cursor ----

uint32_t ManShipCurPixels[240 * 40 / 2];
// The size must agree with the buffer above, where two pixels share one 32-bit word: 240 * 40 / 2
// = 4800 words.
const WnInit ManShipCurWn = window(0, 0, 240, 40, 2, kWhite);
const LabelInit ManShipCurTLi[] = {
    label(204, 22, 30, 14, kLeft, kWhite, kBlack, 3, kCodeTrue),
    label(84, 4, 24, 14, kLeft, kWhite, kBlack, 3, kCodeNM),
    label(164, 4, 7, 14, kLeft, kWhite, kBlack, 3, kCodeHours),
    label(185, 4, 7, 14, kLeft, kWhite, kBlack, 3, kCodeMinutes),
};
const DrawAreaInit ManShipCurDAi[] = {
    {{4, 22, 70, 14, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite, kNavy},
};
// The time field spans x 150 to 186 and the hours label at 164 lies within that span, so the two
// have to be moved together.
const UpdFieldInit ManShipCurUFi[] = {
    {{150, 22, 52, 14, kField, kWhite, kBlack}, font(3), WIN_UF_ANGLE | WIN_UF_ZERO_FILL, 0, 3, 0},
    {{4, 4, 78, 14, kField, kWhite, kBlack}, font(3), WIN_UF_AUTO_DECIMALS, 0, 5, 2},
    {{150, 4, 36, 14, kLeft, kWhite, kBlack}, font(3), WIN_UF_DURATION, 0, 5, 0},
};
// The counts follow the table lengths by position: labels first, language labels second, then draw
// areas, text lists and bitmaps, with update fields seventh and text fields ninth. A new table
// entry needs its count raised here.
Widgets<4, 0, 1, 0, 0, 0, 3, 0, 0, 0> ManShipCurWidgets;

// ---- Waypoint help bar: its title, ENTER fixes the waypoint, PAGE exits ----

uint32_t HelpWpPixels[240 * 45 / 2];
// The buffer is sized for 45 rows, so FE_PLAN_HELP_HEIGHT must not exceed that.
const WnInit HelpWpWn = window(0, 0, 240, FE_PLAN_HELP_HEIGHT, 2, kWhite);
const LabelInit HelpWpTLi[] = {label(8, 6, 52, 15, kRight, kWhite, kBlack, 4, kCodeEnter)};
const LabelInit HelpWpLLi[] = {
    label(4, 25, 232, 15, kCentre, kWhite, kNavy, 4, kTextMoveWp),
    label(66, 6, 70, 15, kLeft, kWhite, kNavy, 4, kTextFixWp),
    label(172, 6, 60, 15, kLeft, kWhite, kNavy, 4, kTextExit),
};
// The picture stands between a text that ends at x 136 and one that starts at 172; from 142 on, it
// has 30 pixels before it reaches the latter.
const BitmapInit HelpWpBMi[] = {
    {{142, 6, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kWhite, kBlack}, FE_KEY_PICTURE_TABLE, 0,
     {0, 0}, 0, 0},
};
Widgets<1, 3, 0, 0, 1, 0, 0, 0, 0, 0> HelpWpWidgets;

// ---- Waypoint pop-up: three options with rules between them ----

uint32_t HelpDelMoveWpPixels[120 * 62 / 2];
// The height is three rows of 20 plus two rules of one pixel: 3 * 20 + 2 = 62. Another option
// means a new height here, in the buffer, in the draw area and in the list.
const WnInit HelpDelMoveWpWn = window(0, 0, 120, 62, 0, kLight);
const DrawAreaInit HelpDelMoveWpDAi[] = {
    {{0, 0, 120, 62, 0x01000001u, kLight, kBlack}, kLight, kLight, kLight, kLight, kLight, kBlack},
};
// The order of the texts sets the row numbers. Deleting the route is the third row here but the
// second in the leg pop-up, so a row number has meaning only together with its window.
const TextListInit HelpDelMoveWpTXi[] = {
    {{0, 0, 120, 62, kListAttributes, kLight, kBlack}, font(3), {0, 0, 0, 0}, 3, 3, 1, 120, 20, 0, 0, 0, {}, {},
     {kTextMoveWp, kTextDeleteWp, kTextDeleteRoute}, kLight, kNavy, kYellow, {}},
};
Widgets<0, 0, 1, 1, 0, 0, 0, 0, 0, 0> HelpDelMoveWpWidgets;

// ---- Leg pop-up: two options with a rule between them ----

uint32_t HelpInsertWpPixels[134 * 41 / 2 + 1];
// Two rows of 20 and one rule give 41. The pixels fill 134 * 41 / 2 = 2747 words, and the buffer
// has one word more.
const WnInit HelpInsertWpWn = window(0, 0, 134, 41, 0, kLight);
const DrawAreaInit HelpInsertWpDAi[] = {
    {{0, 0, 134, 41, 0x01000001u, kLight, kBlack}, kLight, kLight, kLight, kLight, kLight, kBlack},
};
const TextListInit HelpInsertWpTXi[] = {
    {{0, 0, 134, 41, kListAttributes, kLight, kBlack}, font(3), {0, 0, 0, 0}, 2, 2, 1, 134, 20, 0, 0, 0, {}, {},
     {kTextInsertWp, kTextDeleteRoute}, kLight, kNavy, kYellow, {}},
};
Widgets<0, 0, 1, 1, 0, 0, 0, 0, 0, 0> HelpInsertWpWidgets;

// ---- Goto waypoint: the waypoint number, its distance and time to go, the
// keys ----

uint32_t GotoWptPixels[240 * 106 / 2];
const WnInit GotoWptWn = window(0, 0, 240, 106, 2, kWhite);
const LabelInit GotoWptTLi[] = {
    label(163, 52, 10, 14, kLeft, kWhite, kBlack, 3, kCodeHours),
    label(196, 52, 10, 14, kLeft, kWhite, kBlack, 3, kCodeMinutes),
    label(104, 50, 30, 15, kLeft, kWhite, kBlack, 4, kCodeNM),
};
// The key texts stand 80 pixels apart, a third of the window's width each: 4, 84 and 164, all 72
// wide.
const LabelInit GotoWptLLi[] = {
    label(10, 80, 56, 18, kLeft, kWhite, kNavy, 5, kTextLanguageWpt),
    label(4, 8, 72, 13, kCentre, kWhite, kNavy, 2, kTextExit),
    label(84, 8, 72, 13, kCentre, kWhite, kNavy, 2, kTextConfirm),
    label(164, 8, 72, 13, kCentre, kWhite, kNavy, 2, kTextSelect),
};
const UpdFieldInit GotoWptUFi[] = {
    {{4, 48, 96, 18, kField, kWhite, kBlack}, font(5), WIN_UF_AUTO_DECIMALS, 0, 5, 2},
    {{140, 48, 56, 18, kLeft, kWhite, kBlack}, font(5), WIN_UF_DURATION, 0, 5, 0},
};
const TextFieldInit GotoWptTFi[] = {
    {{70, 78, 30, 22, kCentre, kWhite, kBlack}, font(5), 0, WIN_TF_INTEGER, 2, 0, kNavy, kYellow},
};
Widgets<3, 4, 0, 0, 0, 0, 2, 0, 1, 0> GotoWptWidgets;

// ---- Goto latitude/longitude: the two fields and the key help above ----

uint32_t GotoLatLonObjPixels[180 * 100 / 2];
const WnInit GotoLatLonObjWn = window(0, 163, 180, 100, 3, kWhite);
// Both fields end at x 162 (31 + 131 and 18 + 144). The longitude starts 13 pixels further left to
// make room for its longer text, 12 against 11.
const TextFieldInit GotoLatLonObjTFi[] = {
    {{31, 55, 131, 20, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_LATITUDE, 11, 0, kNavy, kYellow},
    {{18, 20, 144, 20, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_LONGITUDE, 12, 0, kNavy, kYellow},
};
Widgets<0, 0, 0, 0, 0, 0, 0, 0, 2, 0> GotoLatLonObjWidgets;

uint32_t HlpGotoLatLonObjPixels[180 * 32 / 2];
// The strip covers y 131 to 163, exactly where the field window begins, and has the same width;
// moving or resizing one means adjusting the other.
const WnInit HlpGotoLatLonObjWn = window(0, 131, 180, 32, 2, kLight);
const LabelInit HlpGotoLatLonObjLLi[] = {
    label(4, 9, 56, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(62, 9, 56, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(120, 9, 56, 13, kCentre, kLight, kNavy, 2, kTextChange),
};
Widgets<0, 3, 0, 0, 0, 0, 0, 0, 0, 0> HlpGotoLatLonObjWidgets;

} // namespace

// These objects are not constant, unlike the descriptors: they are what the window calls take to
// select, open or close a window.
WD ManShipCurWD;
WD HelpWpWD;
WD HelpDelMoveWpWD;
WD HelpInsertWpWD;
WD GotoWptWD;
WD GotoLatLonObjWD;
WD HlpGotoLatLonObjWD;

// Designated initialisers must keep the order of the members, and a table that is not named stays
// empty, so its count in the widget storage is 0.
const WinInitInfo ManShipCurInfo = describe(ManShipCurPixels, &ManShipCurWn,
                                            {.tl = ManShipCurTLi, .da = ManShipCurDAi, .uf = ManShipCurUFi},
                                            ManShipCurWidgets);
const WinInitInfo HelpWpInfo =
    describe(HelpWpPixels, &HelpWpWn, {.tl = HelpWpTLi, .ll = HelpWpLLi, .bm = HelpWpBMi}, HelpWpWidgets);
const WinInitInfo HelpDelMoveWpInfo = describe(HelpDelMoveWpPixels, &HelpDelMoveWpWn,
                                               {.da = HelpDelMoveWpDAi, .tx = HelpDelMoveWpTXi}, HelpDelMoveWpWidgets);
const WinInitInfo HelpInsertWpInfo = describe(HelpInsertWpPixels, &HelpInsertWpWn,
                                              {.da = HelpInsertWpDAi, .tx = HelpInsertWpTXi}, HelpInsertWpWidgets);
const WinInitInfo GotoWptInfo = describe(GotoWptPixels, &GotoWptWn,
                                         {.tl = GotoWptTLi, .ll = GotoWptLLi, .uf = GotoWptUFi, .tf = GotoWptTFi},
                                         GotoWptWidgets);
const WinInitInfo GotoLatLonObjInfo =
    describe(GotoLatLonObjPixels, &GotoLatLonObjWn, {.tf = GotoLatLonObjTFi}, GotoLatLonObjWidgets);
const WinInitInfo HlpGotoLatLonObjInfo =
    describe(HlpGotoLatLonObjPixels, &HlpGotoLatLonObjWn, {.ll = HlpGotoLatLonObjLLi}, HlpGotoLatLonObjWidgets);
