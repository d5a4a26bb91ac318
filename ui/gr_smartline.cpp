// The chart plotter's fast line.
#include "ui/gr_internal.h"

namespace {

// Vertical and horizontal bits combine, so a point past the bottom right corner gets 1 | 4 = 5.
constexpr int OUT_BELOW = 1;    // row below the box bottom
constexpr int OUT_ABOVE = 2;    // row above the box top
constexpr int OUT_RIGHT = 4;
constexpr int OUT_LEFT = 8;

// Edges count as inside. The clip loop relies on this: an end moved exactly onto an edge must lose
// that edge's bit, or the loop would not end.
int outCode(const GrRect& box, double x, double row)
{
    int code = 0;
    if (row > box.bottom) {
        code |= OUT_BELOW;
    } else if (row < box.top) {
        code |= OUT_ABOVE;
    }
    if (x > box.right) {
        code |= OUT_RIGHT;
    } else if (x < box.left) {
        code |= OUT_LEFT;
    }
    return code;
}

// Cohen-Sutherland; false when the segment misses the box.
bool clipSegment(const GrRect& box, double* x0, double* r0, double* x1, double* r1)
{
    int c0 = outCode(box, *x0, *r0), c1 = outCode(box, *x1, *r1);
    while (c0 | c1) {
        // Both ends lie beyond the same edge, so no part of the segment can reach the box.
        if (c0 & c1) {
            return false;
        }
        const int c = c0 ? c0 : c1;
        double x = 0, r = 0;
        // The other end lacks this bit, or the test above would have returned, so the rows differ
        // and the division is never by zero. From (0, 50) to (100, 150) with bottom 100, the far
        // end moves to x = 0 + 100 * 50 / 100 = 50.
        if (c & OUT_BELOW) {
            r = box.bottom;
            x = *x0 + (*x1 - *x0) * (r - *r0) / (*r1 - *r0);
        } else if (c & OUT_ABOVE) {
            r = box.top;
            x = *x0 + (*x1 - *x0) * (r - *r0) / (*r1 - *r0);
        } else if (c & OUT_RIGHT) {
            x = box.right;
            r = *r0 + (*r1 - *r0) * (x - *x0) / (*x1 - *x0);
        } else {
            x = box.left;
            r = *r0 + (*r1 - *r0) * (x - *x0) / (*x1 - *x0);
        }
        if (c == c0) {
            *x0 = x;
            *r0 = r;
            c0 = outCode(box, x, r);
        } else {
            *x1 = x;
            *r1 = r;
            c1 = outCode(box, x, r);
        }
    }
    return true;
}

} // namespace

// Only clip == 1 selects the clip box. A line that is merely shortened still returns KTX_SUCCESS;
// GR_WARN_CLIPPED means nothing of it was left to draw.
KtxStatus gr_SmartDrawLine(GrContext* ctx, int32_t clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    int32_t r0 = gr_Row(ctx, y0), r1 = gr_Row(ctx, y1);
    // Unclipped lines are still kept inside the surface.
    const GrRect surface = gr_SurfaceRect(ctx);
    // With both ends inside a rectangle the whole line is inside, so the floating-point clipping
    // can be skipped.
    const bool onSurface = gr_InSurface(ctx, x0, r0) && gr_InSurface(ctx, x1, r1);
    if (clip == 1 || !onSurface) {
        double fx0 = x0, fr0 = r0, fx1 = x1, fr1 = r1;
        if (!clipSegment(clip == 1 ? gr_ClipRect(ctx) : surface, &fx0, &fr0, &fx1, &fr1)) {
            return GR_WARN_CLIPPED;
        }
        x0 = static_cast<int32_t>(fx0);
        r0 = static_cast<int32_t>(fr0);
        x1 = static_cast<int32_t>(fx1);
        r1 = static_cast<int32_t>(fr1);
    }
    // The signed length carries the direction, so no swap is needed: rows 10 to 4 give -6. Two
    // equal ends arrive here with length 0 and paint nothing.
    if (x0 == x1) {
        gf_VertLine(ctx, x0, r0, r1 - r0);
        return KTX_SUCCESS;
    }
    if (r0 == r1) {
        gf_HorLine(ctx, x0, r0, x1 - x0);
        return KTX_SUCCESS;
    }
    const int32_t dx = std::abs(x1 - x0), dr = std::abs(r1 - r0);
    // Exact diagonals count as x-major. After a swap below, the unpainted far end is the caller's
    // start point.
    const bool xMajor = dx >= dr;
    // Always walk the major axis upwards; the far end stays unpainted.
    if ((xMajor && x0 > x1) || (!xMajor && r0 > r1)) {
        std::swap(x0, x1);
        std::swap(r0, r1);
    }
    const uint16_t color = ctx->color;
    gr_WithMode(ctx->rasterMode, [&](auto mode) {
        gr_WalkWords(ctx, x0, r0, x1, r1, false,
                     [color, mode](uint32_t* word, int shift) { gr_SetHalf(word, shift, color, mode); });
    });
    return KTX_SUCCESS;
}
