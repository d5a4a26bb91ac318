// The span and polygon fills, which paint 32 columns at a time, against
// references that paint pixel by pixel through gf_PatternBit and gf_SetBit.
#include "ui/gr_internal.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kType = 9;  // a pattern table no other test uses
constexpr uint8_t kModes[] = {GR_MODE_REPLACE, GR_MODE_AND, GR_MODE_OR, GR_MODE_XOR, 5};
constexpr uint16_t kColour = 0xA5C3;

// A pattern of random bytes in table kType; bytes = the entry's bytes per
// pattern (0: unbounded, fewer than the rows hold: the rest read as set).
class Pattern {
public:
    Pattern(int32_t width, int32_t height, int32_t bytes, uint32_t seed)
        : data_(static_cast<size_t>((width + 7) / 8 * height), 0)
    {
        std::mt19937 random(seed);
        for (uint8_t& b : data_) {
            b = static_cast<uint8_t>(random());
        }
        gr_InitPattern(data_.data(), kType, width, height, bytes);
    }
    ~Pattern() { PatternInfo[kType] = {}; }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    void Select(GrContext* ctx) const
    {
        gr_SetPatternType(ctx, kType);
        gr_SetPatternStatus(ctx, 1);
    }

private:
    std::vector<uint8_t> data_;
};

void Randomise(Surface* s, uint32_t seed)
{
    std::mt19937 random(seed);
    for (int row = 0; row < s->ctx.height; ++row) {
        for (int x = 0; x < s->ctx.width; ++x) {
            s->SetRow(x, row, static_cast<uint16_t>(random()));
        }
    }
}

// Column x of a row painted the way gr_Plot paints it, when the pattern
// (if asked for) has its bit there.
void ReferencePixel(GrContext* ctx, int32_t row, int64_t x, bool patterned)
{
    if (patterned && !gf_PatternBit(ctx, static_cast<int32_t>(x % gf_PatternWidth(ctx)), row % gf_PatternHeight(ctx))) {
        return;
    }
    gf_SetBit(ctx->pixels + x / 2 + static_cast<int64_t>(row) * ctx->wordsPerRow, static_cast<int>(x & 1) << 4,
              ctx->color, ctx->rasterMode);
}

void ReferenceSpan(GrContext* ctx, int32_t row, int32_t a, int32_t b, bool patterned)
{
    if (row < 0 || row >= ctx->height) {
        return;
    }
    for (int64_t x = std::max<int64_t>(std::min(a, b), 0); x <= std::min<int64_t>(std::max(a, b), ctx->width - 1);
         ++x) {
        ReferencePixel(ctx, row, x, patterned);
    }
}

struct SpanCase {
    int32_t a;
    int32_t b;
};

// Odd and even ends, reversed ends, single pixels, spans cut at column 0 and
// at the surface's last column, spans wholly outside.
constexpr SpanCase kSpans[] = {{3, 40},  {4, 41},   {0, 63},  {1, 62},     {5, 5},      {6, 6},   {40, 3},
                               {-7, 12}, {50, 500}, {-9, 99}, {-20, -1},   {200, 300},  {31, 32}, {32, 95},
                               {33, 33}, {0, 0},    {62, 66}, {INT32_MIN, INT32_MAX}};

std::string Describe(int32_t width, uint8_t mode, int32_t row, const SpanCase& s, const char* what)
{
    std::ostringstream out;
    out << what << " surface width " << width << " mode " << int{mode} << " row " << row << " span " << s.a << ".."
        << s.b;
    return out.str();
}

// Every case of one pattern (or none) on one surface width, solid spans or
// pattern spans; false at the first difference.
bool SpansMatch(int32_t width, const Pattern* pattern, bool noPointer, bool patterned)
{
    constexpr int32_t kHeight = 7;
    Surface fast(width, kHeight), slow(width, kHeight);
    for (uint8_t mode : kModes) {
        // Rows outside the surface, and rows of each row of a 5-row pattern.
        for (int32_t row : {-1, 0, 1, 2, 3, 4, 6, kHeight}) {
            for (const SpanCase& s : kSpans) {
                Randomise(&fast, 11);
                Randomise(&slow, 11);
                for (Surface* surface : {&fast, &slow}) {
                    gr_SetColor(&surface->ctx, kColour);
                    gr_SetGMode(&surface->ctx, mode);
                    if (pattern) {
                        pattern->Select(&surface->ctx);
                        if (noPointer) {
                            surface->ctx.pattern = nullptr;
                        }
                    }
                }
                if (patterned) {
                    gf_FillPatternSpan(&fast.ctx, row, s.a, s.b);
                } else {
                    gf_FillSpan(&fast.ctx, row, s.a, s.b);
                }
                ReferenceSpan(&slow.ctx, row, s.a, s.b, patterned);
                if (fast.Words() != slow.Words() || !fast.GuardIntact()) {
                    ADD_FAILURE() << Describe(width, mode, row, s, patterned ? "pattern span" : "span");
                    return false;
                }
            }
        }
    }
    return true;
}

