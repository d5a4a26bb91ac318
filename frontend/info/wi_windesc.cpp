// The static descriptors of the battery icon, the battery-saving and
// wait-time windows with their help strips, and the key-lock notice.
#include "frontend/info/fe_setupdesc.h"
#include "frontend/info/wi_battery.h"

namespace {

using namespace fe_setupdesc;

// Describes five kinds of small window as static data: where each one lies, what labels, fields
// and pictures it holds, and which pixel buffer and widget storage back it. The pieces of a window
// are joined by describe() into one WinInitInfo record, which points at the tables rather than
// standing alone, so the tables, buffers and widgets have to live as long as the record is used.
// The two help strips share one template and differ only in position. No drawing or key handling
// happens here.
constexpr int32_t kTextBatterySaving = 255;
constexpr int32_t kTextScreen = 272;
constexpr int32_t kTextBacklights = 322;
constexpr int32_t kTextWait = 402;
constexpr int32_t kTextKeyboardLocked = 450;
constexpr int32_t kTextPressKeys = 451;
constexpr int32_t kTextToUnlock = 452;

// ---- Battery icon ----

uint32_t BatteryIconsPixels[(25 + 1) / 2 * 10];
// The buffer above holds two pixels to a word. The odd width of 25 is rounded up to 26, so a row
// takes 13 words and the ten rows 130.
const WnInit BatteryIconsWn = window(2, 297, 25, 10, kNoBorder, kLight);
const DrawAreaInit BatteryIconsDAi[] = {area(0, 0, 25, 10, kLight)};
// The template arguments are widget counts by kind and have to follow the tables handed to
// describe(): here a single draw area, in the third place. Adding a table entry means raising its
// count as well.
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> BatteryIconsWidgets;

// ---- Battery saving: screen and backlights, each on or off ----

uint32_t BatterySavingPixels[180 * 70 / 2];
const WnInit BatterySavingWn = window(30, 150, 180, 70, kBorderRaised, kLight);
const LabelInit BatterySavingLLi[] = {label(22, 50, 136, 15, kCentre, kLight, kNavy, 4, kTextBatterySaving)};
const TextListInit BatterySavingTXi[] = {rowList(5, 5, 99, 20, {kTextScreen, kTextBacklights})};
const ChoiceListInit BatterySavingCLi[] = {choice(109, 26, 64, 19), choice(109, 5, 64, 19)};
Widgets<0, 1, 0, 1, 0, 0, 0, 0, 0, 2> BatterySavingWidgets;

// ---- The help strips: ENTER / PAGE over CONFIRM, the arrows over SELECT ----

template <int X, int Y>
struct HelpStrip {
    uint32_t pixels[180 * 35 / 2];
    WnInit wn = window(X, Y, 180, 35, kBorderRaised, kLight);
    LabelInit tl[2] = {label(4, 3, 40, 13, kRight, kLight, kBlack, 2, kCodeEnter),
                       label(44, 3, 10, 13, kCentre, kLight, kBlack, 2, kCodeSlash)};
    LabelInit ll[2] = {hint(2, 19, 86, kTextConfirm), hint(92, 19, 86, kTextSelect)};
    BitmapInit bm[2] = {pageKey(56, 2), setupKey(122, 2, FE_SETUP_KEY_UP_DOWN)};
    // The dividing line at x 90 lies between the two hints, the left one ending at 2 + 86 = 88 and
    // the right one starting at 92.
    RectangleInit rt[1] = {line(90, 2, 1, 31)};
    Widgets<2, 2, 0, 0, 2, 1, 0, 0, 0, 0> widgets;

    // The record refers to this object's own members, so the strip must not be moved or destroyed
    // while the record is in use.
    WinInitInfo info() { return describe(pixels, &wn, {.tl = tl, .ll = ll, .bm = bm, .rt = rt}, widgets); }
};

// A strip is 35 high and meets its window's lower coordinate exactly: 115 + 35 = 150 here and 50 +
// 35 = 85 for the wait window. Moving one means moving the other.
HelpStrip<30, 115> BatterySavingHelp;
HelpStrip<50, 50> WaitHelp;

// ---- Wait time: MM SS in one field ----

uint32_t WaitPixels[180 * 70 / 2];
const WnInit WaitWn = window(50, 85, 180, 70, kBorderRaised, kLight);
const LabelInit WaitLLi[] = {label(18, 50, 144, 15, kLeft, kLight, kNavy, 4, kTextWait)};
const TextFieldInit WaitTFi[] = {
    {{23, 12, 133, 27, kCentre | WGL_BORDER_OUTLINE, kWhite, kBlack}, font(7), 0, WIN_TF_MIN_SEC, 6, 0, kNavy,
     kYellow},
};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 1, 0> WaitWidgets;

// ---- Key lock ----

uint32_t KeyLockPixels[208 * 59 / 2];
const WnInit KeyLockWn = window(16, 144, 208, 59, kBorderMenu, kWhite);
const LabelInit KeyLockLLi[] = {
    label(5, 39, 198, 15, kCentre, kWhite, kRed, 4, kTextKeyboardLocked),
    label(5, 22, 198, 15, kCentre, kWhite, kNavy, 4, kTextPressKeys),
    label(5, 5, 198, 15, kCentre, kWhite, kNavy, 4, kTextToUnlock),
};
Widgets<0, 3, 0, 0, 0, 0, 0, 0, 0, 0> KeyLockWidgets;

} // namespace

WD Battery_Icons_WD, Battery_Saving_WD, Battery_Saving_HelpWD, Wait_WD, Wait_HelpWD, KBLOCK_WD;

const WinInitInfo Battery_Icons_Info =
    describe(BatteryIconsPixels, &BatteryIconsWn, {.da = BatteryIconsDAi}, BatteryIconsWidgets);
const WinInitInfo Battery_Saving_Info =
    describe(BatterySavingPixels, &BatterySavingWn,
             {.ll = BatterySavingLLi, .tx = BatterySavingTXi, .cl = BatterySavingCLi}, BatterySavingWidgets);
const WinInitInfo Battery_Saving_HelpInfo = BatterySavingHelp.info();
const WinInitInfo Wait_Info = describe(WaitPixels, &WaitWn, {.ll = WaitLLi, .tf = WaitTFi}, WaitWidgets);
const WinInitInfo Wait_HelpInfo = WaitHelp.info();
const WinInitInfo KBLOCK_Info = describe(KeyLockPixels, &KeyLockWn, {.ll = KeyLockLLi}, KeyLockWidgets);
