// The battery indicator (readings, messages, icons, the power-down on an
// empty battery) and the key-lock panel.
#include "road/gui/BatteryPanels.h"

#include "platform/ktx_task.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/devices.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/OperatingMode.h"
#include "ui/wgl_screen.h"
#include "ui/win_label.h"

namespace {

constexpr int32_t kBatteryWidth = 25;
constexpr int32_t kBatteryHeight = 10;
// Fills both panels and is also the transparent colour that wm_BatteryIconDraw sets, so a change
// here has to suit the icon bitmaps too.
constexpr uint16_t kGrey = 0xBDD7;
constexpr uint8_t kBatteryIcons = rvxbmp::kBatteryTable;
// Bounds the level in wm_BatteryIconDraw, gives the full icon (kLevels - 1) and is the length of
// the animation cycle.
constexpr int32_t kLevels = rvxbmp::kBatteryCount;
constexpr uint32_t kReadingSeconds = 10;
constexpr uint32_t kTicksPerSecond = 100;

// Battery readings besides the levels 0-5.
constexpr int32_t kEmpty = -6;
constexpr int32_t kCharging = -7;
constexpr int32_t kCharged = -8;

constexpr int32_t STATE_NORMAL = 0;
constexpr int32_t STATE_CHARGED = 1;
constexpr int32_t STATE_EMPTY = 2;
constexpr int32_t MODE_HIDE = 0;
constexpr int32_t MODE_CHARGING = 1;
constexpr int32_t MODE_LEVEL = 3;
constexpr int32_t MODE_POWER_DOWN = 4;

constexpr int32_t kTextLow = 170;
constexpr int32_t kTextCharged = 171;

BatteryStatus status;

const WnInit kBatteryWindow = panel_Window(0, 0, kBatteryWidth, kBatteryHeight, kGrey);
const DrawAreaInit kBatteryArea{{0, 0, kBatteryWidth, kBatteryHeight, 0x01000001u, kGrey, 0x0000},
                                kGrey, kGrey, kGrey, kGrey, kGrey, 0x0000};
// Each word holds two 16-bit pixels. The odd width is rounded up so that every row starts on a
// whole word: 25 pixels take 13 words, 130 for the 10 rows.
uint32_t batteryPixels[kBatteryHeight * ((kBatteryWidth + 1) / 2)];
Widget batteryAreaWidget;
DrawAreaControl batteryAreaControl;
WinInitInfo batteryInfo;
WD batteryFrame;
CWin battery;

constexpr int32_t kLockWidth = 202;
constexpr int32_t kLockHeight = 57;
const WnInit kLockWindow = panel_Window(0, 0, kLockWidth, kLockHeight, kGrey);
constexpr LabelInit lockLine(int32_t x, int32_t y, int32_t code)
{
    // The width runs from x to 2 pixels short of the panel's right edge: x = 47 gives 153, x = 2
    // gives 198.
    return LabelInit{{x, y, kLockWidth - x - 2, 15, WIN_LABEL_DEFAULT_ATTRIB, kGrey, 0x0000}, {1, 1, 1, {0, 0}, 0},
                     code};
}
const LabelInit kLockLines[3] = {lockLine(2, 39, 73), lockLine(2, 21, 74), lockLine(47, 3, 75)};
// Two pixels to a word again; the width of 202 is even, so no rounding up is needed here.
uint32_t lockPixels[kLockHeight * kLockWidth / 2];
Widget lockLineWidgets[3];
LabelControl lockLineControls[3];
WinInitInfo lockInfo;
WD lockFrame;
CWin keyLock;

uint32_t nowSeconds() { return KTX_Retrieve_Clock() / kTicksPerSecond; }

// The reading's message: the last box closed, the text shown once per arming.
uint32_t batteryMessage(int32_t text, int32_t x, int32_t width)
{
    // The old box is closed at every reading in a message state, even when disarmed. When the text
    // is shown, its result replaces that of the closing.
    uint32_t result = wm_MsgBoxShowHide(1);
    if (status.messageArmed == 1) {
        result = wm_MsgBoxShowText(text, x, 150, width, 1);
        status.messageArmed = 0;
    }
    return result;
}

} // namespace

// Hands out the live status rather than a copy, so a caller's change takes effect at the next
// tick.
BatteryStatus* wm_BatteryStatus() { return &status; }
CWin* wm_BatteryPanel() { return &battery; }

uint32_t wm_BatteryPanelCreate()
{
    // The description is reset and filled before Init takes its address, and Create comes last.
    batteryInfo = WinInitInfo{};
    batteryInfo.pixelArea = batteryPixels;
    batteryInfo.windowInit = &kBatteryWindow;
    panel_Place(&batteryInfo, WK_DRAW_AREA, 1, &kBatteryArea, &batteryAreaWidget, &batteryAreaControl);
    battery.Init(&batteryFrame, &batteryInfo, 2, 308, &scrfull);
    return battery.Create();
}

uint32_t wm_BatteryPanelHide() { return battery.IsShown() ? battery.Hide() : KTX_SUCCESS; }
bool wm_BatteryPanelIsShown() { return battery.IsShown(); }

