// Window 3's help bar, [up/down] SELECT | [enter] Confirm | [exit] Exit:
// created at start-up, opened and closed only while the help bars are on.
#include "road/gui/SetupWindows.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/panels/KeyLegend.h"
#include "road/userdata/SetupDisplay.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int16_t kHelpBarX = 0;
constexpr int16_t kHelpBarY = 98;
const keylegend::LegendColumns kHelpColumns = keylegend::legendColumns(
    {{keylegend::kKeySelect, 0, 47}, {keylegend::kKeyEnter, 0, 50}, {keylegend::kKeyExit, 0, 51}});
uint32_t helpPixels[kWidth * keylegend::kColumnsHeight / 2];
keylegend::KeyLegend helpBar;

} // namespace

uint32_t wm_Win3HelpBarCreate() { return helpBar.Create(kHelpColumns.Parts(), helpPixels); }

uint32_t wm_Win3PanelShowHideAt(int32_t mode, int16_t x, int16_t y)
{
    if (g_SetupDisplay.HelpBars() != 1) {
        return KTX_SUCCESS;
    }
    return helpBar.ShowHide(mode, x, y);
}

uint32_t wm_Win3PanelShowHide(int32_t mode) { return wm_Win3PanelShowHideAt(mode, kHelpBarX, kHelpBarY); }

bool wm_Win3HelpBarIsShown() { return helpBar.IsShown(); }
