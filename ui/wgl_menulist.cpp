// Drawing of the menu list: frame, background and grid, the items in their
// cells, and the selector box, which is put on and taken off in XOR mode so
// that the item under it comes back in its own colours.
#include "ui/win_menulist.h"

#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Draws the menu list in steps that build on the pixels the earlier ones left. Items are printed
// in XOR mode over color1 so that they come out in color2, and the selector then recolours its box
// and text. Moving or removing the selector therefore needs the current and previous item and
// their cells to match what is on the screen. The entry points at the end differ in the step they
// pass to drawList, which supplies context, origin and font.
MenuListControl* listOf(const Widget* widget) { return static_cast<MenuListControl*>(widget->control); }

int32_t frameOf(const MenuListControl* list)
{
    return (list->core.attributes & WIN_ML_FRAME_MASK) == WIN_ML_NO_FRAME ? 0 : 1;
}

bool outlined(const MenuListControl* list)
{
    return (list->core.attributes & WIN_ML_SELECTOR_MASK) == WIN_ML_SELECTOR_OUTLINE;
}

// XOR with a ^ b turns a into b and b into a: 5 ^ 3 = 6, then 5 ^ 6 = 3 and 3 ^ 6 = 5.
uint16_t mix(uint16_t a, uint16_t b) { return static_cast<uint16_t>(a ^ b); }

// The text kind an item prints with; -1 for a type that prints nothing.
int32_t kindOf(int32_t type)
{
    switch (type) {
    case WIN_ML_PLAIN:
        return WGL_TEXT_NUL;
    case WIN_ML_LANGUAGE:
        return WGL_TEXT_LANG;
    case WIN_ML_BITMAP:
        return WGL_TEXT_LANG2;
    default:
        return -1;
    }
}

std::string_view charsOf(const void* text, int32_t kind)
{
    if (kind == WGL_TEXT_NUL) {
        return static_cast<const char*>(text);
    }
    // Counted strings hold their length in the first byte: 2, 'O', 'K' gives the view OK. The view
    // points into the item's string and lasts no longer than that.
    const uint8_t* counted = static_cast<const uint8_t*>(text);
    return {reinterpret_cast<const char*>(counted + 1), counted[0]};
}

// A line of a two-line item as a counted string.
struct Line {
    uint8_t counted[256];
};

Line lineOf(std::string_view chars)
{
    Line line{};
    // The length has to fit the one count byte, so a line of 300 characters is cut to 255.
    const size_t n = std::min<size_t>(chars.size(), 255);
    line.counted[0] = static_cast<uint8_t>(n);
    std::memcpy(line.counted + 1, chars.data(), n);
    return line;
}

KtxStatus measure(const GrContext* ctx, const void* text, int32_t kind, int32_t size[2])
{
    if (kind == WGL_TEXT_NUL) {
        return gr_StringPixelDim(ctx, static_cast<const char*>(text), size);
    }
    return gr_LangStringPixelDim(ctx, static_cast<const uint8_t*>(text), size);
}

// Selector box of a cell, at the drawing origin (x, y).
WglRect boxOf(const MenuListControl* list, int32_t cell, int32_t x, int32_t y)
{
    const MenuListLayout& l = list->layout;
    const MenuListCell& at = list->cells[cell];
    // Cells are numbered row by row, so the remainder by the column count is the column: with 3
    // columns, cell 7 lies in column 1. bottomOffset lifts the low edge and is taken off the
    // height again, so the high edge stays put.
    return {x + at.x, y + at.y + l.bottomOffset,
            list->columnWidths[cell % list->columns] - l.columnExtra - l.selectorXBase,
            win_MLContentHeight(list) + l.topExtension - l.bottomOffset};
}

// Position of a single line (or a bitmap) of w x h in the box.
GrPoint alignOne(const MenuListControl* list, const WglRect& box, int32_t w, int32_t h)
{
    const MenuListLayout& l = list->layout;
    GrPoint at{box.x + l.textInset, box.y + l.verticalInset + 1};
    switch (list->core.attributes & WIN_ML_ALIGN_MASK) {
    case WGL_ALIGN_CENTER:
        at.x = box.x + (box.width - 2 * l.textInset - w) / 2;
        break;
    case WGL_ALIGN_RIGHT:
        at.x = box.x + box.width - w - l.textInset;
        break;
    default:
        break;
    }
    if (l.verticalAlign == WIN_ML_ALIGN_TOP) {
        // Leaves verticalInset + 1 rows free above, as the bottom case does below: height 20,
        // inset 2 and h 8 give rows 9 to 16 of 0 to 19.
        at.y = box.y + box.height - l.verticalInset - h - 1;
    } else if (l.verticalAlign == WIN_ML_ALIGN_MIDDLE) {
        at.y = box.y + box.height / 2 - h / 2;
    }
    return at;
}

