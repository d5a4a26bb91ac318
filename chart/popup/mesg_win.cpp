// The message window: a framed box of up to five lines, its descriptor built
// at run time in the caller's record.
#include "chart/popup/mesg_win.h"

#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wex_mbox.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Shows a short message in a window whose records, widgets and pixel buffer pointer live in the
// caller's MesgWin. Mesg_Win_Create fills the init records at the maximum size and creates the
// window from them. Mesg_Win_Display then stores the style, gathers the lines, and has the window
// sized and drawn by Mesg_Win_DrawOnGC before Mesg_Win_Place or Mesg_Win_AutoPlace opens it. The
// stored line count, font and size mode steer both the sizing and the drawing, so they must be set
// first.
constexpr int32_t kArea = 0;
constexpr uint16_t kLight = 0xBDF7;
constexpr uint16_t kShadow = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint32_t kFrameAttributes = 0x02000410u;   // two-pixel sunken bevel, square corners, no patterns
constexpr uint32_t kAreaAttributes = 0x02000005u;    // no border, no patterns
constexpr int32_t kAreaInset = 2;                    // the draw area inside the frame
constexpr int32_t kAutoWidthSpace = 20;
constexpr int32_t kAutoHeightSpace = 10;
constexpr int32_t kAutoOffset = 5;
constexpr int32_t kCentreShift = 5;
constexpr int32_t kLineStart = 2;
constexpr int32_t kFirstLineDrop = 5;
constexpr int32_t kRefreshOff = 0;
constexpr int32_t kTransparencyOn = 1;
constexpr int32_t kTransparencyOff = 0;
constexpr uint8_t kLongLanguageText = 128;           // a length byte above 127 counts as 128

// Limits the count again at each use, so a value stored elsewhere in the record cannot run past
// the five lines.
int32_t lineCountOf(const MesgWin* box) { return std::clamp(box->lineCount, 0, MESG_WIN_MAX_LINES); }

// Characters of a caller's line, within its 128 bytes and cut at 127.
int32_t lineLength(const char* text)
{
    // A line that fills all 128 bytes without a terminator counts as 127.
    return static_cast<int32_t>(strnlen(text, MESG_WIN_LINE_BYTES - 1));
}

// A line as a terminated text of at most 127 characters.
void copyLine(char* out, const char* text, int32_t length)
{
    // out must hold 128 bytes. The cut leaves room for the terminator, so a length of 128 copies
    // 127 characters.
    const int32_t n = std::min(length, MESG_WIN_LINE_BYTES - 1);
    std::memcpy(out, text, static_cast<size_t>(n));
    out[n] = '\0';
}

KtxStatus sendTo(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_SendToWidget(widget, code, input, output, screen);
}

} // namespace

// Describes the window at its maximum size; Mesg_Win_Resize later sets the size a message needs.
// Clearing the record first leaves the fields not named here at zero.
KtxStatus Mesg_Win_InitWindow(MesgWin* box)
{
    WnInit& wn = box->windowInit;
    wn = WnInit{};
    wn.width = box->maxWidth;
    wn.height = box->maxHeight;
    wn.plain[0] = 257;
    wn.background = kLight;
    wn.second = kWhite;
    wn.titleColor1 = kShadow;
    wn.titleColor2 = kLight;
    wn.border3 = kShadow;
    wn.border2 = kLight;
    wn.border1 = kWhite;
    return KTX_SUCCESS;
}

KtxStatus Mesg_Win_InitRectangles(MesgWin* box, int32_t margin)
{
    RectangleInit& r = box->frameInit;
    r = RectangleInit{};
    // The margin is taken from both sides: a width of 200 with a margin of 4 gives a frame 192
    // wide at x 4.
    r.head = {margin, margin, box->maxWidth - 2 * margin, box->maxHeight - 2 * margin, kFrameAttributes, 0, kLight};
    r.borderBytes[0] = r.borderBytes[1] = 1;
    r.fillBytes[0] = r.fillBytes[1] = 1;
    r.border3 = kShadow;
    r.border2 = kLight;
    r.border1 = kWhite;
    return KTX_SUCCESS;
}

