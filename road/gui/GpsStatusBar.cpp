// The GPS status bar: one framed line at the bottom of the map screen that
// the map view opens with "No Input" or "No Fix" and closes once there is a
// fix.
#include "road/gui/gui_neighbours.h"
#include "road/gui/panels/KeyLegend.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"

namespace {

using keylegend::ShownFrame;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 25;
constexpr int32_t kLabel = 0;
constexpr int32_t kTextNoInput = 83;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const LabelInit kLine{{5, 4, 230, 17, 0x01000001u | WGL_ALIGN_CENTER, 0xBDD7, 0x0010}, {2, 1, 1, {0, 0}, 0},
                      kTextNoInput};
uint32_t pixels[kWidth * kHeight / 2];
Widget lineWidget;
LabelControl lineControl;
WinInitInfo barInfo;
ShownFrame bar;
WD* const barFrame = &bar.frame;
int32_t barX = 0;
int32_t barY = 0;

} // namespace

// Only creates the window and leaves it closed; with shown at 0 the first wm_NoFixMsgUpdate takes
// its opening path.
uint32_t wm_NoFixMsgCreate()
{
    barInfo = WinInitInfo{};
    barInfo.pixelArea = pixels;
    barInfo.windowInit = &kWindow;
    panel_Place(&barInfo, WK_LANG_LABEL, 1, &kLine, &lineWidget, &lineControl);
    bar.shown = 0;
    return WN_WinCreate(barFrame, &barInfo);
}

bool wm_NoFixMsgIsShown() { return bar.shown != 0; }

// Uses the position the last wm_NoFixMsgUpdate stored, (0, 0) before the first one, and leaves the
// text alone: a reopened bar has its previous line. Modes other than 0 and 1 touch nothing and
// return kLegendDone.
uint32_t wm_NoFixMsgShowHide(int32_t mode)
{
    return mode == 0 ? bar.Open(barX, barY) : mode == 1 ? bar.Close(barX, barY) : keylegend::kLegendDone;
}

uint32_t wm_NoFixMsgUpdate(int32_t textId, int32_t x, int32_t y)
{
    barX = x;
    barY = y;
    if (!bar.shown) {
        // The text is set before opening so that the bar appears with the right line; a fatal
        // result returns here and the bar stays closed.
        const KtxStatus set = WN_LLSetLangCode(barFrame, kLabel, textId, &scrfull);
        return ktx_IsFatal(set) ? set : bar.Open(barX, barY);
    }
    PanelSteps steps;
    // An open bar stays open: its label changes between refresh 0 and refresh 1, so keep these
    // three steps in order.
    steps.step([] { return WN_WinRefresh(barFrame, 0, &scrfull); });
    steps.step([textId] { return WN_LLSetLangCode(barFrame, kLabel, textId, &scrfull); });
    steps.step([] { return WN_WinRefresh(barFrame, 1, &scrfull); });
    return steps.result;
}
