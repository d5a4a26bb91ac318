// The static descriptors of the menu windows of markers, routes and tracks:
// the marker menu and sub-menu, the current markers list with its help strip
// and counters, the saved groups list, the save-all window with its help
// strip, the help strip of the saved files lists, the route menu and the
// track menu.
#include "frontend/features/fe_markermenu.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

// Lays out each window as static data: a pixel buffer, a frame with its place and size, arrays of
// widget settings and a Widgets object sized for them. The describe calls at the end tie these
// four into one WinInitInfo, which an opening function passes on together with the window's WD.
// Coordinates run upwards from the lower left corner, so a larger y is higher on the screen. Other
// code addresses a widget by its index in its array, so the order of the entries matters as much
// as their positions.
constexpr int32_t kTextCurrent = 545;
constexpr int32_t kTextOld = 569;
constexpr int32_t kTextGotoMarker = 548;
constexpr int32_t kTextSaveAll = 552;
constexpr int32_t kTextDeleteAll = 542;
constexpr int32_t kTextAvailable = 136;
constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
// The kCode numbers go into the tl labels, while the kText numbers go into the ll labels and the
// rows of the text lists. The two ranges are separate and cannot be exchanged.
constexpr int32_t kCodeEnter = 5;
constexpr int32_t kCodeMore = 12;      // ">"
constexpr int32_t kCodeSlash = 28;
constexpr int32_t kCodeDelete = 42;
constexpr int32_t kCodePercent = 55;
constexpr int32_t kCodeGotoWp = 62;
constexpr int32_t kCodeRecall = 64;

// ---- Marker menu and route menu: "Current", "Old..." and an arrow ----

uint32_t MarkerMenuPixels[96 * 48 / 2];
// The upper edge is 215 + 48 = 263, the same as that of the sub-menu, the lists, the route menu
// and the track menu. A change of y or height here has to keep that sum, or the windows no longer
// line up.
const WnInit MarkerMenuWn = window(0, 215, 96, 48, 2, kWhite);
const TextListInit MarkerMenuTXi[] = {list(4, 5, 74, 2, kTextCurrent, kTextOld)};
// The arrow stands beside the upper row: its y of 23 is 18 above the list's lower edge at 5, and
// it starts at x 80, just past the list's end at 4 + 74 = 78.
const LabelInit MarkerMenuTLi[] = {label(80, 23, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore)};
// The counts stand by widget kind: tl first, then ll, da, tx and bm, with uf seventh. Each has to
// equal the length of the matching array given to describe; here that is one tl label and one text
// list.
Widgets<1, 0, 0, 1, 0, 0, 0, 0, 0, 0> MarkerMenuWidgets;

// Two 16-bit pixels share a word and a row fills whole words, so an odd width is rounded up: 91
// pixels take (91 + 1) / 2 = 46 words a row, 46 * 48 in all. Plain 91 * 48 / 2 would be 24 words
// short.
uint32_t RouteMenuPixels[(91 + 1) / 2 * 48];
const WnInit RouteMenuWn = window(118, 215, 91, 48, 2, kWhite);
const TextListInit RouteMenuTXi[] = {list(4, 5, 69, 2, kTextCurrent, kTextOld)};
const LabelInit RouteMenuTLi[] = {label(75, 23, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore)};
Widgets<1, 0, 0, 1, 0, 0, 0, 0, 0, 0> RouteMenuWidgets;

// ---- Markers sub-menu: "Goto Marker..." above "Save All", "Delete All" ----

uint32_t MarkerSubMenuPixels[140 * 68 / 2];
// Starts at x 96, exactly where the marker menu's 96 pixels end, so the two stand side by side
// without overlap.
const WnInit MarkerSubMenuWn = window(96, 195, 140, 68, 2, kWhite);
// Two separate lists, not one of three rows: list 0 holds only the goto row and list 1 the other
// two. Code that moves the focus between them has to deselect one and select the other.
const TextListInit MarkerSubMenuTXi[] = {
    list(4, 44, 132, 1, kTextGotoMarker, 0),
    list(4, 5, 132, 2, kTextSaveAll, kTextDeleteAll),
};
Widgets<0, 0, 0, 2, 0, 0, 0, 0, 0, 0> MarkerSubMenuWidgets;

