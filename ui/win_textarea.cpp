// The text area's events: colours, font, cursor, raster mode and
// transparency of the strings printed into it, and its clearing.
#include "ui/win_textarea.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"

#include <cstring>

// Keeps the settings under which strings are printed into a box, and hands printing and clearing
// to the wgl_ callbacks. The setters for colours, font, cursor, raster mode, transparency and
// filling store into the TextAreaControl without drawing, so they have to come before the string
// they are meant for. Print and clear go through the win_UpdRefresh routines, which take the
// callback and, where there is one, the event's input. win_TextAreaInit must have bound the
// control before these events arrive.
constinit const WinEventTable TextAreaProcessEventTable =
    win_ControlEventTable(win_TADraw, win_TARefresh, win_TAResetAttrib, win_TASetAttrib, win_TASetColor,
                          {
                              {WEV_ClearAll, win_TAClearAll},
                              {WEV_ClearArea, win_TAClearArea},
                              {WEV_PrintString, win_TAPrintString},
                              {WEV_SetCurPos, win_TASetCurPos},
                              {WEV_SetFilling, win_TASetFilling},
                              {WEV_SetFont, win_TASetFont},
                              {WEV_SetGMode, win_TASetGMode},
                              {WEV_SetTransparency, win_TASetTransparency},
                          });

KtxStatus win_ProcessEventOnTextArea(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(TextAreaProcessEventTable, widget, code, input, output, screen);
}

namespace {

// The kind is not checked; the widget's control must be a TextAreaControl.
TextAreaControl* areaOf(const Widget* widget) { return static_cast<TextAreaControl*>(widget->control); }

} // namespace

KtxStatus win_TextAreaReset(Widget* widget, void* control)
{
    TextAreaControl* area = static_cast<TextAreaControl*>(control);
    widget->control = control;
    // Unlinks the widget from what follows it: a reset while it is still in a list would cut off
    // the widgets behind it.
    widget->next = nullptr;
    area->curX = area->curY = 0;
    area->font = FontSpec{0, 1, 1, {0, 0}, 0};
    area->rasterMode = GR_MODE_REPLACE;
    area->transparency = 0;
    area->transparentColor = 0;
    area->border4 = area->border3 = 0;
    area->border2 = area->border1 = 0xFFFF;
    area->clearColor = 0;
    area->textColor = 0xFFFF;
    return win_ControlCoreReset(&area->core);
}

KtxStatus win_TextAreaInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const TextAreaInit* from = static_cast<const TextAreaInit*>(init);
    widget->kind = WK_TEXT_AREA;
    // Binds the control that areaOf reads on the next line. Cursor, font, raster mode and
    // transparency are not copied from the init record, so they keep their reset values until an
    // event sets them.
    win_TextAreaReset(widget, control);
    TextAreaControl* area = areaOf(widget);
    const KtxStatus core = win_ControlCoreInit(&area->core, WK_TEXT_AREA, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    area->border4 = from->border4;
    area->border3 = from->border3;
    area->border2 = from->border2;
    area->border1 = from->border1;
    area->clearColor = from->clearColor;
    // The record has the drawing area's layout, so its drawing colour serves as the text colour.
    area->textColor = from->drawingColor;
    return win_AttachToParent(widget, parent, &area->core);
}

KtxStatus win_TADraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnTA);
}

KtxStatus win_TARefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnTA);
}

KtxStatus win_TAResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    // Bits 2-5 of the default 0x01000001 are 0, so a border style set earlier is cleared.
    return win_GenCtrlSetAttrib(widget, WIN_TA_DEFAULT_ATTRIB, wgl_DrawOnTA, screen);
}

KtxStatus win_TASetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnTA, screen);
}

KtxStatus win_TASetColor(Widget* widget, void* input, void*, Screen*)
{
    TextAreaControl* a = areaOf(widget);
    // The order counts: core, borders 1 to 4, clear colour, text colour. Two swapped colour
    // pointers would still compile and colour the wrong part.
    return win_SetAreaColor({&a->core, &a->border1, &a->border2, &a->border3, &a->border4, &a->clearColor,
                             &a->textColor},
                            static_cast<const WinColorInput*>(input));
}

KtxStatus win_TASetFont(Widget* widget, void* input, void*, Screen*)
{
    // Copied by value, so the caller's record may go away after the event.
    areaOf(widget)->font = *static_cast<const FontSpec*>(input);
    return KTX_SUCCESS;
}

KtxStatus win_TASetCurPos(Widget* widget, void* input, void*, Screen*)
{
    const WinPosition* at = static_cast<const WinPosition*>(input);
    // Stored as given, without a range check against the size of the area.
    areaOf(widget)->curX = at->x;
    areaOf(widget)->curY = at->y;
    return KTX_SUCCESS;
}

KtxStatus win_TASetGMode(Widget* widget, void* input, void*, Screen*)
{
    // The event carries 32 bits and the low 8 are kept: 0x101 is stored as 1.
    areaOf(widget)->rasterMode = static_cast<uint8_t>(*static_cast<const int32_t*>(input) & 0xFF);
    return KTX_SUCCESS;
}

KtxStatus win_TASetTransparency(Widget* widget, void* input, void*, Screen*)
{
    const WinTransparency* transparency = static_cast<const WinTransparency*>(input);
    areaOf(widget)->transparency = transparency->flag;
    areaOf(widget)->transparentColor = transparency->color;
    return KTX_SUCCESS;
}

KtxStatus win_TASetFilling(Widget* widget, void* input, void*, Screen*)
{
    // Copies four bytes, so input must point to at least that many.
    std::memcpy(areaOf(widget)->filling, input, sizeof areaOf(widget)->filling);
    return KTX_SUCCESS;
}

KtxStatus win_TAPrintString(Widget* widget, void* input, void*, Screen* screen)
{
    // The string is not kept in the control, so wgl_DrawOnTA has no text to print again at a later
    // draw.
    return win_UpdRefreshWithData(widget, screen, wgl_PrintStringOnTA, input);
}

KtxStatus win_TAClearAll(Widget* widget, void*, void*, Screen* screen)
{
    return win_UpdRefreshNoData(widget, screen, wgl_ClearAllOnTA);
}

KtxStatus win_TAClearArea(Widget* widget, void* input, void*, Screen* screen)
{
    // Unlike the clearing of the whole area, this needs the input, which goes to the callback
    // unread.
    return win_UpdRefreshWithData(widget, screen, wgl_ClearAreaOnTA, input);
}
