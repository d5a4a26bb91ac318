// The message box, the confirm box (window 32), the notice popup and their
// shared time-out thread.
#include "road/gui/MessageBoxes.h"

#include "road/core/app/gui_thread.h"
#include "road/core/app_threads.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/WaitCursor.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/win_label.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

// Lays out and shows three popups kept in static storage, and turns keys and time-outs into their
// answers. A request for the message or confirm box passes through layOut, which edits the label
// descriptors in place, then through Init, Create and Show. The message box and the notice start a
// detached thread that posts a code when the time is up. The confirm box instead becomes the
// current window, and wm_ConfirmProcessKey passes keys on to the controller and runs the one
// stored callback. Only the timer cells are guarded by a lock.
constexpr int32_t kMaxLines = 5;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kCentreHeight = 316;
constexpr int32_t kLineStep = 21;
constexpr int32_t kFrameMargin = 4;
constexpr int32_t kLineX = 5;
constexpr int32_t kLineHeight = 18;
constexpr int32_t kConfirmExtraWidth = 20;
// Room for the tallest layout: five lines need 21 * 5 + 4 = 109 rows.
constexpr int32_t kBoxHeight = 125;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyEnterReleased = 156;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyGoto = 71;
constexpr int32_t kKeyFurther = 83;
constexpr int32_t kKeyFurtherReleased = 211;
// A release code is the press code plus 128, as 28 and 156 or 83 and 211 show, so codes up to 127
// are presses.
constexpr int32_t kLastPressCode = 127;
constexpr int32_t kMsgBoxTimeout = 416;
constexpr int32_t kNoticeTimeout = 413;
constexpr int32_t kTimeoutType = 2;
constexpr int32_t kTimeoutSeconds = 2;
constexpr int32_t kTickMs = 10;

constexpr uint16_t kGrey = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;

// The dialog frame: border type 3 without a title, filled grey.
constexpr WnInit dialogFrame(int32_t x, int32_t y, int32_t width, int32_t height)
{
    WnInit wn{};
    wn.x = x;
    wn.y = y;
    wn.width = width;
    wn.height = height;
    wn.borderType = 3;
    wn.titleFont = 3;
    wn.plain[0] = 0x0101;
    wn.background = kGrey;
    wn.second = kGrey;
    wn.titleColor1 = kBlack;
    wn.titleColor2 = 0x8410;
    wn.border4 = kGrey;
    wn.border3 = 0xFFFF;
    return wn;
}

constexpr LabelInit textLine(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes, int32_t font,
                             int32_t text)
{
    return LabelInit{{x, y, width, height, attributes, kGrey, kBlack}, {font, 1, 1, {0, 0}, 0}, text};
}

// One box over a static descriptor that its layout edits in place.
struct Box {
    WnInit window;
    LabelInit lines[kMaxLines];
    uint32_t pixels[kScreenWidth * kBoxHeight / 2];
    Widget widgets[kMaxLines];
    LabelControl controls[kMaxLines];
    WinInitInfo info;
    WD frame;
    CWin win;

    // Registers only the first count labels, so the line count must be settled by layOut before
    // this runs.
    const WinInitInfo* describe(int32_t count)
    {
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = &window;
        panel_Place(&info, WK_LANG_LABEL, count, lines, widgets, controls);
        return &info;
    }
};

// Positions, sizes and text ids here last only until the first layout; layOut leaves fonts and
// attributes alone, so those are set here for good.
Box messageBox{dialogFrame(0, 265, 240, 125),
               {textLine(4, 1, 92, 21, 0x02300004u, 2, 80), textLine(4, 1, 92, 21, 0x02300004u, 2, 80),
                textLine(4, 1, 92, 21, 0x02300004u, 2, 80), textLine(4, 1, 92, 21, 0x02300004u, 2, 80),
                textLine(4, 1, 92, 21, 0x02300004u, 2, 80)},
               {}, {}, {}, {}, {}, {}};
int32_t messageLines = kMaxLines;
uint8_t autoCloseFlag = 1;

