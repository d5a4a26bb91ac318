// The marine setup main window: seven rows, a "3D Display" row after the
// display row, which opens the display setup with safety depth;
// "Units & Language" is row 4.
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_displaysetup.h"

#include <iterator>

namespace {

using fe_setup::SetupMainRow;

// Counted from 0 in kRows and kept by hand: a row added or moved above "Units & Language" has to
// change it.
constexpr int32_t kUnitsRow = 4;
constexpr int32_t kHelpY = 46;

// The second number of a row is its y, falling from 151 at the top to 3; the arrows in the
// window's descriptor are placed to match. The texts in the last braces repeat those of the page
// the row opens, as 117, 466 and 534 for the 3D setup, so a text changed there has to change here
// too.
const SetupMainRow kRows[] = {
    {347, 151, fe_OpenSetupModeMainWin, fe_SetFocusNavigModeMainWin, &SetupModePreviewWD, &SetupModePreviewInfo, 74,
     {353, 354, 702, 355}},
    {453, 129, fe_OpenSetupDisplayMainWin, fe_SetFocusSetupDisplayMainWin, &SetupDisplayPreviewWD,
     &SetupDisplayPreviewInfo, 180, {75, 467, 329, 572, 205, 543, 223, 160, 337, 468}},
    {530, 107, fe_OpenSetup_3D_DisplayMainWin, fe_SetFocusSetup_3D_DisplayMainWin, &Setup_3D_DisplayPreviewWD,
     &Setup_3D_DisplayPreviewWinInitInfo, 56, {117, 466, 534}},
    {454, 85, fe_OpenSetupNavigationMainWin, fe_SetFocusSetupNavigationMainWin, &SetupNavigationPreviewWD,
     &SetupNavigationPreviewInfo, 36, {180, 437}},
    {62, 47, fe_OpenSetupUnitsLangMainWin, fe_SetFocusSetupUnitsLangMainWin, &SetupUnitsLangPreviewWD,
     &SetupUnitsLangPreviewInfo, 96, {294, 175, 61, 143, 62}},
    {455, 25, fe_OpenSetupWindowsMainWin, fe_SetFocusSetupWindowsMainWin, &SetupWindowsPreviewWD,
     &SetupWindowsPreviewInfo, 108, {456, 457, 458, 459, 484, 529}},
    {502, 3, fe_OpenSetupOthersMainWin, fe_SetFocusSetupOthersMainWin, &SetupOthersPreviewWD, &SetupOthersPreviewInfo,
     36, {255, 471}},
};

// The row count, 7 here, follows the table by itself.
const fe_setup::SetupMainLayout kLayout{kRows, static_cast<int32_t>(std::size(kRows)), kUnitsRow, kHelpY};

} // namespace

const fe_setup::SetupMainLayout& fe_setup::setupMainLayout() { return kLayout; }
