// The window API's events sent with no frame: tables and the video mode.
#include "ui/wn_api.h"

// Goes straight to wfr_ProcessEvent, with no focus step as in wn_Send, because there is no frame
// to focus in. The event's result is returned as it is.
KtxStatus WN_AddFont(WinAddFont* font) { return wfr_ProcessEvent(nullptr, WEV_AddFont, font, nullptr, nullptr); }

KtxStatus WN_AddBitMapTable(WinAddBitmap* table)
{
    return wfr_ProcessEvent(nullptr, WEV_AddGBitmapTable, table, nullptr, nullptr);
}

KtxStatus WN_AddLangTable(WinStringTable* table)
{
    return wfr_ProcessEvent(nullptr, WEV_AddLangTable, table, nullptr, nullptr);
}

KtxStatus WN_AddPatternTable(WinAddPattern* table)
{
    return wfr_ProcessEvent(nullptr, WEV_AddPatternTable, table, nullptr, nullptr);
}

KtxStatus WN_SetCodeTable(WinStringTable* table)
{
    return wfr_ProcessEvent(nullptr, WEV_SetCodeTable, table, nullptr, nullptr);
}

// The one event here that carries a screen; the table events pass null for it. mode is handed on
// as the caller's own pointer, not a copy.
KtxStatus WN_SetVideoMode(WinVideoMode* mode, Screen* screen)
{
    return wfr_ProcessEvent(nullptr, WEV_SetVideoMode, mode, nullptr, screen);
}
