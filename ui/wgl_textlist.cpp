// Drawing of the text list: the cells of its layout, the frame and the
// separator lines, the elements' texts and bitmaps, and the highlight of the
// current element by colours or by inversion.
#include "ui/win_textlist.h"

#include "ui/wgl_screen.h"

#include <algorithm>

namespace {

TextListControl* listOf(const Widget* widget) { return static_cast<TextListControl*>(widget->control); }

uint32_t attributeOf(const TextListControl* list, uint32_t mask) { return list->core.attributes & mask; }

// The result is the frame's thickness in pixels, added directly to coordinates. gapOf works the
// same way for the space between cells.
int32_t frameOf(const TextListControl* list)
{
    return attributeOf(list, WIN_TX_FRAME_MASK) == WIN_TX_NO_FRAME ? 0 : 1;
}

int32_t gapOf(const TextListControl* list) { return attributeOf(list, WIN_TX_LINES_MASK) == WIN_TX_NO_GAP ? 0 : 1; }

bool isString(const TextListControl* list, int32_t e) { return list->types[e] == WIN_TX_STRING; }

// Cell sizes by layout kind: one row keeps each element's width, one column
// each element's height, a grid neither.
int32_t widthOf(const TextListControl* list, int32_t e)
{
    if (win_TXLayoutKind(list) == WIN_TX_ONE_ROW) {
        return isString(list, e) ? list->stringWidth : list->bitmapWidth;
    }
    // The larger of both sizes keeps columns aligned when strings and bitmaps are mixed.
    return std::max(list->stringWidth, list->bitmapWidth);
}

int32_t heightOf(const TextListControl* list, int32_t e)
{
    if (win_TXLayoutKind(list) == WIN_TX_ONE_COLUMN) {
        return isString(list, e) ? list->stringHeight : list->bitmapHeight;
    }
    return std::max(list->stringHeight, list->bitmapHeight);
}

bool colourHighlight(const TextListControl* list)
{
    return (list->core.attributes & WIN_TX_HIGHLIGHT_COLORS) != 0;
}

// Moves of the highlight use the colours only in mode 2.
bool colourMoves(const TextListControl* list)
{
    return attributeOf(list, WIN_TX_HIGHLIGHT_MASK) == WIN_TX_HIGHLIGHT_COLORS;
}

// The pen where an element's text starts: rows from the top, each lower by
// the gap and the height of its first element.
GrPoint penOf(const TextListControl* list, const GrContext* ctx, int32_t e, int32_t x, int32_t y)
{
    const int32_t f = frameOf(list), g = gapOf(list);
    const int32_t row = e / list->columns, column = e % list->columns;
    // y grows upwards here, so the first row has the largest y. With height 52, frame 1, gap 1 and
    // strings 16 high in three rows, the pens of rows 0, 1 and 2 are at y + 35, y + 18 and y + 1.
    int32_t penY = y + list->core.height - f - list->stringHeight;
    if (attributeOf(list, WIN_TX_HIGHLIGHT_MASK) == WIN_TX_HIGHLIGHT_RAISED) {
        penY += 2;
    }
    for (int32_t r = 1; r <= row; ++r) {
        penY -= g + heightOf(list, r * list->columns);
    }
    int32_t penX = x + f + 4;
    if (attributeOf(list, WIN_TX_INDENT_MASK) == WIN_TX_INDENT) {
        // The indent is the width of one space in the context's current font, so the painter must
        // have set the list's font before. A negative length counts as no indent.
        penX += std::max(gr_GetPStrLen(ctx, " ", 'S'), 0);
    }
    for (int32_t k = 0; k < column; ++k) {
        penX += g + widthOf(list, row * list->columns + k);
    }
    return {penX, penY};
}

// Prints elements and paints cells in one context, then puts its font,
// raster mode and pattern back.
class ListPainter {
public:
    // The font and pattern settings are saved before the body runs. Transparency is turned off and
    // isn't among the values put back.
    ListPainter(TextListControl* list, GrContext* ctx, int32_t x, int32_t y)
        : list_(list), ctx_(ctx), x_(x), y_(y), font_(ctx->fontIndex), patternType_(ctx->patternType),
          patternIndex_(ctx->patternIndex), patternOn_(ctx->patternOn)
    {
        gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
        gr_SetFontType(ctx, list->font.font);
    }
    ~ListPainter()
    {
        gr_SetFontType(ctx_, font_);
        // The raster mode ends as replace whatever it was before. The pattern is put back even
        // when whole() returns early after switching it on.
        gr_SetGMode(ctx_, GR_MODE_REPLACE);
        gr_SetPatternType(ctx_, patternType_);
        gr_SetPatternIndex(ctx_, patternIndex_);
        gr_SetPatternStatus(ctx_, patternOn_);
    }
    ListPainter(const ListPainter&) = delete;
    ListPainter& operator=(const ListPainter&) = delete;

