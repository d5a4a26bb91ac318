// The static descriptors of the setup main window and of the previews beside
// its rows.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// ---- Setup main window: six rows, each with a ">" towards its preview ----

uint32_t SetupMainPixels[240 * 165 / 2];
// Describes the setup main window and the six previews that open beside its rows. The window is
// assembled from separate arrays, while each Preview object supplies its own description through
// info().
const WnInit SetupMainWn = window(0, 98, 240, 165, kBorderMenu, kLight);
const DrawAreaInit SetupMainDAi[] = {area(6, 6, 226, 151, kLight)};
const RectangleInit SetupMainRTi[] = {frameRect(4, 4, 232, 157, kLight)};
// One arrow per row, top row first. The wider gap from 90 to 53 follows the two-line row, so these
// places must move with the y values in kRows.
const LabelInit SetupMainTLi[] = {moreArrow(134), moreArrow(112), moreArrow(90),
                                  moreArrow(53),  moreArrow(30),  moreArrow(8)};
Widgets<6, 0, 1, 0, 0, 1, 0, 0, 0, 0> SetupMainWidgets;

// ---- Previews ----

Preview<130, 74> ModePreview(110, 167);
// The height fits the preview's lines at 18 pixels each: six lines need 108, which is also the
// previewTop of this row in kRows.
Preview<130, 108> DisplayPreview(110, 112);
Preview<130, 22> NavigationPreview(110, 174);
Preview<130, 82> UnitsLangPreview(110, 78);
Preview<130, 58> WindowsPreview(110, 78);
Preview<130, 40> OthersPreview(110, 75);

} // namespace

WD SetupMainWD, SetupModePreviewWD, SetupDisplayPreviewWD, SetupNavigationPreviewWD, SetupUnitsLangPreviewWD,
    SetupWindowsPreviewWD, SetupOthersPreviewWD;

const WinInitInfo SetupMainInfo =
    describe(SetupMainPixels, &SetupMainWn, {.tl = SetupMainTLi, .da = SetupMainDAi, .rt = SetupMainRTi},
             SetupMainWidgets);
// Globals of one file are initialised in the order they are defined, so the Preview objects must
// stay above these lines.
const WinInitInfo SetupModePreviewInfo = ModePreview.info();
const WinInitInfo SetupDisplayPreviewInfo = DisplayPreview.info();
const WinInitInfo SetupNavigationPreviewInfo = NavigationPreview.info();
const WinInitInfo SetupUnitsLangPreviewInfo = UnitsLangPreview.info();
const WinInitInfo SetupWindowsPreviewInfo = WindowsPreview.info();
const WinInitInfo SetupOthersPreviewInfo = OthersPreview.info();
