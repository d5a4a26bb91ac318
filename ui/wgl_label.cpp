// What the text and language labels share: their record, its creation and
// the drawing of the text on its background.
#include "ui/win_label.h"

#include "ui/cl_lang.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"

namespace {

// Sets up a label record and draws it. win_LabelInit resets the record, fills its core, looks up
// the string once and attaches the widget to its parent; wgl_DrawLabel later prints the stored
// string into the context that the preparation picked, then refreshes the screen or marks the
// widget for it.
LabelControl* labelOf(const Widget* widget) { return static_cast<LabelControl*>(widget->control); }

constexpr uint32_t kColorModeMask = 0x3u;
constexpr uint32_t kAlignmentMask = 0x300000u;

} // namespace

KtxStatus win_LabelReset(Widget* widget, void* control)
{
    LabelControl* label = static_cast<LabelControl*>(control);
    widget->control = control;
    widget->next = nullptr;
    label->font = FontSpec{0, 1, 1, {0, 0}, 0};
    label->code = 0;
    label->string = nullptr;
    return win_ControlCoreReset(&label->core);
}

KtxStatus win_LabelInit(Widget* widget, Widget* parent, void* control, const void* init, int32_t kind)
{
    const LabelInit* from = static_cast<const LabelInit*>(init);
    widget->kind = kind;
    // Comes first because labelOf reads the control pointer set in it.
    win_LabelReset(widget, control);
    LabelControl* label = labelOf(widget);
    // On a fatal status here font, code and string keep their reset values and the widget is not
    // attached.
    const KtxStatus core = win_ControlCoreInit(&label->core, kind, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    label->font = from->font;
    label->code = from->code;
    label->string = kind == WK_TEXT_LABEL ? cl_GetCodeString(from->code) : cl_GetLangString(from->code);
    return win_AttachToParent(widget, parent, &label->core);
}

KtxStatus wgl_DrawLabel(Widget* widget, Widget* parent, Screen* screen, bool refreshAfterFailure)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    // No context at all to draw in, which counts as success.
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    const LabelControl* label = labelOf(widget);
    const ControlCore& core = label->core;
    GrContext* ctx = prep.drawing;
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    // A code without a string shows the background alone.
    const KtxStatus drawn = wgl_PrintGenericString(
        ctx, label->string, {prep.originX, prep.originY}, {core.width, core.height}, label->font.font,
        static_cast<int32_t>(core.attributes & kColorModeMask), core.attributes & kAlignmentMask, 1, core.color1,
        core.color2, WGL_TEXT_LANG);
    // With refreshAfterFailure the refresh still runs after a fatal print, and the print's status
    // is the one returned.
    if (ktx_IsFatal(drawn) && !refreshAfterFailure) {
        return drawn;
    }
    const KtxStatus refreshed = wgl_RefreshOrMark(widget, &prep, screen);
    return ktx_IsFatal(drawn) ? drawn : refreshed;
}
