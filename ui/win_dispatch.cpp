// Event dispatch from a frame to the class of its focused widget, the
// frame's focus command and its graphics-context ownership event.
#include "ui/win_dispatch.h"

#include "ui/cl_lang.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_choicelist.h"
#include "ui/win_label.h"
#include "ui/win_menulist.h"
#include "ui/win_progbar.h"
#include "ui/win_textarea.h"
#include "ui/win_textfield.h"
#include "ui/win_textlist.h"
#include "ui/win_updfield.h"
#include "ui/win_window.h"

// The class entry point of each widget kind.
constinit const WinClassEntry FunCallProcessEventTable[WIN_KIND_COUNT] = {
    win_ProcessEventOnSystem,       // System
    win_ProcessEventOnWindow,       // Window
    win_ProcessEventOnTextLabel,    // TextLabel
    win_ProcessEventOnLangLabel,    // LangLabel
    win_ProcessEventOnTextArea,     // TextArea
    win_ProcessEventOnDrawArea,     // DrawArea
    win_ProcessEventOnChartArea,    // ChartArea
    win_ProcessEventOnTextList,     // TextList
    win_ProcessEventOnGBitmap,      // GBitmap
    win_ProcessEventOnLine,         // Line
    win_ProcessEventOnRectangle,    // Rectangle
    win_ProcessEventOnUpdField,     // UpdField
    win_ProcessEventOnProgBar,      // ProgBar
    win_ProcessEventOnTextField,    // TextField
    win_ProcessEventOnChoiceList,   // ChoiceList
    win_ProcessEventOnMenuList,     // MenuList
};

namespace {

// Event codes count from 1 and slots from 0, so code c lives in slot c - 1. Filling every slot
// with wfr_SendToLowLevel first means wfr_ProcessEvent finds a callable handler for each valid
// code; the three events the frame handles itself then replace the default.
constexpr WinFrameTable makeFrameTable()
{
    WinFrameTable table{};
    for (auto& slot : table) {
        slot = wfr_SendToLowLevel;
    }
    table[WEV_FocusCommand - 1] = wfr_FocusCommand;
    table[WEV_GetGCControl - 1] = wfr_GetGCControl;
    table[WEV_Init - 1] = wfr_Init;
    return table;
}

// Both table lookups depend on this test: they cast code - 1 to an unsigned index, so code 0 would
// turn into a huge offset, and the array access itself checks nothing.
bool validCode(int32_t code) { return code >= 1 && code <= WIN_EVENT_COUNT; }

// The widget at index of a control kind's array, or null outside it.
Widget* widgetAt(const WD* frame, int32_t kind, int32_t index)
{
    // The position is used as an index unchecked, so kind has to be one that has a widget array;
    // stepFocus and focusWidget turn System and Window away before they come here.
    const int position = win_PositionOf(kind);
    // An index equal to the count is already outside. An array that was not supplied also yields
    // null, whatever its count says.
    if (index < 0 || index >= frame->counts[position] || !frame->widgetArrays[position]) {
        return nullptr;
    }
    return &frame->widgetArrays[position][index];
}

void focusWindow(WD* frame)
{
    // Kind, widget and index have to change together: wfr_SendToLowLevel picks the class by
    // focusKind and hands it focusWidget, so a mismatch would give a widget to the wrong class.
    frame->focusWidget = &frame->window;
    frame->focusKind = WK_WINDOW;
    frame->focusIndex = 0;
}

// Next or previous widget of the focused kind.
KtxStatus stepFocus(WD* frame, int32_t step)
{
    // The window is a single member of the frame, not an array element, so it has no neighbour to
    // step to.
    if (frame->focusKind == WK_SYSTEM || frame->focusKind == WK_WINDOW) {
        return WIN_FOCUS_KIND;
    }
    // There is no wrap-around. With 3 widgets and focusIndex 2, a step of 1 gives n = 3, widgetAt
    // returns null, and the focus stays on index 2 with WIN_FOCUS_END.
    const int32_t n = frame->focusIndex + step;
    Widget* target = widgetAt(frame, frame->focusKind, n);
    if (!target) {
        return WIN_FOCUS_END;
    }
    // focusKind needs no update, because a step stays within the same kind.
    frame->focusWidget = target;
    frame->focusIndex = n;
    return KTX_SUCCESS;
}

KtxStatus focusWidget(WD* frame, const WinFocusTarget* target)
{
    // Null arrives here when a WFR_FOCUS_WIDGET command carries no argument.
    if (!target) {
        return WIN_ERR_KIND;
    }
    if (target->kind == WK_SYSTEM) {
        return WIN_FOCUS_KIND;
    }
    if (target->kind == WK_WINDOW) {
        focusWindow(frame);
        return KTX_SUCCESS;
    }
    if (target->kind < WK_TEXT_LABEL || target->kind >= WIN_KIND_COUNT) {
        return WIN_ERR_KIND;
    }
    // The lookup comes before any write, so a refused target leaves the old focus whole.
    Widget* widget = widgetAt(frame, target->kind, target->index);
    if (!widget) {
        return WIN_ERR_RANGE;
    }
    frame->focusWidget = widget;
    frame->focusKind = target->kind;
    frame->focusIndex = target->index;
    return KTX_SUCCESS;
}

// The previous owner in one chain: its flag is cleared; true when one was found.
bool releaseOwner(WD* frame, WD* WD::*link, bool* shown)
{
    // Starts at the frame's successor and ends on null or back at the frame, so both open and
    // circular chains terminate. The frame's own flag is not touched.
    for (WD* other = frame->*link; other && other != frame; other = other->*link) {
        // Read before the flag is cleared, since the decision below still needs the old value.
        const bool owned = other->owner != 0;
        other->owner = 0;
        if (owned) {
            const int32_t state = other->windowControl.state;
            *shown = state == WST_SHOWN || state == WST_SHOWN_GC;
            // The walk ends at the first owner and leaves later frames unvisited, which relies on
            // a chain holding one owner at most. Without an owner, *shown keeps the caller's
            // value.
            return true;
        }
    }
    return false;
}

} // namespace

