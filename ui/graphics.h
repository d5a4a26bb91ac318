// The 2D graphics library: drawing contexts over RGB565 surfaces and every
// drawing operation on them.
//
// A surface is width x height RGB565 pixels held in 32-bit words, two pixels
// per word (even x in bits 0-15, odd x in bits 16-31), rows from the top down.
// The gr_ operations take y counted from the bottom edge (y = 0 is the lowest
// row); the gf_ raster routines beneath them work in buffer rows counted from
// the top (row = height - 1 - y).
#pragma once

#include "ui/ui_status.h"

#include <cstdint>

struct GrFont;

// ---- Constants ----

// Raster modes.
constexpr uint8_t GR_MODE_REPLACE = 0;
constexpr uint8_t GR_MODE_AND = 8;
constexpr uint8_t GR_MODE_OR = 16;
constexpr uint8_t GR_MODE_XOR = 24;

// Drawing tools.
constexpr int32_t GR_TOOL_PEN = 0;
constexpr int32_t GR_TOOL_BRUSH = 1;

// Sizes of the global tables.
constexpr int GR_FONT_SLOTS = 70;
constexpr int GR_BITMAP_TYPES = 100;
constexpr int GR_PATTERN_TYPES = 50;

// Pattern indexes of pattern type 0 that select a decorated line kind.
constexpr uint8_t GR_PATTERN_DASHED_CROSS = 253;
constexpr uint8_t GR_PATTERN_CROSS = 254;
constexpr uint8_t GR_PATTERN_UNDULATED = 255;

// Font directions.
constexpr uint8_t GR_FONT_UPRIGHT = 0;      // text runs along the printing direction
constexpr uint8_t GR_FONT_STACKED = 1;      // upright glyphs, text runs down
constexpr uint8_t GR_FONT_UP = 2;           // glyphs turned counter-clockwise, text runs up
constexpr uint8_t GR_FONT_DOWN = 3;         // glyphs turned clockwise, text runs down

// ---- Context and tables ----

struct GrContext {
    uint32_t* pixels;
    int32_t bytesPerPixel;      // always 2
    int32_t bufferSize;         // height x words per row x 4
    int32_t penX;
    int32_t penRow;             // buffer row of the pen
    uint8_t rasterMode;
    uint8_t spare;
    uint16_t color;
    int32_t width;
    int32_t height;
    int32_t wordsPerRow;
    int32_t rows;
    int32_t clipLeft;           // clip box, inclusive, in buffer coordinates
    int32_t clipTop;
    int32_t clipRight;
    int32_t clipBottom;
    int32_t fontIndex;
    const GrFont* font;
    uint8_t fontDirection;
    uint8_t fontZoomX;
    uint8_t fontZoomY;
    uint8_t lastCharWidth;
    int32_t spareWord;
    uint8_t bitmapType;
    uint8_t bitmapIndex;
    const uint8_t* bitmap;
    uint8_t bitmapDirection;
    uint8_t bitmapZoomX;
    uint8_t bitmapZoomY;
    uint16_t transparentColor;
    int32_t patternOn;
    uint8_t patternType;
    uint8_t patternIndex;
    const uint8_t* pattern;
    uint8_t patternByte;
    uint8_t patternBit;
    uint8_t patternZoomX;
    uint8_t patternZoomY;
    uint8_t patternStep;
    int32_t videoMode;          // 1 while the context stands for the video surface
    int32_t transparency;
    int32_t pixelSize;          // pen width, at least 1
    int32_t drawingTool;
    int32_t printingDirection;  // degrees
};

struct GrBitmapInfo {
    const uint8_t* data;        // first image
    int32_t width;
    int32_t height;
    uint8_t colorDepth;         // bits per pixel: 1, 2, 4, 8 or 16
    uint8_t spare[3];
    int32_t bytesPerImage;
    int32_t bytesPerRow;
};

struct GrPatternInfo {
    const uint8_t* data;
    int32_t width;
    int32_t height;
    int32_t bytesPerPattern;
};

