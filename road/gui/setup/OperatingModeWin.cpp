// Window 45: the marine, ski and hiking programs and the road program's
// car and walking modes, one row each.
#include "platform/host.h"
#include "road/core/app/startup_config.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"
#include "ui/wn_api.h"

#include <sys/stat.h>

namespace {

// Lets the user pick one of five programs or travel modes and carries out the choice. Opening puts
// the selection on the current setup mode, keys move it and redraw the rows, and accepting it runs
// selectRow, which ends in a message box, a confirmation, a switch or the setup menu. The
// confirmation is answered through a callback that reads window.row again, so the row must stay
// unchanged while the question is open. With g_bModeChoice set, the question is skipped and the
// keys back to the menu do nothing.
constexpr int16_t kWindowX = 0;
constexpr int16_t kWindowY = 164;
constexpr int16_t kHelpBarX = 0;
constexpr int16_t kHelpBarY = 129;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 126;
constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kFont = 1;
constexpr int32_t kColourSlot = 10;
constexpr int32_t kBackgroundSlot = 9;

constexpr int32_t kRows = 5;
constexpr int32_t kMarineRow = 0;
constexpr int32_t kSkiRow = 1;
constexpr int32_t kHikingRow = 2;
constexpr int32_t kFirstModeRow = 3;   // rows 3 and 4 are travel modes 3 and 4
// Rows run downwards as y falls: row 0 prints at 83, row 4 at 83 - 4 * 19 = 7.
constexpr int32_t kTopRowY = 83;
constexpr int32_t kRowStep = 19;
// Indexed by row, so the order has to match the row constants above.
constexpr int32_t kRowTexts[kRows] = {131, 397, 237, 12, 234};
// The confirmation texts of rows 0-7 (rows 5-7: the outdoor travel modes).
constexpr int32_t kConfirmTexts[8] = {219, 398, 286, 284, 285, 286, 287, 288};
constexpr int32_t kTextEnterYes = 72;
constexpr int32_t kTextNotAvailable = 238;

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const DrawAreaInit kArea{{8, 8, 224, 110, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite,
                         kNavy};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 114, kNavy, kBackground);
// Each word holds two 16-bit pixels: 240 * 126 / 2 = 15120 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidget;
DrawAreaControl areaControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo info;
WD frame;
COperatingModeWin window;

// Rebuilds the descriptor from an empty one on each call. The descriptor, widgets and controls are
// static, so the pointers in it stay valid after the return.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 1, &kArea, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    return &info;
}

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }
bool forced() { return g_bModeChoice != 0; }

// Back to the setup menu, which becomes current.
uint32_t backToSetupMenu()
{
    // A fatal failure while hiding is returned as it is, and the menu is then not opened.
    uint32_t result = wm_Win45Hide();
    if (!ktx_IsFatal(result)) {
        result = wm_Win3Open();
    }
    return result;
}

uint32_t notAvailable()
{
    const MSGBOXREQUEST box{1, {kTextNotAvailable, 0, 0, 0, 0}, 220};
    return wm_MsgBoxShowRequest(&box, 1);
}

// Acts on the selected row. A separate program is looked up again at each selection and the
// finding is kept in the window; if it is missing, the user gets a message and the window stays.
// An installed one is confirmed first, or started at once when the choice is forced.
uint32_t selectRow()
{
    const int32_t row = window.row;
    if (row == kMarineRow || row == kSkiRow || row == kHikingRow) {
        bool installed = false;
        if (row == kMarineRow) {
            installed = wm_IsMarineInstalled();
            window.marineInstalled = installed ? 1 : 0;
        } else if (row == kSkiRow) {
            installed = wm_IsSkiInstalled();
            window.skiInstalled = installed ? 1 : 0;
        } else {
            installed = wm_IsHikingInstalled();
            window.hikingInstalled = installed ? 1 : 0;
        }
        if (!installed) {
            return notAvailable();
        }
        if (!forced()) {
            return wm_Win45Confirm();
        }
        return row == kMarineRow ? wm_SwitchToMarine() : row == kSkiRow ? wm_SwitchToSki() : wm_SwitchToHiking();
    }
    // From row 3 on, the row number is itself the travel mode, so it can be compared and stored
    // without a mapping.
    if (row < kFirstModeRow || row > TRAVEL_MODE_CYCLING) {
        return KTX_SUCCESS;
    }
    // A forced choice is only left in wm_Win45ChosenMode before the chart is reloaded; the setup
    // mode is neither changed nor saved here.
    if (forced()) {
        wm_Win45ChosenMode = row;
        reload_current_chart();
        return KTX_SUCCESS;
    }
    // Choosing the mode already in use needs no restart, so it simply leads back to the menu.
    return wm_Win45IsOtherMode() ? wm_Win45Confirm() : backToSetupMenu();
}

} // namespace

char wm_Win45SetupPath[256];
// 0 when the setup path could be examined at the last opening, otherwise -1.
int16_t wm_Win45SetupStatus = -1;
int32_t wm_Win45ChosenMode = TRAVEL_MODE_CAR;

COperatingModeWin* wm_Win45Get() { return &window; }

// Clears the window object first, so the selected row and the installed flags start afresh.
uint32_t wm_Win45Create()
{
    window = COperatingModeWin{};
    window.Init(&frame, describe(), kWindowX, kWindowY, &scrfull);
    return window.Create();
}

