// Arrows with an open or a filled head, and the filled triangle.
#include "ui/gr_internal.h"

#include <cmath>

// Draws arrows as solid lines and row-filled triangles in buffer rows, which grow downwards.
// gr_DrawArrow checks the request and turns the tip's y into a row, then gf_DrawArrow works out
// the head's corners from the pen and the tip. gf_DrawTriangle sorts its corners by row and fills
// between the long edge and the two short ones. Clipping is reported as a warning while the
// visible part is still drawn.
KtxStatus gf_DrawTriangle(GrContext* ctx, GrPoint a, GrPoint b, GrPoint c)
{
    GrPoint p[3] = {a, b, c};
    std::sort(p, p + 3, [](const GrPoint& u, const GrPoint& v) { return u.y < v.y; });
    const GrPoint& top = p[0];
    const GrPoint& mid = p[1];
    const GrPoint& bot = p[2];
    const auto xOn = [](const GrPoint& from, const GrPoint& to, int64_t row) {
        // A level edge would divide by zero below, so it gives its end corner's column.
        if (to.y == from.y) {
            return static_cast<int64_t>(to.x);
        }
        return static_cast<int64_t>(from.x + static_cast<double>(to.x - from.x) * static_cast<double>(row - from.y) /
                                                 static_cast<double>(to.y - from.y));
    };
    bool inside = true;
    const int64_t first = std::max<int64_t>(top.y, ctx->clipTop);
    const int64_t last = std::min<int64_t>(bot.y, ctx->clipBottom);
    inside = first == top.y && last == bot.y;
    for (int64_t row = first; row <= last; ++row) {
        const int64_t xl = xOn(top, bot, row);
        // The short side changes edge at the middle corner's row, so a flat top goes straight to
        // the lower edge.
        const int64_t xs = row < mid.y ? xOn(top, mid, row) : xOn(mid, bot, row);
        // The span from the long edge up to the short edge's pixel.
        int64_t from = xl, to = xs;
        // The short edge's pixel is left out of the span because it is plotted separately below;
        // painting it twice would undo it in XOR mode. With xl 4 and xs 9 the span is 4 to 8.
        if (xl < xs) {
            to = xs - 1;
        } else if (xl > xs) {
            from = xs + 1;
            to = xl;
        } else {
            to = xl - 1;
        }
        const int64_t cf = std::max<int64_t>(from, ctx->clipLeft), ct = std::min<int64_t>(to, ctx->clipRight);
        if (cf <= ct) {
            gf_FillSpan(ctx, static_cast<int32_t>(row), static_cast<int32_t>(cf), static_cast<int32_t>(ct));
        }
        inside &= cf == from && ct == to;
        inside &= gr_PlotClipped(ctx, xs, row);
    }
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gf_DrawArrow(GrContext* ctx, const GrArrow* arrow)
{
    const int32_t px = ctx->penX, prow = ctx->penRow;
    const int64_t dx = int64_t{arrow->tipX} - px, dr = int64_t{arrow->tipY} - prow;
    double c = 0, s = 0;
    int64_t length = 0;
    if (dx == 0) {
        s = dr < 0 ? -1 : 1;
        length = std::llabs(dr);
    } else if (dr == 0) {
        c = dx < 0 ? -1 : 1;
        length = std::llabs(dx);
    } else {
        // atan covers only half the circle, so the signs of dx and dr move the angle into the
        // right quadrant.
        double theta = std::atan(static_cast<double>(dr) / static_cast<double>(dx));
        if (dx < 0) {
            theta += 3.14159265359;
        } else if (dr < 0) {
            theta += 6.28318530718;
        }
        c = std::cos(theta);
        s = std::sin(theta);
        // For dx 3 and dr 4, s is 0.8 and the length comes out as 5.
        length = static_cast<int64_t>(static_cast<double>(dr) / s + 0.5);
    }
    // Both end pixels count, so a length of 5 allows a head of 6 and refuses 7. A tip on the pen
    // has length 0 and is refused too.
    if (int64_t{arrow->headLength} - length - 1 > 0) {
        return GR_ERR_ARROW_LENGTH;
    }
    const double along = static_cast<double>(length - arrow->headLength + 1);
    const double bx = px + along * c, brow = prow + along * s;
    const double half = arrow->headWidth / 2;
    const auto rounded = [](double v) { return gr_Sat(static_cast<int64_t>(v + 0.5)); };
    const GrPoint base = {rounded(bx), rounded(brow)};
    // The corners lie half a head width to either side of the base, at right angles to the shaft.
    const GrPoint corner1 = {rounded(bx - half * s), rounded(brow + half * c)};
    const GrPoint corner2 = {rounded(bx + half * s), rounded(brow - half * c)};
    const GrPoint tip = {arrow->tipX, arrow->tipY};
    KtxStatus result = KTX_SUCCESS;
    // A later success does not erase an earlier warning.
    const auto note = [&result](KtxStatus r) {
        if (r != KTX_SUCCESS) {
            result = r;
        }
    };
    switch (arrow->kind) {
    case GR_ARROW_OPEN:
        note(gf_DrawSolidLine(ctx, px, prow, tip.x, tip.y, 1));
        note(gf_DrawSolidLine(ctx, corner1.x, corner1.y, tip.x, tip.y, 1));
        note(gf_DrawSolidLine(ctx, corner2.x, corner2.y, tip.x, tip.y, 1));
        note(gr_PlotClipped(ctx, tip.x, tip.y) ? KTX_SUCCESS : GR_WARN_CLIPPED);
        break;
    case GR_ARROW_SHAFT_FILLED:
        // The shaft stops at the base, since the triangle covers the rest.
        note(gf_DrawSolidLine(ctx, px, prow, base.x, base.y, 1));
        note(gf_DrawTriangle(ctx, corner1, corner2, tip));
        break;
    default:
        note(gf_DrawTriangle(ctx, corner1, corner2, tip));
        break;
    }
    return result;
}

KtxStatus gr_DrawArrow(GrContext* ctx, GrArrow* arrow)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    if (arrow->kind > GR_ARROW_HEAD_ONLY) {
        return GR_ERR_ARROW_KIND;
    }
    if (arrow->headWidth < 2) {
        return GR_ERR_ARROW_WIDTH;
    }
    if (arrow->headLength < 2) {
        return GR_ERR_ARROW_LENGTH;
    }
    // Converted in the caller's structure, so tipY must be set again before the structure is
    // reused.
    arrow->tipY = gr_Row(ctx, arrow->tipY);
    return gf_DrawArrow(ctx, arrow);
}
