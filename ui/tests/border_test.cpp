// Boxes with borders, and aligned strings printed over a background.
#include "surface.h"
#include "toolkit.h"

namespace {

// Unlike the four border colours and the 0xFFFF the surfaces start with, so a pixel tells whether
// fill, border or nothing reached it.
constexpr uint16_t kFill = 0x1234;
// Each border colour equals its position in the list, so a value read from a pixel names the
// colour that was used.
constexpr WglBorderColors kColors = {0x0001, 0x0002, 0x0003, 0x0004};

// Colours of a 12 x 10 box's left column, bottom row, right column and top
// row (middle pixels), after drawing a style.
struct Edges {
    uint16_t left, bottom, right, top;
};

// The box covers the whole surface, so the outermost pixels are its edges, sampled away from the
// corners. EXPECT is used because GoogleTest's ASSERT macros work only in functions that return
// void.
Edges Draw(int32_t style)
{
    Surface s(12, 10, 0xFFFF);
    EXPECT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {0, 0}, {12, 10}, style, WGL_CORNERS_SQUARE, 0, 0, 0, 0, kFill,
                                         kColors),
              KTX_SUCCESS);
    EXPECT_TRUE(s.GuardIntact());
    return {s.At(0, 5), s.At(6, 0), s.At(11, 5), s.At(6, 9)};
}

TEST(Borders, StylesColourTheirEdges)
{
    struct Case {
        int32_t style;
        Edges edges;
        int32_t width;
    };
    // Styles 12 and 16 are mirror images, with colour 1 on the left and top in one and on the
    // bottom and right in the other. The width is not simply what gets painted: style 40 draws an
    // outline in colour 2 yet reports 0, and style 28 shows two colours but reports 1.
    const Case cases[] = {
        {4, {kFill, kFill, kFill, kFill}, 0},
        {8, {2, 2, 2, 2}, 1},
        {12, {1, 3, 3, 1}, 2},
        {16, {3, 1, 1, 3}, 2},
        {20, {3, 4, 4, 3}, 3},
        {24, {3, 1, 1, 3}, 2},
        {28, {3, 1, 1, 3}, 1},
        {32, {3, 1, 1, 3}, 2},
        {40, {2, 2, 2, 2}, 0},
    };
    for (const Case& c : cases) {
        const Edges e = Draw(c.style);
        EXPECT_EQ(e.left, c.edges.left) << c.style;
        EXPECT_EQ(e.bottom, c.edges.bottom) << c.style;
        EXPECT_EQ(e.right, c.edges.right) << c.style;
        EXPECT_EQ(e.top, c.edges.top) << c.style;
        // Width and height come from separate functions and have to agree for each style.
        EXPECT_EQ(wgl_GetBorderWidth(c.style), c.width) << c.style;
        EXPECT_EQ(wgl_GetBorderHeight(c.style), c.width) << c.style;
    }
    EXPECT_EQ(wgl_GetBorderWidth(36), 1);
    // Style 0 is not in the table above and counts as having no border.
    EXPECT_EQ(wgl_GetBorderWidth(0), 0);
}

TEST(Borders, TheBevelsInnerRing)
{
    // Style 20: outer ring in colours 4 (lower, right) and 3, inner ring
    // in colours 3 and 1; style 24 puts colour 2 and 4 inside.
    Surface s(12, 10, 0xFFFF);
    ASSERT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {0, 0}, {12, 10}, 20, WGL_CORNERS_SQUARE, 0, 0, 0, 0, kFill, kColors),
              KTX_SUCCESS);
    // These samples lie one pixel in from the edges: y = 1 and x = 10 on the lower and right side,
    // x = 1 and y = 8 on the left and upper side. The inner ring swaps in colour 1 where the outer
    // one has 3, at the left and top.
    EXPECT_EQ(s.At(6, 1), 3);
    EXPECT_EQ(s.At(10, 5), 3);
    EXPECT_EQ(s.At(1, 5), 1);
    EXPECT_EQ(s.At(6, 8), 1);
    EXPECT_EQ(s.At(6, 5), kFill);
    Surface t(12, 10, 0xFFFF);
    ASSERT_EQ(wgl_DrawRectAreaWithBorder(&t.ctx, {0, 0}, {12, 10}, 24, WGL_CORNERS_SQUARE, 0, 0, 0, 0, kFill, kColors),
              KTX_SUCCESS);
    EXPECT_EQ(t.At(6, 1), 2);
    EXPECT_EQ(t.At(1, 5), 4);
}

