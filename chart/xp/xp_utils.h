// Shaping the popup texts and drawing the popups' decorations: every drawing
// goes through the window API to drawing area 0 of the frame given, stops at
// the first fatal result and returns it, else the last result.
#pragma once

#include "chart/ch2_map.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_types.h"

#include <cstdint>

// Colours of the popups: the transparent grey of their bitmaps and the light
// half of a separator, and the dark half.
constexpr uint16_t XP_COLOR_LIGHT_GREY = 0xBDF7;
constexpr uint16_t XP_COLOR_MID_GREY = 0x8410;
// The drawing-colour slot of a drawing area.
constexpr int32_t XP_DRAWING_COLOR_SLOT = 10;

// Copies a counted string as a terminated text; 0x0400000F with nothing
// written when its length is not below the size.
KtxStatus xp_NullEndedString(const uint8_t* counted, char* out, int32_t size);

// Appends blanks up to width characters; returns the length the text had.
int32_t xp_InsertSpaces(char* text, int32_t width);
// Upper-cases (lower-cases) the first character when it is a-z (A-Z).
KtxStatus xp_FormatTextString(char* text);
KtxStatus xp_MakeStringLowerCase(char* text);
// One popup line into out (room for maximum bytes): indent blanks, then
// " label: " when there is a label, then the value cut to fit; empty when
// indent + value length + 3 reaches the maximum.
KtxStatus xp_FormatLineString(const char* label, const char* value, int32_t indent, char* out, int32_t maximum);

struct XpPoint {
    int32_t x;
    int32_t y;
};
struct XpSize {
    int32_t width;
    int32_t height;
};
// Smallest x, smallest y, largest x, largest y.
struct XpBounds {
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

// Where a popup of that size goes beside a spot within the bounds.
KtxStatus xp_ComputeSpotPosition(const XpPoint* spot, const XpSize* size, const XpBounds* bounds, XpPoint* out,
                                 int32_t gap);
// The chart-area pixel position of a point in Mercator metres (doubled when
// the chart-area dimension is 2).
KtxStatus xp_convertMercMeterPointToRelPoint(const MapContext* context, int32_t dimension, const NvMeterPos* metres,
                                             ChPixel* relative, XpPoint* out);
// The screen position of a popup window beside a chart point.
KtxStatus xp_GetBestWinPixelPos(const MapContext* context, int32_t dimension, WD* popup, WD* chartArea,
                                XpPoint* spot, const NvMeterPos* metres, int32_t convert, int32_t gap, XpPoint* out);

KtxStatus xp_GetPosDimOfDrawArea(WD* frame, WinPosition* position, WinDimension* size);
KtxStatus xp_DrawActiveRect(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                            uint16_t colour);
KtxStatus xp_DrawBitMapAtCursor(WD* frame, Screen* screen, const WinPosition* position, DaBitmap* bitmap);
KtxStatus xp_PrintStringOnDrawArea(WD* frame, Screen* screen, FontSpec* font, int32_t x, int32_t y, uint16_t colour,
                                   uint16_t transparent, const char* text);
KtxStatus xp_DrawMultipleLines(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t length, int32_t vertical,
                               int32_t count, uint16_t colour);
KtxStatus xp_Draw3DTypeLines(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t length, int32_t vertical,
                             int32_t thickness);
KtxStatus xp_DrawPatternBorder(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                               uint16_t colour, uint8_t pattern, int32_t pixelSize);
