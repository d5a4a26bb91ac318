// The window API of text labels.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

// The label receives a code rather than a text. The address passed is that of the local parameter,
// which is valid for the length of the call.
KtxStatus WN_TLSetTextCode(WD* frame, int32_t index, int32_t code, Screen* screen)
{
    return wn_Send(frame, WK_TEXT_LABEL, index, screen, {{WEV_SetTextCode, &code}});
}

KtxStatus WN_TLSetAttrib(WD* frame, int32_t index, uint32_t attributes, Screen* screen)
{
    return wn_Send(frame, WK_TEXT_LABEL, index, screen, {{WEV_SetAttrib, &attributes}});
}

// The caller's structure is passed through by pointer, whereas the code and the attributes above
// go by the address of a parameter.
KtxStatus WN_TLSetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen)
{
    return wn_Send(frame, WK_TEXT_LABEL, index, screen, {{WEV_SetColor, color}});
}

KtxStatus WN_TLDraw(WD* frame, int32_t index, Screen* screen)
{
    return wn_Send(frame, WK_TEXT_LABEL, index, screen, {{WEV_Draw}});
}
