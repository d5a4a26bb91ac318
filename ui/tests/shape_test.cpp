/*
 * Draws arcs, circles, rectangles, borders and arrows on small in-memory surfaces and compares the
 * painted pixels, and often the returned status, with expected ones. Each test makes its own
 * Surface, sets up the pen, clip box, raster mode or pattern in its ctx, and passes that ctx to
 * the drawing call. y grows upwards while Picture() lists the top row first, so y = 0 is the last
 * line of an expected picture. The pixel ratio and PatternInfo live outside the surfaces, so a
 * test that changes one of them puts it back before it ends.
 */
#include "ui/graphics.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979;

// Painted pixels per row, as (first x, count).
std::map<int, std::pair<int, int>> Spans(const Surface& s)
{
    std::map<int, std::pair<int, int>> out;
    for (const auto& p : s.Painted()) {
        // try_emplace leaves an existing row's entry alone, so the minimum and the count build up
        // over the row's pixels in whatever order they come. The count is of painted pixels, not
        // of the distance from first to last, so a hole in a row makes it smaller.
        auto [it, fresh] = out.try_emplace(p.second, p.first, 0);
        it->second.first = std::min(it->second.first, p.first);
        ++it->second.second;
    }
    return out;
}

TEST(Arc, QuarterFromZeroToHalfPiEndsAtTheTop)
{
    Surface s(40, 40);
    gr_SetAbsPenPos(&s.ctx, 20, 20);
    ASSERT_EQ(gr_DrawArc(&s.ctx, 0, 0, 0.0, kPi / 2, 10), KTX_SUCCESS);
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    // The pen is moved to the arc's end: centre (20, 20) plus radius 10 straight up gives (20,
    // 30).
    EXPECT_EQ(pen[0], 20);
    EXPECT_EQ(pen[1], 30);
    const Pixels painted = s.Painted();
    EXPECT_EQ(painted.count({30, 20}), 1u);
    EXPECT_EQ(painted.count({20, 30}), 1u);
    for (const auto& p : painted) {
        const double r = std::hypot(p.first - 20, p.second - 20);
        EXPECT_NEAR(r, 10.0, 0.8) << p.first << "," << p.second;
        EXPECT_GE(p.first, 20);
        EXPECT_GE(p.second, 20);
    }
    // A full turn rounds to a single point.
    Surface one(40, 40);
    // Start and end of the full turn both round to (30, 20), so that one pixel is all that is
    // painted.
    gr_SetAbsPenPos(&one.ctx, 20, 20);
    gr_DrawArc(&one.ctx, 0, 0, 0.0, 2 * kPi, 10);
    EXPECT_EQ(one.Painted(), (Pixels{{30, 20}}));
    EXPECT_EQ(gr_DrawArc(&one.ctx, 0, 0, 0.0, 1.0, 0), KTX_SUCCESS);
}

TEST(Circle, RadiusOneIsTheFourAxisNeighbours)
{
    Surface s(9, 9);
    // The centre is given relative to the pen: pen (2, 2) plus offset (2, 2) puts it at (4, 4).
    gr_SetAbsPenPos(&s.ctx, 2, 2);
    ASSERT_EQ(gr_DrawCircle(&s.ctx, 2, 2, 1), KTX_SUCCESS);
    EXPECT_EQ(s.Painted(), (Pixels{{4, 5}, {4, 3}, {3, 4}, {5, 4}}));
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 2) << "the pen stays";
}

TEST(Circle, IsSymmetricAndPaintsEachPointOnce)
{
    Surface s(31, 31);
    // Under XOR a pixel painted twice goes back to its old value and drops out of Painted(), so
    // the checks below also catch double painting.
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    gr_SetAbsPenPos(&s.ctx, 15, 15);
    gr_DrawCircle(&s.ctx, 0, 0, 12);
    const Pixels painted = s.Painted();
    for (const auto& p : painted) {
        EXPECT_EQ(s.At(p.first, p.second), 0xFFFF);
        EXPECT_NEAR(std::hypot(p.first - 15, p.second - 15), 12.0, 0.6);
        // Column 15 is the axis, so x mirrors to 30 - x. This mirror and the swap of x and y in
        // the next check together give all eight octants; the swap works only because the centre
        // has equal coordinates.
        EXPECT_EQ(painted.count({30 - p.first, p.second}), 1u);
        EXPECT_EQ(painted.count({p.second, p.first}), 1u);
    }
    // Four points lie on the axes and each of the eight octants adds 8, at offsets 1 to 8: 4 + 8 *
    // 8 = 68.
    EXPECT_EQ(painted.size(), 68u);
}

