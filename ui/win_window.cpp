// Events of the window widget.
#include "ui/win_window.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_internal.h"

// Handles a window's life on screen: drawing, showing, hiding, moving, resizing, and changes of
// title, colour and language, many of them passed on to the children linked from firstChild. The
// handlers steer by the control's state. WST_ALONE is not shown and has no context, WST_ALONE_GC
// has a context but is not shown, and WST_SHOWN and WST_SHOWN_GC are the same two on screen. Draw
// takes a window from WST_ALONE to WST_SHOWN and Hide takes it back, while a context can be
// attached or detached only when the window is not shown.
constinit const WinEventTable WindowProcessEventTable = win_MakeEventTable({
    {WEV_AttachGC, win_WindowAttachGC},
    {WEV_DetachGC, win_WindowDetachGC},
    {WEV_Draw, win_WindowDraw},
    {WEV_GetDimension, win_WindowGetDimension},
    {WEV_GetPosition, win_WindowGetPosition},
    {WEV_Hide, win_WindowHide},
    {WEV_KbdIgnore, win_WindowKbdIgnore},
    {WEV_LangChange, win_WindowLangChange},
    {WEV_Refresh, win_WindowRefresh},
    {WEV_RefreshReq, win_WindowRefreshReq},
    {WEV_SetColor, win_WindowSetColor},
    {WEV_SetDimension, win_WindowSetDimension},
    {WEV_SetPosition, win_WindowSetPosition},
    {WEV_SetRefreshMode, win_WindowSetRefreshMode},
    {WEV_SetTitle, win_WindowSetTitle},
    {WEV_Show, win_WindowShow},
    {WEV_SetUsePttrnFlag, win_WindowSetUsePttrnFlag},
});

KtxStatus win_ProcessEventOnWindow(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(WindowProcessEventTable, widget, code, input, output, screen);
}

namespace {

// The title redrawn where the window now is: its context, or the screen.
KtxStatus redrawTitle(Widget* window, Screen* screen)
{
    const int32_t state = win_WindowControlOf(window)->state;
    // A null screen directs the drawing to the attached context, a convention the other wgl calls
    // for this state follow too.
    if (state == WST_ALONE_GC) {
        return wgl_SetTitleOnW(window, nullptr);
    }
    if (win_IsShownState(state)) {
        return wgl_SetTitleOnW(window, screen);
    }
    // A window without a context that is not shown has no picture to correct; the stored change
    // appears at its next Draw.
    return KTX_SUCCESS;
}

// Points straight into the control, so the caller writes the colour through the result. Slot 2 has
// no colour and yields null, as do negative slots and those above 8.
uint16_t* colorSlot(WindowControl* control, int32_t slot)
{
    switch (slot) {
    case 0:
        return &control->background;
    case 1:
        return &control->second;
    case 3:
        return &control->border1;
    case 4:
        return &control->border2;
    case 5:
        return &control->border3;
    case 6:
        return &control->border4;
    case 7:
        return &control->titleColor1;
    case 8:
        return &control->titleColor2;
    default:
        return nullptr;
    }
}

// The kinds that receive WEV_LangChange from their window. A new kind that shows language strings
// must be added here, or its text stays in the old language.
bool followsLanguage(const Widget* widget)
{
    return widget->kind == WK_LANG_LABEL || widget->kind == WK_TEXT_LIST || widget->kind == WK_CHOICE_LIST ||
           widget->kind == WK_MENU_LIST;
}

} // namespace

// Leaves position, size, border type and title fields untouched, so a window that is only reset is
// not ready to draw; win_WindowInit fills them in.
KtxStatus win_WindowReset(Widget* widget, WindowControl* control)
{
    widget->kind = WK_WINDOW;
    widget->control = control;
    widget->next = nullptr;
    control->context = nullptr;
    control->state = WST_ALONE;
    control->firstChild = nullptr;
    control->refreshMode = WIN_REFRESH_AT_ONCE;
    control->refreshRequest = 0;
    control->usePattern = 1;
    // Marks that no language has been loaded yet, which makes win_WindowUpdateLanguage do nothing.
    // The first Draw replaces it with the current language.
    control->language = -1;
    control->background = 0;
    control->second = 0xFFFF;
    control->titleColor1 = 0xFFFF;
    control->titleColor2 = 0;
    control->border4 = 0;
    control->border3 = 0;
    control->border2 = 0xFFFF;
    control->border1 = 0xFFFF;
    return KTX_SUCCESS;
}

