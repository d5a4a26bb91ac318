/*
 * Checks the drawing context, the calls that set it up and the pixels and lines drawn through it,
 * on in-memory surfaces that can be compared pixel by pixel. A test builds a buffer or a Surface,
 * puts state into its context through the setters, and then looks at the returned status, the
 * context's fields or the pixels. Colour, mode, tool, clip box, pen and pattern phase belong to
 * one context. The pixel ratio and the bitmap and pattern tables are shared by the whole process,
 * so tests that fill them empty them again. Patterned lines are held against a small model of the
 * phase rule.
 */
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Two 16-bit pixels share a 32-bit word, so 5 pixels round up to 3 words a row, and 3 rows of 3
// words of 4 bytes make the 36. The clip box starts as the whole surface with inclusive edges: 4
// and 2 are the last column and row.
TEST(Context, InitialisesGeometryAndDefaults)
{
    uint32_t words[9] = {};
    GrContext ctx{};
    ASSERT_EQ(gr_InitGC(&ctx, 5, 3, words), KTX_SUCCESS);
    EXPECT_EQ(ctx.wordsPerRow, 3);
    EXPECT_EQ(ctx.bufferSize, 36);
    EXPECT_EQ(ctx.color, 0xFFFF);
    EXPECT_EQ(ctx.clipRight, 4);
    EXPECT_EQ(ctx.clipBottom, 2);
    EXPECT_EQ(ctx.font, nullptr);
    EXPECT_EQ(ctx.pixelSize, 1);
}

// Callers count y from the bottom, but the box is kept in buffer rows counted from the top, so row
// = 319 - y here. For 10, 20, 5, 3 the columns are 10 to 14, and y 20 to 22 become rows 299 up to
// 297. The far edge is x + w - 1 for sizes of 0 or less too: width -3 from 10 ends at 6.
TEST(Context, ClipAreaIsStoredInBufferRowsAndClamped)
{
    struct Case {
        int x, y, w, h;
        KtxStatus result;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {10, 20, 0, 0, KTX_SUCCESS, 9, 299, 10, 300},      // size 0 gives two columns and rows
        {10, 20, 5, 3, KTX_SUCCESS, 10, 297, 14, 299},
        {10, 20, -3, -1, KTX_SUCCESS, 6, 299, 10, 301},    // towards smaller coordinates
        {-5, 0, 20, 10, GR_WARN_CLIPPED, 0, 310, 14, 319},
        {200, 300, 100, 100, GR_WARN_CLIPPED, 200, 0, 239, 19},
    };
    for (const Case& c : cases) {
        // A new surface keeps one case's box out of the next. In the last case the right edge 200
        // + 100 - 1 = 299 is cut to column 239.
        Surface s(240, 320);
        EXPECT_EQ(gr_SetClipArea(&s.ctx, c.x, c.y, c.w, c.h), c.result) << c.x << "," << c.y;
        EXPECT_EQ(s.ctx.clipLeft, c.left);
        EXPECT_EQ(s.ctx.clipTop, c.top);
        EXPECT_EQ(s.ctx.clipRight, c.right);
        EXPECT_EQ(s.ctx.clipBottom, c.bottom);
    }
}

// The warning is not a refusal. The relative move proves it: it counts from the stored 5, 5 and
// lands on 12, 13, inside the box of 10 to 19, so it answers success.
TEST(Context, PenOutsideTheClipBoxWarnsButMoves)
{
    Surface s(40, 30);
    gr_SetClipArea(&s.ctx, 10, 10, 10, 10);
    EXPECT_EQ(gr_SetAbsPenPos(&s.ctx, 5, 5), GR_WARN_CLIPPED);
    int32_t pos[2] = {};
    ASSERT_EQ(gr_GetLogicPosition(&s.ctx, pos), KTX_SUCCESS);
    EXPECT_EQ(pos[0], 5);
    EXPECT_EQ(pos[1], 5);
    EXPECT_EQ(gr_SetRelPenPos(&s.ctx, 7, 8), KTX_SUCCESS);
    gr_GetLogicPosition(&s.ctx, pos);
    EXPECT_EQ(pos[0], 12);
    EXPECT_EQ(pos[1], 13);
}

