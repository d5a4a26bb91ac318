// Segment clipping and the solid, patterned and brush line drawers.
#include "ui/gr_internal.h"

#include <cstdlib>

namespace {

// Cuts segments to a box and draws solid, patterned and wide brush lines. Solid and ordinary
// patterned lines move the pen to the unclipped end, settle a segment of at most one pixel each
// way by its start pixel alone, and clip and walk the rest. Clipping returns two flags with the
// new ends, and the drawer must obey both: drawEnd asks for the last pixel, which a walk leaves
// out, and skipFirst drops the first. The brush line walks the true segment and leaves clipping to
// the brush painter.
bool inside(const GrRect& box, int64_t x, int64_t row)
{
    return x >= box.left && x <= box.right && row >= box.top && row <= box.bottom;
}

struct Crossing {
    double x;
    double row;
};

// Crossing of the line through the two points with a row or a column.
Crossing atRow(int64_t x0, int64_t r0, int64_t x1, int64_t r1, int32_t row)
{
    return {static_cast<double>(x0) +
                static_cast<double>(x1 - x0) / static_cast<double>(r1 - r0) * static_cast<double>(row - r0),
            static_cast<double>(row)};
}

Crossing atColumn(int64_t x0, int64_t r0, int64_t x1, int64_t r1, int32_t column)
{
    return {static_cast<double>(column),
            static_cast<double>(r0) +
                static_cast<double>(r1 - r0) / static_cast<double>(x1 - x0) * static_cast<double>(column - x0)};
}

// Whether a crossing lies within the box, before truncation.
bool within(const GrRect& box, const Crossing& c)
{
    // The fraction is tested because store cuts it off: a crossing at column -0.4 would become 0
    // and pass for a point of a box that starts at 0.
    return c.x >= box.left && c.x <= box.right && c.row >= box.top && c.row <= box.bottom;
}

void store(const Crossing& c, int32_t* x, int32_t* row)
{
    *x = static_cast<int32_t>(c.x);
    *row = static_cast<int32_t>(c.row);
}

// The crossing of a sloped segment from an inside point to an outside one,
// on the edges the outside point lies beyond (top, bottom, left, right).
bool exitCrossing(const GrRect& box, int64_t xi, int64_t ri, int64_t xo, int64_t ro, Crossing* out)
{
    // ri is at least box.top, so ro < box.top also keeps the divisor from being zero. A point both
    // above and to the left tries the top first, then the left edge if the top crossing misses the
    // box.
    if (ro < box.top && within(box, *out = atRow(xi, ri, xo, ro, box.top))) {
        return true;
    }
    if (ro > box.bottom && within(box, *out = atRow(xi, ri, xo, ro, box.bottom))) {
        return true;
    }
    if (xo < box.left && within(box, *out = atColumn(xi, ri, xo, ro, box.left))) {
        return true;
    }
    if (xo > box.right && within(box, *out = atColumn(xi, ri, xo, ro, box.right))) {
        return true;
    }
    return false;
}

} // namespace