// ---- Current markers list: ten rows of 18 pixels ----

uint32_t MarkerCurrentListPixels[240 * 198 / 2];
// Three windows are stacked without a gap: the help strip covers y 0 to 32, the counters 32 to 65
// and this list 65 to 263. Changing one height means moving its neighbours.
const WnInit MarkerCurrentListWn = window(0, 65, 240, 198, 2, kWhite);
// Ten rows of 18 need 180 of the 184 pixels. The area leaves 7 pixels free below and above, as 7 +
// 184 + 7 = 198.
const DrawAreaInit MarkerCurrentListDAi[] = {area(6, 7, 226, 184, kWhite)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> MarkerCurrentListWidgets;

// ---- Its help strip: EXIT (PAGE), GOTO WP / DELETE (ENTER), SELECT ----

uint32_t MarkerCurrentHelpPixels[240 * 32 / 2];
const WnInit MarkerCurrentHelpWn = window(0, 0, 240, 32, 2, kLight);
// The lower line is tiled from left to right: 64 + 58 = 122 is where the slash starts, and 122 +
// 10 = 132 is where the delete text starts. Right and left alignment pull both words up to the
// slash.
const LabelInit MarkerCurrentHelpTLi[] = {
    label(90, 2, 60, 12, kCentre, kLight, kBlack, 2, kCodeEnter),
    label(64, 17, 58, 13, kRight, kLight, kNavy, 2, kCodeGotoWp),
    label(122, 17, 10, 13, kCentre, kLight, kNavy, 2, kCodeSlash),
    label(132, 17, 50, 13, kLeft, kLight, kNavy, 2, kCodeDelete),
};
const LabelInit MarkerCurrentHelpLLi[] = {
    label(2, 17, 60, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(182, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit MarkerCurrentHelpBMi[] = {pageKey(19, 1, kLight)};
Widgets<4, 2, 0, 0, 1, 0, 0, 0, 0, 0> MarkerCurrentHelpWidgets;

// ---- Markers used and available ----

uint32_t MarkersUsedAvailablePixels[240 * 33 / 2];
const WnInit MarkersUsedAvailableWn = window(0, 32, 240, 33, 2, kWhite);
// The line is filled piece by piece: this area for drawn text from x 8 to 68, field 0 from 68 to
// 104, the label from 112 to 198 and field 1 from 198 to 234.
const DrawAreaInit MarkersUsedAvailableDAi[] = {area(8, 7, 60, 18, kWhite)};
const LabelInit MarkersUsedAvailableLLi[] = {label(112, 7, 86, 18, kLeft, kWhite, kNavy, 4, kTextAvailable)};
const UpdFieldInit MarkersUsedAvailableUFi[] = {
    {{68, 7, 36, 18, kField, kWhite, kBlack}, font(4), WIN_UF_INTEGER, 0, 3, 0},
    {{198, 7, 36, 18, kField, kWhite, kBlack}, font(4), WIN_UF_INTEGER, 0, 3, 0},
};
Widgets<0, 1, 1, 0, 0, 0, 2, 0, 0, 0> MarkersUsedAvailableWidgets;

// ---- Saved marker groups: up to twelve rows of 18 pixels ----

uint32_t MarkerOldListPixels[240 * 231 / 2];
const WnInit MarkerOldListWn = window(0, 32, 240, 231, 2, kWhite);
// Twelve rows of 18 make 216, and one spare pixel gives 217. The list drawing code places its top
// row by this height, so both have to change together.
const DrawAreaInit MarkerOldListDAi[] = {area(6, 7, 226, 217, kWhite)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> MarkerOldListWidgets;

// ---- Help strip of the saved files lists: EXIT, RECALL / DELETE, SELECT ----

uint32_t RTMOldListHelpPixels[240 * 32 / 2];
// Differs from the current list's strip only in the recall text in place of goto. There is one
// frame and one buffer, so it can serve only one saved files list at a time.
const WnInit RTMOldListHelpWn = window(0, 0, 240, 32, 2, kLight);
const LabelInit RTMOldListHelpTLi[] = {
    label(90, 2, 60, 12, kCentre, kLight, kBlack, 2, kCodeEnter),
    label(64, 17, 58, 13, kRight, kLight, kNavy, 2, kCodeRecall),
    label(122, 17, 10, 13, kCentre, kLight, kNavy, 2, kCodeSlash),
    label(132, 17, 50, 13, kLeft, kLight, kNavy, 2, kCodeDelete),
};
const LabelInit RTMOldListHelpLLi[] = {
    label(2, 17, 60, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(182, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit RTMOldListHelpBMi[] = {pageKey(19, 1, kLight)};
Widgets<4, 2, 0, 0, 1, 0, 0, 0, 0, 0> RTMOldListHelpWidgets;

// ---- Save all: the group's name in a frame ----

uint32_t MarkerSaveAllPixels[(175 + 1) / 2 * 50];
const WnInit MarkerSaveAllWn = window(32, 135, 175, 50, 2, kWhite);
// The frame surrounds the name field with 4 pixels on each side: 35 + 4 = 39, 12 + 4 = 16, 104 - 8
// = 96 and 26 - 8 = 18.
const RectangleInit MarkerSaveAllRTi[] = {
    frame(35, 12, 104, 26),
};
const TextFieldInit MarkerSaveAllTFi[] = {
    {{39, 16, 96, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_NAME, FE_SAVE_ALL_NAME_CHARS, 0, kNavy, kYellow},
};
Widgets<0, 0, 0, 0, 0, 1, 0, 0, 1, 0> MarkerSaveAllWidgets;

// ---- Its help strip: CONFIRM (ENTER), SELECT ----

uint32_t MarkerSaveAllHelpPixels[(175 + 1) / 2 * 32];
// Sits directly under the save-all window with the same x and width: 103 + 32 = 135, which is that
// window's y.
const WnInit MarkerSaveAllHelpWn = window(32, 103, 175, 32, 2, kLight);
const LabelInit MarkerSaveAllHelpTLi[] = {label(10, 2, 70, 12, kCentre, kLight, kBlack, 2, kCodeEnter)};
const LabelInit MarkerSaveAllHelpLLi[] = {
    label(10, 17, 70, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(95, 17, 70, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
Widgets<1, 2, 0, 0, 0, 0, 0, 0, 0, 0> MarkerSaveAllHelpWidgets;

// ---- Track menu: the tracking row, "Current", "Old...", memory used ----

uint32_t TrackMenuPixels[(101 + 1) / 2 * 100];
// Ends at the right edge of the 240 pixel wide screen, as 139 + 101 = 240.
const WnInit TrackMenuWn = window(139, 163, 101, 100, 2, kWhite);
// Area 0 is the tracking row at the top and area 1 the text at the bottom left. The bottom line
// continues with the number field from x 44 to 80 and the percent label from 80.
const DrawAreaInit TrackMenuDAi[] = {area(4, 74, 93, 20, kWhite), area(4, 6, 40, 18, kWhite)};
const TextListInit TrackMenuTXi[] = {list(4, 32, 79, 2, kTextCurrent, kTextOld)};
const LabelInit TrackMenuTLi[] = {
    label(85, 50, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore),
    label(80, 6, 14, 18, kLeft, kWhite, kNavy, 4, kCodePercent),
};
const UpdFieldInit TrackMenuUFi[] = {
    {{44, 6, 36, 18, kField, kWhite, kBlack}, font(4), WIN_UF_INTEGER, 0, 3, 0},
};
Widgets<2, 0, 2, 1, 0, 0, 1, 0, 0, 0> TrackMenuWidgets;

} // namespace

// The live state of each window. The shown test reads it, so it is shared by every file that
// opens, closes or draws one of these windows.
WD MarkerMenuWD, MarkerSubMenuWD, MarkerCurrentListWD, MarkerCurrentHelpWD, MarkersUsedAvailableWD, MarkerOldListWD,
    MarkerSaveAllWD, MarkerSaveAllHelpWD, RTMOldListHelpWD, RouteMenuWD, TrackMenuWD;

// A const object at namespace scope is visible to other files only if an extern declaration
// precedes it, so the header that declares these records has to stay included. The designated
// initialisers below must keep the member order of their struct, and kinds left out stay empty.
const WinInitInfo MarkerMenuInfo =
    describe(MarkerMenuPixels, &MarkerMenuWn, {.tl = MarkerMenuTLi, .tx = MarkerMenuTXi}, MarkerMenuWidgets);
const WinInitInfo RouteMenuInfo =
    describe(RouteMenuPixels, &RouteMenuWn, {.tl = RouteMenuTLi, .tx = RouteMenuTXi}, RouteMenuWidgets);
const WinInitInfo MarkerSubMenuInfo = describe(MarkerSubMenuPixels, &MarkerSubMenuWn,
                                               {.tx = MarkerSubMenuTXi}, MarkerSubMenuWidgets);
const WinInitInfo MarkerCurrentListInfo = describe(MarkerCurrentListPixels, &MarkerCurrentListWn,
                                                   {.da = MarkerCurrentListDAi}, MarkerCurrentListWidgets);
const WinInitInfo MarkerCurrentHelpInfo =
    describe(MarkerCurrentHelpPixels, &MarkerCurrentHelpWn,
             {.tl = MarkerCurrentHelpTLi, .ll = MarkerCurrentHelpLLi, .bm = MarkerCurrentHelpBMi},
             MarkerCurrentHelpWidgets);
const WinInitInfo MarkersUsedAvailableInfo = describe(
    MarkersUsedAvailablePixels, &MarkersUsedAvailableWn,
    {.ll = MarkersUsedAvailableLLi, .da = MarkersUsedAvailableDAi, .uf = MarkersUsedAvailableUFi},
    MarkersUsedAvailableWidgets);
const WinInitInfo MarkerOldListInfo =
    describe(MarkerOldListPixels, &MarkerOldListWn, {.da = MarkerOldListDAi}, MarkerOldListWidgets);
const WinInitInfo RTMOldListHelpInfo =
    describe(RTMOldListHelpPixels, &RTMOldListHelpWn,
             {.tl = RTMOldListHelpTLi, .ll = RTMOldListHelpLLi, .bm = RTMOldListHelpBMi}, RTMOldListHelpWidgets);
const WinInitInfo MarkerSaveAllInfo = describe(MarkerSaveAllPixels, &MarkerSaveAllWn,
                                               {.rt = MarkerSaveAllRTi, .tf = MarkerSaveAllTFi}, MarkerSaveAllWidgets);
const WinInitInfo MarkerSaveAllHelpInfo =
    describe(MarkerSaveAllHelpPixels, &MarkerSaveAllHelpWn, {.tl = MarkerSaveAllHelpTLi, .ll = MarkerSaveAllHelpLLi},
             MarkerSaveAllHelpWidgets);
const WinInitInfo TrackMenuInfo =
    describe(TrackMenuPixels, &TrackMenuWn,
             {.tl = TrackMenuTLi, .da = TrackMenuDAi, .tx = TrackMenuTXi, .uf = TrackMenuUFi}, TrackMenuWidgets);
