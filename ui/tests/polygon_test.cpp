/*
 * Checks polygon filling through a bit mask, drawing of small polygons, flood filling and area
 * clearing, by comparing the pixels touched with sets built by hand. A mask fill runs in a fixed
 * order: Init ties the context to its bits, Start sets the box and clears or keeps the bits,
 * closed rings add edges, Process turns the edges into bits and resets the counters, and Draw
 * paints the set bits on a surface. Small polygons instead collect a few vertices and are drawn
 * straight to the surface.
 */
#include "ui/graphics.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A mask with its context over a width x height surface.
struct Mask {
    // Each row takes whole 32-bit words: 40 columns need (40 + 31) / 32 = 2, so 30 rows need 60.
    // The one word more is a guard behind the mask, and a changed value there reveals a write past
    // the end.
    Mask(int width, int height) : bits(static_cast<size_t>(height) * ((width + 31) / 32) + 1, 0)
    {
        bits.back() = 0xDEADBEEF;
        EXPECT_EQ(gr_PolyFillInit(ctx.get(), width, height, bits.data()), KTX_SUCCESS);
    }

    // Set bits at public (x, y).
    Pixels Set() const
    {
        Pixels out;
        for (int y = 0; y <= ctx->boxTop; ++y) {
            for (int x = 0; x <= ctx->boxRight; ++x) {
                // The mask stores its top row first while y grows upwards, hence boxTop - y.
                // Columns start at the lowest bit: x = 35 is bit 3 of the row's second word.
                const uint32_t word = bits[static_cast<size_t>(ctx->boxTop - y) * ctx->wordsPerRow + x / 32];
                if ((word >> (x % 32)) & 1) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    }

    void Ring(const std::vector<GrPoint>& points)
    {
        // The points are passed on as they are and n points give n - 1 edges, so a ring has to
        // repeat its first point at the end to be closed, as Square does.
        EXPECT_EQ(gr_PolyFillAddVertices(ctx.get(), points.data(), static_cast<int32_t>(points.size())), KTX_SUCCESS);
    }

    std::unique_ptr<PolyFillContext> ctx = std::make_unique<PolyFillContext>();
    std::vector<uint32_t> bits;
};

Pixels Block(int x0, int y0, int x1, int y1)
{
    Pixels out;
    for (int y = y0; y <= y1; ++y) {
        out.merge(RowRun(x0, x1, y));
    }
    return out;
}

std::vector<GrPoint> Square(int x0, int y0, int x1, int y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

TEST(PolyFill, SquareRingSetsItsColumnsAndRows)
{
    Mask m(40, 30);
    ASSERT_EQ(gr_PolyFillStart(m.ctx.get(), nullptr, 1), KTX_SUCCESS);
    m.Ring(Square(10, 10, 20, 20));
    ASSERT_EQ(gr_PolyFillProcess(m.ctx.get()), KTX_SUCCESS);
    // The fill leaves out the right and upper borders: corners 10 and 20 set 10 to 19, a block of
    // 10 x 10.
    EXPECT_EQ(m.Set(), Block(10, 10, 19, 19));
    EXPECT_EQ(m.ctx->edgeCount, 0) << "the counters are reset";
    EXPECT_EQ(gr_PolyFillProcess(m.ctx.get()), GR_WARN_MASK_EMPTY);
}

TEST(PolyFill, EvenOddRuleAndRepeatedFills)
{
    Mask m(40, 40);
    GrBox box{2, 2, 36, 36};
    gr_PolyFillStart(m.ctx.get(), &box, 1);
    m.Ring(Square(2, 2, 36, 36));
    m.Ring(Square(10, 10, 20, 20));
    gr_PolyFillProcess(m.ctx.get());
    // A row through both squares crosses edges at 2, 10, 20 and 36. Filling between alternate
    // crossings sets 2..9 and 20..35 and leaves the hole 10..19.
    Pixels expected = Block(2, 2, 35, 35);
    for (const auto& p : Block(10, 10, 19, 19)) {
        expected.erase(p);
    }
    EXPECT_EQ(m.Set(), expected);

    // The same ring again without clearing cancels it.
    gr_PolyFillStart(m.ctx.get(), &box, 0);
    m.Ring(Square(2, 2, 36, 36));
    m.Ring(Square(10, 10, 20, 20));
    gr_PolyFillProcess(m.ctx.get());
    EXPECT_EQ(m.Set(), Pixels{});
}

TEST(PolyFill, RingsAfterAnEmptyRowAreFilledToo)
{
    Mask m(40, 40);
    gr_PolyFillStart(m.ctx.get(), nullptr, 1);
    m.Ring(Square(2, 2, 6, 6));
    // Rows 6 to 19 have no edge, and the scan must go on past them to reach this ring.
    m.Ring(Square(20, 20, 25, 30));   // starts after rows with no edge
    gr_PolyFillProcess(m.ctx.get());
    Pixels expected = Block(2, 2, 5, 5);
    expected.merge(Block(20, 20, 24, 29));
    EXPECT_EQ(m.Set(), expected);
}

TEST(PolyFill, BoxOutsideTheMaskFillsNothing)
{
    Mask m(40, 40);
    GrBox left{-30, 5, -10, 20};
    gr_PolyFillStart(m.ctx.get(), &left, 1);
    // A box entirely left of the mask switches scanning off, so the ring below is accepted without
    // storing an edge and Draw has nothing to paint.
    EXPECT_EQ(m.ctx->scanMode, 0);
    m.Ring(Square(-30, 5, -10, 20));
    EXPECT_EQ(m.ctx->edgeCount, 0);
    Surface s(40, 40);
    EXPECT_EQ(gr_PolyFillDraw(m.ctx.get(), &s.ctx, 0xF800), GR_WARN_MASK_EMPTY);
    EXPECT_EQ(s.Painted(), Pixels{});
}

TEST(PolyFill, EdgesBeyondTheMaskStayInsideIt)
{
    Mask m(40, 20);
    GrBox wrong{5, 5, 10, 10};   // a box that does not hold the polygon
    const GrBox* boxes[2] = {nullptr, &wrong};
    for (const GrBox* box : boxes) {
        gr_PolyFillStart(m.ctx.get(), box, 1);
        // The coordinates differ by up to 4000000000, more than a signed 32-bit integer holds, so
        // edges must be clipped without overflowing. The guard word then shows whether anything
        // was written behind the mask.
        m.Ring({{-2000000000, -2000000000}, {2000000000, 3}, {5, 2000000000}, {-2000000000, -2000000000}});
        gr_PolyFillProcess(m.ctx.get());
        EXPECT_EQ(m.bits.back(), 0xDEADBEEF);
        Surface s(40, 20);
        gr_PolyFillDraw(m.ctx.get(), &s.ctx, 0xFFFF);
        // Painted as set (runs ending next to the last column include it).
        const Pixels set = m.Set(), painted = s.Painted();
        for (const auto& p : set) {
            EXPECT_EQ(painted.count(p), 1u) << p.first << "," << p.second;
        }
        for (const auto& p : painted) {
            EXPECT_TRUE(set.count(p) || p.first == 39) << p.first << "," << p.second;
        }
        EXPECT_TRUE(s.GuardIntact());
    }
}

TEST(PolyFill, TableHoldsVerticesPlusEdgesUpTo9999)
{
    // Zigzags inside the mask: n vertices give n - 1 edges.
    std::vector<GrPoint> zigzag(5000);
    for (int i = 0; i < 5000; ++i) {
        // Neighbouring points always differ in y, by 1 or by 19, so no edge is horizontal.
        zigzag[i] = {i % 2 ? 30 : 2, 2 + i % 20};
    }
    std::vector<GrPoint> longer(5001);
    for (int i = 0; i < 5001; ++i) {
        longer[i] = {i % 2 ? 30 : 2, 2 + i % 20};
    }
    Mask m(40, 40);
    gr_PolyFillStart(m.ctx.get(), nullptr, 1);
    ASSERT_EQ(gr_PolyFillAddVertices(m.ctx.get(), zigzag.data(), 5000), KTX_SUCCESS);
    EXPECT_EQ(m.ctx->edgeCount, 4999);
    // 5000 more vertices bring the sum to exactly 9999: accepted.
    EXPECT_EQ(gr_PolyFillAddVertices(m.ctx.get(), zigzag.data(), 5000), KTX_SUCCESS);

    gr_PolyFillStart(m.ctx.get(), nullptr, 1);
    ASSERT_EQ(gr_PolyFillAddVertices(m.ctx.get(), zigzag.data(), 5000), KTX_SUCCESS);
    EXPECT_EQ(gr_PolyFillAddVertices(m.ctx.get(), longer.data(), 5001), GR_ERR_TOO_MANY_EDGES);
    EXPECT_EQ(m.ctx->edgeCount, 4999);
}

TEST(PolyFill, DrawPaintsTheSetBitsInTheContextColour)
{
    Mask m(40, 30);
    gr_PolyFillStart(m.ctx.get(), nullptr, 1);
    m.Ring(Square(3, 4, 9, 8));
    gr_PolyFillProcess(m.ctx.get());
    Surface s(40, 30);
    // The fill colour is passed to Draw, which must put the context's own colour back afterwards.
    gr_SetColor(&s.ctx, 0x1111);
    ASSERT_EQ(gr_PolyFillDraw(m.ctx.get(), &s.ctx, 0xF800), KTX_SUCCESS);
    EXPECT_EQ(s.Painted(), Block(3, 4, 8, 7));
    EXPECT_EQ(s.At(3, 4), 0xF800);
    EXPECT_EQ(s.ctx.color, 0x1111);

    // A run clipped at the mask's right edge reaches the surface's last column.
    gr_PolyFillStart(m.ctx.get(), nullptr, 1);
    // The mask ends at column 39, so the right edge is clipped there and, being left out of the
    // fill, sets bits up to 38. Draw extends a run ending next to the last column by one pixel,
    // hence 39 in the painted block.
    m.Ring(Square(30, 10, 60, 12));
    gr_PolyFillProcess(m.ctx.get());
    EXPECT_EQ(m.Set(), Block(30, 10, 38, 11));
    s.Fill(0);
    gr_PolyFillDraw(m.ctx.get(), &s.ctx, 0xF800);
    EXPECT_EQ(s.Painted(), Block(30, 10, 39, 11));
}

TEST(SmallPolygon, TriangleApexRowIsAnEmptyPair)
{
    Surface s(20, 20);
    GrPolygon triangle{};
    gr_PolygonReset(&triangle);
    for (GrPoint p : {GrPoint{10, 15}, GrPoint{15, 5}, GrPoint{5, 5}}) {
        ASSERT_EQ(gr_PolygonAddVertex(&triangle, p), KTX_SUCCESS);
    }
    EXPECT_EQ(triangle.minX, 5);
    EXPECT_EQ(triangle.maxY, 15);
    ASSERT_EQ(gr_PolygonDraw(&s.ctx, &triangle), KTX_SUCCESS);
    const Pixels painted = s.Painted();
    EXPECT_EQ(painted.count({10, 15}), 1u) << "the apex as a pair (10, 10): its start pixel";
    // One row above the base the sides cross at 5.5 and 14.5, so the pixels between them are 6 to
    // 14.
    EXPECT_EQ(RowRun(6, 14, 6), [&] {
        Pixels row;
        for (const auto& p : painted) {
            if (p.second == 6) {
                row.insert(p);
            }
        }
        return row;
    }());
    // A side vertex counts once: a concave quadrilateral.
    Surface q(20, 20);
    GrPolygon quad{};
    // On row 8 the notch (10, 8) and the tip (16, 8) each join two edges. Counted once, they pair
    // up as 10 to 16 and fill x = 12; counted twice, each would pair with itself and leave the
    // span between them empty.
    for (GrPoint p : {GrPoint{2, 2}, GrPoint{10, 8}, GrPoint{2, 14}, GrPoint{16, 8}}) {
        gr_PolygonAddVertex(&quad, p);
    }
    EXPECT_EQ(gr_PolygonDraw(&q.ctx, &quad), KTX_SUCCESS);
    EXPECT_EQ(q.At(2, 2), 0xFFFF) << "lower apex";
    EXPECT_EQ(q.At(2, 14), 0xFFFF) << "upper apex";
    EXPECT_EQ(q.At(12, 8), 0xFFFF);
    EXPECT_EQ(q.At(8, 8), 0) << "the notch stays empty";
}

// Two edges reaching one x on a row that is not their shared vertex's are
// two crossings: such thin corners fill instead of failing with 1055.
TEST(SmallPolygon, EdgesMeetingOneXAwayFromTheirVertex)
{
    // The second triangle is the first one turned half around (117, 117), and the third is the
    // first starting from another vertex, so neither direction nor vertex order may matter.
    const GrPoint triangles[][3] = {{{117, 117}, {135, 124}, {162, 116}},
                                    {{117, 117}, {99, 110}, {72, 118}},
                                    {{162, 116}, {117, 117}, {135, 124}}};
    for (const auto& t : triangles) {
        Surface s(240, 240);
        GrPolygon triangle{};
        for (GrPoint p : t) {
            ASSERT_EQ(gr_PolygonAddVertex(&triangle, p), KTX_SUCCESS);
        }
        ASSERT_EQ(gr_PolygonDraw(&s.ctx, &triangle), KTX_SUCCESS) << t[1].x;
        // The mean of the corners lies inside any triangle; for the first it is (138, 119).
        const int32_t cx = (t[0].x + t[1].x + t[2].x) / 3, cy = (t[0].y + t[1].y + t[2].y) / 3;
        EXPECT_EQ(s.At(cx, cy), 0xFFFF) << "inside";
    }
}

TEST(SmallPolygon, LimitsAndBorder)
{
    GrPolygon p{};
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(gr_PolygonAddVertex(&p, {i, i % 3}), KTX_SUCCESS);
    }
    EXPECT_EQ(gr_PolygonAddVertex(&p, {0, 0}), GR_ERR_TOO_MANY_EDGES);
    GrPointSet set{};
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(gr_PointsSetAddPoint(&set, i, 0), KTX_SUCCESS);
    }
    EXPECT_EQ(gr_PointsSetAddPoint(&set, 0, 0), GR_ERR_POINT_SET_FULL);

    GrPolygon square{};
    for (GrPoint v : {GrPoint{1, 1}, GrPoint{4, 1}, GrPoint{4, 4}, GrPoint{1, 4}}) {
        gr_PolygonAddVertex(&square, v);
    }
    GrPolygon moved{};
    // Moves the stored limits along with the vertices: 4 + 2 = 6 in x and 4 + 3 = 7 in y.
    gr_PolygonTranslate(&square, &moved, 2, 3);
    EXPECT_EQ(moved.vertices[2].x, 6);
    EXPECT_EQ(moved.maxY, 7);
    Surface s(10, 10);
    // XOR exposes double painting, since a pixel painted twice returns to 0. The 4 x 4 outline has
    // 16 - 4 = 12 pixels, and a corner drawn by both its sides would be missing from them.
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    ASSERT_EQ(gr_PolygonDrawBorder(&s.ctx, &square), KTX_SUCCESS);
    EXPECT_EQ(s.Painted().size(), 12u);
    for (const auto& px : s.Painted()) {
        EXPECT_EQ(s.At(px.first, px.second), 0xFFFF) << "each border pixel once";
    }
}

TEST(SeedFill, FloodsUpToTheFillColour)
{
    Surface s(12, 10);
    gr_SetColor(&s.ctx, 0xF800);
    gr_DrawBorder(&s.ctx, 1, 1, 8, 6);     // closed outline in the fill colour
    // The fill must go round this pixel to reach the rest of row 3 behind it.
    s.Set(4, 3, 0xF800);                    // an island inside
    ASSERT_EQ(gr_FillSeed(&s.ctx, 3, 3), KTX_SUCCESS);
    Pixels expected = Block(1, 1, 8, 6);
    EXPECT_EQ(s.Painted(), expected);
    for (const auto& p : expected) {
        EXPECT_EQ(s.At(p.first, p.second), 0xF800);
    }
    // A seed already of the fill colour changes nothing.
    Surface t(12, 10, 0xF800);
    EXPECT_EQ(gr_FillSeed(&t.ctx, 3, 3), KTX_SUCCESS);
    // Outside the clip box.
    gr_SetClipArea(&s.ctx, 0, 0, 2, 2);
    EXPECT_EQ(gr_FillSeed(&s.ctx, 5, 5), GR_WARN_CLIPPED);
}

TEST(SeedFill, SafeVariantKeepsAwayFromTheStopColour)
{
    Surface s(10, 10);
    gr_SetColor(&s.ctx, 0x07E0);
    s.Set(5, 6, 0x00FF);
    // The seed is a diagonal neighbour of the 0x00FF pixel, so the call paints nothing yet answers
    // success. The later seed at (1, 1) is far enough away and floods the surface: 99 filled
    // pixels and the marked one make 100.
    EXPECT_EQ(gr_SafeFillSeed(&s.ctx, 4, 5), KTX_SUCCESS);
    EXPECT_EQ(s.Painted(), (Pixels{{5, 6}}));
    EXPECT_EQ(gr_FillSeed(&s.ctx, 5, 6), KTX_SUCCESS) << "a 0x00FF seed fills nothing";
    EXPECT_EQ(gr_SafeFillSeed(&s.ctx, 1, 1), KTX_SUCCESS);
    EXPECT_EQ(s.Painted().size(), 100u);
}

TEST(SeedFill, FullStackStopsWithAWarning)
{
    // A comb of one-pixel teeth pushes a run per tooth.
    Surface s(2100, 3);
    gr_SetColor(&s.ctx, 0xFFFF);
    // Every second pixel of the outer rows is blocked. The middle row fills as one run, but 1050
    // separate gaps open on each side of it, more than the stack of pending runs can take.
    for (int x = 0; x < 2100; x += 2) {
        s.Set(x, 0, 0xFFFF);
        s.Set(x, 2, 0xFFFF);
    }
    EXPECT_EQ(gr_FillSeed(&s.ctx, 5, 1), GR_WARN_SEED_STACK);
}

TEST(SeedFill, OtherRasterModesEnd)
{
    Surface s(30, 30);
    gr_SetColor(&s.ctx, 0x0F0F);
    // With XOR the written value depends on what was there, so the fill cannot count on finding
    // its own colour afterwards. The test asks only that it returns without a fatal status.
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    const KtxStatus result = gr_FillSeed(&s.ctx, 10, 10);
    EXPECT_FALSE(ktx_IsFatal(result));
}

TEST(ClearArea, ClearsInsideTheClipBoxAndRestoresTheState)
{
    Surface s(10, 10, 0x1234);
    gr_SetColor(&s.ctx, 0x5555);
    // In OR mode painting could not remove bits of 0x1234, so clearing has to change the raster
    // mode for its own use and then restore it with the colour. The request covers x = 3 to 7, of
    // which the clip box leaves 3 and 4.
    gr_SetGMode(&s.ctx, GR_MODE_OR);
    gr_SetClipArea(&s.ctx, 0, 0, 5, 10);
    EXPECT_EQ(gr_ClearArea(&s.ctx, 3, 3, 5, 2), KTX_SUCCESS);
    EXPECT_EQ(s.Painted(0x1234), Block(3, 3, 4, 4));
    EXPECT_EQ(s.ctx.color, 0x5555);
    EXPECT_EQ(s.ctx.rasterMode, GR_MODE_OR);
    EXPECT_EQ(gr_ClearArea(&s.ctx, 7, 7, 2, 2), GR_WARN_CLIPPED);
}

} // namespace
