// Drawing the visible part of a laid-out page into a graphics context.
#include "marine/html/htk_internal.h"

#include "ui/graphics.h"

#include <algorithm>

namespace {

// Paints the items that touch the view, using the positions the layout stored. Page positions
// count downwards from the page's top, while the text calls get heights measured upwards from the
// bottom of the view, so each item is converted before it is drawn. Text goes through the graphics
// library, with its codes gathered in one Drawing that stops the page at a fatal one; images are
// written pixel by pixel. The page must be laid out first, and the scroll position passed in is
// stored in its settings.
constexpr int32_t kPrintChars = 256;        // the print buffer
constexpr uint8_t kInkByte = 0x01;          // a picture byte drawn in the text colour

// Page colours are 32 bits wide and the context takes 16, so the upper half is dropped.
uint16_t rgb(uint32_t color) { return static_cast<uint16_t>(color & 0xFFFF); }

// The first fatal graphics code ends the drawing.
using Drawing = FirstFatal;

// Prints n characters at (x, y) of the context: only those that can lie on
// the surface, through a bounded copy.
bool printRun(Drawing& d, GrContext* ctx, int64_t x, int64_t y, const char* text, int64_t n, int64_t cw)
{
    // Skips the characters that lie wholly left of the surface. With x -25 and a width of 10, two
    // are skipped and printing starts with the third at -5, which is still partly visible.
    int64_t first = x < 0 ? std::min<int64_t>(-x / cw, n) : 0;
    // The added 1 keeps a character cut by the right edge: with x 600, surface width 640 and
    // character width 8, at most 6 characters are printed. A run that starts at or past the edge
    // prints none.
    const int64_t last = std::min<int64_t>(n, x < ctx->width ? (ctx->width - x) / cw + 1 : 0);
    char buffer[kPrintChars];
    while (first < last) {
        // One place in the buffer is kept for the NUL, so a long run is printed in pieces of at
        // most 255 characters, each positioned anew from its first index.
        const int64_t count = std::min<int64_t>(last - first, kPrintChars - 1);
        std::copy(text + first, text + first + count, buffer);
        buffer[count] = '\0';
        if (!d.add(gr_SetAbsPenPos(ctx, static_cast<int32_t>(x + first * cw), static_cast<int32_t>(y))) ||
            !d.add(gr_PrintString(ctx, buffer))) {
            return false;
        }
        first += count;
    }
    return true;
}

const HighlightSearchDetail* highlightOf(const Html_Page_Info* page, int32_t item)
{
    // Both limits apply, so a highlightCount above the table's size does not read past it. The
    // first entry for an item wins, which gives an item at most one highlighted stretch.
    for (int32_t i = 0; i < page->highlightCount && i < HTK_HIGHLIGHTS; ++i) {
        if (page->highlights[i].item == item) {
            return &page->highlights[i];
        }
    }
    return nullptr;
}

bool inFocusedLink(const Html_Page_Info* page, int32_t item)
{
    const int32_t f = page->settings.focusedLink;
    if (f < 0 || f >= page->linkCount) {
        return false;
    }
    const HyperLinkInfo& link = page->links[f];
    // The end is computed in 64 bits. A link without items has its last index before its first, so
    // nothing matches it.
    return item >= link.firstItem && item <= int64_t{link.firstItem} + link.itemCount - 1;
}

// Draws the picture at its own size from the item's lower left corner, clipping each pixel to the
// surface. The pixels bypass the Drawing, so no code from here can end the page.
void drawImage(GrContext* ctx, const Html_Page_Info* page, const LayoutItem& item, int64_t x, int64_t y)
{
    const HtkImage* image = item.image;
    if (image == nullptr || image->picture == nullptr) {
        return;
    }
    const uint16_t ink = rgb(page->settings.textColor), paper = rgb(page->settings.backgroundColor);
    // The loop changes the colour and raster mode directly in the context; both are saved here and
    // put back at the end, so later drawing is not affected.
    const uint16_t color = ctx->color;
    const uint8_t mode = ctx->rasterMode;
    ctx->rasterMode = GR_MODE_REPLACE;
    // The picture's bottom row at the item's bottom.
    for (int32_t r = 0; r < image->height; ++r) {
        // Row 0 is the picture's top, while y counts upwards from its bottom. In a picture 10
        // high, row 0 lands at y + 9 and row 9 at y.
        const int64_t py = y + (image->height - 1 - r);
        if (py < 0 || py >= ctx->height) {
            continue;
        }
        for (int32_t c = 0; c < image->width; ++c) {
            const int64_t px = x + c;
            if (px < 0 || px >= ctx->width) {
                continue;
            }
            ctx->color = image->picture[r * image->width + c] == kInkByte ? ink : paper;
            // Pixels are addressed from the top of the surface, so the height is turned round once
            // more: on a surface 240 high, a py of 0 becomes row 239.
            gf_PutPixel(ctx, static_cast<int32_t>(px), static_cast<int32_t>(ctx->height - 1 - py));
        }
    }
    ctx->color = color;
    ctx->rasterMode = mode;
}

// Draws one text item in one of three ways, tried in this order: with a highlighted stretch, as
// part of the focused link, or plain. A highlight therefore hides the focus look of the same item.
// Returns false once a fatal code has been recorded.
bool drawText(Drawing& d, GrContext* ctx, const Html_Page_Info* page, int32_t index, int64_t x, int64_t y,
              int32_t mode)
{
    const LayoutItem& item = page->items[index];
    const HtkLayoutSettings& s = page->settings;
    const HtkCharSize c = htk_charSize(item.flags);
    const uint32_t zoom = c.font->zoom;
    if (!d.add(gr_SetGMode(ctx, GR_MODE_REPLACE)) ||
        !d.add(gr_SetFontZoom(ctx, static_cast<uint8_t>(zoom & 0xFF), static_cast<uint8_t>((zoom >> 8) & 0xFF))) ||
        !d.add(gr_SetFontType(ctx, c.font->font)) || !d.add(gr_SetTranspAttr(ctx, 1, rgb(s.backgroundColor)))) {
        return false;
    }
    // An item without text is drawn as a single space, so the code below has at least one
    // character to work with.
    const char* text = item.length > 0 && item.text ? item.text : " ";
    const int64_t n = item.length > 0 && item.text ? item.length : 1;
    const uint16_t normal = rgb(ht_isHyperLink(item.flags) ? s.linkColor : s.textColor);
    const HighlightSearchDetail* h = mode == HTK_DRAW_HIGHLIGHTS ? highlightOf(page, index) : nullptr;
    bool ok = true;
    if (h != nullptr) {
        // The stretch is cut to the item's text. With 10 characters, a first of 8 and a count of
        // 5, the count becomes 2, so the three runs below cover the text exactly once.
        const int64_t first = std::clamp<int64_t>(h->first, 0, n);
        const int64_t count = std::clamp<int64_t>(h->count, 0, n - first);
        const int64_t hx = x + first * c.width;
        // The && chain keeps the order: text before the stretch, its background, its text over
        // that, then the rest. The background must come before the text it carries. The normal
        // colour is restored for the last run and the lines drawn afterwards.
        ok = d.add(gr_SetColor(ctx, normal)) && printRun(d, ctx, x, y, text, first, c.width) &&
             d.add(gr_SetColor(ctx, rgb(s.highlightBackgroundColor))) &&
             d.add(gr_DrawRectangle(ctx, static_cast<int32_t>(hx), static_cast<int32_t>(y),
                                    static_cast<int32_t>(count * c.width), c.height)) &&
             d.add(gr_SetColor(ctx, rgb(s.highlightTextColor))) &&
             printRun(d, ctx, hx, y, text + first, count, c.width) && d.add(gr_SetColor(ctx, normal)) &&
             printRun(d, ctx, hx + count * c.width, y, text + first + count, n - first - count, c.width);
    } else if (inFocusedLink(page, index)) {
        // The box is larger than the item: 1 pixel at the left and right, 4 below and 1 above,
        // which also covers the underline 2 pixels below y.
        ok = d.add(gr_SetColor(ctx, rgb(s.highlightBackgroundColor))) &&
             d.add(gr_DrawRectangle(ctx, static_cast<int32_t>(x - 1), static_cast<int32_t>(y - 4), item.width + 2,
                                    item.height + 5)) &&
             d.add(gr_SetColor(ctx, rgb(s.highlightTextColor))) && printRun(d, ctx, x, y, text, n, c.width);
    } else {
        ok = d.add(gr_SetColor(ctx, normal)) && printRun(d, ctx, x, y, text, n, c.width);
    }
    // Links are underlined even without the underline flag. The line takes the colour left by the
    // branch above, so in a focused link it has the highlight text colour.
    if (ok && (ht_isUnderLine(item.flags) || ht_isHyperLink(item.flags))) {
        ok = d.add(gr_SmartDrawLine(ctx, 1, static_cast<int32_t>(x), static_cast<int32_t>(y - 2),
                                    static_cast<int32_t>(x + item.width), static_cast<int32_t>(y - 2)));
    }
    if (ok && ht_isStrikeThrough(item.flags)) {
        const int32_t sy = static_cast<int32_t>(y + item.height / 2);
        ok = d.add(gr_SmartDrawLine(ctx, 1, static_cast<int32_t>(x), sy, static_cast<int32_t>(x + item.width), sy));
    }
    // Runs after a failed print too, so the transparent attribute set above does not stay on in
    // the caller's context.
    d.add(gr_SetTranspAttr(ctx, 0, rgb(s.backgroundColor)));
    return ok && !ktx_IsFatal(d.result);
}

} // namespace

