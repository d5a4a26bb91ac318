/*
 * Draws lines and spans on small in-memory surfaces and compares the painted pixels with expected
 * sets, a picture or a second drawing. A test sets up the context of a Surface (clip box, raster
 * mode, tool or pattern), places the pen where the call needs it, draws, and reads the surface
 * back. Which end pixel is left out differs between the kinds of line, so each kind has its own
 * expectations. Context settings last from one drawing to the next, and pattern slots in the
 * global PatternInfo outlast the surface.
 */
#include "ui/graphics.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr uint16_t kInk = 0xFFFF;

// Clears the surface first, so the returned set belongs to this line alone. Clip box, mode and
// tool stay as the caller set them.
Pixels Line(Surface& s, int x0, int y0, int x1, int y1, KtxStatus expected = KTX_SUCCESS)
{
    s.Fill(0);
    gr_SetAbsPenPos(&s.ctx, x0, y0);
    EXPECT_EQ(gr_DrawAbsLine(&s.ctx, x1, y1), expected) << x0 << "," << y0 << " to " << x1 << "," << y1;
    return s.Painted();
}

TEST(SolidLine, LeavesItsEndPixelUnpainted)
{
    Surface s(32, 16);
    // The end pixel is the one missing, so direction matters: 0 to 10 paints columns 0 to 9, and
    // 10 to 0 paints columns 10 to 1.
    EXPECT_EQ(Line(s, 0, 0, 10, 0), RowRun(0, 9, 0));
    EXPECT_EQ(Line(s, 10, 0, 0, 0), RowRun(1, 10, 0));
    EXPECT_EQ(Line(s, 3, 2, 3, 6), (Pixels{{3, 2}, {3, 3}, {3, 4}, {3, 5}}));
    EXPECT_EQ(Line(s, 0, 0, 3, 3), (Pixels{{0, 0}, {1, 1}, {2, 2}}));
    // y is x / 3 rounded: 0.67 at x = 2 gives 1 and 1.67 at x = 5 gives 2. The end (6, 2) is left
    // out.
    EXPECT_EQ(Line(s, 0, 0, 6, 2), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}));
    // Short lines paint only their start.
    EXPECT_EQ(Line(s, 4, 4, 5, 5), (Pixels{{4, 4}}));
    EXPECT_EQ(Line(s, 4, 4, 4, 4), (Pixels{{4, 4}}));
}

TEST(SolidLine, PolylineSegmentsMeetWithoutOverlapSoXorTwiceRestores)
{
    Surface s(40, 30, 0x1234);
    const auto before = s.Words();
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    gr_SetColor(&s.ctx, kInk);
    const int points[][2] = {{2, 2}, {30, 5}, {25, 27}, {3, 20}, {2, 2}};
    for (int pass = 0; pass < 2; ++pass) {
        // The pen is placed once per pass; each line then starts where the one before ended, at
        // the pixel that one left unpainted.
        gr_SetAbsPenPos(&s.ctx, points[0][0], points[0][1]);
        for (int i = 1; i < 5; ++i) {
            gr_DrawAbsLine(&s.ctx, points[i][0], points[i][1]);
        }
        if (pass == 0) {
            // Each pixel is painted once: the first pass changed every pixel it touched to 0x1234 ^ 0xFFFF.
            for (const auto& p : s.Painted(0x1234)) {
                EXPECT_EQ(s.At(p.first, p.second), 0x1234 ^ kInk);
            }
        }
    }
    // XOR with 0xFFFF takes 0x1234 to 0xEDCB, and the second pass takes it back.
    EXPECT_EQ(s.Words(), before);
}

