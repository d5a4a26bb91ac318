// Boxes with borders and aligned strings, shared by the windows and the
// controls.
#include "ui/wgl_border.h"

#include <array>
#include <span>
#include <utility>

namespace {

// One pen move and relative line of a bevel: from (x + kx w + cx, y + ky h + cy)
// by (kdx w + cdx, kdy h + cdy), in border colour 1 to 4.
struct Stroke {
    // A slot number that colorOf turns into one of the caller's colours, so a table can serve any
    // colour set.
    int8_t color;
    // The k factors are 0 or 1 and choose the near or far edge; the c values are pixel offsets
    // from it. y counts upwards, so ky 0 is the lower edge.
    int8_t kx, cx, ky, cy;
    // The length of the line, built the same way: kdx 1 with cdx -2 is the box's width less 2.
    int8_t kdx, cdx, kdy, cdy;
};

// Two-pixel bevel: lower and right edges in colour a, upper and left in colour b.
constexpr std::array<Stroke, 8> bevel2(int8_t a, int8_t b)
{
    // On a box at (10, 10) of 50 x 20, the third stroke starts at (10 + 50 - 2, 10 + 2) = (58, 12)
    // and runs by (0, 20 - 3) = (0, 17).
    std::array<Stroke, 8> strokes = {{
        {a, 0, 0, 0, 0, 1, 0, 0, 0},   {a, 0, 1, 0, 1, 1, -1, 0, 0}, {a, 1, -2, 0, 2, 0, 0, 1, -3},
        {a, 1, -1, 0, 2, 0, 0, 1, -2}, {b, 0, 0, 0, 1, 0, 0, 1, -1}, {b, 0, 1, 0, 2, 0, 0, 1, -2},
        {b, 0, 2, 1, -1, 1, -2, 0, 0}, {b, 0, 2, 1, -2, 1, -3, 0, 0},
    }};
    return strokes;
}

// Raised and sunken use the same strokes with colours 1 and 3 exchanged.
constexpr std::array<Stroke, 8> kRaised = bevel2(3, 1);
constexpr std::array<Stroke, 8> kSunken = bevel2(1, 3);

// Three pixels deep. On the lower and right sides the outermost line is colour 4 and the two
// inside it colour 3; on the upper and left sides the outermost is colour 3 and the two inside it
// colour 1.
constexpr Stroke kBevel3[] = {
    {4, 0, 0, 0, 0, 1, 0, 0, 0},   {4, 1, -1, 0, 1, 0, 0, 1, -1}, {3, 0, 1, 0, 1, 1, -2, 0, 0},
    {3, 1, -2, 0, 2, 0, 0, 1, -3}, {3, 0, 2, 0, 2, 1, -4, 0, 0},  {3, 1, -3, 0, 3, 0, 0, 1, -5},
    {3, 0, 0, 0, 1, 0, 0, 1, -1},  {3, 0, 1, 1, -1, 1, -2, 0, 0}, {1, 0, 1, 0, 2, 0, 0, 1, -3},
    {1, 0, 2, 1, -2, 1, -4, 0, 0}, {1, 0, 2, 0, 3, 0, 0, 1, -4},  {1, 0, 3, 1, -3, 1, -6, 0, 0},
};

// Each ring and side pair has its own colour: lower and right are 1 outside and 2 inside, upper
// and left 3 outside and 4 inside.
constexpr Stroke kBevelFour[] = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0},  {1, 1, -1, 0, 1, 0, 0, 1, -1}, {2, 0, 1, 0, 1, 1, -2, 0, 0},
    {2, 1, -2, 0, 2, 0, 0, 1, -3}, {3, 0, 0, 0, 1, 0, 0, 1, -1}, {3, 0, 1, 1, -1, 1, -2, 0, 0},
    {4, 0, 1, 0, 2, 0, 0, 1, -3},  {4, 0, 2, 1, -2, 1, -4, 0, 0},
};

constexpr Stroke kBevel1[] = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0},
    {1, 1, -1, 0, 1, 0, 0, 1, -1},
    {3, 0, 0, 0, 1, 0, 0, 1, -1},
    {3, 0, 1, 1, -1, 1, -2, 0, 0},
};

