// The popup menu base: a 190 x 43 box at (25, 113) with one drawing area of
// two rows, the selected one on a dark blue bar in yellow.
#include "road/gui/CPopupMenuWin.h"

#include "road/core/lang_string.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/win_drawarea.h"

#include <string>

namespace {

// The box's anchor, handed to Init together with the full screen; the popups share this one place.
constexpr int16_t kLeft = 25;
constexpr int16_t kBottom = 113;
constexpr int32_t kWidth = 190;
constexpr int32_t kHeight = 43;
constexpr int32_t kArea = 0;
constexpr int32_t kAreaWidth = 180;
constexpr int32_t kCharWidth = 9;
constexpr int32_t kRowChars = kAreaWidth / kCharWidth;
// Row 1's bar covers 0 to 14 and row 0's covers 18 to 32, the last line of the 33-high area. That
// leaves 16 and 17 free for the two dividing lines in Draw, so these offsets, kBarHeight and the
// area's height change together.
constexpr int32_t kRowY[2] = {18, 0};
constexpr int32_t kBarHeight = 15;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyDown = 80;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kAreaInit{{5, 5, kAreaWidth, 33, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite,
                             kNavy};
// Two 16-bit pixels go in each word: 190 x 43 is 8170 pixels, 4085 words. The extra word covers a
// size with an odd number of pixels.
uint32_t pixels[kWidth * kHeight / 2 + 1];
Widget areaWidget;
DrawAreaControl areaControl;
WinInitInfo popupInfo;
WD popupFrame;

// The descriptor is rebuilt from empty on each call, so constructing another menu leaves nothing
// over from the one before. It is static because the caller gets a pointer to it.
const WinInitInfo* describe()
{
    popupInfo = WinInitInfo{};
    popupInfo.pixelArea = pixels;
    popupInfo.windowInit = &kWindow;
    panel_Place(&popupInfo, WK_DRAW_AREA, 1, &kAreaInit, &areaWidget, &areaControl);
    return &popupInfo;
}

} // namespace

CPopupMenuWin::CPopupMenuWin()
{
    Init(&popupFrame, describe(), kLeft, kBottom, &scrfull);
    Create();
}

// Drawing comes before showing because the menus share one pixel buffer, which may still hold
// another menu's texts.
uint32_t CPopupMenuWin::Open()
{
    m_nSelected = 0;
    Draw();
    return Show();
}

// The handler's result is kept until after Refresh(1), so the refresh pair is closed even when the
// handler fails. Other keys change nothing and give success.
uint32_t CPopupMenuWin::ProcessKey(int32_t key)
{
    Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyEnter:
        result = OnConfirm();
        break;
    case kKeyPage:
        result = OnCancel();
        break;
    case kKeyUp:
        result = SelectPrevious();
        break;
    case kKeyDown:
        result = SelectNext();
        break;
    default:
        break;
    }
    Refresh(1);
    return result;
}

uint32_t CPopupMenuWin::Draw()
{
    AreaSteps paint(&popupFrame, kArea);
    paint.clear(kWhite);
    paint.colour(kDrawingSlot, kNavy);
    for (int32_t row = 0; row < 2; ++row) {
        // A text wider than the box starts at its left edge, cut to what fits.
        std::string text = get_lang_string(m_nRowText[row]);
        if (static_cast<int32_t>(text.size()) > kRowChars) {
            text.resize(kRowChars);
        }
        // Centres the text on its fixed character width: 12 characters take 108, so x is (180 -
        // 108) / 2 = 36. The cut to 20 characters above keeps x from going below 0.
        const int32_t x = (kAreaWidth - kCharWidth * static_cast<int32_t>(text.size())) / 2;
        const int32_t y = kRowY[row];
        if (row == m_nSelected) {
            paint.colour(kDrawingSlot, kNavy);
            paint.rectangle(0, y, kAreaWidth, kBarHeight);
            paint.colour(kDrawingSlot, kYellow);
            paint.print(2, x, y, text.c_str());
            // Back to navy, or row 1 would be printed in yellow whenever row 0 is the selected
            // one.
            paint.colour(kDrawingSlot, kNavy);
        } else {
            paint.print(2, x, y, text.c_str());
        }
    }
    paint.colour(kDrawingSlot, kGrey);
    paint.step([] {
        DaLine line{0, 16, kAreaWidth, 0};
        return WN_DADrawLine(&popupFrame, kArea, &line, &scrfull);
    });
    paint.colour(kDrawingSlot, kFace);
    paint.step([] {
        DaLine line{0, 17, kAreaWidth, 0};
        return WN_DADrawLine(&popupFrame, kArea, &line, &scrfull);
    });
    return paint.done();
}

uint32_t CPopupMenuWin::SelectNext()
{
    m_nSelected = static_cast<int16_t>((m_nSelected + 1) % 2);
    return Draw();
}

uint32_t CPopupMenuWin::SelectPrevious()
{
    // The test for 0 comes first because -1 % 2 is -1 in C++, which matches no row. With two rows
    // this ends up as the same toggle as SelectNext.
    m_nSelected = static_cast<int16_t>(m_nSelected > 0 ? (m_nSelected - 1) % 2 : 1);
    return Draw();
}

// The base accepts the key and does nothing; a subclass overrides this to act on m_nSelected.
uint32_t CPopupMenuWin::OnConfirm() { return KTX_SUCCESS; }

uint32_t CPopupMenuWin::OnCancel() { return KTX_SUCCESS; }
