// The window API of language labels.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

// wn_Send puts the focus on label index first and sends the event only if that was not fatal. The
// event gets the address of code, a by-value parameter that lives until the call returns.
KtxStatus WN_LLSetLangCode(WD* frame, int32_t index, int32_t code, Screen* screen)
{
    return wn_Send(frame, WK_LANG_LABEL, index, screen, {{WEV_SetLangCode, &code}});
}

KtxStatus WN_LLSetAttrib(WD* frame, int32_t index, uint32_t attributes, Screen* screen)
{
    return wn_Send(frame, WK_LANG_LABEL, index, screen, {{WEV_SetAttrib, &attributes}});
}