// Colours 1 and 3 change places between the outer and the inner ring, unlike the plain two-pixel
// bevels, where each side keeps one colour.
constexpr Stroke kBevelTwo[] = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0},   {1, 1, -1, 0, 1, 0, 0, 1, -1}, {3, 0, 1, 0, 1, 1, -2, 0, 0},
    {3, 1, -2, 0, 2, 0, 0, 1, -2}, {3, 0, 0, 0, 1, 0, 0, 1, -1},  {3, 0, 1, 1, -1, 1, -2, 0, 0},
    {1, 0, 1, 0, 2, 0, 0, 1, -3},  {1, 0, 2, 1, -2, 1, -4, 0, 0},
};

std::span<const Stroke> strokesOf(int32_t style)
{
    switch (style) {
    case WGL_BORDER_BEVEL2_RAISED:
        return kRaised;
    case WGL_BORDER_BEVEL2_SUNKEN:
        return kSunken;
    case WGL_BORDER_BEVEL3:
        return kBevel3;
    case WGL_BORDER_BEVEL2_FOUR:
        return kBevelFour;
    case WGL_BORDER_BEVEL1:
        return kBevel1;
    case WGL_BORDER_BEVEL2_TWO:
        return kBevelTwo;
    // An empty span tells drawStyle that the style has no stroke table.
    default:
        return {};
    }
}

uint16_t colorOf(const WglBorderColors& colors, int slot)
{
    switch (slot) {
    case 1:
        return colors.color1;
    case 2:
        return colors.color2;
    case 3:
        return colors.color3;
    default:
        return colors.color4;
    }
}

KtxStatus drawStrokes(GrContext* ctx, std::span<const Stroke> strokes, int32_t x, int32_t y, int32_t w, int32_t h,
                      const WglBorderColors& colors)
{
    FirstFatal status;
    // The order in a table matters: strokes meet at the corners and the later one wins there.
    // Drawing stops at the first stroke that fails.
    for (const Stroke& s : strokes) {
        const bool ok = status.add(gr_SetColor(ctx, colorOf(colors, s.color))) &&
                        status.add(gr_SetAbsPenPos(ctx, x + s.kx * w + s.cx, y + s.ky * h + s.cy)) &&
                        status.add(gr_DrawRelLine(ctx, s.kdx * w + s.cdx, s.kdy * h + s.cdy));
        if (!ok) {
            break;
        }
    }
    return status.result;
}

KtxStatus drawCornerBlocks(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h,
                           const WglBorderColors& colors)
{
    FirstFatal status;
    // For a box of 40 x 30 at the origin, colour 1 fills 3 x 3 blocks at (0, 0) and (37, 27),
    // colour 3 a strip of 37 x 3 at (3, 0) and one of 3 x 24 at (37, 3), and colour 4 borders 37 x
    // 27 from (0, 3). The chain ends at the first call that fails.
    status.add(gr_SetGMode(ctx, GR_MODE_REPLACE)) && status.add(gr_SetColor(ctx, colors.color1)) &&
        status.add(gr_DrawRectangle(ctx, x, y, 3, 3)) && status.add(gr_DrawRectangle(ctx, x + w - 3, y + h - 3, 3, 3)) &&
        status.add(gr_SetColor(ctx, colors.color3)) && status.add(gr_DrawRectangle(ctx, x + 3, y, w - 3, 3)) &&
        status.add(gr_DrawRectangle(ctx, x + w - 3, y + 3, 3, h - 6)) && status.add(gr_SetColor(ctx, colors.color4)) &&
        status.add(gr_DrawBorder(ctx, x, y + 3, w - 3, h - 3));
    return status.result;
}

KtxStatus drawStyle(GrContext* ctx, int32_t style, int32_t x, int32_t y, int32_t w, int32_t h,
                    const WglBorderColors& colors)
{
    if (style == WGL_BORDER_NONE) {
        return KTX_SUCCESS;
    }
    if (style == WGL_BORDER_CORNERS) {
        return drawCornerBlocks(ctx, x, y, w, h, colors);
    }
    const std::span<const Stroke> strokes = strokesOf(style);
    if (!strokes.empty()) {
        return drawStrokes(ctx, strokes, x, y, w, h, colors);
    }
    // Reached by the outline style and by any style not known here: a plain border in colour 2.
    FirstFatal status;
    status.add(gr_SetColor(ctx, colors.color2)) && status.add(gr_DrawBorder(ctx, x, y, w, h));
    return status.result;
}

void selectPattern(GrContext* ctx, uint8_t type, uint8_t index)
{
    gr_SetPatternType(ctx, type);
    gr_SetPatternIndex(ctx, index);
}

} // namespace