KtxStatus win_WindowInit(Widget* widget, WindowControl* control, const WnInit* init)
{
    // Goes first because it also sets the pattern flag and the colours, which the values from init
    // then replace.
    win_WindowReset(widget, control);
    control->x = init->x;
    control->y = init->y;
    control->width = init->width;
    control->height = init->height;
    control->borderType = init->borderType;
    control->titleMode = init->titleMode;
    control->titleCode = init->titleCode;
    control->titleFont = init->titleFont;
    control->plain[0] = init->plain[0];
    control->plain[1] = init->plain[1];
    control->usePattern = init->usePattern;
    control->background = init->background;
    control->second = init->second;
    control->titleColor1 = init->titleColor1;
    control->titleColor2 = init->titleColor2;
    control->border4 = init->border4;
    control->border3 = init->border3;
    control->border2 = init->border2;
    control->border1 = init->border1;
    control->titleText = cl_GetLangString(init->titleCode);
    // Records which language titleText was taken from, so a later Draw can tell whether the
    // strings must be fetched again.
    control->language = cl_GetLanguage();
    return KTX_SUCCESS;
}

// Brings the window up to date if the language changed since its strings were fetched. Draw calls
// it before painting, so a change made while the window was hidden is caught then.
KtxStatus win_WindowUpdateLanguage(Widget* window)
{
    const int32_t language = win_WindowControlOf(window)->language;
    if (language == -1 || language == cl_GetLanguage()) {
        return KTX_SUCCESS;
    }
    return win_WindowLangChange(window, nullptr, nullptr, nullptr);
}

KtxStatus win_WindowAttachGC(Widget* widget, void* input, void*, Screen*)
{
    WindowControl* control = win_WindowControlOf(widget);
    // A window that is shown or already has a context is refused, so an attached context is not
    // overwritten. The pointer is only kept here, and Detach hands it back.
    if (control->state != WST_ALONE) {
        return WIN_ERR_STATE;
    }
    control->context = static_cast<GrContext*>(input);
    control->state = WST_ALONE_GC;
    return KTX_SUCCESS;
}

KtxStatus win_WindowDetachGC(Widget* widget, void*, void* output, Screen*)
{
    WindowControl* control = win_WindowControlOf(widget);
    // A window shown from its context must be hidden first, which returns it to WST_ALONE_GC.
    if (control->state != WST_ALONE_GC) {
        return WIN_ERR_STATE;
    }
    // The output is optional, but it must be filled before the pointer is cleared below.
    if (output) {
        *static_cast<GrContext**>(output) = control->context;
    }
    control->context = nullptr;
    control->state = WST_ALONE;
    for (Widget* child = control->firstChild; child; child = child->next) {
        // The children's states are written directly, with no Hide event, since the context that
        // held the window's picture is no longer attached.
        win_StateRef(child) = WST_IN_WINDOW;
    }
    return KTX_SUCCESS;
}

KtxStatus win_WindowDraw(Widget* widget, void*, void*, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(widget);
    // Runs before any painting, so the title and the children's texts are already in the current
    // language when drawn.
    const KtxStatus changed = win_WindowUpdateLanguage(widget);
    if (ktx_IsFatal(changed)) {
        return changed;
    }
    control->language = cl_GetLanguage();
    // Stays in force when neither branch below matches, so drawing a window that is already shown
    // fails with WIN_ERR_STATE.
    KtxStatus drawn = WIN_ERR_STATE;
    if (control->state == WST_ALONE) {
        drawn = wgl_DrawOnW(widget, nullptr, screen);
        if (!ktx_IsFatal(drawn)) {
            control->state = WST_SHOWN;
        }
    } else if (control->state == WST_ALONE_GC) {
        // Drawing into the context puts nothing on screen, so the state stays WST_ALONE_GC and the
        // same window may be drawn again.
        drawn = wgl_DrawOnW(widget, nullptr, nullptr);
    }
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    // Children come after the window, whose background would otherwise cover them. Their statuses
    // are not passed on, so one child's failure does not stop the others.
    for (Widget* child = control->firstChild; child; child = child->next) {
        win_GenCtrlDraw(child, nullptr, nullptr, screen);
    }
    return KTX_SUCCESS;
}