TEST(SolidLine, ClippedLinesPaintTheirPixelsInsideTheBox)
{
    struct Case {
        int x0, y0, x1, y1;
        bool exact;     // crossings fall on whole pixels
    };
    const Case cases[] = {
        {5, 12, 100, 12, true},   // inside to far outside: up to and including the edge pixel
        {-40, 12, 15, 12, true},  // outside to inside: from the edge up to the pixel before the end
        {12, -30, 12, 15, true},  {12, 15, 12, 60, true}, {-10, -10, 40, 40, true}, {30, 0, 0, 30, true},
        {2, 25, 30, 1, false},    {25, 3, -5, 30, false}, {25, 12, 11, 13, false}, {-5, 5, 50, 25, false},
    };
    const auto inBox = [](const std::pair<int, int>& p) {
        return p.first >= 10 && p.first <= 19 && p.second >= 10 && p.second <= 19;
    };
    for (const Case& c : cases) {
        // The expected pixels come from the same line drawn without a clip box and then cut down
        // to columns and rows 10 to 19. The line from (5, 12) to (100, 12), for example, leaves
        // columns 10 to 19 of row 12.
        Surface full(40, 40);
        Pixels expected;
        for (const auto& p : Line(full, c.x0, c.y0, c.x1, c.y1)) {
            if (inBox(p)) {
                expected.insert(p);
            }
        }
        Surface clipped(40, 40);
        gr_SetClipArea(&clipped.ctx, 10, 10, 10, 10);
        const Pixels got = Line(clipped, c.x0, c.y0, c.x1, c.y1);
        if (c.exact) {
            EXPECT_EQ(got, expected) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
            continue;
        }
        // Sloped crossings are truncated: the same number of pixels, each
        // inside the box and at most one pixel off the unclipped line.
        EXPECT_NEAR(double(got.size()), double(expected.size()), 1.0) << c.x0 << "," << c.y0;
        for (const auto& p : got) {
            EXPECT_TRUE(inBox(p)) << p.first << "," << p.second;
            bool near = false;
            for (const auto& q : expected) {
                near |= std::abs(p.first - q.first) <= 1 && std::abs(p.second - q.second) <= 1;
            }
            EXPECT_TRUE(near) << p.first << "," << p.second << " for " << c.x0 << "," << c.y0;
        }
    }
    // A line wholly left of the box paints nothing and still moves the pen.
    Surface s(40, 40);
    gr_SetClipArea(&s.ctx, 10, 10, 10, 10);
    // Both ends lie left of column 10, so the result is a warning. The pen still goes to (5, 15),
    // from where the next segment of a polyline would start.
    EXPECT_EQ(Line(s, 0, 12, 5, 15, GR_WARN_CLIPPED), Pixels{});
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 5);
    EXPECT_EQ(pen[1], 15);
}

TEST(SolidLine, EdgePixelRulesOfClipping)
{
    Surface s(40, 40);
    gr_SetClipArea(&s.ctx, 10, 10, 10, 10);
    // The excluded end is the real one, not the clipped one: at 100 it is far outside and column
    // 19 is painted; at 15 it is inside and painting stops at 14.
    EXPECT_EQ(Line(s, 12, 12, 100, 12), RowRun(12, 19, 12));
    EXPECT_EQ(Line(s, -100, 12, 15, 12), RowRun(10, 14, 12));
    // Only the excluded end lies inside: nothing is drawn.
    EXPECT_EQ(Line(s, 0, 12, 10, 12, GR_WARN_CLIPPED), Pixels{});
}

TEST(SolidLine, UnclippedLinesStayInsideTheSurface)
{
    Surface s(16, 8);
    // The ends lie far beyond the edges of a 16 by 8 surface. Which pixels are painted does not
    // matter here; the guard around them must stay unchanged.
    gr_SetAbsPenPos(&s.ctx, -1000000, 3);
    gr_ClipAndDrawAbsLine(&s.ctx, 2000000, 5, 0);
    gr_SmartDrawLine(&s.ctx, 0, -5000, -5000, 9000, 7000);
    gr_SmartDrawLine(&s.ctx, 0, 3, 7, 9000, 2);
    gf_HorLine(&s.ctx, 10, 2, 1000);
    gf_VertLine(&s.ctx, 3, -100, 1000);
    gf_HorLine(&s.ctx, 5, 99, 4);
    gf_PutPixel(&s.ctx, 16, 0);
    gf_DrawRectangle(&s.ctx, -50, -50, 200, 200);
    EXPECT_TRUE(s.GuardIntact());
}