// constinit makes the compiler reject a table that needs run-time setup, so events can be
// dispatched even during static initialisation.
constinit const WinFrameTable WinFrameProcessEventTable = makeFrameTable();

KtxStatus win_EventFilter(Widget*, void*, void*, Screen*) { return WIN_ERR_UNSUPPORTED; }

KtxStatus win_ProcessEventInTable(const WinEventTable& table, Widget* widget, int32_t code, void* input,
                                  void* output, Screen* screen)
{
    if (!validCode(code)) {
        return WIN_ERR_UNSUPPORTED;
    }
    return table[static_cast<std::size_t>(code - 1)](widget, input, output, screen);
}

// Goes by the widget's own kind and bypasses the frame table, so the focus plays no part and a
// FocusCommand sent this way reaches the widget's class instead of wfr_FocusCommand.
KtxStatus win_SendToWidget(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    if (!widget || widget->kind < 0 || widget->kind >= WIN_KIND_COUNT) {
        return WIN_ERR_KIND;
    }
    return FunCallProcessEventTable[widget->kind](widget, code, input, output, screen);
}

// An event passes from here through the frame table to a frame handler or to wfr_SendToLowLevel,
// then to the class entry of the focused kind and that class's own table. A null frame is
// accepted, since the frame handlers shown here pass it on to the system class.
KtxStatus wfr_ProcessEvent(WD* frame, int32_t code, void* input, void* output, Screen* screen)
{
    if (!validCode(code)) {
        return WIN_ERR_UNSUPPORTED;
    }
    return WinFrameProcessEventTable[static_cast<std::size_t>(code - 1)](frame, code, input, output, screen);
}

KtxStatus wfr_SendToLowLevel(WD* frame, int32_t code, void* input, void* output, Screen* screen)
{
    // Without a frame there is no focus to follow, so the system class gets the event with a null
    // widget.
    if (!frame) {
        return win_ProcessEventOnSystem(nullptr, code, input, output, screen);
    }
    if (frame->focusKind < 0 || frame->focusKind >= WIN_KIND_COUNT) {
        return WIN_ERR_KIND;
    }
    return FunCallProcessEventTable[frame->focusKind](frame->focusWidget, code, input, output, screen);
}

KtxStatus wfr_FocusCommand(WD* frame, int32_t code, void* input, void* output, Screen* screen)
{
    // The null passed on is deliberate even when a frame exists: a command without input goes to
    // the system class, not to the focused widget.
    if (!frame || !input) {
        return wfr_SendToLowLevel(nullptr, code, input, output, screen);
    }
    const WinFocusCommand* command = static_cast<const WinFocusCommand*>(input);
    switch (command->command) {
    case WFR_FOCUS_NEXT:
        return stepFocus(frame, 1);
    case WFR_FOCUS_PREVIOUS:
        return stepFocus(frame, -1);
    case WFR_FOCUS_WINDOW:
        // A null argument or a flag other than 1 leaves the focus alone and still counts as
        // success.
        if (command->argument && *static_cast<const int32_t*>(command->argument) == 1) {
            focusWindow(frame);
        }
        return KTX_SUCCESS;
    case WFR_FOCUS_WIDGET:
        return focusWidget(frame, static_cast<const WinFocusTarget*>(command->argument));
    case WFR_FOCUS_QUERY:
        if (output) {
            *static_cast<WinFocusTarget*>(output) = {frame->focusKind, frame->focusIndex};
        }
        return KTX_SUCCESS;
    default:
        return WIN_FOCUS_COMMAND;
    }
}

KtxStatus wfr_GetGCControl(WD* frame, int32_t code, void* input, void* output, Screen* screen)
{
    if (!frame) {
        return wfr_SendToLowLevel(nullptr, code, input, output, screen);
    }
    // A frame that already owns the context returns at once, without a redraw.
    if (frame->owner) {
        return WIN_GC_OWNED;
    }
    bool shown = false;
    // The second chain is searched only when the first had no owner to release.
    if (!releaseOwner(frame, &WD::chain1, &shown)) {
        releaseOwner(frame, &WD::chain2, &shown);
    }
    // Ownership is taken before the window is drawn, and a fatal drawing status returns with the
    // flag still set.
    frame->owner = 1;
    const KtxStatus drawn = win_ProcessEventOnWindow(&frame->window, WEV_Draw, nullptr, nullptr, screen);
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    // Tells the caller that the context came from a frame whose window was showing.
    return shown ? WIN_GC_TAKEN : KTX_SUCCESS;
}

// The target can live on the stack because the command is handled before this returns. For
// WFR_FOCUS_WINDOW the argument is read as an int32, which is the target's first member, so kind
// acts as the flag and must be 1. A query changes nothing here, as no output is passed.
KtxStatus WN_SetFocus(WD* frame, int32_t command, int32_t kind, int32_t index)
{
    WinFocusTarget target = {kind, index};
    WinFocusCommand input = {command, &target};
    return wfr_ProcessEvent(frame, WEV_FocusCommand, &input, nullptr, nullptr);
}

KtxStatus WN_FocusCommand(WD* frame, WinFocusCommand* input, void* output, Screen* screen)
{
    return wfr_ProcessEvent(frame, WEV_FocusCommand, input, output, screen);
}
