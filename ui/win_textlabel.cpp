// The text label: a string of the code table on a filled background.
#include "ui/win_label.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_internal.h"

constinit const WinEventTable TextLabelProcessEventTable =
    win_ControlEventTable(win_TLDraw, win_TLRefresh, win_TLResetAttrib, win_TLSetAttrib, win_TLSetColor,
                          {{WEV_SetTextCode, win_TLSetTextCode}});

KtxStatus win_ProcessEventOnTextLabel(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(TextLabelProcessEventTable, widget, code, input, output, screen);
}

KtxStatus win_TextLabelReset(Widget* widget, void* control) { return win_LabelReset(widget, control); }

KtxStatus win_TextLabelInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    return win_LabelInit(widget, parent, control, init, WK_TEXT_LABEL);
}

KtxStatus wgl_DrawOnTL(Widget* widget, Widget* parent, Screen* screen)
{
    return wgl_DrawLabel(widget, parent, screen, true);
}

KtxStatus win_TLDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnTL);
}

KtxStatus win_TLRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnTL);
}

KtxStatus win_TLResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_LABEL_DEFAULT_ATTRIB, wgl_DrawOnTL, screen);
}

KtxStatus win_TLSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnTL, screen);
}

KtxStatus win_TLSetColor(Widget* widget, void* input, void*, Screen*)
{
    return win_SetTwoColors(win_CoreOf(widget), static_cast<const WinColorInput*>(input));
}

KtxStatus win_TLSetTextCode(Widget* widget, void* input, void*, Screen* screen)
{
    LabelControl* label = static_cast<LabelControl*>(widget->control);
    label->code = *static_cast<const int32_t*>(input);
    label->string = cl_GetCodeString(label->code);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnTL);
}
