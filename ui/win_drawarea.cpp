// Events of the drawing area, shared by the chart area: drawing attributes,
// point tests, and the drawing events run through the update drivers.
#include "ui/win_drawarea.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_simple.h"
#include "ui/win_system.h"

#include <cstring>

namespace {

// The cast is unchecked, so widget->control must already be set by a reset. It also serves chart
// areas, because ChartAreaControl starts with its DrawAreaControl and both share one address.
DrawAreaControl* areaOf(const Widget* widget) { return static_cast<DrawAreaControl*>(widget->control); }

constexpr uint32_t kDefaultAttributes = 0x01000001u;

// Common path of the drawing events: the handler chooses the drawing function and the driver runs
// it. The input travels as an untyped pointer, so the event's sender and the chosen function must
// agree on its layout.
KtxStatus update(Widget* widget, Screen* screen, WglUpdateFunction draw, void* input)
{
    return win_UpdRefreshWithData(widget, screen, draw, input);
}

} // namespace

namespace {

// The events of both kinds; the chart area replaces some and adds its own.
constexpr WinEventTable drawingAreaTable(std::initializer_list<WinEventEntry> own)
{
    // The five handlers ahead of the list are matched by position. SetBitmap and DrawBitmap share
    // one handler and therefore one input record.
    WinEventTable table = win_ControlEventTable(
        win_DADraw, win_DARefresh, win_DAResetAttrib, win_DASetAttrib, win_DASetColor,
        {
            {WEV_AttachRotContext, win_DAAttachRotContext}, {WEV_CheckPoint, win_DACheckPoint},
            {WEV_ClearAll, win_DAClearAll},                 {WEV_ClearArea, win_DAClearArea},
            {WEV_DrawArrow, win_DADrawArrow},               {WEV_DrawCircle, win_DADrawCircle},
            {WEV_DrawBitmap, win_DADrawBitmap},             {WEV_DrawLine, win_DADrawLine},
            {WEV_DrawPolyline, win_DADrawPolyline},         {WEV_DrawRectangle, win_DADrawRectangle},
            {WEV_DrawSafePolyline, win_DADrawSafePolyline}, {WEV_FillArea, win_DAFillArea},
            {WEV_PolygonOp, win_DAPolygonOp},               {WEV_PrintCodeString, win_DAPrintCodeString},
            {WEV_PrintLangString, win_DAPrintLangString},   {WEV_PrintString, win_DAPrintString},
            {WEV_PutPixel, win_DAPutPixel},                 {WEV_RotateArea, win_DARotateArea},
            {WEV_RotateGBitmap, win_DARotateGBitmap},       {WEV_RotatePoint, win_DARotatePoint},
            {WEV_SafeFillArea, win_DASafeFillArea},         {WEV_SetCurPos, win_DASetCurPos},
            {WEV_SetDrawingTool, win_DASetDrawingTool},     {WEV_SetFilling, win_DASetFilling},
            {WEV_SetFont, win_DASetFont},                   {WEV_SetBitmap, win_DADrawBitmap},
            {WEV_SetGMode, win_DASetGMode},                 {WEV_SetLinetype, win_DASetLinetype},
            {WEV_SetPixelSize, win_DASetPixelSize},         {WEV_SetPrintingDir, win_DASetPrintingDir},
            {WEV_SetTransparency, win_DASetTransparency},
        });
    // Runs after the shared entries are in place, so an own entry wins over a shared one with the
    // same code. For the chart area, win_CHCheckPoint thus replaces win_DACheckPoint.
    for (const WinEventEntry& entry : own) {
        // Both tables are built at compile time, where a code that leads outside the array stops
        // the build instead of writing past the end.
        table[static_cast<std::size_t>(entry.code - 1)] = entry.handler;
    }
    return table;
}

} // namespace

constinit const WinEventTable DrawAreaProcessEventTable = drawingAreaTable({
    {WEV_SetDimension, win_RectSetDimension},
});