bool gf_ClipLineToBox(const GrRect& box, int32_t* x0, int32_t* row0, int32_t* x1, int32_t* row1, int32_t* drawEnd,
                      int32_t* skipFirst)
{
    *drawEnd = 0;
    *skipFirst = 0;
    const int64_t ax = *x0, ar = *row0, bx = *x1, br = *row1;
    const bool inA = inside(box, ax, ar);
    const bool inB = inside(box, bx, br);
    if (inA && inB) {
        return true;
    }
    *drawEnd = 1;
    if (!inA && !inB) {
        // Both ends beyond one edge cannot touch the box. Past this test an upright or level
        // segment must cross the whole box, so the two cases below can take the edges outright.
        if ((ax < box.left && bx < box.left) || (ax > box.right && bx > box.right) ||
            (ar < box.top && br < box.top) || (ar > box.bottom && br > box.bottom)) {
            return false;
        }
        if (ax == bx) {
            *row0 = box.top;
            *row1 = box.bottom;
            return true;
        }
        if (ar == br) {
            *x0 = box.left;
            *x1 = box.right;
            return true;
        }
        Crossing found[2];
        int count = 0;
        const Crossing candidates[4] = {atRow(ax, ar, bx, br, box.top), atRow(ax, ar, bx, br, box.bottom),
                                        atColumn(ax, ar, bx, br, box.left), atColumn(ax, ar, bx, br, box.right)};
        for (const Crossing& c : candidates) {
            if (count < 2 && within(box, c)) {
                found[count++] = c;
            }
        }
        // A sloped line can pass a corner without touching: with a box of 0..10 both ways, (-5, 3)
        // to (3, -5) meets row 0 at column -2 and column 0 at row -2, so nothing is found.
        if (count < 2) {
            return false;
        }
        store(found[0], x0, row0);
        store(found[1], x1, row1);
        return true;
    }
    if (inA) {
        // From the start to where the segment leaves the box.
        if (ax == bx) {
            *row1 = br < box.top ? box.top : box.bottom;
        } else if (ar == br) {
            *x1 = bx < box.left ? box.left : box.right;
        } else {
            Crossing c{};
            if (!exitCrossing(box, ax, ar, bx, br, &c)) {
                return false;
            }
            store(c, x1, row1);
        }
        return true;
    }
    // The start is outside: run from the inside end back to the edge.
    if (ax == bx || ar == br) {
        // A line leaves out its original end, so the reversed run starts one pixel before it. With
        // columns 0..9, a line from -5 to 4 becomes 3 to 0, and drawEnd adds the pixel at 0.
        int64_t sx = bx, sr = br;
        if (ax == bx) {
            sr += ar < br ? -1 : 1;
        } else {
            sx += ax < bx ? -1 : 1;
        }
        // When the end sits on the edge the line came in by, the left-out end was the only pixel
        // in the box and nothing remains.
        if (!inside(box, sx, sr)) {
            return false;
        }
        *x0 = static_cast<int32_t>(sx);
        *row0 = static_cast<int32_t>(sr);
        *x1 = ax == bx ? *x1 : (ax < box.left ? box.left : box.right);
        *row1 = ax == bx ? (ar < box.top ? box.top : box.bottom) : *row1;
        return true;
    }
    Crossing c{};
    if (!exitCrossing(box, bx, br, ax, ar, &c)) {
        return false;
    }
    *x0 = static_cast<int32_t>(bx);
    *row0 = static_cast<int32_t>(br);
    // The sloped run is reversed too, but starts on the original end itself, so skipFirst has to
    // leave that pixel out.
    store(c, x1, row1);
    *skipFirst = 1;
    return true;
}

bool gf_ClipLine(const GrContext* ctx, int32_t* x0, int32_t* row0, int32_t* x1, int32_t* row1, int32_t* drawEnd,
                 int32_t* skipFirst)
{
    return gf_ClipLineToBox(gr_ClipRect(ctx), x0, row0, x1, row1, drawEnd, skipFirst);
}

