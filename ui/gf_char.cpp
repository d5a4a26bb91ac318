// Character output from the bitmap fonts, in four directions, with zoom and
// transparency.
#include "ui/fonts.h"
#include "ui/gr_internal.h"

#include <cmath>

namespace {

// Draws one character at the pen and then moves the pen on. gr_PrintChar checks the context and
// chooses between a fast routine for plain upright text and a general one for zoom, transparency
// and the other directions. Both look the glyph up, plot it from its bottom row upwards and finish
// with the same pen advance. They use the context's colour as a scratch value while plotting and
// put it back before returning.
constexpr double kDegreesPerRadian = 57.29577951308;

// Adding a half and truncating rounds correctly from zero up, so 2.6 becomes 3. The caller applies
// the signs afterwards.
int64_t roundMagnitude(double v) { return static_cast<int64_t>(v + 0.5); }

// Moves the pen over one character printed upright along a printing direction.
void advanceAlong(GrContext* ctx, int64_t w, int64_t h)
{
    const int32_t theta = ctx->printingDirection;
    int64_t across = 0, up = 0;
    // The vertical directions are handled apart because the tangent grows without bound there.
    if (theta == 90) {
        up = h;
    } else if (theta == 270) {
        up = -h;
    } else {
        // The angle from the nearer horizontal half-axis.
        int32_t alpha = theta % 180;
        // Folds the direction into 0 to 90 degrees: 150 and 210 both give 30, and the signs are
        // set further down.
        if (alpha > 90) {
            alpha = 180 - alpha;
        }
        const double tangent = std::tan(alpha / kDegreesPerRadian);
        // Finds where a ray at this angle leaves the w by h cell. For 6 x 11 at 30 degrees it
        // leaves through the side, moving 6 across and 3 up (3.46 rounded); at 80 degrees it
        // leaves through the top, 11 up and 2 across.
        if (w > 0 && tangent < static_cast<double>(h) / static_cast<double>(w)) {
            across = w;
            up = roundMagnitude(static_cast<double>(w) * tangent);
        } else {
            up = h;
            across = tangent > 0 ? roundMagnitude(static_cast<double>(h) / tangent) : 0;
        }
        if (theta > 90 && theta < 270) {
            across = -across;
        }
        if (theta > 180) {
            up = -up;
        }
    }
    ctx->penX = gr_Sat(ctx->penX + across);
    // Rows count downwards, so moving up subtracts.
    ctx->penRow = gr_Sat(ctx->penRow - up);
}

void advance(GrContext* ctx, int32_t glyphWidth, int32_t drawnWidth)
{
    const int64_t zx = ctx->fontZoomX, zy = ctx->fontZoomY;
    switch (ctx->fontDirection) {
    case GR_FONT_STACKED:
        ctx->penRow = gr_Sat(ctx->penRow + int64_t{ctx->font->cellHeight} * zy);
        break;
    case GR_FONT_UP:
        ctx->penRow = gr_Sat(ctx->penRow - drawnWidth * zx);
        break;
    case GR_FONT_DOWN:
        ctx->penRow = gr_Sat(ctx->penRow + drawnWidth * zx);
        break;
    default:
        if (ctx->printingDirection == 0) {
            // Uses the glyph's full width, not the drawn one: a glyph 8 wide in a 6-pixel cell
            // shows 6 columns but moves the pen by 8.
            ctx->penX = gr_Sat(ctx->penX + glyphWidth * zx);
        } else {
            advanceAlong(ctx, glyphWidth * zx, int64_t{ctx->font->cellHeight} * zy);
        }
        break;
    }
}

// A glyph's rows and widths; looking it up records the drawn width.
struct GlyphView {
    const uint8_t* rows;
    int32_t width;      // glyph width
    int32_t drawn;      // min(glyph width, cell width)
    int32_t rowBytes;

