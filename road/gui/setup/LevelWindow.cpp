/*
 * Edits two display settings as stepped vertical bars, each with a small marker window beside it.
 * Opening turns the stored settings into steps, fills the description that belongs to the focused
 * bar and shows the window and then the markers. A step key moves the focused bar, writes the
 * setting and saves the setup record straight away, so closing has nothing left to store. The
 * colours that show the focus are part of the description, so moving the focus closes the window
 * and opens it again. The shared `state` carries the steps, the focus and the open flag between
 * these calls.
 */
#include "road/gui/setup/LevelWindow.h"

#include "road/core/devices.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_label.h"
#include "ui/win_progbar.h"
#include "ui/win_simple.h"

#include <initializer_list>

namespace {

constexpr int16_t kWindowX = 10;
constexpr int16_t kWindowY = 75;
constexpr int32_t kWidth = 220;
constexpr int32_t kHeight = 170;
constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr int32_t kFont = 1;
constexpr int32_t kTextContrast = 109;
constexpr int32_t kTextLight = 110;

constexpr int32_t kMarkerWidth = 8;
constexpr int32_t kMarkerHeight = 7;
// The bars' lower ends inside the window and the length of a scale tick.
constexpr int32_t kBarBottom = 51;
constexpr int32_t kTickLength = 5;
// Bar 0 has 8 positions (steps 0 to 7) and bar 1 has 11 (0 to 10), with a tick on either side: 2 x
// 19 = 38. The loops in describe() fill exactly this many, so a new highestStep needs a new count
// here.
constexpr int32_t kTicks = 2 * (8 + 11);

// Bar 0 runs over 7 steps of 12, settings 0 to 84; bar 1 over 10 steps of 9, settings 0 to 90. The
// marker base 126 is the window's y 75 plus kBarBottom 51.
constexpr LEVELBAR kBars[LEVEL_BARS] = {{0, 0, 12, 63, 126, 0, 7, 0}, {1, 0, 9, 169, 126, 0, 10, 0}};

enum class Key { Up, Down, Close, Toggle, Other };

// Folds several key codes into one action each. The arrow pair 75 and 77 both toggle, since there
// are just two bars to move between.
Key keyOf(int32_t key)
{
    switch (key) {
    case 22:
    case 49:
    case 72:
        return Key::Up;
    case 23:
    case 50:
    case 80:
        return Key::Down;
    case 28:
    case 47:
    case 71:
    case 74:
    case 78:
    case 83:
        return Key::Close;
    case 75:
    case 77:
        return Key::Toggle;
    default:
        return Key::Other;
    }
}

// The default direction bits are cleared first; OR alone could mix two directions.
constexpr uint32_t kBarAttributes = (WIN_PB_DEFAULT_ATTRIB & ~WIN_PB_DIRECTION_MASK) | WIN_PB_UPWARDS;

constexpr LineInit tick(int32_t x, int32_t y) { return LineInit{{x, y, kTickLength, 0, 0x06000000u, kNavy, kNavy}, {0x00, 0x01, 0x01, 0x00}}; }

// One window description: the focused bar's label and outer frame in navy,
// the other's in grey.
struct Description {
    WnInit window = panel_Window(0, 0, kWidth, kHeight, kBackground);
    LabelInit labels[2];
    // The 7 and 10 equal highestStep in kBars, and the heights 90 and 91 leave room for 84 and 90
    // units of travel. Change them together.
    ProgBarInit bars[2] = {
        {{63, 51, 8, 90, kBarAttributes, kWhite, kNavy}, {0, 0, 0, 0}, 7, 0, 1, kNavy},
        {{169, 51, 8, 91, kBarAttributes, kWhite, kNavy}, {0, 0, 0, 0}, 10, 0, 1, kNavy},
    };
    RectangleInit frames[4];
    LineInit ticks[kTicks];
    uint32_t pixels[kWidth * kHeight / 2];
    Widget labelWidgets[2];
    LabelControl labelControls[2];
    Widget barWidgets[2];
    ProgBarControl barControls[2];
    Widget frameWidgets[4];
    RectangleControl frameControls[4];
    Widget tickWidgets[kTicks];
    LineControl tickControls[kTicks];
    WinInitInfo info;

