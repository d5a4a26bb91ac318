// The window API of text lists.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// Used by the functions that report the event's own result; the key functions go through key
// instead.
KtxStatus send(WD* frame, int32_t index, Screen* screen, std::initializer_list<WnEvent> events)
{
    return wn_Send(frame, WK_TEXT_LIST, index, screen, events);
}

// Past the focus the key's own failure is not passed on: the element is then 0.
KtxStatus key(WD* frame, int32_t index, int32_t code, int32_t* element, Screen* screen)
{
    // Focuses by hand instead of through wn_Send, which would return a focus failure and a key
    // failure alike. Here only the first is passed on, and *element is then left untouched.
    const KtxStatus focused = WN_SetFocus(frame, WFR_FOCUS_WIDGET, WK_TEXT_LIST, index);
    if (ktx_IsFatal(focused)) {
        return focused;
    }
    // The value starts at 0, so a successful event that sets none also gives element 0.
    KeyAnswer answer = {0, 0, nullptr};
    const KtxStatus result = wfr_ProcessEvent(frame, code, nullptr, &answer, screen);
    // Success codes are the ones with the top bit set.
    *element = (result & KTX_SUCCESS) != 0 ? answer.value : 0;
    // Callers cannot tell a failed key from a move to element 0, as both give 0 and success.
    return KTX_SUCCESS;
}

} // namespace

KtxStatus WN_TXGetElem(WD* frame, int32_t index, int32_t* out, Screen* screen)
{
    return send(frame, index, screen, {{.code = WEV_GetElement, .output = out}});
}

KtxStatus WN_TXSetElem(WD* frame, int32_t index, int32_t element, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetElement, &element}});
}

KtxStatus WN_TXSelect(WD* frame, int32_t index, int32_t flag, Screen* screen)
{
    return send(frame, index, screen, {{WEV_Select, &flag}});
}

KtxStatus WN_TXSetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetColor, color}});
}

// The four arrow functions differ only in the event code. *element is purely a result: its value
// on entry is not read, unlike that of the progress bar keys.
KtxStatus WN_TXKbdUp(WD* frame, int32_t index, int32_t* element, Screen* screen)
{
    return key(frame, index, WEV_KbdUp, element, screen);
}

KtxStatus WN_TXKbdDown(WD* frame, int32_t index, int32_t* element, Screen* screen)
{
    return key(frame, index, WEV_KbdDown, element, screen);
}

KtxStatus WN_TXKbdLeft(WD* frame, int32_t index, int32_t* element, Screen* screen)
{
    return key(frame, index, WEV_KbdLeft, element, screen);
}

KtxStatus WN_TXKbdRight(WD* frame, int32_t index, int32_t* element, Screen* screen)
{
    return key(frame, index, WEV_KbdRight, element, screen);
}
