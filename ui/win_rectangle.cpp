// The rectangle widget: a filled box with a border.
#include "ui/win_simple.h"

#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_internal.h"
#include "ui/win_window.h"

// Draws a filled box with a border and answers its events. win_RectangleInit resets the control,
// fills it from the init record and then attaches the widget to its parent; from then on the table
// below routes events to the handlers. Those that paint pass wgl_DrawOnRT to the shared control
// routines; it obtains a drawing context, calls wgl_DrawRectangle and then refreshes or marks the
// screen. A colour change just stores its value, so it shows at the next drawing.
constinit const WinEventTable RectangleProcessEventTable =
    win_ControlEventTable(win_RectDraw, win_RectRefresh, win_RectResetAttrib, win_RectSetAttrib, win_RectSetColor,
                          {{WEV_SetDimension, win_RectSetDimension}});

KtxStatus win_ProcessEventOnRectangle(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(RectangleProcessEventTable, widget, code, input, output, screen);
}

namespace {

// The cast is unchecked: the widget must be a rectangle whose control win_RectangleReset has
// already bound.
RectangleControl* rectangleOf(const Widget* widget) { return static_cast<RectangleControl*>(widget->control); }

} // namespace

KtxStatus win_RectangleReset(Widget* widget, void* control)
{
    RectangleControl* rect = static_cast<RectangleControl*>(control);
    // win_RectangleInit goes on through rectangleOf(widget), which reads this pointer, so the
    // binding belongs in the reset.
    widget->control = control;
    win_ControlCoreReset(&rect->core);
    rect->borderPattern = 0;
    rect->fillPatternType = 0;
    rect->fillPattern = WGL_NO_PATTERN;
    rect->borderBytes[0] = rect->borderBytes[1] = 1;
    rect->fillBytes[0] = rect->fillBytes[1] = 1;
    rect->border4 = 0;
    rect->border3 = 0;
    rect->border2 = 0xFFFF;
    rect->border1 = 0xFFFF;
    return KTX_SUCCESS;
}

KtxStatus win_RectangleInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const RectangleInit* from = static_cast<const RectangleInit*>(init);
    widget->kind = WK_RECTANGLE;
    win_RectangleReset(widget, control);
    RectangleControl* rect = rectangleOf(widget);
    const KtxStatus core = win_ControlCoreInit(&rect->core, WK_RECTANGLE, &from->head);
    // On a fatal status the widget keeps its reset values and is not attached; a milder status is
    // dropped in favour of the one from win_AttachToParent.
    if (ktx_IsFatal(core)) {
        return core;
    }
    rect->borderPattern = from->borderPattern;
    rect->borderBytes[0] = from->borderBytes[0];
    rect->borderBytes[1] = from->borderBytes[1];
    rect->fillPatternType = from->fillPatternType;
    rect->fillPattern = from->fillPattern;
    rect->fillBytes[0] = from->fillBytes[0];
    rect->fillBytes[1] = from->fillBytes[1];
    rect->border4 = from->border4;
    rect->border3 = from->border3;
    rect->border2 = from->border2;
    rect->border1 = from->border1;
    return win_AttachToParent(widget, parent, &rect->core);
}

KtxStatus wgl_DrawRectangle(const RectangleControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                            int32_t height)
{
    // Flag 0 keeps a transparency left on by earlier drawing out of this one; the colour handed in
    // is the context's own, so just the flag can change.
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    const uint32_t attributes = control->core.attributes;
    // The masked bits are passed in place, not shifted down: the default 0x01000400 gives border
    // style 0 and corner value 0x400.
    return wgl_DrawRectAreaWithBorder(
        ctx, {x, y}, {width, height}, static_cast<int32_t>(attributes & WGL_BORDER_STYLE_MASK),
        static_cast<int32_t>(attributes & WGL_CORNER_MASK), attributes & WIN_ATTR_PATTERN_MASK, control->borderPattern,
        control->fillPatternType, control->fillPattern, control->core.color2,
        {control->border1, control->border2, control->border3, control->border4});
}

KtxStatus wgl_DrawOnRT(Widget* widget, Widget* parent, Screen* screen)
{
    // Zeroed so that drawing is null unless wgl_UpdateAndRefreshPrep supplies a context; without
    // one there is nothing to paint, which counts as success.
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    const KtxStatus drawn =
        wgl_DrawRectangle(rectangleOf(widget), prep.drawing, prep.originX, prep.originY, prep.copyWidth, prep.copyHeight);
    const KtxStatus refreshed = wgl_RefreshOrMark(widget, &prep, screen);
    // The refresh runs even after a failed drawing, but a fatal drawing status wins over the
    // refresh result.
    return ktx_IsFatal(drawn) ? drawn : refreshed;
}

KtxStatus win_RectDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnRT);
}

KtxStatus win_RectRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnRT);
}

KtxStatus win_RectResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    // Goes back to the constant default, not to the attributes the widget was created with.
    return win_GenCtrlSetAttrib(widget, WIN_RECT_DEFAULT_ATTRIB, wgl_DrawOnRT, screen);
}

KtxStatus win_RectSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnRT, screen);
}

KtxStatus win_RectSetColor(Widget* widget, void* input, void*, Screen*)
{
    const WinColorInput* color = static_cast<const WinColorInput*>(input);
    RectangleControl* rect = rectangleOf(widget);
    uint16_t* slot = nullptr;
    // Slots 3 to 6 are borders 1 to 4, so slot 4 writes border2. Slot 2 has no colour here and,
    // like any other number, is refused before anything is written.
    switch (color->slot) {
    case 0:
        slot = &rect->core.color1;
        break;
    case 1:
        slot = &rect->core.color2;
        break;
    case 3:
        slot = &rect->border1;
        break;
    case 4:
        slot = &rect->border2;
        break;
    case 5:
        slot = &rect->border3;
        break;
    case 6:
        slot = &rect->border4;
        break;
    default:
        return WIN_ERR_COLOR_SLOT;
    }
    *slot = color->color;
    return KTX_SUCCESS;
}

KtxStatus win_RectSetDimension(Widget* widget, void* input, void*, Screen* screen)
{
    const WinDimension* size = static_cast<const WinDimension*>(input);
    // Works on the shared core alone, which lets another kind of widget use this handler too.
    ControlCore* core = win_CoreOf(widget);
    Widget* window = core->window;
    if (!window) {
        return WIN_ERR_STATE;
    }
    const WindowControl* frame = win_WindowControlOf(window);
    // Equal is already too large: in a window 100 wide, 99 passes and 100 gives WIN_TOO_LARGE.
    if (size->width >= frame->width || size->height >= frame->height) {
        return WIN_TOO_LARGE;
    }
    if (size->width == core->width && size->height == core->height) {
        return KTX_SUCCESS;
    }
    // Stored before the redraw, which has to see the new size.
    core->width = size->width;
    core->height = size->height;
    // A shrinking box uncovers what lay under it, so redrawing this widget alone would not do. The
    // refresh that follows is the window's, with wgl_DrawOnW as its callback.
    win_RedrawWindowChildren(window, nullptr, nullptr);
    return win_RefreshObject(window, screen, wgl_RefreshOnWidget, wgl_DrawOnW);
}
