/*
 * Runs a two-step compass calibration in one static window, with the step's instructions in a text
 * area and a board picture beside a blinking progress picture in a symbol area. Opening clears the
 * step flags and draws page 1. A start key posts a command to the sensor side, and later update
 * calls read the calibration state, blink while a step is confirmed and turn the page once it is
 * done. A step has to pass through started, confirmed and done in that order. Key handler and
 * update share these flags through the single window object, so the window must be opened before
 * either has a step to work on.
 */
#include "road/gui/instruments/CalibrationWin.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/core/sensor_link.h"
#include "road/core/thread_clock.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"

#include <cstring>

namespace {

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;

constexpr int32_t kSymbolArea = 0;
constexpr int32_t kTextArea = 1;
constexpr uint8_t kKeyTable = rvxbmp::kKeyTable;
constexpr uint8_t kKeyImage = rvxbmp::kKeyExit;
constexpr uint8_t kProgressTable = rvxbmp::kNorthTable;
constexpr uint8_t kBoardTable = rvxbmp::kCalibrationTable;
// Shortest gap between two changes of the progress picture, in thread clock ticks.
constexpr uint32_t kBlinkTicks = 101;
constexpr int32_t kTextPress = 364;
constexpr int32_t kTextToAbort = 365;
constexpr int32_t kTextCalibrated = 366;
constexpr int32_t kCalibrationConfirmed = 1;
constexpr int32_t kCalibrationDone = 2;

const WnInit kWindow = panel_FramedWindow(240, 320, kPanelColours);
// The order must match kSymbolArea and kTextArea, which are used as indices into these areas.
const DrawAreaInit kAreas[2] = {
    {{5, 5, 230, 50, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kBlack},
    {{5, 120, 230, 135, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kBlack},
};
// Two 16-bit pixels share a word, so 240 x 320 pixels take 38400 words.
uint32_t pixels[240 * 320 / 2];
Widget areaWidgets[2];
DrawAreaControl areaControls[2];
WinInitInfo info;
WD frame;

// The lines of a step's page: heading, four lines, from the top.
struct Page {
    int32_t texts[5];
};
constexpr Page kPages[2] = {{{354, 355, 356, 357, 358}}, {{359, 360, 361, 362, 363}}};
constexpr int32_t kLineY[5] = {110, 85, 70, 45, 30};

void image(AreaSteps& paint, int32_t x, int32_t y, uint8_t table, uint8_t index)
{
    DaBitmap bitmap{table, index, 1, 1};
    paint.step([&] { return WN_DADrawBitmap(&frame, paint.area, x, y, &bitmap, &scrfull); });
}

// Setting window->step here is what moves the calibration on, since the key handler and the update
// both go by it. The step must be 1 or 2, as step - 1 indexes kPages.
uint32_t drawPage(CCalibrationWin* window, int32_t step)
{
    window->step = step;
    const Page& page = kPages[step - 1];
    AreaSteps paint(&frame, kTextArea);
    paint.step([] { return WN_DAClearAll(&frame, kTextArea, &scrfull); });
    WinTransparency transparency{1, kBlack};
    paint.step([&] { return WN_DASetTransparency(&frame, kTextArea, &transparency); });
    paint.step([] { return WN_DASetGMode(&frame, kTextArea, 0, &scrfull); });
    paint.colour(10, kBlack);
    for (int32_t line = 0; line < 5; ++line) {
        paint.print(line == 0 ? 3 : 2, line == 0 ? 3 : 2, kLineY[line], get_lang_string(page.texts[line]));
    }
    const char* press = get_lang_string(kTextPress);
    // Counts 9 pixels for each byte of the text in font 2. A text of 5 characters is 45 wide, so
    // the 16-pixel key picture starts at x = 51 and the text after it at 71, leaving 4 pixels on
    // either side of the key.
    const int32_t pressWidth = static_cast<int32_t>(std::strlen(press)) * 9;
    paint.print(2, 2, 5, press);
    image(paint, 2 + pressWidth + 4, 5, kKeyTable, kKeyImage);
    paint.print(2, 2 + pressWidth + 24, 5, get_lang_string(kTextToAbort));
    AreaSteps symbols(&frame, kSymbolArea);
    // The second area starts from the first one's result, so the value returned stands for both
    // areas.
    symbols.result = paint.result;
    symbols.step([] { return WN_DAClearAll(&frame, kSymbolArea, &scrfull); });
    image(symbols, 20, 5, kBoardTable, 0);
    image(symbols, 180, 5, kProgressTable, static_cast<uint8_t>(window->progressImage));
    return symbols.done();
}

int32_t modeWindow() { return wm_GetSetupMode() == TRAVEL_MODE_CAR ? WINID_CAR_NAVIGATION : WINID_ROUTE_OPTIONS; }

void leave(CCalibrationWin* window)
{
    window->Hide();
    wm_SetCurrentWindow(modeWindow());
}

} // namespace

CCalibrationWin* wm_Win55Get()
{
    static CCalibrationWin window;
    static bool made = false;
    // The description, pixels and controls are static like the window itself, so they last as long
    // as it does, and this block fills them only once.
    if (!made) {
        made = true;
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = &kWindow;
        panel_Place(&info, WK_DRAW_AREA, 2, kAreas, areaWidgets, areaControls);
        window.Init(&frame, &info, 0, 0, &scrfull);
        window.Create();
    }
    return &window;
}

// Clears what an earlier run left in the flags, so that reopening starts again at step 1. The
// window becomes the current one only after it has been shown and its page drawn.
uint32_t wm_Win55Open(CCalibrationWin* window)
{
    window->step1Started = window->step1Confirmed = window->step1Done = 0;
    window->step2Started = window->step2Confirmed = window->step2Done = 0;
    window->step = 1;
    window->progressImage = rvxbmp::kProgressOff;
    PanelSteps steps;
    steps.step([&] { return window->Show(); });
    steps.step([&] { return wm_Win55DrawStep1(window); });
    if (steps.failed()) {
        return steps.result;
    }
    wm_SetCurrentWindow(WINID_COMPASS_CALIBRATION);
    return 0x80000000u;
}

// Switches to the next window whatever Hide returned; a fatal status is passed on and other
// results become 0x80000000.
uint32_t wm_Win55Close(CCalibrationWin* window)
{
    const KtxStatus hidden = window->Hide();
    wm_SetCurrentWindow(modeWindow());
    return ktx_IsFatal(hidden) ? hidden : 0x80000000u;
}

uint32_t wm_Win55DrawStep1(CCalibrationWin* window) { return drawPage(window, 1); }

uint32_t wm_Win55DrawStep2(CCalibrationWin* window) { return drawPage(window, 2); }

// Toggles the progress picture, at most once in kBlinkTicks. The unsigned difference stays right
// when the 32-bit count wraps: with lastBlink at 0xFFFFFFF0 and now at 0x60 it is 112, enough for
// a change.
uint32_t wm_Win55Blink(CCalibrationWin* window)
{
    const uint32_t now = thread_clock().Ticks();
    if (now - window->lastBlink < kBlinkTicks) {
        return 0x80000000u;
    }
    window->progressImage =
        window->progressImage == rvxbmp::kProgressOff ? rvxbmp::kProgressOn : rvxbmp::kProgressOff;
    AreaSteps paint(&frame, kSymbolArea);
    image(paint, 180, 5, kProgressTable, static_cast<uint8_t>(window->progressImage));
    paint.step([] { return WN_DARefresh(&frame, kSymbolArea, &scrfull); });
    window->lastBlink = now;
    return paint.done();
}

// Marks the step as started, which keeps a second ENTER from posting the command again. Any
// command other than CALIBRATION_START_1 marks step 2, so the abort is posted directly by the key
// handler instead.
uint32_t wm_Win55SendCommand(CCalibrationWin* window, int32_t command)
{
    if (command == CALIBRATION_START_1) {
        window->step1Started = 1;
    } else {
        window->step2Started = 1;
    }
    SENSOR_MESSAGE message{1, command, 0};
    post_sensor_message(&message);
    return 0x80000000u;
}

uint32_t wm_Win55ProcessKey(int32_t key)
{
    CCalibrationWin* window = wm_Win55Get();
    switch (key) {
    case 28:
        if (window->step == 1 && !window->step1Started) {
            return wm_Win55SendCommand(window, CALIBRATION_START_1);
        }
        if (window->step == 2 && !window->step2Started) {
            return wm_Win55SendCommand(window, CALIBRATION_START_2);
        }
        return 0x80000000u;
    case 47:
        // Only a step that was started and is not yet done needs an abort; before a start, or
        // between the two steps, the window just closes.
        if ((window->step1Started && !window->step1Done) || (window->step2Started && !window->step2Done)) {
            SENSOR_MESSAGE abort{1, CALIBRATION_ABORT, 0};
            post_sensor_message(&abort);
        }
        leave(window);
        return 0x80000000u;
    default:
        return 0x80000000u;
    }
}

uint32_t wm_Win55Update()
{
    CCalibrationWin* window = wm_Win55Get();
    // Stays 0 without a controller, which matches neither state below, so the flags are left
    // alone.
    int32_t state = 0;
    if (CNewRVXController* controller = GetController()) {
        controller->GetSensorValue2(&state);
    }
    uint32_t result = 0x80000000u;
    if (state == kCalibrationConfirmed) {
        if (window->step1Started && !window->step1Done) {
            window->step1Confirmed = 1;
            result = wm_Win55Blink(window);
        } else if (window->step2Started && !window->step2Done) {
            window->step2Confirmed = 1;
            result = wm_Win55Blink(window);
        }
    } else if (state == kCalibrationDone) {
        // Done counts only after confirmed. If the state still reads 2 from step 1 when step 2 is
        // started, step 2 is not taken as finished; it first has to see state 1.
        if (window->step1Started && window->step1Confirmed && !window->step1Done) {
            window->step1Done = 1;
            result = wm_Win55DrawStep2(window);
        } else if (window->step2Started && window->step2Confirmed && !window->step2Done) {
            window->step2Done = 1;
        }
    }
    // Reached in the same call that sets step2Done. The window is left before the message box is
    // put up.
    if (window->step1Done && window->step2Done && window->step == 2) {
        leave(window);
        return wm_MsgBoxShowText(kTextCalibrated, 30, 160, 180, 1);
    }
    return result;
}
