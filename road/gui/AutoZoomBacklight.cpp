// Three small windows: the "Autozoom ?" question that closes by itself, the
// backlight window with its 11-step scale and knob, and the "Operation in
// progress..." notice.
#include "road/gui/AutoZoomBacklight.h"

#include "road/core/CNewRVXController.h"
#include "road/core/devices.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_label.h"
#include "ui/win_progbar.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kGrey = 0x8410;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyGoto = 71;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyFurther = 83;
// The code given to the timer when the question opens. wm_Win33ProcessKey() receives it like a key
// and closes the question.
constexpr int32_t kAutoZoomTimeout = 421;
constexpr int32_t kTimeoutType = 2;
constexpr int32_t kTimeoutSeconds = 2;

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t text,
                          int32_t font, int32_t code)
{
    return LabelInit{{x, y, width, height, WIN_LABEL_DEFAULT_ATTRIB, background, text}, {font, 1, 1, {0, 0}, 0}, code};
}

// ---- The autozoom question ----
constexpr int16_t kQuestionX = 35;
constexpr int16_t kQuestionY = 150;
const WnInit kQuestionWindow = panel_FramedWindow(170, 50, kPanelColours);
const LabelInit kQuestionLines[2] = {label(4, 25, 162, 15, kFace, kBlack, 1, 37),
                                     label(4, 5, 162, 15, kFace, kBlack, 1, 72)};
uint32_t questionPixels[170 * 50 / 2];
Widget questionWidgets[2];
LabelControl questionControls[2];
WinInitInfo questionInfo;
WD questionFrame;
// Belongs to the caller of wm_Win33Init() and is null until then, so the functions below test it
// first.
CWin* question = nullptr;
// The window that was current when the question opened. It becomes current again on closing, or
// when the timer cannot be started.
int32_t questionPrevious = WINID_MAP_SCREEN;

// ---- The backlight window and its knob ----
constexpr int32_t kMaxLevel = 10;
// Serves two purposes: the distance in pixels between two levels, and the factor between a level
// and the stored backlight value. Level 10 is drawn 90 above level 0 and stored as 90, so a change
// here also changes what saved values mean.
constexpr int32_t kLevelStep = 9;
constexpr int16_t kLightX = 70;
constexpr int16_t kLightY = 75;
constexpr int32_t kLightWidth = 100;
constexpr int32_t kLightHeight = 170;
constexpr int16_t kKnobX = 120;
// The screen y of the knob at level 0. The knob is a window of its own, so its place is given on
// the screen, while the scale is given inside the light window; subtracting kLightY converts one
// into the other.
constexpr int16_t kKnobBase = 119;
constexpr int32_t kKnobWidth = 14;
constexpr int32_t kKnobHeight = 7;
// The scale: a bar from window y 44 (level 0) to 134 (level 10) with a tick
// on each side at every level.
constexpr int32_t kScaleBottom = kKnobBase - kLightY;
constexpr int32_t kBarX = kKnobX - kLightX;
constexpr int32_t kScaleLines = 2 * (kMaxLevel + 1);

const WnInit kLightWindow = panel_FramedWindow(kLightWidth, kLightHeight, kPanelColours);
const LabelInit kLightTitle = label(20, 18, 60, 17, kNavy, kYellow, 2, 110);
// Even indexes are ticks left of the bar, odd ones right of it. Index 7 gives level 3, x = 50 + 14
// + 4 = 68 and y = 44 + 27 + 3 = 74. The 3 puts the tick at the middle row of the knob, which is 7
// high.
constexpr LineInit tick(int32_t index)
{
    const int32_t level = index / 2;
    const int32_t x = index % 2 == 0 ? kBarX - 12 : kBarX + kKnobWidth + 4;
    return LineInit{{x, kScaleBottom + level * kLevelStep + 3, 8, 0, 0x06000000u, kBlack, kBlack},
                    {0x00, 0x01, 0x01, 0x00}};
}
// Expands to one tick() per index, so the number of lines follows kScaleLines.
template <size_t... I>
constexpr auto ticks(std::index_sequence<I...>)
{
    return std::array<LineInit, sizeof...(I)>{tick(static_cast<int32_t>(I))...};
}
const auto kScale = ticks(std::make_index_sequence<kScaleLines>{});
const RectangleInit kLightFrames[2] = {
    panel_FrameRectangle(5, 40, 90, 105, 0x02000410u, kFace, {kBlack, kGrey, kFace, kWhite}),
    panel_FrameRectangle(15, 14, 70, 24, 0x02000410u, kNavy, {kBlack, kGrey, kFace, kWhite})};