uint32_t wm_Win45Open()
{
    struct stat status{};
    wm_Win45SetupStatus = static_cast<int16_t>(stat(host_Path(wm_Win45SetupPath).c_str(), &status) == 0 ? 0 : -1);
    // The highlight starts on the mode in use, which is also what wm_Win45IsOtherMode compares
    // with.
    window.row = wm_GetSetupMode();
    // The rows are drawn before the window is shown, and it becomes the current window only if no
    // step failed fatally.
    uint32_t result = wm_Win45Draw();
    if (!ktx_IsFatal(result)) {
        result = window.Show();
    }
    if (!ktx_IsFatal(result) && helpBars()) {
        // Here 0 shows the help panel and 1 hides it, as wm_Win45Hide does.
        result = wm_Win3PanelShowHideAt(0, kHelpBarX, kHelpBarY);
    }
    if (!ktx_IsFatal(result)) {
        wm_SetCurrentWindow(WINID_OPERATING_MODE);
    }
    return result;
}

uint32_t wm_Win45Hide()
{
    uint32_t result = KTX_SUCCESS;
    if (helpBars()) {
        result = wm_Win3PanelShowHideAt(1, kHelpBarX, kHelpBarY);
    }
    return ktx_IsFatal(result) ? result : window.Hide();
}

// Redraws all rows from scratch, since moving the selection changes two of them. Each step runs
// only if none before it failed fatally.
uint32_t wm_Win45Draw()
{
    uint32_t result = window.Refresh(0);
    WinColorInput background{kBackgroundSlot, kWhite};
    WinColorInput navy{kColourSlot, kNavy};
    WinColorInput yellow{kColourSlot, kYellow};
    WinTransparency transparent{1, kWhite};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(&frame, 0, &background, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(&frame, 0, &navy, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DAClearAll(&frame, 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(&frame, 0, &transparent);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetGMode(&frame, 0, 0, &scrfull);
    }
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    for (int32_t row = 0; row < kRows && !ktx_IsFatal(result); ++row) {
        const int32_t y = kTopRowY - kRowStep * row;
        // The bar is painted in navy, the colour still set, and only then is yellow chosen for its
        // text. With row 3 selected, the bar lies at y = 83 - 57 = 26 and is 19 high, one full row
        // step.
        if (row == window.row) {
            WglRect bar{2, y, 230, kRowStep};
            result = WN_DADrawRectangle(&frame, 0, &bar, &scrfull);
            if (!ktx_IsFatal(result)) {
                result = WN_DASetColor(&frame, 0, &yellow, &scrfull);
            }
        }
        if (!ktx_IsFatal(result)) {
            result = WN_DAPrintString(&frame, 0, &font, 5, y, get_lang_string(kRowTexts[row]), &scrfull);
        }
        // Navy has to come back before the next row, or the rows below would print in yellow too.
        if (row == window.row && !ktx_IsFatal(result)) {
            result = WN_DASetColor(&frame, 0, &navy, &scrfull);
        }
    }
    // Refresh(1) runs even after a failed step, so the Refresh(0) at the start is answered on each
    // path. A drawing failure still takes precedence in the result.
    const uint32_t refreshed = window.Refresh(1);
    return ktx_IsFatal(result) ? result : refreshed;
}

bool wm_Win45IsOtherMode() { return window.row != wm_GetSetupMode(); }

uint32_t wm_Win45Confirm()
{
    const int32_t row = window.row;
    // The row may come from the setup mode and exceed the five drawn rows, hence eight texts; a
    // value outside 0 to 7 falls back to the text of row 3.
    const int32_t text = row >= 0 && row < 8 ? kConfirmTexts[row] : kConfirmTexts[kFirstModeRow];
    const MSGBOXREQUEST box{2, {text, kTextEnterYes, 0, 0, 0}, 232};
    // The callback is set before the question appears, so that the answer reaches this window.
    wm_ConfirmSetCallback(wm_Win45ConfirmResult);
    return wm_ConfirmShowRequestAt(&box, 1, 60);
}

uint32_t wm_Win45ConfirmResult(int32_t key)
{
    switch (key) {
    case 28:
        if (window.row == kMarineRow) {
            return wm_SwitchToMarine();
        }
        if (window.row == kSkiRow) {
            return wm_SwitchToSki();
        }
        if (window.row == kHikingRow) {
            return wm_SwitchToHiking();
        }
        // wm_RestartInMode ends the process without saving the setup, so the new mode has to be
        // set and saved before it is called.
        wm_SetSetupMode(window.row);
        GetUserDataManager()->GetSetupInfo()->Save();
        return wm_RestartInMode();
    case 47:
    case 71:
    case 83: {
        const uint32_t result = backToSetupMenu();
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        return result;
    }
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_Win45ProcessKey(int32_t key)
{
    switch (key) {
    case 72:
        // The selection wraps at both ends: from row 0 to row 4 here, and from row 4 to row 0
        // below.
        window.row = window.row - 1 < 0 ? kRows - 1 : window.row - 1;
        return wm_Win45Draw();
    case 80:
        window.row = window.row + 1 >= kRows ? 0 : window.row + 1;
        return wm_Win45Draw();
    case 28:
        return selectRow();
    case 47:
    case 83:
        return forced() ? KTX_SUCCESS : backToSetupMenu();
    default:
        return KTX_SUCCESS;
    }
}