KtxStatus htk_drawPage(Html_Page_Info* page, GrContext* ctx, const HtkPoint* scroll, const HtkPoint* viewEnd,
                       int32_t mode)
{
    if (page == nullptr || ctx == nullptr || scroll == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (scroll->x < 0 || scroll->y < 0) {
        return HTK_ERR_ARGUMENT;
    }
    HtkLayoutSettings& s = page->settings;
    s.scrollX = scroll->x;
    s.scrollY = scroll->y;
    Drawing d;
    if (!d.add(gr_SetGMode(ctx, GR_MODE_REPLACE)) || !d.add(gr_SetColor(ctx, rgb(s.backgroundColor))) ||
        !d.add(gr_DrawRectangle(ctx, 0, 0, ctx->width, ctx->height))) {
        return d.result;
    }
    // Without viewEnd the visible area is the view size from the scroll position. The sums are
    // 64-bit because a scroll value near the int32 limit would overflow.
    const int64_t endX = viewEnd ? viewEnd->x : int64_t{s.scrollX} + s.viewWidth;
    const int64_t endY = viewEnd ? viewEnd->y : int64_t{s.scrollY} + s.viewHeight;
    for (int32_t i = 0; i < page->itemCount; ++i) {
        const LayoutItem& item = page->items[i];
        // The item's box spans y - height to y, and touching an edge counts as visible. An item
        // that is only partly in view is passed on, and the drawing code clips it.
        const bool visible = item.x <= endX && int64_t{item.y} - item.height <= endY &&
                             s.scrollX <= int64_t{item.x} + item.width && s.scrollY <= item.y;
        if (!visible) {
            continue;
        }
        const int64_t x = int64_t{item.x} - s.scrollX;
        // Turns the page's downward y into a height above the view's bottom: with a view height of
        // 240, a scroll of 100 and an item bottom at 130, the result is 210.
        const int64_t y = int64_t{s.viewHeight} - (int64_t{item.y} - s.scrollY);
        if (ht_isImageElement(item.flags)) {
            drawImage(ctx, page, item, x, y);
        } else if (!drawText(d, ctx, page, i, x, y, mode)) {
            return d.result;
        }
    }
    return KTX_SUCCESS;
}
