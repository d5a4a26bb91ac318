/*
 * Prints glyphs and strings onto an in-memory Surface and compares pixels, pen positions and
 * status codes with values worked out by hand. The fixture registers two fonts in slots that
 * belong to no single context, and a test selects one of them on its own surface through Use
 * before it prints. Zoom, direction, clipping, transparency and pen are set on the surface's
 * context, so they end with that surface, while the font slots have to be emptied after the test.
 * Ink supplies a plain upright glyph, which the tests shift, enlarge or turn to get the pixels
 * they expect.
 */
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Differs from the ink and from 0, the colour of an opaque glyph cell's background, so a pixel's
// value tells whether it was left alone, painted as background or painted as ink.
constexpr uint16_t kBack = 0x1234;
constexpr uint16_t kInk = 0xFFFF;

class Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fonts are filled in before they are registered. Slots 2 and 7 are the ones that Use
        // and the tests name.
        fnt_INIT_Quillarex06x11(&font_);
        fnt_INIT_Quillarex19x25(&big_);
        gr_AddFont(&font_, 2);
        gr_AddFont(&big_, 7);
    }
    void TearDown() override
    {
        // The GrFont objects are members of the fixture and die with it after each test, so the
        // slots are emptied while the fonts still exist.
        gr_AddFont(nullptr, 2);
        gr_AddFont(nullptr, 7);
    }
    // Font and colour are set per context, so a test with two surfaces has to call this for both.
    static void Use(Surface& s, int slot = 2)
    {
        gr_SetFontType(&s.ctx, slot);
        gr_SetColor(&s.ctx, kInk);
    }
    // Ink pixels of a code as printed alone at (0, 0).
    Pixels Ink(uint8_t code)
    {
        // One cell of the small font is 6 x 11, so the surface holds its full height and has two
        // spare columns. Painted(0) leaves out the cell's background but still returns those
        // untouched columns 6 and 7 in kBack, which is why the colour is compared with kInk as
        // well.
        Surface s(8, 11, kBack);
        Use(s);
        gr_SetAbsPenPos(&s.ctx, 0, 0);
        gr_PrintChar(&s.ctx, code);
        Pixels out;
        for (const auto& p : s.Painted(0)) {
            if (s.At(p.first, p.second) == kInk) {
                out.insert(p);
            }
        }
        return out;
    }

    GrFont font_{};
    GrFont big_{};
};

TEST_F(Text, TwoLettersAdvanceThePenByTheirWidths)
{
    Surface s(40, 40, kBack);
    Use(s);
    gr_SetAbsPenPos(&s.ctx, 10, 20);
    ASSERT_EQ(gr_PrintString(&s.ctx, "AB"), KTX_SUCCESS);
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    // Two letters of 6 pixels take the pen from 10 to 10 + 2 * 6 = 22; y does not move.
    EXPECT_EQ(pen[0], 22);
    EXPECT_EQ(pen[1], 20);
    EXPECT_EQ(s.ctx.lastCharWidth, 6);
    // The cells (12 x 11 from (10, 20) up) are painted, background in colour 0.
    for (const auto& p : s.Painted(kBack)) {
        EXPECT_GE(p.first, 10);
        EXPECT_LE(p.first, 21);
        EXPECT_GE(p.second, 20);
        EXPECT_LE(p.second, 30);
    }
    // With the bounds checked above, 132 changed pixels mean that the 12 x 11 block is filled
    // without a hole.
    EXPECT_EQ(s.Painted(kBack).size(), 12u * 11u);
    // The letters sit on the baseline, descender rows (y 20, 21) blank.
    for (int x = 10; x < 22; ++x) {
        EXPECT_EQ(s.At(x, 20), 0);
        EXPECT_EQ(s.At(x, 21), 0);
    }
    int inkOnBaseline = 0;
    for (int x = 10; x < 22; ++x) {
        inkOnBaseline += s.At(x, 22) == kInk;
    }
    EXPECT_GT(inkOnBaseline, 2);
}

