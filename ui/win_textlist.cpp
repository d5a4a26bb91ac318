// The text list's events: the current element moved by the arrow keys
// through the rows and columns, confirmed, aborted and set, the highlight
// switched on and off, and the strings taken again at a language change.
#include "ui/win_textlist.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_internal.h"

#include <algorithm>

constinit const WinEventTable TextListProcessEventTable =
    win_ControlEventTable(win_TXDraw, win_TXRefresh, win_TXResetAttrib, win_TXSetAttrib, win_TXSetColor,
                          {
                              {WEV_GetElement, win_TXGetElement},
                              {WEV_KbdAbort, win_TXKbdAbort},
                              {WEV_KbdConfirm, win_TXKbdConfirm},
                              {WEV_KbdDown, win_TXKbdDown},
                              {WEV_KbdLeft, win_TXKbdLeft},
                              {WEV_KbdRight, win_TXKbdRight},
                              {WEV_KbdUp, win_TXKbdUp},
                              {WEV_LangChange, win_TXLangChange},
                              {WEV_Select, win_TXSelect},
                              {WEV_SetElement, win_TXSetElement},
                          });

KtxStatus win_ProcessEventOnTextList(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(TextListProcessEventTable, widget, code, input, output, screen);
}

namespace {

TextListControl* listOf(const Widget* widget) { return static_cast<TextListControl*>(widget->control); }

void answer(void* output, int32_t code, int32_t element)
{
    if (output) {
        *static_cast<KeyAnswer*>(output) = {code, element, nullptr};
    }
}

void resolveStrings(TextListControl* list)
{
    for (int32_t e = 0; e < list->count; ++e) {
        list->strings[e] = list->types[e] == WIN_TX_STRING ? cl_GetLangString(list->codes[e]) : nullptr;
    }
}

enum class Axis { Rows, Columns };

// A key along an axis needs the list selected, two rows or columns on it,
// and an element to move to.
bool keyAccepted(const TextListControl* list, Axis axis)
{
    const int32_t along = axis == Axis::Rows ? list->rows : list->columns;
    return list->selected == 1 && along >= 2 && list->count > 0;
}

KtxStatus moveTo(Widget* widget, void* output, Screen* screen, int32_t element)
{
    TextListControl* list = listOf(widget);
    list->current = element;
    answer(output, WIN_ANSWER_CHANGED, element);
    return win_UpdRefreshNoData(widget, screen, wgl_MoveHighlightOnTX);
}

} // namespace

KtxStatus win_TextListReset(Widget* widget, void* control)
{
    TextListControl* list = static_cast<TextListControl*>(control);
    widget->control = control;
    widget->next = nullptr;
    *list = TextListControl{};
    list->selected = 1;
    list->font = FontSpec{0, 1, 1, {0, 0}, 0};
    list->frameColor = 0xFFFF;
    list->highlightBackground = 0xFFFF;
    list->highlightText = 0;
    return win_ControlCoreReset(&list->core);
}

KtxStatus win_TextListInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const TextListInit* from = static_cast<const TextListInit*>(init);
    widget->kind = WK_TEXT_LIST;
    win_TextListReset(widget, control);
    TextListControl* list = listOf(widget);
    const KtxStatus core = win_ControlCoreInit(&list->core, WK_TEXT_LIST, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    if (from->count < 0 || from->count > WIN_TX_ELEMENTS) {
        return WIN_ERR_RANGE;
    }
    list->font = from->font;
    std::copy(std::begin(from->pattern), std::end(from->pattern), list->pattern);
    list->count = from->count;
    list->rows = std::clamp(from->rows, 1, WIN_TX_ELEMENTS);
    list->columns = std::clamp(from->columns, 1, WIN_TX_ELEMENTS);
    list->stringWidth = from->stringWidth;
    list->stringHeight = from->stringHeight;
    list->bitmapWidth = from->bitmapWidth;
    list->bitmapHeight = from->bitmapHeight;
    list->bitmapType = from->bitmapType;
    for (int32_t e = 0; e < list->count; ++e) {
        list->codes[e] = from->codes[e];
        list->types[e] = from->types[e];
    }
    resolveStrings(list);
    list->frameColor = from->frameColor;
    list->highlightBackground = from->highlightBackground;
    list->highlightText = from->highlightText;
    return win_AttachToParent(widget, parent, &list->core);
}

KtxStatus win_TXDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnTX);
}

