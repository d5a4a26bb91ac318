// The choice list's events: its creation, the current and the confirmed
// choice, and the keys that step through the choices cyclically.
#include "ui/win_choicelist.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"

// Routes each choice list event to a handler through a class table made of the shared control
// events plus the list's own. The list keeps three indexes: the current choice, the confirmed one
// to fall back on, and the one last highlighted on display. Stepping changes only the current
// choice, confirming copies it to the confirmed one, and aborting copies it back. Changes that
// show go through the core drivers, which decide from the widget's state whether and where to
// draw. Init has to run first, since every handler reads the control record it links to the
// widget.
constinit const WinEventTable ChoiceListProcessEventTable =
    win_ControlEventTable(win_CLDraw, win_CLRefresh, win_CLResetAttrib, win_CLSetAttrib, win_CLSetColor,
                          {
                              {WEV_GetElement, win_CLGetElement},
                              {WEV_KbdAbort, win_CLKbdAbort},
                              {WEV_KbdConfirm, win_CLKbdConfirm},
                              {WEV_KbdDown, win_CLKbdNext},
                              {WEV_KbdLeft, win_CLKbdPrevious},
                              {WEV_KbdRight, win_CLKbdNext},
                              {WEV_KbdSelect, win_CLKbdSelect},
                              {WEV_KbdUp, win_CLKbdPrevious},
                              {WEV_LangChange, win_CLLangChange},
                              {WEV_SetElement, win_CLSetElement},
                              {WEV_SetOffset, win_CLSetOffset},
                          });

KtxStatus win_ProcessEventOnChoiceList(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(ChoiceListProcessEventTable, widget, code, input, output, screen);
}

namespace {

// The cast is unchecked, so the widget must already have been linked to a ChoiceListControl by
// win_ChoiceListReset.
ChoiceListControl* listOf(const Widget* widget) { return static_cast<ChoiceListControl*>(widget->control); }

void answer(void* output, int32_t code, int32_t value)
{
    // The answer is optional: with a null output the choice still changes and only the report is
    // dropped.
    if (output) {
        *static_cast<KeyAnswer*>(output) = {code, value, nullptr};
    }
}

// Goes through the update driver, so a list that is alone or in a window but not yet drawn,
// without a context, draws nothing and still reports success.
KtxStatus moveHighlight(Widget* widget, Screen* screen)
{
    return win_UpdRefreshNoData(widget, screen, wgl_MoveHighlightOnCL);
}

// The choice delta steps away, wrapping at both ends; false with fewer than
// two choices.
bool stepChoice(ChoiceListControl* list, int32_t delta)
{
    if (list->count < 2) {
        return false;
    }
    // Adding count keeps the sum from going negative, because % keeps the sign in C++. With 4
    // choices, stepping back from 0 gives (0 - 1 + 4) % 4 = 3, and stepping on from 3 gives 8 % 4
    // = 0.
    list->current = (list->current + delta + list->count) % list->count;
    return true;
}

// The current choice changes before the drawing, so a failed drawing does not undo the step.
KtxStatus stepAndMove(Widget* widget, Screen* screen, int32_t delta)
{
    return stepChoice(listOf(widget), delta) ? moveHighlight(widget, screen) : WIN_ERR_STATE;
}

} // namespace

// Leaves count, codes and strings alone; win_ChoiceListInit fills them in.
KtxStatus win_ChoiceListReset(Widget* widget, void* control)
{
    ChoiceListControl* list = static_cast<ChoiceListControl*>(control);
    widget->kind = WK_CHOICE_LIST;
    widget->control = control;
    widget->next = nullptr;
    list->current = list->confirmed = list->drawn = 0;
    list->colors = {0xFFFF, 0xFFFF, 0};
    list->topExtension = list->bottomOffset = 0;
    return win_ControlCoreReset(&list->core);
}

