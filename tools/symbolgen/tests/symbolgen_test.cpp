#include "tools/symbolgen/symbolgen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// One 12 x 10 bitmap table without halo: design units are pixels inside the
// 1-pixel border.
const std::string kTable = "output x.cpp\npivot 0 0\ntable 60 T 12x10 8 4 pivots=P view=0,0,10,8 halo=off\n";

SymDocument Parse(const std::string& text)
{
    SymDocument doc;
    std::string error;
    EXPECT_TRUE(sym_ParseDocument(text, "x.sym", &doc, &error)) << error;
    return doc;
}

std::string ParseError(const std::string& text)
{
    SymDocument doc;
    std::string error;
    EXPECT_FALSE(sym_ParseDocument(text, "x.sym", &doc, &error));
    return error;
}

// The drawing of the first symbol, one string per row, '.' transparent and
// the palette index in hexadecimal otherwise.
std::vector<std::string> Draw(const std::string& text, int table = 0, SymImage* out = nullptr)
{
    const SymDocument doc = Parse(text);
    SymImage image;
    std::string error;
    EXPECT_FALSE(doc.symbols.empty());
    if (doc.symbols.empty() || !sym_RenderSymbol(doc, doc.symbols[0], doc.tables[table], &image, &error)) {
        ADD_FAILURE() << error;
        return std::vector<std::string>(16, "?");
    }
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const int c = image.At(x, y);
            row += c == SYM_TRANSPARENT ? '.' : "0123456789ABCDEF"[c];
        }
        rows.push_back(row);
    }
    if (out) {
        *out = image;
    }
    return rows;
}

TEST(SymbolGen, RefusesWhatCannotBeDrawnRight)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"symbol 60:0 \"a\"\n  reach r\n  rect 6 0,0 2,2\nend\n", "follows the colour scheme"},
        {"symbol 60:0 \"a\"\n  reach r\n  rect 14:k 0,0 2,2\nend\n", "follows the colour scheme"},
        {"symbol 60:0 \"a\"\n  rect k 0,0 2,2\nend\n", "lists the rules"},
        {"symbol 60:4 \"a\"\n  reach r\nend\n", "beyond the table"},
        {"symbol 61:0 \"a\"\n  reach r\nend\n", "no such table"},
        {"symbol 60:0 \"a\"\n  reach r\n  use nothing\nend\n", "no macro"},
        {"define m A\n  rect $A 0,0 1,1\nend\nsymbol 60:0 \"a\"\n  reach r\n  use m\nend\n", "takes 1 arguments"},
        {"symbol 60:0 \"a\"\n  reach r\n  bits k 0,0 x.y\nend\n", "a bits row"},
        {"symbol 60:0 \"a\"\n  reach r\n  tear k 0,0 1,0 2\nend\n", "beyond its tip"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ParseError(kTable + c.text).find(c.error), std::string::npos) << c.text;
    }
}

TEST(SymbolGen, ShapesHaveAnOutlineAndBandsDivideTheirInside)
{
    // A 6 x 5 box: 1-pixel black outline, red over green over red inside.
    const std::vector<std::string> rows = Draw(kTable + "symbol 60:0 \"a\"\n  reach r\n  rect r/g/r:k 1,1 6,5\nend\n");
    const std::vector<std::string> expected = {
        "............",
        "............",
        "..000000....",
        "..099990....",
        "..0AAAA0....",
        "..099990....",
        "..000000....",
        "............",
        "............",
        "............",
    };
    EXPECT_EQ(rows, expected);
    // Stripes from the left, and no outline.
    EXPECT_EQ(Draw(kTable + "symbol 60:0 \"a\"\n  reach r\n  rect |9/w 0,0 8,1\nend\n")[1], ".9999FFFF...");
}

TEST(SymbolGen, HaloSurroundsTheOutsideOnly)
{
    const std::string table = "output x.cpp\ntable 60 T 12x10 8 4 pivots=P view=0,0,8,6\n";
    const std::vector<std::string> rows =
        Draw(table + "symbol 60:0 \"a\"\n  reach r\n  rect _:k 1,1 6,4\nend\n");
    const std::vector<std::string> expected = {
        "............",
        "............",
        "..FFFFFFFF..",
        "..F000000F..",
        "..F0....0F..",
        "..F0....0F..",
        "..F000000F..",
        "..FFFFFFFF..",
        "............",
        "............",
    };
    EXPECT_EQ(rows, expected);
}

TEST(SymbolGen, ThePivotCountsRowsFromTheBottom)
{
    SymImage image;
    Draw(kTable + "symbol 60:0 \"a\"\n  reach r\n  pivot 2.5 6.5\n  rect k 2,6 1,1\nend\n", 0, &image);
    // Design 2.5, 6.5 is pixel 3, 7 from the top: row 2 from the bottom.
    EXPECT_EQ(image.pivotX, 3);
    EXPECT_EQ(image.pivotY, 2);
    EXPECT_EQ(image.At(3, 7), SYM_BLACK);
}