KtxStatus win_TXRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnTX);
}

KtxStatus win_TXResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_TX_DEFAULT_ATTRIB, wgl_DrawOnTX, screen);
}

KtxStatus win_TXSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnTX, screen);
}

KtxStatus win_TXSetColor(Widget* widget, void* input, void*, Screen*)
{
    const WinColorInput* color = static_cast<const WinColorInput*>(input);
    TextListControl* list = listOf(widget);
    switch (color->slot) {
    case WIN_TX_SLOT_FRAME:
        list->frameColor = color->color;
        return KTX_SUCCESS;
    case WIN_TX_SLOT_HIGHLIGHT:
        list->highlightBackground = color->color;
        return KTX_SUCCESS;
    case WIN_TX_SLOT_HIGHLIGHT_TEXT:
        list->highlightText = color->color;
        return KTX_SUCCESS;
    default:
        return win_SetTwoColors(&list->core, color);
    }
}

KtxStatus win_TXGetElement(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<int32_t*>(output) = listOf(widget)->current;
    return KTX_SUCCESS;
}

KtxStatus win_TXSetElement(Widget* widget, void* input, void*, Screen* screen)
{
    TextListControl* list = listOf(widget);
    const int32_t element = *static_cast<const int32_t*>(input);
    if (element < 0 || element >= list->count) {
        return WIN_ERR_RANGE;
    }
    list->confirmed = list->current = element;
    return win_UpdRefreshNoData(widget, screen, wgl_MoveHighlightOnTX);
}

KtxStatus win_TXSelect(Widget* widget, void* input, void*, Screen* screen)
{
    TextListControl* list = listOf(widget);
    const int32_t selected = *static_cast<const int32_t*>(input) == 1 ? 1 : 0;
    if (selected == list->selected) {
        return KTX_SUCCESS;
    }
    list->selected = selected;
    return win_UpdRefreshNoData(widget, screen, wgl_SelectOnTX);
}

KtxStatus win_TXLangChange(Widget* widget, void*, void*, Screen* screen)
{
    resolveStrings(listOf(widget));
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnTX);
}

KtxStatus win_TXKbdDown(Widget* widget, void*, void* output, Screen* screen)
{
    const TextListControl* list = listOf(widget);
    if (!keyAccepted(list, Axis::Rows)) {
        return WIN_ERR_STATE;
    }
    int32_t e = list->current + list->columns;
    if (e >= list->count) {
        e %= list->columns;
    }
    return moveTo(widget, output, screen, e);
}

// Past the top the element goes to the last row that has one in its column.
KtxStatus win_TXKbdUp(Widget* widget, void*, void* output, Screen* screen)
{
    const TextListControl* list = listOf(widget);
    if (!keyAccepted(list, Axis::Rows)) {
        return WIN_ERR_STATE;
    }
    int32_t e = list->current - list->columns;
    if (e < 0) {
        e += list->rows * list->columns;
        while (e >= list->count) {
            e -= list->columns;
        }
    }
    return moveTo(widget, output, screen, e);
}

KtxStatus win_TXKbdRight(Widget* widget, void*, void* output, Screen* screen)
{
    const TextListControl* list = listOf(widget);
    if (!keyAccepted(list, Axis::Columns)) {
        return WIN_ERR_STATE;
    }
    const int32_t e = list->current + 1;
    return moveTo(widget, output, screen, e >= list->count ? 0 : e);
}

KtxStatus win_TXKbdLeft(Widget* widget, void*, void* output, Screen* screen)
{
    const TextListControl* list = listOf(widget);
    if (!keyAccepted(list, Axis::Columns)) {
        return WIN_ERR_STATE;
    }
    return moveTo(widget, output, screen, list->current == 0 ? list->count - 1 : list->current - 1);
}

KtxStatus win_TXKbdConfirm(Widget* widget, void*, void* output, Screen*)
{
    TextListControl* list = listOf(widget);
    list->confirmed = list->current;
    answer(output, WIN_ANSWER_CONFIRMED, list->current);
    return KTX_SUCCESS;
}

KtxStatus win_TXKbdAbort(Widget* widget, void*, void* output, Screen* screen)
{
    TextListControl* list = listOf(widget);
    list->current = list->confirmed;
    answer(output, WIN_ANSWER_ABORTED, list->current);
    return win_UpdRefreshNoData(widget, screen, wgl_MoveHighlightOnTX);
}