constinit const WinEventTable ChartAreaProcessEventTable = drawingAreaTable({
    {WEV_AdjustShuttle, win_CHAdjustShuttle},
    {WEV_ChArAttachGC, win_CHAttachGC},
    {WEV_ChArDetachGC, win_CHDetachGC},
    {WEV_CheckPoint, win_CHCheckPoint},
    {WEV_GetShuttle, win_CHGetShuttle},
    {WEV_SetDimension, win_CHSetDimension},
    {WEV_SetShowInvFlag, win_CHSetShowInvFlag},
    {WEV_SetShuttle, win_CHSetShuttle},
    {WEV_SetShuttleDim, win_CHSetShuttleDim},
    {WEV_SetShuttleOrig, win_CHSetShuttleOrig},
});

// Reached through the class table by widget kind. The code needs no check here, because
// win_ProcessEventInTable answers WIN_ERR_UNSUPPORTED for one out of range.
KtxStatus win_ProcessEventOnDrawArea(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(DrawAreaProcessEventTable, widget, code, input, output, screen);
}

KtxStatus win_ProcessEventOnChartArea(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(ChartAreaProcessEventTable, widget, code, input, output, screen);
}

// Binds the control to the widget and gives its drawing state defaults. It has to run before
// anything that uses areaOf, which reads the pointer stored here.
KtxStatus win_DrawAreaReset(Widget* widget, void* control)
{
    DrawAreaControl* area = static_cast<DrawAreaControl*>(control);
    widget->control = control;
    win_ControlCoreReset(&area->core);
    area->curX = 0;
    area->curY = 0;
    area->font = {0, 1, 1, {0, 0}, 0};
    area->lineType[0] = 0;
    area->lineType[1] = area->lineType[2] = 1;
    area->filling[0] = 0;
    area->filling[1] = 0;
    area->filling[2] = area->filling[3] = 1;
    // Replace mode together with the pen is a pair that neither win_DASetGMode nor
    // win_DASetDrawingTool reports as a conflict.
    area->rasterMode = GR_MODE_REPLACE;
    area->transparency = 0;
    area->transparentColor = 0;
    area->drawingTool = GR_TOOL_PEN;
    area->pixelSize = 1;
    area->printingDirection = 0;
    // No rotation applies until AttachRotContext stores a context.
    area->rotation = nullptr;
    // Placeholder colours: a successful initArea overwrites all six from the init record, while a
    // fatal one leaves these in place.
    area->border4 = 0;
    area->border3 = 0;
    area->border2 = 0xFFFF;
    area->border1 = 0xFFFF;
    area->clearColor = 0;
    area->drawingColor = 0xFFFF;
    return KTX_SUCCESS;
}

// Reset, control head and colours of both kinds.
static KtxStatus initArea(Widget* widget, int32_t kind, DrawAreaControl* area, const DrawAreaInit* from)
{
    // The kind selects the class entry for later events, so each creator passes its own. It is set
    // before the step that can fail and stays set after a failure.
    widget->kind = kind;
    const KtxStatus core = win_ControlCoreInit(&area->core, kind, &from->head);
    // Only a fatal status stops the setup; a milder one is not passed on, and the caller then sees
    // KTX_SUCCESS.
    if (ktx_IsFatal(core)) {
        return core;
    }
    // Copied one by one, since the record and the control place these colours after different
    // members.
    area->border4 = from->border4;
    area->border3 = from->border3;
    area->border2 = from->border2;
    area->border1 = from->border1;
    area->clearColor = from->clearColor;
    area->drawingColor = from->drawingColor;
    return KTX_SUCCESS;
}