TEST_F(Text, TransparencyPaintsOnlyInk)
{
    Surface s(20, 20, kBack);
    Use(s);
    gr_SetTranspAttr(&s.ctx, 1, 0);
    gr_SetAbsPenPos(&s.ctx, 2, 2);
    gr_PrintChar(&s.ctx, 'W');
    // The loop shows that no cell background was painted; the comparison below shows that no ink
    // is missing, by moving the glyph from (0, 0) to (2, 2).
    for (const auto& p : s.Painted(kBack)) {
        EXPECT_EQ(s.At(p.first, p.second), kInk);
    }
    Pixels moved;
    for (const auto& p : Ink('W')) {
        moved.insert({p.first + 2, p.second + 2});
    }
    EXPECT_EQ(s.Painted(kBack), moved);
}

TEST_F(Text, ZoomMakesBlocksAndAdvancesByTheZoomedWidth)
{
    Surface s(30, 30, kBack);
    Use(s);
    gr_SetFontZoom(&s.ctx, 2, 2);
    gr_SetAbsPenPos(&s.ctx, 1, 1);
    gr_PrintChar(&s.ctx, 'H');
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    // The 6 pixel width is doubled: 1 + 2 * 6 = 13.
    EXPECT_EQ(pen[0], 13);
    Pixels expected;
    for (const auto& p : Ink('H')) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                // A glyph pixel (c, r) becomes a 2 x 2 block starting at (1 + 2c, 1 + 2r): (3, 4)
                // covers x 7 to 8 and y 9 to 10.
                expected.insert({1 + 2 * p.first + i, 1 + 2 * p.second + j});
            }
        }
    }
    Pixels ink;
    for (const auto& p : s.Painted(kBack)) {
        if (s.At(p.first, p.second) == kInk) {
            ink.insert(p);
        }
    }
    EXPECT_EQ(ink, expected);
    EXPECT_EQ(s.Painted(kBack).size(), 12u * 22u);
}

TEST_F(Text, TurnedGlyphsAndTheirPenMoves)
{
    const Pixels upright = Ink('L');
    struct Case {
        uint8_t direction;
        int penX, penY;     // after one character printed at (10, 10)
    };
    // Stacked text moves the pen down by the cell height, 10 - 11 = -1, so the pen may leave the
    // surface. Up and down text move it by the width: 10 + 6 = 16 and 10 - 6 = 4.
    const Case cases[] = {{GR_FONT_STACKED, 10, -1}, {GR_FONT_UP, 10, 16}, {GR_FONT_DOWN, 10, 4}};
    for (const Case& c : cases) {
        Surface s(30, 30, kBack);
        Use(s);
        gr_SetFontDirection(&s.ctx, c.direction);
        gr_SetAbsPenPos(&s.ctx, 10, 10);
        gr_PrintChar(&s.ctx, 'L');
        int32_t pen[2];
        gr_GetLogicPosition(&s.ctx, pen);
        EXPECT_EQ(pen[0], c.penX) << int(c.direction);
        EXPECT_EQ(pen[1], c.penY) << int(c.direction);
        Pixels expected;
        for (const auto& p : upright) {
            // Glyph pixel (2, 3) is expected at (12, 13) when stacked, at (7, 12) for up and at
            // (13, 8) for down.
            const int k = p.first, r = p.second;    // glyph column and row
            if (c.direction == GR_FONT_DOWN) {
                expected.insert({10 + r, 10 - k});
            } else if (c.direction == GR_FONT_UP) {
                expected.insert({10 - r, 10 + k});
            } else {
                expected.insert({10 + k, 10 + r});
            }
        }
        Pixels ink;
        for (const auto& p : s.Painted(kBack)) {
            if (s.At(p.first, p.second) == kInk) {
                ink.insert(p);
            }
        }
        EXPECT_EQ(ink, expected) << int(c.direction);
    }
}

