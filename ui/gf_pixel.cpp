// Pixel store with raster modes, the pen-width brush and the pattern readers.
#include "ui/gr_internal.h"

void gf_SetBit(uint32_t* word, int shift, uint16_t color, uint8_t mode)
{
    gr_Combine(word, uint32_t{color} << shift, uint32_t{0xFFFF} << shift, mode);
}

void gf_PutPixel(GrContext* ctx, int32_t x, int32_t row)
{
    if (gr_InSurface(ctx, x, row)) {
        gr_Plot(ctx, x, row);
    }
}

uint16_t gf_GetPixel(const GrContext* ctx, int32_t x, int32_t row)
{
    if (!gr_InSurface(ctx, x, row)) {
        return 0;
    }
    const uint32_t word = ctx->pixels[(x >> 1) + static_cast<int64_t>(row) * ctx->wordsPerRow];
    return static_cast<uint16_t>(word >> ((x & 1) << 4));
}

void gf_PutBrushPixel(GrContext* ctx, int32_t x, int32_t row, int dx, int dy)
{
    const int32_t s = ctx->pixelSize - 1;
    const int64_t x0 = int64_t{x} - s, x1 = int64_t{x} + s;
    const int64_t r0 = int64_t{row} - s, r1 = int64_t{row} + s;
    if (x == ctx->penX && row == ctx->penRow) {
        for (int64_t r = r0; r <= r1; ++r) {
            for (int64_t c = x0; c <= x1; ++c) {
                gr_PlotClipped(ctx, c, r);
            }
        }
        return;
    }
    if (dx != 0) {
        // The leading column, over the full side.
        const int64_t c = dx > 0 ? x1 : x0;
        for (int64_t r = r0; r <= r1; ++r) {
            gr_PlotClipped(ctx, c, r);
        }
    }
    if (dy != 0) {
        // The leading row; on a diagonal step without the column's corner.
        const int64_t r = dy > 0 ? r1 : r0;
        int64_t from = x0, to = x1;
        if (dx > 0) {
            to = x1 - 1;
        } else if (dx < 0) {
            from = x0 + 1;
        }
        for (int64_t c = from; c <= to; ++c) {
            gr_PlotClipped(ctx, c, r);
        }
    }
}

static int32_t patternBytes(const GrContext* ctx)
{
    return std::max(PatternInfo[ctx->patternType % GR_PATTERN_TYPES].bytesPerPattern, 1);
}

bool gf_CheckPattern(GrContext* ctx)
{
    if (ctx->patternOn == 0) {
        return true;
    }
    const int zoom = std::max<int>(ctx->patternZoomX, 1);
    ctx->patternStep = static_cast<uint8_t>((ctx->patternStep + 1) % zoom);
    if (ctx->patternStep == 0) {
        ctx->patternBit = static_cast<uint8_t>((ctx->patternBit + 1) % 8);
        if (ctx->patternBit == 0) {
            ++ctx->patternByte;
            if (ctx->patternByte >= patternBytes(ctx)) {
                ctx->patternByte = 0;
            }
        }
    }
    if (!ctx->pattern) {
        return true;
    }
    const int32_t byte = ctx->patternByte < patternBytes(ctx) ? ctx->patternByte : 0;
    return (ctx->pattern[byte] >> ctx->patternBit) & 1;
}

void gf_ResetPattern(GrContext* ctx)
{
    ctx->patternByte = 0;
    ctx->patternBit = 0;
    ctx->patternStep = 0;
}

int32_t gf_PatternWidth(const GrContext* ctx)
{
    return std::max(PatternInfo[ctx->patternType % GR_PATTERN_TYPES].width, 1);
}

int32_t gf_PatternHeight(const GrContext* ctx)
{
    return std::max(PatternInfo[ctx->patternType % GR_PATTERN_TYPES].height, 1);
}

bool gf_PatternBit(const GrContext* ctx, int32_t c, int32_t r)
{
    const GrPatternInfo& entry = PatternInfo[ctx->patternType % GR_PATTERN_TYPES];
    if (!ctx->pattern || entry.width <= 0 || entry.height <= 0) {
        return true;
    }
    const int32_t rowBytes = (entry.width + 7) / 8;
    const int32_t rest = entry.width % 8;
    const int32_t index = rest ? c + 8 - rest : c;
    const int64_t byte = int64_t{r} * rowBytes + index / 8;
    if (entry.bytesPerPattern > 0 && byte >= entry.bytesPerPattern) {
        return true;
    }
    return (ctx->pattern[byte] >> (index % 8)) & 1;
}
