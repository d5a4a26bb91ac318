// Bitmap images from the bitmap tables: colour correspondence tables,
// upright printing in four directions with zoom, and rotated printing.
#include "ui/gr_internal.h"

#include <cstring>

namespace {

// Prints packed images from BitmapInfo, either along the four axis directions with zoom or turned
// by a rotation context. Both printers get their image from imageOf, which refuses unusable
// entries, and then turn packed pixels into 16-bit colours. Depths below 16 go through the
// correspondence tables here, which are shared by all contexts and read at print time. The general
// loops lend each pixel's colour to ctx->color for plotting and put the old one back at the end.
uint32_t table1[2];
// A table has one entry per value its depth can hold, so an index masked to that many bits stays
// inside it.
uint32_t table2[4];
uint32_t table4[16];
uint32_t table8[256];

// decode relies on this test: a depth of 0 would divide by zero, and a depth of 3 would not fit
// bytes evenly.
bool depthDrawable(int depth) { return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; }

// Colour of pixel i of an image row.
uint16_t decode(const uint8_t* row, int depth, int32_t i)
{
    switch (depth) {
    case 16:
        // The high byte comes first, so bytes 0x12 0x34 give 0x1234.
        return static_cast<uint16_t>(row[2 * i] << 8 | row[2 * i + 1]);
    case 8:
        return static_cast<uint16_t>(table8[row[i]]);
    default: {
        const int perByte = 8 / depth;
        // The leftmost pixel sits in the highest bits. At depth 2, pixel 5 is the second one of
        // byte 1, so the shift is 8 - 2 * 2 = 4.
        const int shift = 8 - depth * (i % perByte + 1);
        const int index = (row[i / perByte] >> shift) & ((1 << depth) - 1);
        const uint32_t* table = depth == 1 ? table1 : depth == 2 ? table2 : table4;
        return static_cast<uint16_t>(table[index]);
    }
    }
}

// Colours of the first n pixels of an image row.
void decodeRow(const uint8_t* row, int depth, int32_t n, uint16_t* out)
{
    switch (depth) {
    case 16:
        for (int32_t i = 0; i < n; ++i) {
            out[i] = static_cast<uint16_t>(row[2 * i] << 8 | row[2 * i + 1]);
        }
        break;
    case 8:
        for (int32_t i = 0; i < n; ++i) {
            out[i] = static_cast<uint16_t>(table8[row[i]]);
        }
        break;
    case 4:
        for (int32_t i = 0; i < n; ++i) {
            // Even pixels take the high half of the byte and odd ones the low half, matching
            // decode.
            out[i] = static_cast<uint16_t>(table4[(row[i >> 1] >> (i & 1 ? 0 : 4)) & 0xF]);
        }
        break;
    default:
        for (int32_t i = 0; i < n; ++i) {
            out[i] = decode(row, depth, i);
        }
        break;
    }
}

// Upright images of rows up to this many pixels are printed row by row.
constexpr int32_t kUprightRowPixels = 512;

// The upright print (direction 0, zoom at least 1 x 1): each image row
// decoded once, its repetitions painted row after row upwards from the pen.
bool printUpright(GrContext* ctx, const GrBitmapInfo& entry, const uint8_t* image)
{
    // gf_PrintBitmap checks the width against this size before calling; wider images take its
    // general loop.
    uint16_t colours[kUprightRowPixels];
    const int64_t zx = ctx->bitmapZoomX, zy = ctx->bitmapZoomY;
    const bool transparent = ctx->transparency != 0;
    const uint16_t skipped = ctx->transparentColor;
    const uint8_t mode = ctx->rasterMode;
    bool inside = true;
    int64_t row = ctx->penRow;
    for (int32_t r = 0; r < entry.height; ++r) {
        decodeRow(image + int64_t{r} * entry.bytesPerRow, entry.colorDepth, entry.width, colours);
        // The row runs on across image rows, so the first image row ends up lowest. With the pen
        // at row 50 and zoom 3, image row 0 fills 50, 49 and 48, and image row 1 starts at 47.
        for (int64_t j = 0; j < zy; ++j, --row) {
            const bool rowInside = row >= ctx->clipTop && row <= ctx->clipBottom;
            uint32_t* words = rowInside ? ctx->pixels + row * ctx->wordsPerRow : nullptr;
            int64_t x = ctx->penX;
            for (int32_t i = 0; i < entry.width; ++i, x += zx) {
                const uint16_t color = colours[i];
                // Tested before clipping, so a transparent pixel outside the clip box raises no
                // warning.
                if (transparent && color == skipped) {
                    continue;
                }
                // One visible pixel on a clipped row settles the warning, so the rest of that row
                // can be skipped.
                if (!rowInside) {
                    inside = false;
                    break;
                }
                for (int64_t k = x; k < x + zx; ++k) {
                    if (k < ctx->clipLeft || k > ctx->clipRight) {
                        inside = false;
                    } else {
                        // Two pixels share a word, the even column in the low half: column 5 is
                        // word 2, shift 16.
                        gr_SetHalf(words + (k >> 1), static_cast<int>(k & 1) << 4, color, mode);
                    }
                }
            }
        }
    }
    return inside;
}

// The selected table's image, or the refusal: a depth that cannot be drawn,
// or an empty table.
KtxStatus imageOf(const GrContext* ctx, int32_t index, const GrBitmapInfo** entry, const uint8_t** image)
{
    *entry = &BitmapInfo[ctx->bitmapType % GR_BITMAP_TYPES];
    if (!depthDrawable((*entry)->colorDepth)) {
        return GR_ERR_COLOR_DEPTH;
    }
    if (!(*entry)->data || index < 0) {
        return GR_ERR_TABLE_INDEX;
    }
    *image = (*entry)->data + int64_t{index} * (*entry)->bytesPerImage;
    return KTX_SUCCESS;
}

} // namespace

