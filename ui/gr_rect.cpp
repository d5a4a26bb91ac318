// Filled and outlined rectangles, with and without rounded corners.
#include "ui/gr_internal.h"

namespace {

// Fills boxes and draws their outlines, with square or rounded corners, solidly or with a pattern.
// The gr_ functions refuse to draw in video mode and take public coordinates; the gf_ functions
// work on rows counted downward. Widths and heights handed to the gf_ functions are inclusive
// distances, so 0 still covers one pixel. Square boxes are cut to the clip box before their rows
// are filled, whereas rounded ones are clipped span by span, which keeps the corner shape tied to
// the full box.
constexpr int kRadius = 4;
// Indexed by distance from the box's edge: the outermost row loses 4 pixels at a rounded corner,
// the next 2, then 1 and 1, and the fifth row none.
constexpr int kInset[kRadius] = {4, 2, 1, 1};   // span inset of a rounded corner's first rows

bool has(int32_t corners, int32_t corner) { return (corners & corner) != 0; }

// Inset of a span on one side, row counted from the top and from the bottom.
int inset(int32_t corners, int32_t upper, int32_t lower, int64_t fromTop, int64_t fromBottom)
{
    int out = 0;
    if (has(corners, upper) && fromTop < kRadius) {
        out = kInset[fromTop];
    }
    if (has(corners, lower) && fromBottom < kRadius) {
        // In a low box one row can belong to both corners, and the larger inset wins: with height
        // 3, row 1 gives max(2, 1) = 2. Neither distance may be negative, as both index kInset.
        out = std::max(out, kInset[fromBottom]);
    }
    return out;
}

// Left-aligned bit of the pattern anchored at the box.
bool anchoredBit(const GrContext* ctx, int64_t column, int64_t row)
{
    const GrPatternInfo& entry = PatternInfo[ctx->patternType % GR_PATTERN_TYPES];
    if (!ctx->pattern || entry.width <= 0 || entry.height <= 0) {
        return true;
    }
    const int64_t zx = std::max<int>(ctx->patternZoomX, 1), zy = std::max<int>(ctx->patternZoomY, 1);
    // Zoom repeats each pattern pixel: with width 8 and zoom 2, column 19 becomes 9 and wraps to
    // bit 1. Pattern rows start on a byte boundary, so width 12 takes 2 bytes per row.
    const int64_t bit = (column / zx) % entry.width;
    const int64_t byte = ((row / zy) % entry.height) * ((entry.width + 7) / 8) + bit / 8;
    if (entry.bytesPerPattern > 0 && byte >= entry.bytesPerPattern) {
        return true;
    }
    // Bit 0 of a byte is its leftmost pixel.
    return (ctx->pattern[byte] >> (bit % 8)) & 1;
}

// Rows of a rounded box; each span is clipped and handed to paint(row, from,
// to, spanStart). True when no span was cut.
template <typename Paint>
bool roundSpans(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height, int32_t corners,
                Paint paint)
{
    if (width < 0 || height < 0) {
        return true;
    }
    const int64_t right = int64_t{left} + width, bottom = int64_t{top} + height;
    // Rows outside the clip box are not visited; a box reaching them is cut.
    const int64_t first = std::max<int64_t>(top, ctx->clipTop), last = std::min<int64_t>(bottom, ctx->clipBottom);
    // A box wholly outside the clip rows has first > last, which skips the loop and leaves this
    // false.
    bool whole = first == top && last == bottom;
    for (int64_t row = first; row <= last; ++row) {
        const int64_t fromTop = row - top, fromBottom = bottom - row;
        const int64_t a = left + inset(corners, GR_CORNER_UPPER_LEFT, GR_CORNER_LOWER_LEFT, fromTop, fromBottom);
        const int64_t b = right - inset(corners, GR_CORNER_UPPER_RIGHT, GR_CORNER_LOWER_RIGHT, fromTop, fromBottom);
        // In a narrow box the insets can pass each other; such a row has no pixels and does not
        // count as cut.
        if (a > b) {
            continue;
        }
        const int64_t from = std::max<int64_t>(a, ctx->clipLeft), to = std::min<int64_t>(b, ctx->clipRight);
        whole &= from == a && to == b;
        if (from <= to) {
            // The unclipped start goes along so that a pattern keeps its phase when the left part
            // is clipped away.
            paint(static_cast<int32_t>(row), static_cast<int32_t>(from), static_cast<int32_t>(to), a);
        }
    }
    return whole;
}

} // namespace

