// The key help bars: bar A under windows 27 and 43, bar B of the road
// speeds page and the setup key bar, each a static toolkit window created
// once and afterwards only opened and closed.
#include "road/gui/KeyHelpBars.h"

#include "road/gui/SetupWindows.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/panels/KeyLegend.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"

namespace {

using namespace keylegend;

constexpr int32_t kWidth = 240;
constexpr int32_t kBarAHeight = 20;

// ---- Bar A: [exit key] EXIT | ENTER=CONFIRM | [up/down keys] SELECT ----
constexpr int16_t kWin27BarY = 155;
constexpr int16_t kWin43BarY = 190;
const WnInit kBarAWindow = panel_Window(0, 0, kWidth, kBarAHeight, kFace);
const LabelInit kBarALabels[] = {legendLabel(26, 4, 44, 282), legendLabel(74, 4, 100, 48),
                                 legendLabel(196, 4, 44, 47)};
const BitmapInit kBarAKeys[] = {keyBitmap(6, 2, kKeyExit), keyBitmap(178, 2, kKeySelect)};
const LineInit kBarALines[] = {separator(72, 2, 16), separator(176, 2, 16)};
const LegendParts kBarA{&kBarAWindow, kBarALabels, 3, kBarAKeys, 2, kBarALines, 2, nullptr};
uint32_t barAPixels[kWidth * kBarAHeight / 2];
KeyLegend barA;

// ---- Bar B: [up/down] SELECT | [enter] Enter Confirm | [exit] Exit ----
constexpr int16_t kWin25BarY = 45;
const LegendColumns kBarBColumns = legendColumns({{kKeySelect, 0, 47}, {kKeyEnter, 29, 50}, {kKeyExit, 0, 51}});
uint32_t barBPixels[kWidth * kColumnsHeight / 2];
KeyLegend barB;

// ---- The setup key bar: [left/right] CHANGE | [up/down] SELECT | [enter]
// ENTER/ Exit ----
const LegendColumns kSetupColumns =
    legendColumns({{kKeyChange, 0, 222}, {kKeySelect, 0, 47}, {kKeyEnter, 350, 51}});
uint32_t setupPixels[kWidth * kColumnsHeight / 2];
KeyLegend setupBar;

bool helpBarsOn() { return g_SetupDisplay.HelpBars() == 1; }

// Bar A at the caller's place: 0 opens, 1 closes, with the help bars on.
uint32_t barAShowHide(int32_t mode, int16_t y)
{
    if (!helpBarsOn()) {
        return kLegendDone;
    }
    return barA.ShowHide(mode, 0, y);
}

} // namespace

uint32_t wm_KeyHelpBarCreate()
{
    return barA.Create(kBarA, barAPixels);
}

uint32_t wm_Win27PanelShowHide(int32_t mode) { return barAShowHide(mode, kWin27BarY); }

uint32_t wm_Win43PanelShowHide(int32_t mode) { return barAShowHide(mode, kWin43BarY); }

bool wm_KeyHelpBarIsShown() { return barA.IsShown(); }

uint32_t wm_Win25KeyBarCreate() { return barB.Create(kBarBColumns.Parts(), barBPixels); }

uint32_t wm_Win25PanelShowHide(int32_t mode)
{
    if (!helpBarsOn()) {
        return kLegendDone;
    }
    return barB.ShowHide(mode, 0, kWin25BarY);
}

bool wm_Win25KeyBarIsShown() { return barB.IsShown(); }

uint32_t wm_SetupKeyBarCreate() { return setupBar.Create(kSetupColumns.Parts(), setupPixels); }

uint32_t wm_SetupPanelShowHide(int32_t mode, int32_t x, int32_t y)
{
    return setupBar.ShowHide(mode, x, y - kColumnsHeight);
}

uint32_t wm_SetupKeyBarShowHide(int32_t mode, int16_t x, int16_t y)
{
    return wm_SetupPanelShowHide(mode, x, y + kColumnsHeight);
}

bool wm_SetupKeyBarIsShown() { return setupBar.IsShown(); }
