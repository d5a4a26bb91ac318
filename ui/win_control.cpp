// The widget core: control heads, the state machine of the generic
// control handlers, and the draw, refresh, show and update drivers.
#include "ui/win_control.h"

#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/win_internal.h"
#include "ui/win_window.h"

namespace {

// Keeps each control's state, which records whether it stands alone or in a window, has its own
// context, and is on display. The attach, detach, show and hide handlers check that state before
// moving it on, and a window holds its controls in a linked list whose order is also the drawing
// order. The drivers combine the control's state with its window's to choose between drawing and
// refreshing and to pick the parent and screen to pass. Handlers that change a control in a window
// redraw the affected controls first and then refresh the window once.
bool isControl(const Widget* widget)
{
    return widget && widget->kind >= WK_TEXT_LABEL && widget->kind < WIN_KIND_COUNT;
}

bool isDrawingArea(const Widget* widget) { return widget->kind == WK_DRAW_AREA || widget->kind == WK_CHART_AREA; }

// In a window, own context: 3 and 4 differ by one, as 1 and 2, 7 and 8.
int32_t withContext(int32_t state) { return state + 1; }
int32_t withoutContext(int32_t state) { return state - 1; }

} // namespace

// ---- Record access ----

ControlCore* win_WidgetGetCtrlCore(const Widget* widget)
{
    // A window gets null here because its control record is read through win_WindowControlOf and
    // not as a ControlCore.
    return isControl(widget) ? win_CoreOf(widget) : nullptr;
}

GrContext* win_WidgetGetGC(const Widget* widget)
{
    // The range starts at WK_WINDOW, so unlike win_WidgetGetCtrlCore this accepts windows as well
    // as controls.
    if (!widget || widget->kind < WK_WINDOW || widget->kind >= WIN_KIND_COUNT) {
        return nullptr;
    }
    return widget->kind == WK_WINDOW ? win_WindowControlOf(widget)->context : win_CoreOf(widget)->context;
}

void* win_GetDrawAreaPointer(const Widget* widget)
{
    return widget && isDrawingArea(widget) ? widget->control : nullptr;
}

// Position and size are left as they are. WST_ALONE is the only state from which
// win_AttachToParent links a widget, so a reset has to precede it.
KtxStatus win_ControlCoreReset(ControlCore* core)
{
    core->context = nullptr;
    core->window = nullptr;
    core->attributes = 0;
    core->refreshRequest = 0;
    core->color1 = 0;
    core->color2 = 0xFFFF;
    core->refreshMode = WIN_REFRESH_AT_ONCE;
    core->state = WST_ALONE;
    return KTX_SUCCESS;
}

// Context, window and state are not set here, so the core must have been reset before. The status
// is that of the attributes: WIN_ATTRIB_MASKED means some bits were dropped, yet the core is
// filled in.
KtxStatus win_ControlCoreInit(ControlCore* core, int32_t kind, const ControlInitHead* init)
{
    core->x = init->x;
    core->y = init->y;
    core->width = init->width;
    core->height = init->height;
    core->color1 = init->color1;
    core->color2 = init->color2;
    return win_CtrlCoreSetAttrib(core, kind, init->attributes);
}

uint32_t win_AttribMask(int32_t kind)
{
    switch (kind) {
    case WK_TEXT_LABEL:
    case WK_LANG_LABEL:
    case WK_UPD_FIELD:
        return 0x03300003u;
    case WK_TEXT_AREA:
    case WK_DRAW_AREA:
    case WK_CHART_AREA:
        return 0x0300003Fu;
    case WK_TEXT_LIST:
        return 0xC3CC07FCu;
    case WK_GBITMAP:
        return 0x03000003u;
    case WK_LINE:
        return 0x0F000000u;
    case WK_RECTANGLE:
        return 0x030007FCu;
    case WK_PROG_BAR:
        return 0x0300383Cu;
    case WK_TEXT_FIELD:
        return 0x3300C000u;
    case WK_CHOICE_LIST:
        return 0x3303003Cu;
    case WK_MENU_LIST:
        return 0x33F0003Cu;
    default:
        // An unknown kind accepts no bits, so any nonzero attribute value is cut to 0 and reported
        // as masked.
        return 0;
    }
}