// Rows top .. top + height of an inclusive box, each handed to span(row, a, b).
template <typename Span>
static void boxRows(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height, Span span)
{
    if (width < 0 || height < 0) {
        return;
    }
    // Rows are held to the surface, not to the clip box: top = -3 with height 5 fills rows 0 to 2.
    // Columns go to span without clipping.
    const int64_t bottom = std::min<int64_t>(int64_t{top} + height, ctx->height - 1);
    for (int64_t row = std::max(top, 0); row <= bottom; ++row) {
        span(ctx, static_cast<int32_t>(row), left, gr_Sat(int64_t{left} + width));
    }
}

void gf_DrawRectangle(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height)
{
    boxRows(ctx, left, top, width, height, gf_FillSpan);
}

void gf_DrawRectWithPttrn(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height)
{
    boxRows(ctx, left, top, width, height, gf_FillPatternSpan);
}

bool gf_DrawRoundRectangle(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height, int32_t corners)
{
    return roundSpans(ctx, left, top, width, height, corners,
                      [ctx](int32_t row, int32_t from, int32_t to, int64_t) { gf_FillSpan(ctx, row, from, to); });
}

bool gf_DrawRoundRectWithPttrn(GrContext* ctx, int32_t left, int32_t top, int32_t width, int32_t height,
                               int32_t corners)
{
    return roundSpans(ctx, left, top, width, height, corners,
                      [ctx, top](int32_t row, int32_t from, int32_t to, int64_t spanStart) {
                          for (int32_t x = from; x <= to; ++x) {
                              // Columns count from the row's own start, after its corner inset,
                              // and rows from the top of the box.
                              if (anchoredBit(ctx, x - spanStart, int64_t{row} - top)) {
                                  gr_Plot(ctx, x, row);
                              }
                          }
                      });
}

KtxStatus gr_DrawRectangle(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    GrRect box = gr_PublicBox(ctx, x, y, w, h);
    // The warning comes only when gr_ClipBox rejects the box; a partly cut one still returns
    // KTX_SUCCESS, unlike in gr_DrawRectWithPttrn.
    if (!gr_ClipBox(ctx, &box)) {
        return GR_WARN_CLIPPED;
    }
    gf_DrawRectangle(ctx, box.left, box.top, box.right - box.left, box.bottom - box.top);
    return KTX_SUCCESS;
}