TEST(SymbolGen, MacrosTurnMoveAndKeepTheirLevels)
{
    const std::string text = kTable +
                             "table 61 U 12x10 8 4 pivots=Q view=0,0,10,8 halo=off level=far\n"
                             "define bar C\n  rect $C 0,0 3,1\n  @!far rect k 0,2 1,1\nend\n"
                             "symbol 60:0 61:0 \"a\"\n  reach r\n  use bar 9 turn 90 0.5,0.5 move 4,2\nend\n";
    const std::vector<std::string> near = Draw(text, 0);
    // Turned a quarter clockwise about the first cell (the bar now runs
    // down), moved by 4, 2; the second rectangle lands left of its top.
    EXPECT_EQ(near[3], "...0.9......");
    EXPECT_EQ(near[4], ".....9......");
    EXPECT_EQ(near[5], ".....9......");
    const std::vector<std::string> far = Draw(text, 1);
    EXPECT_EQ(far[3], ".....9......") << "the level of a far table leaves the near step out";
}

TEST(SymbolGen, PixelsByHandAndBitsReplaceOrJoinTheDrawing)
{
    const std::string text = kTable + "symbol 60:0 \"a\"\n  reach r\n  rect k 0,0 1,1\n  bits r 5,2 x.x .x.\n"
                                      "  pixels 60 at 1 0\n    kw\n    rg\n  end\nend\n";
    SymImage image;
    const std::vector<std::string> rows = Draw(text, 0, &image);
    // The hand-placed block stands centred in the cell, in place of the drawing.
    EXPECT_EQ(rows[4], ".....0F.....");
    EXPECT_EQ(rows[5], ".....9A.....");
    EXPECT_EQ(image.pivotX, 6);
    EXPECT_EQ(image.pivotY, 5);
    const std::string noBlock = kTable + "symbol 60:0 \"a\"\n  reach r\n  bits r 5,2 x.x .x.\nend\n";
    EXPECT_EQ(Draw(noBlock)[3], "......9.9...");
    EXPECT_EQ(Draw(noBlock)[4], ".......9....");
}

TEST(SymbolGen, ADrawingBeyondItsCellIsRefused)
{
    const SymDocument doc = Parse(kTable + "symbol 60:0 \"a\"\n  reach r\n  rect k 9,0 2,1\nend\n");
    SymImage image;
    std::string error;
    EXPECT_FALSE(sym_RenderSymbol(doc, doc.symbols[0], doc.tables[0], &image, &error));
    EXPECT_NE(error.find("beyond its cell"), std::string::npos) << error;
}

TEST(SymbolGen, SourcesHoldTheLayoutsTheGraphicsLibraryReads)
{
    const SymDocument doc = Parse("output x.cpp\npivot 0 0\ntable 60 Icon_Table_X 5x3 4 2 pivots=P view=0,0,3,1 halo=off\n"
                                  "symbol 60:1 \"dot\"\n  reach r\n  rect 9 0,0 1,1\n  rect w 2,0 1,1\nend\n"
                                  "patterns 3 PL_Pattern_Table10x2 10x2 1\n"
                                  "tile 3:0 \"p\"\n  reach r\n  pixels 3\n    1........1\n    .1........\n  end\nend\n");
    std::string source, error;
    ASSERT_TRUE(sym_GenerateSource(doc, &source, &error)) << error;
    EXPECT_EQ(source.substr(0, source.find('\n')),
              "// Generated by tools/symbolgen (k5_symbolgen) from x.sym; do not edit.");
    EXPECT_NE(source.find("static_assert(sizeof(Icon_Table_X) == pl_TableBytes(PL_ICON_TABLE_X));"), std::string::npos);
    // Bitmap 0 is transparent; bitmap 1, bottom row first: red at x 1, white at
    // x 3 of the middle row, high nibble first, padded to 4 bytes a row.
    EXPECT_NE(source.find("    // 1: dot\n    0x77,0x77,0x77,0x77,\n    0x79,0x7F,0x77,0x77,\n"
                          "    0x77,0x77,0x77,0x77,\n"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("    {0, 0},     // 0: not used\n    {1, 1},     // 1: dot\n"), std::string::npos) << source;
    // Ten pixels in two bytes, right aligned: pixel c is bit (c + 6) % 8 of
    // byte (c + 6) / 8.
    EXPECT_NE(source.find("    // 0: p\n    0x40,0x80,\n    0x80,0x00,\n"), std::string::npos) << source;
}

TEST(SymbolGen, ObjectInformationPivotCentresTheDrawingInTheSquare)
{
    SymImage image;
    image.width = 29;
    image.height = 33;
    image.pixels.assign(29 * 33, SYM_TRANSPARENT);
    // Drawn columns 4-20, rows from the bottom 3-23 (buffer rows 9-29).
    for (int y = 9; y <= 29; ++y) {
        for (int x = 4; x <= 20; ++x) {
            image.pixels[static_cast<size_t>(y) * 29 + x] = SYM_BLACK;
        }
    }
    int x = 0, y = 0;
    sym_ObjInfoPivot(image, &x, &y);
    // Printed at (14 - x, s - y - 2), columns 2-27 and rows s - 16 to s + 17
    // (s = 0) hold it with margins that differ by a pixel at most.
    const int left = 14 - x + 4, right = 14 - x + 20, bottom = -y - 2 + 3, top = -y - 2 + 23;
    EXPECT_LE(std::abs((left - 2) - (27 - right)), 1);
    EXPECT_LE(std::abs((bottom + 16) - (17 - top)), 1);
    EXPECT_GE(left, 2);
    EXPECT_LE(top, 17);
}

} // namespace