TEST_F(Text, PrintingDirectionsMoveThePenAndReverseTheString)
{
    struct Case {
        int degrees, dx, dy;
    };
    // The steps fit a ray that leaves a 6 x 11 cell. At 30 degrees the width is the bound: dx = 6
    // and dy = 6 * tan 30 = 3.46, so 3. At 80 degrees the height is the bound: dy = 11 and dx = 11
    // / tan 80 = 1.94, so 2.
    const Case cases[] = {{45, 6, 6}, {90, 0, 11}, {180, -6, 0}, {270, 0, -11}, {30, 6, 3},
                          {60, 6, 10},  {300, 6, -10}, {135, -6, 6}, {80, 2, 11}};
    for (const Case& c : cases) {
        Surface s(60, 60, kBack);
        Use(s);
        gr_SetPrintingDirection(&s.ctx, c.degrees);
        gr_SetAbsPenPos(&s.ctx, 30, 30);
        gr_PrintChar(&s.ctx, 'A');
        int32_t pen[2];
        gr_GetLogicPosition(&s.ctx, pen);
        EXPECT_EQ(pen[0] - 30, c.dx) << c.degrees;
        EXPECT_EQ(pen[1] - 30, c.dy) << c.degrees;
    }
    // At 180 degrees a string is printed last letter first: "AB" puts B at the pen.
    Surface s(40, 20, kBack);
    Use(s);
    gr_SetPrintingDirection(&s.ctx, 180);
    gr_SetAbsPenPos(&s.ctx, 20, 2);
    gr_PrintString(&s.ctx, "AB");
    // The reference is printed letter by letter, with A one width to the left of B at 20 - 6 = 14,
    // and the raw words of both surfaces must agree.
    Surface b(40, 20, kBack);
    Use(b);
    gr_SetAbsPenPos(&b.ctx, 20, 2);
    gr_PrintChar(&b.ctx, 'B');
    gr_SetAbsPenPos(&b.ctx, 14, 2);
    gr_PrintChar(&b.ctx, 'A');
    EXPECT_EQ(s.Words(), b.Words());
}

TEST_F(Text, HalfOutsideTheClipBoxPaintsTheInsideHalf)
{
    Surface s(20, 20, kBack);
    Use(s);
    // A clip width of 13 leaves x 0 to 12. The cell covers x 10 to 15, so three of its six columns
    // remain. The print reports a warning but still paints them.
    gr_SetClipArea(&s.ctx, 0, 0, 13, 20);
    gr_SetAbsPenPos(&s.ctx, 10, 2);
    EXPECT_EQ(gr_PrintChar(&s.ctx, 'M'), GR_WARN_CLIPPED);
    for (const auto& p : s.Painted(kBack)) {
        EXPECT_LE(p.first, 12);
    }
    EXPECT_EQ(s.Painted(kBack).size(), 3u * 11u);
    // The zoomed routine clips the same way.
    Surface z(20, 30, kBack);
    Use(z);
    gr_SetClipArea(&z.ctx, 0, 0, 13, 30);
    gr_SetTranspAttr(&z.ctx, 0, 0);
    gr_SetFontZoom(&z.ctx, 1, 2);
    gr_SetAbsPenPos(&z.ctx, 10, 2);
    EXPECT_EQ(gr_PrintChar(&z.ctx, 'M'), GR_WARN_CLIPPED);
    EXPECT_EQ(z.Painted(kBack).size(), 3u * 22u);
}

