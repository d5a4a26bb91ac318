// Pixel store with raster modes, the pen-width brush and the pattern readers.
#include "ui/gr_internal.h"

#include <cstring>
#include <iterator>

// Reads and writes 16-bit pixels packed two to a word, stamps the square brush and turns patterns
// into bits. Single pixels are held to the surface, brush stamps to the clip box. Patterns are
// read in two ways: along a line, by a position kept in the context that each check advances, and
// by place, as whole rows prepared in 32-column words. Prepared rows of small patterns are kept
// per thread and matched by content, so repeated fills skip the work.
void gf_SetBit(uint32_t* word, int shift, uint16_t color, uint8_t mode) { gr_SetHalf(word, shift, color, mode); }

void gf_PutPixel(GrContext* ctx, int32_t x, int32_t row)
{
    if (gr_InSurface(ctx, x, row)) {
        gr_Plot(ctx, x, row);
    }
}

uint16_t gf_GetPixel(const GrContext* ctx, int32_t x, int32_t row)
{
    if (!gr_InSurface(ctx, x, row)) {
        return 0;
    }
    const uint32_t word = ctx->pixels[(x >> 1) + static_cast<int64_t>(row) * ctx->wordsPerRow];
    // An even column sits in the low half: column 5 is in word 2, shifted by 16.
    return static_cast<uint16_t>(word >> ((x & 1) << 4));
}

void gf_PutBrushPixel(GrContext* ctx, int32_t x, int32_t row, int dx, int dy)
{
    // The side is 2 * pixelSize - 1 pixels, 5 for a pixelSize of 3. No surface test follows, so
    // the clip box must lie within the surface.
    const int64_t s = std::max(ctx->pixelSize, 1) - 1;
    const int64_t x0 = int64_t{x} - s, x1 = int64_t{x} + s;
    const int64_t r0 = int64_t{row} - s, r1 = int64_t{row} + s;
    // Only the part of the square inside the clip box is visited.
    const int64_t left = std::max<int64_t>(x0, ctx->clipLeft), right = std::min<int64_t>(x1, ctx->clipRight);
    const int64_t top = std::max<int64_t>(r0, ctx->clipTop), bottom = std::min<int64_t>(r1, ctx->clipBottom);
    const auto column = [&](int64_t c, int64_t from, int64_t to) {
        const int64_t first = std::max(from, top), last = std::min(to, bottom);
        if (c >= ctx->clipLeft && c <= ctx->clipRight && first <= last) {
            uint32_t* word = ctx->pixels + (c >> 1) + first * ctx->wordsPerRow;
            for (int64_t r = first; r <= last; ++r, word += ctx->wordsPerRow) {
                gr_SetHalf(word, static_cast<int>(c & 1) << 4, ctx->color, ctx->rasterMode);
            }
        }
    };
    const auto line = [&](int64_t r, int64_t from, int64_t to) {
        const int64_t first = std::max(from, left), last = std::min(to, right);
        if (r >= ctx->clipTop && r <= ctx->clipBottom && first <= last) {
            gr_PaintRun(ctx->pixels + r * ctx->wordsPerRow, static_cast<int32_t>(first), static_cast<int32_t>(last),
                        ctx->color, ctx->rasterMode);
        }
    };
    // Away from the pen only the edges gained by the last step are painted, so the caller must
    // already have painted the square one step back.
    if (x == ctx->penX && row == ctx->penRow) {
        for (int64_t r = top; r <= bottom; ++r) {
            line(r, x0, x1);
        }
        return;
    }
    if (dx != 0) {
        // The leading column, over the full side.
        column(dx > 0 ? x1 : x0, r0, r1);
    }
    // At (10, 10) with s 2 and a step of +1 both ways, column 12 takes rows 8 to 12 and row 12
    // takes columns 8 to 11. The shared corner is painted once, which matters in modes where a
    // second pass changes the pixel.
    if (dy != 0) {
        // The leading row; on a diagonal step without the column's corner.
        line(dy > 0 ? r1 : r0, dx < 0 ? x0 + 1 : x0, dx > 0 ? x1 - 1 : x1);
    }
}

