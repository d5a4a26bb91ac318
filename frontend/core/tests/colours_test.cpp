// The palette, the colour schemes, line colours and the recolouring family.
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "platform/sys_display.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pins the palette, the colour schemes and the bitmap recolouring to exact values. The palette
// cases go from colour to index and back and store an index in a route line's properties. The
// scheme cases put a display mode and a presentation into a settings page, run the configuration
// and read the result from both the page and the ChartColor globals, which outlive a test. The
// recolouring cases feed a few packed pixels, high nibble first, and compare the output bytes.
TEST(Palette, IndexesAndValues)
{
    EXPECT_EQ(fe_GetColorIndex(0xE041), 9);
    EXPECT_EQ(fe_GetColorIndex(0x1234), 0) << "a colour outside the palette stores index 0";
    EXPECT_EQ(fe_GetColorIndex(0xABCDFFFF), 15) << "only the low 16 bits count";
    // Indexes past 15 wrap to their low four bits: 16 gives colour 0 and 31 gives colour 15.
    EXPECT_EQ(fe_GetColorvalue(16), 0x0000);
    EXPECT_EQ(fe_GetColorvalue(31), 0xFFFF);
    // index 4 (0x0010) XOR index 9 (0xE041) = index 13.
    EXPECT_EQ(COL_ComposeXoredColors(0x0010, 0xE041), 0xEA1F);
}

