// The decorated line kinds: the undulated line and the cross line with ticks.
#include "ui/gr_internal.h"

#include <cmath>
#include <cstdlib>

namespace {

// Offsets of the direction towards the far end, by index 3 x minor / major.
constexpr int64_t kFixedOne = 65536;    // 16.16 fixed point

// Each pair, once signed, is a point of kRing, which ringIndex relies on. With 9 along the major
// axis and 4 along the minor, 3 * 4 / 9 gives index 1 and the offset 2 and 1. Index 3 is reached
// only when both are equal.
constexpr int kDirectionMinor[4] = {0, 1, 1, 2};
constexpr int kDirectionMajor[4] = {2, 2, 2, 1};

// The radius-2 circle (the first-quadrant points 0,2 1,2 2,1 2,0 mirrored
// into all four quadrants), counter-clockwise on the screen from the right.
struct Offset {
    int dx;
    int drow;
};
constexpr Offset kRing[12] = {{2, 0},   {2, -1}, {1, -2}, {0, -2}, {-1, -2}, {-2, -1},
                              {-2, 0},  {-2, 1}, {-1, 2}, {0, 2},  {1, 2},   {2, 1}};

int ringIndex(int dx, int drow)
{
    for (int i = 0; i < 12; ++i) {
        if (kRing[i].dx == dx && kRing[i].drow == drow) {
            return i;
        }
    }
    // Not reached for offsets taken from the direction tables, since each of them is on the ring.
    return 0;
}

int sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Half a turn on the radius-2 circle from the current point to the point
// four pixels further towards the far end; direction 1 counter-clockwise.
bool drawArc(GrContext* ctx, int32_t x, int32_t row, int32_t endX, int32_t endRow, int direction)
{
    const int64_t dx = int64_t{endX} - x, dr = int64_t{endRow} - row;
    const int64_t ax = std::llabs(dx), ar = std::llabs(dr);
    const bool xMajor = ax > ar;
    const int64_t major = xMajor ? ax : ar, minor = xMajor ? ar : ax;
    // The far end must differ from the current point, because major is the divisor.
    const int index = static_cast<int>(std::min<int64_t>(3 * minor / major, 3));
    const int ox = (xMajor ? kDirectionMajor[index] : kDirectionMinor[index]) * sign(dx);
    const int orow = (xMajor ? kDirectionMinor[index] : kDirectionMajor[index]) * sign(dr);
    const int64_t cx = int64_t{x} + ox, crow = int64_t{row} + orow;
    // The arc starts opposite the offset, on the current point, and ends at the offset itself.
    // Heading right from (0, 0), the centre is (2, 0) and the ring is followed from index 6 to
    // index 0, ending at (4, 0).
    int i = ringIndex(-ox, -orow);
    const int last = ringIndex(ox, orow);
    // Eleven steps forward on a ring of twelve equal one step back, without the index going
    // negative.
    const int step = direction ? 1 : 11;
    bool inside = true;
    for (;;) {
        inside &= gr_PlotClipped(ctx, cx + kRing[i].dx, crow + kRing[i].drow);
        // Testing after the plot includes both ends of the half turn, seven points in all.
        if (i == last) {
            break;
        }
        i = (i + step) % 12;
    }
    return inside;
}

// True when a figure around the segment, margin pixels wide, can touch the clip box.
bool nearClip(const GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int margin)
{
    // The 64-bit sums keep the margin from overflowing near the ends of the 32-bit range. Only the
    // bounding box is compared, so a slanted line can pass and still miss the clip box.
    return std::max<int64_t>(x0, x1) + margin >= ctx->clipLeft &&
           std::min<int64_t>(x0, x1) - margin <= ctx->clipRight &&
           std::max<int64_t>(row0, row1) + margin >= ctx->clipTop &&
           std::min<int64_t>(row0, row1) - margin <= ctx->clipBottom;
}

} // namespace

