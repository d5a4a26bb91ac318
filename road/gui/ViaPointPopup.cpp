// Window 31: "Move ViaPt." and "Delete ViaPt." over the map, for the via
// point the cursor rests on.
#include "road/gui/ViaPointPopup.h"

#include "road/core/CNewRVXController.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"

#include <cstring>

namespace {

constexpr int16_t kLeft = 25;
constexpr int16_t kBottom = 118;
constexpr int32_t kWidth = 190;
constexpr int32_t kHeight = 43;
constexpr int32_t kArea = 0;
constexpr int32_t kAreaWidth = 180;
constexpr int32_t kAreaHeight = 33;
constexpr int32_t kLines = 2;
constexpr int32_t kFirstText = 393;
constexpr int32_t kLineY[kLines] = {18, 0};
constexpr int32_t kBarHeight = 15;
constexpr int32_t kCharWidth = 9;
constexpr int32_t kFont = 2;
constexpr int32_t kSeparatorY = 16;

constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kFace = 0xBDD7;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyDelete = 83;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kLinesInit{{5, 5, kAreaWidth, kAreaHeight, 0x02000001u, kWhite, kNavy}, 0x0000, kGrey, kFace,
                              kWhite, kWhite, kNavy};

uint32_t pixels[kWidth * kHeight / 2 + 1];
Widget linesWidget;
DrawAreaControl linesControl;
WinInitInfo Win31Info;
WD Win31WD;

SELECTEDLOCATION remembered;
// -1 means that nothing has been stored yet; wm_ViaPointFetch tests for it.
int16_t rememberedIndex = -1;
int16_t selectedLine = 0;
uint8_t shown = 0;

// Both lines are painted anew each time, so the bar of the line selected before disappears with
// the clearing.
uint32_t drawLines()
{
    AreaSteps paint(&Win31WD, kArea);
    paint.step([] { return WN_WinRefresh(&Win31WD, 0, &scrfull); });
    paint.clear(kWhite);
    paint.colour(kDrawingSlot, kNavy);
    for (int32_t line = 0; line < kLines; ++line) {
        const char* text = get_lang_string(kFirstText + line);
        // Centres the text by a fixed 9 per character: 13 characters take 117 and start at x (180
        // - 117) / 2 = 31. A text of more than 20 characters would start at a negative x.
        const int32_t x = (kAreaWidth - kCharWidth * static_cast<int32_t>(std::strlen(text))) / 2;
        if (line == selectedLine) {
            paint.colour(kDrawingSlot, kNavy);
            // The bar is painted before the text, which would otherwise be covered by it.
            paint.rectangle(0, kLineY[line], kAreaWidth, kBarHeight);
            paint.colour(kDrawingSlot, kYellow);
        } else {
            paint.colour(kDrawingSlot, kNavy);
        }
        paint.print(kFont, x, kLineY[line], text);
    }
    const auto separator = [&paint](int32_t y, uint16_t colour) {
        paint.colour(kDrawingSlot, colour);
        DaLine line{0, y, kAreaWidth, 0};
        paint.step([&] { return WN_DADrawLine(&Win31WD, kArea, &line, &scrfull); });
    };
    // Two lines of different shades, at y 16 and 17, lie between the bars, so neither bar touches
    // them.
    separator(kSeparatorY, kGrey);
    separator(kSeparatorY + 1, kFace);
    paint.step([] { return WN_WinRefresh(&Win31WD, 1, &scrfull); });
    return paint.done();
}

// Closes the popup and hands the keys back to the map screen.
void backToMap()
{
    wm_Win31ShowHide(1);
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
}

} // namespace

void wm_ViaPointStore(const ROUTEPOINT& point, uint16_t index)
{
    // The record's six words: its three words, its name and its last two.
    remembered = point;
    // An index above 32767 turns negative here, but the cast back to uint16_t on deletion restores
    // it. 65535 would become -1 and read as nothing stored.
    rememberedIndex = static_cast<int16_t>(index);
}

int32_t wm_ViaPointFetch(SELECTEDLOCATION* point, int16_t* index)
{
    if (rememberedIndex == -1) {
        return 0;
    }
    *point = remembered;
    *index = rememberedIndex;
    return 1;
}

uint32_t wm_Win31Create()
{
    Win31Info = WinInitInfo{};
    Win31Info.pixelArea = pixels;
    Win31Info.windowInit = &kWindow;
    panel_Place(&Win31Info, WK_DRAW_AREA, 1, &kLinesInit, &linesWidget, &linesControl);
    return WN_WinCreate(&Win31WD, &Win31Info);
}

// A request that changes nothing, such as opening twice or closing a closed popup, returns
// KTX_SUCCESS without touching the window.
uint32_t wm_Win31ShowHide(int32_t mode)
{
    if (mode == 0 && !shown) {
        // The frame takes its graphics afresh when it opens.
        Win31WD.owner = 0;
        const KtxStatus opened = WN_WinOpen(&Win31WD, kLeft, kBottom, &scrfull);
        if (ktx_IsFatal(opened)) {
            // Returns with shown still 0 and the current window unchanged, so the popup can be
            // opened again later.
            return opened;
        }
        selectedLine = 0;
        shown = 1;
        const uint32_t drawn = drawLines();
        // The popup becomes current even when the drawing failed, because it is open and needs the
        // keys to be closed again.
        wm_SetCurrentWindow(WINID_ROUTE_POPUP);
        return drawn;
    }
    if (mode == 1 && shown) {
        shown = 0;
        return WN_WinClose(&Win31WD, kLeft, kBottom, &scrfull);
    }
    return KTX_SUCCESS;
}

uint32_t wm_Win31ProcessKey(int32_t key)
{
    CNewRVXController* controller = GetController();
    switch (key) {
    case kKeyUp:
        selectedLine = static_cast<int16_t>(selectedLine == 0 ? 1 : (selectedLine - 1) % kLines);
        drawLines();
        break;
    case kKeyDown:
        selectedLine = static_cast<int16_t>((selectedLine + 1) % kLines);
        drawLines();
        break;
    case kKeyEnter:
        if (selectedLine == 0) {
            backToMap();
            if (controller) {
                controller->SetCursorMode(CURSOR_POINT_MOVE);
            }
            break;
        }
        [[fallthrough]];
    case kKeyDelete: {
        backToMap();
        SELECTEDLOCATION removal;
        // Only the role is set here; the route point meant is given by the stored index.
        removal.role = FLAG_VIA;
        if (controller) {
            controller->ReplaceRoutePoint(static_cast<uint16_t>(rememberedIndex), removal);
        }
        break;
    }
    case kKeyPage:
        backToMap();
        break;
    default:
        break;
    }
    // The results of drawing and closing are not passed on: every key reports success.
    return KTX_SUCCESS;
}