TEST(Palette, LineColourKeepsTheLowBitsOfTheProperties)
{
    std::vector<uint8_t> page(RTM_ROUTE_PAGE_BYTES);
    ASSERT_EQ(rtm_InitPage(page.data(), RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
    ASSERT_EQ(rtm_InitLine(page.data(), RTM_LINE_ROUTE), KTX_SUCCESS);
    ASSERT_EQ(rtm_SetPropertiesOfLine(page.data(), 0x0ABC), KTX_SUCCESS);
    // The colour 0xEA1F has index 13, which goes into the top four bits: 0x0ABC becomes 0xDABC.
    ASSERT_EQ(fe_SetColorOfLine(page.data(), 0xEA1F), KTX_SUCCESS);
    uint16_t properties = 0;
    ASSERT_EQ(rtm_GetPropertiesOfLine(page.data(), &properties), KTX_SUCCESS);
    EXPECT_EQ(properties, 0xDABC);
    ASSERT_EQ(fe_SetColorOfLine(page.data(), 0x4321), KTX_SUCCESS);
    uint32_t index = 99;
    ASSERT_EQ(fe_GetColorOfLine(page.data(), &index), KTX_SUCCESS);
    EXPECT_EQ(index, 0u) << "a colour not in the palette is stored as palette colour 0";

    // A page that never went through rtm_InitPage, for the failing path.
    std::vector<uint8_t> unformatted(RTM_ROUTE_PAGE_BYTES, 0);
    EXPECT_NE(fe_SetColorOfLine(unformatted.data(), 0xEA1F), KTX_SUCCESS);
    EXPECT_EQ(unformatted, std::vector<uint8_t>(RTM_ROUTE_PAGE_BYTES, 0)) << "a failed read writes nothing";
}

TEST(ColourSchemes, ByDisplayModeAndPresentation)
{
    struct Case {
        int32_t mode, presentation;
        uint16_t coast, geoNames, route, brown, green, cyan, lightCyan;
    };
    // Mode 1 has different colours for each presentation, mode 2 the same for both. Modes 0 and 7
    // give the colours of mode 3, so a mode without a scheme of its own falls back to that one.
    const Case cases[] = {
        {1, 2, 0x0000, 0x0000, 0x0010, 0xE506, 0x7588, 0x759E, 0xD79A},
        {1, 1, 0x0000, 0x0000, 0x0010, 0xE60A, 0xA50A, 0xA616, 0xD79E},
        {2, 1, 0xFFE0, 0xFFFF, 0x0F45, 0x7300, 0xA506, 0x1218, 0x100E},
        {2, 2, 0xFFE0, 0xFFFF, 0x0F45, 0x7300, 0xA506, 0x1218, 0x100E},
        {3, 2, 0x0000, 0x0000, 0x0010, 0xF784, 0x5488, 0x351E, 0x971E},
        {0, 2, 0x0000, 0x0000, 0x0010, 0xF784, 0x5488, 0x351E, 0x971E},
        {7, 1, 0x0000, 0x0000, 0x0010, 0xF784, 0x5488, 0x351E, 0x971E},
    };
    for (const Case& c : cases) {
        uint8_t page[PCONST_MAX_SIZE] = {};
        pc_SetInt(page, PC_DISPLAY_MODE, c.mode);
        pc_SetInt(page, PC_PRESENTATION, c.presentation);
        // Marker values that no scheme uses. The ship cursor's 0x1111 has to survive the call,
        // while the marine icons' 0x2222 and the transparent 0x1234 have to be replaced.
        fe_PCONST_SetShipCursColor(page, 0x1111);
        fe_PCONST_SetMarineIconColor(page, 0x2222);
        fe_SetTransparentColor(0x1234);
        ASSERT_EQ(COL_SetObjectsColorConfig(page), KTX_SUCCESS);
        EXPECT_EQ(fe_PCONST_GetCoastColor(page), c.coast) << c.mode;
        EXPECT_EQ(fe_PCONST_GetSeaColor(page), 0xFFFE) << c.mode;
        EXPECT_EQ(fe_PCONST_GetGeoNamesColor(page), c.geoNames) << c.mode;
        EXPECT_EQ(fe_PCONST_GetRouteColor(page), c.route) << c.mode;
        EXPECT_EQ(ChartColorBrown, c.brown) << c.mode;
        EXPECT_EQ(ChartColorGreen, c.green) << c.mode;
        EXPECT_EQ(ChartColorCyan, c.cyan) << c.mode;
        EXPECT_EQ(ChartColorLightCyan, c.lightCyan) << c.mode;
        EXPECT_EQ(fe_PCONST_GetMarineIconColor(page), 0x0010u);
        EXPECT_EQ(fe_PCONST_GetPortServIconColor(page), 0x0010u);
        EXPECT_EQ(fe_PCONST_GetShipCursColor(page), 0x1111u) << "cursor colours are left";
        EXPECT_EQ(fe_GetTransparentColor(), 0xFFFE);
        EXPECT_EQ(fe_GetTransparentColor4Byte(), 0xFFFEFFFEu);
    }
}

TEST(ColourSchemes, ResetTakesTheGreenOfTheSchemeInForce)
{
    uint8_t page[PCONST_MAX_SIZE] = {};
    // Set by hand to show that the reset copies the global's present value into the other-roads
    // colour. After the scheme of mode 3 has run, the same reset gives 0x5488.
    ChartColorGreen = 0x0400;
    fe_ResetObjectsColorConfig(page);
    EXPECT_EQ(fe_PCONST_GetOtherRoadsColor(page), 0x0400u);
    pc_SetInt(page, PC_DISPLAY_MODE, 3);
    COL_SetObjectsColorConfig(page);
    fe_ResetObjectsColorConfig(page);
    EXPECT_EQ(fe_PCONST_GetOtherRoadsColor(page), 0x5488u);
    // The global outlives this test, so the scheme's green is not left in it.
    ChartColorGreen = 0x0400;
}

// 16-bit pixels of a destination written most significant byte first.
std::vector<uint16_t> Pixels(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> out;
    // The bytes 0x12, 0x34 give 0x1234. Testing i + 1 drops an unpaired last byte and keeps an
    // empty vector from being read.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out.push_back(static_cast<uint16_t>(bytes[i] << 8 | bytes[i + 1]));
    }
    return out;
}

TEST(Recolouring, ExpandOneBitToFourBits)
{
    // An 8-byte header, then one byte per row of 8 pixels.
    const uint8_t source[8 + 2] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xA5, 0xFF};
    uint8_t out[8];
    std::fill(std::begin(out), std::end(out), 0x77);
    // Each bit becomes a nibble, 9 for a set bit and 0 for a clear one. 0xA5 is 1010 0101 and
    // gives 0x90 0x90 0x09 0x09; 0xFF gives four bytes of 0x99. The header's 0xEE must not show up
    // in the output.
    COL_ExpandBitmap(source, out, 9, 0, 2, 1);
    const uint8_t expected[8] = {0x90, 0x90, 0x09, 0x09, 0x99, 0x99, 0x99, 0x99};
    EXPECT_TRUE(std::equal(std::begin(out), std::end(out), expected));
    std::fill(std::begin(out), std::end(out), 0x77);
    COL_ExpandBitmap(source, out, 9, 0, 0, 1);
    COL_ExpandBitmap(source, out, 9, 0, 2, 0);
    EXPECT_EQ(out[0], 0x77) << "zero rows or zero bytes per row write nothing";
}

