// Drawing of the progress bar: its frame, the empty interior and the bar
// of the current value.
#include "ui/win_progbar.h"

#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"

namespace {

// Draws the progress bar as a frame, a cleared interior and one filled rectangle whose length
// follows from the value. wgl_DrawOnPB does all three, while wgl_DrawBarOnPB leaves the frame as
// it stands; both end in drawBar, which notes the value now shown in drawn.
ProgBarControl* barOf(const Widget* widget) { return static_cast<ProgBarControl*>(widget->control); }

bool framed(const ProgBarControl* bar) { return (bar->core.attributes & WIN_PB_FRAME_MASK) != WIN_PB_NO_FRAME; }

// The interior, the bar of the current value in it, and the drawn value.
KtxStatus drawBar(ProgBarControl* bar, GrContext* ctx, int32_t x, int32_t y)
{
    const ControlCore& core = bar->core;
    int32_t w = core.width, h = core.height;
    if (framed(bar)) {
        ++x;
        ++y;
        w -= 2;
        h -= 2;
    }
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    // Clearing the whole interior first lets the bar shrink as well as grow.
    gr_SetColor(ctx, core.color1);
    const KtxStatus cleared = gr_DrawRectangle(ctx, x, y, w, h);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    // The length in pixels, rounded: current 30, minimum 10 and scale 0.52 give 10.4 + 0.5, cut to
    // 10. The subtraction runs in double, so it cannot overflow an integer.
    const int32_t n = static_cast<int32_t>((static_cast<double>(bar->current) - bar->minimum) * bar->scale + 0.5);
    WglRect r{};
    switch (core.attributes & WIN_PB_DIRECTION_MASK) {
    case WIN_PB_LEFT_TO_RIGHT:
        r = {x, y, n, h};
        break;
    case WIN_PB_RIGHT_TO_LEFT:
        // Grows from the right edge: w 100 and n 30 start at x + 70.
        r = {x + w - n, y, n, h};
        break;
    case WIN_PB_UPWARDS:
        r = {x, y, w, n};
        break;
    case WIN_PB_DOWNWARDS:
        r = {x, y + h - n, w, n};
        break;
    default:
        // Leaves with the interior cleared and drawn unchanged.
        return WIN_ATTRIB_MASKED;
    }
    // A bar of no length is not passed on to the fill.
    if (r.width != 0 && r.height != 0) {
        const KtxStatus filled = wgl_DrawRectAreaWithBorder(
            ctx, {r.x, r.y}, {r.width, r.height}, WGL_BORDER_NONE, WGL_CORNERS_SQUARE,
            core.attributes & WIN_ATTR_PATTERN_MASK, WGL_NO_PATTERN, bar->pattern[0], bar->pattern[1], core.color2,
            {0, 0, 0, 0});
        if (ktx_IsFatal(filled)) {
            return filled;
        }
    }
    bar->drawn = bar->current;
    return KTX_SUCCESS;
}

} // namespace

KtxStatus wgl_DrawOnPB(Widget* widget, Widget* parent, Screen* screen)
{
    ProgBarControl* bar = barOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
        if (framed(bar)) {
            gr_SetGMode(ctx, GR_MODE_REPLACE);
            gr_SetColor(ctx, bar->borderColor);
            const KtxStatus outlined = gr_DrawBorder(ctx, x, y, bar->core.width, bar->core.height);
            if (ktx_IsFatal(outlined)) {
                return outlined;
            }
        }
        return drawBar(bar, ctx, x, y);
    });
}

KtxStatus wgl_DrawBarOnPB(Widget* widget, Widget* parent, Screen* screen)
{
    ProgBarControl* bar = barOf(widget);
    return wgl_DrawPrepared(widget, parent, screen,
                        [&](GrContext* ctx, int32_t x, int32_t y) { return drawBar(bar, ctx, x, y); });
}
