// Helpers shared by the graphics library's own sources.
#pragma once

#include "ui/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// Combines the bits of value selected by mask into a word with a raster mode
// (other modes leave the word).
inline void gr_Combine(uint32_t* word, uint32_t value, uint32_t mask, uint8_t mode)
{
    switch (mode) {
    case GR_MODE_REPLACE:
        *word = (*word & ~mask) | (value & mask);
        break;
    case GR_MODE_AND:
        *word &= value | ~mask;
        break;
    case GR_MODE_OR:
        *word |= value & mask;
        break;
    case GR_MODE_XOR:
        *word ^= value & mask;
        break;
    default:
        break;
    }
}

// Saturates a 64-bit intermediate into the int32 range.
inline int32_t gr_Sat(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Buffer row of a public y.
inline int32_t gr_Row(const GrContext* ctx, int64_t y) { return gr_Sat(int64_t{ctx->height} - 1 - y); }

inline bool gr_InClip(const GrContext* ctx, int64_t x, int64_t row)
{
    return x >= ctx->clipLeft && x <= ctx->clipRight && row >= ctx->clipTop && row <= ctx->clipBottom;
}

inline bool gr_InSurface(const GrContext* ctx, int64_t x, int64_t row)
{
    return x >= 0 && x < ctx->width && row >= 0 && row < ctx->height;
}

// gf_SetBit, for the routines of the library.
inline void gr_SetHalf(uint32_t* word, int shift, uint16_t color, uint8_t mode)
{
    gr_Combine(word, uint32_t{color} << shift, uint32_t{0xFFFF} << shift, mode);
}

// Writes one pixel known to lie inside the surface.
inline void gr_Plot(GrContext* ctx, int32_t x, int32_t row)
{
    gr_SetHalf(ctx->pixels + (x >> 1) + static_cast<int64_t>(row) * ctx->wordsPerRow, (x & 1) << 4, ctx->color,
               ctx->rasterMode);
}

// Writes one pixel when it lies inside the clip box; false when it does not.
inline bool gr_PlotClipped(GrContext* ctx, int64_t x, int64_t row)
{
    if (!gr_InClip(ctx, x, row)) {
        return false;
    }
    gr_Plot(ctx, static_cast<int32_t>(x), static_cast<int32_t>(row));
    return true;
}

// The line-pattern stepper (gf_CheckPattern) over a copy of the context's
// phase, for the pixels of one line; Store writes the phase back.
class GrPatternStepper {
public:
    explicit GrPatternStepper(GrContext* ctx)
        : ctx_(ctx), on_(ctx->patternOn != 0), pattern_(ctx->pattern),
          bytes_(std::max(PatternInfo[ctx->patternType % GR_PATTERN_TYPES].bytesPerPattern, 1)),
          zoom_(std::max<int>(ctx->patternZoomX, 1)), byte_(ctx->patternByte), bit_(ctx->patternBit),
          step_(ctx->patternStep)
    {
        // A pattern of up to 64 pixels at zoom 1 from a phase inside it: its
        // bits as one word and the phase as one place in it.
        if (on_ && pattern_ && zoom_ == 1 && bytes_ <= 8 && byte_ < bytes_ && bit_ < 8 && step_ == 0) {
            for (int32_t i = 0; i < bytes_; ++i) {
                bits_ |= uint64_t{pattern_[i]} << (8 * i);
            }
            period_ = 8 * bytes_;
            place_ = 8 * byte_ + bit_;
        }
    }

    // Whether the next pixel is drawn.
    bool Next()
    {
        if (period_ != 0) {
            place_ = place_ + 1 == period_ ? 0 : place_ + 1;
            return (bits_ >> place_) & 1;
        }
        if (!on_) {
            return true;
        }
        // (step + 1) mod zoom, dividing only for a step past the zoom.
        const int next = step_ + 1;
        step_ = static_cast<uint8_t>(next < zoom_ ? next : next == zoom_ ? 0 : next % zoom_);
        if (step_ == 0) {
            bit_ = static_cast<uint8_t>((bit_ + 1) % 8);
            if (bit_ == 0) {
                ++byte_;
                if (byte_ >= bytes_) {
                    byte_ = 0;
                }
            }
        }
        if (!pattern_) {
            return true;
        }
        return (pattern_[byte_ < bytes_ ? byte_ : 0] >> bit_) & 1;
    }

    void Store() const
    {
        ctx_->patternByte = period_ != 0 ? static_cast<uint8_t>(place_ >> 3) : byte_;
        ctx_->patternBit = period_ != 0 ? static_cast<uint8_t>(place_ & 7) : bit_;
        ctx_->patternStep = step_;
    }

private:
    GrContext* ctx_;
    bool on_;
    const uint8_t* pattern_;
    int32_t bytes_;
    int zoom_;
    uint8_t byte_;
    uint8_t bit_;
    uint8_t step_;
    uint64_t bits_ = 0;
    int32_t period_ = 0;   // 0: stepped byte by byte
    int32_t place_ = 0;
};

// An inclusive box in buffer coordinates.
struct GrRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The box of columns x .. x + w - 1 and public rows y .. y + h - 1, either
// way round, as buffer coordinates (before any clamping).
GrRect gr_PublicBox(const GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h);
// Intersection of a box with the clip box; false when empty.
bool gr_ClipBox(const GrContext* ctx, GrRect* box);

// Inclusive span a .. b (either order) of one row in the context colour and
// raster mode, two pixels per word; bounded by the surface.
void gf_FillSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b);
// The same span painted where the fill pattern has a 1 bit.
void gf_FillPatternSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b);
// Fill-pattern bit of pattern column c and pattern row r of the selected
// pattern (true when no pattern is installed: the fill is then solid).
bool gf_PatternBit(const GrContext* ctx, int32_t c, int32_t r);
// Pattern width and height of the selected pattern type (at least 1).
int32_t gf_PatternWidth(const GrContext* ctx);
int32_t gf_PatternHeight(const GrContext* ctx);

