// Seed fills bounded by pixels of the fill colour, and clearing a rectangle.
#include "ui/gr_internal.h"

namespace {

// Spans waiting at once. A push beyond this ends the fill with GR_WARN_SEED_STACK, leaving what is
// already painted.
constexpr int kStackSize = 1000;
// Tested only at the seed pixel and, in gr_SafeFillSeed, its neighbours; the walk itself stops at
// the fill colour alone.
constexpr uint16_t kStopColor = 0x00FF;

// A run still to be painted, with the row and columns of the span that found it, so that the walk
// does not scan back over that span.
struct SeedSpan {
    int32_t left;
    int32_t row;
    int32_t lengthMinus1;
    int32_t parentRow;
    int32_t parentLeft;
    int32_t parentRight;
};

struct SeedStack {
    SeedSpan entries[kStackSize];
    int32_t count = 0;
};

// Pushes the runs of pixels not of the fill colour in columns left .. right of row.
bool pushRuns(GrContext* ctx, SeedStack* stack, const SeedSpan& current, int32_t row, int32_t left, int32_t right)
{
    const uint16_t fill = ctx->color;
    int32_t x = left;
    while (x <= right) {
        if (row == current.parentRow && x >= current.parentLeft && x <= current.parentRight) {
            // The parent span was widened until column parentRight + 1 held the fill colour or
            // left the clip box, so that column is skipped too: for a parent of 5 .. 9, x resumes
            // at 11.
            x = current.parentRight + 2;
            continue;
        }
        if (gf_GetPixel(ctx, x, row) == fill) {
            ++x;
            continue;
        }
        const int32_t start = x;
        while (x <= right && gf_GetPixel(ctx, x, row) != fill &&
               !(row == current.parentRow && x >= current.parentLeft && x <= current.parentRight)) {
            ++x;
        }
        if (stack->count == kStackSize) {
            return false;
        }
        // A run of columns 10 .. 13 leaves x at 14 and stores 3; popping it gives back right = 10
        // + 3 = 13.
        stack->entries[stack->count++] = {start, row, x - start - 1, current.row, left, right};
    }
    return true;
}

} // namespace

KtxStatus gr_FillSeed(GrContext* ctx, int32_t x, int32_t y)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    const int32_t row = gr_Row(ctx, y);
    if (!gr_InClip(ctx, x, row)) {
        return GR_WARN_CLIPPED;
    }
    const uint16_t fill = ctx->color;
    const uint16_t seed = gf_GetPixel(ctx, x, row);
    if (seed == kStopColor || seed == fill) {
        return KTX_SUCCESS;
    }
    static thread_local SeedStack stack;
    // An earlier fill that returned a warning may have left entries behind.
    stack.count = 0;
    // The seed names its own row as parent, which matches neither neighbour row, so both are
    // scanned in full.
    stack.entries[stack.count++] = {x, row, 0, row, x, x};
    // Painting in a raster mode other than replace need not produce the fill
    // colour, so the walk is bounded by the pixels it can visit.
    const int64_t area = (int64_t{ctx->clipRight} - ctx->clipLeft + 1) * (int64_t{ctx->clipBottom} - ctx->clipTop + 1);
    // Counts popped spans: a 10 by 10 clip box allows 416.
    int64_t budget = 4 * area + 16;
    while (stack.count > 0) {
        if (--budget < 0) {
            return GR_WARN_SEED_STACK;
        }
        const SeedSpan current = stack.entries[--stack.count];
        int32_t left = current.left;
        int32_t right = current.left + current.lengthMinus1;
        // The run is painted before it is widened; the widened limits then bound the scans of the
        // rows above and below.
        gf_FillSpan(ctx, current.row, left, right);
        while (right < ctx->clipRight && gf_GetPixel(ctx, right + 1, current.row) != fill) {
            ++right;
            gr_Plot(ctx, right, current.row);
        }
        while (left > ctx->clipLeft && gf_GetPixel(ctx, left - 1, current.row) != fill) {
            --left;
            gr_Plot(ctx, left, current.row);
        }
        if (current.row - 1 >= ctx->clipTop && !pushRuns(ctx, &stack, current, current.row - 1, left, right)) {
            return GR_WARN_SEED_STACK;
        }
        if (current.row + 1 <= ctx->clipBottom && !pushRuns(ctx, &stack, current, current.row + 1, left, right)) {
            return GR_WARN_SEED_STACK;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus gr_SafeFillSeed(GrContext* ctx, int32_t x, int32_t y)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    // Held in 64 bits so that row + dr cannot overflow when gr_Row has saturated.
    const int64_t row = gr_Row(ctx, y);
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int64_t nx = int64_t{x} + dx, nr = row + dr;
            // The centre is left to gr_FillSeed, which tests it itself; neighbours outside the
            // clip box do not block the fill.
            if ((dx || dr) && gr_InClip(ctx, nx, nr)) {
                const uint16_t p = gf_GetPixel(ctx, static_cast<int32_t>(nx), static_cast<int32_t>(nr));
                if (p == kStopColor || p == ctx->color) {
                    return KTX_SUCCESS;
                }
            }
        }
    }
    return gr_FillSeed(ctx, x, y);
}

KtxStatus gr_ClearArea(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (ctx->videoMode) {
        return KTX_SUCCESS;
    }
    const uint16_t color = ctx->color;
    const uint8_t mode = ctx->rasterMode;
    // The context's colour and raster mode are borrowed for the rectangle and restored whatever it
    // returns.
    ctx->color = 0;
    ctx->rasterMode = GR_MODE_REPLACE;
    const KtxStatus result = gr_DrawRectangle(ctx, x, y, w, h);
    ctx->color = color;
    ctx->rasterMode = mode;
    return result;
}