int32_t twoLineX(const MenuListControl* list, const WglRect& box, int32_t w)
{
    const int32_t inset = list->layout.textInset;
    switch (list->core.attributes & WIN_ML_ALIGN_MASK) {
    case WGL_ALIGN_CENTER:
        return box.x + (box.width - 2 * inset - w) / 2;
    case WGL_ALIGN_RIGHT:
        return box.x + inset + box.width - w;
    default:
        return box.x + inset + 1;
    }
}

KtxStatus printLine(GrContext* ctx, const Line& line, int32_t x, int32_t y)
{
    gr_SetAbsPenPos(ctx, x, y);
    return gr_PrintLangString(ctx, line.counted);
}

// The text before the first "//" above the text after it.
KtxStatus printTwoLines(GrContext* ctx, const MenuListControl* list, const WglRect& box, std::string_view chars,
                        size_t split)
{
    // Both halves get a count byte of their own, which the print call needs. "Menu//Exit" splits
    // at 4 into Menu and Exit; a further "//" stays in the second line.
    const Line first = lineOf(chars.substr(0, split));
    const Line second = lineOf(chars.substr(split + 2));
    int32_t s1[2] = {}, s2[2] = {};
    // Both lines are measured before one is printed, so a failure here leaves the box untouched.
    for (auto [line, size] : {std::pair{&first, s1}, std::pair{&second, s2}}) {
        const KtxStatus measured = gr_LangStringPixelDim(ctx, line->counted, size);
        if (ktx_IsFatal(measured)) {
            return measured;
        }
    }
    const MenuListLayout& l = list->layout;
    int32_t y1 = 0, y2 = 0;
    if (l.verticalAlign == WIN_ML_ALIGN_MIDDLE) {
        y1 = box.y + box.height / 2 + l.lineGap / 2;
        y2 = box.y + box.height / 2 - l.lineGap / 2 - s2[1];
    } else if (l.verticalAlign == WIN_ML_ALIGN_TOP) {
        y1 = box.y + box.height - s1[1] - l.verticalInset - 1;
        y2 = y1 - (l.lineGap + s2[1] + l.bottomOffset);
    } else {
        // Built from the bottom up: the second line rests on the inset and the first stands above
        // it with the gap between.
        y2 = box.y + l.verticalInset;
        y1 = y2 + l.lineGap + s2[1];
    }
    const KtxStatus printed = printLine(ctx, first, twoLineX(list, box, s1[0]), y1);
    if (ktx_IsFatal(printed)) {
        return printed;
    }
    return printLine(ctx, second, twoLineX(list, box, s2[0]), y2);
}

// An item's text in its box, in the context's mode and colour. An item
// without a string prints nothing.
KtxStatus printText(GrContext* ctx, const MenuListControl* list, int32_t item, const WglRect& box)
{
    const void* text = list->itemStrings[item];
    const int32_t kind = kindOf(list->itemTypes[item]);
    // Has to come before charsOf, which reads the string.
    if (!text || kind < 0) {
        return KTX_SUCCESS;
    }
    const std::string_view chars = charsOf(text, kind);
    const size_t split = chars.find("//");
    if (list->layout.twoLine && split != std::string_view::npos) {
        return printTwoLines(ctx, list, box, chars, split);
    }
    int32_t size[2] = {};
    const KtxStatus measured = measure(ctx, text, kind, size);
    if (ktx_IsFatal(measured)) {
        return measured;
    }
    const GrPoint at = alignOne(list, box, size[0], size[1]);
    gr_SetAbsPenPos(ctx, at.x, at.y);
    return wgl_PrintStringWithGL(ctx, text, kind);
}