    bool ink(int32_t r, int32_t k) const { return (rows[r * rowBytes + (k >> 3)] >> (k & 7)) & 1; }
};

GlyphView lookUp(GrContext* ctx, uint8_t code)
{
    const uint8_t* glyph = fnt_Glyph(ctx->font, code);
    GlyphView g{glyph + 1, glyph[0], std::min<int32_t>(glyph[0], ctx->font->cellWidth), 0};
    g.rowBytes = (g.drawn + 7) / 8;
    ctx->lastCharWidth = static_cast<uint8_t>(g.drawn);
    return g;
}

} // namespace

KtxStatus gf_PrintChar(GrContext* ctx, uint8_t code)
{
    const GlyphView g = lookUp(ctx, code);
    const int64_t zx = ctx->fontZoomX, zy = ctx->fontZoomY;
    const int64_t px = ctx->penX, prow = ctx->penRow;
    const uint16_t color = ctx->color;
    bool inside = true;
    for (int32_t r = 0; r < ctx->font->cellHeight; ++r) {
        for (int32_t k = 0; k < g.drawn; ++k) {
            const bool set = g.ink(r, k);
            // Transparent printing leaves the background under unset pixels. They are never
            // plotted, so they can't cause the clipped warning either.
            if (!set && ctx->transparency) {
                continue;
            }
            ctx->color = set ? color : 0;
            for (int64_t j = 0; j < zy; ++j) {
                for (int64_t i = 0; i < zx; ++i) {
                    int64_t x = 0, row = 0;
                    switch (ctx->fontDirection) {
                    case GR_FONT_DOWN:
                        // The glyph's columns run along the screen's rows here, and its rows,
                        // counted from the bottom, go to the right; GR_FONT_UP mirrors both.
                        x = px + r * zy + j;
                        row = prow + k * zx + i;
                        break;
                    case GR_FONT_UP:
                        x = px - (r * zy + j);
                        row = prow - (k * zx + i);
                        break;
                    default:
                        x = px + k * zx + i;
                        row = prow - (r * zy + j);
                        break;
                    }
                    // The call stands on the right of &=, so it runs for each pixel even after one
                    // was clipped. A short-circuit && would stop the drawing there.
                    inside &= gr_PlotClipped(ctx, x, row);
                }
            }
        }
    }
    ctx->color = color;
    advance(ctx, g.width, g.drawn);
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gf_PrintFastChar(GrContext* ctx, uint8_t code)
{
    const GlyphView g = lookUp(ctx, code);
    const int32_t drawn = g.drawn;
    const uint16_t color = ctx->color;
    const int64_t px = ctx->penX;
    // Columns of the cell inside the clip box, the same for every row.
    const int64_t from = std::max<int64_t>(px, ctx->clipLeft);
    const int64_t to = std::min<int64_t>(px + drawn - 1, ctx->clipRight);
    // With the pen at -2, a clip edge at 0 and 6 columns, from is 0 and to is 3, so the cell
    // counts as clipped.
    bool inside = from == px && to == px + drawn - 1;
    for (int32_t r = 0; r < ctx->font->cellHeight; ++r) {
        const int64_t row = int64_t{ctx->penRow} - r;
        if (row < ctx->clipTop || row > ctx->clipBottom) {
            // A glyph without columns has nothing to lose, so rows outside don't count against it.
            inside = inside && drawn == 0;     // a row of the cell lies outside
            continue;
        }
        for (int64_t x = from; x <= to; ++x) {
            const bool set = g.ink(r, static_cast<int32_t>(x - px));
            ctx->color = set ? color : 0;
            // Column and row are already limited to the clip box, so no test per pixel is needed.
            gr_Plot(ctx, static_cast<int32_t>(x), static_cast<int32_t>(row));
        }
    }
    ctx->color = color;
    advance(ctx, g.width, g.drawn);
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gr_PrintChar(GrContext* ctx, uint8_t code)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    if (!ctx->font) {
        return GR_ERR_FONT_INDEX;
    }
    // The printing direction isn't tested because it affects only the pen advance, which both
    // routines share.
    const bool fast = ctx->fontDirection == GR_FONT_UPRIGHT && ctx->fontZoomX == 1 && ctx->fontZoomY == 1 &&
                      !ctx->transparency;
    return fast ? gf_PrintFastChar(ctx, code) : gf_PrintChar(ctx, code);
}
