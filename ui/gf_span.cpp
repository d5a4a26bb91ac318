// Horizontal and vertical spans, solid and with the fill pattern.
#include "ui/gr_internal.h"

// Paints runs of pixels along a row or down a column, solid or with the fill pattern. A length
// becomes a pair of inclusive 64-bit ends, which are cut to the surface before a pixel is written.
// The clip box is not consulted, so a caller that needs it must clip first. The pattern is placed
// by surface position, so neighbouring spans join without a seam.
constexpr uint16_t kWhite = 0xFFFF;

// Bounds an inclusive span (either order) to the columns of the surface.
static bool boundSpan(const GrContext* ctx, int64_t a, int64_t b, int32_t* lo, int32_t* hi)
{
    const int64_t from = std::max<int64_t>(std::min(a, b), 0);
    const int64_t to = std::min<int64_t>(std::max(a, b), int64_t{ctx->width} - 1);
    // Empty when the span lies wholly to one side or the width is 0; lo and hi then keep their
    // values.
    if (from > to) {
        return false;
    }
    *lo = static_cast<int32_t>(from);
    *hi = static_cast<int32_t>(to);
    return true;
}

void gf_FillSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b)
{
    int32_t lo = 0, hi = 0;
    if (row < 0 || row >= ctx->height || !boundSpan(ctx, a, b, &lo, &hi)) {
        return;
    }
    const uint16_t color = ctx->color;
    const uint8_t mode = ctx->rasterMode;
    // AND with white and OR with black change nothing.
    if ((mode == GR_MODE_AND && color == kWhite) || (mode == GR_MODE_OR && color == 0)) {
        return;
    }
    gr_PaintRun(ctx->pixels + static_cast<int64_t>(row) * ctx->wordsPerRow, lo, hi, color, mode);
}

void gf_FillPatternSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b)
{
    int32_t lo = 0, hi = 0;
    if (row < 0 || row >= ctx->height || !boundSpan(ctx, a, b, &lo, &hi)) {
        return;
    }
    GrPatternRow pattern;
    gr_PreparePatternRow(ctx, row % gf_PatternHeight(ctx), &pattern);
    if (pattern.solid) {
        gf_FillSpan(ctx, row, lo, hi);
        return;
    }
    // The pattern row's bits, 32 columns at a time from a multiple of 32.
    uint32_t* rowWords = ctx->pixels + static_cast<int64_t>(row) * ctx->wordsPerRow;
    const uint32_t both = uint32_t{ctx->color} | uint32_t{ctx->color} << 16;
    // A block at column x starts at word x / 2. For columns 37 to 70 the blocks start at 32 and
    // 64, and their masks keep bits 5 to 31 and 0 to 6.
    for (int32_t x = lo & ~31; x <= hi; x += 32) {
        const uint32_t span = gr_BitRange(std::max(lo - x, 0), std::min(hi - x, 31));
        gr_PaintColumns(rowWords + x / 2, gr_PatternColumns(ctx, pattern, x) & span, both, ctx->rasterMode);
    }
}

// The inclusive ends of a span of |len| pixels from p; false for len 0.
static bool spanEnds(int32_t p, int32_t len, int64_t* a, int64_t* b)
{
    // Length 4 from 10 gives 10 to 13, and -4 gives 10 down to 7; p itself is in both.
    if (len == 0) {
        return false;
    }
    *a = p;
    *b = len > 0 ? int64_t{p} + len - 1 : int64_t{p} + len + 1;
    return true;
}

void gf_HorLine(GrContext* ctx, int32_t x, int32_t row, int32_t len)
{
    int64_t a = 0, b = 0;
    if (spanEnds(x, len, &a, &b)) {
        gf_FillSpan(ctx, row, gr_Sat(a), gr_Sat(b));
    }
}

void gf_VertLine(GrContext* ctx, int32_t x, int32_t row, int32_t len)
{
    int64_t a = 0, b = 0;
    if (x < 0 || x >= ctx->width || !spanEnds(row, len, &a, &b)) {
        return;
    }
    // A span wholly above or below the surface leaves from > to, and the loop does not run.
    const int64_t from = std::max<int64_t>(std::min(a, b), 0);
    const int64_t to = std::min<int64_t>(std::max(a, b), int64_t{ctx->height} - 1);
    uint32_t* word = ctx->pixels + (x >> 1) + from * ctx->wordsPerRow;
    const int shift = (x & 1) << 4;
    for (int64_t r = from; r <= to; ++r, word += ctx->wordsPerRow) {
        gr_SetHalf(word, shift, ctx->color, ctx->rasterMode);
    }
}

void gf_HorLineWithPattern(GrContext* ctx, int32_t x, int32_t row, int32_t len)
{
    gf_ResetPattern(ctx);
    int64_t a = 0, b = 0;
    if (spanEnds(x, len, &a, &b)) {
        gf_FillPatternSpan(ctx, row, gr_Sat(a), gr_Sat(b));
    }
}