TEST(SpanFill, SolidAndPatternSpansPaintThePixelsOfThePixelReference)
{
    // Widths beside and across the 8-bit rows and the 32-column words, a wide
    // pattern read bit by bit, and the three bounds on the pattern's bytes.
    for (int32_t surfaceWidth : {67, 64}) {
        ASSERT_TRUE(SpansMatch(surfaceWidth, nullptr, false, false));
    }
    for (int32_t patternWidth : {1, 7, 8, 13, 16, 32, 33, 105, 300}) {
        for (int32_t patternHeight : {1, 5}) {
            const int32_t full = (patternWidth + 7) / 8 * patternHeight;
            for (int32_t bytes : {full, full - 1, 0}) {
                const Pattern pattern(patternWidth, patternHeight, bytes, static_cast<uint32_t>(patternWidth + bytes));
                for (int32_t surfaceWidth : {67, 64}) {
                    ASSERT_TRUE(SpansMatch(surfaceWidth, &pattern, false, true))
                        << "pattern " << patternWidth << " x " << patternHeight << ", " << bytes << " bytes";
                }
            }
        }
    }
}

TEST(SpanFill, MissingOrEmptyPatternFillsSolid)
{
    {
        const Pattern pattern(13, 3, 0, 1);
        EXPECT_TRUE(SpansMatch(67, &pattern, true, true));  // no pattern pointer
    }
    // Entries of zero width or height.
    for (auto [w, h] : {std::pair{0, 4}, std::pair{8, 0}}) {
        const uint8_t bytes[4] = {0x55, 0x55, 0x55, 0x55};
        gr_InitPattern(bytes, kType, w, h, 4);
        Surface s(67, 3);
        gr_SetColor(&s.ctx, kColour);
        gr_SetPatternType(&s.ctx, kType);
        gf_FillPatternSpan(&s.ctx, 1, 3, 60);
        EXPECT_EQ(s.Painted(), RowRun(3, 60, 1)) << w << " x " << h;
        PatternInfo[kType] = {};
    }
}

// ---- Polygon fill ----

// The mask painted run by run as the fill defines it: each run of set bits
// over the dirty rows and the whole words of the dirty and clip columns is
// a span of the pattern (or solid), one column longer when its first clear
// column is the surface's last.
void ReferenceDraw(const PolyFillContext& m, GrContext* ctx, uint16_t colour)
{
    if (m.scanMode == 0 || (m.dirtyLeft == -1 && m.dirtyBottom == -1 && m.dirtyRight == -1 && m.dirtyTop == -1) ||
        (m.scanMode == 3 && (m.dirtyLeft > m.dirtyRight || m.dirtyBottom > m.dirtyTop))) {
        return;
    }
    const int32_t firstRow = std::max({m.boxTop - m.dirtyTop, ctx->clipTop, 0});
    const int32_t lastRow = std::min({m.boxTop - m.dirtyBottom, ctx->clipBottom, m.height - 1, ctx->height - 1});
    const int32_t first = (std::max({m.dirtyLeft, ctx->clipLeft, 0}) >> 5) * 32;
    const int32_t end = (std::min(std::min(m.dirtyRight, ctx->clipRight) >> 5, m.wordsPerRow - 1) + 1) * 32;
    const uint16_t saved = ctx->color;
    ctx->color = colour;
    bool anyRun = false;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const auto set = [&](int32_t x) { return (m.bits[row * m.wordsPerRow + x / 32] >> (x % 32)) & 1; };
        for (int32_t x = first; x < end;) {
            if (!set(x)) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < end && set(x)) {
                ++x;
            }
            anyRun = true;
            const int32_t stop = x == ctx->width - 1 ? x : x - 1;
            ReferenceSpan(ctx, row, start, stop, ctx->patternOn != 0);
        }
    }
    if (anyRun && ctx->patternOn) {
        gf_ResetPattern(ctx);
    }
    ctx->color = saved;
}