TEST(Spans, RunEitherWayAndLeaveTheFarEnd)
{
    Surface s(20, 10);
    // A negative length runs left or up from the start, which is painted too: 10 with -3 gives
    // columns 10, 9 and 8. A length of 0 paints nothing, unlike a solid line of no length.
    gf_HorLine(&s.ctx, 10, 9, -3);
    EXPECT_EQ(s.Painted(), RowRun(8, 10, 0));
    s.Fill(0);
    gf_HorLine(&s.ctx, 3, 9, 4);
    EXPECT_EQ(s.Painted(), RowRun(3, 6, 0));
    s.Fill(0);
    gf_VertLine(&s.ctx, 2, 5, -2);
    EXPECT_EQ(s.Painted(), (Pixels{{2, 4}, {2, 5}}));
    s.Fill(0);
    gf_HorLine(&s.ctx, 3, 9, 0);
    EXPECT_EQ(s.Painted(), Pixels{});
}

TEST(Spans, RasterModesOnWholeWords)
{
    // Odd and even starts and ends, every mode.
    for (uint8_t mode : {GR_MODE_REPLACE, GR_MODE_AND, GR_MODE_OR, GR_MODE_XOR}) {
        for (int start = 0; start < 3; ++start) {
            for (int len = 1; len < 8; ++len) {
                Surface s(12, 1, 0x0F0F);
                gr_SetGMode(&s.ctx, mode);
                // The two values tell the modes apart: replace gives 0x3C3C, AND 0x0C0C, OR 0x3F3F
                // and XOR 0x3333, and none of these equals the background 0x0F0F.
                gr_SetColor(&s.ctx, 0x3C3C);
                gf_HorLine(&s.ctx, start, 0, len);
                for (int x = 0; x < 12; ++x) {
                    uint16_t expected = 0x0F0F;
                    if (x >= start && x < start + len) {
                        expected = mode == GR_MODE_REPLACE ? 0x3C3C
                                   : mode == GR_MODE_AND   ? (0x0F0F & 0x3C3C)
                                   : mode == GR_MODE_OR    ? (0x0F0F | 0x3C3C)
                                                           : (0x0F0F ^ 0x3C3C);
                    }
                    EXPECT_EQ(s.At(x, 0), expected) << int(mode) << " " << start << " " << len << " x " << x;
                }
            }
        }
    }
}

TEST(SmartLine, WalksTheMajorAxisUpwards)
{
    Surface s(20, 10);
    // A level line drops the end it was given, column 0. The sloped line from (10, 3) to (0, 0)
    // further down drops (10, 3) instead, since it is walked from its lower column.
    EXPECT_EQ(gr_SmartDrawLine(&s.ctx, 1, 10, 5, 0, 5), KTX_SUCCESS);
    EXPECT_EQ(s.Painted(), RowRun(1, 10, 5));
    s.Fill(0);
    gr_SmartDrawLine(&s.ctx, 1, 0, 0, 10, 3);
    Pixels xs;
    for (const auto& p : s.Painted()) {
        xs.insert({p.first, 0});
    }
    EXPECT_EQ(xs, RowRun(0, 9, 0));
    EXPECT_EQ(s.Painted().size(), 10u);
    // From either end the same pixels.
    s.Fill(0);
    gr_SmartDrawLine(&s.ctx, 1, 10, 3, 0, 0);
    EXPECT_EQ(s.Painted().count({10, 3}), 0u);
    EXPECT_EQ(s.Painted().count({0, 0}), 1u);
    // Clipping with outcodes; a segment beyond one side is refused.
    s.Fill(0);
    gr_SetClipArea(&s.ctx, 5, 0, 5, 10);
    EXPECT_EQ(gr_SmartDrawLine(&s.ctx, 1, 0, 5, 19, 5), KTX_SUCCESS);
    // The box covers columns 5 to 9, but column 9 is left out: here the end is dropped after
    // clipping, whereas gr_DrawAbsLine paints the edge pixel.
    EXPECT_EQ(s.Painted(), RowRun(5, 8, 5));
    EXPECT_EQ(gr_SmartDrawLine(&s.ctx, 1, 0, 1, 3, 8), GR_WARN_CLIPPED);
}

