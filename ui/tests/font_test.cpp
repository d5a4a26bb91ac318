/*
 * Checks bitmap fonts by filling a GrFont through its init function and reading the record and the
 * bytes behind f.body. A table of expected measures drives the first test, which goes through the
 * listed fonts one by one. Two helpers decode the offset table at the start of a body into the set
 * of codes that have a design, and the second test compares such sets with ones built by hand. The
 * last test compares glyph bytes between a Latin font and its Greek variant.
 */
#include "ui/fonts.h"
#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

struct FontCase {
    const char* name;
    int (*init)(GrFont*);
    int width, height, descender, first, last;
    size_t glyphs;      // codes with a design
};

// The name is the text the record must hold, not the spelling of the init function: the OldE names
// lack its final y. The cell is listed apart from the name as well, since Quillarex03x05 has a
// cell of 4 by 6.
const FontCase kFonts[] = {
    {"Quillarex03x05", fnt_INIT_Quillarex03x05, 4, 6, 6, 0, 255, 118},
    {"Quillarex06x09", fnt_INIT_Quillarex06x09, 6, 9, 2, 0, 255, 15},
    {"Quillarex06x11", fnt_INIT_Quillarex06x11, 6, 11, 2, 0, 255, 178},
    {"Quillarex07x13", fnt_INIT_Quillarex07x13, 7, 13, 3, 0, 255, 178},
    {"Quillarex09x15", fnt_INIT_Quillarex09x15, 9, 15, 3, 0, 255, 178},
    {"Quillarex11x18", fnt_INIT_Quillarex11x18, 11, 18, 4, 0, 255, 178},
    {"Quillarex18x31", fnt_INIT_Quillarex18x31, 18, 31, 7, 0, 255, 178},
    {"Quillarex19x25", fnt_INIT_Quillarex19x25, 19, 25, 5, 32, 127, 20},
    {"Quillarex12x21_OldE", fnt_INIT_Quillarex12x21_OldEy, 12, 21, 4, 0, 255, 178},
    {"Quillarex12x17_OldE", fnt_INIT_Quillarex12x17_OldEy, 12, 17, 4, 0, 255, 15},
    {"Quillarex18x29_OldE", fnt_INIT_Quillarex18x29_OldEy, 18, 29, 6, 0, 255, 178},
    {"Quillarex06x11_gr", fnt_INIT_Quillarex06x11_gr, 6, 11, 2, 0, 255, 203},
    {"Quillarex07x13_gr", fnt_INIT_Quillarex07x13_gr, 7, 13, 3, 0, 255, 203},
    {"Quillarex09x15_gr", fnt_INIT_Quillarex09x15_gr, 9, 15, 3, 0, 255, 203},
    {"Quillarex11x18_gr", fnt_INIT_Quillarex11x18_gr, 11, 18, 4, 0, 255, 203},
};

// An entry counts from firstCode, so in a font that starts at 32 the code 65 is entry 33, at byte
// 132. The memcpy allows for a body that is not aligned for uint32_t.
uint32_t OffsetOf(const GrFont& f, int entry)
{
    uint32_t v = 0;
    std::memcpy(&v, f.body + entry * 4, 4);
    return v;
}

std::set<int> DesignedCodes(const GrFont& f)
{
    const int entries = f.lastCode - f.firstCode + 1;
    std::set<int> out;
    for (int e = 0; e < entries; ++e) {
        // An offset equal to the table's size leads to the blank glyph right behind the table, so
        // such a code has no design. That is 1024 for 256 entries and 384 for 96.
        if (OffsetOf(f, e) != static_cast<uint32_t>(entries) * 4) {
            out.insert(f.firstCode + e);
        }
    }
    return out;
}