KtxStatus win_DrawAreaInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    // Must come first: it stores the control pointer that areaOf reads on the next line.
    win_DrawAreaReset(widget, control);
    DrawAreaControl* area = areaOf(widget);
    const KtxStatus made = initArea(widget, WK_DRAW_AREA, area, static_cast<const DrawAreaInit*>(init));
    if (ktx_IsFatal(made)) {
        return made;
    }
    // Attaching comes last, so an area whose setup failed fatally is never handed to the parent.
    return win_AttachToParent(widget, parent, &area->core);
}

KtxStatus win_ChartAreaInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    win_ChartAreaReset(widget, control);
    // The chart pointer is needed for the shuttle fields, which lie behind the shared drawing
    // part.
    ChartAreaControl* chart = static_cast<ChartAreaControl*>(control);
    const KtxStatus made = initArea(widget, WK_CHART_AREA, &chart->area, static_cast<const DrawAreaInit*>(init));
    if (ktx_IsFatal(made)) {
        return made;
    }
    // The shuttle starts out covering the whole area. The size is taken from the core once
    // initArea has set it up, so an area 320 by 240 starts with the shuttle 0, 0, 320, 240.
    chart->shuttleX = 0;
    chart->shuttleY = 0;
    chart->shuttleWidth = chart->area.core.width;
    chart->shuttleHeight = chart->area.core.height;
    return win_AttachToParent(widget, parent, &chart->area.core);
}

// Keeps the pointer without copying the context, so the context must stay alive while it is
// attached. Null returns the area to its unrotated reset state.
KtxStatus win_DAAttachRotContext(Widget* widget, void* input, void*, Screen*)
{
    areaOf(widget)->rotation = static_cast<GrRotContext*>(input);
    return KTX_SUCCESS;
}

KtxStatus win_DACheckPoint(Widget* widget, void* input, void* output, Screen*)
{
    const WinPosition* p = static_cast<const WinPosition*>(input);
    int32_t* inside = static_cast<int32_t*>(output);
    const DrawAreaControl* area = areaOf(widget);
    const int32_t w = area->core.width, h = area->core.height;
    *inside = 0;
    // Coordinates are relative to the area and the far edges lie outside: with a width of 100, x =
    // 99 passes and x = 100 gives WIN_OUTSIDE. The rotation is not consulted for a point rejected
    // here.
    if (p->x < 0 || p->x >= w || p->y < 0 || p->y >= h) {
        return WIN_OUTSIDE;
    }
    // The origin is 0, 0 and not the area's place in its window, to match the relative point.
    const WglRect whole = {0, 0, w, h};
    // This result counts only when the test returns exactly KTX_SUCCESS; with any other status the
    // caller gets 0 along with that status.
    int32_t in = 0;
    const KtxStatus tested = win_CheckPoint(&whole, area->rotation, 0, {p->x, p->y}, nullptr, &in);
    *inside = tested == KTX_SUCCESS ? in : 0;
    return tested;
}

// The event carries no data, so the drawing function receives null.
KtxStatus win_DAClearAll(Widget* widget, void*, void*, Screen* screen)
{
    return update(widget, screen, wgl_ClearAllOnDACH, nullptr);
}

KtxStatus win_DAClearArea(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_ClearAreaOnDACH, input);
}

// Goes through win_DrawObject and not through update, because drawing the area's frame takes no
// event input.
KtxStatus win_DADraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnDACH);
}

// Passes two functions, the general widget refresh and the area's own draw, and leaves the choice
// between them to win_RefreshObject.
KtxStatus win_DARefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnDACH);
}

KtxStatus win_DADrawArrow(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawArrowOnDACH, input);
}

KtxStatus win_DADrawCircle(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawCircleOnDACH, input);
}

// Handles SetBitmap as well, so a change to its input affects both events.
KtxStatus win_DADrawBitmap(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawBitmapOnDACH, input);
}

KtxStatus win_DADrawLine(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawLineOnDACH, input);
}

KtxStatus win_DADrawPolyline(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawPolylineOnDACH, input);
}

KtxStatus win_DADrawSafePolyline(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawSafePolylineOnDACH, input);
}