// The order matters: WN_PBSetValue() is called for bar 0, the wider one, while the thin grey bar
// keeps its initial value. The height, 10 * 9 + 7 = 97, covers the whole path of the knob
// including the knob itself.
const ProgBarInit kLightBars[2] = {
    {{kBarX + 4, kScaleBottom, 6, kMaxLevel * kLevelStep + kKnobHeight, WIN_PB_UPWARDS | 0x01000000u, kWhite, kNavy},
     {0, 0, 0, 0}, kMaxLevel, 0, 1, kBlack},
    {{kBarX + 2, kScaleBottom, 2, kMaxLevel * kLevelStep + kKnobHeight, WIN_PB_UPWARDS | WIN_PB_NO_FRAME | 0x01000000u,
      kGrey, kGrey},
     {0, 0, 0, 0}, kMaxLevel, 0, 1, kGrey}};
uint32_t lightPixels[kLightWidth * kLightHeight / 2];
Widget lightTitleWidget;
LabelControl lightTitleControl;
Widget lightLineWidgets[kScaleLines];
LineControl lightLineControls[kScaleLines];
Widget lightFrameWidgets[2];
RectangleControl lightFrameControls[2];
Widget lightBarWidgets[2];
ProgBarControl lightBarControls[2];
WinInitInfo lightInfo;
WD lightFrame;
CWin light;

const WnInit kKnobWindow = panel_Window(0, 0, kKnobWidth, kKnobHeight, kNavy);
// 14 * 7 / 2 = 49 words for the pixels, and one more.
uint32_t knobPixels[kKnobWidth * kKnobHeight / 2 + 1];
WinInitInfo knobInfo;
WD knobFrame;
CWin knob;

// The level on display, kept within 0 to kMaxLevel: opening clamps it and the keys stop at both
// ends. placeKnob() reads it from here, so it has to be set before that call.
int32_t level = 0;
// The window that was current before the backlight window, restored by closeLight().
int32_t lightPrevious = WINID_MAP_SCREEN;

// ---- The progress notice ----
const WnInit kSplashWindow = panel_FramedWindow(234, 40, kPanelColours);
const LabelInit kSplashText = label(10, 13, 215, 17, kWhite, kNavy, 2, 113);
const DrawAreaInit kSplashArea{{5, 5, 224, 30, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite,
                               kNavy};
const RectangleInit kSplashFrame =
    panel_FrameRectangle(4, 4, 226, 32, 0x02000410u, kWhite, {kBlack, kGrey, kFace, kWhite});
uint32_t splashPixels[234 * 40 / 2];
Widget splashTextWidget;
LabelControl splashTextControl;
Widget splashAreaWidget;
DrawAreaControl splashAreaControl;
Widget splashFrameWidget;
RectangleControl splashFrameControl;
WinInitInfo splashInfo;
WD splashFrame;
// Null until wm_SplashInit(). Like the question, the window object belongs to the caller, while
// its frame, widgets and pixels are the static ones here.
CWin* splash = nullptr;

// Brings the knob and the bar to the current level: the knob is hidden, then shown at its new
// place, and level 4 gives y = 4 * 9 + 119 = 155. A fatal result ends the sequence and is
// returned.
KtxStatus placeKnob()
{
    KtxStatus result = knob.Hide();
    if (!ktx_IsFatal(result)) {
        result = knob.ShowAt(kKnobX, static_cast<int16_t>(level * kLevelStep + kKnobBase));
    }
    if (!ktx_IsFatal(result)) {
        result = WN_PBSetValue(&lightFrame, 0, level, &scrfull);
    }
    return result;
}

// Expects the window to be open, since it makes lightPrevious current without asking. The knob
// lies over the light window and goes first; the result is that of the light window.
uint32_t closeLight()
{
    knob.Hide();
    const KtxStatus hidden = light.Hide();
    wm_SetCurrentWindow(lightPrevious);
    return hidden;
}

// A new level shown, then applied and saved.
uint32_t changeLevel(int32_t to)
{
    // Set first because placeKnob() reads it. The callers pass values within the scale, so there
    // is no check here.
    level = to;
    const KtxStatus shown = placeKnob();
    // If the level could not be shown, it is neither applied nor saved.
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    // Stored as a multiple of kLevelStep, so level 7 becomes 63, and wm_Win36Open() divides it
    // back to 7. The device itself gets the plain level.
    g_SetupDisplay.SetBacklight(level * kLevelStep);
    set_backlight_level(static_cast<unsigned>(level));
    // Without a controller or its setup the new level still takes effect; it is just not saved.
    // TakeDisplayBlock() has to come before Save(), so that the changed setting is part of what is
    // saved.
    if (CNewRVXController* controller = GetController()) {
        if (CSetupInfo* setup = controller->GetAppSetupInfo()) {
            setup->TakeDisplayBlock();
            setup->Save();
        }
    }
    return shown;
}

} // namespace

