// The window API of chart areas: events to chart area 0 of a frame (or the
// one given), and its fields read straight from its record.
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

namespace {

// Most calls pack their arguments into a short list of events and hand it to wn_Send in one go;
// this helper fixes the widget kind and the index 0 for them. Scalars and coordinate pairs travel
// as the address of a parameter or local of the call, so they are valid only until it returns,
// while records go through as the caller's own pointers. The getters that take just a frame send
// no event: they go through read, which looks the chart area up and returns a number instead of a
// status.
KtxStatus send(WD* frame, Screen* screen, std::initializer_list<WnEvent> events)
{
    return wn_Send(frame, WK_CHART_AREA, 0, screen, events);
}

// The accessor runs only when the frame has a chart area, so it may use the record without a test.
// The fallback 0 is also a legal value: an area at x = 0 and a frame without an area both give 0,
// and a caller that must tell them apart needs another check.
template <typename Field>
int32_t read(const WD* frame, Field field)
{
    const ChartAreaControl* chart = wn_ChartArea0(frame);
    return chart ? field(*chart) : 0;
}

} // namespace

KtxStatus WN_CHShow(WD* frame, int32_t index, Screen* screen)
{
    // Calls wn_Send directly because the local send would pin the index to 0.
    return wn_Send(frame, WK_CHART_AREA, index, screen, {{WEV_Show}});
}

KtxStatus WN_CHHide(WD* frame, int32_t index, Screen* screen)
{
    return wn_Send(frame, WK_CHART_AREA, index, screen, {{WEV_Hide}});
}

KtxStatus WN_CHSetGMode(WD* frame, int32_t mode, Screen* screen)
{
    // The event input is a pointer, so the mode is passed by address. It points at this call's own
    // copy; a value written through it would not reach the caller.
    return send(frame, screen, {{WEV_SetGMode, &mode}});
}

KtxStatus WN_CHSetColor(WD* frame, WinColorInput* color, Screen* screen)
{
    return send(frame, screen, {{WEV_SetColor, color}});
}

KtxStatus WN_CHClearAll(WD* frame, Screen* screen) { return send(frame, screen, {{WEV_ClearAll}}); }

KtxStatus WN_CHDrawLine(WD* frame, DaLine* line, Screen* screen)
{
    return send(frame, screen, {{WEV_DrawLine, line}});
}

KtxStatus WN_CHDrawCircle(WD* frame, DaCircle* circle, Screen* screen)
{
    return send(frame, screen, {{WEV_DrawCircle, circle}});
}

KtxStatus WN_CHDrawArrow(WD* frame, DaArrow* arrow, Screen* screen)
{
    return send(frame, screen, {{WEV_DrawArrow, arrow}});
}

KtxStatus WN_CHPoligonOp(WD* frame, WinPolygonCommand* command, Screen* screen)
{
    return send(frame, screen, {{WEV_PolygonOp, command}});
}

KtxStatus WN_CHSetShuttleDim(WD* frame, int32_t width, int32_t height, Screen* screen)
{
    // Builds the record the event expects from the two numbers, width first: 120 and 40 become
    // {120, 40}.
    WinDimension size = {width, height};
    return send(frame, screen, {{WEV_SetShuttleDim, &size}});
}

KtxStatus WN_CHSetShuttle(WD* frame, ChShuttle* shuttle, Screen* screen)
{
    return send(frame, screen, {{WEV_SetShuttle, shuttle}});
}

KtxStatus WN_CHSetDimension(WD* frame, int32_t width, int32_t height, Screen* screen)
{
    WinDimension size = {width, height};
    return send(frame, screen, {{WEV_SetDimension, &size}});
}

KtxStatus WN_CHSetPosition(WD* frame, int32_t x, int32_t y, Screen* screen)
{
    WinPosition to = {x, y};
    return send(frame, screen, {{WEV_SetPosition, &to}});
}

KtxStatus WN_CHSetDrawingTool(WD* frame, int32_t tool, Screen* screen)
{
    return send(frame, screen, {{WEV_SetDrawingTool, &tool}});
}

KtxStatus WN_CHSetTransparency(WD* frame, WinTransparency* transparency)
{
    return send(frame, nullptr, {{WEV_SetTransparency, transparency}});
}

KtxStatus WN_CHSetLineType(WD* frame, uint8_t lineType[3])
{
    // An array parameter is really a pointer, so the 3 is not enforced by the compiler; the caller
    // has to supply three bytes.
    return send(frame, nullptr, {{WEV_SetLinetype, lineType}});
}