    // Takes focus 0 or 1 and rebuilds the focus-dependent parts. The result points into this
    // object, which therefore has to outlive the window made from it.
    const WinInitInfo* describe(int32_t focus)
    {
        const uint16_t colour[2] = {focus == 0 ? kNavy : kGrey, focus == 1 ? kNavy : kGrey};
        labels[0] = {{23, 22, 72, 15, 0x01000001u, kBackground, colour[0]}, {kFont, 1, 1, {0, 0}, 0}, kTextContrast};
        labels[1] = {{138, 22, 45, 15, 0x01000001u, kBackground, colour[1]}, {kFont, 1, 1, {0, 0}, 0}, kTextLight};
        frames[0] = panel_Outline(15, 15, 88, 140, colour[0], kBackground);
        frames[1] = panel_Outline(61, 49, 12, 94, kNavy, kBackground);
        frames[2] = panel_Outline(117, 15, 88, 140, colour[1], kBackground);
        frames[3] = panel_Outline(167, 49, 12, 95, kNavy, kBackground);
        // A tick at every step on both sides of each bar, at the markers'
        // heights.
        int n = 0;
        for (int32_t index = 0; index < LEVEL_BARS; ++index) {
            const LEVELBAR& bar = kBars[index];
            // markerX is a screen position, so the window's x is taken off: bar 0 gives 63 - 10 -
            // 5 - 3 = 45. On the other side the tick starts at 63 + 8 + 4 = 75.
            const int32_t left = bar.markerX - kWindowX - kTickLength - 3;
            const int32_t right = bars[index].head.x + bars[index].head.width + 4;
            for (int32_t step = 0; step <= bar.highestStep; ++step) {
                // Bar 0 at step 7 gives 51 + 7 x 12 = 135.
                const int32_t y = kBarBottom + step * bar.unitsPerStep;
                ticks[n++] = tick(left, y);
                ticks[n++] = tick(right, y);
            }
        }
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = &window;
        panel_Place(&info, WK_LANG_LABEL, 2, labels, labelWidgets, labelControls);
        panel_Place(&info, WK_PROG_BAR, 2, bars, barWidgets, barControls);
        panel_Place(&info, WK_RECTANGLE, 4, frames, frameWidgets, frameControls);
        panel_Place(&info, WK_LINE, kTicks, ticks, tickWidgets, tickControls);
        return &info;
    }
};

struct Marker {
    WnInit window = panel_Window(0, 0, kMarkerWidth, kMarkerHeight, kNavy);
    // The 8 x 7 pixels need 28 words; the extra word would cover an odd pixel count, which the
    // division rounds down.
    uint32_t pixels[kMarkerWidth * kMarkerHeight / 2 + 1];
    WinInitInfo info;
    WD frame;
    CWin handle;

    void init(int16_t x, int16_t y)
    {
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = &window;
        handle.Init(&frame, &info, x, y, &scrfull);
    }
};

LEVELWINDOW state = {0, 1, {kBars[0], kBars[1]}};
// Indexed by the focused bar's `descriptor`.
Description descriptions[2];
WD frame;
CWin window;
Marker markers[LEVEL_BARS];

// One setting unit is one pixel: bar 0 at step 5 gives 126 + 60 = 186.
int16_t markerY(const LEVELBAR& bar) { return static_cast<int16_t>(bar.markerBaseY + bar.step * bar.unitsPerStep); }

// A marker gets its position in init(), so it is set up and created anew each time it is shown.
// Callers update state.bars first and hide a marker that is still on screen.
KtxStatus showMarker(int32_t index)
{
    Marker& marker = markers[index];
    const LEVELBAR& bar = state.bars[index];
    marker.init(static_cast<int16_t>(bar.markerX), markerY(bar));
    const KtxStatus created = marker.handle.Create();
    return ktx_IsFatal(created) ? created : marker.handle.Show();
}

KtxStatus hideMarker(int32_t index)
{
    CWin& marker = markers[index].handle;
    return marker.IsShown() ? marker.Hide() : KTX_SUCCESS;
}

// The setting is kept in units but the device takes the plain step: step 4 of bar 1 stores 36 and
// sends 4. Bar 0 has no device call here.
void storeStep(int32_t index, int32_t step, SetupDisplay* display)
{
    const int32_t value = step * kBars[index].unitsPerStep;
    if (index == 0) {
        display->SetLevel2(value);
    } else {
        display->SetBacklight(value);
        set_backlight_level(static_cast<unsigned int>(step));
    }
}

void saveDisplay()
{
    // The record has to take the display block before it is saved, or the old values would be
    // written.
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    setup->TakeDisplayBlock();
    setup->Save();
}

} // namespace

LEVELWINDOW* wm_LevelWindowState() { return &state; }