TEST(Recolouring, FourBitToSixteenBitRules)
{
    // The nibbles are 0, 15, 10, 9, 4, 0: three bytes make six pixels, hence twelve bytes of
    // output.
    const std::vector<uint8_t> source = {0x0F, 0xA9, 0x40};
    std::vector<uint8_t> out(12);

    // Nibble 9 takes the given 0x1234; the others take their palette colours.
    COL_ChangeBitmapColorValue(source.data(), out.data(), 3, 0x1234, 9);
    EXPECT_EQ(Pixels(out), (std::vector<uint16_t>{0x0000, 0xFFFF, 0x0F45, 0x1234, 0x0010, 0x0000}));
    EXPECT_EQ(out[6], 0x12) << "most significant byte first";
    EXPECT_EQ(out[7], 0x34);

    COL_NewChangeBitmapColorValue(source.data(), out.data(), 3, 0xFFFE);
    EXPECT_EQ(Pixels(out), (std::vector<uint16_t>{0xFFFE, 0xFFFF, 0x0001, 0xE041 ^ 0xFFFE, 0x0010 ^ 0xFFFE, 0xFFFE}))
        << "nibble 15 stays 0xFFFF, nibble 10 stands for 0xFFFF and is XORed";

    // Here nibble 15 is XORed as well, 0xFFFF ^ 0xFFFE = 0x0001. The pixel whose palette colour
    // equals the last argument, 0x0010, comes out unchanged.
    COL_XORBitmapColorValue(source.data(), out.data(), 3, 0xFFFE, 0x0010);
    EXPECT_EQ(Pixels(out),
              (std::vector<uint16_t>{0xFFFE, 0x0001, 0x0F45 ^ 0xFFFE, 0xE041 ^ 0xFFFE, 0x0010, 0xFFFE}));

    // Zero nibbles stay 0x0000 and the others all become one colour, 0xE041 ^ 0xFFFE = 0x1FBF.
    fe_FilterBitmapWithColorValue(source.data(), out.data(), 3, 0xE041, 0xFFFE);
    EXPECT_EQ(Pixels(out), (std::vector<uint16_t>{0x0000, 0x1FBF, 0x1FBF, 0x1FBF, 0x1FBF, 0x0000}));
}

TEST(Recolouring, FourBitIndexRulesInPlace)
{
    std::vector<uint8_t> bitmap = {0x09, 0x99, 0x30};
    COL_ChangeBitmapColor(bitmap.data(), bitmap.data(), 3, 4, 9);
    EXPECT_EQ(bitmap, (std::vector<uint8_t>{0x04, 0x44, 0x30}));
    // The low four bits of the two arguments are combined, 0xF ^ 0x3 = 0xC, and replace each
    // nibble that is not zero.
    fe_FilterBitmapWithColor(bitmap.data(), bitmap.data(), 3, 0x1F, 0x03);
    EXPECT_EQ(bitmap, (std::vector<uint8_t>{0x0C, 0xCC, 0xC0}));
}

TEST(Recolouring, SixteenBitKeyChangeIgnoresAnOddLastByte)
{
    const std::vector<uint8_t> source = {0xFF, 0xFE, 0x12, 0x34, 0xFF};
    std::vector<uint8_t> out(5, 0xAA);
    // Only the pair 0xFF 0xFE matches the key. The fifth byte has no partner, so the output keeps
    // its 0xAA.
    COL_Change16BitmapColorValue(source.data(), out.data(), 5, 0x0010, 0xFFFE);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x00, 0x10, 0x12, 0x34, 0xAA}));
}

} // namespace