// Places the draw area two pixels inside the frame rectangle on every side, so that text and
// background do not cover the bevel.
KtxStatus Mesg_Win_InitDrawArea(MesgWin* box, int32_t margin)
{
    // For a width of 200 and a margin of 4 the area starts at 6 and is 188 wide, which leaves 6 on
    // the right as well.
    const int32_t inset = margin + kAreaInset;
    box->areaInit = {{inset, inset, box->maxWidth - 2 * margin - 2 * kAreaInset,
                      box->maxHeight - 2 * margin - 2 * kAreaInset, kAreaAttributes, kWhite, 0},
                     kLight, kWhite, kWhite, kShadow, kWhite, kWhite};
    return KTX_SUCCESS;
}

// Wires the init records, widgets and controls into the descriptor and creates the window. The
// three init records must be filled beforehand. The descriptor keeps addresses inside the box, so
// a copied MesgWin would still point into the old one.
KtxStatus Mesg_Win_Attach(MesgWin* box)
{
    WinInitInfo& d = box->descriptor;
    d = WinInitInfo{};
    box->area = Widget{};
    box->areaControl = DrawAreaControl{};
    box->rectangle = Widget{};
    box->rectangleControl = RectangleControl{};
    // The descriptor's arrays are indexed by widget kind; each kind used here has one widget, so
    // the address of a single member serves as its array.
    const int area = win_PositionOf(WK_DRAW_AREA), rectangle = win_PositionOf(WK_RECTANGLE);
    d.counts[area] = d.counts[rectangle] = 1;
    d.pixelArea = box->graphicMemory;
    d.windowInit = &box->windowInit;
    d.initArrays[area] = &box->areaInit;
    d.widgetArrays[area] = &box->area;
    d.controlArrays[area] = &box->areaControl;
    d.initArrays[rectangle] = &box->frameInit;
    d.widgetArrays[rectangle] = &box->rectangle;
    d.controlArrays[rectangle] = &box->rectangleControl;
    return WN_WinCreate(&box->frame, &box->descriptor);
}

// Sets the defaults and creates the window without drawing or opening it. The pixel buffer stays
// the caller's and is referred to by address.
KtxStatus Mesg_Win_Create(MesgWin* box, uint32_t* graphicMemory, Screen* screen, int32_t framed, int32_t width,
                          int32_t height)
{
    box->lineCount = 0;
    box->textColor = 0;
    box->backgroundColor = kWhite;
    box->font = FontSpec{};
    box->sizeMode = MESG_WIN_AUTO_SIZE;
    box->alignment = 0;
    box->maxWidth = width;
    box->maxHeight = height;
    box->screen = screen;
    box->graphicMemory = graphicMemory;
    box->frame = WD{};
    // Without a frame the margin is 0, but the rectangle is still created and then spans the whole
    // window.
    const int32_t margin = framed ? MESG_WIN_FRAME_MARGIN : 0;
    // These three read maxWidth and maxHeight, so both are stored above; they report nothing but
    // success, which is why their results are dropped.
    Mesg_Win_InitWindow(box);
    Mesg_Win_InitRectangles(box, margin);
    Mesg_Win_InitDrawArea(box, margin);
    return Mesg_Win_Attach(box);
}

// Outside the automatic mode the size is the maximum. Otherwise the longest line sets the width
// and the line count the height, each limited by the box's maximum and the width also by
// MESG_WIN_MAX_AUTO_WIDTH.
KtxStatus Mesg_Win_AutoReSize(MesgWin* box, WinDimension* size, const MesgWinLine* texts)
{
    if (box->sizeMode != MESG_WIN_AUTO_SIZE) {
        *size = {box->maxWidth, box->maxHeight};
        return KTX_SUCCESS;
    }
    const int32_t count = lineCountOf(box);
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) {
        longest = std::max(longest, lineLength(texts[i]));
    }
    const int32_t x = box->areaInit.head.x, y = box->areaInit.head.y;
    // Takes the draw area's inset on both sides plus a fixed space: 10 characters of width 8 with
    // an inset of 6 give 80 + 12 + 20 = 112.
    const int32_t width = longest * gr_GetFontWidth(box->font.font) + 2 * x + kAutoWidthSpace;
    // Two lines of height 16 with the same inset give 32 + 12 + 10 = 54.
    const int32_t height = count * gr_GetFontHeight(box->font.font) + 2 * y + kAutoHeightSpace;
    *size = {std::min({width, MESG_WIN_MAX_AUTO_WIDTH, box->maxWidth}), std::min(height, box->maxHeight)};
    return KTX_SUCCESS;
}

