// The static descriptors of the setup help bars: the setup main window's
// (EXIT, CONFIRM, SELECT), the pages' (EXIT, CHANGE, SELECT) and the load
// chart list's (ENTER / INFO, CHANGE PAGE, SELECT).
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// ---- Three cells of 80 pixels: a word above its key ----

uint32_t SetupMainHelpPixels[240 * 32 / 2];
// Describes the three help bars as static data. Each bar has a pixel buffer, a frame, and arrays
// of labels, lines and key pictures, which describe() joins with a Widgets block into the
// WinInitInfo used to open it. A buffer word holds two pixels, so 240 by 32 needs 3840 words, and
// a changed frame size must be carried over to the buffer.
const WnInit SetupMainHelpWn = window(0, 66, 240, 32, kBorderRaised, kLight);
// The middle key is a word instead of a picture, so this bar has three cells but only two bitmaps.
const LabelInit SetupMainHelpTLi[] = {label(82, 2, 76, 13, kCentre, kLight, kBlack, 2, kCodeEnter)};
// Each hint is 76 wide in a cell of 80: the second runs from 82 to 157, between the lines at 80
// and 160.
const LabelInit SetupMainHelpLLi[] = {hint(2, 17, 76, kTextExit), hint(82, 17, 76, kTextConfirm),
                                      hint(162, 17, 76, kTextSelect)};
const RectangleInit SetupMainHelpRTi[] = {line(80, 2, 1, 28), line(160, 2, 1, 28)};
const BitmapInit SetupMainHelpBMi[] = {pageKey(27, 1), setupKey(187, 1, FE_SETUP_KEY_UP_DOWN)};
// The counts follow the arrays above: 1 text label, 3 hints, 2 bitmaps, 2 rectangles. An entry
// added to an array needs its count raised here.
Widgets<1, 3, 0, 0, 2, 2, 0, 0, 0, 0> SetupMainHelpWidgets;

uint32_t SetupHelpMainPixels[240 * 32 / 2];
// The place 0, 0 is only nominal, as fe_OpenSetupHelpMainWin passes its caller's x and y to
// openAt.
const WnInit SetupHelpMainWn = window(0, 0, 240, 32, kBorderRaised, kLight);
const LabelInit SetupHelpMainLLi[] = {hint(2, 17, 76, kTextExit), hint(82, 17, 76, kTextChange),
                                      hint(162, 17, 76, kTextSelect)};
const RectangleInit SetupHelpMainRTi[] = {line(80, 2, 1, 28), line(160, 2, 1, 28)};
// The pictures stand 80 apart, at 27, 107 and 187, one in each cell.
const BitmapInit SetupHelpMainBMi[] = {pageKey(27, 1), setupKey(107, 1, FE_SETUP_KEY_LEFT_RIGHT),
                                       setupKey(187, 1, FE_SETUP_KEY_UP_DOWN)};
Widgets<0, 3, 0, 0, 3, 2, 0, 0, 0, 0> SetupHelpMainWidgets;

// ---- Load chart: ENTER over INFO; ZOOM+ / ZOOM- over CHANGE PAGE; SELECT ----

uint32_t LoadChartHelpPixels[240 * 34 / 2];
// The place repeats kLoadChartHelpX and kLoadChartHelpY in fe_setupmain.cpp, which are what the
// opening uses.
const WnInit LoadChartHelpWn = window(0, 59, 240, 34, kBorderRaised, kLight);
// Positions grow upwards, so ENTER at 18 stands over INFO at 3. The slash separates the two zoom
// keys.
const LabelInit LoadChartHelpTLi[] = {
    label(2, 18, 56, 13, kCentre, kLight, kBlack, 2, kCodeEnter),
    label(2, 3, 56, 13, kCentre, kLight, kNavy, 2, kCodeInfo),
    label(115, 2, 10, 13, kCentre, kLight, kNavy, 2, kCodeSlash),
};
const LabelInit LoadChartHelpLLi[] = {hint(62, 18, 117, kTextChangePage), hint(183, 18, 53, kTextSelect)};
const RectangleInit LoadChartHelpRTi[] = {line(60, 2, 1, 30), line(181, 2, 1, 30)};
const BitmapInit LoadChartHelpBMi[] = {setupKey(88, 1, FE_SETUP_KEY_ZOOM_IN), setupKey(126, 1, FE_SETUP_KEY_ZOOM_OUT),
                                       setupKey(197, 1, FE_SETUP_KEY_UP_DOWN)};
Widgets<3, 2, 0, 0, 3, 2, 0, 0, 0, 0> LoadChartHelpWidgets;

} // namespace

WD SetupMainHelpWD, SetupHelpMainWD, LoadChartHelpWD;

const WinInitInfo SetupMainHelpInfo =
    describe(SetupMainHelpPixels, &SetupMainHelpWn,
             {.tl = SetupMainHelpTLi, .ll = SetupMainHelpLLi, .bm = SetupMainHelpBMi, .rt = SetupMainHelpRTi},
             SetupMainHelpWidgets);
const WinInitInfo SetupHelpMainInfo =
    describe(SetupHelpMainPixels, &SetupHelpMainWn,
             {.ll = SetupHelpMainLLi, .bm = SetupHelpMainBMi, .rt = SetupHelpMainRTi}, SetupHelpMainWidgets);
const WinInitInfo LoadChartHelpInfo =
    describe(LoadChartHelpPixels, &LoadChartHelpWn,
             {.tl = LoadChartHelpTLi, .ll = LoadChartHelpLLi, .bm = LoadChartHelpBMi, .rt = LoadChartHelpRTi},
             LoadChartHelpWidgets);