TEST_F(Text, MeasuresStrings)
{
    Surface s(10, 10);
    Use(s);
    static const uint8_t empty[1] = {0};
    static const uint8_t hello[6] = {5, 'H', 'e', 'l', 'l', 'o'};
    // 'S' measures a C string, while 'l' and 'L' measure one whose first byte is its length. An
    // unknown kind gives -1, which cannot be mistaken for the 0 of an empty string.
    EXPECT_EQ(gr_GetPStrLen(&s.ctx, "Hello", 'S'), 30);
    EXPECT_EQ(gr_GetPStrLen(&s.ctx, hello, 'l'), 30);
    EXPECT_EQ(gr_GetPStrLen(&s.ctx, empty, 'L'), 0);
    EXPECT_EQ(gr_GetPStrLen(&s.ctx, "Hello", 'x'), -1);
    int32_t size[2] = {};
    ASSERT_EQ(gr_LangStringPixelDim(&s.ctx, hello, size), KTX_SUCCESS);
    EXPECT_EQ(size[0], 30);
    EXPECT_EQ(size[1], 11);
    gr_SetFontZoom(&s.ctx, 2, 3);
    gr_StringPixelDim(&s.ctx, "Hi", size);
    // Zoom counts in the measure: 2 letters * 6 * 2 = 24 wide and 11 * 3 = 33 high.
    EXPECT_EQ(size[0], 24);
    EXPECT_EQ(size[1], 33);
    gr_SetFontDirection(&s.ctx, GR_FONT_UP);
    EXPECT_EQ(gr_StringPixelDim(&s.ctx, "Hi", size), GR_ERR_DIRECTION);
    EXPECT_EQ(gr_PrintCenteredLangString(&s.ctx, 0, 0, 10, 10, hello), GR_ERR_DIRECTION);
}

TEST_F(Text, CentredLanguageString)
{
    static const uint8_t ok[3] = {2, 'O', 'K'};
    Surface s(40, 30, kBack);
    Use(s);
    ASSERT_EQ(gr_PrintCenteredLangString(&s.ctx, 4, 2, 31, 20, ok), KTX_SUCCESS);
    int left = 40, bottom = 30;
    for (const auto& p : s.Painted(kBack)) {
        left = std::min(left, p.first);
        bottom = std::min(bottom, p.second);
    }
    // The print is opaque, so the smallest x and y are the edges of the cells, not of the ink. The
    // odd pixel left over goes to the right and top: (31 - 12) >> 1 = 9 and (20 - 11) >> 1 = 4 put
    // the corner at (13, 6).
    EXPECT_EQ(left, 4 + ((31 - 12) >> 1));
    EXPECT_EQ(bottom, 2 + ((20 - 11) >> 1));
}

TEST_F(Text, NarrowFontsPrintBlankForCodesOutsideTheirRange)
{
    Surface s(60, 30, kBack);
    Use(s, 7);
    gr_SetAbsPenPos(&s.ctx, 0, 0);
    ASSERT_EQ(gr_PrintChar(&s.ctx, ' '), KTX_SUCCESS);
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 19);
    // The pen is not set again, so the second 19 pixel cell follows the first and ends at 38. The
    // bytes \xC8 measured below are the same code 200.
    gr_PrintChar(&s.ctx, 200);
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 38);
    for (const auto& p : s.Painted(kBack)) {
        EXPECT_EQ(s.At(p.first, p.second), 0) << "blank glyphs";
    }
    EXPECT_EQ(gr_GetPStrLen(&s.ctx, "\xC8\xC8", 'S'), 38);
}

TEST_F(Text, PrintingWithoutAFontIsRefused)
{
    Surface s(10, 10);
    // Use is not called here, so the context has no font selected.
    EXPECT_EQ(gr_PrintChar(&s.ctx, 'A'), GR_ERR_FONT_INDEX);
    EXPECT_EQ(gr_PrintString(&s.ctx, "AB"), GR_ERR_FONT_INDEX);
    EXPECT_EQ(gr_GetPStrLen(&s.ctx, "AB", 'S'), -1);
    int32_t size[2];
    EXPECT_EQ(gr_StringPixelDim(&s.ctx, "AB", size), GR_ERR_STRING_KIND);
    gr_SetFontType(&s.ctx, 40);     // an empty slot
    EXPECT_EQ(gr_PrintChar(&s.ctx, 'A'), GR_ERR_FONT_INDEX);
    // The surface was filled with 0, the default background of Painted, so an empty set means that
    // none of the refused prints left a pixel.
    EXPECT_EQ(s.Painted(), Pixels{});
}

} // namespace