// ---- Fills 32 columns at a time ----

// Patterns up to this width are read from a prepared row; wider ones bit by
// bit through gf_PatternBit.
constexpr int32_t GR_PATTERN_ROW_MAX = 256;

// One row of the fill pattern as gf_PatternBit answers it: columns 0 ..
// width - 1, then the first 32 columns again, so that the 32 columns from
// any phase read as one word.
struct GrPatternRow {
    bool solid;        // every bit set: no pattern, or an empty entry
    bool wide;         // wider than GR_PATTERN_ROW_MAX: bits not prepared
    int32_t width;     // gf_PatternWidth
    int32_t row;       // the pattern row
    uint32_t bits[(GR_PATTERN_ROW_MAX + 32) / 32 + 1];
};

// Prepares pattern row r (0 <= r < gf_PatternHeight) of the context's pattern.
void gr_PreparePatternRow(const GrContext* ctx, int32_t r, GrPatternRow* row);

// The prepared rows of the context's fill pattern. Rows of the last few
// patterns of at most GR_KEPT_PATTERN_ROWS rows and GR_KEPT_PATTERN_BYTES
// bytes are kept for the calling thread from one use to the next, beside a
// copy of the pattern's bytes that each use compares (a pattern changed in
// place is prepared again); other patterns are prepared row by row.
constexpr int GR_KEPT_PATTERNS = 4;
constexpr int32_t GR_KEPT_PATTERN_ROWS = 128;
constexpr int32_t GR_KEPT_PATTERN_BYTES = 4096;

class GrPatternRows {
public:
    explicit GrPatternRows(const GrContext* ctx);
    bool Solid() const { return solid_; }
    int32_t Height() const { return height_; }
    // Row r (0 <= r < Height()); valid until the next call.
    const GrPatternRow& Row(int32_t r);

    struct Kept;   // a pattern's kept rows

private:
    const GrContext* ctx_;
    bool solid_;
    Kept* kept_;
    int32_t height_;
    GrPatternRow row_;
};

// Pattern bits of the 32 columns from pattern column `phase` (0 <= phase <
// width) of a prepared row (neither solid nor wide).
inline uint32_t gr_PatternColumnsAt(const GrPatternRow& row, int32_t phase)
{
    const int32_t k = phase >> 5;
    const uint64_t pair = uint64_t{row.bits[k]} | uint64_t{row.bits[k + 1]} << 32;
    return static_cast<uint32_t>(pair >> (phase & 31));
}