// Style 36 puts its shadow in row 1 and column 10. The block at (1, 1) takes the left end of that
// row and the one at (10, 8) the upper end of that column, so both ends show colour 1 instead of
// the shadow's 3.
TEST(Borders, CornerBlocks)
{
    Surface s(12, 10, 0xFFFF);
    ASSERT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {0, 0}, {12, 10}, 36, WGL_CORNERS_SQUARE, 0, 0, 0, 0, kFill, kColors),
              KTX_SUCCESS);
    EXPECT_EQ(s.At(1, 1), 1) << "lower-left block";
    EXPECT_EQ(s.At(10, 8), 1) << "upper-right block";
    EXPECT_EQ(s.At(6, 1), 3) << "the shadow along the lower edge";
    EXPECT_EQ(s.At(10, 5), 3) << "and the right edge";
    EXPECT_EQ(s.At(0, 6), 4) << "outline of the box above and left of the shadow";
    EXPECT_EQ(s.At(5, 9), 4);
}

// Of the four numbers after the corner code, the first holds the pattern attribute, the second the
// border pattern and the last the fill pattern. Style 4 has no border, so switching off its fill
// leaves nothing to draw, which still counts as success.
TEST(Borders, NoFillAndNoBorderDrawNothing)
{
    Surface s(20, 20, 0xFFFF);
    EXPECT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {2, 2}, {10, 10}, 4, WGL_CORNERS_SQUARE, 0, 0, 0, WGL_NO_PATTERN,
                                         kFill, kColors),
              KTX_SUCCESS);
    EXPECT_TRUE(s.Painted(0xFFFF).empty());
    // Border pattern 8 leaves the border out, the fill stays.
    EXPECT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {2, 2}, {10, 10}, 8, WGL_CORNERS_SQUARE, 0, WGL_NO_PATTERN, 0, 0,
                                         kFill, kColors),
              KTX_SUCCESS);
    // Style 8 would put colour 2 on this outermost pixel. Finding the fill here shows that the
    // fill reaches the edge of the box when the border is left out.
    EXPECT_EQ(s.At(2, 2), kFill);
}

// Rounding replaces the style's own border by an outline in colour 2: style 4, which has no border
// when square, gets one, and the two-coloured style 12 becomes single-coloured. The cut corners
// and, without a fill, the inside keep the surface's colour.
TEST(Borders, RoundedCornersWhateverTheStyle)
{
    for (int32_t style : {4, 12, 36}) {
        Surface s(20, 20, 0xFFFF);
        ASSERT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {0, 0}, {20, 20}, style, WGL_CORNERS_ROUND_ALL, 0, 0, 0,
                                             WGL_NO_PATTERN, kFill, kColors),
                  KTX_SUCCESS);
        EXPECT_EQ(s.At(0, 0), 0xFFFF) << style;
        EXPECT_EQ(s.At(19, 19), 0xFFFF) << style;
        EXPECT_EQ(s.At(10, 0), 2) << style;
        EXPECT_EQ(s.At(0, 10), 2) << style;
        EXPECT_EQ(s.At(10, 10), 0xFFFF) << style;
    }
    // Only the lower-left corner (corner mask 1).
    Surface s(20, 20, 0xFFFF);
    ASSERT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {0, 0}, {20, 20}, 8, 64, 0, 0, 0, 0, kFill, kColors), KTX_SUCCESS);
    EXPECT_EQ(s.At(0, 0), 0xFFFF);
    // The opposite corner is painted, so a mask of 1 cuts no more than its own corner.
    EXPECT_EQ(s.At(19, 19), kFill);
    EXPECT_EQ(s.At(10, 10), kFill);
}