KtxStatus win_DADrawRectangle(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_DrawRectangleOnDACH, input);
}

KtxStatus win_DAFillArea(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_FillAreaOnDACH, input);
}

KtxStatus win_DASafeFillArea(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_SafeFillAreaOnDACH, input);
}

// Skips the update helper: the command record itself decides what is done, so
// win_ProcessPolygonCmd gets the widget and screen directly.
KtxStatus win_DAPolygonOp(Widget* widget, void* input, void*, Screen* screen)
{
    return win_ProcessPolygonCmd(widget, static_cast<WinPolygonCommand*>(input), screen);
}

KtxStatus win_DAPrintCodeString(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_PrintCodeStringOnDACH, input);
}

KtxStatus win_DAPrintLangString(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_PrintLangStringOnDACH, input);
}

KtxStatus win_DAPrintString(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_PrintStringOnDACH, input);
}

KtxStatus win_DAPutPixel(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_PutPixelOnDACH, input);
}

// Any input is ignored, as the rotation works on the area as a whole.
KtxStatus win_DARotateArea(Widget* widget, void*, void*, Screen* screen)
{
    return update(widget, screen, wgl_RotateAreaOnDACH, nullptr);
}

KtxStatus win_DARotateGBitmap(Widget* widget, void* input, void*, Screen* screen)
{
    return update(widget, screen, wgl_RotateGBitmapOnDACH, input);
}

// Takes the same route as win_DASetAttrib, with a fixed attribute word in place of the caller's.
KtxStatus win_DAResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, kDefaultAttributes, wgl_DrawOnDACH, screen);
}

KtxStatus win_DASetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnDACH, screen);
}

// Unlike win_DACheckPoint this makes no bounds test of its own: the caller's mode and point go
// straight to win_CheckPoint.
KtxStatus win_DARotatePoint(Widget* widget, void* input, void* output, Screen*)
{
    const DaRotatePoint* in = static_cast<const DaRotatePoint*>(input);
    DaRotatedPoint* out = static_cast<DaRotatedPoint*>(output);
    const DrawAreaControl* area = areaOf(widget);
    const WglRect whole = {0, 0, area->core.width, area->core.height};
    // Both results start at zero, so the output record holds defined values even if the test fails
    // before setting them; it is filled in whatever the status.
    GrPoint q{};
    int32_t inside = 0;
    const KtxStatus tested = win_CheckPoint(&whole, area->rotation, in->mode, {in->x, in->y}, &q, &inside);
    *out = {inside, q.x, q.y};
    return tested;
}

// Works on pointers to the fields, so controls with different layouts can share it. The switch
// only selects the target and a single store follows. For example, slot 9 with colour 0x1234
// selects slots.clear and writes 0x1234 there.
KtxStatus win_SetAreaColor(const WinAreaColorSlots& slots, const WinColorInput* color)
{
    uint16_t* slot = nullptr;
    switch (color->slot) {
    case 0:
        slot = &slots.core->color1;
        break;
    case 1:
        slot = &slots.core->color2;
        break;
    case 3:
        slot = slots.border1;
        break;
    case 4:
        slot = slots.border2;
        break;
    case 5:
        slot = slots.border3;
        break;
    case 6:
        slot = slots.border4;
        break;
    case 9:
        slot = slots.clear;
        break;
    case 10:
        slot = slots.drawing;
        break;
    default:
        // Slots such as 2, 7 and 8 end here, before the store, so no colour changes and the null
        // pointer is never followed.
        return WIN_ERR_COLOR_SLOT;
    }
    *slot = color->color;
    return KTX_SUCCESS;
}

// The addresses must follow the member order of WinAreaColorSlots, borders 1 to 4, although the
// control declares them 4 to 1. Most have the same type, so the compiler would not notice two
// swapped. The colour is only stored; nothing is drawn here.
KtxStatus win_DASetColor(Widget* widget, void* input, void*, Screen*)
{
    DrawAreaControl* a = areaOf(widget);
    return win_SetAreaColor({&a->core, &a->border1, &a->border2, &a->border3, &a->border4, &a->clearColor,
                             &a->drawingColor},
                            static_cast<const WinColorInput*>(input));
}