// Slots 99 and 49 are accepted in the selection test further down, while 100 and 50 are refused
// here. A direction of 360 is an error and is not wrapped to 0.
TEST(Context, SettersRefuseBadValuesAndKeepTheOldOnes)
{
    Surface s(8, 8);
    // A value other than the default 1, so that keeping the old size can be told from falling back
    // to the default.
    gr_SetPixelSize(&s.ctx, 3);
    EXPECT_EQ(gr_SetPixelSize(&s.ctx, 0), GR_ERR_PIXEL_SIZE);
    EXPECT_EQ(s.ctx.pixelSize, 3);
    EXPECT_EQ(gr_SetFontType(&s.ctx, 70), GR_ERR_FONT_INDEX);
    EXPECT_EQ(gr_AddFont(nullptr, 70), GR_ERR_FONT_INDEX);
    EXPECT_EQ(gr_SetPrintingDirection(&s.ctx, 360), GR_ERR_DIRECTION);
    EXPECT_EQ(gr_SetPrintingDirection(&s.ctx, -1), GR_ERR_DIRECTION);
    EXPECT_EQ(gr_SetBmpColorDepth(100, 4), GR_ERR_TABLE_INDEX);
    EXPECT_EQ(gr_SetBitmapType(&s.ctx, 100), GR_ERR_TABLE_INDEX);
    EXPECT_EQ(gr_SetPatternType(&s.ctx, 50), GR_ERR_TABLE_INDEX);
    EXPECT_EQ(gr_InitPattern(nullptr, 50, 8, 8, 8), GR_ERR_TABLE_INDEX);
    EXPECT_EQ(gr_SetPatternIndex(&s.ctx, 256), GR_ERR_TABLE_INDEX);
    // The font getters answer 0 for slots out of range or empty.
    EXPECT_EQ(gr_GetFontWidth(70), 0);
    EXPECT_EQ(gr_GetFontHeight(-1), 0);
    EXPECT_EQ(gr_GetFontDescender(69), 0);
}

// Either setter may come last, so the pair is built in both orders. The status tells which call
// completed it.
TEST(Context, ModeAndToolWarnAboutXorWithTheBrushButStore)
{
    Surface s(8, 8);
    gr_SetDrawingTool(&s.ctx, GR_TOOL_BRUSH);
    EXPECT_EQ(gr_SetGMode(&s.ctx, GR_MODE_XOR), GR_WARN_XOR_BRUSH);
    EXPECT_EQ(s.ctx.rasterMode, GR_MODE_XOR);
    gr_SetDrawingTool(&s.ctx, GR_TOOL_PEN);
    EXPECT_EQ(gr_SetDrawingTool(&s.ctx, GR_TOOL_BRUSH), GR_WARN_BRUSH_XOR);
    EXPECT_EQ(s.ctx.drawingTool, GR_TOOL_BRUSH);
}

TEST(Context, PixelRatio)
{
    struct Case {
        uint32_t a, b;
        KtxStatus result;
        int type, ratio;
    };
    const Case cases[] = {
        {4, 3, KTX_SUCCESS, 2, 2}, {3, 4, KTX_SUCCESS, 1, 2}, {3, 3, KTX_SUCCESS, 0, 0},
        {10, 1, KTX_SUCCESS, 0, 0},  // ratio rounds to 0: square again
        {0, 3, GR_ERR_RATIO_FIRST, 0, 0}, {3, 0, GR_ERR_RATIO_SECOND, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a refused call is seen to leave both at 0 and no result is
        // carried over.
        gPixelType = gPixelRatio = 0;
        EXPECT_EQ(gr_SetPixelRatio(c.a, c.b), c.result) << c.a << ":" << c.b;
        EXPECT_EQ(gPixelType, c.type) << c.a << ":" << c.b;
        EXPECT_EQ(gPixelRatio, c.ratio) << c.a << ":" << c.b;
    }
    // The globals outlive the test, and later drawing expects square pixels.
    gPixelType = gPixelRatio = 0;
}

// Both x 0 and x 1 are tried because they are the two halves of one word: a write must combine
// with its own half and leave 0x5555 in the other. Mode 7 is none of the four modes; it keeps the
// stored pixel and still answers success.
TEST(Context, RasterModesCombineWithTheStoredPixel)
{
    struct Case {
        uint8_t mode;
        uint16_t before, color, after;
    };
    const Case cases[] = {
        {GR_MODE_REPLACE, 0x1234, 0xF00F, 0xF00F}, {GR_MODE_AND, 0x1234, 0xFFFF, 0x1234},
        {GR_MODE_AND, 0x1234, 0x00FF, 0x0034},     {GR_MODE_OR, 0x1234, 0x00FF, 0x12FF},
        {GR_MODE_XOR, 0x1234, 0xFFFF, 0xEDCB},     {7, 0x1234, 0xFFFF, 0x1234},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 2; ++x) {
            Surface s(2, 1, 0x5555);
            s.Set(x, 0, c.before);
            gr_SetColor(&s.ctx, c.color);
            gr_SetGMode(&s.ctx, c.mode);
            EXPECT_EQ(gr_SetPixel(&s.ctx, x, 0), KTX_SUCCESS);
            EXPECT_EQ(s.At(x, 0), c.after) << "mode " << int(c.mode) << " x " << x;
            EXPECT_EQ(s.At(1 - x, 0), 0x5555) << "the neighbour in the word stays";
        }
    }
}