// Drawing with a pattern changes the context for a while. Afterwards the pattern must be off and
// the caller's index, 3, back in place, although the box was filled with pattern 1.
TEST(Borders, PatternsAreUsedOnlyWhenChosenAndThenSwitchedOff)
{
    Surface s(16, 8, 0xFFFF);
    s.ctx.patternOn = 0;
    // The pattern table is global; the entry is filled before the context refers to type 0 and
    // emptied at the end of the test.
    PatternInfo[0] = {pattern8x8.data(), 8, 8, 8};
    gr_SetPatternType(&s.ctx, 0);
    gr_SetPatternIndex(&s.ctx, 3);
    ASSERT_EQ(wgl_DrawRectAreaWithBorder(&s.ctx, {0, 0}, {16, 8}, 4, WGL_CORNERS_SQUARE, WIN_ATTR_USE_PATTERN, 0, 0, 1,
                                         kFill, kColors),
              KTX_SUCCESS);
    int filled = 0;
    for (int x = 0; x < 16; ++x) {
        // Adds 1 for each fill-coloured pixel of row 4; half of the 16 are expected.
        filled += s.At(x, 4) == kFill;
    }
    EXPECT_EQ(filled, 8) << "pattern 1 of type 0: every other pixel";
    EXPECT_EQ(s.ctx.patternOn, 0);
    EXPECT_EQ(s.ctx.patternIndex, 3) << "the context's pattern comes back";
    Surface solid(16, 8, 0xFFFF);
    ASSERT_EQ(wgl_DrawRectAreaWithBorder(&solid.ctx, {0, 0}, {16, 8}, 4, WGL_CORNERS_SQUARE, WIN_ATTR_NO_PATTERN, 0, 0,
                                         1, kFill, kColors),
              KTX_SUCCESS);
    // WIN_ATTR_NO_PATTERN wins over the pattern number 1 that is still passed. Two neighbouring
    // filled pixels could not come from a pattern that paints every other one.
    EXPECT_EQ(solid.At(1, 4), kFill);
    EXPECT_EQ(solid.At(2, 4), kFill);
    PatternInfo[0] = {};
}

class Strings : public ToolkitTest {
protected:
    // The base set-up runs first, then the 7 x 13 font is registered under number 9. Only s has it
    // selected; the printing tests pass the number with each call.
    void SetUp() override
    {
        ToolkitTest::SetUp();
        fnt_INIT_Quillarex07x13(&font7);
        gr_AddFont(&font7, kFont7);
        gr_SetFontType(&s.ctx, kFont7);
    }

    static constexpr int32_t kFont7 = 9;
    // A member, so the registered font lives as long as the test that uses it.
    GrFont font7{};
    Surface s{100, 20, kBlack};
};

