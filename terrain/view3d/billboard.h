// A billboard: a picture (a rasterizer texture, rows of exactly its width,
// row 0 drawn on top) anchored at a world point, drawn screen-aligned at the
// anchor's depth with a transparent key. The navigation signs keep 200 of
// them; the far boat picture makes one on the stack.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

// The height of a billboard whose terrain is not known yet.
constexpr int32_t BILLBOARD_NO_HEIGHT = INT32_MIN;

struct BillBoard {
    int32_t x;              // anchor, world units
    int32_t y;
    int32_t z;
    TreTexture* texture;
    int32_t mode;           // 0 in every use
    int32_t offsetX;        // pixels, handed to the billboard drawing
    int32_t offsetY;
    float scale;            // 1.0 for signs, 2.0 for the far boat; the drawing is unscaled
    uint16_t key;           // transparent colour
};

// Draws the billboard's texture at its anchor and offsets with its key; the
// rasterizer's texture is put back afterwards.
void BillBoardDraw(const BillBoard* billboard);