TEST(BrushLine, PaintsTheStartSquareAndTheLeadingEdges)
{
    Surface s(16, 12);
    gr_SetDrawingTool(&s.ctx, GR_TOOL_BRUSH);
    // Size 2 gives a square of 3 by 3 pixels around the pen. Its centre goes from column 5 to 7,
    // the end 8 being left out, so columns 4 to 8 are covered.
    gr_SetPixelSize(&s.ctx, 2);
    gr_SetAbsPenPos(&s.ctx, 5, 5);
    EXPECT_EQ(gr_DrawAbsLine(&s.ctx, 8, 5), KTX_SUCCESS);
    Pixels expected;
    for (int y = 4; y <= 6; ++y) {
        for (int x = 4; x <= 8; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(s.Painted(), expected);
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 8);

    // XOR along a diagonal: every brush pixel once.
    Surface x(20, 20);
    gr_SetDrawingTool(&x.ctx, GR_TOOL_BRUSH);
    gr_SetPixelSize(&x.ctx, 3);
    gr_SetGMode(&x.ctx, GR_MODE_XOR);
    gr_SetAbsPenPos(&x.ctx, 5, 5);
    gr_DrawAbsLine(&x.ctx, 12, 12);
    for (const auto& p : x.Painted()) {
        EXPECT_EQ(x.At(p.first, p.second), kInk);
    }
    // Size 3 gives a 5 by 5 square. Its centre moves six times, from 5 to 11, and each diagonal
    // step adds 5 + 5 - 1 = 9 new pixels, 79 in all. A pixel painted twice would return to 0 and
    // be missing from the count.
    EXPECT_EQ(x.Painted().size(), 25u + 6u * 9u);
}

TEST(PatternLine, FollowsThePatternBitsAndAllOnesIsSolid)
{
    static const uint8_t ones[1] = {0xFF};
    static const uint8_t alternate[1] = {0x55};   // bits 0, 2, 4, 6
    Surface solid(30, 4);
    gr_SetAbsPenPos(&solid.ctx, 1, 1);
    gr_DrawAbsLine(&solid.ctx, 25, 2);

    gr_InitPattern(ones, 3, 8, 1, 1);
    Surface s(30, 4);
    gr_SetPatternType(&s.ctx, 3);
    gr_SetPatternStatus(&s.ctx, 1);
    gr_SetAbsPenPos(&s.ctx, 1, 1);
    gr_DrawAbsLine(&s.ctx, 25, 2);
    EXPECT_EQ(s.Painted(), solid.Painted());

    gr_InitPattern(alternate, 3, 8, 1, 1);
    s.Fill(0);
    gr_SetPatternType(&s.ctx, 3);
    // Column x takes bit (x + 1) mod 8, so column 7 wraps round to bit 0, which is set.
    gr_SetAbsPenPos(&s.ctx, 0, 0);
    gr_DrawAbsLine(&s.ctx, 8, 0);
    // The first pixel takes bit 1 (clear), the second bit 2 (set).
    EXPECT_EQ(s.Painted(), (Pixels{{1, 0}, {3, 0}, {5, 0}, {7, 0}}));
    PatternInfo[3] = {};
}

TEST(DecoratedLines, CrossLineTicksEverySeventhPoint)
{
    Surface s(20, 9);
    gr_SetPatternType(&s.ctx, 0);
    gr_SetPatternIndex(&s.ctx, GR_PATTERN_CROSS);
    gr_SetPatternStatus(&s.ctx, 1);
    gr_SetAbsPenPos(&s.ctx, 0, 4);
    EXPECT_EQ(gr_DrawAbsLine(&s.ctx, 14, 4), KTX_SUCCESS);
    // Decorated lines do paint their end: 15 points from 0 to 14, with a tick at each multiple of
    // 7 reaching two pixels above and below.
    Pixels expected = RowRun(0, 14, 4);
    for (int x : {0, 7, 14}) {
        for (int y : {2, 3, 5, 6}) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(s.Painted(), expected);
    EXPECT_EQ(s.ctx.patternOn, 1);
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 0) << "decorated lines leave the pen";

    s.Fill(0);
    gr_SetPatternIndex(&s.ctx, GR_PATTERN_DASHED_CROSS);
    gr_SetAbsPenPos(&s.ctx, 0, 4);
    gr_DrawAbsLine(&s.ctx, 14, 4);
    // The gap falls on steps 3 and 4 of each seven, hence also on 10 and 11.
    for (int x : {3, 4, 10, 11}) {
        EXPECT_EQ(s.At(x, 4), 0) << x;
    }
    EXPECT_EQ(s.At(5, 4), kInk);
}

TEST(DecoratedLines, UndulatedLineBulgesToAlternateSides)
{
    Surface s(20, 9);
    gr_SetPatternType(&s.ctx, 0);
    gr_SetPatternIndex(&s.ctx, GR_PATTERN_UNDULATED);
    gr_SetPatternStatus(&s.ctx, 1);
    gr_SetAbsPenPos(&s.ctx, 1, 4);
    EXPECT_EQ(gr_DrawAbsLine(&s.ctx, 9, 4), KTX_SUCCESS);
    // Each bulge spans four columns: 1 to 5 above the line, then 5 to 9 below it. The straight
    // line itself is not drawn, so row 4 holds ink just at columns 1, 5 and 9.
    EXPECT_EQ(s.Picture(),
              "....................\n"
              "....................\n"
              "..###...............\n"
              ".#...#..............\n"
              ".#...#...#..........\n"
              ".....#...#..........\n"
              "......###...........\n"
              "....................\n"
              "....................\n");
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 1);
    EXPECT_EQ(s.ctx.patternOn, 1);
}

} // namespace