uint32_t wm_BatteryRead()
{
    int32_t value = 0;
    const int read = battery_get_level(&value);
    if (read != 0) {
        // A failed reading returns before anything is stored, so state, mode and level stay as the
        // last good reading left them.
        return static_cast<uint32_t>(read);
    }
    switch (value) {
    // Level 0 still draws an icon and selects the low-battery text; only kEmpty leads to the
    // power-down.
    case 0:
        status.state = STATE_EMPTY;
        status.displayMode = MODE_LEVEL;
        status.level = 0;
        break;
    case kCharged:
        status.state = STATE_CHARGED;
        status.displayMode = MODE_LEVEL;
        status.level = kLevels - 1;
        break;
    case kCharging:
        // Charging after an empty battery arms the message again, so the next warning can appear.
        // The test must come before state is overwritten.
        if (status.state == STATE_EMPTY) {
            status.messageArmed = 1;
        }
        status.state = STATE_NORMAL;
        status.displayMode = MODE_CHARGING;
        break;
    case kEmpty:
        status.state = STATE_NORMAL;
        status.displayMode = MODE_POWER_DOWN;
        break;
    default:
        // Likewise, dropping from fully charged to a level of 1 to 5 arms the message for the next
        // time.
        if (value >= 1 && value <= 5 && status.state == STATE_CHARGED) {
            status.messageArmed = 1;
        }
        status.state = STATE_NORMAL;
        status.displayMode = MODE_LEVEL;
        // Stored without a range check: wm_BatteryIconDraw draws nothing for a value outside 0 to
        // 5.
        status.level = value;
        break;
    }
    return KTX_SUCCESS;
}

uint32_t wm_BatteryIconDraw(int32_t level)
{
    if (wm_GetCurrentWindow() != WINID_MAP_SCREEN || level < 0 || level >= kLevels) {
        return KTX_SUCCESS;
    }
    const bool shown = battery.IsShown();
    // A panel already on screen is drawn between Refresh(0) and Refresh(1); a hidden one is drawn
    // first and shown afterwards. Each step runs only if the one before was not fatal.
    KtxStatus result = shown ? battery.Refresh(0) : KTX_SUCCESS;
    WinTransparency transparency{1, kGrey};
    DaBitmap icon{kBatteryIcons, static_cast<uint8_t>(level), 1, 1};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetGMode(&batteryFrame, 0, 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(&batteryFrame, 0, &transparency);
    }
    if (!ktx_IsFatal(result)) {
        // Without the clearing, the previous icon would remain visible through the new icon's
        // transparent pixels.
        result = WN_DAClearAll(&batteryFrame, 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DADrawBitmap(&batteryFrame, 0, 0, 0, &icon, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (shown) {
        return battery.Refresh(1);
    }
    CNewRVXController* controller = GetController();
    // A hidden panel appears only while the controller reports the map view; otherwise the icon is
    // drawn but stays off screen.
    return controller != nullptr && controller->getMapViewState() ? battery.Show() : KTX_SUCCESS;
}

uint32_t wm_BatteryTick()
{
    const uint32_t now = nowSeconds();
    // The first call only starts both clocks, so the first reading comes 10 seconds later.
    if (!status.started) {
        status.started = true;
        status.lastReading = now;
        status.lastFrame = now;
    }
    uint32_t result = KTX_SUCCESS;
    if (now - status.lastReading >= kReadingSeconds) {
        const uint32_t read = wm_BatteryRead();
        // A fatal failure returns without moving lastReading, so the next tick tries again. After
        // a milder failure the tick goes on with the previous status.
        if (ktx_IsFatal(read)) {
            return read;
        }
        if (status.state == STATE_CHARGED) {
            result = batteryMessage(kTextCharged, 35, 170);
        } else if (status.state == STATE_EMPTY) {
            result = batteryMessage(kTextLow, 60, 120);
        }
        // The action for the mode replaces the message's result. Charging has no case here because
        // the animation below draws it.
        switch (status.displayMode) {
        case MODE_HIDE:
            result = wm_BatteryPanelHide();
            break;
        case MODE_LEVEL:
            result = wm_BatteryIconDraw(status.level);
            break;
        case MODE_POWER_DOWN:
            result = wm_HaltDevice();
            break;
        default:
            break;
        }
        status.lastReading = now;
    }
    // This runs after the reading, so a change to charging is animated in the same tick. The frame
    // wraps from 5 to 0.
    if (now - status.lastFrame >= 1 && status.displayMode == MODE_CHARGING) {
        status.frame = static_cast<uint8_t>((status.frame + 1) % kLevels);
        result = wm_BatteryIconDraw(status.frame);
        status.lastFrame = now;
    }
    return result;
}

uint32_t wm_KeyLockPanelCreate()
{
    lockInfo = WinInitInfo{};
    lockInfo.pixelArea = lockPixels;
    lockInfo.windowInit = &kLockWindow;
    // The count of 3 must match kLockLines and both lockLine arrays.
    panel_Place(&lockInfo, WK_LANG_LABEL, 3, kLockLines, lockLineWidgets, lockLineControls);
    keyLock.Init(&lockFrame, &lockInfo, 19, 175, &scrfull);
    return keyLock.Create();
}

uint32_t wm_KeyLockPanelShow() { return keyLock.Show(); }
uint32_t wm_KeyLockPanelHide() { return keyLock.IsShown() ? keyLock.Hide() : KTX_SUCCESS; }
bool wm_KeyLockPanelIsShown() { return keyLock.IsShown(); }