// Set to 1 when the question is answered with Enter. A timeout leaves it unchanged.
uint8_t wm_Win33Accepted = 0;

// Has to run before the question can open: wm_Win33Open() compares its argument with the window
// remembered here. The pointer is kept, so the window must stay alive.
void wm_Win33Init(CWin* window)
{
    questionInfo = WinInitInfo{};
    questionInfo.pixelArea = questionPixels;
    questionInfo.windowInit = &kQuestionWindow;
    panel_Place(&questionInfo, WK_LANG_LABEL, 2, kQuestionLines, questionWidgets, questionControls);
    window->Init(&questionFrame, &questionInfo, kQuestionX, kQuestionY, &scrfull);
    question = window;
}

bool wm_Win33IsShown() { return question != nullptr && question->IsShown(); }

// Shows the question and starts its timer. A window other than the registered one, or a question
// already showing, is ignored as a success.
uint32_t wm_Win33Open(CWin* window)
{
    if (window != question || question == nullptr || question->IsShown()) {
        return KTX_SUCCESS;
    }
    // Closed before the current window is noted, so that the question does not later return to a
    // confirm window that is gone.
    if (wm_GetCurrentWindow() == WINID_CONFIRM) {
        wm_ConfirmClose();
    }
    questionPrevious = wm_GetCurrentWindow();
    questionFrame.owner = 0;
    const KtxStatus shown = question->Show();
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    wm_SetCurrentWindow(WINID_YES_NO);
    // Without a timer the question would not close by itself, so it is withdrawn and the previous
    // window made current again.
    if (wm_MsgBoxStartTimer(kAutoZoomTimeout, kTimeoutType, kTimeoutSeconds) == 0) {
        wm_SetCurrentWindow(questionPrevious);
        return question->Hide();
    }
    return shown;
}

// Does nothing unless the question is shown, which lets wm_Win36Open() call it unconditionally.
// The timer flag is cleared so that no timeout is left pending for a hidden question.
uint32_t wm_Win33Close()
{
    if (!wm_Win33IsShown()) {
        return KTX_SUCCESS;
    }
    wm_SetCurrentWindow(questionPrevious);
    wm_SetTimerFlag(0);
    return question->Hide();
}

// Enter accepts and closes, the timeout closes without changing the setting, and other keys leave
// the question open.
uint32_t wm_Win33ProcessKey(int32_t key)
{
    if (key == kKeyEnter) {
        g_SetupDisplay.SetViewFlag(1);
        wm_Win33Accepted = 1;
        return wm_Win33Close();
    }
    if (key == kAutoZoomTimeout) {
        return wm_Win33Close();
    }
    return KTX_SUCCESS;
}