TEST(Circle, PartlyOutsideTheClipBoxWarnsAndPaintsTheInside)
{
    Surface s(20, 20);
    // The box holds columns 0 to 9, so the centre at column 10 is itself outside and only the left
    // part of the circle can be painted.
    gr_SetClipArea(&s.ctx, 0, 0, 10, 20);
    gr_SetAbsPenPos(&s.ctx, 10, 10);
    EXPECT_EQ(gr_DrawCircle(&s.ctx, 0, 0, 5), GR_WARN_CLIPPED);
    EXPECT_FALSE(s.Painted().empty());
    for (const auto& p : s.Painted()) {
        EXPECT_LE(p.first, 9);
    }
    // A huge circle around the box is not walked.
    EXPECT_EQ(gr_DrawCircle(&s.ctx, 0, 0, 2000000000), GR_WARN_CLIPPED);
}

TEST(Circle, PixelRatioSquashesTheVerticalOffsets)
{
    gr_SetPixelRatio(1, 2);     // the first factor smaller: type 1, ratio 1
    Surface s(21, 21);
    gr_SetAbsPenPos(&s.ctx, 10, 10);
    gr_DrawCircle(&s.ctx, 0, 0, 8);
    // The ratio is set without a context and would otherwise stay in force for every later
    // drawing, so it goes back to 1:1 as soon as the circle is painted.
    gr_SetPixelRatio(1, 1);
    int top = 0, right = 0;
    for (const auto& p : s.Painted()) {
        top = std::max(top, p.second - 10);
        right = std::max(right, p.first - 10);
    }
    EXPECT_EQ(right, 8);
    // The horizontal radius stays 8 while the vertical offset is halved, 8 to 4.
    EXPECT_EQ(top, 4);
}

TEST(Rectangle, FilledBoxesAndTheirResults)
{
    Surface s(10, 10);
    ASSERT_EQ(gr_DrawRectangle(&s.ctx, 0, 0, 3, 2), KTX_SUCCESS);
    Pixels six = RowRun(0, 2, 0);
    six.merge(RowRun(0, 2, 1));
    EXPECT_EQ(s.Painted(), six);

    s.Fill(0);
    gr_SetClipArea(&s.ctx, 2, 2, 4, 4);
    // A solid rectangle that is merely cut still succeeds, here with the 4 x 4 pixels of the clip
    // box, and warns only when nothing of it is left. The pattern version below warns as soon as
    // any part is cut.
    EXPECT_EQ(gr_DrawRectangle(&s.ctx, 0, 0, 10, 10), KTX_SUCCESS);
    EXPECT_EQ(s.Painted().size(), 16u);
    EXPECT_EQ(gr_DrawRectangle(&s.ctx, 7, 7, 2, 2), GR_WARN_CLIPPED);
    EXPECT_EQ(gr_DrawRectWithPttrn(&s.ctx, 0, 0, 10, 10), GR_WARN_CLIPPED);
    EXPECT_EQ(gr_DrawRectWithPttrn(&s.ctx, 3, 3, 2, 2), KTX_SUCCESS);
}

TEST(Rectangle, PatternFillUsesBitZeroAsTheLeftmostPixel)
{
    static const uint8_t rows[2] = {0x01, 0x06};   // row 0: column 0; row 1: columns 1 and 2
    gr_InitPattern(rows, 5, 8, 2, 2);
    Surface s(8, 4);
    gr_SetPatternType(&s.ctx, 5);
    gr_SetPatternStatus(&s.ctx, 1);
    gr_DrawRectWithPttrn(&s.ctx, 0, 0, 8, 4);
    EXPECT_EQ(s.Picture(),
              "#.......\n"
              ".##.....\n"
              "#.......\n"
              ".##.....\n");
    // A 5-wide pattern sits right-aligned in its byte: bits 3 .. 7.
    static const uint8_t narrow[1] = {0x28};   // bits 3 and 5: columns 0 and 2
    gr_InitPattern(narrow, 5, 5, 1, 1);
    gr_SetPatternType(&s.ctx, 5);
    s.Fill(0);
    gr_DrawRectWithPttrn(&s.ctx, 0, 0, 8, 1);
    // Column c of the 5-wide pattern is bit 3 + c, so 0x28 paints columns 0 and 2, and the repeat
    // after 5 columns paints 5 and 7.
    EXPECT_EQ(s.Picture(), "........\n........\n........\n#.#..#.#\n");
    PatternInfo[5] = {};
}

