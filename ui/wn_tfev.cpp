// The window API of text fields.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// Fixes the widget kind for the functions below; the focus and the test for fatal results are left
// to wn_Send.
KtxStatus send(WD* frame, int32_t index, Screen* screen, std::initializer_list<WnEvent> events)
{
    return wn_Send(frame, WK_TEXT_FIELD, index, screen, events);
}

// Confirm or abort; the answer's text goes into the caller's buffer, cut to fit.
KtxStatus keyWithText(WD* frame, int32_t index, int32_t code, char* buffer, int32_t size, Screen* screen)
{
    // The text pointer starts as null, so an event that supplies no text leads to an empty string
    // in the buffer.
    KeyAnswer answer = {0, 0, nullptr};
    const KtxStatus result = send(frame, index, screen, {{.code = code, .output = &answer}});
    // After a fatal result the buffer keeps its old contents, so callers must check the result
    // before reading it.
    if (!ktx_IsFatal(result)) {
        wn_CopyText(answer.text, buffer, size);
    }
    return result;
}

} // namespace

// The cast is needed because an event's input is a plain void pointer, whatever the event does
// with it.
KtxStatus WN_TFSetTextString(WD* frame, int32_t index, const char* text, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetTextString, const_cast<char*>(text)}});
}

KtxStatus WN_TFSetValue(WD* frame, int32_t index, WinValue* value, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetTextFromVal, value}});
}

// The event writes straight into out. Nothing is stored here beforehand, so after a failed focus
// out still holds what the caller had in it.
KtxStatus WN_TFGetElem(WD* frame, int32_t index, int32_t* out, Screen* screen)
{
    return send(frame, index, screen, {{.code = WEV_GetElement, .output = out}});
}

KtxStatus WN_TFSetElem(WD* frame, int32_t index, int32_t element, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetElement, &element}});
}

KtxStatus WN_TFSelect(WD* frame, int32_t index, int32_t flag, Screen* screen)
{
    return send(frame, index, screen, {{WEV_Select, &flag}});
}

// Does exactly what WN_TFSelect does; a change there takes effect here too.
KtxStatus WN_TFSelectAtInit(WD* frame, int32_t index, int32_t flag, Screen* screen)
{
    return WN_TFSelect(frame, index, flag, screen);
}

// Confirm and abort differ only in the event code; for both, a text of size bytes or more is cut
// to size - 1 characters.
KtxStatus WN_TFKbdConfirm(WD* frame, int32_t index, char* buffer, int32_t size, Screen* screen)
{
    return keyWithText(frame, index, WEV_KbdConfirm, buffer, size, screen);
}

KtxStatus WN_TFKbdAbort(WD* frame, int32_t index, char* buffer, int32_t size, Screen* screen)
{
    return keyWithText(frame, index, WEV_KbdAbort, buffer, size, screen);
}

// The four arrow functions pass the caller's KeyAnswer to the event directly, unlike confirm and
// abort, which keep a local one and hand back only its text. The caller therefore sets the
// starting contents and sees whatever fields the event fills in.
KtxStatus WN_TFKbdUp(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen)
{
    return send(frame, index, screen, {{.code = WEV_KbdUp, .output = answer}});
}

KtxStatus WN_TFKbdDown(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen)
{
    return send(frame, index, screen, {{.code = WEV_KbdDown, .output = answer}});
}

KtxStatus WN_TFKbdLeft(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen)
{
    return send(frame, index, screen, {{.code = WEV_KbdLeft, .output = answer}});
}

KtxStatus WN_TFKbdRight(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen)
{
    return send(frame, index, screen, {{.code = WEV_KbdRight, .output = answer}});
}

// As with WN_TFSetTextString, only the pointer is passed on; no copy is made here.
KtxStatus WN_TFSetCharSet(WD* frame, int32_t index, const char* characterSet, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetCharSet, const_cast<char*>(characterSet)}});
}

KtxStatus WN_TFSetLimitValue(WD* frame, int32_t index, WinLimits* limits, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetLimitValues, limits}});
}