// Hides the draw area and the frame rectangle, changes the window and then fits both into the new
// size. The window goes first because the two are fitted to its dimensions.
KtxStatus Mesg_Win_Resize(MesgWin* box, int32_t width, int32_t height)
{
    KtxStatus result = WN_DAHide(&box->frame, kArea);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = sendTo(&box->rectangle, WEV_Hide, nullptr, nullptr, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_WinSetDim(&box->frame, width, height, box->screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = wex_FitInside(&box->area, width, height, box->screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return wex_FitInside(&box->rectangle, width, height, box->screen);
}

// Works out the horizontal shift of one line. In the automatic mode it is fixed, since the window
// was sized around the text; otherwise it depends on the alignment within maxWidth.
KtxStatus Mesg_Win_Align(const MesgWin* box, const char* text, int32_t* x)
{
    if (box->sizeMode == MESG_WIN_AUTO_SIZE) {
        *x = kAutoOffset;
        return KTX_SUCCESS;
    }
    const int32_t width = lineLength(text) * gr_GetFontWidth(box->font.font);
    // Tested before the alignments, so a line wider than the box starts at 0 instead of getting a
    // negative shift. In a box of 200, a line of 80 gets 120 when right-aligned and 60 - 5 = 55
    // when centred.
    if (width > box->maxWidth) {
        *x = 0;
    } else if (box->alignment == MESG_WIN_ALIGN_RIGHT) {
        *x = box->maxWidth - width;
    } else if (box->alignment == MESG_WIN_ALIGN_CENTRE) {
        *x = (box->maxWidth - width) / 2 - kCentreShift;
    } else {
        *x = 0;
    }
    return KTX_SUCCESS;
}

// Draws the background and the lines into the draw area at its current size, so Mesg_Win_Resize
// must have run before.
KtxStatus Mesg_Win_Update(MesgWin* box, const MesgWinLine* texts)
{
    WD* frame = &box->frame;
    Screen* screen = box->screen;
    // Refreshing is off while the parts are drawn; the last call turns it on with the screen, so
    // the message appears in one go.
    KtxStatus result = WN_WinRefresh(frame, kRefreshOff, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_DASetFont(frame, kArea, &box->font, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinDimension size{};
    result = WN_DAGetDim(frame, kArea, &size);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = xp_DrawActiveRect(frame, nullptr, 0, 0, size.width, size.height, box->backgroundColor);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The background colour is the transparent one, so the cells of the characters do not paint
    // over what is already drawn.
    WinTransparency transparency = {kTransparencyOn, box->backgroundColor};
    result = WN_DASetTransparency(frame, kArea, &transparency);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinColorInput colour = {XP_DRAWING_COLOR_SLOT, box->textColor};
    result = WN_DASetColor(frame, kArea, &colour, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t fontHeight = gr_GetFontHeight(box->font.font);
    // y grows upwards, so the first line has the highest value and each further line drops by the
    // font height: an area of 60 with a font of 16 gives 39, 23 and 7.
    int32_t y = size.height - fontHeight - kFirstLineDrop;
    for (int32_t i = 0; i < lineCountOf(box); ++i, y -= fontHeight) {
        MesgWinLine line;
        // The copy guarantees a terminator for the print call even when the caller's line uses all
        // 128 bytes.
        copyLine(line, texts[i], lineLength(texts[i]));
        int32_t offset = 0;
        Mesg_Win_Align(box, line, &offset);
        result = WN_DAPrintString(frame, kArea, &box->font, kLineStart + offset, y, line, nullptr);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Transparency was needed for the text alone and is switched off again before the refresh.
    transparency.flag = kTransparencyOff;
    result = WN_DASetTransparency(frame, kArea, &transparency);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_WinRefresh(frame, WIN_REFRESH_AT_ONCE, screen);
}

// Sizes, resizes and draws in this order, because the drawing measures the resized area. texts
// must hold as many lines as the stored line count. The window is not opened here.
KtxStatus Mesg_Win_DrawOnGC(MesgWin* box, const MesgWinLine* texts)
{
    WinDimension size{};
    Mesg_Win_AutoReSize(box, &size, texts);
    const KtxStatus result = Mesg_Win_Resize(box, size.width, size.height);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return Mesg_Win_Update(box, texts);
}

KtxStatus Mesg_Win_Place(MesgWin* box, const WinPosition* position)
{
    // Without a position the box opens where it last was.
    return position ? WN_WinOpen(&box->frame, position->x, position->y, box->screen)
                    : WN_WinOpen(&box->frame, -1, -1, box->screen);
}

// Opens the box at a spot chosen near the anchor in the chart window. The choice is given the
// frame, so the box must already have its final size. Without an anchor it opens where it last
// was.
KtxStatus Mesg_Win_AutoPlace(MesgWin* box, WD* chartWindow, const NvMeterPos* point, XpPoint* anchor,
                             int32_t argument)
{
    if (!anchor) {
        return Mesg_Win_Place(box, nullptr);
    }
    // A symbol size other than 2 is treated as 1.
    const int32_t symbolSize = fe_GetSymbolSize() == 2 ? 2 : 1;
    MapContext* context = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    XpPoint at{};
    // argument counts only together with a point; without one, 0 is passed.
    KtxStatus result = xp_GetBestWinPixelPos(context, symbolSize, &box->frame, chartWindow, anchor, point,
                                             point ? argument : 0, MESG_WIN_PLACEMENT_GAP, &at);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_WinSetPos(&box->frame, at.x, at.y, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The position was set just above, and -1, -1 keeps it.
    return WN_WinOpen(&box->frame, -1, -1, box->screen);
}

KtxStatus Mesg_Win_Close(MesgWin* box) { return WN_WinClose(&box->frame, -1, -1, box->screen); }

// Draws the message before opening the window, so it appears with its content. With fromLanguage
// at 1 the lines come from codes and texts is not read; otherwise texts is used and codes is not
// read. With autoPlace at 1 the anchor decides the place and position is ignored; otherwise
// position does, and chartWindow, anchor and argument are ignored.
KtxStatus Mesg_Win_Display(MesgWin* box, WD* chartWindow, uint16_t backgroundColor, uint16_t textColor,
                           int32_t lineCount, int32_t font, int32_t fontWord1, int32_t fontWord2, int32_t sizeMode,
                           int32_t alignment, const int32_t* codes, const MesgWinLine* texts,
                           const WinPosition* position, XpPoint* anchor, int32_t fromLanguage, int32_t autoPlace,
                           int32_t argument)
{
    box->backgroundColor = backgroundColor;
    box->textColor = textColor;
    box->lineCount = std::clamp(lineCount, 0, MESG_WIN_MAX_LINES);
    box->font = FontSpec{};
    box->font.font = font;
    // The first word's bytes are the magnifications.
    box->font.zoomX = static_cast<uint8_t>(fontWord1 & 0xFF);
    // A word of 0x0201 gives zoomX 1 and zoomY 2.
    box->font.zoomY = static_cast<uint8_t>((fontWord1 >> 8) & 0xFF);
    box->font.word = fontWord2;
    box->sizeMode = sizeMode;
    box->alignment = alignment;

    // Starts out empty, so a code without a language string leaves a blank line that still takes
    // up its height.
    MesgWinLine lines[MESG_WIN_MAX_LINES] = {};
    for (int32_t i = 0; i < box->lineCount; ++i) {
        if (fromLanguage == 1) {
            const uint8_t* text = cl_GetLangString(codes[i]);
            if (text) {
                // The first byte is the length and the characters follow it. A length byte of 200
                // becomes 128, which copyLine then cuts to 127.
                const int32_t length = text[0] > 127 ? kLongLanguageText : text[0];
                copyLine(lines[i], reinterpret_cast<const char*>(text + 1), length);
            }
        } else {
            copyLine(lines[i], texts[i], lineLength(texts[i]));
        }
    }
    const KtxStatus drawn = Mesg_Win_DrawOnGC(box, lines);
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    return autoPlace == 1 ? Mesg_Win_AutoPlace(box, chartWindow, nullptr, anchor, argument)
                          : Mesg_Win_Place(box, position);
}