// A bitmap item: its box filled, then the bitmap of its code in ink, with
// the list's transparency while it prints.
KtxStatus printBitmap(GrContext* ctx, const MenuListControl* list, int32_t item, const WglRect& box, uint16_t fill,
                      uint16_t ink)
{
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, fill);
    const KtxStatus filled = gr_DrawRectangle(ctx, box.x, box.y, box.width, box.height);
    if (ktx_IsFatal(filled)) {
        return filled;
    }
    const GrPoint at = alignOne(list, box, list->bitmapWidth, list->bitmapHeight);
    gr_SetColor(ctx, ink);
    // Kept because the list's transparent colour replaces it for the one print. It is put back
    // before the status is returned, so a failed print restores it too.
    const uint16_t transparent = ctx->transparentColor;
    gr_SetTranspAttr(ctx, list->transparency, list->transparentColor);
    gr_SetAbsPenPos(ctx, at.x, at.y);
    const KtxStatus printed = gr_PrintBitmapWithType(ctx, list->bitmapType, list->itemCodes[item]);
    gr_SetTranspAttr(ctx, 0, transparent);
    return printed;
}

// An item printed in XOR mode with a colour.
KtxStatus printXor(GrContext* ctx, const MenuListControl* list, int32_t item, const WglRect& box, uint16_t color)
{
    gr_SetGMode(ctx, GR_MODE_XOR);
    gr_SetColor(ctx, color);
    return printText(ctx, list, item, box);
}

KtxStatus drawBox(GrContext* ctx, const MenuListControl* list, const WglRect& box)
{
    return outlined(list) ? gr_DrawBorder(ctx, box.x, box.y, box.width, box.height)
                          : gr_DrawRectangle(ctx, box.x, box.y, box.width, box.height);
}

// The outlined selector needs the item's text to stand there in color2 already: its border leaves
// the text alone, and the XOR with c2 ^ ht turns color2 into the highlight colour. The filled
// selector wipes the box to hb, and the text printed with ht ^ hb comes out as hb ^ ht ^ hb = ht.
KtxStatus selectorOn(GrContext* ctx, const MenuListControl* list, int32_t item, int32_t cell, int32_t x, int32_t y)
{
    const WglRect box = boxOf(list, cell, x, y);
    const uint16_t c2 = list->core.color2, hb = list->colors.highlightBackground, ht = list->colors.highlightText;
    const bool bitmaps = win_MLDrawsBitmaps(list);
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, hb);
    const KtxStatus boxed = drawBox(ctx, list, box);
    if (ktx_IsFatal(boxed)) {
        return boxed;
    }
    if (outlined(list)) {
        return bitmaps ? KTX_SUCCESS : printXor(ctx, list, item, box, mix(c2, ht));
    }
    return bitmaps ? printBitmap(ctx, list, item, box, hb, ht) : printXor(ctx, list, item, box, mix(ht, hb));
}

// Undoes selectorOn and is right only over a box that has the selector on it. The XOR with c1 ^ hb
// turns hb back into color1; in the filled case it also shifts the text from ht to ht ^ c1 ^ hb,
// which a second print then corrects.
KtxStatus selectorOff(GrContext* ctx, const MenuListControl* list, int32_t item, int32_t cell, int32_t x, int32_t y)
{
    const WglRect box = boxOf(list, cell, x, y);
    const uint16_t c1 = list->core.color1, c2 = list->core.color2;
    const uint16_t hb = list->colors.highlightBackground, ht = list->colors.highlightText;
    gr_SetGMode(ctx, GR_MODE_XOR);
    gr_SetColor(ctx, mix(c1, hb));
    const KtxStatus boxed = drawBox(ctx, list, box);
    if (ktx_IsFatal(boxed)) {
        return boxed;
    }
    if (win_MLDrawsBitmaps(list)) {
        return printBitmap(ctx, list, item, box, c1, c1);
    }
    if (outlined(list)) {
        // The outline's XOR touched the border alone, so the text still has ht and goes straight
        // back to color2.
        return printXor(ctx, list, item, box, mix(c2, ht));
    }
    // What is left between the shifted text and color2. With color1 0, color2 7, hb 7 and ht 0 the
    // box XOR by 7 has already turned the text from 0 into 7, so back is 0 and the print is
    // skipped.
    const uint16_t back = mix(mix(c2, c1), mix(hb, ht));
    return back == 0 ? KTX_SUCCESS : printXor(ctx, list, item, box, back);
}