// Builds the knob and the light window without showing them. This has to happen before
// wm_Win36Open().
uint32_t wm_Win36Create()
{
    knobInfo = WinInitInfo{};
    knobInfo.pixelArea = knobPixels;
    knobInfo.windowInit = &kKnobWindow;
    // A starting position only; the knob is shown through ShowAt(), which gives the real one.
    knob.Init(&knobFrame, &knobInfo, 46, 10, &scrfull);
    KtxStatus result = knob.Create();
    if (ktx_IsFatal(result)) {
        return result;
    }
    lightInfo = WinInitInfo{};
    lightInfo.pixelArea = lightPixels;
    lightInfo.windowInit = &kLightWindow;
    panel_Place(&lightInfo, WK_LANG_LABEL, 1, &kLightTitle, &lightTitleWidget, &lightTitleControl);
    panel_Place(&lightInfo, WK_LINE, kScaleLines, kScale.data(), lightLineWidgets, lightLineControls);
    panel_Place(&lightInfo, WK_RECTANGLE, 2, kLightFrames, lightFrameWidgets, lightFrameControls);
    panel_Place(&lightInfo, WK_PROG_BAR, 2, kLightBars, lightBarWidgets, lightBarControls);
    light.Init(&lightFrame, &lightInfo, kLightX, kLightY, &scrfull);
    return light.Create();
}

// Opens the backlight window at the stored level, unless it or the progress notice is showing. The
// division drops the remainder: 50 gives level 5, and a value of 200 gives 22, which is clamped to
// 10.
uint32_t wm_Win36Open()
{
    if (light.IsShown() || (splash != nullptr && splash->IsShown())) {
        return KTX_SUCCESS;
    }
    // The boxes and the question go first. Closing the question makes its previous window current,
    // so the window noted below is one that can be returned to.
    wm_MsgBoxShowHide(1);
    wm_NoticeShowHide(1);
    wm_Win33Close();
    // The stored value comes from the card: a level outside the scale is
    // taken as its nearest end.
    level = std::clamp(g_SetupDisplay.Backlight() / kLevelStep, 0, kMaxLevel);
    KtxStatus result = light.Show();
    if (!ktx_IsFatal(result)) {
        result = knob.ShowAt(kKnobX, static_cast<int16_t>(level * kLevelStep + kKnobBase));
    }
    if (!ktx_IsFatal(result)) {
        result = WN_PBSetValue(&lightFrame, 0, level, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Noted after everything has been shown, so a failed opening leaves the current window as it
    // was.
    lightPrevious = wm_GetCurrentWindow();
    wm_SetCurrentWindow(WINID_BACKLIGHT);
    return result;
}

bool wm_Win36IsShown() { return light.IsShown(); }

int32_t wm_Win36GetLevel() { return level; }

uint32_t wm_Win36Close() { return closeLight(); }

// Up and down stop at the ends of the scale, where nothing is drawn or saved again. Each step is
// saved at once by changeLevel(), so the closing keys have nothing to commit and do not bring back
// the old level.
uint32_t wm_Win36ProcessKey(int32_t key)
{
    switch (key) {
    case kKeyUp:
        return level < kMaxLevel ? changeLevel(level + 1) : KTX_SUCCESS;
    case kKeyDown:
        return level > 0 ? changeLevel(level - 1) : KTX_SUCCESS;
    case kKeyEnter:
    case kKeyPage:
    case kKeyGoto:
    case kKeyFurther:
        return closeLight();
    default:
        return KTX_SUCCESS;
    }
}

void wm_SplashInit(CWin* window)
{
    splashInfo = WinInitInfo{};
    splashInfo.pixelArea = splashPixels;
    splashInfo.windowInit = &kSplashWindow;
    panel_Place(&splashInfo, WK_LANG_LABEL, 1, &kSplashText, &splashTextWidget, &splashTextControl);
    panel_Place(&splashInfo, WK_DRAW_AREA, 1, &kSplashArea, &splashAreaWidget, &splashAreaControl);
    panel_Place(&splashInfo, WK_RECTANGLE, 1, &kSplashFrame, &splashFrameWidget, &splashFrameControl);
    window->Init(&splashFrame, &splashInfo, 3, 140, &scrfull);
    splash = window;
}

// Shows the notice as well as refreshing it, so no separate call to open it is needed. Before
// wm_SplashInit() it does nothing and reports success; a fatal result skips the remaining steps.
uint32_t wm_SplashRefresh()
{
    if (splash == nullptr) {
        return KTX_SUCCESS;
    }
    splashFrame.owner = 0;
    KtxStatus result = splash->Show();
    if (!ktx_IsFatal(result)) {
        result = splash->Refresh(0);
    }
    if (!ktx_IsFatal(result)) {
        result = splash->Refresh(1);
    }
    if (!ktx_IsFatal(result)) {
        result = splash->Refresh(0);
    }
    return result;
}