bool gf_CheckPattern(GrContext* ctx)
{
    GrPatternStepper stepper(ctx);
    const bool draw = stepper.Next();
    stepper.Store();
    return draw;
}

void gf_ResetPattern(GrContext* ctx)
{
    ctx->patternByte = 0;
    ctx->patternBit = 0;
    ctx->patternStep = 0;
}

int32_t gf_PatternWidth(const GrContext* ctx)
{
    return std::max(PatternInfo[ctx->patternType % GR_PATTERN_TYPES].width, 1);
}

int32_t gf_PatternHeight(const GrContext* ctx)
{
    return std::max(PatternInfo[ctx->patternType % GR_PATTERN_TYPES].height, 1);
}

bool gf_PatternBit(const GrContext* ctx, int32_t c, int32_t r)
{
    const GrPatternInfo& entry = PatternInfo[ctx->patternType % GR_PATTERN_TYPES];
    if (!ctx->pattern || entry.width <= 0 || entry.height <= 0) {
        return true;
    }
    const int32_t rowBytes = (entry.width + 7) / 8;
    const int32_t rest = entry.width % 8;
    // Width 12 takes 2 bytes with 4 unused low bits in front: column 0 is bit 4 of the first byte
    // and column 4 is bit 0 of the second.
    const int32_t index = rest ? c + 8 - rest : c;
    const int64_t byte = int64_t{r} * rowBytes + index / 8;
    if (entry.bytesPerPattern > 0 && byte >= entry.bytesPerPattern) {
        return true;
    }
    return (ctx->pattern[byte] >> (index % 8)) & 1;
}

void gr_PreparePatternRow(const GrContext* ctx, int32_t r, GrPatternRow* row)
{
    const GrPatternInfo& entry = PatternInfo[ctx->patternType % GR_PATTERN_TYPES];
    row->width = gf_PatternWidth(ctx);
    row->row = r;
    row->solid = !ctx->pattern || entry.width <= 0 || entry.height <= 0;
    row->wide = entry.width > GR_PATTERN_ROW_MAX;
    // The bits are not filled in either case, so a caller has to look at solid and wide before
    // reading them.
    if (row->solid || row->wide) {
        return;
    }
    // Column c is bit c + pad of the row's bytes, least significant first
    // (rows are right-aligned in whole bytes); bytes past a stated pattern
    // size read as set, as gf_PatternBit reads them.
    const int32_t width = entry.width;
    const int32_t rowBytes = (width + 7) / 8;
    const int32_t pad = width % 8 ? 8 - width % 8 : 0;
    const int64_t first = int64_t{r} * rowBytes;
    // A word is built from 5 bytes, as a pad of up to 7 bits stretches its 32 columns to 39 bits;
    // the spare bytes keep b[4] of the last word inside the buffer.
    uint8_t bytes[GR_PATTERN_ROW_MAX / 8 + 5];
    if (entry.bytesPerPattern > 0 && first + rowBytes > entry.bytesPerPattern) {
        for (int32_t j = 0; j < rowBytes; ++j) {
            bytes[j] = first + j >= entry.bytesPerPattern ? 0xFF : ctx->pattern[first + j];
        }
    } else {
        std::memcpy(bytes, ctx->pattern + first, static_cast<size_t>(rowBytes));
    }
    std::memset(bytes + rowBytes, 0, 5);
    const int32_t words = (width + 31) / 32;
    // The row's words and the two that take the repeated first columns.
    std::fill_n(row->bits, std::min<size_t>(static_cast<size_t>(words) + 2, std::size(row->bits)), 0u);
    for (int32_t k = 0; k < words; ++k) {
        const int32_t s = 32 * k + pad;
        const uint8_t* b = bytes + (s >> 3);
        const uint64_t v = uint64_t{b[0]} | uint64_t{b[1]} << 8 | uint64_t{b[2]} << 16 | uint64_t{b[3]} << 24 |
                           uint64_t{b[4]} << 32;
        row->bits[k] = static_cast<uint32_t>(v >> (s & 7));
    }
    if (width % 32 != 0) {
        row->bits[words - 1] &= gr_BitRange(0, width % 32 - 1);
    }
    // The first 32 columns of the repeated row, appended after the last.
    uint64_t head = row->bits[0];
    // Width 12 doubles to 24 and then 48 columns, enough for 32.
    for (int32_t length = width; length < 32; length *= 2) {
        head |= head << length;
    }
    // For width 12 the copy fills columns 12 to 43 across two words, so 32 columns can be read
    // from any start below the width without wrapping. At s == 0 it fits one word, and the shift
    // by 32 would be undefined.
    const int32_t k = width >> 5, s = width & 31;
    row->bits[k] |= static_cast<uint32_t>(head << s);
    if (s != 0) {
        row->bits[k + 1] |= static_cast<uint32_t>(head) >> (32 - s);
    }
}