namespace {

// Bresenham walk from (x0, row0) towards (x1, row1): the start (unless
// skipped) and every pixel before the end; paint(x, row, stepX, stepRow).
// Only steps from .. to - 1 are visited; the state at step from is computed
// directly (after i steps the minor axis has moved floor((2mi + M) / 2M)).
template <typename Paint>
void walk(int32_t x0, int32_t row0, int32_t x1, int32_t row1, bool skipFirst, Paint paint, int64_t from = 0,
          int64_t to = INT64_MAX)
{
    const int64_t dx = int64_t{x1} - x0, dr = int64_t{row1} - row0;
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int sr = dr > 0 ? 1 : (dr < 0 ? -1 : 0);
    const bool xMajor = std::llabs(dx) >= std::llabs(dr);
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dr);
    const int64_t minor = xMajor ? std::llabs(dr) : std::llabs(dx);
    to = std::min(to, major);
    // A segment of no length has major 0 and stops here, so the division below never sees zero.
    if (from >= to) {
        return;
    }
    // With major 5 and minor 2, starting at step 2 gives moves = 13 / 10 = 1 and d = 12 - 5 - 10 =
    // -3, the same state the loop reaches from step 0 (d goes -1, 3, -3).
    const int64_t moves = major ? (2 * minor * from + major) / (2 * major) : 0;
    int64_t d = 2 * minor * (from + 1) - major - 2 * major * moves;
    const int64_t majorMoved = from, minorMoved = moves;
    int32_t x = gr_Sat(x0 + sx * (xMajor ? majorMoved : minorMoved));
    int32_t row = gr_Sat(row0 + sr * (xMajor ? minorMoved : majorMoved));
    if (!(skipFirst && from == 0)) {
        paint(x, row, 0, 0);
    }
    for (int64_t i = from + 1; i < to; ++i) {
        int stepX = 0, stepRow = 0;
        if (d < 0) {
            d += 2 * minor;
        } else {
            d += 2 * (minor - major);
            (xMajor ? stepRow : stepX) = xMajor ? sr : sx;
        }
        (xMajor ? stepX : stepRow) = xMajor ? sx : sr;
        x += stepX;
        row += stepRow;
        paint(x, row, stepX, stepRow);
    }
}

bool isShort(int32_t x0, int32_t row0, int32_t x1, int32_t row1)
{
    return std::llabs(int64_t{x1} - x0) <= 1 && std::llabs(int64_t{row1} - row0) <= 1;
}

// Clips to the clip box, or bounds an unclipped line by the surface.
bool prepare(const GrContext* ctx, int32_t clip, int32_t* x0, int32_t* row0, int32_t* x1, int32_t* row1,
             int32_t* drawEnd, int32_t* skipFirst)
{
    // With clip off the surface still bounds the segment, because the painters given to
    // gr_WalkWords write to the word without testing bounds.
    const GrRect surface = gr_SurfaceRect(ctx);
    if (!clip && inside(surface, *x0, *row0) && inside(surface, *x1, *row1)) {
        *drawEnd = *skipFirst = 0;
        return true;
    }
    return gf_ClipLineToBox(clip ? gr_ClipRect(ctx) : surface, x0, row0, x1, row1, drawEnd, skipFirst);
}

} // namespace

KtxStatus gf_DrawSolidLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip)
{
    // Set before clipping changes x1 and row1, and even when nothing gets drawn.
    ctx->penX = x1;
    ctx->penRow = row1;
    if (isShort(x0, row0, x1, row1)) {
        return gr_PlotClipped(ctx, x0, row0) ? KTX_SUCCESS : GR_WARN_CLIPPED;
    }
    int32_t drawEnd = 0, skipFirst = 0;
    if (!prepare(ctx, clip, &x0, &row0, &x1, &row1, &drawEnd, &skipFirst)) {
        return GR_WARN_CLIPPED;
    }
    // A length of x1 - x0 leaves the end out: 2 to 5 paints 2, 3 and 4. Truncated crossings can
    // put a sloped segment's ends in one column or row; with skipFirst set the spans would wrongly
    // paint the first pixel.
    if (x0 == x1 && !skipFirst) {
        gf_VertLine(ctx, x0, row0, row1 - row0);
    } else if (row0 == row1 && !skipFirst) {
        gf_HorLine(ctx, x0, row0, x1 - x0);
    } else {
        const uint16_t color = ctx->color;
        gr_WithMode(ctx->rasterMode, [&](auto mode) {
            gr_WalkWords(ctx, x0, row0, x1, row1, skipFirst,
                      [color, mode](uint32_t* word, int shift) { gr_SetHalf(word, shift, color, mode); });
        });
    }
    if (drawEnd) {
        gf_PutPixel(ctx, x1, row1);
    }
    return KTX_SUCCESS;
}