Box confirmBox{dialogFrame(20, 200, 240, 125),
               {textLine(4, 1, 92, 21, 0x0230000Cu, 2, 50), textLine(4, 1, 92, 21, 0x0230000Cu, 1, 50),
                textLine(4, 1, 92, 21, 0x0230000Cu, 2, 169), textLine(4, 1, 92, 21, 0x0230000Cu, 2, 169),
                textLine(4, 1, 92, 21, 0x0230000Cu, 2, 169)},
               {}, {}, {}, {}, {}, {}};
int32_t confirmLines = kMaxLines;
int32_t confirmX = 20;
int32_t confirmY = 200;
// The window that becomes current again when the box closes.
int32_t confirmPrevious = WINID_MAP_SCREEN;
CONFIRMCALLBACK confirmCallback = nullptr;
// At 0 the next ENTER release is only counted; above 0 it answers the box.
int32_t releaseCounter = 0;

// The notice: "Delete Marker?" over "Enter = Yes", four more first lines
// in label 0's place, and a frame rectangle.
constexpr int32_t kNoticeLabels = 6;
const WnInit kNoticeWindow = dialogFrame(50, 150, 150, 50);
const LabelInit kNoticeLines[kNoticeLabels] = {
    textLine(15, 25, 120, 15, 0x02300004u, 1, 79),  textLine(30, 5, 80, 15, 0x02300004u, 1, 72),
    textLine(15, 25, 120, 15, 0x02300004u, 1, 161), textLine(15, 25, 120, 15, 0x02300004u, 1, 194),
    textLine(15, 25, 120, 15, 0x02300004u, 1, 214), textLine(15, 25, 120, 15, 0x02300004u, 1, 212)};
const RectangleInit kNoticeOutline = panel_Outline(0, 0, 150, 50, kBlack, kGrey);
uint32_t noticePixels[150 * 50 / 2];
Widget noticeWidgets[kNoticeLabels];
LabelControl noticeControls[kNoticeLabels];
Widget noticeOutlineWidget;
RectangleControl noticeOutlineControl;
WinInitInfo noticeInfo;
WD noticeFrame;
CWin notice;

// The time-out state that every running time-out thread reads.
std::mutex timerLock;
int32_t timerCode = 0;
int32_t timerType = 0;
int32_t timerSeconds = 0;
int32_t timerFlag = 0;

void defaultTickSleep(int32_t milliseconds) { usleep(static_cast<useconds_t>(milliseconds) * 1000); }
MSGBOXTICKSLEEP tickSleep = defaultTickSleep;

// Frame and lines for n lines of width W (n above 5 keeps the last layout);
// false when nothing changed.
bool layOut(Box& box, const MSGBOXREQUEST* request, int32_t width, int32_t* count, int32_t* x, int32_t* y)
{
    // A rejected count, negative or above five, leaves the box and the output values untouched, so
    // callers go on with the previous ones.
    const int32_t n = request->lineCount;
    if (n < 0 || n > kMaxLines) {
        return false;
    }
    // The frame's pixels hold at most a screen-wide box.
    box.window.width = std::min(width, kScreenWidth);
    // A two-line confirm request of width 140 is laid out 160 wide and 46 high, at x = (240 - 160)
    // / 2 = 40 and y = (316 - 42) / 2 = 137.
    box.window.height = kLineStep * n + kFrameMargin;
    *x = (kScreenWidth - width) / 2;
    *y = (kCentreHeight - kLineStep * n) / 2;
    for (int32_t i = 0; i < n; ++i) {
        LabelInit& line = box.lines[i];
        line.head.x = kLineX;
        // The vertical axis runs upwards, so the first line gets the largest y: of two lines, the
        // first sits at 25 and the second at 4.
        line.head.y = kLineStep * (n - 1 - i) + kFrameMargin;
        line.head.width = width - 2 * kLineX;
        line.head.height = kLineHeight;
        line.code = request->textIds[i];
    }
    *count = n;
    return true;
}

// A fatal Create returns before the auto-close choice is stored, leaving the flag as it was.
uint32_t showLaidOutMessage(int32_t autoClose)
{
    const uint32_t made = messageBox.win.Create();
    if (ktx_IsFatal(made)) {
        return made;
    }
    autoCloseFlag = static_cast<uint8_t>(autoClose);
    return wm_MsgBoxShowHide(0);
}

void messageInit(int16_t x, int16_t y)
{
    messageBox.win.Init(&messageBox.frame, messageBox.describe(messageLines), x, y, &scrfull);
}

