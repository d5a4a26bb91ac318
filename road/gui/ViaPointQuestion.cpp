// Window 41: the question whether the via point just reached is deleted.
#include "road/gui/ViaPointQuestion.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"
#include "ui/win_textfield.h"

#include <cstdio>

namespace {

// Asks about one numbered via point and turns the answer into controller calls. wm_Win41Init comes
// first, since wm_Win41Open accepts only the window object given to it. Opening writes the number,
// notes which window was current and takes its place; each answer gives that place back, reports
// the position and lowers the open flag last. Keys that are no answer leave the question open.
constexpr int16_t kLeft = 45;
constexpr int16_t kBottom = 150;
constexpr int32_t kWidth = 150;
constexpr int32_t kHeight = 50;
constexpr int32_t kNumberField = 0;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyGoto = 71;
constexpr int32_t kKeyDelete = 83;
// Arrives through wm_Win41ProcessKey like a key and counts as declining.
constexpr int32_t kNoticeTimeout = 413;

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t code)
{
    return LabelInit{{x, y, width, 20, WIN_LABEL_DEFAULT_ATTRIB, kFace, kBlack}, {2, 1, 1, {0, 0}, 0}, code};
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const LabelInit kTexts[2] = {label(10, 25, 117, 394), label(4, 5, 142, 72)};
// The field starts at x 130, just after the first label's end at 10 + 117 = 127 and on the same y,
// so the number reads as the end of that text.
const TextFieldInit kNumber[1] = {
    {{130, 25, 15, 20, WIN_TF_DEFAULT_ATTRIB, kFace, kBlack}, {2, 1, 1, {0, 0}, 0}, 0, WIN_TF_NAME, 2, 0, kFace,
     kBlack}};

uint32_t pixels[kWidth * kHeight / 2];
Widget textWidgets[2];
LabelControl textControls[2];
Widget numberWidget;
TextFieldControl numberControl;
WinInitInfo Win41Info;
WD Win41WD;
CWin* question = nullptr;
// Made current again on closing; it also decides whether other keys go on to the controller.
int32_t previousWindow = WINID_MAP_SCREEN;

// Uses question unchecked, so the caller must have made sure that it is set, as wm_Win41ProcessKey
// does.
KtxStatus closeQuestion()
{
    wm_SetCurrentWindow(previousWindow);
    wm_SetTimerFlag(0);
    return question->Hide();
}

// Every answer ends with the position reported unmatched, the flag still
// set while the controller acts on it.
void answered()
{
    if (CNewRVXController* controller = GetController()) {
        controller->setMatchedPositionInfo(NOT_MATCHED);
    }
    // Cleared last: while the flag is 1, a wm_Win41Open made during the controller's call returns
    // at once.
    wm_Win41QuestionOpen = 0;
}

} // namespace

uint8_t wm_Win41QuestionOpen = 0;

void wm_Win41Init(CWin* window)
{
    Win41Info = WinInitInfo{};
    Win41Info.pixelArea = pixels;
    Win41Info.windowInit = &kWindow;
    panel_Place(&Win41Info, WK_LANG_LABEL, 2, kTexts, textWidgets, textControls);
    panel_Place(&Win41Info, WK_TEXT_FIELD, 1, kNumber, &numberWidget, &numberControl);
    window->Init(&Win41WD, &Win41Info, kLeft, kBottom, &scrfull);
    question = window;
}

uint32_t wm_Win41Open(CWin* window, int32_t number)
{
    // An open question, a null window and a window other than the one set up all return success
    // with nothing shown.
    if (wm_Win41QuestionOpen || window == nullptr || window != question) {
        return KTX_SUCCESS;
    }
    // Closed before previousWindow is read below, so that the window noted is the one current once
    // the confirm box is gone.
    if (wm_GetCurrentWindow() == WINID_CONFIRM) {
        wm_ConfirmClose();
    }
    // Twelve bytes hold the longest 32-bit value, the 11 characters of -2147483648, and the
    // terminating null.
    char text[12];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    const KtxStatus written = WN_TFSetTextString(&Win41WD, kNumberField, text, &scrfull);
    if (ktx_IsFatal(written)) {
        return written;
    }
    previousWindow = wm_GetCurrentWindow();
    Win41WD.owner = 0;
    const KtxStatus shown = question->Show();
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    // The question takes the keys and raises its flag only after a successful Show; a fatal result
    // above leaves both as they were.
    wm_SetCurrentWindow(WINID_DELETE_VIA_POINT);
    wm_Win41QuestionOpen = 1;
    return shown;
}

uint32_t wm_Win41ProcessKey(int32_t key)
{
    if (question == nullptr || !question->IsShown()) {
        return KTX_SUCCESS;
    }
    CNewRVXController* controller = GetController();
    switch (key) {
    case kKeyEnter: {
        // The question is closed before the controller computes the route, and the result of
        // closing is kept to be returned at the end.
        const KtxStatus closed = closeQuestion();
        if (controller) {
            controller->RecalculateAfterDeviation();
        }
        answered();
        return closed;
    }
    case kKeyGoto:
    case kKeyPage:
    case kKeyDelete:
    case kNoticeTimeout: {
        const KtxStatus closed = closeQuestion();
        answered();
        return closed;
    }
    default:
        // Over another window than the map screen these keys are swallowed. The controller's
        // result is returned when it gets the key.
        if (previousWindow == WINID_MAP_SCREEN && controller) {
            return controller->ProcessKey(key);
        }
        return KTX_SUCCESS;
    }
}