TEST(SpanFill, PolygonFillPaintsThePixelsOfTheRunReference)
{
    // An odd surface width, and a mask wider than the surface (its columns
    // past the surface are never painted).
    for (auto [surfaceWidth, maskWidth] : {std::pair{97, 97}, std::pair{97, 140}, std::pair{128, 128}}) {
        constexpr int32_t kHeight = 61;
        Surface fast(surfaceWidth, kHeight), slow(surfaceWidth, kHeight);
        auto mask = std::make_unique<PolyFillContext>();
        std::vector<uint32_t> bits(static_cast<size_t>(kHeight) * ((maskWidth + 31) / 32));
        ASSERT_EQ(gr_PolyFillInit(mask.get(), maskWidth, kHeight, bits.data()), KTX_SUCCESS);
        std::mt19937 random(50);
        const auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        Randomise(&fast, 3);
        Randomise(&slow, 3);
        for (int polygon = 0; polygon < 300; ++polygon) {
            const int32_t widths[] = {1, 7, 8, 13, 16, 32, 105};
            const Pattern pattern(widths[uniform(0, 6)], uniform(1, 9), 0, static_cast<uint32_t>(polygon));
            const uint8_t mode = kModes[uniform(0, 4)];
            const bool patterned = uniform(0, 3) != 0;
            // The whole surface, or a box inside it.
            const bool whole = uniform(0, 1) != 0;
            const int32_t clipX = whole ? 0 : uniform(0, surfaceWidth - 1);
            const int32_t clipY = whole ? 0 : uniform(0, kHeight - 1);
            const int32_t clipW = whole ? surfaceWidth : uniform(1, surfaceWidth);
            const int32_t clipH = whole ? kHeight : uniform(1, kHeight);
            for (Surface* s : {&fast, &slow}) {
                gr_SetColor(&s->ctx, static_cast<uint16_t>(polygon * 977));
                gr_SetGMode(&s->ctx, mode);
                gr_SetClipArea(&s->ctx, clipX, clipY, clipW, clipH);
                pattern.Select(&s->ctx);
                gr_SetPatternStatus(&s->ctx, patterned ? 1 : 0);
                s->ctx.patternByte = 1;  // a line pattern's phase, which a patterned fill resets
            }
            // Vertices inside and around the mask: boxes inside it, across
            // its edges and none.
            std::vector<GrPoint> ring;
            const int cx = uniform(-10, maskWidth + 10), cy = uniform(-10, kHeight + 10), r = uniform(1, 40);
            GrBox box{cx - r, cy - r, cx + r, cy + r};
            for (int k = uniform(3, 12); k > 0; --k) {
                ring.push_back({cx + uniform(-r, r), cy + uniform(-r, r)});
            }
            ring.push_back(ring.front());
            gr_PolyFillStart(mask.get(), uniform(0, 2) ? &box : nullptr, 1);
            gr_PolyFillAddVertices(mask.get(), ring.data(), static_cast<int32_t>(ring.size()));
            gr_PolyFillProcess(mask.get());
            const uint16_t colour = static_cast<uint16_t>(random());
            gr_PolyFillDraw(mask.get(), &fast.ctx, colour);
            ReferenceDraw(*mask, &slow.ctx, colour);
            ASSERT_EQ(fast.Words(), slow.Words()) << "polygon " << polygon << " on width " << surfaceWidth;
            ASSERT_TRUE(fast.GuardIntact());
            ASSERT_EQ(fast.ctx.patternByte, slow.ctx.patternByte) << "polygon " << polygon;
            ASSERT_EQ(fast.ctx.color, slow.ctx.color);
        }
    }
}

