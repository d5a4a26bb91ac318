// Window 34's choice bar: "EDIT" and "CLEAR" side by side under the marker
// panel, the chosen one on a dark blue bar in yellow.
#include "road/core/devices.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/FavouriteParts.h"
#include "road/gui/MarkerPanel.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"

#include <cstring>

namespace {

// Paints two fixed choices into one draw area and turns keys into moves, a confirmation or a hide
// request. wm_Win34Init has to run first, because it records the window that wm_Win34ProcessKey
// works on; until then keys are ignored. Moving changes the shared index of the chosen side and
// repaints both choices, since the highlight is part of the drawing. Confirming draws nothing
// itself: it passes a key code picked by that index to wm_Win34KeyAction.
constexpr int16_t kLeft = 30;
constexpr int16_t kBottom = 129;
constexpr int32_t kWidth = 190;
constexpr int32_t kHeight = 27;
constexpr int32_t kArea = 0;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr int32_t kColumns[2] = {10, 100};
constexpr int32_t kTexts[2] = {100, 101};
constexpr int32_t kColumnWidth = 70;
constexpr int32_t kCharWidth = 9;
constexpr int32_t kTextY = 1;
constexpr int32_t kBarInset = 3;
constexpr int32_t kBarHeight = 17;
constexpr int32_t kSeparatorX = 90;
constexpr int16_t kNone = -1;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyLeft = 75;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyDelete = 83;


const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kAreaInit{{3, 5, 184, kBarHeight, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite,
                             kWhite, kNavy};
// Each 32-bit element holds two 16-bit pixels, so 190 by 27 pixels take 2565 elements.
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidget;
DrawAreaControl areaControl;
WinInitInfo barInfo;
WD barFrame;
// Null until wm_Win34Init has run; wm_Win34ProcessKey gets no window argument and depends on it.
CWin* described = nullptr;
int16_t selected = kNone;

} // namespace

void wm_Win34Init(CWin* bar)
{
    barInfo = WinInitInfo{};
    barInfo.pixelArea = pixels;
    barInfo.windowInit = &kWindow;
    panel_Place(&barInfo, WK_DRAW_AREA, 1, &kAreaInit, &areaWidget, &areaControl);
    bar->Init(&barFrame, &barInfo, kLeft, kBottom, &scrfull);
    described = bar;
}

int16_t wm_Win34Selected() { return selected; }

uint32_t wm_Win34DrawSeparator(CWin*)
{
    // Two one-pixel-wide lines next to each other, grey at x 90 and the face colour at 91, give
    // the divider an engraved look.
    AreaSteps paint(&barFrame, kArea);
    paint.colour(kDrawingSlot, kGrey);
    paint.step([] {
        DaLine line{kSeparatorX, 0, 0, kBarHeight};
        return WN_DADrawLine(&barFrame, kArea, &line, &scrfull);
    });
    paint.colour(kDrawingSlot, kFace);
    paint.step([] {
        DaLine line{kSeparatorX + 1, 0, 0, kBarHeight};
        return WN_DADrawLine(&barFrame, kArea, &line, &scrfull);
    });
    return paint.done();
}

uint32_t wm_Win34Draw(CWin* bar)
{
    AreaSteps paint(&barFrame, kArea);
    paint.clear(kWhite);
    paint.colour(kDrawingSlot, kNavy);
    for (int32_t choice = 0; choice < 2 && !paint.failed(); ++choice) {
        const char* text = get_lang_string(kTexts[choice]);
        // Centres the text in its 70 pixel column at 9 pixels a character: four letters take 36,
        // so the left column starts them at 10 + 17 = 27.
        const int32_t x = kColumns[choice] + (kColumnWidth - kCharWidth * static_cast<int32_t>(std::strlen(text))) / 2;
        // The drawing slot is navy on entry to each round. The chosen side fills its bar with it,
        // switches to yellow for the text, then restores navy for the other side.
        if (choice == selected) {
            paint.rectangle(kColumns[choice] - kBarInset, 0, kColumnWidth, kBarHeight);
            paint.colour(kDrawingSlot, kYellow);
            paint.print(2, x, kTextY, text);
            paint.colour(kDrawingSlot, kNavy);
        } else {
            paint.print(2, x, kTextY, text);
        }
    }
    // After a failed step the separator is not attempted.
    if (paint.failed()) {
        return paint.done();
    }
    return wm_Win34DrawSeparator(bar);
}

uint32_t wm_Win34ShowUnselected(CWin* bar)
{
    selected = kNone;
    const uint32_t drawn = wm_Win34Draw(bar);
    return ktx_IsFatal(drawn) ? drawn : bar->Show();
}

uint32_t wm_Win34Open(CWin* bar)
{
    selected = 0;
    bar->Refresh(0);
    const uint32_t drawn = wm_Win34Draw(bar);
    bar->Refresh(1);
    keypad_set_keymap(favourites::kOpenRepeat, favourites::kRepeatDelay, favourites::kRepeatKeys);
    wm_SetCurrentWindow(WINID_KEY_REPEAT);
    return drawn;
}

uint32_t wm_Win34SelectNext(CWin* bar)
{
    // Wraps around, and also works with nothing chosen: -1 becomes 0, 0 becomes 1 and 1 becomes 0.
    selected = static_cast<int16_t>((selected + 1) % 2);
    return wm_Win34Draw(bar);
}

uint32_t wm_Win34SelectPrevious(CWin* bar)
{
    // Only 1 steps down to 0; both 0 and the unselected -1 go to 1, which avoids a negative
    // remainder.
    selected = static_cast<int16_t>(selected > 0 ? (selected - 1) % 2 : 1);
    return wm_Win34Draw(bar);
}

uint32_t wm_Win34Confirm(CWin*)
{
    switch (selected) {
    case 0:
        return wm_Win34KeyAction(kKeyEnter);
    case 1:
        return wm_Win34KeyAction(kKeyDelete);
    // With nothing chosen, confirming does nothing and still counts as success.
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_Win34ProcessKey(int32_t key)
{
    CWin* bar = described;
    if (bar == nullptr) {
        return KTX_SUCCESS;
    }
    // Refresh stays off while the key is handled and comes back on below whatever the result, so
    // no case may return early.
    bar->Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyEnter:
        result = wm_Win34Confirm(bar);
        break;
    case kKeyPage:
        result = wm_Win34ShowHide(1);
        break;
    case kKeyLeft:
        result = wm_Win34SelectPrevious(bar);
        break;
    case kKeyRight:
        result = wm_Win34SelectNext(bar);
        break;
    default:
        break;
    }
    bar->Refresh(1);
    return result;
}
