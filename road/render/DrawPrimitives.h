// The small drawing routines of the map display engine: the bounding box of
// a turned rectangle, line and area shapes, point symbols, arrow heads and
// the rows of arrow heads along one-way roads and routes. Map positions go
// to the screen as the engine's MapToScr takes them (its view, scale factor
// and rotation); screen y counts up from the bottom edge. A routine given a
// null context, engine, shape, point or line draws nothing (-1 where it
// answers); a negative colour leaves that part undrawn.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <cstring>
#include <memory>

class CIniFile;
class CMapDisplayEngine;
struct DYNSEGPOLYLINE;
struct GrContext;

// A point symbol: its map position and the bitmap's index in its table.
struct SYMBOLPOINT {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t bySymbol = 0;
};

// The int32 at the word index of a record, read unaligned.
inline int32_t RecordWord(const void* record, int index)
{
    int32_t v = 0;
    std::memcpy(&v, static_cast<const uint8_t*>(record) + 4 * index, sizeof v);
    return v;
}

// A copy of a line shape record as long as decode_shape reads it: 4 +
// 4 x parts + 8 x points bytes (a negative point total counting as 0).
std::unique_ptr<uint8_t[]> CopyLineShape(const uint8_t* record);

// The [Cosmetic] key of the settings scanned with "%d" into *value, which
// keeps its value when the key is missing or holds no number.
void ScanCosmetic(const CIniFile& settings, const char* key, int32_t* value);

// The bounding rectangle of the rectangle turned by whole degrees about
// (cx, cy); the rectangle itself for angle 0.
tagMAPRECT GetRotatedRectExtent(tagMAPRECT rect, int32_t angle, int32_t cx, int32_t cy);

// A line shape with the context's pen. Mode -1 decides: -1 (nothing drawn)
// for a shape outside the engine's draw extents, smaller than a pixel or
// wholly beyond one side of the clip box, else 0 (inside) or 1 (clipped).
// Mode 0 draws unclipped, any other mode clipped, without those tests.
// Points on the pixel of the one kept before them are dropped, and parts
// left with fewer than two. The clip flag drawn with, or -1.
int16_t DrawShapeLine(GrContext* gc, const uint8_t* shape, CMapDisplayEngine* engine, int16_t mode);

// An area shape (a long shape blob): the tests of DrawShapeLine's mode -1
// on its stored bounds, then its parts filled in the fill colour (a part of
// more edges than the fill takes stays unfilled) and drawn as open lines in
// the outline colour, which the context keeps. The clip flag, or -1.
int16_t DrawShapeArea(GrContext* gc, const uint8_t* shape, CMapDisplayEngine* engine, int32_t outlineColour,
                      int32_t fillColour);

// Symbols of the table as drawn over the map: direction 0, zoom 1 x 1, the
// transparent colour, transparency on, drawing mode 0.
void SetSymbolDrawing(GrContext* gc, uint8_t bitmapTable, uint16_t transparentColour);

// The symbol's bitmap of the table at its screen position, centred on it
// when asked (23 pixels for table 17, else 16; twice that when large). 1,
// or -1 outside the draw extents.
int16_t DrawPointSymbol(GrContext* gc, const SYMBOLPOINT* pt, CMapDisplayEngine* engine, uint8_t bCentre,
                        uint8_t bitmapTable, uint8_t bLarge);

// A filled triangle, its base of half-width `size` centred on (x1, y1) and
// its tip 2 x size on along the direction from (x0, y0), in the colour.
void DrawArrowHead(GrContext* gc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t size,
                   CMapDisplayEngine* engine, int32_t colour);

// Arrow heads along the line, one whenever the length walked since the last
// passes 40 map units (the walk going on across parts): direction 1 from
// the first point to the last, 2 back; another direction draws nothing.
// Colour and pixel size of the context are kept.
void DrawLineArrows(GrContext* gc, const uint8_t* shape, int32_t direction, int32_t size,
                    CMapDisplayEngine* engine, int32_t colour);
// The same along a dynamic-segment polyline.
void DrawRouteArrows(GrContext* gc, const DYNSEGPOLYLINE* line, int32_t direction, int32_t size,
                     CMapDisplayEngine* engine, int32_t colour);
