// The window API of update fields.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

// The value travels by pointer, so it must stay valid until the call returns.
KtxStatus WN_UFUpdate(WD* frame, int32_t index, WinValue* value, Screen* screen)
{
    return wn_Send(frame, WK_UPD_FIELD, index, screen, {{WEV_UpdateField, value}});
}

// Takes no value: the event code alone carries the request, and its input is null.
KtxStatus WN_UFBadValue(WD* frame, int32_t index, Screen* screen)
{
    return wn_Send(frame, WK_UPD_FIELD, index, screen, {{WEV_SetBadValue}});
}
