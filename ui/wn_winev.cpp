// The window API of the window itself.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// The index 0 is a filler, since wn_Send does not use the index for WK_WINDOW.
KtxStatus send(WD* frame, Screen* screen, std::initializer_list<WnEvent> events)
{
    return wn_Send(frame, WK_WINDOW, 0, screen, events);
}

} // namespace

// The control is fetched only after a successful init; a fatal init is returned without trying.
KtxStatus WN_WinCreate(WD* frame, const WinInitInfo* info)
{
    const KtxStatus made = WN_WinInit(frame, info);
    if (ktx_IsFatal(made)) {
        return made;
    }
    return WN_WinGetGCControl(frame);
}

// Sent directly, without the window focus that the other events in this file get from send.
KtxStatus WN_WinInit(WD* frame, const WinInitInfo* info)
{
    return wfr_ProcessEvent(frame, WEV_Init, const_cast<WinInitInfo*>(info), nullptr, nullptr);
}

KtxStatus WN_WinGetGCControl(WD* frame) { return send(frame, nullptr, {{WEV_GetGCControl}}); }

KtxStatus WN_WinDraw(WD* frame, Screen* screen) { return send(frame, screen, {{WEV_Draw}}); }

KtxStatus WN_WinShow(WD* frame, Screen* screen) { return send(frame, screen, {{WEV_Show}}); }

KtxStatus WN_WinHide(WD* frame, Screen* screen) { return send(frame, screen, {{WEV_Hide}}); }

// The same event as WN_WinDraw, but with a null screen.
KtxStatus WN_EvDraw(WD* frame) { return send(frame, nullptr, {{WEV_Draw}}); }

// Fetches the control, moves the window if asked to, then shows it; a fatal result at any step
// ends the call there.
KtxStatus WN_WinOpen(WD* frame, int32_t x, int32_t y, Screen* screen)
{
    const KtxStatus owned = send(frame, nullptr, {{WEV_GetGCControl}});
    if (ktx_IsFatal(owned)) {
        return owned;
    }
    // -1 in either coordinate means keep the present position, so (-1, 20) moves nothing while (0,
    // 0) does move. Moving before showing makes the window appear at its new place.
    if (x != -1 && y != -1) {
        const KtxStatus moved = WN_WinSetPos(frame, x, y, screen);
        if (ktx_IsFatal(moved)) {
            return moved;
        }
    }
    return WN_WinShow(frame, screen);
}

// The reverse order of WN_WinOpen: the window is hidden first, so the move happens out of sight.
KtxStatus WN_WinClose(WD* frame, int32_t x, int32_t y, Screen* screen)
{
    const KtxStatus hidden = WN_WinHide(frame, screen);
    // One return serves two cases: a fatal hide, which also cancels the move, and a call that asks
    // for no move.
    if (ktx_IsFatal(hidden) || x == -1 || y == -1) {
        return hidden;
    }
    return WN_WinSetPos(frame, x, y, screen);
}

KtxStatus WN_WinGetPos(WD* frame, int32_t* x, int32_t* y, Screen* screen)
{
    // Read into a local first, so that x and y change only when the event did not fail.
    WinPosition at{};
    const KtxStatus result = send(frame, screen, {{.code = WEV_GetPosition, .output = &at}});
    if (!ktx_IsFatal(result)) {
        *x = at.x;
        *y = at.y;
    }
    return result;
}

KtxStatus WN_WinSetPos(WD* frame, int32_t x, int32_t y, Screen* screen)
{
    WinPosition to = {x, y};
    return send(frame, screen, {{WEV_SetPosition, &to}});
}

KtxStatus WN_WinSetDim(WD* frame, int32_t width, int32_t height, Screen* screen)
{
    WinDimension size = {width, height};
    return send(frame, screen, {{WEV_SetDimension, &size}});
}

KtxStatus WN_WinSetTitle(WD* frame, WinTitleInput* title, Screen* screen)
{
    return send(frame, screen, {{WEV_SetTitle, title}});
}

KtxStatus WN_WinSetColor(WD* frame, WinColorInput* color, Screen* screen)
{
    return send(frame, screen, {{WEV_SetColor, color}});
}

// Unlike WN_WinGetPos, this hands the caller's structure to the event directly, and sends a null
// screen.
KtxStatus WN_WinGetDim(WD* frame, WinDimension* out)
{
    return send(frame, nullptr, {{.code = WEV_GetDimension, .output = out}});
}

// Sets the mode and draws only for WIN_REFRESH_AT_ONCE. The mode then stays in force, whereas
// wn_RefreshAtOnce ends by setting it to 0.
KtxStatus WN_WinRefresh(WD* frame, int32_t mode, Screen* screen)
{
    const KtxStatus set = send(frame, nullptr, {{WEV_SetRefreshMode, &mode}});
    if (ktx_IsFatal(set) || mode != WIN_REFRESH_AT_ONCE) {
        return set;
    }
    // A second send, so the window is focused again before the refresh; this event gets the real
    // screen, the mode event a null one.
    return send(frame, screen, {{WEV_Refresh}});
}

KtxStatus WN_WinLangChange(WD* frame, Screen* screen) { return send(frame, screen, {{WEV_LangChange}}); }