uint32_t wm_LevelWindowOpen()
{
    if (state.open != 0) {
        return wm_LevelWindowClose();
    }
    // The division rounds down: a stored 50 shows as step 4 of bar 0. Opening does not write the
    // setting back; the next step up would store 5 x 12 = 60.
    state.bars[0].step = g_SetupDisplay.Level2() / state.bars[0].unitsPerStep;
    state.bars[1].step = g_SetupDisplay.Backlight() / state.bars[1].unitsPerStep;
    state.open = 1;
    const int32_t focus = state.focus == 0 ? 0 : 1;
    Description& description = descriptions[state.bars[focus].descriptor];
    window.Init(&frame, description.describe(focus), kWindowX, kWindowY, &scrfull);
    PanelSteps steps;
    steps.step([] { return window.Create(); });
    steps.step([] { return window.Show(); });
    for (int32_t bar : {0, 1}) {
        steps.step([bar] { return WN_PBSetValue(&frame, bar, state.bars[bar].step, &scrfull); });
    }
    steps.step([] { return showMarker(1); });
    steps.step([] { return showMarker(0); });
    // The id has to be saved before 35 becomes current, or closing would restore this window's own
    // id.
    wm_SaveCurrentWindow();
    wm_SetCurrentWindow(WINID_LEVEL);
    return steps.result;
}

uint32_t wm_LevelWindowStep(int32_t direction)
{
    const int32_t index = state.focus == 0 ? 0 : 1;
    LEVELBAR& bar = state.bars[index];
    // The direction is that of the key, so -1 raises the step. At either end the call returns
    // before anything is drawn or saved.
    if ((direction < 0 && bar.step >= bar.highestStep) || (direction > 0 && bar.step <= 0) || direction == 0) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    steps.step([] { return window.Refresh(0); });
    steps.step([index] { return hideMarker(index); });
    // A working copy: bar.step takes the new value only after the bar has moved without failure.
    int32_t value = bar.step;
    steps.step([&value, index, direction] {
        return direction < 0 ? WN_PBKbdUp(&frame, index, &value, &scrfull)
                             : WN_PBKbdDown(&frame, index, &value, &scrfull);
    });
    if (steps.failed()) {
        return steps.result;
    }
    // showMarker below reads the step from `state`, so this must come before it.
    bar.step = value;
    storeStep(index, value, &g_SetupDisplay);
    saveDisplay();
    steps.step([] { return window.Refresh(1); });
    steps.step([index] { return showMarker(index); });
    return steps.result;
}

uint32_t wm_LevelWindowClose()
{
    PanelSteps steps;
    steps.step([] { return hideMarker(0); });
    steps.step([] { return hideMarker(1); });
    steps.step([] { return window.IsShown() ? window.Hide() : KTX_SUCCESS; });
    steps.step([] { return wm_NoticeShowHide(1); });
    // wm_LevelWindowToggle relies on this: wm_LevelWindowOpen closes the window when the flag is
    // still set.
    state.open = 0;
    wm_RestoreCurrentWindow();
    return steps.result;
}

uint32_t wm_LevelWindowToggle()
{
    if (state.open == 0) {
        return KTX_SUCCESS;
    }
    // The focus moves before the window is opened again, so the new description is drawn with the
    // other bar in navy.
    state.focus = (state.focus + 1) % LEVEL_BARS;
    const uint32_t closed = wm_LevelWindowClose();
    return ktx_IsFatal(closed) ? closed : wm_LevelWindowOpen();
}

uint32_t wm_LevelWindowProcessKey(int32_t key)
{
    switch (keyOf(key)) {
    case Key::Up:
        return wm_LevelWindowStep(-1);
    case Key::Down:
        return wm_LevelWindowStep(1);
    case Key::Close:
        return wm_LevelWindowClose();
    case Key::Toggle:
        return wm_LevelWindowToggle();
    case Key::Other:
        break;
    }
    return KTX_SUCCESS;
}

// Stores a step without touching the window or its `state`. A bar number out of range or a null
// display changes nothing and still counts as success; the step is used as given, so the caller
// keeps it within 0 to highestStep.
uint32_t wm_LevelWindowSet(int32_t bar, int32_t step, SetupDisplay* display)
{
    if (bar < 0 || bar >= LEVEL_BARS || display == nullptr) {
        return KTX_SUCCESS;
    }
    storeStep(bar, step, display);
    saveDisplay();
    return KTX_SUCCESS;
}