TEST(Border, PaintsEveryOutlinePixelOnce)
{
    Surface one(5, 5);
    ASSERT_EQ(gr_DrawBorder(&one.ctx, 2, 2, 1, 1), KTX_SUCCESS);
    EXPECT_EQ(one.Painted(), (Pixels{{2, 2}}));

    Surface s(7, 7);
    // With XOR, a corner painted by two sides would cancel out and be missing from the set below.
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    gr_DrawBorder(&s.ctx, 1, 1, 3, 3);
    EXPECT_EQ(s.Painted(), (Pixels{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    for (const auto& p : s.Painted()) {
        EXPECT_EQ(s.At(p.first, p.second), 0xFFFF);
    }
}

TEST(RoundRectangle, CornersInsetTheFirstRows)
{
    Surface s(12, 12);
    const int all = GR_CORNER_LOWER_LEFT | GR_CORNER_LOWER_RIGHT | GR_CORNER_UPPER_LEFT | GR_CORNER_UPPER_RIGHT;
    ASSERT_EQ(gr_DrawRoundRectWithPttrn(&s.ctx, 1, 1, 10, 10, all), KTX_SUCCESS);
    const auto spans = Spans(s);
    // Entry 0 is the top row, y = 10. The corner insets are 4, 2, 1 and 1: the top row starts at 1
    // + 4 = 5 and keeps 10 - 2 * 4 = 2 pixels, the next starts at 3 and keeps 6.
    const std::pair<int, int> expected[10] = {{5, 2}, {3, 6}, {2, 8}, {2, 8}, {1, 10},
                                             {1, 10}, {2, 8}, {2, 8}, {3, 6}, {5, 2}};
    for (int y = 1; y <= 10; ++y) {
        EXPECT_EQ(spans.at(y), expected[10 - y]) << "y " << y;
    }
    // Only the upper-left corner rounded.
    s.Fill(0);
    gr_DrawRoundRectWithPttrn(&s.ctx, 1, 1, 10, 10, GR_CORNER_UPPER_LEFT);
    // With one corner rounded the inset of 4 is taken off one side only, which leaves 10 - 4 = 6
    // pixels.
    EXPECT_EQ(Spans(s).at(10), (std::pair<int, int>{5, 6}));
    EXPECT_EQ(Spans(s).at(1), (std::pair<int, int>{1, 10}));
    // Cut by the clip box.
    gr_SetClipArea(&s.ctx, 0, 0, 6, 12);
    EXPECT_EQ(gr_DrawRoundRectWithPttrn(&s.ctx, 1, 1, 10, 10, all), GR_WARN_CLIPPED);
}

TEST(RoundRectangle, PatternIsAnchoredAtTheSpanStart)
{
    static const uint8_t rows[2] = {0x01, 0x00};   // one dot at bit 0 of row 0
    gr_InitPattern(rows, 6, 4, 2, 2);
    Surface s(14, 8);
    gr_SetPatternType(&s.ctx, 6);
    gr_SetPatternStatus(&s.ctx, 1);
    // The columns of the pattern restart at each span's first pixel, so the dots shift with the
    // corner's inset. The top row's span starts at 1 + 4 = 5 and has dots at 5 and 9; row 1 of the
    // pattern is empty, so every second row stays blank.
    gr_DrawRoundRectWithPttrn(&s.ctx, 1, 1, 12, 6, GR_CORNER_UPPER_LEFT);
    EXPECT_EQ(s.Picture(),
              "..............\n"
              ".....#...#....\n"     // top row: span from x = 5, dots every 4
              "..............\n"
              "..#...#...#...\n"     // third row: inset 1, span from x = 2
              "..............\n"
              ".#...#...#....\n"
              "..............\n"
              "..............\n");
    PatternInfo[6] = {};
}

TEST(RoundBorder, DrawsSidesAndFourPixelsPerRoundedCorner)
{
    Surface s(12, 10);
    // The rounded corners use the same insets as the filled shape, 4, 2, 1 and 1. At the upper
    // left that gives two pixels side by side, columns 3 and 4, then two stacked in column 2. The
    // other two corners stay square.
    ASSERT_EQ(gr_DrawRoundBorder(&s.ctx, 1, 1, 10, 8, GR_CORNER_UPPER_LEFT | GR_CORNER_LOWER_RIGHT), KTX_SUCCESS);
    EXPECT_EQ(s.Picture(),
              "............\n"
              ".....######.\n"
              "...##.....#.\n"
              "..#.......#.\n"
              "..#.......#.\n"
              ".#.......#..\n"
              ".#.......#..\n"
              ".#.....##...\n"
              ".######.....\n"
              "............\n");
}

TEST(Arrow, RefusesBadSizes)
{
    Surface s(30, 30);
    struct Case {
        GrArrow arrow;
        KtxStatus result;
    };
    // The head may be as long as the shaft's pixels, both ends counted. From the pen at 10 to a
    // tip at 13 there are 4 pixels, too few for a head of 5; a tip at 14 gives 5 and is accepted.
    const Case cases[] = {
        {{20, 10, 4, 4, 3, {}}, GR_ERR_ARROW_KIND},    {{20, 10, 4, 1, 0, {}}, GR_ERR_ARROW_WIDTH},
        {{20, 10, 1, 4, 0, {}}, GR_ERR_ARROW_LENGTH},  {{13, 10, 5, 4, 0, {}}, GR_ERR_ARROW_LENGTH},
        {{14, 10, 5, 4, 0, {}}, KTX_SUCCESS},
    };
    for (const Case& c : cases) {
        s.Fill(0);
        gr_SetAbsPenPos(&s.ctx, 10, 10);
        // A copy is passed because drawing rewrites fields of the arrow, and the cases are const.
        GrArrow arrow = c.arrow;
        EXPECT_EQ(gr_DrawArrow(&s.ctx, &arrow), c.result) << arrow.tipX << " kind " << int(arrow.kind);
        if (c.result != KTX_SUCCESS) {
            EXPECT_EQ(s.Painted(), Pixels{});
        }
    }
}

TEST(Arrow, OpenAndFilledHeads)
{
    Surface open(16, 9);
    gr_SetAbsPenPos(&open.ctx, 1, 4);
    // Length 4 and width 6 put the head in columns 10 to 13: the tip at 13, then one row further
    // out on each side per column back, up to 3 rows at column 10.
    GrArrow arrow{13, 4, 4, 6, GR_ARROW_OPEN, {}};
    ASSERT_EQ(gr_DrawArrow(&open.ctx, &arrow), KTX_SUCCESS);
    EXPECT_EQ(arrow.tipY, 4) << "rewritten to a buffer row";
    EXPECT_EQ(open.Picture(),
              "................\n"
              "..........#.....\n"
              "...........#....\n"
              "............#...\n"
              ".#############..\n"
              "............#...\n"
              "...........#....\n"
              "..........#.....\n"
              "................\n");

    Surface filled(16, 9);
    gr_SetAbsPenPos(&filled.ctx, 1, 4);
    // The same head with its inside painted: each column is filled between the two barbs, so
    // column 10 spans 7 rows.
    GrArrow head{13, 4, 4, 6, GR_ARROW_SHAFT_FILLED, {}};
    ASSERT_EQ(gr_DrawArrow(&filled.ctx, &head), KTX_SUCCESS);
    EXPECT_EQ(filled.Picture(),
              "................\n"
              "..........#.....\n"
              "..........##....\n"
              "..........###...\n"
              ".#############..\n"
              "..........###...\n"
              "..........##....\n"
              "..........#.....\n"
              "................\n");
}

} // namespace

namespace {

TEST(Sizes, HugeSizesAreBoundedByTheSurface)
{
    Surface s(16, 12);
    gr_SetDrawingTool(&s.ctx, GR_TOOL_BRUSH);
    gr_SetPixelSize(&s.ctx, 1000000000);
    EXPECT_EQ(gr_SetPixel(&s.ctx, 3, 3), KTX_SUCCESS);
    EXPECT_EQ(s.Painted().size(), 16u * 12u);
    s.Fill(0);
    gr_SetAbsPenPos(&s.ctx, 3, 3);
    gr_DrawAbsLine(&s.ctx, 9, 7);
    EXPECT_EQ(s.Painted().size(), 16u * 12u);
    // Back to the pen, so that the huge brush plays no part in the shapes below.
    gr_SetDrawingTool(&s.ctx, GR_TOOL_PEN);
    s.Fill(0);
    EXPECT_EQ(gr_DrawRoundRectWithPttrn(&s.ctx, -1000000000, -1000000000, 2000000000, 2000000000, 15),
              GR_WARN_CLIPPED);
    EXPECT_EQ(s.Painted().size(), 16u * 12u);
    // INT32_MIN + INT32_MAX is -1, so this box ends left of and below the surface and counts as
    // clipped away. The next one has a negative size, which is nothing to draw and no warning.
    EXPECT_EQ(gr_DrawRectangle(&s.ctx, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), GR_WARN_CLIPPED);
    EXPECT_EQ(gr_DrawRectangle(&s.ctx, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN), KTX_SUCCESS);
    EXPECT_FALSE(ktx_IsFatal(gr_DrawBorder(&s.ctx, -5, -5, 1000000000, 1000000000)));
    // Asked last, so that it covers every drawing above.
    EXPECT_TRUE(s.GuardIntact());
}

} // namespace
