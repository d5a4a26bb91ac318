// Drawing of the update field: texts printed in XOR mode over whatever lies
// behind them, so that printing a text twice removes it.
#include "ui/win_updfield.h"

#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"

#include <cstring>

namespace {

UpdFieldControl* fieldOf(const Widget* widget) { return static_cast<UpdFieldControl*>(widget->control); }

constexpr uint32_t kColorModeMask = 0x3u;
constexpr uint32_t kAlignmentMask = 0x300000u;

// One text at the field's place; a text that comes out at offset 0 takes
// the alternate font when there is one.
KtxStatus printText(GrContext* ctx, const UpdFieldControl* field, const char* text, int32_t x, int32_t y)
{
    const ControlCore& core = field->core;
    const uint32_t alignment = core.attributes & kAlignmentMask;
    const int32_t savedFont = ctx->fontIndex;
    const uint8_t savedMode = ctx->rasterMode;
    gr_SetFontType(ctx, field->font.font);
    int32_t offset = 0;
    KtxStatus result = wgl_ComputeXAlignOffset(ctx, text, core.width, WGL_TEXT_NUL, alignment, &offset);
    if (!ktx_IsFatal(result) && field->alternateFont >= 0 && offset == 0) {
        gr_SetFontType(ctx, field->alternateFont);
        result = wgl_ComputeXAlignOffset(ctx, text, core.width, WGL_TEXT_NUL, alignment, &offset);
    }
    if (!ktx_IsFatal(result)) {
        uint16_t background = core.color1, ink = core.color2;
        wgl_AdjColForFastCharPrint(&background, &ink, static_cast<int32_t>(core.attributes & kColorModeMask));
        gr_SetColor(ctx, ink);
        gr_SetGMode(ctx, GR_MODE_XOR);
        gr_SetAbsPenPos(ctx, x + offset, y);
        result = gr_PrintString(ctx, text);
    }
    gr_SetGMode(ctx, savedMode);
    gr_SetFontType(ctx, savedFont);
    return result;
}

// The text on screen printed again, which removes it, then the new one.
KtxStatus redrawText(UpdFieldControl* field, GrContext* ctx, int32_t x, int32_t y)
{
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    const KtxStatus erased = printText(ctx, field, field->drawn, x, y);
    if (ktx_IsFatal(erased)) {
        return erased;
    }
    const KtxStatus printed = printText(ctx, field, field->text, x, y);
    if (ktx_IsFatal(printed)) {
        return printed;
    }
    std::memcpy(field->drawn, field->text, sizeof field->drawn);
    return KTX_SUCCESS;
}

} // namespace

KtxStatus wgl_DrawOnUF(Widget* widget, Widget* parent, Screen* screen)
{
    UpdFieldControl* field = fieldOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        field->drawn[0] = '\0';
        return redrawText(field, ctx, x, y);
    });
}

KtxStatus wgl_UpdateOnUF(Widget* widget, Widget* parent, Screen* screen)
{
    UpdFieldControl* field = fieldOf(widget);
    return wgl_DrawPrepared(widget, parent, screen,
                            [&](GrContext* ctx, int32_t x, int32_t y) { return redrawText(field, ctx, x, y); });
}