KtxStatus wgl_DrawRectAreaWithBorder(GrContext* ctx, WinPosition position, WinDimension size, int32_t style,
                                     int32_t corners, uint32_t patternBits, uint8_t borderPattern,
                                     uint8_t fillPatternType, uint8_t fillPattern, uint16_t fillColor,
                                     WglBorderColors colors)
{
    const uint8_t savedType = ctx->patternType, savedIndex = ctx->patternIndex;
    // Compared as a whole value, not tested as a bit. For any other value the context's pattern
    // settings are left alone and the pattern numbers only decide whether a part is drawn.
    const bool patterns = patternBits == WIN_ATTR_USE_PATTERN;
    if (patterns) {
        gr_SetPatternStatus(ctx, 1);
    }
    // Turns transparency off but hands back the current transparent colour, so that setting is
    // kept.
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    const int32_t x = position.x, y = position.y, w = size.width, h = size.height;
    FirstFatal status;
    // Square boxes are filled first and the border is drawn over the fill; rounded ones are done
    // the other way round, border and then fill.
    if (corners == WGL_CORNERS_SQUARE) {
        if (fillPattern != WGL_NO_PATTERN) {
            if (patterns) {
                selectPattern(ctx, fillPatternType, fillPattern);
            }
            status.add(gr_SetColor(ctx, fillColor)) && status.add(gr_DrawRectWithPttrn(ctx, x, y, w, h));
        }
        // A failed fill returns here, before any of the border is drawn.
        if (ktx_IsFatal(status.result)) {
            return status.result;
        }
        if (borderPattern != WGL_NO_PATTERN) {
            if (patterns) {
                // Border patterns come from type 0, the built-in table, whereas the fill may name
                // another type.
                selectPattern(ctx, 0, borderPattern);
            }
            status.add(drawStyle(ctx, style, x, y, w, h, colors));
        }
    } else {
        // The corner choice is held in the bits from 64 upwards; dividing moves it down, so 192
        // becomes the mask 3.
        const int32_t mask = corners / 64;
        if (patterns) {
            selectPattern(ctx, 0, borderPattern);
        }
        // A rounded border is drawn in colour 2 alone; style plays no part in it.
        status.add(gr_SetColor(ctx, colors.color2)) && status.add(gr_DrawRoundBorder(ctx, x, y, w, h, mask));
        if (!ktx_IsFatal(status.result) && fillPattern != WGL_NO_PATTERN) {
            if (patterns) {
                selectPattern(ctx, fillPatternType, fillPattern);
            }
            status.add(gr_SetColor(ctx, fillColor)) && status.add(gr_DrawRoundRectWithPttrn(ctx, x, y, w, h, mask));
        }
    }
    if (ktx_IsFatal(status.result)) {
        return status.result;
    }
    if (patterns) {
        // The caller's pattern type and index come back, but pattern drawing is left off, the
        // state wtk_InitGC starts with.
        selectPattern(ctx, savedType, savedIndex);
        gr_SetPatternStatus(ctx, 0);
    }
    return KTX_SUCCESS;
}

// The thickness that wgl_ClearedRect insets by. The corner style counts as 1 although its blocks
// are 3 pixels wide, and wgl_ClearedRect gives it offsets of its own.
int32_t wgl_GetBorderWidth(int32_t style)
{
    switch (style) {
    case WGL_BORDER_OUTLINE:
    case WGL_BORDER_BEVEL1:
    case WGL_BORDER_CORNERS:
        return 1;
    case WGL_BORDER_BEVEL2_RAISED:
    case WGL_BORDER_BEVEL2_SUNKEN:
    case WGL_BORDER_BEVEL2_FOUR:
    case WGL_BORDER_BEVEL2_TWO:
        return 2;
    case WGL_BORDER_BEVEL3:
        return 3;
    default:
        return 0;
    }
}

int32_t wgl_GetBorderHeight(int32_t style) { return wgl_GetBorderWidth(style); }

WglRect wgl_ClearedRect(int32_t style, WglRect box)
{
    if (style == WGL_BORDER_OUTLINE || style == WGL_BORDER_BEVEL2_RAISED || style == WGL_BORDER_BEVEL2_SUNKEN) {
        // The inset is taken from both sides: a two-pixel bevel on a box of 50 x 20 at (10, 10)
        // leaves 46 x 16 at (12, 12).
        const int32_t inset = wgl_GetBorderWidth(style);
        return {box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset};
    }
    // The corner style is not symmetric: a box of 40 x 30 at the origin gives 35 x 25 at (0, 4).
    if (style == WGL_BORDER_CORNERS) {
        return {box.x, box.y + 4, box.width - 5, box.height - 5};
    }
    return box;
}