TEST_F(Strings, AlignmentOffsets)
{
    int32_t size[2] = {};
    ASSERT_EQ(gr_StringPixelDim(&s.ctx, "ABC", size), KTX_SUCCESS);
    // The offsets below are worked out from this width, 3 characters of 7 pixels, so a different
    // width ends the test here.
    ASSERT_EQ(size[0], 21);
    // Counted text: the length comes first and no zero byte ends it.
    const uint8_t counted[] = {3, 'A', 'B', 'C'};
    struct Case {
        const void* text;
        int32_t kind;
        int32_t box;
        uint32_t alignment;
        int32_t offset;
    };
    // Centring gives (100 - 21) / 2 = 39 with the half dropped, right alignment 100 - 21 = 79.
    // Text wider than its box starts at 0 instead of a negative offset. The unknown kind 3 is
    // measured as width 0, so right alignment yields the full 100, still with success.
    const Case cases[] = {
        {"ABC", WGL_TEXT_NUL, 100, WGL_ALIGN_CENTER, 39}, {counted, WGL_TEXT_LANG, 100, WGL_ALIGN_CENTER, 39},
        {counted, WGL_TEXT_LANG2, 100, WGL_ALIGN_RIGHT, 79}, {"ABC", WGL_TEXT_NUL, 100, 0x200000, 0},
        {"ABC", WGL_TEXT_NUL, 20, WGL_ALIGN_CENTER, 0},    {"ABC", WGL_TEXT_NUL, 21, WGL_ALIGN_RIGHT, 0},
        {"ABC", 3, 100, WGL_ALIGN_RIGHT, 100},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no case expects, so an offset that was not written is noticed.
        int32_t offset = -1;
        EXPECT_EQ(wgl_ComputeXAlignOffset(&s.ctx, c.text, c.box, c.kind, c.alignment, &offset), KTX_SUCCESS);
        EXPECT_EQ(offset, c.offset) << c.box << "," << c.alignment << "," << c.kind;
    }
}

TEST_F(Strings, PrintingOverTheBackground)
{
    // Normal: the box in the background, the text in its colour.
    Surface box(20, 20, kBlack);
    ASSERT_EQ(wgl_PrintGenericString(&box.ctx, "H", {0, 0}, {20, 20}, kFont7, 0, 0, 1, kBlue, kRed, WGL_TEXT_NUL),
              KTX_SUCCESS);
    // The pixels that differ from the background are the letter's shape. It is kept as the
    // reference for the two later prints, which use the same letter, font and position.
    const Pixels ink = box.Painted(kBlue);
    EXPECT_FALSE(ink.empty());
    for (const auto& [x, y] : ink) {
        ASSERT_EQ(box.At(x, y), kRed) << x << "," << y;
    }
    EXPECT_EQ(box.At(19, 19), kBlue);
    EXPECT_EQ(box.ctx.rasterMode, GR_MODE_REPLACE);
    EXPECT_EQ(box.ctx.color, 0xFFFF) << "the context's colour comes back";
    // Inverse: the fill in the text colour, the text in the background.
    Surface inverse(20, 20, kBlack);
    ASSERT_EQ(wgl_PrintGenericString(&inverse.ctx, "H", {0, 0}, {20, 20}, kFont7, WGL_COLORS_INVERSE, 0, 1, kBlue,
                                     kRed, WGL_TEXT_NUL),
              KTX_SUCCESS);
    // With the colours exchanged the fill is red, so what differs from red must be the same shape.
    EXPECT_EQ(inverse.Painted(kRed), ink);
    for (const auto& [x, y] : ink) {
        ASSERT_EQ(inverse.At(x, y), kBlue);
    }
    // Without the fill, over another background: XOR with text ^ background.
    Surface over(20, 20, kGreen);
    ASSERT_EQ(wgl_PrintGenericString(&over.ctx, "H", {0, 0}, {20, 20}, kFont7, 0, 0, 0, kBlue, kRed, WGL_TEXT_NUL),
              KTX_SUCCESS);
    for (const auto& [x, y] : ink) {
        // Text is drawn by XOR with red ^ blue. Over the blue fill that gives blue ^ red ^ blue =
        // red, but over green the result is this mixture, so the right text colour depends on the
        // expected background being there.
        ASSERT_EQ(over.At(x, y), static_cast<uint16_t>(kGreen ^ kRed ^ kBlue));
    }
    EXPECT_EQ(over.At(19, 19), kGreen);
    uint16_t background = 1, text = 2;
    // Inverse swaps the pair to background 2 and text 1, then turns the text into the XOR value 1
    // ^ 2 = 3. Applied over background 2 it gives 2 ^ 3 = 1, the text colour wanted.
    wgl_AdjColForFastCharPrint(&background, &text, WGL_COLORS_INVERSE);
    EXPECT_EQ(background, 2);
    EXPECT_EQ(text, 3);
}

} // namespace
