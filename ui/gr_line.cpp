// Lines from the pen: the choice of drawer and the public entry points.
#include "ui/gr_internal.h"

// Pattern wins over the brush; a patterned line is one pixel wide.
static KtxStatus drawFromPen(GrContext* ctx, int32_t x, int32_t row, int32_t clip)
{
    if (ctx->patternOn) {
        return gf_DrawPttrnLine(ctx, ctx->penX, ctx->penRow, x, row, clip);
    }
    if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->pixelSize > 1) {
        // The clip argument is not passed on here, so it has no effect on brush lines.
        return gf_DrawBrushLine(ctx, ctx->penX, ctx->penRow, x, row);
    }
    return gf_DrawSolidLine(ctx, ctx->penX, ctx->penRow, x, row, clip);
}

KtxStatus gf_DrawAbsLine(GrContext* ctx, int32_t x, int32_t row) { return drawFromPen(ctx, x, row, 1); }

KtxStatus gf_DrawRelLine(GrContext* ctx, int32_t dx, int32_t drow)
{
    // Summed in 64 bits, then saturated: a pen at column 2147483647 moved by 10 stays there.
    return drawFromPen(ctx, gr_Sat(int64_t{ctx->penX} + dx), gr_Sat(int64_t{ctx->penRow} + drow), 1);
}

KtxStatus gr_DrawAbsLine(GrContext* ctx, int32_t x, int32_t y)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    // With a height of 480, y = 0 becomes row 479.
    return gf_DrawAbsLine(ctx, x, gr_Row(ctx, y));
}

KtxStatus gr_DrawRelLine(GrContext* ctx, int32_t dx, int32_t dy)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    // A distance only changes sign, without the height: dy = 5 is 5 rows up. Negating in 64 bits
    // keeps INT32_MIN from overflowing.
    return gf_DrawRelLine(ctx, dx, gr_Sat(-int64_t{dy}));
}

KtxStatus gr_ClipAndDrawAbsLine(GrContext* ctx, int32_t x, int32_t y, int32_t clip)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    return drawFromPen(ctx, x, gr_Row(ctx, y), clip ? 1 : 0);
}