// A pixel combined twice with the same colour is itself again, whatever it held, which is why 2, 2
// differs from its row. Comparing all words also catches changes outside row 2.
TEST(Context, XorTwiceRestoresTheSurface)
{
    Surface s(6, 4, 0x0841);
    s.Set(2, 2, 0xABCD);
    const auto before = s.Words();
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    gr_SetColor(&s.ctx, 0x7E0F);
    for (int pass = 0; pass < 2; ++pass) {
        for (int x = 0; x < 6; ++x) {
            gr_SetPixel(&s.ctx, x, 2);
        }
    }
    EXPECT_EQ(s.Words(), before);
}

TEST(Context, BrushPixelPaintsASquareClippedToTheBox)
{
    Surface s(12, 12);
    gr_SetDrawingTool(&s.ctx, GR_TOOL_BRUSH);
    // Size 3 reaches 3 - 1 = 2 pixels to each side, so the square around 5, 5 runs from 3 to 7.
    gr_SetPixelSize(&s.ctx, 3);
    ASSERT_EQ(gr_SetPixel(&s.ctx, 5, 5), KTX_SUCCESS);
    Pixels square;
    for (int y = 3; y <= 7; ++y) {
        for (int x = 3; x <= 7; ++x) {
            square.insert({x, y});
        }
    }
    EXPECT_EQ(s.Painted(), square);

    Surface corner(12, 12);
    gr_SetDrawingTool(&corner.ctx, GR_TOOL_BRUSH);
    gr_SetPixelSize(&corner.ctx, 3);
    gr_SetPixel(&corner.ctx, 0, 0);
    // Of the 5 x 5 square around 0, 0 only columns and rows 0 to 2 lie on the surface: 3 x 3 = 9.
    EXPECT_EQ(corner.Painted().size(), 9u);
    EXPECT_TRUE(corner.GuardIntact());
}

// Bits are taken lowest first. The phase starts on bit 0 and the first call steps off it, so bit 0
// itself is read by call 16, and the marks of calls 1 and 15 return at 17 and 31.
TEST(Context, PatternStepperAdvancesBeforeItTests)
{
    static const uint8_t bytes[2] = {0x02, 0x80};   // bit 1 of byte 0, bit 7 of byte 1
    gr_InitPattern(bytes, 7, 16, 1, 2);
    Surface s(40, 1);
    gr_SetPatternType(&s.ctx, 7);
    gr_SetPatternStatus(&s.ctx, 1);
    std::string drawn;
    for (int i = 0; i < 32; ++i) {
        drawn += gf_CheckPattern(&s.ctx) ? '#' : '.';
    }
    // The first call takes bit 1; byte 1's bit 7 is the 15th; then it repeats.
    EXPECT_EQ(drawn, "#.............#.#.............#.");

    gr_SetPatternZoom(&s.ctx, 2, 1);
    // Back to bit 0. Call 1 still reads it, call 2 moves to bit 1, call 3 stays there and call 4
    // moves to bit 2.
    gf_ResetPattern(&s.ctx);
    drawn.clear();
    for (int i = 0; i < 4; ++i) {
        drawn += gf_CheckPattern(&s.ctx) ? '#' : '.';
    }
    EXPECT_EQ(drawn, ".##.");   // zoom 2: each bit lasts two pixels
    gr_InitPattern(nullptr, 7, 0, 0, 0);
}

