// Helpers shared by the toolkit's own sources: the fields every widget has,
// whether it is a window or a control.
#pragma once

#include "ui/win_types.h"

inline WindowControl* win_WindowControlOf(const Widget* widget)
{
    return static_cast<WindowControl*>(widget->control);
}

inline ControlCore* win_CoreOf(const Widget* widget) { return static_cast<ControlCore*>(widget->control); }

inline int32_t& win_StateRef(const Widget* widget)
{
    return widget->kind == WK_WINDOW ? win_WindowControlOf(widget)->state : win_CoreOf(widget)->state;
}

inline int32_t& win_RefreshModeRef(const Widget* widget)
{
    return widget->kind == WK_WINDOW ? win_WindowControlOf(widget)->refreshMode : win_CoreOf(widget)->refreshMode;
}

inline int32_t& win_RefreshRequestRef(const Widget* widget)
{
    return widget->kind == WK_WINDOW ? win_WindowControlOf(widget)->refreshRequest
                                     : win_CoreOf(widget)->refreshRequest;
}

// The window a control is attached to; null for a window or a control alone.
inline Widget* win_ParentOf(const Widget* widget)
{
    return widget->kind == WK_WINDOW ? nullptr : win_CoreOf(widget)->window;
}

// The state of a control's window, 1 for a control alone.
inline int32_t win_ParentState(const Widget* widget)
{
    const Widget* parent = win_ParentOf(widget);
    return parent ? win_WindowControlOf(parent)->state : WST_ALONE;
}

inline bool win_IsShownState(int32_t state) { return state == WST_SHOWN || state == WST_SHOWN_GC; }
inline bool win_IsDrawnInWindow(int32_t state) { return state == WST_DRAWN || state == WST_DRAWN_GC; }

// 7 -> 3 and 8 -> 4: drawn in the window back to not drawn.
inline int32_t win_UndrawnState(int32_t state) { return state - (WST_DRAWN - WST_IN_WINDOW); }

// Runs the steps in order, stopping at the first fatal result; returns the
// last result.
template <typename... Steps>
KtxStatus win_RunSteps(Steps&&... steps)
{
    KtxStatus result = KTX_SUCCESS;
    static_cast<void>(((result = steps(), !ktx_IsFatal(result)) && ...));
    return result;
}
