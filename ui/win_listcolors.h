// What the menu list and the choice list share: the colours of their frame
// and highlight, and the drawing state their steps run in.
#pragma once

#include "ui/win_dispatch.h"

// SetColor slots 2, 11 and 12 (slots 0 and 1 are the core's colours).
struct WinListColors {
    uint16_t frame;
    uint16_t highlightBackground;
    uint16_t highlightText;
};
static_assert(sizeof(WinListColors) == 6);

// SetColor of the two lists: 0 colour 1, 1 colour 2, 2 frame, 11 highlight
// background, 12 highlight text; WIN_ERR_COLOR_SLOT for any other slot.
KtxStatus win_SetListColor(ControlCore* core, WinListColors* colors, const WinColorInput* color);

// Runs a list's drawing step with its font and the transparency off, and
// gives the context back its font, raster mode and colour.
template <typename Draw>
KtxStatus wgl_DrawWithListFont(GrContext* ctx, int32_t font, Draw draw)
{
    const int32_t savedFont = ctx->fontIndex;
    const uint8_t savedMode = ctx->rasterMode;
    const uint16_t savedColor = ctx->color;
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    gr_SetFontType(ctx, font);
    const KtxStatus drawn = draw();
    gr_SetFontType(ctx, savedFont);
    gr_SetGMode(ctx, savedMode);
    gr_SetColor(ctx, savedColor);
    return drawn;
}
