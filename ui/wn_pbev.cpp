// The window API of progress bars.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// Runs one key event on the bar. *value is both input and result, so it must point to an
// initialized number.
KtxStatus key(WD* frame, int32_t index, int32_t code, int32_t* value, Screen* screen)
{
    // The answer starts from the caller's value, so when the focus fails, or the event leaves the
    // answer alone, the write-back below stores the same number again.
    KeyAnswer answer = {0, *value, nullptr};
    const KtxStatus result = wn_Send(frame, WK_PROG_BAR, index, screen, {{.code = code, .output = &answer}});
    *value = answer.value;
    return result;
}

} // namespace

// The event gets the address of this by-value parameter, so whatever it might write there does not
// reach the caller.
KtxStatus WN_PBSetValue(WD* frame, int32_t index, int32_t value, Screen* screen)
{
    return wn_Send(frame, WK_PROG_BAR, index, screen, {{WEV_SetValue, &value}});
}

KtxStatus WN_PBKbdUp(WD* frame, int32_t index, int32_t* value, Screen* screen)
{
    return key(frame, index, WEV_KbdUp, value, screen);
}

KtxStatus WN_PBKbdDown(WD* frame, int32_t index, int32_t* value, Screen* screen)
{
    return key(frame, index, WEV_KbdDown, value, screen);
}

KtxStatus WN_PBKbdLeft(WD* frame, int32_t index, int32_t* value, Screen* screen)
{
    return key(frame, index, WEV_KbdLeft, value, screen);
}

KtxStatus WN_PBKbdRight(WD* frame, int32_t index, int32_t* value, Screen* screen)
{
    return key(frame, index, WEV_KbdRight, value, screen);
}
