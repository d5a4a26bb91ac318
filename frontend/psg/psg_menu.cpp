// The guide's menu bar: four labels laid out to fit the bar, the current
// one in full, each drawn in the colours of its state.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"

#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cstring>

// Lays out and draws the labels of the guide's bar, and holds the small window and text helpers
// that other modules of the guide call. psg_UpdateRIDUDAMenu works out lengths and positions into
// shared arrays, and fe_RIDUDASetMenuItem reads them together with MenuLocation to draw one label.
// The layout therefore has to be computed before a label is drawn, and again after MenuLocation
// changes.
int32_t MenuLocation = 0;
int32_t SubMenu = 0;
int32_t LangIdx[PSG_MENU_ITEMS] = {494, 495, 496, 73};
int32_t StringMinLen[PSG_MENU_ITEMS] = {5, 6, 6, 4};
int32_t StringPos[PSG_MENU_ITEMS];
int32_t Gap;
int32_t AvailSapce;
// The window the front end returns to from the port photo: 2 the photo
// index, 1 none.
int32_t psg_PreviousWindowId = 1;

namespace {

constexpr int32_t kLabelFont = 4;
constexpr int32_t kLabelChars = 15;
constexpr int32_t kShortLength = 4;
constexpr int32_t kFitting = 25;
constexpr int32_t kLabelY = 2;
constexpr int32_t kBoxY = 1, kBoxHeight = 17;

struct Colours {
    uint16_t background;
    uint16_t text;
};
// Indexed by the PSG_STYLE_ values, so the order has to stay normal, focused, in sub-window.
constexpr Colours kStyles[] = {{psg::kLight, psg::kNavy}, {psg::kNavy, psg::kYellow}, {psg::kGrey, psg::kWhite}};

void labelOf(int32_t item, char* text) { psg::langText(LangIdx[item], text, kLabelChars + 1); }

// The length a label counts with: the current item in full.
int32_t countedLength(int32_t item)
{
    char text[kLabelChars + 1];
    labelOf(item, text);
    const auto length = static_cast<int32_t>(std::strlen(text));
    // With the minimums {5, 6, 6, 4} an eight-letter first label counts 5, but 8 while it is
    // current; a three-letter one counts 3 either way.
    return item == MenuLocation ? length : std::min(length, StringMinLen[item]);
}

} // namespace

bool psg::shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// A window that is not shown counts as success, so a closing sequence can name it whether or not
// it was opened.
KtxStatus psg::closeIfShown(WD* frame) { return shown(*frame) ? fe_WD_CloseWin(frame, -1, -1) : KTX_SUCCESS; }

KtxStatus psg::refreshIfShown(WD* frame) { return shown(*frame) ? fe_RefreshWindow(frame) : KTX_SUCCESS; }

KtxStatus psg::print(WD* frame, int32_t font, int32_t x, int32_t y, uint16_t colour, const char* text, int32_t area)
{
    FontSpec face{font, 1, 1, {0, 0}, 0};
    WinColorInput ink{kInk, colour};
    // The glyphs' background is left as drawn.
    WinTransparency cells{1, 0x0000};
    return fe_Chain([&] { return WN_DASetTransparency(frame, area, &cells); },
                    [&] { return WN_DASetColor(frame, area, &ink, &scrfull); },
                    [&] { return WN_DAPrintString(frame, area, &face, x, y, text, &scrfull); });
}

KtxStatus psg::fill(WD* frame, const WglRect& rect, uint16_t colour, int32_t area)
{
    WglRect box = rect;
    WinColorInput ink{kInk, colour};
    return fe_Chain([&] { return WN_DASetGMode(frame, area, GR_MODE_REPLACE, &scrfull); },
                    [&] { return WN_DASetColor(frame, area, &ink, &scrfull); },
                    [&] { return WN_DADrawRectangle(frame, area, &box, &scrfull); });
}