extern const GrFont* FontsRack[GR_FONT_SLOTS];
extern GrBitmapInfo BitmapInfo[GR_BITMAP_TYPES];
extern GrPatternInfo PatternInfo[GR_PATTERN_TYPES];
extern int32_t gPixelType;      // 0 square, 1 first factor smaller, 2 second factor smaller
extern int32_t gPixelRatio;     // power-of-two exponent

// ---- Set-up and state ----

KtxStatus gr_InitGC(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels);
KtxStatus gr_SetColor(GrContext* ctx, uint16_t color);
uint16_t gr_GetColor(const GrContext* ctx);
KtxStatus gr_SetGMode(GrContext* ctx, uint8_t mode);
KtxStatus gr_SetDrawingTool(GrContext* ctx, int32_t tool);
KtxStatus gr_SetPixelSize(GrContext* ctx, int32_t size);
KtxStatus gr_SetPixelRatio(uint32_t a, uint32_t b);
KtxStatus gr_SetClipArea(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);
KtxStatus gr_SetAbsPenPos(GrContext* ctx, int32_t x, int32_t y);
KtxStatus gr_SetRelPenPos(GrContext* ctx, int32_t dx, int32_t dy);
KtxStatus gr_GetLogicPosition(const GrContext* ctx, int32_t out[2]);
KtxStatus gr_SetPixel(GrContext* ctx, int32_t x, int32_t y);

KtxStatus gr_AddFont(const GrFont* font, int32_t index);
KtxStatus gr_SetFontType(GrContext* ctx, int32_t index);
KtxStatus gr_SetFontZoom(GrContext* ctx, uint8_t zx, uint8_t zy);
KtxStatus gr_SetFontDirection(GrContext* ctx, uint8_t direction);
KtxStatus gr_SetPrintingDirection(GrContext* ctx, int32_t degrees);
int32_t gr_GetFontWidth(int32_t index);         // 0 for an empty or unknown slot
int32_t gr_GetFontHeight(int32_t index);
int32_t gr_GetFontDescender(int32_t index);

KtxStatus gr_SetBitmapType(GrContext* ctx, int32_t type);
KtxStatus gr_SetBitmapZoom(GrContext* ctx, uint8_t zx, uint8_t zy);
KtxStatus gr_SetBitmapDirection(GrContext* ctx, uint8_t direction);
KtxStatus gr_SetBmpColorDepth(int32_t type, uint8_t bits);
KtxStatus gr_InitBitmap(GrContext* ctx, const uint8_t* data, int32_t type, int32_t width, int32_t height,
                        int32_t bytesPerImage);

KtxStatus gr_InitPattern(const uint8_t* data, int32_t type, int32_t width, int32_t height, int32_t bytesPerPattern);
KtxStatus gr_SetPatternType(GrContext* ctx, int32_t type);
KtxStatus gr_SetPatternIndex(GrContext* ctx, int32_t index);
KtxStatus gr_SetPatternZoom(GrContext* ctx, uint8_t zx, uint8_t zy);
KtxStatus gr_SetPatternStatus(GrContext* ctx, int32_t on);
KtxStatus gr_ResetPattern(GrContext* ctx);

KtxStatus gr_SetTranspAttr(GrContext* ctx, int32_t transparency, uint16_t color);

KtxStatus gr_SetVideoGraphMode(GrContext* ctx);
KtxStatus gr_ResetVideoGraphMode(GrContext* ctx);
KtxStatus gr_SetPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue);
void* gr_GetVideoBufferAddress();

// ---- Raster primitives (buffer rows) ----

void gf_SetBit(uint32_t* word, int shift, uint16_t color, uint8_t mode);
void gf_PutPixel(GrContext* ctx, int32_t x, int32_t row);     // nothing outside the surface
uint16_t gf_GetPixel(const GrContext* ctx, int32_t x, int32_t row);   // 0 outside the surface
void gf_PutBrushPixel(GrContext* ctx, int32_t x, int32_t row, int dx, int dy);
bool gf_CheckPattern(GrContext* ctx);   // true: draw this pixel
void gf_ResetPattern(GrContext* ctx);

