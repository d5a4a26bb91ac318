// The bitmap widget: one image of an installed bitmap table.
#include "ui/win_simple.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"

// Handles the events of a widget that shows one image, and draws that image. Events are looked up
// in this table, whose handlers store new values in the control, ask for a draw, or do both.
// Drawing reads everything from the control, so a handler has to store its values before it asks
// for a draw. The drawing paths end in wgl_DrawOnBM, which prepares a context, paints through
// wgl_DrawBitmap and then refreshes or marks the widget.
constinit const WinEventTable GBitmapProcessEventTable =
    win_ControlEventTable(win_BitmDraw, win_BitmRefresh, win_BitmResetAttrib, win_BitmSetAttrib, win_BitmSetColor,
                          {{WEV_SetBitmap, win_BitmSetBitmap}, {WEV_SetTransparency, win_BitmSetTransp}});

KtxStatus win_ProcessEventOnGBitmap(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(GBitmapProcessEventTable, widget, code, input, output, screen);
}

namespace {

BitmapControl* bitmapOf(const Widget* widget) { return static_cast<BitmapControl*>(widget->control); }

} // namespace

KtxStatus win_BitmapReset(Widget* widget, void* control)
{
    BitmapControl* bitmap = static_cast<BitmapControl*>(control);
    // The widget must point at its control from here on, since bitmapOf only follows this pointer;
    // win_BitmapInit relies on it right after the reset.
    widget->control = control;
    win_ControlCoreReset(&bitmap->core);
    bitmap->transparency = 0;
    bitmap->transparentColor = 0;
    return KTX_SUCCESS;
}

KtxStatus win_BitmapInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const BitmapInit* from = static_cast<const BitmapInit*>(init);
    widget->kind = WK_GBITMAP;
    win_BitmapReset(widget, control);
    BitmapControl* bitmap = bitmapOf(widget);
    // A fatal result here ends the setup before the image is stored and before the widget is
    // attached to its parent.
    const KtxStatus core = win_ControlCoreInit(&bitmap->core, WK_GBITMAP, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    bitmap->table = from->table;
    bitmap->image = from->image;
    bitmap->bytes[0] = from->bytes[0];
    bitmap->bytes[1] = from->bytes[1];
    bitmap->transparency = from->transparency;
    bitmap->transparentColor = from->transparentColor;
    // Attaching comes last, so the parent receives a widget whose control is already filled in.
    return win_AttachToParent(widget, parent, &bitmap->core);
}

KtxStatus wgl_DrawBitmap(const BitmapControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                         int32_t height)
{
    // Only the value 1 means transparent; any other flag draws opaque and leaves the context's
    // transparent color as it was.
    const bool transparent = control->transparency == 1;
    gr_SetTranspAttr(ctx, transparent ? 1 : 0, transparent ? control->transparentColor : ctx->transparentColor);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetAbsPenPos(ctx, x, y);
    const KtxStatus printed = gr_PrintBitmapWithType(ctx, control->table, control->image);
    if (ktx_IsFatal(printed)) {
        return printed;
    }
    // The low two bits of the attributes choose the drawing mode, and the other bits are masked
    // off. Inversion XORs color2 over the finished image: with color2 0xFFFF a pixel 0x1234
    // becomes 0xEDCB, while color2 0 changes nothing. Replace mode must come back afterwards, or
    // later drawing would be XORed as well.
    if ((control->core.attributes & 0x3u) == WIN_BITMAP_INVERTED) {
        gr_SetColor(ctx, control->core.color2);
        gr_SetGMode(ctx, GR_MODE_XOR);
        gr_DrawRectangle(ctx, x, y, width, height);
        gr_SetGMode(ctx, GR_MODE_REPLACE);
    }
    if (transparent) {
        gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_DrawOnBM(Widget* widget, Widget* parent, Screen* screen)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    // The copy size matters only for the inversion rectangle; the image itself is printed from the
    // origin without being given a size.
    const KtxStatus drawn =
        wgl_DrawBitmap(bitmapOf(widget), prep.drawing, prep.originX, prep.originY, prep.copyWidth, prep.copyHeight);
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    return wgl_RefreshOrMark(widget, &prep, screen);
}

// A new image needs the same full draw as any other; nothing of the old one is reused.
KtxStatus wgl_SetBitmapOnBM(Widget* widget, Widget* parent, Screen* screen)
{
    return wgl_DrawOnBM(widget, parent, screen);
}

KtxStatus win_BitmDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnBM);
}

KtxStatus win_BitmRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnBM);
}

// Takes the same path as setting attributes, with the default value in place of the caller's.
KtxStatus win_BitmResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_BITMAP_DEFAULT_ATTRIB, wgl_DrawOnBM, screen);
}

KtxStatus win_BitmSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnBM, screen);
}

// Requests no draw. The new colors are read at the next one, where color2 shows only in inverted
// mode.
KtxStatus win_BitmSetColor(Widget* widget, void* input, void*, Screen*)
{
    return win_SetTwoColors(&bitmapOf(widget)->core, static_cast<const WinColorInput*>(input));
}

// The selection is copied into the control before the update, because the draw reads table and
// image from there. The two extra bytes are kept with them but take no part in the drawing.
KtxStatus win_BitmSetBitmap(Widget* widget, void* input, void*, Screen* screen)
{
    const WinBitmapSelection* selection = static_cast<const WinBitmapSelection*>(input);
    BitmapControl* bitmap = bitmapOf(widget);
    bitmap->table = selection->table;
    bitmap->image = selection->image;
    bitmap->bytes[0] = selection->bytes[0];
    bitmap->bytes[1] = selection->bytes[1];
    return win_UpdRefreshNoData(widget, screen, wgl_SetBitmapOnBM);
}

// Only stores the values; the image on screen keeps its look until the next draw.
KtxStatus win_BitmSetTransp(Widget* widget, void* input, void*, Screen*)
{
    const WinTransparency* transparency = static_cast<const WinTransparency*>(input);
    bitmapOf(widget)->transparency = transparency->flag;
    bitmapOf(widget)->transparentColor = transparency->color;
    return KTX_SUCCESS;
}