namespace {

// A decorated or thick line from far outside gives, inside the surface, the
// pixels of the same line started just outside it, and does not take long.
TEST(LongLines, AreWalkedOnlyNearTheClipBox)
{
    struct Case {
        int kind;     // pattern index, or 0 for the brush
        int farStart, nearStart;
    };
    // Far and near starts differ by whole repeats, 7 for the crosses and 8 for the undulated line,
    // so the decoration falls on the same columns inside the surface: -700000000 and -7 are both
    // multiples of 7. The brush has no repeat to keep in step.
    const Case cases[] = {{GR_PATTERN_CROSS, -700000000, -7}, {GR_PATTERN_DASHED_CROSS, -70000, -14},
                          {GR_PATTERN_UNDULATED, -800000000, -8}, {0, -900000000, -6}};
    for (const Case& c : cases) {
        Surface far(30, 12), near(30, 12);
        for (Surface* s : {&far, &near}) {
            if (c.kind) {
                gr_SetPatternType(&s->ctx, 0);
                gr_SetPatternIndex(&s->ctx, c.kind);
                gr_SetPatternStatus(&s->ctx, 1);
            } else {
                gr_SetDrawingTool(&s->ctx, GR_TOOL_BRUSH);
                gr_SetPixelSize(&s->ctx, 3);
            }
        }
        gr_SetAbsPenPos(&far.ctx, c.farStart, 5);
        gr_DrawAbsLine(&far.ctx, 40, 5);
        gr_SetAbsPenPos(&near.ctx, c.nearStart, 5);
        gr_DrawAbsLine(&near.ctx, 40, 5);
        EXPECT_EQ(far.Picture(), near.Picture()) << c.kind;
        // Two blank surfaces would match as well, so some ink is required.
        EXPECT_FALSE(far.Painted().empty()) << c.kind;
    }
}

} // namespace
