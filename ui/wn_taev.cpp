// The window API of text areas.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// Fixes the widget kind, so that the functions below name only their events.
KtxStatus send(WD* frame, int32_t index, Screen* screen, std::initializer_list<WnEvent> events)
{
    return wn_Send(frame, WK_TEXT_AREA, index, screen, events);
}

} // namespace

KtxStatus WN_TASetGMode(WD* frame, int32_t index, int32_t mode, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetGMode, &mode}});
}

KtxStatus WN_TASetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetColor, color}});
}

// Takes no screen, so the event is sent with a null one.
KtxStatus WN_TASetTransparency(WD* frame, int32_t index, WinTransparency* transparency)
{
    return send(frame, index, nullptr, {{WEV_SetTransparency, transparency}});
}

// Goes through the refresh mode rather than a bare WEV_Refresh, so the mode is 0 after a
// successful call, whatever it was before.
KtxStatus WN_TARefresh(WD* frame, int32_t index, Screen* screen)
{
    return wn_RefreshAtOnce(frame, WK_TEXT_AREA, index, screen);
}

KtxStatus WN_TAClearAll(WD* frame, int32_t index, Screen* screen)
{
    return send(frame, index, screen, {{WEV_ClearAll}});
}

KtxStatus WN_TAClearArea(WD* frame, int32_t index, WglRect* area, Screen* screen)
{
    return send(frame, index, screen, {{WEV_ClearArea, area}});
}

// Three events under a single focus: font, cursor position, then text, which has to come last
// because the print event carries neither font nor position.
KtxStatus WN_TAPrintString(WD* frame, int32_t index, FontSpec* font, int32_t x, int32_t y, const char* text,
                           Screen* screen)
{
    WinPosition at = {x, y};
    // The font event is untested, so a fatal result there still lets the text be placed and
    // printed. A fatal position result stops the sequence before printing.
    return send(frame, index, screen,
                {{.code = WEV_SetFont, .input = font, .tested = false},
                 {WEV_SetCurPos, &at},
                 {WEV_PrintString, const_cast<char*>(text)}});
}
