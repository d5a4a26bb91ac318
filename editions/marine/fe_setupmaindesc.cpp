// The marine descriptors of the setup main window (seven rows) and of the
// previews beside its rows; the 3D preview is with the 3D setup's.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// 22200 words, two pixels in each, for the 240 by 185 window below.
uint32_t SetupMainPixels[240 * 185 / 2];
const WnInit SetupMainWn = window(0, 78, 240, 185, kBorderMenu, kLight);
const DrawAreaInit SetupMainDAi[] = {area(6, 6, 226, 171, kLight)};
const RectangleInit SetupMainRTi[] = {frameRect(4, 4, 232, 177, kLight)};
// One arrow for each row of the setup main table, from the top down. Six stand 3 pixels above
// their row's y, as 154 for 151, and the last stands 7 above, 10 for 3. The gap between 88 and 50
// is the one between the rows at 85 and 47.
const LabelInit SetupMainTLi[] = {moreArrow(154), moreArrow(132), moreArrow(110), moreArrow(88),
                                  moreArrow(50),  moreArrow(28),  moreArrow(10)};
Widgets<7, 0, 1, 0, 0, 1, 0, 0, 0, 0> SetupMainWidgets;

// The template gives width and height, the arguments x and y. Each preview ends at the right
// screen edge, 110 + 130 = 240, with its top a little above its row: the first row is at 78 + 151
// = 229 and this preview's top at 167 + 74 = 241.
Preview<130, 74> ModePreview(110, 167);
Preview<130, 180> DisplayPreview(110, 39);
Preview<130, 40> NavigationPreview(110, 136);
Preview<130, 100> UnitsLangPreview(110, 36);
Preview<130, 112> WindowsPreview(110, 4);
Preview<130, 40> OthersPreview(110, 58);

} // namespace

WD SetupMainWD, SetupModePreviewWD, SetupDisplayPreviewWD, SetupNavigationPreviewWD, SetupUnitsLangPreviewWD,
    SetupWindowsPreviewWD, SetupOthersPreviewWD;

const WinInitInfo SetupMainInfo =
    describe(SetupMainPixels, &SetupMainWn, {.tl = SetupMainTLi, .da = SetupMainDAi, .rt = SetupMainRTi},
             SetupMainWidgets);
const WinInitInfo SetupModePreviewInfo = ModePreview.info();
const WinInitInfo SetupDisplayPreviewInfo = DisplayPreview.info();
const WinInitInfo SetupNavigationPreviewInfo = NavigationPreview.info();
const WinInitInfo SetupUnitsLangPreviewInfo = UnitsLangPreview.info();
const WinInitInfo SetupWindowsPreviewInfo = WindowsPreview.info();
const WinInitInfo SetupOthersPreviewInfo = OthersPreview.info();