// The stepper's rule pixel by pixel: the phase moves on, then its bit is
// read (a byte past the pattern reads its first byte).
struct PatternModel {
    // Must hold at least one byte, since Next falls back on the first.
    std::vector<uint8_t> bytes;
    int zoom;
    // May start at bytes.size(), one past the last byte.
    int byte;
    int bit;
    int step;

    // With zoom 1 the step stays 0 and the bit moves at each call. With zoom 3, from step 0, two
    // calls read the same bit again and the third moves on.
    bool Next()
    {
        step = (step + 1) % zoom;
        if (step == 0) {
            bit = (bit + 1) % 8;
            // The byte advances only when the bits wrap from 7 to 0, as && skips the increment
            // otherwise. From a start at bytes.size() it becomes size + 1, so the comparison has
            // to be >= to bring it back to 0.
            if (bit == 0 && ++byte >= static_cast<int>(bytes.size())) {
                byte = 0;
            }
        }
        return (bytes[byte < static_cast<int>(bytes.size()) ? byte : 0] >> bit) & 1;
    }
};

// One line call covers many pixels, while the model steps through them singly. The marks and the
// phase left behind must both agree, or the next line would begin on the wrong bit.
TEST(Context, PatternedLinesKeepThePhaseOfThePixelRule)
{
    // A fixed seed, so a failing run can be repeated.
    std::mt19937 random(7);
    const auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Patterns taken as one word and wider ones, at zoom 1 and 3, from the
    // start and from a byte past the pattern.
    for (const int n : {1, 2, 3, 8, 9}) {
        for (const int zoom : {1, 3}) {
            for (const int startByte : {0, n}) {
                SCOPED_TRACE(std::to_string(n) + " bytes, zoom " + std::to_string(zoom) + ", from byte " +
                             std::to_string(startByte));
                PatternModel model{std::vector<uint8_t>(static_cast<size_t>(n)), zoom, startByte, 0, 0};
                for (uint8_t& b : model.bytes) {
                    b = static_cast<uint8_t>(uniform(0, 255));
                }
                gr_InitPattern(model.bytes.data(), 7, 8 * n, 1, n);
                // The last segment starts at 359 at most and is up to 40 long, so the pen stops at
                // 399, the last column.
                Surface s(400, 1);
                gr_SetPatternType(&s.ctx, 7);
                gr_SetPatternZoom(&s.ctx, static_cast<uint8_t>(zoom), 1);
                gr_SetPatternStatus(&s.ctx, 1);
                s.ctx.patternByte = static_cast<uint8_t>(startByte);
                gr_SetColor(&s.ctx, 0xFFFF);
                std::string expected, drawn;
                // Segments of 1 to 40 pixels one after the other along the row.
                ASSERT_EQ(gr_SetAbsPenPos(&s.ctx, 0, 0), KTX_SUCCESS);
                for (int x = 0; x < 360;) {
                    // The pixel at next belongs to the following segment. A line that moved the
                    // phase on for its end pixel as well would fail the phase comparison below.
                    const int next = x + uniform(1, 40);
                    // (A single pixel the pattern skips answers as clipped.)
                    ASSERT_FALSE(ktx_IsFatal(gr_DrawAbsLine(&s.ctx, next, 0)));
                    for (; x < next; ++x) {
                        expected += model.Next() ? '#' : '.';
                        drawn += s.At(x, 0) != 0 ? '#' : '.';
                    }
                    ASSERT_EQ(std::vector<int>({s.ctx.patternByte, s.ctx.patternBit, s.ctx.patternStep}),
                              std::vector<int>({model.byte, model.bit, model.step}))
                        << "after x " << x;
                }
                EXPECT_EQ(drawn, expected);
                // The slot points at model.bytes, which are gone after this pass of the loop.
                gr_InitPattern(nullptr, 7, 0, 0, 0);
            }
        }
    }
}