void psg::langText(int32_t code, char* out, size_t size)
{
    // The characters start one byte after the returned pointer. One byte of the buffer is kept for
    // the terminator, so size has to be at least 1.
    const uint8_t* text = cl_GetLangString(code);
    const size_t length = text != nullptr ? std::min<size_t>(cl_LangStringLen(text), size - 1) : 0;
    if (length > 0) {
        std::memcpy(out, text + 1, length);
    }
    out[length] = '\0';
}

KtxStatus psg_OpenMsgWindow(int32_t code, int32_t x, int32_t y)
{
    // The message window is shared, so its text is set before each opening.
    return fe_Chain([code] { return WN_LLSetLangCode(&MessageWD, 0, code, &scrfull); },
                    [x, y] { return fe_WD_OpenWin(&MessageWD, x, y); });
}

KtxStatus fe_InitStringMinLen(int32_t mode)
{
    static constexpr int32_t kMinimum[PSG_MENU_ITEMS] = {5, 6, 6, 4};
    for (int i = 0; i < PSG_MENU_ITEMS; ++i) {
        StringMinLen[i] = mode == 0 ? kMinimum[i] : kShortLength;
    }
    return KTX_SUCCESS;
}

int32_t psg_GetMenuLocation() { return MenuLocation; }

KtxStatus fe_RIDUDASetMenuItem(int32_t item, int32_t style)
{
    if (item < 0 || item >= PSG_MENU_ITEMS || style < 0 || style > PSG_STYLE_IN_SUB_WINDOW) {
        return KTX_SUCCESS;
    }
    char text[kLabelChars + 1];
    labelOf(item, text);
    // The counted length never exceeds the label's own length, so the cut stays inside the buffer.
    text[countedLength(item)] = '\0';
    const int32_t x = StringPos[item];
    const auto length = static_cast<int32_t>(std::strlen(text));
    const WglRect box{x - 2, kBoxY, length * gr_GetFontWidth(kLabelFont) + 4, kBoxHeight};
    return fe_Chain([&] { return psg::fill(&PSG3MenuWD, box, kStyles[style].background); },
                    [&] { return psg::print(&PSG3MenuWD, kLabelFont, x, kLabelY, kStyles[style].text, text); });
}

KtxStatus psg_UpdateRIDUDAMenu(FrontEndDBase*, int32_t previous)
{
    fe_InitStringMinLen(0);
    int32_t sum = 0;
    for (int i = 0; i < PSG_MENU_ITEMS; ++i) {
        sum += countedLength(i);
    }
    // Below 25 counted characters the room left over goes to the gaps. A sum of 21 gives a = 5, b
    // = 41, Gap 10 and AvailSapce 31, so the first label starts at 5 with 10 pixels between
    // labels, and 21 * 9 + 41 makes 230 pixels. From 25 up, labels other than the current one are
    // cut to 4 characters and b is 14.
    int32_t a = 2;
    if (sum < kFitting) {
        a = kFitting + 1 - sum;
    } else {
        fe_InitStringMinLen(1);
    }
    const int32_t b = 9 * a - 4;
    Gap = b / 4;
    AvailSapce = b - b / 4;
    StringPos[0] = b / 8;
    for (int i = 1; i < PSG_MENU_ITEMS; ++i) {
        StringPos[i] = StringPos[i - 1] + 9 * countedLength(i - 1) + AvailSapce / 3;
    }
    // Positions depend on the current item, so when it has not changed only its own label is
    // repainted, in the sub-window colours. A new item shifts its neighbours, which needs the
    // clearing and the full redraw below.
    if (previous == MenuLocation) {
        return fe_RIDUDASetMenuItem(MenuLocation, PSG_STYLE_IN_SUB_WINDOW);
    }
    KtxStatus result = WN_DAClearAll(&PSG3MenuWD, psg::kArea, &scrfull);
    for (int i = 0; i < PSG_MENU_ITEMS && !ktx_IsFatal(result); ++i) {
        result = fe_RIDUDASetMenuItem(i, i == MenuLocation ? PSG_STYLE_FOCUSED : PSG_STYLE_NORMAL);
    }
    return result;
}