KtxStatus win_WindowGetDimension(Widget* widget, void*, void* output, Screen*)
{
    win_GetWidgetDimension(static_cast<WinDimension*>(output), widget);
    return KTX_SUCCESS;
}

KtxStatus win_WindowGetPosition(Widget* widget, void*, void* output, Screen*)
{
    win_GetWidgetPosition(static_cast<WinPosition*>(output), widget);
    return KTX_SUCCESS;
}

KtxStatus win_WindowHide(Widget* widget, void*, void*, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(widget);
    if (!screen || !win_IsShownState(control->state)) {
        return WIN_ERR_STATE;
    }
    if (control->state == WST_SHOWN) {
        // Without a context the children are hidden one by one before the window. A fatal failure
        // stops here with the window still WST_SHOWN.
        for (Widget* child = control->firstChild; child; child = child->next) {
            const KtxStatus hidden = win_GenCtrlHide(child, nullptr, nullptr, screen);
            if (ktx_IsFatal(hidden)) {
                return hidden;
            }
        }
        wgl_HideOnWidget(widget, nullptr, nullptr, &screen->context, screen);
        control->state = WST_ALONE;
        return KTX_SUCCESS;
    }
    // With a context the children get no Hide event. The context stays attached, so the window
    // goes back to WST_ALONE_GC and not to WST_ALONE.
    wgl_HideOnWidget(widget, nullptr, control->context, &screen->context, screen);
    control->state = WST_ALONE_GC;
    return KTX_SUCCESS;
}

KtxStatus win_WindowKbdIgnore(Widget* widget, void* input, void* output, Screen* screen)
{
    return win_GenCtrlKbdIgnore(widget, input, output, screen);
}

