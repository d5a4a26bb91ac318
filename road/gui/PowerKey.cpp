/*
 * Tells a tap of the power key from a hold, and turns a hold into a countdown that ends in halting
 * the device. Every key event comes in through wm_PowerKeyProcess, which keeps its progress in the
 * one static window: the press count, the time of the first press, the last tick and the
 * countdown. No timer runs here, so the countdown moves only when a repeat of the key arrives.
 * wm_ShutdownWinCreate has to run before the first key, since it describes and creates that
 * window.
 */
#include "road/gui/PowerKey.h"

#include "road/core/app/gui_thread.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_updfield.h"
#include "ui/wn_api.h"

#include <unistd.h>

namespace {

constexpr int16_t kWindowX = 40;
constexpr int16_t kWindowY = 100;
constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;
constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
// The labels end left of the box, whose top edge lies on the lower label's
// first row.
constexpr int32_t kLabelFont = 0;
constexpr int32_t kLabelWidth = 50;
constexpr int32_t kDigitFont = 3;
constexpr int32_t kTextShutting = 58;
constexpr int32_t kTextDownIn = 112;
constexpr int16_t kPressKey = 45;
// In microseconds: half a second.
constexpr useconds_t kHaltDelay = 500000;

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const LabelInit kLabels[] = {
    {{15, 70, kLabelWidth, 18, 0x01000001u, kBackground, kNavy}, {kLabelFont, 1, 1, {0, 0}, 0}, kTextShutting},
    {{15, 50, kLabelWidth, 18, 0x01000001u, kBackground, kNavy}, {kLabelFont, 1, 1, {0, 0}, 0}, kTextDownIn}};
const RectangleInit kBox = panel_Outline(65, 15, 38, 36, kNavy, kBackground);
const UpdFieldInit kField{{70, 19, 34, 28, 0x01000001u, kBackground, kNavy},
                          {kDigitFont, 1, 1, {0, 0}, 0}, WIN_UF_INTEGER, 0, 1, 0};
uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[2];
LabelControl labelControls[2];
Widget boxWidget;
RectangleControl boxControl;
Widget fieldWidget;
UpdFieldControl fieldControl;
WinInitInfo info;
WD frame;
CShutdownWin window;
POWERKEYCLOCK clockNow = nullptr;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, 2, kLabels, labelWidgets, labelControls);
    panel_Place(&info, WK_RECTANGLE, 1, &kBox, &boxWidget, &boxControl);
    panel_Place(&info, WK_UPD_FIELD, 1, &kField, &fieldWidget, &fieldControl);
    return &info;
}

time_t now() { return clockNow != nullptr ? clockNow() : time(nullptr); }

KtxStatus showCountdown()
{
    WinValue value{};
    value.integer = window.countdown;
    return WN_UFUpdate(&frame, 0, &value, &scrfull);
}

uint32_t powerOff()
{
    // The pause keeps the 0 that was just drawn on the screen for a moment before the device
    // halts.
    usleep(kHaltDelay);
    return wm_HaltDevice();
}

} // namespace

CShutdownWin* wm_ShutdownWinGet() { return &window; }

void wm_SetPowerKeyClock(POWERKEYCLOCK clock) { clockNow = clock; }

uint32_t wm_ShutdownWinCreate()
{
    window = CShutdownWin{};
    window.Init(&frame, describe(), kWindowX, kWindowY, &scrfull);
    wm_ShutdownReset(1, 0);
    return window.Create();
}

// The two times need no reset: firstPress is set again when the count is 0, and lastTick when the
// countdown appears.
void wm_ShutdownReset(int32_t countdown, int16_t pressCount)
{
    window.countdown = countdown;
    window.pressCount = pressCount;
}

uint32_t wm_PowerKeyProcess(int16_t key)
{
    // Any other key ends the press. With the countdown showing it only cancels; otherwise the
    // press was a tap and window 36 opens.
    if (key != kPressKey) {
        wm_ShutdownReset(1, 0);
        return window.IsShown() ? window.Hide() : wm_Win36Open();
    }
    const time_t time = now();
    if (window.pressCount == 0) {
        window.firstPress = time;
    }
    ++window.pressCount;
    // With a first press at second 100, repeats within that second only hide the window, one at
    // 101 shows the countdown at 1, and one at 102 brings it to 0 and halts. Whole seconds are
    // compared, so each step can come a little early.
    if (time - window.firstPress < 1) {
        return window.Hide();
    }
    if (!window.IsShown()) {
        window.countdown = 1;
        window.lastTick = time;
        KtxStatus result = showCountdown();
        return ktx_IsFatal(result) ? result : window.Show();
    }
    if (time - window.lastTick < 1) {
        return KTX_SUCCESS;
    }
    --window.countdown;
    const KtxStatus result = showCountdown();
    if (ktx_IsFatal(result)) {
        // The tick is given back when its number could not be drawn, so the next repeat tries it
        // again and the device does not halt on this one.
        ++window.countdown;
        return result;
    }
    return window.countdown != 0 ? result : powerOff();
}
