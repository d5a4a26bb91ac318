// The window API of choice lists.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

// Reading hands over the caller's pointer as the event's output, whereas setting passes the
// address of the element as its input.
KtxStatus WN_CLGetElem(WD* frame, int32_t index, int32_t* out, Screen* screen)
{
    return wn_Send(frame, WK_CHOICE_LIST, index, screen, {{.code = WEV_GetElement, .output = out}});
}

KtxStatus WN_CLSetElem(WD* frame, int32_t index, int32_t element, Screen* screen)
{
    return wn_Send(frame, WK_CHOICE_LIST, index, screen, {{WEV_SetElement, &element}});
}
