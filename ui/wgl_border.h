// Filled boxes with one of the border styles, and strings printed aligned
// in a box with a background.
#pragma once

#include "ui/win_types.h"

// Border styles (attribute bits 2-5).
constexpr int32_t WGL_BORDER_NONE = 4;
constexpr int32_t WGL_BORDER_OUTLINE = 8;
constexpr int32_t WGL_BORDER_BEVEL2_RAISED = 12;
constexpr int32_t WGL_BORDER_BEVEL2_SUNKEN = 16;
constexpr int32_t WGL_BORDER_BEVEL3 = 20;
constexpr int32_t WGL_BORDER_BEVEL2_FOUR = 24;
constexpr int32_t WGL_BORDER_BEVEL1 = 28;
constexpr int32_t WGL_BORDER_BEVEL2_TWO = 32;
constexpr int32_t WGL_BORDER_CORNERS = 36;
constexpr uint32_t WGL_BORDER_STYLE_MASK = 0x3Cu;

// Corner value (attribute bits 6-10): square corners; any other value is a
// rounded outline whose corner mask is the value / 64.
constexpr int32_t WGL_CORNERS_SQUARE = 0x400;
constexpr uint32_t WGL_CORNER_MASK = 0x7C0u;
constexpr int32_t WGL_CORNERS_ROUND_ALL = 0x3C0;

// Pattern index that draws no border, or no fill.
constexpr uint8_t WGL_NO_PATTERN = 8;

// Text kinds of the string routines.
constexpr int32_t WGL_TEXT_NUL = 0;
constexpr int32_t WGL_TEXT_LANG = 1;
constexpr int32_t WGL_TEXT_LANG2 = 2;

// Alignment values (attribute bits 20-21); anything else is left.
constexpr uint32_t WGL_ALIGN_RIGHT = 0x100000u;
constexpr uint32_t WGL_ALIGN_CENTER = 0x300000u;

// Colour mode that swaps background and text.
constexpr int32_t WGL_COLORS_INVERSE = 2;

struct WglBorderColors {
    uint16_t color1;
    uint16_t color2;
    uint16_t color3;
    uint16_t color4;
};

KtxStatus wgl_DrawRectAreaWithBorder(GrContext* ctx, WinPosition position, WinDimension size, int32_t style,
                                     int32_t corners, uint32_t patternBits, uint8_t borderPattern,
                                     uint8_t fillPatternType, uint8_t fillPattern, uint16_t fillColor,
                                     WglBorderColors colors);
int32_t wgl_GetBorderWidth(int32_t style);
int32_t wgl_GetBorderHeight(int32_t style);
// What a clear of a bordered box fills: inside the outline and the two-pixel
// bevels, beside the corner blocks, the whole box for the other styles.
WglRect wgl_ClearedRect(int32_t style, WglRect box);
KtxStatus wgl_ComputeXAlignOffset(const GrContext* ctx, const void* text, int32_t boxWidth, int32_t kind,
                                  uint32_t alignment, int32_t* offset);
KtxStatus wgl_PrintStringWithGL(GrContext* ctx, const void* text, int32_t kind);
KtxStatus wgl_PrintGenericString(GrContext* ctx, const void* text, WinPosition position, WinDimension box,
                                 int32_t font, int32_t colorMode, uint32_t alignment, int32_t fill,
                                 uint16_t background, uint16_t textColor, int32_t kind);
void wgl_AdjColForFastCharPrint(uint16_t* background, uint16_t* textColor, int32_t colorMode);