KtxStatus wgl_ComputeXAlignOffset(const GrContext* ctx, const void* text, int32_t boxWidth, int32_t kind,
                                  uint32_t alignment, int32_t* offset)
{
    // Stays zero for a kind that is not known, so such text is aligned as if it had no width.
    int32_t size[2] = {0, 0};
    KtxStatus measured = KTX_SUCCESS;
    // The string is measured in the context's current font, so the caller must select the font
    // first.
    if (kind == WGL_TEXT_NUL) {
        measured = gr_StringPixelDim(ctx, static_cast<const char*>(text), size);
    } else if (kind == WGL_TEXT_LANG || kind == WGL_TEXT_LANG2) {
        measured = gr_LangStringPixelDim(ctx, static_cast<const uint8_t*>(text), size);
    }
    if (ktx_IsFatal(measured)) {
        return measured;
    }
    const int32_t width = size[0];
    *offset = 0;
    // Text of 30 pixels in a box of 100 is offset by 70 for right and 35 for centre. Text as wide
    // as the box or wider keeps offset 0, so it starts at the left edge and the offset is not
    // negative.
    if (width < boxWidth) {
        if (alignment == WGL_ALIGN_RIGHT) {
            *offset = boxWidth - width;
        } else if (alignment == WGL_ALIGN_CENTER) {
            *offset = (boxWidth - width) / 2;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_PrintStringWithGL(GrContext* ctx, const void* text, int32_t kind)
{
    if (kind == WGL_TEXT_NUL) {
        return gr_PrintString(ctx, static_cast<const char*>(text));
    }
    if (kind == WGL_TEXT_LANG || kind == WGL_TEXT_LANG2) {
        return gr_PrintLangString(ctx, static_cast<const uint8_t*>(text));
    }
    // An unknown kind prints nothing and still succeeds.
    return KTX_SUCCESS;
}

// Prepares colours for text drawn by XOR: the text colour becomes text ^ background, which over
// the background gives the text again. Background 0x00F0 and text 0x0F0F give 0x0FFF, and 0x00F0 ^
// 0x0FFF is 0x0F0F. The inverse swap comes first so that the fill colour changes as well.
void wgl_AdjColForFastCharPrint(uint16_t* background, uint16_t* textColor, int32_t colorMode)
{
    if (colorMode == WGL_COLORS_INVERSE) {
        std::swap(*background, *textColor);
    }
    *textColor = static_cast<uint16_t>(*textColor ^ *background);
}

KtxStatus wgl_PrintGenericString(GrContext* ctx, const void* text, WinPosition position, WinDimension box,
                                 int32_t font, int32_t colorMode, uint32_t alignment, int32_t fill,
                                 uint16_t background, uint16_t textColor, int32_t kind)
{
    // Font, raster mode and colour are put back after printing; the pen position is not.
    const int32_t savedFont = ctx->fontIndex;
    const uint8_t savedMode = ctx->rasterMode;
    const uint16_t savedColor = ctx->color;
    // Must come before the alignment, which measures the text in this font.
    gr_SetFontType(ctx, font);
    int32_t offset = 0;
    const KtxStatus aligned = wgl_ComputeXAlignOffset(ctx, text, box.width, kind, alignment, &offset);
    if (ktx_IsFatal(aligned)) {
        return aligned;
    }
    wgl_AdjColForFastCharPrint(&background, &textColor, colorMode);
    // Without the fill, the box must already hold the background colour, or the XOR below gives
    // other colours than those asked for.
    if (fill == 1) {
        gr_SetColor(ctx, background);
        gr_SetGMode(ctx, GR_MODE_REPLACE);
        const KtxStatus filled = gr_DrawRectangle(ctx, position.x, position.y, box.width, box.height);
        if (ktx_IsFatal(filled)) {
            return filled;
        }
    }
    gr_SetColor(ctx, textColor);
    gr_SetGMode(ctx, GR_MODE_XOR);
    // The offset shifts the text within the box; the fill above covers the box from its own left
    // edge.
    gr_SetAbsPenPos(ctx, position.x + offset, position.y);
    wgl_PrintStringWithGL(ctx, text, kind);
    gr_SetGMode(ctx, savedMode);
    gr_SetFontType(ctx, savedFont);
    gr_SetColor(ctx, savedColor);
    return KTX_SUCCESS;
}