KtxStatus win_ChoiceListInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const ChoiceListInit* from = static_cast<const ChoiceListInit*>(init);
    // Must come first: it sets widget->control, which listOf reads next, and the WST_ALONE state
    // that win_AttachToParent requires.
    win_ChoiceListReset(widget, control);
    ChoiceListControl* list = listOf(widget);
    const KtxStatus core = win_ControlCoreInit(&list->core, WK_CHOICE_LIST, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    // Checked before the codes are read, as both arrays hold 10 entries. A count of 0 passes. On
    // refusal the widget is already reset but not attached.
    if (from->count < 0 || from->count > WIN_CL_CHOICES) {
        return WIN_ERR_RANGE;
    }
    list->font = from->font;
    list->carried = static_cast<uint8_t>(from->carried);
    list->count = from->count;
    list->width = from->width;
    list->height = from->height;
    list->spacing = from->spacing;
    // Runs over all 10 slots so that unused ones hold no leftovers: with count 3, slots 3 to 9 get
    // code 0 and a null string without a lookup.
    for (int32_t i = 0; i < WIN_CL_CHOICES; ++i) {
        list->codes[i] = i < list->count ? from->codes[i] : 0;
        list->strings[i] = i < list->count ? cl_GetLangString(list->codes[i]) : nullptr;
    }
    list->colors = from->colors;
    return win_AttachToParent(widget, parent, &list->core);
}

KtxStatus win_CLDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnCL);
}

KtxStatus win_CLRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnCL);
}

KtxStatus win_CLResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    // The default lies wholly inside the choice list mask 0x3303003C, so no bit is dropped. It
    // selects a row (0x10000), no frame (4) and a filled box.
    return win_GenCtrlSetAttrib(widget, WIN_CL_DEFAULT_ATTRIB, wgl_DrawOnCL, screen);
}

KtxStatus win_CLSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnCL, screen);
}

KtxStatus win_CLSetColor(Widget* widget, void* input, void*, Screen*)
{
    ChoiceListControl* list = listOf(widget);
    return win_SetListColor(&list->core, &list->colors, static_cast<const WinColorInput*>(input));
}

KtxStatus win_CLSetOffset(Widget* widget, void* input, void*, Screen* screen)
{
    const ChoiceListOffset* offset = static_cast<const ChoiceListOffset*>(input);
    ChoiceListControl* list = listOf(widget);
    list->topExtension = offset->topExtension;
    list->bottomOffset = offset->bottomOffset;
    // The whole list is drawn again, since the highlight box itself changes shape and not just its
    // place.
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnCL);
}

KtxStatus win_CLGetElement(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<int32_t*>(output) = listOf(widget)->current;
    return KTX_SUCCESS;
}

KtxStatus win_CLSetElement(Widget* widget, void* input, void*, Screen* screen)
{
    const int32_t choice = *static_cast<const int32_t*>(input);
    ChoiceListControl* list = listOf(widget);
    // With an empty list every index is refused, as 0 >= 0 holds.
    if (choice < 0 || choice >= list->count) {
        return WIN_ERR_RANGE;
    }
    // Setting both makes this the choice a later abort returns to.
    list->current = list->confirmed = choice;
    return moveHighlight(widget, screen);
}

KtxStatus win_CLLangChange(Widget* widget, void*, void*, Screen* screen)
{
    ChoiceListControl* list = listOf(widget);
    for (int32_t i = 0; i < list->count; ++i) {
        // The codes are kept in the control for this: the strings are looked up again without the
        // init record.
        list->strings[i] = cl_GetLangString(list->codes[i]);
    }
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnCL);
}

KtxStatus win_CLKbdPrevious(Widget* widget, void*, void*, Screen* screen) { return stepAndMove(widget, screen, -1); }

KtxStatus win_CLKbdNext(Widget* widget, void*, void*, Screen* screen) { return stepAndMove(widget, screen, 1); }

KtxStatus win_CLKbdSelect(Widget* widget, void*, void* output, Screen*)
{
    ChoiceListControl* list = listOf(widget);
    // Steps forward like the next key but answers with the new index instead of moving the
    // highlight here. With fewer than two choices the output stays unwritten.
    if (!stepChoice(list, 1)) {
        return WIN_ERR_STATE;
    }
    answer(output, WIN_ANSWER_CHANGED, list->current);
    return KTX_SUCCESS;
}

KtxStatus win_CLKbdConfirm(Widget* widget, void*, void* output, Screen*)
{
    ChoiceListControl* list = listOf(widget);
    list->confirmed = list->current;
    answer(output, WIN_ANSWER_CONFIRMED, list->current);
    return KTX_SUCCESS;
}

KtxStatus win_CLKbdAbort(Widget* widget, void*, void* output, Screen* screen)
{
    ChoiceListControl* list = listOf(widget);
    // Restored before the answer and the drawing, so both use the confirmed choice. With 2
    // confirmed and 5 current, the answer carries 2 and the highlight goes back to 2.
    list->current = list->confirmed;
    answer(output, WIN_ANSWER_ABORTED, list->current);
    return moveHighlight(widget, screen);
}