// An item in its cell as the full drawing prints it, without the selector.
KtxStatus printItem(GrContext* ctx, const MenuListControl* list, int32_t item, const WglRect& box)
{
    const uint16_t c1 = list->core.color1;
    if (win_MLDrawsBitmaps(list)) {
        return printBitmap(ctx, list, item, box, c1, c1);
    }
    // Comes out in color2 only over color1 pixels, so the box has to be filled or cleared first.
    return printXor(ctx, list, item, box, mix(c1, list->core.color2));
}

// One item drawn again over its cleared box, with the selector when it is
// the current item of a selected list.
KtxStatus redrawItem(GrContext* ctx, const MenuListControl* list, int32_t item, int32_t x, int32_t y)
{
    const int32_t cell = win_MLItemCell(list, item);
    const WglRect box = boxOf(list, cell, x, y);
    // Without the clearing, the XOR print of an unchanged item would erase it instead of drawing
    // it.
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, list->core.color1);
    const KtxStatus cleared = gr_DrawRectangle(ctx, box.x, box.y, box.width, box.height);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    const KtxStatus printed = printItem(ctx, list, item, box);
    if (ktx_IsFatal(printed) || item != list->current || !list->selected) {
        return printed;
    }
    return selectorOn(ctx, list, item, cell, x, y);
}

// The items shown: the current one in a one-cell list, else the page.
template <typename Each>
KtxStatus forVisible(const MenuListControl* list, Each each)
{
    const int32_t first = list->oneCell ? list->current : list->firstVisible;
    // A page can reach past the list: with 5 items and lastVisible 7 the loop ends at item 4.
    const int32_t last = list->oneCell ? list->current : std::min(list->lastVisible, list->count - 1);
    for (int32_t item = first; item <= last; ++item) {
        const KtxStatus drawn = each(item);
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus drawBackground(GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y)
{
    const ControlCore& core = list->core;
    const int32_t f = frameOf(list);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    if (f) {
        gr_SetColor(ctx, list->colors.frame);
        const KtxStatus framed = gr_DrawBorder(ctx, x, y, core.width, core.height);
        if (ktx_IsFatal(framed)) {
            return framed;
        }
    }
    const WinPosition inside = {x + f, y + f};
    const WinDimension size = {core.width - 2 * f, core.height - 2 * f};
    switch (core.attributes & WIN_ATTR_PATTERN_MASK) {
    case WIN_ML_FILL_PLAIN:
        gr_SetColor(ctx, core.color1);
        return gr_DrawRectangle(ctx, inside.x, inside.y, size.width, size.height);
    case WIN_ML_FILL_PATTERN:
        return wgl_DrawRectAreaWithBorder(ctx, inside, size, WGL_BORDER_NONE, WGL_CORNERS_SQUARE,
                                          WIN_ATTR_USE_PATTERN, WGL_NO_PATTERN, list->pattern[0], list->pattern[1],
                                          core.color1, {0, 0, 0, 0});
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus drawGrid(GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y)
{
    const ControlCore& core = list->core;
    const int32_t f = frameOf(list);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, list->colors.frame);
    // Draws one line fewer than there are rows. With y 0, a frame, endRowHeight 12 and
    // middleRowHeight 10 the lines fall on 13, 24 and 35; the + 1 in the step is the line's own
    // pixel.
    int32_t lineY = y + f + list->endRowHeight;
    for (int32_t r = 0; r < list->rows - 1; ++r, lineY += list->middleRowHeight + 1) {
        gr_SetAbsPenPos(ctx, x + f, lineY);
        const KtxStatus drawn = gr_DrawRelLine(ctx, core.width - f, 0);
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
    }
    int32_t widths = 0;
    for (int32_t c = 0; c < list->columns - 1; ++c) {
        widths += list->columnWidths[c];
        // c counts the line pixels already passed: widths 20 and 30 with a frame at x 0 put the
        // lines at 21 and 52.
        gr_SetAbsPenPos(ctx, x + f + widths + c, y + f);
        const KtxStatus drawn = gr_DrawRelLine(ctx, 0, core.height - f);
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
    }
    return KTX_SUCCESS;
}

// The order matters: XOR text needs the filled background, and the selector recolours text that is
// already there.
KtxStatus drawWhole(GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y)
{
    const KtxStatus background = drawBackground(ctx, list, x, y);
    if (ktx_IsFatal(background)) {
        return background;
    }
    if ((list->core.attributes & WIN_ML_GRID_MASK) == WIN_ML_GRID_LINES && !list->oneCell) {
        const KtxStatus grid = drawGrid(ctx, list, x, y);
        if (ktx_IsFatal(grid)) {
            return grid;
        }
    }
    const KtxStatus items = forVisible(list, [&](int32_t item) {
        return printItem(ctx, list, item, boxOf(list, win_MLItemCell(list, item), x, y));
    });
    if (ktx_IsFatal(items) || !list->selected) {
        return items;
    }
    return selectorOn(ctx, list, list->current, list->cell, x, y);
}

// The one-cell list turns to the current item in place: the previous item
// is printed again to remove it. A selected list prints in the selector's
// colours, an unselected one in the plain item colours.
KtxStatus turnOneCell(GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y)
{
    const WglRect box = boxOf(list, 0, x, y);
    if (win_MLDrawsBitmaps(list)) {
        // The fill in printBitmap covers the previous item, so nothing has to be removed.
        const KtxStatus printed = printItem(ctx, list, list->current, box);
        if (ktx_IsFatal(printed) || !list->selected) {
            return printed;
        }
        return selectorOn(ctx, list, list->current, 0, x, y);
    }
    const uint16_t c1 = list->core.color1, ht = list->colors.highlightText;
    // The colour is the background under the text mixed with the text's own: color1 for a plain or
    // outlined cell, the highlight background for a filled one.
    const uint16_t color = !list->selected ? mix(c1, list->core.color2)
                           : outlined(list) ? mix(ht, c1)
                                            : mix(ht, list->colors.highlightBackground);
    // previous must be the item on the screen. With background 3 and text 5 the colour is 6: the
    // first print takes 5 back to 3, the second brings the new text from 3 to 5.
    const KtxStatus removed = printXor(ctx, list, list->previous, box, color);
    if (ktx_IsFatal(removed)) {
        return removed;
    }
    return printXor(ctx, list, list->current, box, color);
}

// Runs a drawing step at the list's origin, in the list's drawing state.
template <typename Draw>
KtxStatus drawList(Widget* widget, Widget* parent, Screen* screen, Draw draw)
{
    const MenuListControl* list = listOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        return wgl_DrawWithListFont(ctx, list->font.font, [&] { return draw(ctx, list, x, y); });
    });
}

} // namespace