    // Guards against indices outside the drawn cells, such as a current or drawn element that is
    // negative or beyond the layout.
    bool shown(int32_t e) const { return e >= 0 && e < win_TXShownCount(list_); }

    KtxStatus fill(int32_t e, uint8_t mode, uint16_t color)
    {
        const WglRect r = win_TXCellOf(list_, e, x_, y_);
        gr_SetGMode(ctx_, mode);
        gr_SetColor(ctx_, color);
        return gr_DrawRectangle(ctx_, r.x, r.y, r.width, r.height);
    }
    // A string element's text in XOR mode; a bitmap element's bitmap at its cell.
    KtxStatus print(int32_t e, uint16_t xorColor)
    {
        // Bitmaps replace the pixels of their cell, so xorColor has no effect on them.
        if (!isString(list_, e)) {
            const WglRect r = win_TXCellOf(list_, e, x_, y_);
            gr_SetGMode(ctx_, GR_MODE_REPLACE);
            gr_SetAbsPenPos(ctx_, r.x, r.y);
            return gr_PrintBitmapWithType(ctx_, list_->bitmapType, list_->codes[e]);
        }
        // An element without a string is left blank and isn't an error.
        if (!list_->strings[e]) {
            return KTX_SUCCESS;
        }
        const GrPoint pen = penOf(list_, ctx_, e, x_, y_);
        // XOR gives the right text colour only over a known background: the caller passes
        // background ^ wanted colour. On 0x001F, printing with 0xFFE0 gives 0xFFFF.
        gr_SetGMode(ctx_, GR_MODE_XOR);
        gr_SetColor(ctx_, xorColor);
        gr_SetAbsPenPos(ctx_, pen.x, pen.y);
        return gr_PrintLangString(ctx_, list_->strings[e]);
    }
    // Highlighted by colours: the cell in the highlight background, the text
    // in the highlight text colour.
    KtxStatus highlight(int32_t e)
    {
        // The fill must come first, because the text colour results from XOR with this background.
        const KtxStatus filled = fill(e, GR_MODE_REPLACE, list_->highlightBackground);
        if (ktx_IsFatal(filled)) {
            return filled;
        }
        return print(e, static_cast<uint16_t>(list_->highlightText ^ list_->highlightBackground));
    }
    // A cell highlighted by colours back to colour 1 and its text to colour 2.
    KtxStatus unhighlight(int32_t e)
    {
        const uint16_t c1 = list_->core.color1, c2 = list_->core.color2;
        const uint16_t hb = list_->highlightBackground, ht = list_->highlightText;
        if (!isString(list_, e)) {
            const KtxStatus filled = fill(e, GR_MODE_REPLACE, c1);
            return ktx_IsFatal(filled) ? filled : print(e, 0);
        }
        // Works only on a cell now highlighted by colours. XOR with c1 ^ hb turns the background
        // hb into c1 and the text ht into c1 ^ hb ^ ht. With c1 0, hb 0x001F and ht 0xFFE0 the
        // text becomes 0xFFFF, and if that is c2 nothing more is needed.
        const KtxStatus filled = fill(e, GR_MODE_XOR, static_cast<uint16_t>(c1 ^ hb));
        if (ktx_IsFatal(filled) || c2 == (c1 ^ hb ^ ht)) {
            return filled;
        }
        // Corrects only the text pixels, from c1 ^ hb ^ ht to c2. With c1 0, hb 0x001F, ht 0xFFFF
        // and c2 0xFFFF, the fill leaves 0xFFE0 and printing with 0x001F makes it 0xFFFF.
        return print(e, static_cast<uint16_t>(c1 ^ hb ^ ht ^ c2));
    }
    // Flips all 16 colour bits, so a second call on the same cell restores it. Callers have to
    // keep track of which cell is inverted.
    KtxStatus invert(int32_t e) { return fill(e, GR_MODE_XOR, 0xFFFF); }

    KtxStatus whole();

private:
    KtxStatus lines();