// ---- Lines ----

KtxStatus gr_DrawAbsLine(GrContext* ctx, int32_t x, int32_t y);
KtxStatus gr_DrawRelLine(GrContext* ctx, int32_t dx, int32_t dy);
KtxStatus gr_ClipAndDrawAbsLine(GrContext* ctx, int32_t x, int32_t y, int32_t clip);
KtxStatus gr_SmartDrawLine(GrContext* ctx, int32_t clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

KtxStatus gf_DrawAbsLine(GrContext* ctx, int32_t x, int32_t row);
KtxStatus gf_DrawRelLine(GrContext* ctx, int32_t dx, int32_t drow);
KtxStatus gf_DrawSolidLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip);
KtxStatus gf_DrawPttrnLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip);
KtxStatus gf_DrawBrushLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1);
KtxStatus gf_DrawUndulatedLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1);
KtxStatus gf_DrawCrossLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t dashed);
// Clips a segment to the clip box. Returns false when nothing of it lies
// inside; drawEnd asks for the (moved) end pixel, skipFirst to leave out the
// (moved) start pixel.
bool gf_ClipLine(const GrContext* ctx, int32_t* x0, int32_t* row0, int32_t* x1, int32_t* row1, int32_t* drawEnd,
                 int32_t* skipFirst);

// Spans of |len| pixels from (x, row), right (down) for len > 0, left (up)
// for len < 0; the far end is not painted. Not clipped, bounded by the surface.
void gf_HorLine(GrContext* ctx, int32_t x, int32_t row, int32_t len);
void gf_VertLine(GrContext* ctx, int32_t x, int32_t row, int32_t len);
void gf_HorLineWithPattern(GrContext* ctx, int32_t x, int32_t row, int32_t len);

// ---- Polygons and area fills ----

struct GrPoint {
    int32_t x;
    int32_t y;
};

constexpr int GR_POLYFILL_EDGES = 10000;
constexpr int32_t GR_POLYFILL_MAX_ENTRIES = 9999;   // vertices added + edges held

struct PolyFillContext {
    uint32_t* bits;             // 1 bit per pixel, bit x % 32 of word x / 32, row 0 = largest y
    int32_t bitsPerWord;
    int32_t size;               // bytes
    int32_t boxLeft;            // mask extent, y up: 0, 0, width - 1, height - 1
    int32_t boxBottom;
    int32_t boxRight;
    int32_t boxTop;
    int32_t wordsPerRow;
    int32_t height;
    int32_t dirtyLeft;          // y up; all -1 when the mask is known clear
    int32_t dirtyBottom;
    int32_t dirtyRight;
    int32_t dirtyTop;
    int32_t edgeTop[GR_POLYFILL_EDGES];     // smaller y
    int32_t edgeBottom[GR_POLYFILL_EDGES];  // larger y, not covered
    int64_t edgeX[GR_POLYFILL_EDGES];       // x at the current row, 22.10 fixed point
    int64_t edgeSlope[GR_POLYFILL_EDGES];   // dx / dy, 22.10 fixed point
    int32_t edgeCount;
    int32_t nextEdge;
    int32_t activeCount;
    int32_t scanMode;           // 0 nothing, 1 box inside, 2 box partly outside, 3 no box
};

constexpr int GR_POLYGON_VERTICES = 20;
constexpr int GR_POINT_SET_POINTS = 40;

struct GrPolygon {
    int32_t count;
    GrPoint vertices[GR_POLYGON_VERTICES];
    int32_t minX;
    int32_t minY;
    int32_t maxX;
    int32_t maxY;
};

struct GrPointSet {
    int32_t count;
    GrPoint points[GR_POINT_SET_POINTS];    // (x, row)
};