// The rows of a few patterns stay prepared from one fill to the next: more
// patterns than are kept taken in turn, patterns too tall or too large to
// keep, and a pattern whose bytes change in place between two fills.
TEST(SpanFill, KeptPatternRowsFollowThePatternInUse)
{
    struct Shape {
        int32_t width;
        int32_t height;
    };
    // 16 x 16, the 105-wide hatch, the tallest kept, one row taller, more
    // bytes than are kept, wider than a prepared row.
    const Shape shapes[] = {{16, 16}, {105, 105}, {9, GR_KEPT_PATTERN_ROWS}, {9, GR_KEPT_PATTERN_ROWS + 1},
                            {256, GR_KEPT_PATTERN_BYTES / 32 + 1}, {GR_PATTERN_ROW_MAX + 1, 3}};
    static_assert(std::size(shapes) > GR_KEPT_PATTERNS);
    std::vector<std::vector<uint8_t>> data;
    std::mt19937 random(7);
    for (const Shape& shape : shapes) {
        data.emplace_back(static_cast<size_t>((shape.width + 7) / 8 * shape.height));
        for (uint8_t& b : data.back()) {
            b = static_cast<uint8_t>(random());
        }
    }
    constexpr int32_t kWidth = 300, kHeight = 140;
    Surface fast(kWidth, kHeight), slow(kWidth, kHeight);
    auto mask = std::make_unique<PolyFillContext>();
    std::vector<uint32_t> bits(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32));
    ASSERT_EQ(gr_PolyFillInit(mask.get(), kWidth, kHeight, bits.data()), KTX_SUCCESS);
    const auto fill = [&](size_t p, uint16_t colour) {
        gr_InitPattern(data[p].data(), kType, shapes[p].width, shapes[p].height, 0);
        for (Surface* s : {&fast, &slow}) {
            gr_SetPatternType(&s->ctx, kType);
            gr_SetPatternStatus(&s->ctx, 1);
        }
        const int cx = static_cast<int>(random() % kWidth), cy = static_cast<int>(random() % kHeight);
        const std::vector<GrPoint> ring = {{cx - 90, cy - 70}, {cx + 80, cy - 60}, {cx + 20, cy + 75}, {cx - 90, cy - 70}};
        gr_PolyFillStart(mask.get(), nullptr, 1);
        gr_PolyFillAddVertices(mask.get(), ring.data(), static_cast<int32_t>(ring.size()));
        gr_PolyFillProcess(mask.get());
        gr_PolyFillDraw(mask.get(), &fast.ctx, colour);
        ReferenceDraw(*mask, &slow.ctx, colour);
    };
    for (int turn = 0; turn < 3; ++turn) {
        for (size_t p = 0; p < std::size(shapes); ++p) {
            fill(p, static_cast<uint16_t>(random()));
            ASSERT_EQ(fast.Words(), slow.Words()) << "turn " << turn << " pattern " << p;
        }
    }
    for (size_t p = 0; p < std::size(shapes); ++p) {
        fill(p, 0x1234);
        for (uint8_t& b : data[p]) {
            b = static_cast<uint8_t>(~b);
        }
        fill(p, 0x4321);
        ASSERT_EQ(fast.Words(), slow.Words()) << "pattern " << p << " changed in place";
    }
    ASSERT_TRUE(fast.GuardIntact());
    PatternInfo[kType] = {};
}

// The scan conversion as the fill defines it, row by row from the edges'
// own x at each row: pairs of the sorted x (an odd last one left out),
// rounded, held to the mask (clipped spans stop short of its last column),
// toggled into the mask, with the dirty box widened over them.
struct Edge {
    int32_t top;
    int32_t bottom;
    int64_t x;
    int64_t slope;
};

void ReferenceScan(PolyFillContext* m, const std::vector<Edge>& edges)
{
    if (edges.empty() || m->scanMode == 0) {
        return;
    }
    int32_t low = INT32_MAX, high = INT32_MIN;
    for (const Edge& e : edges) {
        low = std::min(low, e.top);
        high = std::max(high, e.bottom);
    }
    const int64_t rightLimit = m->scanMode == 1 ? int64_t{m->boxRight} + 1 : m->boxRight;
    for (int32_t y = low; y < high; ++y) {
        std::vector<int64_t> xs;
        for (const Edge& e : edges) {
            if (e.top <= y && y < e.bottom) {
                xs.push_back(e.x + e.slope * (y - e.top));
            }
        }
        if (xs.empty() || y < m->boxBottom || y > m->boxTop) {
            continue;
        }
        std::sort(xs.begin(), xs.end());
        if (m->dirtyLeft == -1 && m->dirtyBottom == -1 && m->dirtyRight == -1 && m->dirtyTop == -1) {
            m->dirtyLeft = m->boxRight;
            m->dirtyRight = m->boxLeft;
            m->dirtyBottom = m->boxTop;
            m->dirtyTop = m->boxBottom;
        }
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int64_t a = std::max<int64_t>((xs[i] + 512) / 1024, m->boxLeft);
            const int64_t b = std::min<int64_t>((xs[i + 1] + 512) / 1024, rightLimit);
            for (int64_t x = a; x < b; ++x) {
                m->bits[(m->boxTop - y) * m->wordsPerRow + x / 32] ^= uint32_t{1} << (x % 32);
            }
            if (a < b) {
                m->dirtyLeft = std::min<int32_t>(m->dirtyLeft, static_cast<int32_t>(a));
                m->dirtyRight = std::max<int32_t>(m->dirtyRight, static_cast<int32_t>(std::min<int64_t>(b, m->boxRight)));
                m->dirtyBottom = std::min(m->dirtyBottom, y);
                m->dirtyTop = std::max(m->dirtyTop, y);
            }
        }
    }
}