    TextListControl* list_;
    GrContext* ctx_;
    int32_t x_;
    int32_t y_;
    int32_t font_;
    uint8_t patternType_;
    uint8_t patternIndex_;
    int32_t patternOn_;
};

KtxStatus drawLine(GrContext* ctx, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    gr_SetAbsPenPos(ctx, x, y);
    return gr_DrawRelLine(ctx, dx, dy);
}

// Separators in the frame colour; their spacing counts the frame, not the gap.
KtxStatus ListPainter::lines()
{
    const TextListControl* list = list_;
    const int32_t f = frameOf(list), w = list->core.width, h = list->core.height;
    const int32_t kind = win_TXLayoutKind(list);
    gr_SetGMode(ctx_, GR_MODE_REPLACE);
    gr_SetColor(ctx_, list->frameColor);
    KtxStatus result = KTX_SUCCESS;
    if (kind == WIN_TX_ONE_COLUMN || kind == WIN_TX_GRID) {
        int32_t at = y_ + f;
        // Goes from the bottom row upwards and draws one line fewer than there are rows. With
        // frame 1 and three rows 16 high, the lines lie at y_ + 17 and y_ + 34.
        for (int32_t r = list->rows - 1; r >= 1 && !ktx_IsFatal(result); --r) {
            at += (r == list->rows - 1 ? 0 : f) + heightOf(list, r * list->columns);
            result = drawLine(ctx_, x_ + f, at, w - f, 0);
        }
    }
    if (kind == WIN_TX_ONE_ROW || kind == WIN_TX_GRID) {
        int32_t at = x_ + f;
        // The same from left to right: columns 40 wide with frame 1 get lines at x_ + 41 and x_ +
        // 82, and none after the last column.
        for (int32_t k = 0; k + 1 < list->columns && !ktx_IsFatal(result); ++k) {
            at += (k == 0 ? 0 : f) + widthOf(list, k);
            result = drawLine(ctx_, at, y_ + f, 0, h - f);
        }
    }
    return result;
}

// The order matters: frame, background and separators come before the elements, because the
// strings are combined by XOR with what is already there.
KtxStatus ListPainter::whole()
{
    TextListControl* list = list_;
    const ControlCore& core = list->core;
    const int32_t f = frameOf(list);
    gr_SetGMode(ctx_, GR_MODE_REPLACE);
    const bool patterned = attributeOf(list, WIN_ATTR_PATTERN_MASK) == WIN_ATTR_USE_PATTERN;
    if (f == 1) {
        gr_SetColor(ctx_, list->frameColor);
        const KtxStatus framed = gr_DrawBorder(ctx_, x_, y_, core.width, core.height);
        if (ktx_IsFatal(framed)) {
            return framed;
        }
    }
    gr_SetColor(ctx_, core.color1);
    KtxStatus filled = KTX_SUCCESS;
    if (patterned) {
        gr_SetPatternStatus(ctx_, 1);
        gr_SetPatternType(ctx_, list->pattern[0]);
        gr_SetPatternIndex(ctx_, list->pattern[1]);
        // The inside leaves out the frame on both sides: a framed list 100 wide is filled over 98
        // pixels from x_ + 1.
        filled = gr_DrawRectWithPttrn(ctx_, x_ + f, y_ + f, core.width - 2 * f, core.height - 2 * f);
    } else {
        filled = gr_DrawRectangle(ctx_, x_ + f, y_ + f, core.width - 2 * f, core.height - 2 * f);
    }
    if (ktx_IsFatal(filled)) {
        return filled;
    }
    if (attributeOf(list, WIN_TX_LINES_MASK) == WIN_TX_SEPARATORS) {
        const KtxStatus drawn = lines();
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
    }
    // Printed by XOR over colour 1, this gives text in colour 2.
    const uint16_t normal = static_cast<uint16_t>(core.color1 ^ core.color2);
    const bool highlighted = list->selected == 1 && shown(list->current);
    for (int32_t e = 0; e < win_TXShownCount(list); ++e) {
        const bool current = highlighted && e == list->current;
        // highlight() fills the cell and prints the element itself, so the current element must
        // not be printed normally as well.
        const KtxStatus printed = current && colourHighlight(list) ? highlight(e) : print(e, normal);
        if (ktx_IsFatal(printed)) {
            return printed;
        }
    }
    // Inversion comes after the elements are printed. A bitmap replaces its pixels, so printing it
    // later would wipe the inversion out.
    if (highlighted && !colourHighlight(list)) {
        const KtxStatus inverted = invert(list->current);
        if (ktx_IsFatal(inverted)) {
            return inverted;
        }
    }
    // Reached only when everything was drawn. Later moves and deselections take the old
    // highlight's place from this value.
    list->drawn = list->current;
    return KTX_SUCCESS;
}

template <typename Paint>
KtxStatus paint(Widget* widget, Widget* parent, Screen* screen, Paint steps)
{
    TextListControl* list = listOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        ListPainter painter(list, ctx, x, y);
        return steps(painter);
    });
}

} // namespace