KtxStatus WN_CHUsePattern(WD* frame, int32_t flag) { return send(frame, nullptr, {{WEV_SetUsePttrnFlag, &flag}}); }

KtxStatus WN_CHSetShowInvFlag(WD* frame, int32_t flag)
{
    return send(frame, nullptr, {{WEV_SetShowInvFlag, &flag}});
}

KtxStatus WN_CHAttachRotContext(WD* frame, GrRotContext* rotation)
{
    return send(frame, nullptr, {{WEV_AttachRotContext, rotation}});
}

KtxStatus WN_CHSetRefreshMode(WD* frame, int32_t mode)
{
    return send(frame, nullptr, {{WEV_SetRefreshMode, &mode}});
}

KtxStatus WN_CHSetPixelSize(WD* frame, int32_t size) { return send(frame, nullptr, {{WEV_SetPixelSize, &size}}); }

// Uses the same helper as WN_DARefresh, which ends by setting refresh mode 0. A mode 1 set earlier
// with WN_CHSetRefreshMode is therefore gone after a completed refresh.
KtxStatus WN_CHRefresh(WD* frame, Screen* screen) { return wn_RefreshAtOnce(frame, WK_CHART_AREA, 0, screen); }

KtxStatus WN_CHDrawBitmap(WD* frame, int32_t x, int32_t y, DaBitmap* bitmap, Screen* screen)
{
    WinPosition at = {x, y};
    // The bitmap event carries no position of its own, so the current position has to be set
    // first. For x = 10, y = 20 the area gets {10, 20}, then the bitmap.
    return send(frame, screen, {{WEV_SetCurPos, &at}, {WEV_DrawBitmap, bitmap}});
}

KtxStatus WN_CHPrintString(WD* frame, FontSpec* font, int32_t x, int32_t y, const char* text, Screen* screen)
{
    WinPosition at = {x, y};
    // Font and position must both be in place before the string is printed; a fatal result from
    // either leaves the text unprinted. The cast only fits the text to the non-const event input.
    return send(frame, screen, {{WEV_SetFont, font}, {WEV_SetCurPos, &at}, {WEV_PrintString, const_cast<char*>(text)}});
}

KtxStatus WN_CHCheckPoint(WD* frame, WinPosition* point, int32_t* inside)
{
    // The third member is where the event puts its answer, so the result arrives in *inside and
    // the returned status tells only how the event went.
    return send(frame, nullptr, {{WEV_CheckPoint, point, inside}});
}

KtxStatus WN_CHRotatePoint(WD* frame, DaRotatePoint* point, DaRotatedPoint* out, Screen* screen)
{
    return send(frame, screen, {{WEV_RotatePoint, point, out}});
}

KtxStatus WN_CHSetShuttleOrigin(WD* frame, WinPosition* origin, WinPosition* out, Screen* screen)
{
    return send(frame, screen, {{WEV_SetShuttleOrig, origin, out}});
}

KtxStatus WN_CHGetShuttle(WD* frame, ChShuttle* out, Screen* screen)
{
    // Named members let the event skip its input and give only the place for the answer.
    return send(frame, screen, {{.code = WEV_GetShuttle, .output = out}});
}

KtxStatus WN_CHGetPosition(WD* frame, WinPosition* out, Screen* screen)
{
    return send(frame, screen, {{.code = WEV_GetPosition, .output = out}});
}

int32_t WN_CHGetChartAreaPosX(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.area.core.x; });
}

int32_t WN_CHGetChartAreaPosY(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.area.core.y; });
}

int32_t WN_CHGetChartAreaDimX(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.area.core.width; });
}

int32_t WN_CHGetChartAreaDimY(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.area.core.height; });
}

int32_t WN_CHGetShuttleOrigX(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.shuttleX; });
}

int32_t WN_CHGetShuttleOrigY(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.shuttleY; });
}

int32_t WN_CHGetShuttleDimX(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.shuttleWidth; });
}

int32_t WN_CHGetShuttleDimY(const WD* frame)
{
    return read(frame, [](const ChartAreaControl& c) { return c.shuttleHeight; });
}

// Each dimension is looked up on its own, so a frame without a chart area gives {0, 0}. The record
// is written without a null test, so out must point to one; it is returned to let the call be used
// inside an expression.
WinDimension* WN_CHGetShuttleDim(WinDimension* out, const WD* frame)
{
    *out = {WN_CHGetShuttleDimX(frame), WN_CHGetShuttleDimY(frame)};
    return out;
}
