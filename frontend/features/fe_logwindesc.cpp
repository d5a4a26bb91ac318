// The static descriptors of the log windows: the log menu with its start
// and stop line, the log sub-menu, the save window and the saved logs.
#include "frontend/features/fe_logwin.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

constexpr int32_t kTextCurrent = 545;
constexpr int32_t kTextOld = 569;
constexpr int32_t kTextView = 119;
constexpr int32_t kTextSave = 626;
constexpr int32_t kTextDelete = 257;
constexpr int32_t kCodeMore = 12;  // ">"

// ---- Log menu: the start and stop line over "Current", "Old..." ----

uint32_t LogMenuPixels[120 * 66 / 2];
const WnInit LogMenuWn = window(120, 197, 120, 66, 2, kWhite);
const DrawAreaInit LogMenuDAi[] = {area(4, 42, 93, 20, kWhite)};
const TextListInit LogMenuTXi[] = {list(4, 5, 94, 2, kTextCurrent, kTextOld, 0)};
const LabelInit LogMenuTLi[] = {label(100, 23, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore)};
Widgets<1, 0, 1, 1, 0, 0, 0, 0, 0, 0> LogMenuWidgets;

// ---- Log sub-menu: "View", "Save", "Delete" ----

uint32_t LogSubMenuPixels[118 * 66 / 2];
const WnInit LogSubMenuWn = window(0, 197, 118, 66, 2, kWhite);
const TextListInit LogSubMenuTXi[] = {list(4, 5, 94, 3, kTextView, kTextSave, kTextDelete)};
const LabelInit LogSubMenuTLi[] = {label(100, 23, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore)};
Widgets<1, 0, 0, 1, 0, 0, 0, 0, 0, 0> LogSubMenuWidgets;

// ---- Save: the name in a frame ----

uint32_t LogSavePixels[(175 + 1) / 2 * 50];
const WnInit LogSaveWn = window(32, 105, 175, 50, 2, kWhite);
const RectangleInit LogSaveRTi[] = {
    frame(35, 12, 104, 26),
};
const TextFieldInit LogSaveTFi[] = {
    {{39, 16, 96, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_NAME, 8, 0, kNavy, kYellow},
};
Widgets<0, 0, 0, 0, 0, 1, 0, 0, 1, 0> LogSaveWidgets;

// ---- Saved logs: up to twelve rows of 18 pixels ----

uint32_t LogOldListPixels[240 * 231 / 2];
const WnInit LogOldListWn = window(0, 32, 240, 231, 2, kWhite);
const DrawAreaInit LogOldListDAi[] = {area(6, 7, 226, 217, kWhite)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> LogOldListWidgets;

} // namespace

WD LogMenuWD, LogSubMenuWD, LogSaveWD, LogOldListWD;

const WinInitInfo LogMenuInfo = describe(LogMenuPixels, &LogMenuWn,
                                         {.tl = LogMenuTLi, .da = LogMenuDAi, .tx = LogMenuTXi}, LogMenuWidgets);
const WinInitInfo LogSubMenuInfo =
    describe(LogSubMenuPixels, &LogSubMenuWn, {.tl = LogSubMenuTLi, .tx = LogSubMenuTXi}, LogSubMenuWidgets);
const WinInitInfo LogSaveInfo =
    describe(LogSavePixels, &LogSaveWn, {.rt = LogSaveRTi, .tf = LogSaveTFi}, LogSaveWidgets);
const WinInitInfo LogOldListInfo =
    describe(LogOldListPixels, &LogOldListWn, {.da = LogOldListDAi}, LogOldListWidgets);
