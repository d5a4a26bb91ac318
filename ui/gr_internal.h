// Helpers shared by the graphics library's own sources.
#pragma once

#include "ui/graphics.h"

#include <algorithm>
#include <cstdint>

// Combines the bits of value selected by mask into a word with a raster mode
// (other modes leave the word).
inline void gr_Combine(uint32_t* word, uint32_t value, uint32_t mask, uint8_t mode)
{
    switch (mode) {
    case GR_MODE_REPLACE:
        *word = (*word & ~mask) | (value & mask);
        break;
    case GR_MODE_AND:
        *word &= value | ~mask;
        break;
    case GR_MODE_OR:
        *word |= value & mask;
        break;
    case GR_MODE_XOR:
        *word ^= value & mask;
        break;
    default:
        break;
    }
}

// Saturates a 64-bit intermediate into the int32 range.
inline int32_t gr_Sat(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Buffer row of a public y.
inline int32_t gr_Row(const GrContext* ctx, int64_t y) { return gr_Sat(int64_t{ctx->height} - 1 - y); }

inline bool gr_InClip(const GrContext* ctx, int64_t x, int64_t row)
{
    return x >= ctx->clipLeft && x <= ctx->clipRight && row >= ctx->clipTop && row <= ctx->clipBottom;
}

inline bool gr_InSurface(const GrContext* ctx, int64_t x, int64_t row)
{
    return x >= 0 && x < ctx->width && row >= 0 && row < ctx->height;
}

// Writes one pixel known to lie inside the surface.
inline void gr_Plot(GrContext* ctx, int32_t x, int32_t row)
{
    gf_SetBit(ctx->pixels + (x >> 1) + static_cast<int64_t>(row) * ctx->wordsPerRow, (x & 1) << 4, ctx->color,
              ctx->rasterMode);
}

// Writes one pixel when it lies inside the clip box; false when it does not.
inline bool gr_PlotClipped(GrContext* ctx, int64_t x, int64_t row)
{
    if (!gr_InClip(ctx, x, row)) {
        return false;
    }
    gr_Plot(ctx, static_cast<int32_t>(x), static_cast<int32_t>(row));
    return true;
}

// An inclusive box in buffer coordinates.
struct GrRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The box of columns x .. x + w - 1 and public rows y .. y + h - 1, either
// way round, as buffer coordinates (before any clamping).
GrRect gr_PublicBox(const GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);
// Intersection of a box with the clip box; false when empty.
bool gr_ClipBox(const GrContext* ctx, GrRect* box);

// Inclusive span a .. b (either order) of one row in the context colour and
// raster mode, two pixels per word; bounded by the surface.
void gf_FillSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b);
// The same span painted where the fill pattern has a 1 bit.
void gf_FillPatternSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b);
// Fill-pattern bit of pattern column c and pattern row r of the selected
// pattern (true when no pattern is installed: the fill is then solid).
bool gf_PatternBit(const GrContext* ctx, int32_t c, int32_t r);
// Pattern width and height of the selected pattern type (at least 1).
int32_t gf_PatternWidth(const GrContext* ctx);
int32_t gf_PatternHeight(const GrContext* ctx);

// Walks longer than this many steps only visit the steps near the clip box.
constexpr int64_t GR_LONG_WALK = 4096;

// The steps first .. last of a walk of count steps from (x0, row0) to
// (x1, row1) whose points lie within margin pixels of the clip box; false
// when there are none.
bool gr_VisibleSteps(const GrContext* ctx, int64_t x0, int64_t row0, int64_t x1, int64_t row1, int64_t count,
                     int64_t margin, int64_t* first, int64_t* last);

// Segment clipping against any inclusive box (the clip box or the surface).
bool gf_ClipLineToBox(const GrRect& box, int32_t* x0, int32_t* row0, int32_t* x1, int32_t* row1, int32_t* drawEnd,
                      int32_t* skipFirst);
GrRect gr_ClipRect(const GrContext* ctx);
GrRect gr_SurfaceRect(const GrContext* ctx);