// Pattern bits of columns x .. x + 31 (x >= 0; bit i for column x + i,
// pattern column (x + i) mod width).
inline uint32_t gr_PatternColumns(const GrContext* ctx, const GrPatternRow& row, int32_t x)
{
    if (row.solid) {
        return ~uint32_t{0};
    }
    const int32_t phase = x % row.width;
    if (row.wide) {
        uint32_t bits = 0;
        for (int32_t i = 0, c = phase; i < 32; ++i, c = c + 1 == row.width ? 0 : c + 1) {
            bits |= uint32_t{gf_PatternBit(ctx, c, row.row)} << i;
        }
        return bits;
    }
    return gr_PatternColumnsAt(row, phase);
}

// Bits first .. last (0 <= first <= last <= 31) of a word.
inline uint32_t gr_BitRange(int32_t first, int32_t last)
{
    return (~uint32_t{0} >> (31 - last)) & (~uint32_t{0} << first);
}

// The word mask of pixel pair j of 32 column bits (bit i for the i-th
// column from an even column): the low half for bit 2j, the high for 2j + 1.
constexpr uint32_t gr_PairMask(uint32_t bits, int j)
{
    const uint32_t pair = bits >> (2 * j);
    return ((0u - (pair & 1u)) & 0x0000FFFFu) | ((0u - ((pair >> 1) & 1u)) & 0xFFFF0000u);
}

// Paints the pixels of 32 columns from an even column whose bits are set
// into the row words from that column's word, with colour pair `both` and a
// raster mode. Only the words holding a set bit are read and written, so
// that the row may end before the 16th word.
inline void gr_PaintColumns(uint32_t* words, uint32_t bits, uint32_t both, uint8_t mode)
{
    if (bits == ~uint32_t{0}) {
        for (int j = 0; j < 16; ++j) {
            gr_Combine(words + j, both, ~uint32_t{0}, mode);
        }
        return;
    }
    // The pairs holding a set bit, one after the other.
    while (bits != 0) {
        const int j = std::countr_zero(bits) >> 1;
        gr_Combine(words + j, both, gr_PairMask(bits, j), mode);
        bits &= ~(uint32_t{3} << (2 * j));
    }
}

// Four pixel words as one value (a vector where the processor has them).
using GrQuad = uint32_t __attribute__((vector_size(16)));

// The word masks of the four pixel pairs of 8 column bits from an even
// column (bit i for the i-th column), by the 8 bits.
inline constexpr auto GR_PAIR_MASKS = [] {
    std::array<GrQuad, 256> masks{};
    for (uint32_t bits = 0; bits < 256; ++bits) {
        masks[bits] = GrQuad{gr_PairMask(bits, 0), gr_PairMask(bits, 1), gr_PairMask(bits, 2), gr_PairMask(bits, 3)};
    }
    return masks;
}();

// gr_PaintColumns in replace mode where all 16 words lie in the row: every
// word through its pair mask, without a branch on the bits.
inline void gr_ReplaceWholeColumns(uint32_t* words, uint32_t bits, uint32_t both)
{
    const GrQuad colour = GrQuad{both, both, both, both};
    for (int b = 0; b < 4; ++b, bits >>= 8, words += 4) {
        const GrQuad mask = GR_PAIR_MASKS[bits & 0xFFu];
        GrQuad quad;
        std::memcpy(&quad, words, sizeof quad);
        quad = (quad & ~mask) | (colour & mask);
        std::memcpy(words, &quad, sizeof quad);
    }
}

