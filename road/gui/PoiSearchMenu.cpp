// Window 20: a static toolkit window over the lower part of the screen with
// no list and no cursor; the windows it opens hide it.
#include "road/gui/PoiSearchMenu.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/NameLists.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 110;
constexpr int16_t kLeft = 0;
// The window's position counts from the top of the screen: 210 + 110 = 320, so it ends at the
// lower edge. Positions inside the window count from its bottom.
constexpr int16_t kBottom = 210;

constexpr int32_t kTitleArea = 0;
constexpr int32_t kCategoryArea = 1;
constexpr int32_t kNameArea = 2;
constexpr int32_t kIconElement = 0;
constexpr int32_t kCategoryText = 207;
constexpr int32_t kNameText = 208;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kKeyCancel = 47;
constexpr int32_t kKeyDelete = 83;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyDown = 80;

// The icon between the choices: the right key towards CATEGORY above the
// down key towards NAME, pictures of bitmap table 1.
constexpr DaBitmap kRightKey{rvxbmp::kKeyTable, rvxbmp::kKeyLeftRight, 1, 1};
constexpr DaBitmap kDownKey{rvxbmp::kKeyTable, rvxbmp::kKeyUpDown, 1, 1};
constexpr int32_t kKeyX = 12;
constexpr int32_t kRightKeyY = 19;
constexpr int32_t kDownKeyY = 1;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
// In the order of kTitleArea, kCategoryArea and kNameArea. Each area lies 2 pixels inside its
// frame in kFrames: 225 by 25 at (7, 80) within 229 by 29 at (5, 78). Move or resize the two
// together.
const TextAreaInit kTextInits[3] = {panel_TextArea(7, 80, 225, 25, 0x02200011u),
                                    panel_TextArea(115, 45, 100, 25, 0x02200011u),
                                    panel_TextArea(7, 10, 100, 25, 0x02200011u)};
const DrawAreaInit kIconInit{{65, 35, 40, 36, 0x01000001u, kFace, kBlack}, kFace, kFace, kFace, kFace, kFace, kBlack};
// A frame around each text area.
const RectangleInit kFrames[3] = {
    panel_FrameRectangle(5, 78, 229, 29, 0x02000410u, kFace, {kBlack, kGrey, kFace, kWhite}),
    panel_FrameRectangle(113, 43, 104, 29, 0x02000410u, kFace, {kBlack, kGrey, kFace, kWhite}),
    panel_FrameRectangle(5, 8, 104, 29, 0x02000410u, kFace, {kBlack, kGrey, kFace, kWhite})};

// Two 16-bit pixels share a word: 240 * 110 / 2 = 13200 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget textWidgets[3];
TextAreaControl textControls[3];
Widget iconWidget;
DrawAreaControl iconControl;
Widget frameWidgets[3];
RectangleControl frameControls[3];
WinInitInfo info;
WD frame;
bool made = false;

// The description only points at the static arrays above, which therefore have to live as long as
// the window.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_RECTANGLE, 3, kFrames, frameWidgets, frameControls);
    panel_Place(&info, WK_TEXT_AREA, 3, kTextInits, textWidgets, textControls);
    panel_Place(&info, WK_DRAW_AREA, 1, &kIconInit, &iconWidget, &iconControl);
    return &info;
}

CWin& window()
{
    static CWin win;
    if (!made) {
        // Set before the work, so the window is built once, whatever Create returns.
        made = true;
        win.Init(&frame, describe(), kLeft, kBottom, &scrfull);
        win.Create();
    }
    return win;
}

uint32_t printIn(int32_t area, const char* text)
{
    PanelSteps steps;
    // The area is cleared first because every opening prints into it again, and the last place's
    // name may have been longer.
    steps.step([&] { return panel_ClearText(&frame, area); });
    steps.step([&] { return panel_Print(&frame, area, panel_Font(2, 0x0101), 5, 5, text); });
    return steps.result;
}

} // namespace

CWin* wm_Win20Get() { return &window(); }

uint32_t wm_Win20Hide()
{
    CWin* win = wm_Win20Get();
    // A window that is not showing counts as hidden already, so callers need not check first.
    return win->IsShown() ? win->Hide() : KTX_SUCCESS;
}

uint32_t wm_Win20Open()
{
    CWin& win = window();
    frame.owner = 0;
    std::string title = wm_SelectedCityName();
    const int32_t mode = wm_GetSetupMode();
    // Modes 3 and 4 show the place name whole. The other modes shorten it, which is done on a copy
    // so that the selected name stays complete for later searches.
    if (mode != 3 && mode != 4) {
        str_TrimAfterChar(title);
    }
    PanelSteps steps;
    steps.step([&] { return win.Show(); });
    steps.step([] { return printIn(kCategoryArea, get_lang_string(kCategoryText)); });
    steps.step([] { return printIn(kNameArea, get_lang_string(kNameText)); });
    steps.step([&] { return printIn(kTitleArea, title.c_str()); });
    steps.step([] { return WN_DAClearAll(&frame, kIconElement, &scrfull); });
    // A failure up to here returns before the window becomes current, so the current window's id
    // stays as it was.
    if (steps.failed()) {
        return steps.result;
    }
    DaBitmap right = kRightKey;
    DaBitmap down = kDownKey;
    steps.step([&] { return WN_DADrawBitmap(&frame, kIconElement, kKeyX, kRightKeyY, &right, &scrfull); });
    steps.step([&] { return WN_DADrawBitmap(&frame, kIconElement, kKeyX, kDownKeyY, &down, &scrfull); });
    wm_SetCurrentWindow(WINID_POI_NAME_LIST);
    steps.step([&] { return win.Refresh(1); });
    return steps.result;
}

uint32_t wm_Win20ProcessKey(int32_t key)
{
    switch (key) {
    case kKeyCancel:
    case kKeyDelete:
        // Window 19 has to open while this window's id is still current. wm_Win19Open takes that
        // id as the sign of the way back: it shows the entries it kept or, with none, goes on to
        // the address entry or city window instead of loading the list again.
        wm_Win19Open();
        window().Hide();
        break;
    case kKeyRight:
        wm_Win21Show();
        break;
    case kKeyDown:
        wm_NameWinOpen();
        break;
    default:
        break;
    }
    // Every key reports success; the results of the windows opened or hidden above are not passed
    // on.
    return KTX_SUCCESS;
}