int32_t win_TXLayoutKind(const TextListControl* list)
{
    // Fewer than two columns counts as one column whatever the number of rows; only then do the
    // rows separate a single row from a grid.
    if (list->columns < 2) {
        return WIN_TX_ONE_COLUMN;
    }
    return list->rows <= 1 ? WIN_TX_ONE_ROW : WIN_TX_GRID;
}

int32_t win_TXShownCount(const TextListControl* list)
{
    // Elements beyond the layout aren't drawn: 10 elements in 3 rows of 2 columns show 6.
    return std::min(list->count, list->rows * list->columns);
}

WglRect win_TXCellOf(const TextListControl* list, int32_t e, int32_t x, int32_t y)
{
    const int32_t f = frameOf(list), g = gapOf(list);
    // columns divides here and must not be zero. The painters test elements against
    // win_TXShownCount first, which lets none through when there are no columns.
    const int32_t row = e / list->columns, column = e % list->columns;
    int32_t dx = 0, dy = 0;
    switch (win_TXLayoutKind(list)) {
    case WIN_TX_GRID:
        dx = column * (g + widthOf(list, e));
        // Counted from the bottom row, as y grows upwards. With three rows 16 high, gap 1 and
        // frame 1, row 0 has dy 34 and its cell starts at y + 35. All grid cells are the same
        // size, so a product is enough.
        dy = (list->rows - row - 1) * (g + heightOf(list, e));
        break;
    case WIN_TX_ONE_ROW:
        // Widths may differ within a single row, so those to the left are added up. After a string
        // 40 wide and a bitmap 16 wide, with gap 1, the third cell has dx 58.
        for (int32_t k = 0; k < column; ++k) {
            dx += g + widthOf(list, k);
        }
        break;
    default:
        for (int32_t j = 0; j < list->rows - row - 1; ++j) {
            dy += g + heightOf(list, j);
        }
        break;
    }
    return {x + f + dx, y + f + dy, widthOf(list, e), heightOf(list, e)};
}

KtxStatus wgl_DrawOnTX(Widget* widget, Widget* parent, Screen* screen)
{
    return paint(widget, parent, screen, [](ListPainter& p) { return p.whole(); });
}

// An inverted highlight that stays on its element is left as it is: two
// inversions of one cell would take it away.
KtxStatus wgl_MoveHighlightOnTX(Widget* widget, Widget* parent, Screen* screen)
{
    TextListControl* list = listOf(widget);
    // Without selection no highlight is on show. drawn is left alone too, and wgl_SelectOnTX
    // brings it up to date.
    if (list->selected != 1) {
        return KTX_SUCCESS;
    }
    // from is the element highlighted on the surface and must be read before drawn is overwritten.
    const int32_t from = list->drawn, to = list->current;
    list->drawn = to;
    return paint(widget, parent, screen, [&](ListPainter& p) {
        KtxStatus result = KTX_SUCCESS;
        if (colourMoves(list)) {
            // The old cell is restored before the new one is highlighted, so with both the same
            // the element ends up highlighted. An index outside the shown cells is skipped, and
            // the other one is still painted.
            if (p.shown(from)) {
                result = p.unhighlight(from);
            }
            if (!ktx_IsFatal(result) && p.shown(to)) {
                result = p.highlight(to);
            }
            return result;
        }
        if (from == to) {
            return result;
        }
        if (p.shown(from)) {
            result = p.invert(from);
        }
        if (!ktx_IsFatal(result) && p.shown(to)) {
            result = p.invert(to);
        }
        return result;
    });
}

KtxStatus wgl_SelectOnTX(Widget* widget, Widget* parent, Screen* screen)
{
    TextListControl* list = listOf(widget);
    const bool on = list->selected == 1;
    // Selecting highlights the current element. Deselecting goes by drawn instead, because current
    // may have changed since the highlight was painted.
    const int32_t at = on ? list->current : list->drawn;
    list->drawn = list->current;
    return paint(widget, parent, screen, [&](ListPainter& p) {
        if (!p.shown(at)) {
            return KTX_SUCCESS;
        }
        if (colourMoves(list)) {
            return on ? p.highlight(at) : p.unhighlight(at);
        }
        // One inversion serves both ways: it puts the highlight on a normal cell and takes it off
        // an inverted one.
        return p.invert(at);
    });
}