KtxStatus win_WindowLangChange(Widget* widget, void*, void*, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(widget);
    // Only a plain title is fetched again from the language table; with other modes the step is
    // skipped, but the children are still told.
    if (control->titleMode == WIN_TITLE_PLAIN) {
        const uint8_t* text = cl_GetLangString(control->titleCode);
        // Returns before anything is stored, so the old title and the recorded language stay, and
        // the children are not told.
        if (!text) {
            return WIN_ERR_NO_STRING;
        }
        control->titleText = text;
        // Drawn into the context when not shown, on the screen when shown, and not at all for
        // WST_ALONE, where only the stored text changes.
        const KtxStatus redrawn = control->state == WST_ALONE_GC ? wgl_LangChangeOnW(widget, nullptr)
                                  : win_IsShownState(control->state) ? wgl_LangChangeOnW(widget, screen)
                                                                     : KTX_SUCCESS;
        if (ktx_IsFatal(redrawn)) {
            return redrawn;
        }
    }
    control->language = cl_GetLanguage();
    for (Widget* child = control->firstChild; child; child = child->next) {
        if (followsLanguage(child)) {
            const KtxStatus changed = win_SendToWidget(child, WEV_LangChange, nullptr, nullptr, screen);
            if (ktx_IsFatal(changed)) {
                return changed;
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus win_WindowRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnW);
}

// Reports the request without clearing it. It goes back to 0 when the refresh mode is set to
// WIN_REFRESH_AT_ONCE.
KtxStatus win_WindowRefreshReq(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<int32_t*>(output) = win_WindowControlOf(widget)->refreshRequest;
    return KTX_SUCCESS;
}

KtxStatus win_WindowSetColor(Widget* widget, void* input, void*, Screen* screen)
{
    const WinColorInput* color = static_cast<const WinColorInput*>(input);
    uint16_t* slot = colorSlot(win_WindowControlOf(widget), color->slot);
    // Checked before the write, so an unknown slot changes no colour and draws nothing.
    if (!slot) {
        return WIN_ERR_COLOR_SLOT;
    }
    *slot = color->color;
    return redrawTitle(widget, screen);
}

KtxStatus win_WindowSetDimension(Widget* widget, void* input, void*, Screen* screen)
{
    const WinDimension* size = static_cast<const WinDimension*>(input);
    WindowControl* control = win_WindowControlOf(widget);
    // Must run while the control still holds the old size; a fatal status leaves that size in
    // place.
    const KtxStatus prepared = wgl_PrepareForAdjust(widget, screen);
    if (ktx_IsFatal(prepared)) {
        return prepared;
    }
    control->width = size->width;
    control->height = size->height;
    // Redrawn as if not shown (straight onto the screen without a context),
    // then shown again below.
    const int32_t state = control->state;
    // For example, WST_SHOWN_GC becomes WST_ALONE_GC for the drawing, which goes into the context
    // through the null screen, and is then restored. A WST_ALONE window matches neither branch and
    // only takes the new size.
    if (state == WST_SHOWN) {
        control->state = WST_ALONE;
        wgl_DrawOnW(widget, nullptr, screen);
    } else if (state == WST_SHOWN_GC || state == WST_ALONE_GC) {
        control->state = WST_ALONE_GC;
        wgl_DrawOnW(widget, nullptr, nullptr);
    }
    // Restored before the children are redrawn and the adjustment is finished, so both work with
    // the window's real state.
    control->state = state;
    win_RedrawWindowChildren(widget, nullptr, nullptr);
    return wgl_ResetAfterAdjust(widget, screen);
}

KtxStatus win_WindowSetPosition(Widget* widget, void* input, void*, Screen* screen)
{
    const WinPosition* to = static_cast<const WinPosition*>(input);
    WindowControl* control = win_WindowControlOf(widget);
    // A move to the same place ends here without touching the screen. Both coordinates must match:
    // from 10,20 to 10,21 still goes through the whole adjustment.
    if (to->x == control->x && to->y == control->y) {
        return KTX_SUCCESS;
    }
    // Called before x and y change, while the control still describes the place being left.
    wgl_PrepareForAdjust(widget, screen);
    control->x = to->x;
    control->y = to->y;
    return wgl_ResetAfterAdjust(widget, screen);
}

KtxStatus win_WindowSetRefreshMode(Widget* widget, void* input, void*, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(widget);
    control->refreshMode = *static_cast<const int32_t*>(input);
    // Refreshing at once leaves nothing to wait for, so a pending request is dropped. Other modes
    // keep it.
    if (control->refreshMode == WIN_REFRESH_AT_ONCE) {
        control->refreshRequest = 0;
    }
    for (Widget* child = control->firstChild; child; child = child->next) {
        win_GenCtrlSetRefreshMode(child, input, nullptr, screen);
    }
    return KTX_SUCCESS;
}

KtxStatus win_WindowSetTitle(Widget* widget, void* input, void*, Screen* screen)
{
    if (widget->kind != WK_WINDOW) {
        return WIN_ERR_KIND;
    }
    const WinTitleInput* title = static_cast<const WinTitleInput*>(input);
    WindowControl* control = win_WindowControlOf(widget);
    bool newCode = true;
    // The input has two forms. Any selector other than WIN_TITLE_SELECTOR is itself the string
    // code; with WIN_TITLE_SELECTOR, subSelector tells whether value is a code or a title mode.
    int32_t code = static_cast<int32_t>(title->selector);
    if (title->selector == WIN_TITLE_SELECTOR) {
        if (title->subSelector == WIN_TITLE_SET_CODE) {
            code = title->value;
        } else if (title->subSelector == WIN_TITLE_SET_MODE) {
            newCode = false;
            // A window without a title stays without one: the request is ignored, yet it still
            // ends in the redraw below and not in an error.
            if (control->titleMode != WIN_TITLE_NONE) {
                control->titleMode = title->value;
            }
        } else {
            return WIN_ERR_KIND;
        }
    }
    if (newCode) {
        const uint8_t* text = cl_GetLangString(code);
        // Looked up before either field is written, so a missing string leaves the old code and
        // text together.
        if (!text) {
            return WIN_ERR_NO_STRING;
        }
        // The code is kept beside the text so that a language change can fetch the same title
        // again.
        control->titleCode = code;
        control->titleText = text;
    }
    return redrawTitle(widget, screen);
}

KtxStatus win_WindowShow(Widget* widget, void*, void*, Screen* screen)
{
    return win_ShowObject(widget, screen, wgl_ShowOnWidget);
}

KtxStatus win_WindowSetUsePttrnFlag(Widget* widget, void* input, void*, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(widget);
    control->usePattern = *static_cast<const int32_t*>(input);
    // The children get the same input pointer, so window and children end with one setting.
    // Nothing is redrawn by the window itself here.
    for (Widget* child = control->firstChild; child; child = child->next) {
        win_GenCtrlSetUsePttrnFlag(child, input, nullptr, screen);
    }
    return KTX_SUCCESS;
}