// Box of gr_PolyFillStart, y up.
struct GrBox {
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

KtxStatus gr_PolyFillInit(PolyFillContext* mask, int32_t width, int32_t height, uint32_t* bits);
KtxStatus gr_PolyFillClearContext(PolyFillContext* mask);
KtxStatus gr_PolyFillReset(PolyFillContext* mask);
KtxStatus gr_PolyFillStart(PolyFillContext* mask, const GrBox* box, int32_t clear);
int32_t gr_CompOutCode(const PolyFillContext* mask, int32_t x, int32_t y);
KtxStatus gr_PolyFillAddVertices(PolyFillContext* mask, const GrPoint* points, int32_t n);
KtxStatus gr_PolyFillProcess(PolyFillContext* mask);
KtxStatus gr_PolyFillDraw(PolyFillContext* mask, GrContext* ctx, uint16_t color);

KtxStatus gr_PolygonReset(GrPolygon* polygon);
KtxStatus gr_PolygonAddVertex(GrPolygon* polygon, GrPoint point);
KtxStatus gr_PolygonTranslate(const GrPolygon* source, GrPolygon* destination, int32_t dx, int32_t dy);
KtxStatus gr_PolygonDrawBorder(GrContext* ctx, const GrPolygon* polygon);
KtxStatus gr_PolygonDraw(GrContext* ctx, const GrPolygon* polygon);
KtxStatus gr_PointsSetAddPoint(GrPointSet* set, int32_t x, int32_t row);

KtxStatus gr_FillSeed(GrContext* ctx, int32_t x, int32_t y);
KtxStatus gr_SafeFillSeed(GrContext* ctx, int32_t x, int32_t y);
KtxStatus gr_ClearArea(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);

// ---- Arcs, circles, rectangles and arrows ----

// Rounded corners.
constexpr int32_t GR_CORNER_LOWER_LEFT = 1;
constexpr int32_t GR_CORNER_LOWER_RIGHT = 2;
constexpr int32_t GR_CORNER_UPPER_LEFT = 4;
constexpr int32_t GR_CORNER_UPPER_RIGHT = 8;

// Arrow kinds.
constexpr uint8_t GR_ARROW_OPEN = 0;
constexpr uint8_t GR_ARROW_SHAFT_FILLED = 1;
constexpr uint8_t GR_ARROW_HEAD_ONLY = 2;

struct GrArrow {
    int32_t tipX;
    int32_t tipY;               // public y; rewritten to a buffer row by gr_DrawArrow
    int32_t headLength;
    int32_t headWidth;
    uint8_t kind;
    uint8_t spare[3];
};

KtxStatus gr_DrawArc(GrContext* ctx, int32_t dx, int32_t dy, double startAngle, double endAngle, int32_t radius);
KtxStatus gr_DrawCircle(GrContext* ctx, int32_t dx, int32_t dy, int32_t radius);
KtxStatus gr_DrawRectangle(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);
KtxStatus gr_DrawRectWithPttrn(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);
KtxStatus gr_DrawBorder(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);
KtxStatus gr_DrawRoundBorder(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners);
KtxStatus gr_DrawRoundRectWithPttrn(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners);
KtxStatus gr_DrawArrow(GrContext* ctx, GrArrow* arrow);

// Inclusive boxes in buffer rows; bounded by the surface, not clipped.
void gf_DrawRectangle(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height);
void gf_DrawRectWithPttrn(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height);
// Rounded boxes, each span clipped to the clip box; true when nothing was cut.
bool gf_DrawRoundRectangle(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height,
                           int32_t corners);
bool gf_DrawRoundRectWithPttrn(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height,
                               int32_t corners);
KtxStatus gf_DrawTriangle(GrContext* ctx, GrPoint a, GrPoint b, GrPoint c);    // (x, row) points
KtxStatus gf_DrawArrow(GrContext* ctx, const GrArrow* arrow);                  // tip in buffer rows

// ---- Text ----

KtxStatus gr_PrintChar(GrContext* ctx, uint8_t code);
KtxStatus gf_PrintChar(GrContext* ctx, uint8_t code);
KtxStatus gf_PrintFastChar(GrContext* ctx, uint8_t code);
KtxStatus gr_PrintString(GrContext* ctx, const char* text);
KtxStatus gr_PrintLangString(GrContext* ctx, const uint8_t* text);
KtxStatus gr_PrintCenteredLangString(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h,
                                     const uint8_t* text);
// Width in pixels; kind 'S'/'s' NUL-terminated, 'L'/'l' length-prefixed; -1
// for another kind or no font.
int32_t gr_GetPStrLen(const GrContext* ctx, const void* text, char kind);
int32_t gf_GetPStrLen(const GrContext* ctx, const GrFont* font, const void* text, char kind);
KtxStatus gr_StringPixelDim(const GrContext* ctx, const char* text, int32_t out[2]);
KtxStatus gr_LangStringPixelDim(const GrContext* ctx, const uint8_t* text, int32_t out[2]);
KtxStatus gf_LangStringPixelDim(const GrContext* ctx, const uint8_t* text, const GrFont* font, int32_t out[2]);

// ---- Bitmaps, screen copy and rotation ----

struct GrRotContext {
    double angle;               // radians
    double residual;            // radians left after the quarter turn
    int32_t quarterTurn;        // 1 none, 2 counter-clockwise, 3 half, 4 clockwise
    int32_t centerX;
    int32_t centerY;
    int32_t cleared[4];
    int32_t scratch[4];
    GrContext* areaSource;
    int32_t srcOrgX;
    int32_t srcOrgY;
    int32_t destOrgX;
    int32_t destOrgY;
    int32_t areaWidthM1;
    int32_t areaHeightM1;
    int32_t sinAngle;           // x 1024
    int32_t cosAngle;
    int32_t tanHalfResidual;    // tan(-residual / 2) x 1024
    int32_t sinResidual;
};

KtxStatus gf_SetBmpCorresponceTable(const uint32_t* colors, int32_t count);
KtxStatus gf_ResetBmpCorresponceTable(GrContext* ctx);
void gf_GetBmpCorresponceTable1bpp(uint32_t** out);
void gf_GetBmpCorresponceTable2bpp(uint32_t** out);
void gf_GetBmpCorresponceTable4bpp(uint32_t** out);
void gf_GetBmpCorresponceTable8bpp(uint32_t** out);

KtxStatus gr_PrintBitmapWithType(GrContext* ctx, int32_t type, int32_t index);
KtxStatus gf_PrintBitmap(GrContext* ctx, int32_t index);
KtxStatus gr_PrintRotatedBitmap(GrContext* ctx, GrRotContext* rotation, int32_t type, int32_t index);
KtxStatus gf_PrintRotatedBitmap(GrContext* ctx, GrRotContext* rotation, int32_t index);

KtxStatus gr_CopyScreen(const GrContext* source, int32_t x, int32_t y, int32_t w, int32_t h,
                        GrContext* destination, int32_t dx, int32_t dy);
KtxStatus gr_RotateScreen(GrContext* destination, const GrRotContext* rotation);

KtxStatus gr_SetCenterOfRotation(GrRotContext* rotation, int32_t x, int32_t y);
KtxStatus gr_SetRotationAreaSource(GrRotContext* rotation, GrContext* surface);
KtxStatus gr_SetRotationAreaDim(GrRotContext* rotation, int32_t w, int32_t h);
KtxStatus gr_SetRotationAreaSrcOrg(GrRotContext* rotation, int32_t x, int32_t y);
KtxStatus gr_SetRotationAreaDestOrg(GrRotContext* rotation, int32_t x, int32_t y);
KtxStatus gr_SetRotationAngle(GrRotContext* rotation, double degrees);
KtxStatus gr_StepRotationAngle(GrRotContext* rotation, double deltaDegrees);
KtxStatus gr_ResetRotationContext(GrRotContext* rotation);
KtxStatus gr_RotatePoint(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX, int32_t* outY);
KtxStatus gr_RotatePointFromCenter(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX, int32_t* outY);
KtxStatus gr_PutStraightPoint(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX, int32_t* outY);
KtxStatus gr_PutStraightPointToCenter(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX,
                                      int32_t* outY);