// Paints columns lo .. hi (0 <= lo <= hi, inside the row) of one row's
// words in colour and raster mode: a lone half word at either end, whole
// words between.
inline void gr_PaintRun(uint32_t* rowWords, int32_t lo, int32_t hi, uint16_t color, uint8_t mode)
{
    if (lo & 1) {
        gr_SetHalf(rowWords + (lo >> 1), 16, color, mode);
        ++lo;
    }
    const uint32_t both = uint32_t{color} | uint32_t{color} << 16;
    uint32_t* word = rowWords + (lo >> 1);
    const int32_t pairs = (hi - lo + 1) / 2;
    switch (mode) {
    case GR_MODE_REPLACE:
        std::fill_n(word, pairs, both);
        break;
    case GR_MODE_AND:
        for (int32_t i = 0; i < pairs; ++i) {
            word[i] &= both;
        }
        break;
    case GR_MODE_OR:
        for (int32_t i = 0; i < pairs; ++i) {
            word[i] |= both;
        }
        break;
    case GR_MODE_XOR:
        for (int32_t i = 0; i < pairs; ++i) {
            word[i] ^= both;
        }
        break;
    default:
        return;
    }
    lo += pairs * 2;
    if (lo == hi) {
        gr_SetHalf(rowWords + (lo >> 1), 0, color, mode);
    }
}

// The Bresenham walk of a line from (x0, row0) towards (x1, row1) along its
// major axis: the start (unless skipped) and every pixel before the end,
// keeping a word pointer and a 0/16 shift: paint(word, shift) for each. The
// pixels walked must lie inside the surface.
template <typename Paint>
void gr_WalkWords(const GrContext* ctx, int32_t x0, int32_t row0, int32_t x1, int32_t row1, bool skipFirst, Paint paint)
{
    const int64_t dx = int64_t{x1} - x0, dr = int64_t{row1} - row0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dr);
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dr);
    const int64_t minor = xMajor ? std::llabs(dr) : std::llabs(dx);
    const bool right = dx > 0;
    const int64_t rowStep = dr > 0 ? ctx->wordsPerRow : dr < 0 ? -int64_t{ctx->wordsPerRow} : 0;
    uint32_t* word = ctx->pixels + (x0 >> 1) + static_cast<int64_t>(row0) * ctx->wordsPerRow;
    int shift = (x0 & 1) << 4;
    // One column towards the end: the next or the previous half word.
    const auto column = [&] {
        word += right ? shift >> 4 : (shift >> 4) - 1;
        shift ^= 16;
    };
    if (major > 0 && !skipFirst) {
        paint(word, shift);
    }
    int64_t d = 2 * minor - major;
    for (int64_t i = 1; i < major; ++i) {
        const bool minorMove = d >= 0;
        d += minorMove ? 2 * (minor - major) : 2 * minor;
        if (xMajor || minorMove) {
            column();
        }
        if (!xMajor || minorMove) {
            word += rowStep;
        }
        paint(word, shift);
    }
}

// Calls f with the raster mode as a constant, so that a walk decides the
// mode once; other modes (which draw nothing) as one constant of their own.
template <typename F>
void gr_WithMode(uint8_t mode, F f)
{
    switch (mode) {
    case GR_MODE_REPLACE:
        return f(std::integral_constant<uint8_t, GR_MODE_REPLACE>{});
    case GR_MODE_AND:
        return f(std::integral_constant<uint8_t, GR_MODE_AND>{});
    case GR_MODE_OR:
        return f(std::integral_constant<uint8_t, GR_MODE_OR>{});
    case GR_MODE_XOR:
        return f(std::integral_constant<uint8_t, GR_MODE_XOR>{});
    default:
        return f(std::integral_constant<uint8_t, 0xFF>{});
    }
}

// Walks longer than this many steps only visit the steps near the clip box.
constexpr int64_t GR_LONG_WALK = 4096;

// The steps first .. last of a walk of count steps from (x0, row0) to
// (x1, row1) whose points lie within margin pixels of the clip box; false
// when there are none.
bool gr_VisibleSteps(const GrContext* ctx, int64_t x0, int64_t row0, int64_t x1, int64_t row1, int64_t count,
                     int64_t margin, int64_t* first, int64_t* last);

// Segment clipping against any inclusive box (the clip box or the surface).
bool gf_ClipLineToBox(const GrRect& box, int32_t* x0, int32_t* row0, int32_t* x1, int32_t* row1, int32_t* drawEnd,
                      int32_t* skipFirst);
GrRect gr_ClipRect(const GrContext* ctx);
GrRect gr_SurfaceRect(const GrContext* ctx);
