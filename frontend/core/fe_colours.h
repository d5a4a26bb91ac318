// The 16-colour palette, the chart colour schemes, the transparent colour,
// line colours and the bitmap recolouring family.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

// Palette of the 4-bit bitmaps and the line properties.
extern const uint16_t Col_16[16];

// ---- Schemes ----
KtxStatus fe_ResetObjectsColorConfig(uint8_t* page);
KtxStatus COL_SetObjectsColorConfig(uint8_t* page);
void fe_SetTransparentColor(uint32_t color);
uint16_t fe_GetTransparentColor();
uint32_t fe_GetTransparentColor4Byte();

// ---- Palette ----
int32_t fe_GetColorIndex(uint32_t value);
uint16_t fe_GetColorvalue(uint32_t index);
uint16_t COL_ComposeXoredColors(uint32_t a, uint32_t b);

// ---- Line colours (palette index in the top 4 bits of the properties) ----
KtxStatus fe_SetColorOfLine(void* linePage, uint32_t color);
KtxStatus fe_GetColorOfLine(void* linePage, uint32_t* out);

// ---- Bitmap recolouring. 4-bit sources: two pixels a byte, left pixel in
// the high nibble; 16-bit destination pixels most significant byte first.
KtxStatus COL_ExpandBitmap(const uint8_t* source, uint8_t* destination, int32_t foreground, int32_t background,
                           int32_t rows, int32_t bytesPerRow);
KtxStatus COL_ChangeBitmapColor(const uint8_t* source, uint8_t* destination, int32_t count, int32_t newIndex,
                                int32_t oldIndex);
KtxStatus fe_FilterBitmapWithColor(const uint8_t* source, uint8_t* destination, int32_t count, uint32_t a,
                                   uint32_t b);
KtxStatus fe_FilterBitmapWithColorValue(const uint8_t* source, uint8_t* destination, int32_t count, uint32_t a,
                                        uint32_t b);
KtxStatus COL_ChangeBitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count,
                                     uint32_t newValue, int32_t keyIndex);
KtxStatus COL_NewChangeBitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count,
                                        uint32_t xorValue);
KtxStatus COL_XORBitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count, uint32_t xorValue,
                                  uint32_t keepValue);
KtxStatus COL_Change16BitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count,
                                       uint32_t newValue, uint32_t keyValue);
