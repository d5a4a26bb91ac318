// The line widget: a single, double horizontal or double vertical rule.
#include "ui/win_simple.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"

// Draws a rule as one or two lines inside the widget's area. Init copies the settings and fixes
// the thickness of the double forms; draw, refresh and attribute events then go through
// wgl_DrawOnLN, which prepares the drawing context, has wgl_DrawLine draw into it and refreshes
// the screen. The form bits of the attributes decide which lines are drawn, and the two core
// colours supply their shades.
constinit const WinEventTable LineProcessEventTable =
    win_ControlEventTable(win_LineDraw, win_LineRefresh, win_LineResetAttrib, win_LineSetAttrib, win_LineSetColor, {});

KtxStatus win_ProcessEventOnLine(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(LineProcessEventTable, widget, code, input, output, screen);
}

namespace {

// The double forms are two pixels across.
constexpr int32_t kDoubleWidth = 2;

LineControl* lineOf(const Widget* widget) { return static_cast<LineControl*>(widget->control); }

struct Rule {
    int32_t x;
    int32_t y;
    uint16_t color;
    int32_t dx;
    int32_t dy;
};

KtxStatus drawRules(GrContext* ctx, const Rule* rules, int count)
{
    for (int i = 0; i < count; ++i) {
        const Rule& r = rules[i];
        // Both calls run while the list is being built, left to right, so the colour is set even
        // when the pen position failed. The loop only picks out the first fatal result, before a
        // line is drawn with it.
        for (KtxStatus step : {gr_SetAbsPenPos(ctx, r.x, r.y), gr_SetColor(ctx, r.color)}) {
            if (ktx_IsFatal(step)) {
                return step;
            }
        }
        const KtxStatus drawn = gr_DrawRelLine(ctx, r.dx, r.dy);
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus win_LineReset(Widget* widget, void* control)
{
    LineControl* line = static_cast<LineControl*>(control);
    widget->control = control;
    win_ControlCoreReset(&line->core);
    line->pattern[0] = 0;
    line->pattern[1] = 0;
    line->pattern[2] = 0;
    return KTX_SUCCESS;
}

KtxStatus win_LineInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const LineInit* from = static_cast<const LineInit*>(init);
    widget->kind = WK_LINE;
    // Reset stores the control pointer in the widget, which lineOf needs on the next line.
    win_LineReset(widget, control);
    LineControl* line = lineOf(widget);
    // A non-fatal status from the core is kept and becomes the result of the whole init, unless
    // attaching fails fatally.
    const KtxStatus core = win_ControlCoreInit(&line->core, WK_LINE, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    line->pattern[0] = from->pattern[0];
    line->pattern[1] = from->pattern[1];
    line->pattern[2] = from->pattern[2];
    const uint32_t form = line->core.attributes & WIN_LINE_FORM_MASK;
    // The thickness given in the init data is overridden for the double forms: a double horizontal
    // rule given height 10 gets height 2, which matches the rows y and y + 1 that wgl_DrawLine
    // fills. This has to happen before the control is attached.
    if (form == WIN_LINE_DOUBLE_HORIZONTAL) {
        line->core.height = kDoubleWidth;
    } else if (form == WIN_LINE_DOUBLE_VERTICAL) {
        line->core.width = kDoubleWidth;
    }
    const KtxStatus attached = win_AttachToParent(widget, parent, &line->core);
    return ktx_IsFatal(attached) ? attached : core;
}

KtxStatus wgl_DrawLine(const LineControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                       int32_t height)
{
    const bool patterned = (control->core.attributes & WIN_ATTR_PATTERN_MASK) == WIN_ATTR_USE_PATTERN;
    const uint8_t savedType = ctx->patternType, savedIndex = ctx->patternIndex;
    if (patterned) {
        gr_SetPatternType(ctx, 0);
        gr_SetPatternIndex(ctx, control->pattern[0]);
        gr_SetPatternStatus(ctx, 1);
    }
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    const uint16_t c1 = control->core.color1, c2 = control->core.color2;
    KtxStatus drawn = KTX_SUCCESS;
    switch (control->core.attributes & WIN_LINE_FORM_MASK) {
    case WIN_LINE_SINGLE: {
        // Width and height serve as the displacement of the pen, so a width of 40 with a height of
        // 0 gives a horizontal rule 40 long.
        const Rule rules[] = {{x, y, c2, width, height}};
        drawn = drawRules(ctx, rules, 1);
        break;
    }
    case WIN_LINE_DOUBLE_HORIZONTAL: {
        // Colour 2 lies at y and colour 1 at y + 1; the vertical form has them the other way
        // round, colour 1 at x and colour 2 at x + 1.
        const Rule rules[] = {{x, y, c2, width, 0}, {x, y + 1, c1, width, 0}};
        drawn = drawRules(ctx, rules, 2);
        break;
    }
    case WIN_LINE_DOUBLE_VERTICAL: {
        const Rule rules[] = {{x, y, c1, 0, height}, {x + 1, y, c2, 0, height}};
        drawn = drawRules(ctx, rules, 2);
        break;
    }
    // Other values of the form bits draw nothing and still count as success.
    default:
        break;
    }
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    if (patterned) {
        gr_SetPatternType(ctx, savedType);
        gr_SetPatternIndex(ctx, savedIndex);
        gr_SetPatternStatus(ctx, 0);
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_DrawOnLN(Widget* widget, Widget* parent, Screen* screen)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    // Without a drawing context there is nothing to draw on, and that is not an error.
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    const KtxStatus drawn =
        wgl_DrawLine(lineOf(widget), prep.drawing, prep.originX, prep.originY, prep.copyWidth, prep.copyHeight);
    // The refresh runs even after a failed draw, but a fatal draw result takes precedence over the
    // refresh result.
    const KtxStatus refreshed = wgl_RefreshOrMark(widget, &prep, screen);
    return ktx_IsFatal(drawn) ? drawn : refreshed;
}

KtxStatus win_LineDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnLN);
}

KtxStatus win_LineRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnLN);
}

KtxStatus win_LineResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_LINE_DEFAULT_ATTRIB, wgl_DrawOnLN, screen);
}

KtxStatus win_LineSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnLN, screen);
}

// Only the stored colours change; nothing is redrawn here.
KtxStatus win_LineSetColor(Widget* widget, void* input, void*, Screen*)
{
    return win_SetTwoColors(&lineOf(widget)->core, static_cast<const WinColorInput*>(input));
}