// Clearing an area differs from the drawing calls: it answers success in video mode, yet the
// surface stays unpainted.
TEST(Context, VideoModeRefusesDrawingUntilReset)
{
    Surface s(8, 8);
    ASSERT_EQ(gr_SetVideoGraphMode(&s.ctx), KTX_SUCCESS);
    GrArrow arrow{4, 4, 2, 2, GR_ARROW_OPEN, {}};
    int32_t pos[2];
    EXPECT_EQ(gr_SetPixel(&s.ctx, 1, 1), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_SetAbsPenPos(&s.ctx, 1, 1), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_GetLogicPosition(&s.ctx, pos), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_DrawAbsLine(&s.ctx, 5, 5), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_SmartDrawLine(&s.ctx, 1, 0, 0, 5, 5), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_DrawCircle(&s.ctx, 0, 0, 2), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_DrawRectangle(&s.ctx, 0, 0, 2, 2), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_DrawArrow(&s.ctx, &arrow), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_PrintChar(&s.ctx, 'A'), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_FillSeed(&s.ctx, 1, 1), GR_ERR_VIDEO_MODE);
    EXPECT_EQ(gr_ClearArea(&s.ctx, 0, 0, 2, 2), KTX_SUCCESS);
    EXPECT_EQ(gr_SetColor(&s.ctx, 3), KTX_SUCCESS);   // setters do not look
    EXPECT_EQ(s.Painted(), Pixels{});
    gr_ResetVideoGraphMode(&s.ctx);
    EXPECT_EQ(gr_SetPixel(&s.ctx, 1, 1), KTX_SUCCESS);
    EXPECT_EQ(gr_GetVideoBufferAddress(), nullptr);
}

// A 4 x 2 image at 16 bits takes 8 bytes a row and 16 in all, and the selected bitmap lies one
// image into the data. Patterns here take 8 bytes each, so index 3 is at 24.
TEST(Context, BitmapAndPatternSelectionPointsIntoTheTables)
{
    static const uint8_t data[64] = {};
    Surface s(8, 8);
    ASSERT_EQ(gr_InitBitmap(&s.ctx, data, 99, 4, 2, 16), KTX_SUCCESS);
    EXPECT_EQ(BitmapInfo[99].colorDepth, 16);
    EXPECT_EQ(BitmapInfo[99].bytesPerRow, 8);
    EXPECT_EQ(s.ctx.bitmapType, 99);
    EXPECT_EQ(s.ctx.bitmap, data + 16);

    ASSERT_EQ(gr_InitPattern(data, 49, 8, 8, 8), KTX_SUCCESS);
    gr_SetPatternType(&s.ctx, 49);
    ASSERT_EQ(gr_SetPatternIndex(&s.ctx, 3), KTX_SUCCESS);
    EXPECT_EQ(s.ctx.pattern, data + 24);
    BitmapInfo[99] = {};
    PatternInfo[49] = {};
}

} // namespace

namespace {

// Bit 0 of a pattern byte is the leftmost pixel of this fill, so 0x01 gives one mark in column 0.
// The second pattern is all zero and would leave the rectangle blank if it were taken by mistake.
TEST(Context, DecoratedSelectionsFillWithTheFirstPattern)
{
    // Selecting a decorated line kind must not point the fill pattern past the table.
    static const uint8_t table[16] = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
    gr_InitPattern(table, 0, 8, 8, 8);
    Surface s(8, 2);
    gr_SetPatternType(&s.ctx, 0);
    gr_SetPatternIndex(&s.ctx, GR_PATTERN_UNDULATED);
    EXPECT_EQ(s.ctx.pattern, table);
    gr_SetPatternStatus(&s.ctx, 1);
    EXPECT_EQ(gr_DrawRectWithPttrn(&s.ctx, 0, 0, 8, 2), KTX_SUCCESS);
    EXPECT_EQ(s.Picture(), "#.......\n#.......\n");
    gr_SetPatternIndex(&s.ctx, 1);
    EXPECT_EQ(s.ctx.pattern, table + 8);
    PatternInfo[0] = {};
}

} // namespace
