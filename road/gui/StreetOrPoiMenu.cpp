// Window 10: a static toolkit window created at start-up.
#include "road/gui/StreetOrPoiMenu.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"

namespace {

// Puts up the two-way choice for the selected city and passes control to the street window or to
// the recent points of interest. wm_Win10Create builds the window from static storage and resets
// the category flag, so the flag has to be set between creation and wm_Win10Open, which takes its
// colours and icons from it. wm_Win10ProcessKey then reads the same flag to accept or ignore the
// down key. Going back clears the category window's lists before the city window opens.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 110;
constexpr int16_t kLeft = 0;
constexpr int16_t kBottom = 210;

constexpr int32_t kTitleArea = 0;
constexpr int32_t kStreetArea = 1;
constexpr int32_t kPoiArea = 2;
constexpr int32_t kIconElement = 0;
constexpr int32_t kStreetText = 203;
constexpr int32_t kPoiText = 204;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kGrey = 0xBDD7;

constexpr int32_t kKeyCancel = 47;
constexpr int32_t kKeyDelete = 83;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyDown = 80;

// The icon beside the choices: the right key by STREET and the down key by
// POINT OF INTEREST; without categories only the right key.
constexpr DaBitmap kRightKey{rvxbmp::kKeyTable, rvxbmp::kKeyLeftRight, 1, 1};
constexpr DaBitmap kDownKey{rvxbmp::kKeyTable, rvxbmp::kKeyUpDown, 1, 1};
// Offsets inside the icon area, which itself starts at y 8: 8 + 36 = 44 lies in the street row (40
// to 66) and 8 + 3 = 11 in the lower row (8 to 34).
constexpr int32_t kRightKeyY = 36;
constexpr int32_t kDownKeyY = 3;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
// The order must match kTitleArea, kStreetArea and kPoiArea. y grows upwards, so the title at 76
// stands above the street at 40.
const TextAreaInit kTextInits[3] = {panel_TextArea(6, 76, 228, 26, 0x02200011u),
                                    panel_TextArea(30, 40, 204, 26, 0x02200011u),
                                    panel_TextArea(30, 8, 204, 26, 0x02200011u)};
const DrawAreaInit kIconInit{{8, 8, 18, 58, 0x01000001u, kGrey, 0x0000}, kGrey, kGrey, kGrey, kGrey, kGrey, 0x0000};

// Two 16-bit pixels share each word: 240 x 110 / 2 = 13200 words. The size has to follow kWidth
// and kHeight.
uint32_t pixels[kWidth * kHeight / 2];
Widget textWidgets[3];
TextAreaControl textControls[3];
Widget iconWidget;
DrawAreaControl iconControl;
WinInitInfo Win10Info;
WD Win10WD;
CWin window;
uint8_t hasCategories = 0;

const WinInitInfo* describe()
{
    Win10Info = WinInitInfo{};
    Win10Info.pixelArea = pixels;
    Win10Info.windowInit = &kWindow;
    panel_Place(&Win10Info, WK_TEXT_AREA, 3, kTextInits, textWidgets, textControls);
    panel_Place(&Win10Info, WK_DRAW_AREA, 1, &kIconInit, &iconWidget, &iconControl);
    return &Win10Info;
}

// A cleared text area, white left undrawn, in the colour.
KtxStatus printIn(int32_t area, uint16_t colour, const char* text)
{
    PanelSteps steps;
    steps.step([&] { return panel_ClearText(&Win10WD, area); });
    WinColorInput ink{10, colour};
    steps.step([&] { return WN_TASetColor(&Win10WD, area, &ink, &scrfull); });
    steps.step([&] { return panel_Print(&Win10WD, area, panel_Font(2, 0x0101), 5, 5, text); });
    return steps.result;
}

KtxStatus drawIcon(bool withDown)
{
    PanelSteps steps;
    steps.step([] { return WN_DAClearAll(&Win10WD, kIconElement, &scrfull); });
    DaBitmap right = kRightKey;
    steps.step([&] { return WN_DADrawBitmap(&Win10WD, kIconElement, 0, kRightKeyY, &right, &scrfull); });
    if (withDown) {
        DaBitmap down = kDownKey;
        steps.step([&] { return WN_DADrawBitmap(&Win10WD, kIconElement, 0, kDownKeyY, &down, &scrfull); });
    }
    return steps.result;
}

// An action's failure is the key's answer; anything else is success.
uint32_t answer(uint32_t result) { return ktx_IsFatal(result) ? result : KTX_SUCCESS; }

} // namespace

uint32_t wm_Win10Create()
{
    hasCategories = 0;
    window.Init(&Win10WD, describe(), kLeft, kBottom, &scrfull);
    return window.Create();
}

CWin* wm_Win10Get() { return &window; }

// The down key obeys a new value at once, but the colours and icons change only at the next
// wm_Win10Open.
void wm_Win10SetHasCategories(uint8_t flag) { hasCategories = flag; }

uint8_t wm_Win10HasCategories() { return hasCategories; }

uint32_t wm_Win10Open()
{
    Win10WD.owner = 0;
    PanelSteps steps;
    steps.step([] { return window.Show(); });
    steps.step([] { return window.Refresh(0); });
    steps.step([] { return printIn(kStreetArea, kNavy, get_lang_string(kStreetText)); });
    steps.step([] { return printIn(kPoiArea, hasCategories ? kNavy : kGrey, get_lang_string(kPoiText)); });
    steps.step([] { return printIn(kTitleArea, 0x0000, wm_SelectedCityName().c_str()); });
    steps.step([] { return drawIcon(true); });
    steps.step([] { return wm_Win21Clear(); });
    // drawIcon clears its area first, so this second call wipes out the down key drawn above and
    // leaves the right key alone.
    if (!hasCategories) {
        steps.step([] { return drawIcon(false); });
    }
    steps.step([] { return window.Refresh(1); });
    // On failure the current window stays as it was; it changes only once the whole window has
    // been drawn.
    if (steps.failed()) {
        return steps.result;
    }
    wm_SetCurrentWindow(WINID_CITY_LIST);
    return KTX_SUCCESS;
}

uint32_t wm_Win10ProcessKey(int32_t key)
{
    PanelSteps steps;
    switch (key) {
    case kKeyCancel:
    case kKeyDelete:
        steps.step([] { return wm_Win21Clear(); });
        steps.step([] { return wm_CityWinOpen(); });
        steps.step([] { return window.Hide(); });
        break;
    case kKeyRight:
        steps.step([] { return wm_StreetWinOpen(); });
        steps.step([] { return window.Hide(); });
        break;
    case kKeyDown:
        // The key needs exactly 1 while the drawing takes any nonzero value as yes, so the flag
        // must be kept to 0 or 1.
        if (hasCategories == 1) {
            steps.step([] { return wm_Win19Open(); });
            steps.step([] { return window.Hide(); });
        }
        break;
    default:
        break;
    }
    return answer(steps.result);
}