// Like the setters below, it changes the control alone and leaves the screen untouched. The
// position is not compared with the area's size.
KtxStatus win_DASetCurPos(Widget* widget, void* input, void*, Screen*)
{
    const WinPosition* at = static_cast<const WinPosition*>(input);
    areaOf(widget)->curX = at->x;
    areaOf(widget)->curY = at->y;
    return KTX_SUCCESS;
}

KtxStatus win_DASetDrawingTool(Widget* widget, void* input, void*, Screen*)
{
    DrawAreaControl* area = areaOf(widget);
    // The tool is stored even when the result is WIN_BRUSH_XOR; that status reports the
    // combination and does not refuse the change.
    area->drawingTool = *static_cast<const int32_t*>(input);
    return area->drawingTool == GR_TOOL_BRUSH && area->rasterMode == GR_MODE_XOR ? WIN_BRUSH_XOR : KTX_SUCCESS;
}

// Mirror of win_DASetDrawingTool: whichever of the two settings completes the pair of brush and
// XOR reports it, each with its own status.
KtxStatus win_DASetGMode(Widget* widget, void* input, void*, Screen*)
{
    DrawAreaControl* area = areaOf(widget);
    // The mode is kept in one byte, so only the low eight bits of the input survive: 256 would be
    // stored as 0. The test below looks at the stored byte.
    area->rasterMode = static_cast<uint8_t>(*static_cast<const int32_t*>(input));
    return area->rasterMode == GR_MODE_XOR && area->drawingTool == GR_TOOL_BRUSH ? WIN_XOR_BRUSH : KTX_SUCCESS;
}

KtxStatus win_DASetFilling(Widget* widget, void* input, void*, Screen*)
{
    // sizeof is taken of the member array, not of a pointer, so exactly four bytes are read and
    // the input must supply them all.
    std::memcpy(areaOf(widget)->filling, input, sizeof areaOf(widget)->filling);
    return KTX_SUCCESS;
}

KtxStatus win_DASetLinetype(Widget* widget, void* input, void*, Screen*)
{
    // Reads three bytes, one fewer than the filling, and includes the two that are merely stored.
    std::memcpy(areaOf(widget)->lineType, input, sizeof areaOf(widget)->lineType);
    return KTX_SUCCESS;
}

KtxStatus win_DASetFont(Widget* widget, void* input, void*, Screen*)
{
    // Replaces the whole font record, so a caller who wants to change one property must send the
    // others too.
    areaOf(widget)->font = *static_cast<const FontSpec*>(input);
    return KTX_SUCCESS;
}

KtxStatus win_DASetPixelSize(Widget* widget, void* input, void*, Screen*)
{
    areaOf(widget)->pixelSize = *static_cast<const int32_t*>(input);
    return KTX_SUCCESS;
}

KtxStatus win_DASetPrintingDir(Widget* widget, void* input, void*, Screen*)
{
    // The angle is normalised in a local copy, which leaves the caller's input unchanged and keeps
    // the field within its range of 0 to 359.
    int32_t degrees = *static_cast<const int32_t*>(input);
    win_CondAngle0To359(&degrees);
    areaOf(widget)->printingDirection = degrees;
    return KTX_SUCCESS;
}

KtxStatus win_DASetTransparency(Widget* widget, void* input, void*, Screen*)
{
    const WinTransparency* transparency = static_cast<const WinTransparency*>(input);
    // Flag and colour are always replaced together, so the colour changes even when the flag is 0.
    areaOf(widget)->transparency = transparency->flag;
    areaOf(widget)->transparentColor = transparency->color;
    return KTX_SUCCESS;
}
