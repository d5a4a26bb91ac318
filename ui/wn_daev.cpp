// The window API of drawing areas.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// Each call becomes one to three events for the drawing area at the given index, and this helper
// supplies the widget kind. Events of one call go to wn_Send together and in order, so the ones
// that prepare the position or the font come before the one that draws. Numbers are passed by the
// address of a parameter or local that ends with the call, records by the caller's pointer.
// Setters without a screen parameter send a null one.
KtxStatus send(WD* frame, int32_t index, Screen* screen, std::initializer_list<WnEvent> events)
{
    return wn_Send(frame, WK_DRAW_AREA, index, screen, events);
}

} // namespace

KtxStatus WN_DASetGMode(WD* frame, int32_t index, int32_t mode, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetGMode, &mode}});
}

KtxStatus WN_DASetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetColor, color}});
}

KtxStatus WN_DASetTransparency(WD* frame, int32_t index, WinTransparency* transparency)
{
    return send(frame, index, nullptr, {{WEV_SetTransparency, transparency}});
}

KtxStatus WN_DARefresh(WD* frame, int32_t index, Screen* screen)
{
    // Goes through the shared refresh helper instead of send, because a refresh here is a sequence
    // that also switches the refresh mode on and off again.
    return wn_RefreshAtOnce(frame, WK_DRAW_AREA, index, screen);
}

KtxStatus WN_DAClearAll(WD* frame, int32_t index, Screen* screen)
{
    return send(frame, index, screen, {{WEV_ClearAll}});
}

KtxStatus WN_DAClearArea(WD* frame, int32_t index, WglRect* area, Screen* screen)
{
    return send(frame, index, screen, {{WEV_ClearArea, area}});
}

KtxStatus WN_DADrawArrow(WD* frame, int32_t index, DaArrow* arrow, Screen* screen)
{
    return send(frame, index, screen, {{WEV_DrawArrow, arrow}});
}

KtxStatus WN_DADrawBitmap(WD* frame, int32_t index, int32_t x, int32_t y, DaBitmap* bitmap, Screen* screen)
{
    WinPosition at = {x, y};
    // Position first, since the bitmap event is given only the bitmap. A fatal answer to the
    // positioning means the bitmap is not drawn.
    return send(frame, index, screen, {{WEV_SetCurPos, &at}, {WEV_DrawBitmap, bitmap}});
}

KtxStatus WN_DADrawLine(WD* frame, int32_t index, DaLine* line, Screen* screen)
{
    return send(frame, index, screen, {{WEV_DrawLine, line}});
}

KtxStatus WN_DADrawRectangle(WD* frame, int32_t index, WglRect* rect, Screen* screen)
{
    return send(frame, index, screen, {{WEV_DrawRectangle, rect}});
}

KtxStatus WN_DAPrintString(WD* frame, int32_t index, FontSpec* font, int32_t x, int32_t y, const char* text,
                           Screen* screen)
{
    WinPosition at = {x, y};
    // Sends the same font event as WN_DASetFont, so a font chosen there is replaced by the one
    // given here. The returned status is that of the printing unless an earlier event failed
    // fatally.
    return send(frame, index, screen,
                {{WEV_SetFont, font}, {WEV_SetCurPos, &at}, {WEV_PrintString, const_cast<char*>(text)}});
}

KtxStatus WN_DASetFont(WD* frame, int32_t index, FontSpec* font, Screen* screen)
{
    return send(frame, index, screen, {{WEV_SetFont, font}});
}

KtxStatus WN_DASetLineType(WD* frame, int32_t index, uint8_t lineType[3])
{
    return send(frame, index, nullptr, {{WEV_SetLinetype, lineType}});
}

KtxStatus WN_DADrawCircle(WD* frame, int32_t index, DaCircle* circle, Screen* screen)
{
    return send(frame, index, screen, {{WEV_DrawCircle, circle}});
}

// Unlike WN_CHHide, this takes no screen and sends the event with a null one.
KtxStatus WN_DAHide(WD* frame, int32_t index) { return send(frame, index, nullptr, {{WEV_Hide}}); }

KtxStatus WN_DAShow(WD* frame, int32_t index) { return send(frame, index, nullptr, {{WEV_Show}}); }

KtxStatus WN_DAGetPos(WD* frame, int32_t index, WinPosition* out)
{
    // Only the output is filled in, as the event needs no input; the position is delivered through
    // out, not through the status.
    return send(frame, index, nullptr, {{.code = WEV_GetPosition, .output = out}});
}

KtxStatus WN_DASetPos(WD* frame, int32_t index, int32_t x, int32_t y, Screen* screen)
{
    WinPosition to = {x, y};
    return send(frame, index, screen, {{WEV_SetPosition, &to}});
}

KtxStatus WN_DAGetDim(WD* frame, int32_t index, WinDimension* out)
{
    return send(frame, index, nullptr, {{.code = WEV_GetDimension, .output = out}});
}

KtxStatus WN_DASetDim(WD* frame, int32_t index, int32_t width, int32_t height, Screen* screen)
{
    // Width goes into the record before height, so 200 and 50 are sent as {200, 50}.
    WinDimension size = {width, height};
    return send(frame, index, screen, {{WEV_SetDimension, &size}});
}

KtxStatus WN_DASetDrawingTool(WD* frame, int32_t index, int32_t tool)
{
    return send(frame, index, nullptr, {{WEV_SetDrawingTool, &tool}});
}

KtxStatus WN_DASetPixelSize(WD* frame, int32_t index, int32_t size)
{
    return send(frame, index, nullptr, {{WEV_SetPixelSize, &size}});
}

KtxStatus WN_DAUsePattern(WD* frame, int32_t index, int32_t flag)
{
    return send(frame, index, nullptr, {{WEV_SetUsePttrnFlag, &flag}});
}

KtxStatus WN_DASetFilling(WD* frame, int32_t index, uint8_t filling[4])
{
    // The caller must supply four bytes; the array bound in the parameter is not checked.
    return send(frame, index, nullptr, {{WEV_SetFilling, filling}});
}

KtxStatus WN_DAPoligonOp(WD* frame, int32_t index, WinPolygonCommand* command, Screen* screen)
{
    return send(frame, index, screen, {{WEV_PolygonOp, command}});
}

KtxStatus WN_DAFillArea(WD* frame, int32_t index, int32_t x, int32_t y, Screen* screen)
{
    WinPosition at = {x, y};
    // The start point is the input of the fill event itself, so no separate positioning event is
    // sent, unlike in WN_DADrawBitmap.
    return send(frame, index, screen, {{WEV_FillArea, &at}});
}