KtxStatus win_CtrlCoreSetAttrib(ControlCore* core, int32_t kind, uint32_t value)
{
    const uint32_t mask = win_AttribMask(kind);
    // Unsupported bits are dropped and the rest is still stored. For a choice list, 0x11010007 is
    // kept as 0x11010004 and answered with WIN_ATTRIB_MASKED.
    if (value & ~mask) {
        core->attributes = value & mask;
        return WIN_ATTRIB_MASKED;
    }
    core->attributes = value;
    return KTX_SUCCESS;
}

// Slots count from 0 while the fields count from 1. A slot other than 0 or 1 changes neither
// colour.
KtxStatus win_SetTwoColors(ControlCore* core, const WinColorInput* color)
{
    if (color->slot == 0) {
        core->color1 = color->color;
    } else if (color->slot == 1) {
        core->color2 = color->color;
    } else {
        return WIN_ERR_COLOR_SLOT;
    }
    return KTX_SUCCESS;
}

KtxStatus win_AttachToParent(Widget* widget, Widget* parent, ControlCore* core)
{
    // A control without a parent is valid and stays alone; it can be attached later through
    // win_GenCtrlAttachWin.
    if (!parent) {
        return KTX_SUCCESS;
    }
    if (parent->kind != WK_WINDOW) {
        return WIN_ERR_KIND;
    }
    // Linking a widget that is already in a window would clear its next pointer and cut off the
    // controls behind it, so only a lone widget goes on.
    if (core->state != WST_ALONE) {
        return WIN_ERR_STATE;
    }
    win_GenCtrlAttachWinNucleus(core, widget, parent);
    core->state = WST_IN_WINDOW;
    return KTX_SUCCESS;
}

// ---- Generic handlers ----

