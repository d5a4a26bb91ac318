// Drawing of the choice list: the choices' strings in XOR mode and the
// highlight box of the current choice, moved without repainting the list.
#include "ui/win_choicelist.h"

#include "ui/wgl_screen.h"

namespace {

ChoiceListControl* listOf(const Widget* widget) { return static_cast<ChoiceListControl*>(widget->control); }

uint16_t mix(uint16_t a, uint16_t b) { return static_cast<uint16_t>(a ^ b); }

uint32_t layoutOf(const ChoiceListControl* list) { return list->core.attributes & WIN_CL_LAYOUT_MASK; }

int32_t frameOf(const ChoiceListControl* list)
{
    return (list->core.attributes & WIN_CL_FRAME_MASK) == WIN_CL_NO_FRAME ? 0 : 1;
}

bool outlined(const ChoiceListControl* list)
{
    return (list->core.attributes & WIN_CL_BOX_MASK) == WIN_CL_BOX_OUTLINE;
}

int32_t marginOf(const ChoiceListControl* list)
{
    return (list->core.attributes & WIN_CL_BOX_MASK) == WIN_CL_BOX_NO_MARGIN ? 0 : 1;
}

// Highlight box and text pen of a choice in the row and column layouts.
struct Place {
    WglRect box;
    GrPoint pen;
};

Place placeOf(const ChoiceListControl* list, int32_t choice, int32_t x, int32_t y)
{
    const int32_t f = frameOf(list), m = marginOf(list);
    const int32_t w = list->width, h = list->height, s = list->spacing;
    const int32_t top = list->topExtension, bottom = list->bottomOffset;
    if (layoutOf(list) == WIN_CL_ROW) {
        const int32_t boxX = x + f + choice * (w + s);
        return {{boxX, y + f + bottom, w + 2 * m, h + top - bottom}, {boxX + m, y + f}};
    }
    const int32_t rise = (h + s) * (list->count - choice - 1);
    return {{x + f, y + f + rise + bottom, w + 2 * m, h + 2 * m + top - bottom}, {x + f + m, y + f + m + rise}};
}

KtxStatus drawBox(GrContext* ctx, const ChoiceListControl* list, const WglRect& box)
{
    return outlined(list) ? gr_DrawBorder(ctx, box.x, box.y, box.width, box.height)
                          : gr_DrawRectangle(ctx, box.x, box.y, box.width, box.height);
}

// A choice's string at a pen position; a choice without a string prints nothing.
KtxStatus printChoice(GrContext* ctx, const ChoiceListControl* list, int32_t choice, GrPoint pen)
{
    const uint8_t* text = choice >= 0 && choice < list->count ? list->strings[choice] : nullptr;
    if (!text) {
        return KTX_SUCCESS;
    }
    gr_SetAbsPenPos(ctx, pen.x, pen.y);
    return gr_PrintLangString(ctx, text);
}

// The single layout: the current string in colour 2 over what is there.
KtxStatus printSingle(GrContext* ctx, const ChoiceListControl* list, int32_t x, int32_t y)
{
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, list->core.color2);
    gr_SetTranspAttr(ctx, 1, ctx->transparentColor);
    const KtxStatus printed = printChoice(ctx, list, list->current, {x + 1, y + 1});
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    return printed;
}

// The current choice's box in the highlight background, then its string
// printed in XOR mode (a colour of 0 would change nothing).
KtxStatus highlightCurrent(GrContext* ctx, const ChoiceListControl* list, const Place& at, uint16_t textColor)
{
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, list->colors.highlightBackground);
    const KtxStatus boxed = drawBox(ctx, list, at.box);
    if (ktx_IsFatal(boxed) || textColor == 0) {
        return boxed;
    }
    gr_SetGMode(ctx, GR_MODE_XOR);
    gr_SetColor(ctx, textColor);
    return printChoice(ctx, list, list->current, at.pen);
}