KtxStatus gf_DrawPttrnLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t clip)
{
    // These three have drawers of their own, which do not receive clip and are called before the
    // pen is moved here.
    if (ctx->patternType == 0) {
        switch (ctx->patternIndex) {
        case GR_PATTERN_UNDULATED:
            return gf_DrawUndulatedLine(ctx, x0, row0, x1, row1);
        case GR_PATTERN_CROSS:
            return gf_DrawCrossLine(ctx, x0, row0, x1, row1, 0);
        case GR_PATTERN_DASHED_CROSS:
            return gf_DrawCrossLine(ctx, x0, row0, x1, row1, 1);
        default:
            break;
        }
    }
    ctx->penX = x1;
    ctx->penRow = row1;
    if (isShort(x0, row0, x1, row1)) {
        // The clip test comes first, so a pixel outside the clip box uses up no step of the
        // pattern.
        if (!gr_InClip(ctx, x0, row0) || !gf_CheckPattern(ctx)) {
            return GR_WARN_CLIPPED;
        }
        gr_Plot(ctx, x0, row0);
        return KTX_SUCCESS;
    }
    int32_t drawEnd = 0, skipFirst = 0;
    if (!prepare(ctx, clip, &x0, &row0, &x1, &row1, &drawEnd, &skipFirst)) {
        return GR_WARN_CLIPPED;
    }
    GrPatternStepper stepper(ctx);
    const uint16_t color = ctx->color;
    gr_WithMode(ctx->rasterMode, [&](auto mode) {
        gr_WalkWords(ctx, x0, row0, x1, row1, skipFirst, [color, mode, &stepper](uint32_t* word, int shift) {
            // A skipped pixel keeps its word.
            const uint32_t keep = stepper.Next() ? 0xFFFFu : 0u;
            gr_Combine(word, uint32_t{color} << shift, keep << shift, mode);
        });
    });
    // The stepper is asked once a pixel in every mode.
    stepper.Store();
    if (drawEnd) {
        gf_PutPixel(ctx, x1, row1);
    }
    return KTX_SUCCESS;
}

KtxStatus gf_DrawBrushLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1)
{
    if (x0 == x1 && row0 == row1) {
        return KTX_SUCCESS;
    }
    // A line whose brush cannot reach the clip box is not walked.
    const int64_t s = ctx->pixelSize - 1;
    // The brush covers s pixels to each side of a point: with pixelSize 3, s is 2 and a point at
    // column 5 covers 3 to 7.
    const bool reaches = std::max<int64_t>(x0, x1) + s >= ctx->clipLeft &&
                         std::min<int64_t>(x0, x1) - s <= ctx->clipRight &&
                         std::max<int64_t>(row0, row1) + s >= ctx->clipTop &&
                         std::min<int64_t>(row0, row1) - s <= ctx->clipBottom;
    if (reaches) {
        // A long line is walked only near the clip box; its first point there
        // paints the whole square, as the squares before it lie outside.
        const int64_t steps = std::max(std::llabs(int64_t{x1} - x0), std::llabs(int64_t{row1} - row0));
        int64_t from = 0, to = steps;
        if (steps > GR_LONG_WALK && !gr_VisibleSteps(ctx, x0, row0, x1, row1, steps, s + 1, &from, &to)) {
            from = to = 0;
        }
        bool first = true;
        walk(x0, row0, x1, row1, false, [ctx, &first](int32_t x, int32_t row, int stepX, int stepRow) {
            if (first) {
                // gf_PutBrushPixel paints the full square only where the point equals the pen.
                // Moving the pen to the first point gives that square once; later points add just
                // their leading edges.
                ctx->penX = x;
                ctx->penRow = row;
                first = false;
            }
            gf_PutBrushPixel(ctx, x, row, stepX, stepRow);
        }, from, to);
    }
    // Set only after the walk, during which the pen has to mark the first point.
    ctx->penX = x1;
    ctx->penRow = row1;
    return reaches ? KTX_SUCCESS : GR_WARN_CLIPPED;
}