KtxStatus gr_DrawRectWithPttrn(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    const GrRect whole = gr_PublicBox(ctx, x, y, w, h);
    GrRect box = whole;
    if (!gr_ClipBox(ctx, &box)) {
        return GR_WARN_CLIPPED;
    }
    if (ctx->patternOn == 1) {
        gf_DrawRectWithPttrn(ctx, box.left, box.top, box.right - box.left, box.bottom - box.top);
    } else {
        gf_DrawRectangle(ctx, box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
    const bool cut = box.left != whole.left || box.right != whole.right || box.top != whole.top ||
                     box.bottom != whole.bottom;
    return cut ? GR_WARN_CLIPPED : KTX_SUCCESS;
}

KtxStatus gr_DrawRoundRectWithPttrn(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    const GrRect box = gr_PublicBox(ctx, x, y, w, h);
    const int32_t width = gr_Sat(int64_t{box.right} - box.left), height = gr_Sat(int64_t{box.bottom} - box.top);
    // The full box is passed on, because rounding a clipped one would put corners along the clip
    // edge.
    const bool whole = ctx->patternOn == 1
                           ? gf_DrawRoundRectWithPttrn(ctx, box.left, box.top, width, height, corners)
                           : gf_DrawRoundRectangle(ctx, box.left, box.top, width, height, corners);
    return whole ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

// Keeps the first fatal result, else a warning over success.
static KtxStatus worse(KtxStatus sofar, KtxStatus next)
{
    // A success does not hide an earlier warning, and of two warnings the later one stays.
    if (ktx_IsFatal(sofar) || next == KTX_SUCCESS) {
        return sofar;
    }
    return next;
}

KtxStatus gr_DrawBorder(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    gf_ResetPattern(ctx);
    gr_SetAbsPenPos(ctx, x, y);
    const int32_t up = gr_Sat(int64_t{h} - 1), across = gr_Sat(int64_t{w} - 1);
    // From the lower left the pen goes up, right, down and back. A line leaves its end pixel to
    // the next one, so w = 10 and h = 5 give steps of 4, 9, 4 and 9, together the 26 border
    // pixels, each drawn once.
    const int32_t steps[4][2] = {{0, gr_Sat(-int64_t{up})}, {across, 0}, {0, up}, {gr_Sat(-int64_t{across}), 0}};
    KtxStatus result = KTX_SUCCESS;
    for (const auto& step : steps) {
        result = worse(result, gf_DrawRelLine(ctx, step[0], step[1]));
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    return result;
}

KtxStatus gr_DrawRoundBorder(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h, int32_t corners)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    gf_ResetPattern(ctx);
    // A negative h is drawn with its positive height.
    const int32_t height = gr_Sat(std::llabs(int64_t{h}));
    const GrRect box = gr_PublicBox(ctx, x, y, w, height);
    const int64_t l = box.left, r = box.right, t = box.top, b = box.bottom;
    const auto cut = [corners](int32_t corner, int64_t rounded, int64_t plain) {
        return has(corners, corner) ? rounded : plain;
    };
    struct Side {
        int64_t x0, r0, x1, r1;     // inclusive ends
    };
    // At a square corner the upright sides start one pixel in, since the flat sides own the corner
    // pixel. At a rounded one both stop 4 short: with l = 0, r = 19 and both upper corners
    // rounded, the top side covers 4 to 15.
    const Side sides[4] = {
        {l + cut(GR_CORNER_UPPER_LEFT, kRadius, 0), t, r - cut(GR_CORNER_UPPER_RIGHT, kRadius, 0), t},
        {l, t + cut(GR_CORNER_UPPER_LEFT, kRadius, 1), l, b - cut(GR_CORNER_LOWER_LEFT, kRadius, 1)},
        {r, t + cut(GR_CORNER_UPPER_RIGHT, kRadius, 1), r, b - cut(GR_CORNER_LOWER_RIGHT, kRadius, 1)},
        {l + cut(GR_CORNER_LOWER_LEFT, kRadius, 0), b, r - cut(GR_CORNER_LOWER_RIGHT, kRadius, 0), b},
    };
    KtxStatus result = KTX_SUCCESS;
    for (const Side& side : sides) {
        if (side.x0 > side.x1 || side.r0 > side.r1) {
            continue;
        }
        // Lines leave their end out: run one pixel past the side's end.
        ctx->penX = gr_Sat(side.x0);
        ctx->penRow = gr_Sat(side.r0);
        // An upright side one pixel long also counts as across; running it on in x still draws
        // just that pixel.
        const bool across = side.r0 == side.r1;
        result = worse(result, gf_DrawAbsLine(ctx, gr_Sat(across ? side.x1 + 1 : side.x1),
                                              gr_Sat(across ? side.r1 : side.r1 + 1)));
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Each rounded corner: four pixels, mirrored from the upper-left one.
    const int32_t cornerBits[4] = {GR_CORNER_UPPER_LEFT, GR_CORNER_UPPER_RIGHT, GR_CORNER_LOWER_LEFT,
                                   GR_CORNER_LOWER_RIGHT};
    // These follow the kInset curve: the top side starts at column 4 of row 0, the pixels cover
    // columns 3 and 2 of row 1 and column 1 of rows 2 and 3, and the left side begins at row 4.
    const int offsets[4][2] = {{1, 2}, {1, 3}, {2, 1}, {3, 1}};
    bool inside = true;
    for (int32_t corner : cornerBits) {
        if (!has(corners, corner)) {
            continue;
        }
        const bool rightSide = corner == GR_CORNER_UPPER_RIGHT || corner == GR_CORNER_LOWER_RIGHT;
        const bool lowerSide = corner == GR_CORNER_LOWER_LEFT || corner == GR_CORNER_LOWER_RIGHT;
        for (const auto& o : offsets) {
            // The &= makes the call each time, so one clipped pixel does not stop the others from
            // being plotted.
            inside &= gr_PlotClipped(ctx, rightSide ? r - o[0] : l + o[0], lowerSide ? b - o[1] : t + o[1]);
        }
    }
    return inside ? result : worse(result, GR_WARN_CLIPPED);
}