// The box became window 32: the release of an ENTER press being handled
// must not answer it.
void openConfirmAsWindow()
{
    // A box closed before its answer left its count behind.
    releaseCounter = 0;
    confirmPrevious = wm_GetCurrentWindow();
    wm_SetCurrentWindow(WINID_CONFIRM);
    // With ENTER being dispatched, the count stays 0 and that key's own release is swallowed. With
    // another key no such release is due, so one is fed in here to raise the count to 1, and the
    // user's first ENTER release then answers.
    if (wm_GetDispatchedKey() != kKeyEnter) {
        wm_ConfirmProcessKey(kKeyEnterReleased);
    }
}

// A request made while the box is up is dropped. After a fatal Create or Show the current window
// does not change.
uint32_t showConfirm(const MSGBOXREQUEST* request, const int32_t* at)
{
    if (confirmBox.win.IsShown()) {
        return KTX_SUCCESS;
    }
    int32_t x = 0;
    int32_t y = 0;
    if (layOut(confirmBox, request, request->width + kConfirmExtraWidth, &confirmLines, &x, &y)) {
        confirmX = x;
        confirmY = y;
        // While the wait cursor is up, the second line takes font 2 and the third font 1.
        if (wm_WaitCursorIsShown()) {
            confirmBox.lines[1].font.font = 2;
            confirmBox.lines[2].font.font = 1;
        }
    }
    // A given position wins over the centred one, even when the layout was kept.
    if (at != nullptr) {
        confirmX = at[0];
        confirmY = at[1];
    }
    confirmBox.win.Init(&confirmBox.frame, confirmBox.describe(confirmLines), static_cast<int16_t>(confirmX),
                        static_cast<int16_t>(confirmY), &scrfull);
    uint32_t result = confirmBox.win.Create();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = confirmBox.win.Show();
    if (ktx_IsFatal(result)) {
        return result;
    }
    openConfirmAsWindow();
    return result;
}

// The cell is emptied before the call, so the callback can store a new one for a following
// question without losing it.
uint32_t takeCallback(int32_t key)
{
    CONFIRMCALLBACK callback = confirmCallback;
    confirmCallback = nullptr;
    return callback != nullptr ? callback(key) : KTX_SUCCESS;
}

} // namespace

// ---- Message box ----

uint32_t wm_MsgBoxInit()
{
    // Describes all five lines at 0, 0 until a request brings its own layout.
    messageInit(0, 0);
    return KTX_SUCCESS;
}

uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    if (messageBox.win.IsShown()) {
        return KTX_SUCCESS;
    }
    int32_t x = 0;
    int32_t y = 0;
    // When the layout is rejected there is no new Init, so the box shows as last described;
    // wm_MsgBoxInit or an earlier request must have run.
    if (layOut(messageBox, request, request->width, &messageLines, &x, &y)) {
        messageInit(static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
    return showLaidOutMessage(autoClose);
}

uint32_t wm_MsgBoxShowText(int32_t textId, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    if (messageBox.win.IsShown()) {
        return KTX_SUCCESS;
    }
    const MSGBOXREQUEST request{1, {textId, 0, 0, 0, 0}, width};
    int32_t centreX = 0;
    int32_t centreY = 0;
    // A single line is within the limits, so the result needs no check. The centred position is
    // discarded in favour of the caller's x and y.
    layOut(messageBox, &request, width, &messageLines, &centreX, &centreY);
    messageInit(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return showLaidOutMessage(autoClose);
}

uint32_t wm_MsgBoxShowHide(int32_t op)
{
    if (op == 0) {
        if (messageBox.win.IsShown()) {
            return KTX_SUCCESS;
        }
        const uint32_t shown = messageBox.win.Show();
        if (ktx_IsFatal(shown)) {
            return shown;
        }
        // Turning auto-close off holds for one showing only: the flag goes back to 1 and no timer
        // starts.
        if (autoCloseFlag == 0) {
            autoCloseFlag = 1;
            return shown;
        }
        // Zero means the thread could not be created. Nothing would then time the box out, so it
        // is hidden at once.
        if (wm_MsgBoxStartTimer(kMsgBoxTimeout, kTimeoutType, kTimeoutSeconds) == 0) {
            return wm_MsgBoxShowHide(1);
        }
        return shown;
    }
    if (op == 1 && messageBox.win.IsShown()) {
        // Lets the timer thread end at its next tick instead of running its full time.
        wm_SetTimerFlag(0);
        return messageBox.win.Hide();
    }
    return KTX_SUCCESS;
}

bool wm_MsgBoxIsShown() { return messageBox.win.IsShown(); }

// Presses and the time-out code close the box. Other codes are ignored, so the release of the key
// that opened it, such as 156, does not dismiss it.
uint32_t wm_MsgBoxProcessKey(int32_t code)
{
    if (code == kMsgBoxTimeout || code <= kLastPressCode) {
        return wm_MsgBoxShowHide(1);
    }
    return KTX_SUCCESS;
}

// ---- Confirm box ----

void wm_ConfirmSetCallback(CONFIRMCALLBACK callback) { confirmCallback = callback; }

uint32_t wm_ConfirmShowRequest(const MSGBOXREQUEST* request) { return showConfirm(request, nullptr); }

uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* request, int32_t x, int32_t y)
{
    const int32_t at[2] = {x, y};
    return showConfirm(request, at);
}

// Showing reuses the last description without a new layout. Hiding drops the callback without
// calling it, so the question ends unanswered.
uint32_t wm_ConfirmShowHide(int32_t op)
{
    if (op == 0) {
        if (confirmBox.win.IsShown()) {
            return KTX_SUCCESS;
        }
        const uint32_t shown = confirmBox.win.Show();
        if (ktx_IsFatal(shown)) {
            return shown;
        }
        openConfirmAsWindow();
        return shown;
    }
    if (op == 1 && confirmBox.win.IsShown()) {
        const uint32_t hidden = confirmBox.win.Hide();
        confirmCallback = nullptr;
        wm_SetCurrentWindow(confirmPrevious);
        return hidden;
    }
    return KTX_SUCCESS;
}

// Unlike wm_ConfirmShowHide(1), this keeps the callback, so a caller can close the box first and
// run the callback afterwards.
uint32_t wm_ConfirmClose()
{
    if (!confirmBox.win.IsShown()) {
        return KTX_SUCCESS;
    }
    const uint32_t hidden = confirmBox.win.Hide();
    wm_SetCurrentWindow(confirmPrevious);
    return hidden;
}

bool wm_ConfirmIsShown() { return confirmBox.win.IsShown(); }

// Returns 28 when no callback is stored and 0 after running one, whose own result is discarded.
// The box is not closed here.
uint32_t wm_ConfirmFire()
{
    if (confirmCallback == nullptr) {
        return kKeyEnter;
    }
    takeCallback(kKeyEnter);
    return 0;
}

uint32_t wm_ConfirmProcessKey(int32_t key)
{
    switch (key) {
    // These presses stop here. ENTER and code 83 act on their releases below, whereas PAGE acts on
    // the press.
    case 22: case 23: case 49: case 50: case 72: case 74: case 75: case 77: case 78: case 80:
    case kKeyEnter: case kKeyGoto: case kKeyFurther:
        return KTX_SUCCESS;
    case kKeyEnterReleased: {
        // The first release after opening belongs to the key press that raised the box, or was fed
        // in by openConfirmAsWindow, so it is counted and not taken as an answer.
        if (releaseCounter <= 0) {
            ++releaseCounter;
            return KTX_SUCCESS;
        }
        uint32_t result;
        if (confirmCallback != nullptr) {
            confirmCallback(kKeyEnter);
            result = dispatch_key_to_controller(0);
            confirmCallback = nullptr;
            // The callback may have changed the current window. For these four the ENTER is not
            // passed on, and the result stays that of the dispatch of key 0.
            switch (wm_GetCurrentWindow()) {
            case WINID_RECENT_POI: case WINID_STREET_SEARCH: case WINID_CITY_SEARCH: case WINID_GOTO_ADDRESS:
                break;
            default:
                result = dispatch_key_to_controller(kKeyEnter);
            }
        } else {
            result = dispatch_key_to_controller(kKeyEnter);
        }
        releaseCounter = 0;
        return result;
    }
    case kKeyPage: {
        const uint32_t result = dispatch_key_to_controller(kKeyPage);
        // The callback hears of PAGE too, after the controller, so it can tell a dismissal from a
        // yes.
        takeCallback(kKeyPage);
        releaseCounter = 0;
        return result;
    }
    case kKeyFurtherReleased: {
        if (!wm_Win8IsShown()) {
            return KTX_SUCCESS;
        }
        // The controller is given the press code 83, although the release triggered this. The box
        // closes before the callback runs, so the callback finds the previous window current
        // again.
        dispatch_key_to_controller(kKeyFurther);
        const uint32_t closed = wm_ConfirmClose();
        takeCallback(kKeyFurther);
        releaseCounter = 0;
        return closed;
    }
    default:
        return dispatch_key_to_controller(key);
    }
}

// ---- Notice popup ----

uint32_t wm_NoticeCreate()
{
    noticeInfo = WinInitInfo{};
    noticeInfo.pixelArea = noticePixels;
    noticeInfo.windowInit = &kNoticeWindow;
    // All six labels are registered, and five of them share one place above the "Enter = Yes"
    // line.
    panel_Place(&noticeInfo, WK_LANG_LABEL, kNoticeLabels, kNoticeLines, noticeWidgets, noticeControls);
    panel_Place(&noticeInfo, WK_RECTANGLE, 1, &kNoticeOutline, &noticeOutlineWidget, &noticeOutlineControl);
    notice.Init(&noticeFrame, &noticeInfo, 50, 150, &scrfull);
    return notice.Create();
}

uint32_t wm_NoticeShowHide(int32_t op)
{
    if (op == 0 && !notice.IsShown()) {
        uint32_t result = notice.Show();
        // As with the message box, a notice that cannot be timed is taken down at once.
        if (!ktx_IsFatal(result) && wm_MsgBoxStartTimer(kNoticeTimeout, kTimeoutType, kTimeoutSeconds) == 0) {
            result = notice.Hide();
        }
        return result;
    }
    if (op == 1 && notice.IsShown()) {
        wm_SetTimerFlag(0);
        return notice.Hide();
    }
    return KTX_SUCCESS;
}

bool wm_NoticeIsShown() { return notice.IsShown(); }

WD* wm_NoticeFrame() { return &noticeFrame; }

// ---- Time-out thread ----

int32_t wm_MsgBoxStartTimer(int32_t code, int32_t type, int32_t seconds)
{
    {
        // The cells are filled before the thread exists, so its first tick already reads this
        // request.
        std::lock_guard<std::mutex> lock(timerLock);
        timerCode = code;
        timerType = type;
        timerSeconds = seconds;
        timerFlag = 1;
    }
    if (create_thread_in_slot(SLOT_MSGBOX_TIMER, PRIORITY_OTHER, wm_MsgBoxTimerThread, nullptr) != 0) {
        return 0;
    }
    // Nobody joins the thread; once detached, its resources are released when it returns.
    detach_thread_in_slot(SLOT_MSGBOX_TIMER);
    return 1;
}

void wm_SetTimerFlag(int32_t value)
{
    std::lock_guard<std::mutex> lock(timerLock);
    timerFlag = value;
}

// Null restores the default. Set it before a timer starts, because the thread reads the pointer
// without the lock.
void wm_MsgBoxSetTickSleep(MSGBOXTICKSLEEP sleep) { tickSleep = sleep != nullptr ? sleep : defaultTickSleep; }

void* wm_MsgBoxTimerThread(void*)
{
    int32_t elapsed = 0;
    for (;;) {
        tickSleep(kTickMs);
        int32_t flag;
        int32_t code;
        int32_t type;
        int32_t seconds;
        {
            // Copies the cells afresh each tick, so a cleared flag is noticed within about 10 ms,
            // and the post below runs outside the lock.
            std::lock_guard<std::mutex> lock(timerLock);
            flag = timerFlag;
            code = timerCode;
            type = timerType;
            seconds = timerSeconds;
        }
        elapsed += kTickMs;
        // Time is counted in ticks: 2 seconds are reached on the 200th. The test is for equality,
        // so seconds must be at least 1. It precedes the flag check, so a box hidden during the
        // last tick still gets its code posted; wm_MsgBoxShowHide(1) ignores it when the box is
        // down.
        if (elapsed == seconds * 1000) {
            post_app_message(type, code);
            return nullptr;
        }
        if (flag <= 0) {
            return nullptr;
        }
    }
}
