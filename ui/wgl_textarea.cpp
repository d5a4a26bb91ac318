// Drawing in a text area: its bordered box, strings at the cursor, and the
// clear colour over the inside or a part of it.
#include "ui/win_textarea.h"

#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"

namespace {

TextAreaControl* areaOf(const Widget* widget) { return static_cast<TextAreaControl*>(widget->control); }

// Passing the context's own transparent colour changes only the transparency flag. The flag, the
// raster mode and the colour stay as set here after the fill.
KtxStatus fillClear(GrContext* ctx, uint16_t color, const WglRect& r)
{
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, color);
    return gr_DrawRectangle(ctx, r.x, r.y, r.width, r.height);
}

} // namespace

// The border style comes from the low-level attribute bits under WGL_BORDER_STYLE_MASK, and the
// box is filled in colour 1 at the origin that wgl_DrawPrepared supplies.
KtxStatus wgl_DrawOnTA(Widget* widget, Widget* parent, Screen* screen)
{
    const TextAreaControl* area = areaOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        return wgl_DrawRectAreaWithBorder(ctx, {x, y}, {area->core.width, area->core.height},
                                          static_cast<int32_t>(area->core.attributes & WGL_BORDER_STYLE_MASK),
                                          WGL_CORNERS_SQUARE, 0, 0, 0, 0, area->core.color1,
                                          {area->border1, area->border2, area->border3, area->border4});
    });
}

// A failed print leaves the context as it was set for printing.
KtxStatus wgl_PrintStringOnTA(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const TextAreaControl* area = areaOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        const int32_t savedFont = ctx->fontIndex;
        const uint8_t savedZoomX = ctx->fontZoomX, savedZoomY = ctx->fontZoomY;
        gr_SetFontType(ctx, area->font.font);
        gr_SetFontZoom(ctx, area->font.zoomX, area->font.zoomY);
        // The text cursor is relative to the area's origin. It is only read here, so printing
        // doesn't advance curX or curY.
        gr_SetAbsPenPos(ctx, x + area->curX, y + area->curY);
        gr_SetGMode(ctx, area->rasterMode);
        gr_SetColor(ctx, area->textColor);
        // Transparency is switched on only for the value 1. Otherwise the context's current
        // setting applies to the print.
        const bool transparent = area->transparency == 1;
        if (transparent) {
            gr_SetTranspAttr(ctx, 1, ctx->transparentColor);
        }
        const KtxStatus printed = gr_PrintString(ctx, static_cast<const char*>(data));
        if (ktx_IsFatal(printed)) {
            return printed;
        }
        // Turned off rather than put back to an earlier value, unlike the font and zoom, which
        // were saved. The raster mode likewise ends as replace, whatever it was before.
        if (transparent) {
            gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
        }
        gr_SetFontType(ctx, savedFont);
        gr_SetFontZoom(ctx, savedZoomX, savedZoomY);
        gr_SetGMode(ctx, GR_MODE_REPLACE);
        // A print status that isn't fatal is dropped, and the caller sees success unless the
        // refresh fails.
        return KTX_SUCCESS;
    });
}

KtxStatus wgl_ClearAllOnTA(Widget* widget, Widget* parent, Screen* screen)
{
    const TextAreaControl* area = areaOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        // The border style decides which rectangle is cleared, so it must be the same masked value
        // that wgl_DrawOnTA draws with.
        const WglRect r = wgl_ClearedRect(static_cast<int32_t>(area->core.attributes & WGL_BORDER_STYLE_MASK),
                                          {x, y, area->core.width, area->core.height});
        return fillClear(ctx, area->clearColor, r);
    });
}

KtxStatus wgl_ClearAreaOnTA(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const TextAreaControl* area = areaOf(widget);
    // data must point to a rectangle relative to the area. With the origin at (10, 5), {3, 4, 20,
    // 8} is filled at (13, 9) with its size unchanged.
    const WglRect* r = static_cast<const WglRect*>(data);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        return fillClear(ctx, area->clearColor, {x + r->x, y + r->y, r->width, r->height});
    });
}