KtxStatus gf_DrawUndulatedLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    ctx->patternOn = 0;
    bool inside = true;
    if (x0 == x1 && row0 == row1) {
        // Equal ends leave a single point. The pen moves there even when the point is clipped.
        ctx->penX = x0;
        ctx->penRow = row0;
        if (!gr_InClip(ctx, x0, row0)) {
            inside = false;
        } else if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->pixelSize > 1) {
            gf_PutBrushPixel(ctx, x0, row0, 0, 0);
        } else {
            gr_Plot(ctx, x0, row0);
        }
    } else if (!nearClip(ctx, x0, row0, x1, row1, 4)) {
        inside = false;
    } else {
        const int64_t adx = std::llabs(int64_t{x1} - x0), adr = std::llabs(int64_t{row1} - row0);
        const bool xMajor = adx >= adr;
        // Walking towards larger major coordinates makes the wave the same whichever end the
        // caller names first.
        if (xMajor ? x0 > x1 : row0 > row1) {
            std::swap(x0, x1);
            std::swap(row0, row1);
        }
        // Clearly slanted lines space their arcs by real distance; the others, including exact
        // diagonals, start one every fourth step.
        const bool byDistance = adx > 20 && adr > 20 && adx != adr;
        const int64_t major = xMajor ? adx : adr, minor = xMajor ? adr : adx;
        // Must follow the swap, so that the sign belongs to the direction walked.
        const int minorStep = xMajor ? sign(int64_t{row1} - row0) : sign(int64_t{x1} - x0);
        // A long line is walked only near the clip box, from a step that keeps the arcs' phase.
        int64_t from = 0, to = major;
        if (major > GR_LONG_WALK && !gr_VisibleSteps(ctx, x0, row0, x1, row1, major, 4, &from, &to)) {
            from = to = 0;
        }
        // Two opposite arcs of four steps make a period of eight, so a start at 13 goes back to 8.
        from -= from % 8;
        // Works out the state the step-by-step walk would have after from steps. With major 10,
        // minor 4 and from 8, moves is 74 / 20 = 3 and d is 72 - 10 - 60 = 2, just as the loop
        // would reach them.
        const int64_t moves = (2 * minor * from + major) / (2 * major);
        int64_t d = 2 * minor * (from + 1) - major - 2 * major * moves;
        int32_t x = gr_Sat((xMajor ? from : moves * minorStep) + x0);
        int32_t row = gr_Sat((xMajor ? moves * minorStep : from) + row0);
        int32_t arcX = x, arcRow = row;
        int direction = 0;
        for (int64_t i = from; i < to; ++i) {
            if (i > from) {
                if (d < 0) {
                    d += 2 * minor;
                } else {
                    d += 2 * (minor - major);
                    (xMajor ? row : x) += minorStep;
                }
                ++(xMajor ? x : row);
            }
            // The distance must exceed 4: an offset of (3, 3), about 4.24, starts a new arc, while
            // (4, 0) doesn't.
            const bool start = i == from || (byDistance ? std::hypot(double(x - arcX), double(row - arcRow)) > 4.0
                                                     : i % 4 == 0);
            if (start) {
                inside &= drawArc(ctx, x, row, x1, row1, direction);
                // Alternating the turn puts successive arcs on opposite sides of the line, which
                // makes the wave.
                direction ^= 1;
                arcX = x;
                arcRow = row;
            }
        }
    }
    // The pattern flag ends up as 1 whatever it was on entry.
    ctx->patternOn = 1;
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gf_DrawCrossLine(GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, int32_t dashed)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    ctx->patternOn = 0;
    const int64_t dx = int64_t{x1} - x0, dr = int64_t{row1} - row0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dr);
    const int64_t majorDiff = xMajor ? dx : dr, minorDiff = xMajor ? dr : dx;
    const int64_t count = std::llabs(majorDiff);
    const int majorStep = sign(majorDiff);
    const int64_t major0 = xMajor ? x0 : row0;
    // The added half makes the later shift by 16 round to the nearest pixel instead of down.
    int64_t minorFixed = (xMajor ? int64_t{row0} : int64_t{x0}) * kFixedOne + kFixedOne / 2;
    // Equal ends give a count of zero; the step is then 0 and the loop still draws one point with
    // its tick.
    const int64_t step = count ? minorDiff * kFixedOne / count : 0;
    // Measured in whole pixels over seven steps: a line with 4 minor for 10 major moves 3 pixels,
    // so the slope is 3 / 7.
    const double slope = static_cast<double>(((minorFixed + 7 * step) >> 16) - (minorFixed >> 16)) / 7.0;
    const bool near = nearClip(ctx, x0, row0, x1, row1, 2);
    bool inside = near;
    const auto paint = [&](int64_t major, int64_t minor) {
        inside &= xMajor ? gr_PlotClipped(ctx, major, minor) : gr_PlotClipped(ctx, minor, major);
    };
    int64_t first = 0, last = count;
    if (count > GR_LONG_WALK && !gr_VisibleSteps(ctx, x0, row0, x1, row1, count, 3, &first, &last)) {
        first = last + 1;
    }
    first -= first % 7;     // keep the ticks' phase
    // Adds the skipped steps at once, which gives the same integer as adding them one by one.
    minorFixed += first * step;
    // The far end is included, unlike in the undulated line. A line away from the clip box skips
    // the loop and returns the clipped warning.
    for (int64_t n = first; near && n <= last; ++n) {
        const int64_t major = major0 + n * majorStep;
        const int64_t minor = minorFixed >> 16;
        const int64_t phase = n % 7;
        // Leaves out two of every seven pixels. The dash covers phases 5, 6, 0, 1 and 2, so the
        // tick at phase 0 sits in its middle.
        if (!(dashed && (phase == 3 || phase == 4))) {
            paint(major, minor);
        }
        if (phase == 0) {
            for (int i = 1; i <= 2; ++i) {
                const auto shift = static_cast<int64_t>(i * slope);
                paint(major - shift, minor + i);
                paint(major + shift, minor - i);
            }
        }
        minorFixed += step;
    }
    ctx->patternOn = 1;
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}
