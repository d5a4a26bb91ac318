// The window API's common form.
#include "ui/wn_internal.h"

#include "ui/win_drawarea.h"

#include <cstring>

// An untested event's fatal result is dropped if another event follows it, but is still returned
// if that event is the last. With no events, the focus result is the answer.
KtxStatus wn_Send(WD* frame, int32_t kind, int32_t index, Screen* screen, std::initializer_list<WnEvent> events)
{
    // index plays no part for WK_WINDOW, which is focused with 0 instead.
    const KtxStatus focused = kind == WK_WINDOW ? WN_SetFocus(frame, WFR_FOCUS_WINDOW, WK_WINDOW, 0)
                                                : WN_SetFocus(frame, WFR_FOCUS_WIDGET, kind, index);
    if (ktx_IsFatal(focused)) {
        return focused;
    }
    KtxStatus result = focused;
    for (const WnEvent& event : events) {
        result = wfr_ProcessEvent(frame, event.code, event.input, event.output, event.withScreen ? screen : nullptr);
        if (event.tested && ktx_IsFatal(result)) {
            return result;
        }
    }
    return result;
}

KtxStatus wn_RefreshAtOnce(WD* frame, int32_t kind, int32_t index, Screen* screen)
{
    // Events take pointers, so both modes need variables that outlive the whole sequence.
    int32_t atOnce = WIN_REFRESH_AT_ONCE, marked = 0;
    return wn_Send(frame, kind, index, screen,
                   {{.code = WEV_SetRefreshMode, .input = &atOnce, .withScreen = false},
                    {WEV_Refresh},
                    {.code = WEV_SetRefreshMode, .input = &marked, .withScreen = false}});
}

ChartAreaControl* wn_ChartArea0(const WD* frame)
{
    // The same position indexes both counts and widgetArrays, and the count is checked before
    // element 0 is read.
    const int p = win_PositionOf(WK_CHART_AREA);
    if (!frame || frame->counts[p] < 1 || !frame->widgetArrays[p]) {
        return nullptr;
    }
    return static_cast<ChartAreaControl*>(frame->widgetArrays[p][0].control);
}

void wn_CopyText(const char* text, char* buffer, int32_t size)
{
    if (!buffer || size < 1) {
        return;
    }
    // The bound keeps one byte free for the terminator: with size 5, "window" gives n = 4, and
    // buffer holds "wind" with the zero in its fifth byte.
    const size_t n = text ? strnlen(text, static_cast<size_t>(size) - 1) : 0;
    if (n > 0) {
        std::memcpy(buffer, text, n);
    }
    buffer[n] = '\0';
}