// The count picks the table, 16 colours being the 4-bit one. Another count or a null array changes
// nothing and still returns success. The colours are copied, so the caller's array need not
// outlive the call.
KtxStatus gf_SetBmpCorresponceTable(const uint32_t* colors, int32_t count)
{
    uint32_t* table = count == 2 ? table1 : count == 4 ? table2 : count == 16 ? table4 : count == 256 ? table8 : nullptr;
    if (table && colors) {
        std::memcpy(table, colors, static_cast<size_t>(count) * sizeof(uint32_t));
    }
    return KTX_SUCCESS;
}

KtxStatus gf_ResetBmpCorresponceTable(GrContext*) { return KTX_SUCCESS; }

// These getters hand out the live tables, so writing through the pointer changes later prints.
void gf_GetBmpCorresponceTable1bpp(uint32_t** out) { *out = table1; }
void gf_GetBmpCorresponceTable2bpp(uint32_t** out) { *out = table2; }
void gf_GetBmpCorresponceTable4bpp(uint32_t** out) { *out = table4; }
void gf_GetBmpCorresponceTable8bpp(uint32_t** out) { *out = table8; }

KtxStatus gf_PrintBitmap(GrContext* ctx, int32_t index)
{
    const GrBitmapInfo* table = nullptr;
    const uint8_t* image = nullptr;
    const KtxStatus found = imageOf(ctx, index, &table, &image);
    if (found != KTX_SUCCESS) {
        return found;
    }
    const GrBitmapInfo& entry = *table;
    const uint16_t saved = ctx->color;
    const int64_t zx = ctx->bitmapZoomX, zy = ctx->bitmapZoomY;
    const int d = ctx->bitmapDirection & 3;
    // The upright path leaves ctx->color alone, so this early return has nothing to restore. A
    // zero zoom goes to the general loop, which then plots nothing.
    if (d == 0 && zx >= 1 && zy >= 1 && entry.width <= kUprightRowPixels) {
        return printUpright(ctx, entry, image) ? KTX_SUCCESS : GR_WARN_CLIPPED;
    }
    // Step along a row, and from one row repetition to the next.
    static constexpr int kAlong[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Direction 1 runs along a row downwards and stacks rows to the right, a quarter turn
    // clockwise from direction 0.
    static constexpr int kAcross[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    bool inside = true;
    int64_t repetition = 0;
    for (int32_t r = 0; r < entry.height; ++r) {
        const uint8_t* row = image + int64_t{r} * entry.bytesPerRow;
        for (int64_t j = 0; j < zy; ++j, ++repetition) {
            const int64_t sx = ctx->penX + repetition * kAcross[d][0];
            const int64_t srow = ctx->penRow + repetition * kAcross[d][1];
            for (int32_t i = 0; i < entry.width; ++i) {
                const uint16_t color = decode(row, entry.colorDepth, i);
                if (ctx->transparency && color == ctx->transparentColor) {
                    continue;
                }
                ctx->color = color;
                for (int64_t k = 0; k < zx; ++k) {
                    const int64_t p = i * zx + k;
                    inside &= gr_PlotClipped(ctx, sx + p * kAlong[d][0], srow + p * kAlong[d][1]);
                }
            }
        }
    }
    ctx->color = saved;
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

// Selects the type and prints in one call; the type stays selected afterwards. Only a fatal
// selection status stops the print.
KtxStatus gr_PrintBitmapWithType(GrContext* ctx, int32_t type, int32_t index)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    const KtxStatus selected = gr_SetBitmapType(ctx, type);
    if (ktx_IsFatal(selected)) {
        return selected;
    }
    return gf_PrintBitmap(ctx, index);
}

// Turns the image about the rotation's centre, which lands on the pen. Zoom and bitmapDirection
// play no part here.
KtxStatus gf_PrintRotatedBitmap(GrContext* ctx, GrRotContext* rotation, int32_t index)
{
    const GrBitmapInfo* table = nullptr;
    const uint8_t* image = nullptr;
    const KtxStatus found = imageOf(ctx, index, &table, &image);
    if (found != KTX_SUCCESS) {
        return found;
    }
    const GrBitmapInfo& entry = *table;
    const int64_t t = rotation->tanHalfResidual, s = rotation->sinResidual;
    const int64_t px = ctx->penX, prow = ctx->penRow;
    const uint16_t saved = ctx->color;
    bool inside = true;
    for (int32_t r = 0; r < entry.height; ++r) {
        const uint8_t* row = image + int64_t{r} * entry.bytesPerRow;
        for (int32_t i = 0; i < entry.width; ++i) {
            // Three shears turn the pixel by the residual angle.
            const int64_t x = int64_t{i} - rotation->centerX, y = int64_t{r} - rotation->centerY;
            // The factors are scaled by 1024. With t = -274 and s = 512, the point (100, 0) gives
            // x1 = 100, y1 = 50 and x2 = 87. Each shear shifts whole rows or columns by whole
            // pixels, so no two source pixels meet on one target.
            const int64_t x1 = x + t * y / 1024;
            const int64_t y1 = y + s * x1 / 1024;
            const int64_t x2 = x1 + t * y1 / 1024;
            rotation->scratch[0] = gr_Sat(x);
            rotation->scratch[1] = gr_Sat(y);
            rotation->scratch[2] = gr_Sat(x2);
            rotation->scratch[3] = gr_Sat(y1);
            const uint16_t color = decode(row, entry.colorDepth, i);
            if (ctx->transparency && color == ctx->transparentColor) {
                continue;
            }
            int64_t tx = 0, trow = 0;
            // The quarter turn is applied after the shears by swapping and negating. With the pen
            // at (100, 100), x2 = 10 and y1 = 3 plot at column 97, row 90 for case 2, and at
            // column 110, row 97 by default.
            switch (rotation->quarterTurn) {
            case 2:
                tx = px - y1;
                trow = prow - x2;
                break;
            case 3:
                tx = px - x2;
                trow = prow + y1;
                break;
            case 4:
                tx = px + y1;
                trow = prow + x2;
                break;
            default:
                tx = px + x2;
                trow = prow - y1;
                break;
            }
            ctx->color = color;
            inside &= gr_PlotClipped(ctx, tx, trow);
        }
    }
    ctx->color = saved;
    return inside ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

// The rotation context must already hold its centre, factors and quarter turn, as nothing on this
// path computes them.
KtxStatus gr_PrintRotatedBitmap(GrContext* ctx, GrRotContext* rotation, int32_t type, int32_t index)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    const KtxStatus selected = gr_SetBitmapType(ctx, type);
    if (ktx_IsFatal(selected)) {
        return selected;
    }
    return gf_PrintRotatedBitmap(ctx, rotation, index);
}