TEST(Fonts, RecordsAndBodiesFollowTheLayout)
{
    for (const FontCase& c : kFonts) {
        GrFont f{};
        // A failed init ends the whole test, because the checks below would read through an unset
        // body.
        ASSERT_EQ(c.init(&f), 0) << c.name;
        EXPECT_STREQ(f.name, c.name);
        EXPECT_EQ(f.cellWidth, c.width) << c.name;
        EXPECT_EQ(f.cellHeight, c.height) << c.name;
        EXPECT_EQ(f.descender, c.descender) << c.name;
        EXPECT_EQ(f.firstCode, c.first) << c.name;
        EXPECT_EQ(f.lastCode, c.last) << c.name;
        EXPECT_EQ(f.bytesPerRow, (c.width + 7) / 8) << c.name;
        EXPECT_EQ(f.bytesPerGlyph, 1 + c.height * ((c.width + 7) / 8)) << c.name;
        EXPECT_EQ(c.init(nullptr), 1);
        const std::set<int> designed = DesignedCodes(f);
        EXPECT_EQ(designed.size(), c.glyphs) << c.name;
        // The blank glyph follows the table, full width and empty.
        const uint8_t* blank = f.body + (f.lastCode - f.firstCode + 1) * 4;
        EXPECT_EQ(blank[0], c.width) << c.name;
        for (int i = 1; i < f.bytesPerGlyph; ++i) {
            EXPECT_EQ(blank[i], 0) << c.name;
        }
        // Designed glyphs have ink, and fixed fonts are one cell wide.
        for (int code : designed) {
            const uint8_t* g = fnt_Glyph(&f, static_cast<uint8_t>(code));
            // Rows are taken as wide as the glyph itself: one 4 pixels wide in the 11 by 18 cell
            // has one byte a row, so 18 bytes are scanned and not 36.
            const int rowBytes = (std::min<int>(g[0], c.width) + 7) / 8;
            int ink = 0;
            for (int i = 1; i <= rowBytes * c.height; ++i) {
                ink += g[i] != 0;
            }
            EXPECT_GT(ink, 0) << c.name << " code " << code;
            // The font that starts at 32 has glyphs of varying width and is left out, as is the
            // narrow code 127 of the 11 wide fonts.
            if (c.first == 0 && !(c.width == 11 && code == 127)) {
                EXPECT_EQ(g[0], c.width) << c.name << " code " << code;
            }
        }
    }
}

TEST(Fonts, CodeSetsMatchTheFonts)
{
    // The 13 single codes and the ranges of 95, 5 and 65 codes add up to the 178 in the table
    // above.
    std::set<int> latin;
    for (int c : {24, 25, 130, 138, 140, 154, 156, 167, 169, 176, 177, 181, 182}) {
        latin.insert(c);
    }
    for (int c = 33; c <= 127; ++c) {
        latin.insert(c);
    }
    for (int c = 161; c <= 165; ++c) {
        latin.insert(c);
    }
    for (int c = 191; c <= 255; ++c) {
        latin.insert(c);
    }
    GrFont f{};
    fnt_INIT_Quillarex06x11(&f);
    EXPECT_EQ(DesignedCodes(f), latin);
    fnt_INIT_Quillarex11x18(&f);
    // This font has 131 in place of 130, so its count stays 178.
    std::set<int> with131 = latin;
    with131.erase(130);
    with131.insert(131);
    EXPECT_EQ(DesignedCodes(f), with131);
    EXPECT_EQ(fnt_Glyph(&f, 127)[0], 4) << "the narrow glyph";

    fnt_INIT_Quillarex06x11_gr(&f);
    // Of the 27 codes from 128 to 154, four are in the Latin set already (130, 138, 140, 154). The
    // other 23 with 185 and 186 raise 178 to 203.
    std::set<int> greek = latin;
    for (int c = 128; c <= 154; ++c) {
        greek.insert(c);
    }
    greek.insert(185);
    greek.insert(186);
    EXPECT_EQ(DesignedCodes(f), greek);

    fnt_INIT_Quillarex06x09(&f);
    EXPECT_EQ(DesignedCodes(f), (std::set<int>{43, 45, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 127}));
    fnt_INIT_Quillarex19x25(&f);
    const std::set<int> big = DesignedCodes(f);
    // Each count is 0 or 1, so a sum of 4 means that all four codes are present.
    EXPECT_EQ(big.count(33) + big.count(34) + big.count(39) + big.count(127), 4u);
    for (int code : big) {
        const int w = fnt_Glyph(&f, static_cast<uint8_t>(code))[0];
        EXPECT_GE(w, 5);
        EXPECT_LE(w, 19);
    }
}

TEST(Fonts, GreekVariantsShareTheLatinLetters)
{
    GrFont latin{}, greek{};
    fnt_INIT_Quillarex07x13(&latin);
    fnt_INIT_Quillarex07x13_gr(&greek);
    for (int code : {65, 97, 201, 252}) {
        // The comparison covers 14 bytes, the width byte and 13 rows of one byte, so equal shapes
        // with different widths would fail.
        EXPECT_EQ(std::memcmp(fnt_Glyph(&latin, code), fnt_Glyph(&greek, code), latin.bytesPerGlyph), 0) << code;
    }
    // Greek capitals that share a Latin shape look like it; the others differ.
    EXPECT_EQ(std::memcmp(fnt_Glyph(&greek, 128), fnt_Glyph(&greek, 'A'), latin.bytesPerGlyph), 0);
    // Both fonts have a design for 130, so this compares two drawn glyphs and not a drawn one with
    // the blank.
    EXPECT_NE(std::memcmp(fnt_Glyph(&greek, 130), fnt_Glyph(&latin, 130), latin.bytesPerGlyph), 0);
}

} // namespace