KtxStatus wgl_DrawOnML(Widget* widget, Widget* parent, Screen* screen)
{
    return drawList(widget, parent, screen, drawWhole);
}

KtxStatus wgl_SelectOnML(Widget* widget, Widget* parent, Screen* screen)
{
    return drawList(widget, parent, screen, [](GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y) {
        // selected must hold the new state by now; the selector is put on or taken off to match
        // it.
        return list->selected ? selectorOn(ctx, list, list->current, list->cell, x, y)
                              : selectorOff(ctx, list, list->current, list->cell, x, y);
    });
}

KtxStatus wgl_MoveSelectorOnML(Widget* widget, Widget* parent, Screen* screen)
{
    return drawList(widget, parent, screen, [](GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y) {
        if (list->oneCell) {
            return turnOneCell(ctx, list, x, y);
        }
        // An unselected list shows no selector, so a move changes nothing on the screen.
        if (!list->selected) {
            return KTX_SUCCESS;
        }
        // previous and previousCell have to name the box that still carries the selector.
        const KtxStatus off = selectorOff(ctx, list, list->previous, list->previousCell, x, y);
        if (ktx_IsFatal(off)) {
            return off;
        }
        return selectorOn(ctx, list, list->current, list->cell, x, y);
    });
}

KtxStatus wgl_RedrawItemOnML(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    // data points to the item's index, which is copied here so that the step does not hold the
    // pointer.
    const int32_t item = *static_cast<const int32_t*>(data);
    return drawList(widget, parent, screen, [item](GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y) {
        return redrawItem(ctx, list, item, x, y);
    });
}

KtxStatus wgl_RedrawItemsOnML(Widget* widget, Widget* parent, Screen* screen)
{
    return drawList(widget, parent, screen, [](GrContext* ctx, const MenuListControl* list, int32_t x, int32_t y) {
        // Goes box by box, so frame, grid and the space between the boxes are not repainted.
        return forVisible(list, [&](int32_t item) { return redrawItem(ctx, list, item, x, y); });
    });
}