KtxStatus win_GenCtrlAttachGC(Widget* widget, void* input, void*, Screen*)
{
    ControlCore* core = win_CoreOf(widget);
    // A widget that already has a context, or is on display, is refused. The others move up by
    // one: 1 to 2 when alone, 3 to 4 in a window.
    if (core->state != WST_ALONE && core->state != WST_IN_WINDOW) {
        return WIN_ERR_STATE;
    }
    core->context = static_cast<GrContext*>(input);
    core->state = withContext(core->state);
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlDetachGC(Widget* widget, void*, void* output, Screen*)
{
    ControlCore* core = win_CoreOf(widget);
    if (core->state != WST_ALONE_GC && core->state != WST_IN_WINDOW_GC) {
        return WIN_ERR_STATE;
    }
    // The pointer is handed back before the field is cleared, since the core keeps no other copy.
    // The context itself is not released here.
    if (output) {
        *static_cast<GrContext**>(output) = core->context;
    }
    core->context = nullptr;
    core->state = withoutContext(core->state);
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlAttachWin(Widget* widget, void* input, void*, Screen*)
{
    Widget* window = static_cast<Widget*>(input);
    if (!window || window->kind != WK_WINDOW) {
        return WIN_ERR_KIND;
    }
    ControlCore* core = win_CoreOf(widget);
    if (core->state != WST_ALONE && core->state != WST_ALONE_GC) {
        return WIN_ERR_STATE;
    }
    win_GenCtrlAttachWinNucleus(core, widget, window);
    // Adding the difference keeps the context half of the state: alone becomes in window, and
    // alone with a context becomes in window with a context.
    core->state += WST_IN_WINDOW - WST_ALONE;
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlDetachWin(Widget* widget, void*, void*, Screen*)
{
    ControlCore* core = win_CoreOf(widget);
    // A drawn control is refused, so it cannot leave the window's list while it still counts as
    // drawn.
    if (core->state != WST_IN_WINDOW && core->state != WST_IN_WINDOW_GC) {
        return WIN_ERR_STATE;
    }
    win_GenCtrlDetachWinNucleus(core, widget);
    core->state -= WST_IN_WINDOW - WST_ALONE;
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlGetDimension(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<WinDimension*>(output) = {win_CoreOf(widget)->width, win_CoreOf(widget)->height};
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlGetPosition(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<WinPosition*>(output) = {win_CoreOf(widget)->x, win_CoreOf(widget)->y};
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlKbdIgnore(Widget*, void* input, void*, Screen*)
{
    if (input) {
        *static_cast<int32_t*>(input) = 0;
    }
    return WIN_KEY_IGNORED;
}

KtxStatus win_GenCtrlRefreshReq(Widget* widget, void*, void* output, Screen*)
{
    // Sent with no frame there is no control whose flag could be read.
    const ControlCore* core = win_WidgetGetCtrlCore(widget);
    if (!core) {
        return WIN_ERR_KIND;
    }
    *static_cast<int32_t*>(output) = core->refreshRequest;
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlSetRefreshMode(Widget* widget, void* input, void*, Screen*)
{
    ControlCore* core = win_CoreOf(widget);
    core->refreshMode = *static_cast<const int32_t*>(input);
    // Returning to immediate refreshing drops a pending request; any other mode leaves the flag as
    // it was.
    if (core->refreshMode == WIN_REFRESH_AT_ONCE) {
        core->refreshRequest = 0;
    }
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlSetUsePttrnFlag(Widget* widget, void* input, void*, Screen*)
{
    ControlCore* core = win_CoreOf(widget);
    // Exactly 1 selects the pattern; every other value, 2 included, turns it off. Nothing is
    // redrawn here.
    const uint32_t choice = *static_cast<const int32_t*>(input) == 1 ? WIN_ATTR_USE_PATTERN : WIN_ATTR_NO_PATTERN;
    core->attributes = (core->attributes & ~WIN_ATTR_PATTERN_MASK) | choice;
    return KTX_SUCCESS;
}

KtxStatus win_GenCtrlDraw(Widget* widget, void*, void*, Screen* screen)
{
    if (!isControl(widget)) {
        return WIN_ERR_KIND;
    }
    // Sent as an event so that the control's own class does the drawing, which lets the window
    // loops handle mixed kinds.
    return win_SendToWidget(widget, WEV_Draw, nullptr, nullptr, screen);
}

// Callers check the window's kind and the widget's state first. The widget goes to the end of the
// list, so it is drawn after, and thus over, the earlier controls.
void win_GenCtrlAttachWinNucleus(ControlCore* core, Widget* widget, Widget* window)
{
    core->window = window;
    widget->next = nullptr;
    // Walking the links rather than the widgets lets an empty list and a filled one end in the
    // same store: the link found is either firstChild or the last control's next.
    Widget** link = &win_WindowControlOf(window)->firstChild;
    while (*link) {
        link = &(*link)->next;
    }
    *link = widget;
}

void win_GenCtrlDetachWinNucleus(ControlCore* core, Widget* widget)
{
    if (core->window) {
        // The same link walk removes the first control without a special case. If the widget is
        // not in the list, only its own fields are cleared.
        for (Widget** link = &win_WindowControlOf(core->window)->firstChild; *link; link = &(*link)->next) {
            if (*link == widget) {
                *link = widget->next;
                break;
            }
        }
    }
    widget->next = nullptr;
    core->window = nullptr;
}

void win_RedrawWindowChildren(Widget* window, const Widget* skip, Screen* screen)
{
    for (Widget* child = win_WindowControlOf(window)->firstChild; child; child = child->next) {
        int32_t& state = win_StateRef(child);
        if (child != skip && win_IsDrawnInWindow(state)) {
            // The state must be set back first, because win_DrawObject normally draws nothing for
            // a control that already counts as drawn. Through the reference this changes the
            // control itself.
            state = win_UndrawnState(state);
            win_GenCtrlDraw(child, nullptr, nullptr, screen);
        }
    }
}

static KtxStatus refreshWindow(Widget* window, Screen* screen)
{
    return win_RefreshObject(window, screen, wgl_RefreshOnWidget, wgl_DrawOnW);
}

KtxStatus win_GenCtrlShow(Widget* widget, void*, void*, Screen* screen)
{
    ControlCore* core = win_CoreOf(widget);
    // Of the remaining states only WST_ALONE_GC can succeed for a control, since win_ShowObject
    // refuses the others that reach it.
    if (core->state != WST_IN_WINDOW && core->state != WST_IN_WINDOW_GC) {
        return win_ShowObject(widget, screen, wgl_ShowOnWidget);
    }
    // Drawn again in the window, with every control above it drawn over it.
    Widget* window = core->window;
    // Controls before this one in the list lie below it and are left alone. With A, B, C in the
    // list, showing B draws B and then C if C was drawn.
    bool after = false;
    for (Widget* child = win_WindowControlOf(window)->firstChild; child; child = child->next) {
        int32_t& state = win_StateRef(child);
        if (child == widget) {
            win_GenCtrlDraw(widget, nullptr, nullptr, nullptr);
            after = true;
        } else if (after && win_IsDrawnInWindow(state)) {
            state = win_UndrawnState(state);
            win_GenCtrlDraw(child, nullptr, nullptr, nullptr);
        }
    }
    // The drawing above was given no screen; this single refresh brings the result to the display,
    // if the window is on it.
    return refreshWindow(window, screen);
}

KtxStatus win_GenCtrlHide(Widget* widget, void*, void*, Screen* screen)
{
    ControlCore* core = win_CoreOf(widget);
    if (!screen && win_IsShownState(core->state)) {
        return WIN_ERR_STATE;   // shown on no screen it can be taken from
    }
    switch (core->state) {
    case WST_SHOWN: {
        const KtxStatus hidden = wgl_HideOnWidget(widget, nullptr, nullptr, &screen->context, screen);
        // The state changes only once the hiding has worked, so after a fatal error the control
        // still counts as shown and can be hidden again.
        if (!ktx_IsFatal(hidden)) {
            core->state = WST_ALONE;
        }
        return hidden;
    }
    case WST_SHOWN_GC: {
        const KtxStatus hidden = wgl_HideOnWidget(widget, nullptr, core->context, &screen->context, screen);
        if (!ktx_IsFatal(hidden)) {
            core->state = WST_ALONE_GC;
        }
        return hidden;
    }
    case WST_DRAWN:
    case WST_DRAWN_GC:
        // Marked as not drawn first, then the other drawn controls are drawn again without a
        // screen and the window is refreshed once.
        core->state = win_UndrawnState(core->state);
        win_RedrawWindowChildren(core->window, widget, nullptr);
        return refreshWindow(core->window, screen);
    default:
        return WIN_ERR_STATE;
    }
}

KtxStatus win_GenCtrlSetPosition(Widget* widget, void* input, void*, Screen* screen)
{
    const WinPosition* to = static_cast<const WinPosition*>(input);
    ControlCore* core = win_CoreOf(widget);
    // An unchanged position succeeds in any state and causes no drawing.
    if (to->x == core->x && to->y == core->y) {
        return KTX_SUCCESS;
    }
    switch (core->state) {
    case WST_ALONE:
    case WST_ALONE_GC:
    case WST_SHOWN:
    case WST_SHOWN_GC: {
        // The order matters: the preparation runs while the core still holds the old position, and
        // the reset afterwards finds the new one.
        wgl_PrepareForAdjust(widget, screen);
        core->x = to->x;
        core->y = to->y;
        return wgl_ResetAfterAdjust(widget, screen);
    }
    case WST_IN_WINDOW:
    case WST_IN_WINDOW_GC:
    case WST_DRAWN:
    case WST_DRAWN_GC:
        break;
    default:
        return WIN_ERR_STATE;
    }
    core->x = to->x;
    core->y = to->y;
    Widget* window = core->window;
    // Every drawn control is drawn again, the moved one included, because the move can uncover
    // some and overlap others. Drawing areas are refreshed instead and keep their state.
    for (Widget* child = win_WindowControlOf(window)->firstChild; child; child = child->next) {
        int32_t& state = win_StateRef(child);
        if (isDrawingArea(child)) {
            win_RefreshObject(child, screen, wgl_RefreshOnWidget, wgl_DrawOnDACH);
        } else if (win_IsDrawnInWindow(state)) {
            state = win_UndrawnState(state);
            win_GenCtrlDraw(child, nullptr, nullptr, screen);
        }
    }
    return refreshWindow(window, screen);
}

KtxStatus win_GenCtrlSetAttrib(Widget* widget, uint32_t value, WglDrawFunction draw, Screen* screen)
{
    // Zero means no change: the attributes stay and nothing is redrawn, so they cannot all be
    // cleared this way.
    if (value == 0) {
        return KTX_SUCCESS;
    }
    // The masking status is not passed on; the caller gets the status of the refresh.
    win_CtrlCoreSetAttrib(win_CoreOf(widget), widget->kind, value);
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, draw);
}

// ---- Drivers ----

KtxStatus win_DrawObject(Widget* widget, Screen* screen, WglDrawFunction draw)
{
    int32_t& state = win_StateRef(widget);
    Widget* parent = win_ParentOf(widget);
    const int32_t w = win_ParentState(widget);
    switch (state) {
    case WST_ALONE: {
        const KtxStatus drawn = draw(widget, nullptr, screen);
        if (!ktx_IsFatal(drawn)) {
            state = WST_SHOWN;
        }
        return ktx_IsFatal(drawn) ? drawn : KTX_SUCCESS;
    }
    // Drawn into its own context without a screen, so it does not count as shown. win_ShowObject
    // makes that step, to WST_SHOWN_GC.
    case WST_ALONE_GC: {
        const KtxStatus drawn = draw(widget, nullptr, nullptr);
        return ktx_IsFatal(drawn) ? drawn : KTX_SUCCESS;
    }
    case WST_IN_WINDOW: {
        // This error stands when the window is neither shown nor alone with a context, as there is
        // then nothing to draw on.
        KtxStatus drawn = WIN_ERR_STATE;
        if (win_IsShownState(w)) {
            drawn = draw(widget, parent, screen);
        } else if (w == WST_ALONE_GC) {
            drawn = draw(widget, parent, nullptr);
        }
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
        state = WST_DRAWN;
        return KTX_SUCCESS;
    }
    case WST_IN_WINDOW_GC: {
        const KtxStatus drawn = draw(widget, parent, nullptr);
        return ktx_IsFatal(drawn) ? drawn : KTX_SUCCESS;
    }
    case WST_DRAWN:
    case WST_DRAWN_GC:
        // A drawn control is drawn again only while its window is alone with a context. In other
        // cases the call succeeds without drawing, so redrawing needs the state set back first.
        if (w == WST_ALONE_GC) {
            const KtxStatus drawn = draw(widget, parent, nullptr);
            return ktx_IsFatal(drawn) ? drawn : KTX_SUCCESS;
        }
        return KTX_SUCCESS;
    default:
        return WIN_ERR_STATE;
    }
}

KtxStatus win_RefreshObject(Widget* widget, Screen* screen, WglRefreshFunction refresh, WglDrawFunction draw)
{
    Widget* parent = win_ParentOf(widget);
    const int32_t w = win_ParentState(widget);
    KtxStatus result = KTX_SUCCESS;
    switch (win_StateRef(widget)) {
    case WST_ALONE:
    case WST_ALONE_GC:
    case WST_IN_WINDOW:
    case WST_IN_WINDOW_GC:
        // Nothing is on display yet, so setters may call this without checking the state; their
        // change shows at the next drawing.
        return KTX_SUCCESS;
    // Without an own context the widget has to be drawn again; with one, the refresh function is
    // used instead.
    case WST_SHOWN:
        result = draw(widget, nullptr, screen);
        break;
    case WST_SHOWN_GC:
        result = refresh(widget, nullptr, screen, 0);
        break;
    case WST_DRAWN:
        // A control without a context depends on its window: drawn again if the window is shown
        // without a context, refreshed if it has one, and drawn without a screen if the window is
        // not shown but has a context.
        if (w == WST_SHOWN) {
            result = draw(widget, parent, screen);
        } else if (w == WST_SHOWN_GC) {
            result = refresh(widget, parent, screen, 0);
        } else if (w == WST_ALONE_GC) {
            result = draw(widget, parent, nullptr);
        } else {
            return WIN_ERR_STATE;
        }
        break;
    case WST_DRAWN_GC:
        if (win_IsShownState(w)) {
            result = refresh(widget, parent, screen, 0);
        } else if (w == WST_ALONE_GC) {
            result = refresh(widget, parent, nullptr, 0);
        } else {
            return WIN_ERR_STATE;
        }
        break;
    default:
        return WIN_ERR_STATE;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus win_ShowObject(Widget* widget, Screen* screen, WglDrawFunction show)
{
    int32_t& state = win_StateRef(widget);
    // A window brings its language up to date before it is shown. If that fails fatally, it is
    // neither shown nor changed in state.
    if (widget->kind == WK_WINDOW && (state == WST_ALONE_GC || state == WST_IN_WINDOW_GC)) {
        const KtxStatus changed = win_WindowUpdateLanguage(widget);
        if (ktx_IsFatal(changed)) {
            return changed;
        }
    }
    // Only a widget with its own context can be shown. Alone it becomes WST_SHOWN_GC, in a window
    // WST_DRAWN_GC, and any other state is refused.
    if (state == WST_ALONE_GC) {
        show(widget, nullptr, screen);
        state = WST_SHOWN_GC;
        return KTX_SUCCESS;
    }
    if (state == WST_IN_WINDOW_GC) {
        show(widget, win_ParentOf(widget), screen);
        state = WST_DRAWN_GC;
        return KTX_SUCCESS;
    }
    return WIN_ERR_STATE;
}

// Shared by both update drivers; the callable receives just the parent and screen that fit the
// state. Unlike win_RefreshObject, it also updates contexts that are not on display, so these keep
// up with changed data.
template <typename Update>
static KtxStatus updateByState(Widget* widget, Screen* screen, Update update)
{
    Widget* parent = win_ParentOf(widget);
    const int32_t w = win_ParentState(widget);
    KtxStatus result = KTX_SUCCESS;
    switch (win_StateRef(widget)) {
    case WST_ALONE_GC:
        result = update(nullptr, nullptr);
        break;
    case WST_IN_WINDOW_GC:
        result = update(parent, nullptr);
        break;
    case WST_SHOWN:
    case WST_SHOWN_GC:
        result = update(nullptr, screen);
        break;
    case WST_DRAWN:
    case WST_DRAWN_GC:
        // A shown window passes the screen on; one that is alone with a context gets the update
        // without a screen. Otherwise nothing is drawn and the result stays KTX_SUCCESS.
        if (win_IsShownState(w)) {
            result = update(parent, screen);
        } else if (w == WST_ALONE_GC) {
            result = update(parent, nullptr);
        }
        break;
    default:
        // Widgets without a context that are not on display land here: there is no picture to
        // update, so this is no error.
        break;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus win_UpdRefreshNoData(Widget* widget, Screen* screen, WglDrawFunction update)
{
    // Capturing by reference is sound because updateByState calls the lambda before it returns and
    // does not store it.
    return updateByState(widget, screen, [&](Widget* parent, Screen* to) { return update(widget, parent, to); });
}

KtxStatus win_UpdRefreshWithData(Widget* widget, Screen* screen, WglUpdateFunction update, void* data)
{
    // The data pointer is handed unchanged to the update function, at most once per call, and not
    // at all when the state calls for no drawing.
    return updateByState(widget, screen,
                         [&](Widget* parent, Screen* to) { return update(widget, parent, to, data); });
}