// 400 fills of random rings into a mask of kWidth columns, each checked
// against the reference.
void scanAgainstTheReference(const int32_t kWidth)
{
    constexpr int32_t kHeight = 90;
    auto fast = std::make_unique<PolyFillContext>();
    auto slow = std::make_unique<PolyFillContext>();
    std::vector<uint32_t> fastBits(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32));
    std::vector<uint32_t> slowBits(fastBits.size());
    ASSERT_EQ(gr_PolyFillInit(fast.get(), kWidth, kHeight, fastBits.data()), KTX_SUCCESS);
    ASSERT_EQ(gr_PolyFillInit(slow.get(), kWidth, kHeight, slowBits.data()), KTX_SUCCESS);
    std::mt19937 random(2024);
    const auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int fill = 0; fill < 400; ++fill) {
        // Boxes inside, across and outside the mask, or none; the mask
        // cleared or not (fills then cancel).
        const int cx = uniform(-30, kWidth + 30), cy = uniform(-30, kHeight + 30), r = uniform(1, 60);
        const GrBox box{cx - r, cy - r, cx + r, cy + r};
        const bool withBox = uniform(0, 3) != 0;
        const int32_t clear = uniform(0, 4) != 0 ? 1 : 0;
        gr_PolyFillStart(fast.get(), withBox ? &box : nullptr, clear);
        gr_PolyFillStart(slow.get(), withBox ? &box : nullptr, clear);
        ASSERT_EQ(fastBits, slowBits);
        // Up to four rings (nested and apart, some left open), then the
        // edges as the table holds them.
        std::vector<GrPoint> all;
        for (int ring = uniform(1, 4); ring > 0; --ring) {
            const int rx = cx + uniform(-r, r), ry = cy + uniform(-r, r), rr = uniform(1, r);
            std::vector<GrPoint> points;
            for (int k = uniform(2, 30); k > 0; --k) {
                points.push_back({rx + uniform(-rr, rr), ry + uniform(-rr, rr)});
            }
            if (uniform(0, 7) == 0) {
                // A vertex out past the mask's last column, whatever the box says.
                points.insert(points.begin() + 1, GrPoint{kWidth + uniform(0, 20), ry});
            }
            if (uniform(0, 5) != 0) {
                points.push_back(points.front());
            }
            ASSERT_EQ(gr_PolyFillAddVertices(fast.get(), points.data(), static_cast<int32_t>(points.size())),
                      KTX_SUCCESS);
            gr_PolyFillAddVertices(slow.get(), points.data(), static_cast<int32_t>(points.size()));
        }
        std::vector<Edge> edges;
        for (int32_t i = 0; i < slow->edgeCount; ++i) {
            edges.push_back({slow->edgeTop[i], slow->edgeBottom[i], slow->edgeX[i], slow->edgeSlope[i]});
        }
        const KtxStatus result = gr_PolyFillProcess(fast.get());
        EXPECT_EQ(result, edges.empty() ? GR_WARN_MASK_EMPTY : KTX_SUCCESS);
        ReferenceScan(slow.get(), edges);
        ASSERT_EQ(fastBits, slowBits) << "fill " << fill;
        ASSERT_EQ(std::vector<int32_t>({fast->dirtyLeft, fast->dirtyBottom, fast->dirtyRight, fast->dirtyTop}),
                  std::vector<int32_t>({slow->dirtyLeft, slow->dirtyBottom, slow->dirtyRight, slow->dirtyTop}))
            << "fill " << fill;
        ASSERT_EQ(fast->edgeCount, 0);
        ASSERT_EQ(fast->activeCount, 0);
    }
}

TEST(SpanFill, ScanConversionSetsTheBitsOfTheRowReference)
{
    // A mask whose last word has columns to spare, and one whose rows end
    // with a whole word (the column after its last lies in no word).
    for (const int32_t width : {150, 128}) {
        SCOPED_TRACE(width);
        scanAgainstTheReference(width);
    }
}

}  // namespace
