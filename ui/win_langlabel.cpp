// The language label: a string of the active language on a filled
// background, looked up again at every language change.
#include "ui/win_label.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"

// Shows one string of the active language and keeps it current. The event table sends each event
// to a handler; setting a code and changing the language both end in the same lookup, which
// replaces the string pointer kept in the control and then redraws. The drawing, reset and init
// work is shared with the text label, this class adding its kind and its own draw step.
constinit const WinEventTable LangLabelProcessEventTable =
    win_ControlEventTable(win_LLDraw, win_LLRefresh, win_LLResetAttrib, win_LLSetAttrib, win_TLSetColor,
                          {{WEV_SetLangCode, win_LLSetLangCode}, {WEV_LangChange, win_LLLangChange}});

KtxStatus win_ProcessEventOnLangLabel(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(LangLabelProcessEventTable, widget, code, input, output, screen);
}

namespace {

KtxStatus lookUpAndRedraw(Widget* widget, Screen* screen)
{
    LabelControl* label = static_cast<LabelControl*>(widget->control);
    // The lookup must come before the redraw, since the draw step is handed only the widget and
    // has to find the new string in its control.
    label->string = cl_GetLangString(label->code);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnLL);
}

} // namespace

KtxStatus win_LangLabelReset(Widget* widget, void* control) { return win_LabelReset(widget, control); }

KtxStatus win_LangLabelInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    return win_LabelInit(widget, parent, control, init, WK_LANG_LABEL);
}

KtxStatus wgl_DrawOnLL(Widget* widget, Widget* parent, Screen* screen)
{
    return wgl_DrawLabel(widget, parent, screen, false);
}

KtxStatus win_LLDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnLL);
}

KtxStatus win_LLRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnLL);
}

KtxStatus win_LLResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_LABEL_DEFAULT_ATTRIB, wgl_DrawOnLL, screen);
}

KtxStatus win_LLSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnLL, screen);
}

KtxStatus win_LLSetLangCode(Widget* widget, void* input, void*, Screen* screen)
{
    // The code is stored first because the lookup reads it from the control; it also stays there
    // for later language changes, which bring no code of their own.
    static_cast<LabelControl*>(widget->control)->code = *static_cast<const int32_t*>(input);
    return lookUpAndRedraw(widget, screen);
}

KtxStatus win_LLLangChange(Widget* widget, void*, void*, Screen* screen) { return lookUpAndRedraw(widget, screen); }