struct GrPatternRows::Kept {
    const uint8_t* pattern = nullptr;
    GrPatternInfo entry{};
    int32_t bytes = 0;
    uint32_t lastUse = 0;
    uint8_t copy[GR_KEPT_PATTERN_BYTES]{};
    bool prepared[GR_KEPT_PATTERN_ROWS]{};
    GrPatternRow rows[GR_KEPT_PATTERN_ROWS]{};
};

namespace {

struct KeptPatterns {
    GrPatternRows::Kept patterns[GR_KEPT_PATTERNS];
    uint32_t clock = 0;
};

thread_local KeptPatterns kept;

} // namespace

GrPatternRows::GrPatternRows(const GrContext* ctx) : ctx_(ctx), kept_(nullptr), height_(gf_PatternHeight(ctx))
{
    gr_PreparePatternRow(ctx, 0, &row_);
    solid_ = row_.solid;
    const GrPatternInfo& entry = PatternInfo[ctx->patternType % GR_PATTERN_TYPES];
    // The bytes the rows are prepared from.
    int64_t bytes = int64_t{(entry.width + 7) / 8} * height_;
    if (entry.bytesPerPattern > 0) {
        bytes = std::min<int64_t>(bytes, entry.bytesPerPattern);
    }
    if (solid_ || row_.wide || height_ > GR_KEPT_PATTERN_ROWS || bytes > GR_KEPT_PATTERN_BYTES) {
        return;
    }
    const size_t n = static_cast<size_t>(bytes);
    Kept* oldest = &kept.patterns[0];
    for (Kept& k : kept.patterns) {
        // The address alone is not enough, as the bytes behind it may have been rewritten since.
        // The sizes are compared first, so memcmp covers equal lengths.
        if (k.pattern == ctx->pattern && k.entry.width == entry.width && k.entry.height == entry.height &&
            k.entry.bytesPerPattern == entry.bytesPerPattern && k.bytes == bytes &&
            std::memcmp(k.copy, ctx->pattern, n) == 0) {
            k.lastUse = ++kept.clock;
            kept_ = &k;
            return;
        }
        if (k.lastUse < oldest->lastUse) {
            oldest = &k;
        }
    }
    // Takes over the slot used longest ago; an object still holding that slot would then see
    // another pattern's rows.
    Kept& k = *oldest;
    k.pattern = ctx->pattern;
    k.entry = entry;
    k.bytes = static_cast<int32_t>(bytes);
    k.lastUse = ++kept.clock;
    std::memcpy(k.copy, ctx->pattern, n);
    std::fill_n(k.prepared, GR_KEPT_PATTERN_ROWS, false);
    kept_ = &k;
}

const GrPatternRow& GrPatternRows::Row(int32_t r)
{
    if (!kept_) {
        if (r != row_.row) {
            // One buffer serves all rows here, so a reference from an earlier call changes when
            // another r is asked for.
            gr_PreparePatternRow(ctx_, r, &row_);
        }
        return row_;
    }
    // r is used as an index without a check and must be from 0 to height - 1.
    if (!kept_->prepared[r]) {
        gr_PreparePatternRow(ctx_, r, &kept_->rows[r]);
        kept_->prepared[r] = true;
    }
    return kept_->rows[r];
}
