// Drawing areas (kind 5) and chart areas (kind 6): free drawing surfaces
// in windows; the chart area has a context of its own, larger than what it
// shows (the shuttle), and a rotation context.
#pragma once

#include "ui/win_dispatch.h"

struct DrawAreaControl {
    ControlCore core;
    int32_t curX;               // where text and bitmaps go, relative to the area
    int32_t curY;
    FontSpec font;
    uint8_t lineType[3];        // line-pattern index, two bytes stored only
    uint8_t filling[4];         // fill-pattern type, fill-pattern index, two bytes stored only
    uint8_t rasterMode;
    int32_t transparency;
    uint16_t transparentColor;
    uint8_t spare[2];
    int32_t drawingTool;
    int32_t pixelSize;
    int32_t printingDirection;  // 0 to 359
    GrRotContext* rotation;
    uint16_t border4;
    uint16_t border3;
    uint16_t border2;
    uint16_t border1;
    uint16_t clearColor;
    uint16_t drawingColor;
};

struct ChartAreaControl {
    DrawAreaControl area;
    int32_t shuttleX;           // the shown part, in area pixels
    int32_t shuttleY;
    int32_t shuttleWidth;
    int32_t shuttleHeight;
    int32_t shuttleWords[2];    // stored and returned only
    int32_t showInverted;       // 1: the shuttle is tested as if the area were not rotated
    // Buffer bytes of the attached context as first seen by SetDimension,
    // so that the area can shrink and grow back within its buffer.
    const GrContext* sizedContext;
    int32_t contextCapacity;
};

// Init record of both kinds.
struct DrawAreaInit {
    ControlInitHead head;
    uint16_t border4;
    uint16_t border3;
    uint16_t border2;
    uint16_t border1;
    uint16_t clearColor;
    uint16_t drawingColor;
};

// ---- Event inputs ----

struct DaArrow {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
    int32_t headLength;
    int32_t headWidth;
    int32_t kind;
};

struct DaCircle {
    int32_t x;
    int32_t y;
    int32_t radius;
};

struct DaLine {
    int32_t x;
    int32_t y;
    int32_t dx;
    int32_t dy;
};

// DrawBitmap, SetBitmap, RotateGBitmap.
struct DaBitmap {
    uint8_t table;
    uint8_t image;
    uint8_t zoomX;
    uint8_t zoomY;
};

// Polyline command block: pairs (dx, dy) draw from the current point; a
// pair (0, 0) starts a jump (0, 0, unread word, x, y). The current point is
// updated in place.
struct DaPolyline {
    int32_t count;              // words
    const int32_t* words;
    int32_t curX;
    int32_t curY;
};

struct DaRotatePoint {
    int32_t mode;               // 1 turns the point, others straighten it
    int32_t x;
    int32_t y;
};

struct DaRotatedPoint {
    int32_t inside;
    int32_t x;
    int32_t y;
};

struct ChShuttle {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t words[2];
    int32_t showInverted;
};

struct ChAdjustShuttle {
    int32_t areaX;
    int32_t areaY;
    ChShuttle shuttle;
};

// ---- Tables, creation and shared drawing ----

extern const WinEventTable DrawAreaProcessEventTable;
extern const WinEventTable ChartAreaProcessEventTable;

KtxStatus win_DrawAreaInit(Widget* widget, Widget* parent, void* control, const void* init);
KtxStatus win_ChartAreaInit(Widget* widget, Widget* parent, void* control, const void* init);
KtxStatus win_DrawAreaReset(Widget* widget, void* control);
KtxStatus win_ChartAreaReset(Widget* widget, void* control);

// Draw and Refresh of both kinds: the area's frame.
KtxStatus wgl_DrawOnDACH(Widget* widget, Widget* parent, Screen* screen);
// Polygon fill and border (PolygonOp commands 2 and 3); data: the command record.
KtxStatus wgl_DrawPolygonOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawPolygonBorderOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
// The three pixels that keep a rotated line's end closed (s: +1 end, -1 start).
KtxStatus wgl_BlowEdgePixel(GrContext* ctx, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t s);

// SetColor of the bordered areas (drawing, chart and text areas): slot 0
// colour 1, 1 colour 2, 3 to 6 border colours 1 to 4, 9 the clear colour,
// 10 the drawing (text) colour; WIN_ERR_COLOR_SLOT for the others.
struct WinAreaColorSlots {
    ControlCore* core;
    uint16_t* border1;
    uint16_t* border2;
    uint16_t* border3;
    uint16_t* border4;
    uint16_t* clear;
    uint16_t* drawing;
};
KtxStatus win_SetAreaColor(const WinAreaColorSlots& slots, const WinColorInput* color);

// Handlers of both kinds.
KtxStatus win_DAAttachRotContext(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DACheckPoint(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAClearAll(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAClearArea(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DARefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawArrow(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawCircle(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawBitmap(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawLine(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawPolyline(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawSafePolyline(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DADrawRectangle(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAFillArea(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASafeFillArea(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAPolygonOp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAPrintCodeString(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAPrintLangString(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAPrintString(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAPutPixel(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DAResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DARotateArea(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DARotateGBitmap(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DARotatePoint(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetCurPos(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetDrawingTool(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetFilling(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetFont(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetGMode(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetLinetype(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetPixelSize(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetPrintingDir(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_DASetTransparency(Widget* widget, void* input, void* output, Screen* screen);

// Handlers of the chart area alone.
KtxStatus win_CHAdjustShuttle(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHAttachGC(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHDetachGC(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHCheckPoint(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHGetShuttle(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHSetDimension(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHSetShowInvFlag(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHSetShuttle(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHSetShuttleDim(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CHSetShuttleOrig(Widget* widget, void* input, void* output, Screen* screen);

// Drawing of the events above, run through the state-dependent update
// drivers; data is the event's input.
KtxStatus wgl_ClearAllOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_ClearAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawArrowOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawCircleOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawBitmapOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawLineOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawPolylineOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawSafePolylineOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_DrawRectangleOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_FillAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_SafeFillAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_PrintCodeStringOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_PrintLangStringOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_PrintStringOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_PutPixelOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_RotateAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_RotateGBitmapOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data);
