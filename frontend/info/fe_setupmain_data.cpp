// The outdoor editions' setup main window: six rows, the display row
// opening the outdoor display setup; "Units & Language" is row 3.
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_displaysetup.h"

#include <iterator>

namespace {

using fe_setup::SetupMainRow;

// Ties each row of the setup main window to its label, its page's open and focus functions, and
// its preview. The drawing, moving and selecting code finds a row by its position here, so a
// changed order also changes which row twoLineRow means. Rows lie 22 apart, but 38 (87 to 49)
// above the two-line row, to make room for its upper line.
const SetupMainRow kRows[] = {
    {347, 131, fe_OpenSetupModeMainWin, fe_SetFocusNavigModeMainWin, &SetupModePreviewWD, &SetupModePreviewInfo, 74,
     {353, 354, 702, 355}},
    {453, 109, fe_OpenLVXSetupDisplayMainWin, fe_SetFocusLVXSetupDisplayMainWin, &SetupDisplayPreviewWD,
     &SetupDisplayPreviewInfo, 108, {700, 572, 205, 543, 160, 749}},
    {454, 87, fe_OpenSetupNavigationMainWin, fe_SetFocusSetupNavigationMainWin, &SetupNavigationPreviewWD,
     &SetupNavigationPreviewInfo, 18, {180}},
    {62, 49, fe_OpenSetupUnitsLangMainWin, fe_SetFocusSetupUnitsLangMainWin, &SetupUnitsLangPreviewWD,
     &SetupUnitsLangPreviewInfo, 78, {294, 175, 143, 62}},
    {455, 27, fe_OpenSetupWindowsMainWin, fe_SetFocusSetupWindowsMainWin, &SetupWindowsPreviewWD,
     &SetupWindowsPreviewInfo, 54, {456, 484, 529}},
    {502, 5, fe_OpenSetupOthersMainWin, fe_SetFocusSetupOthersMainWin, &SetupOthersPreviewWD, &SetupOthersPreviewInfo,
     36, {255, 471}},
};

// The help bar at 66 is 32 high and so ends at 98, where SetupMainWn begins.
const fe_setup::SetupMainLayout kLayout{kRows, static_cast<int32_t>(std::size(kRows)), FE_SETUP_ROW_UNITS, 66};

} // namespace

const fe_setup::SetupMainLayout& fe_setup::setupMainLayout() { return kLayout; }