KtxStatus drawWhole(GrContext* ctx, ChoiceListControl* list, int32_t x, int32_t y)
{
    const ControlCore& core = list->core;
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetColor(ctx, core.color1);
    const KtxStatus filled = gr_DrawRectangle(ctx, x, y, core.width, core.height);
    if (ktx_IsFatal(filled)) {
        return filled;
    }
    if (frameOf(list)) {
        gr_SetColor(ctx, list->colors.frame);
        const KtxStatus framed = gr_DrawBorder(ctx, x, y, core.width, core.height);
        if (ktx_IsFatal(framed)) {
            return framed;
        }
    }
    if (layoutOf(list) == WIN_CL_SINGLE) {
        return printSingle(ctx, list, x, y);
    }
    const uint16_t highlighted = mix(list->colors.highlightText, list->colors.highlightBackground);
    gr_SetColor(ctx, list->colors.highlightBackground);
    const KtxStatus boxed = drawBox(ctx, list, placeOf(list, list->current, x, y).box);
    if (ktx_IsFatal(boxed)) {
        return boxed;
    }
    gr_SetGMode(ctx, GR_MODE_XOR);
    for (int32_t i = 0; i < list->count; ++i) {
        gr_SetColor(ctx, i == list->current ? highlighted : mix(core.color1, core.color2));
        const KtxStatus printed = printChoice(ctx, list, i, placeOf(list, i, x, y).pen);
        if (ktx_IsFatal(printed)) {
            return printed;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus moveBetween(GrContext* ctx, ChoiceListControl* list, int32_t x, int32_t y)
{
    const ControlCore& core = list->core;
    const uint16_t c1 = core.color1, c2 = core.color2, hb = list->colors.highlightBackground, ht = list->colors.highlightText;
    if (layoutOf(list) == WIN_CL_SINGLE) {
        gr_SetGMode(ctx, GR_MODE_REPLACE);
        gr_SetColor(ctx, c1);
        const KtxStatus cleared = gr_DrawRectangle(ctx, x + 1, y + 1, core.width - 2, core.height - 2);
        return ktx_IsFatal(cleared) ? cleared : printSingle(ctx, list, x, y);
    }
    gr_SetTranspAttr(ctx, layoutOf(list) == WIN_CL_COLUMN ? 1 : 0, ctx->transparentColor);
    // The drawn choice's box removed, and its string back in colour 2.
    const Place old = placeOf(list, list->drawn, x, y);
    gr_SetGMode(ctx, GR_MODE_XOR);
    gr_SetColor(ctx, mix(c1, hb));
    KtxStatus result = drawBox(ctx, list, old.box);
    const uint16_t back = mix(mix(c1, hb), ht);
    if (!ktx_IsFatal(result) && c2 != back) {
        gr_SetColor(ctx, mix(back, c2));
        result = printChoice(ctx, list, list->drawn, old.pen);
    }
    // An outline leaves the string under it in colour 2: it is printed in
    // the colour that gives the highlighted string of the full drawing.
    if (!ktx_IsFatal(result)) {
        const uint16_t color = outlined(list) ? mix(mix(c1, c2), mix(ht, hb)) : mix(ht, hb);
        result = highlightCurrent(ctx, list, placeOf(list, list->current, x, y), color);
    }
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    return result;
}

// Refuses the unknown layout, then runs a drawing step in the list's state;
// a drawing that succeeds leaves the current choice highlighted.
template <typename Draw>
KtxStatus drawList(Widget* widget, Widget* parent, Screen* screen, Draw draw)
{
    ChoiceListControl* list = listOf(widget);
    if (layoutOf(list) == 0) {
        return WIN_ERR_FORMAT;
    }
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        const KtxStatus drawn = wgl_DrawWithListFont(ctx, list->font.font, [&] { return draw(ctx, list, x, y); });
        if (!ktx_IsFatal(drawn)) {
            list->drawn = list->current;
        }
        return drawn;
    });
}

} // namespace

KtxStatus wgl_DrawOnCL(Widget* widget, Widget* parent, Screen* screen)
{
    return drawList(widget, parent, screen, drawWhole);
}

KtxStatus wgl_MoveHighlightOnCL(Widget* widget, Widget* parent, Screen* screen)
{
    return drawList(widget, parent, screen, moveBetween);
}
