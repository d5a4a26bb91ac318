// The front end's tables in the toolkit: languages, code table, fonts,
// pattern and bitmap slots, and the setup list texts.
#include "frontend/core/fe_tables.h"
#include "frontend/core/tests/fe_fixture.h"

#include "frontend/fe_langtables.h"
#include "ui/cl_lang.h"
#include "ui/fonts.h"
#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Tables : public FrontEndTest {};

std::string Counted(const uint8_t* text) { return text ? std::string(text + 1, text + 1 + text[0]) : "<none>"; }

TEST_F(Tables, EveryLanguageInstalledAndSelectable)
{
    EXPECT_EQ(cl_GetInstalledLangs(), FE_LANGUAGES);
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        ASSERT_EQ(cl_SetLanguage(static_cast<uint8_t>(language)), KTX_SUCCESS);
        // Text code n is the n-th text of the language's table.
        const uint8_t* table = fe_LanguageTables[language];
        EXPECT_EQ(Counted(cl_GetLangString(1)), Counted(table)) << language;
        const uint8_t* last = table;
        for (int code = 1; code < FE_LANGUAGE_TEXTS; ++code) {
            last += 1 + last[0];
        }
        EXPECT_EQ(Counted(cl_GetLangString(FE_LANGUAGE_TEXTS)), Counted(last)) << language;
    }
    cl_SetLanguage(0);
}

TEST_F(Tables, CodeTableHoldsSeventyOneTexts)
{
    const struct {
        int32_t code;
        std::string text;
    } cases[] = {{1, "N"}, {14, "'"}, {20, "km/h"}, {33, "\x7f"}, {34, "\""}, {35, " "}, {36, "ENTER / PAGE"},
                 {65, "DB Prod."}, {70, "fa"}, {71, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Counted(cl_GetCodeString(c.code)), c.text) << c.code;
    }
}

TEST_F(Tables, GreekFontsOnlyInSlotsTwoToFiveForLanguageTen)
{
    auto name = [](int slot) { return std::string(FontsRack[slot] ? FontsRack[slot]->name : ""); };
    auto expected = [](int (*init)(GrFont*)) {
        GrFont font{};
        init(&font);
        return std::string(font.name);
    };
    ASSERT_EQ(fe_InstallAllFonts(10), KTX_SUCCESS);
    EXPECT_EQ(name(2), expected(fnt_INIT_Quillarex06x11_gr));
    EXPECT_EQ(name(5), expected(fnt_INIT_Quillarex11x18_gr));
    EXPECT_EQ(name(8), expected(fnt_INIT_Quillarex06x11)) << "slots 8-11 stay Latin";
    EXPECT_EQ(name(11), expected(fnt_INIT_Quillarex11x18));
    EXPECT_EQ(name(0), expected(fnt_INIT_Quillarex03x05));
    EXPECT_EQ(name(7), expected(fnt_INIT_Quillarex19x25));
    EXPECT_NE(expected(fnt_INIT_Quillarex06x11_gr), expected(fnt_INIT_Quillarex06x11));
    ASSERT_EQ(fe_InstallAllFonts(3), KTX_SUCCESS);
    EXPECT_EQ(name(2), expected(fnt_INIT_Quillarex06x11));
    EXPECT_EQ(name(3), expected(fnt_INIT_Quillarex07x13));
}

TEST_F(Tables, BitmapSlotsWithTheirSizesAndDepths)
{
    const struct {
        int slot, width, height, bytes, row, depth;
    } cases[] = {
        {0, 8, 8, 32, 4, 4},       {9, 32, 32, 512, 16, 4},     {14, 229, 223, 25868, 116, 4},
        {26, 32, 32, 2048, 64, 16}, {28, 72, 96, 13824, 144, 16}, {29, 20, 30, 360, 12, 4},
        {34, 98, 98, 20384, 208, 16}, {37, 220, 220, 96800, 440, 16}, {42, 32, 16, 256, 16, 4},
        {43, 20, 16, 640, 40, 16},
    };
    for (const auto& c : cases) {
        const GrBitmapInfo& info = BitmapInfo[c.slot];
        EXPECT_NE(info.data, nullptr) << c.slot;
        EXPECT_EQ(info.width, c.width) << c.slot;
        EXPECT_EQ(info.height, c.height) << c.slot;
        EXPECT_EQ(info.bytesPerImage, c.bytes) << c.slot;
        EXPECT_EQ(info.bytesPerRow, c.row) << c.slot;
        EXPECT_EQ(info.colorDepth, c.depth) << c.slot;
    }
    // Every slot's bytes follow from its size and depth.
    for (int slot = 0; slot < FE_BITMAP_SLOTS; ++slot) {
        const FeBitmapSlot& b = fe_BitmapSlots[slot];
        if (!b.data) {
            continue;
        }
        EXPECT_EQ(b.bytesPerRow * b.height, b.bytes) << slot;
        EXPECT_GE(b.bytesPerRow * 8, b.width * b.bitsPerPixel) << slot;
    }
    EXPECT_EQ(BitmapInfo[36].colorDepth, 4) << "the battery icons' depth";
}

TEST_F(Tables, SetupListsAndTheSpeedUnit)
{
    const struct {
        int32_t distance, speed;
    } units[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}};
    for (const auto& u : units) {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, u.distance);
        ASSERT_EQ(fd_SetupConfiguration(db), KTX_SUCCESS);
        EXPECT_EQ(pc_GetInt(db->settings, PC_SPEED_UNIT), u.speed) << u.distance;
    }
    EXPECT_EQ(ModeArray[0], 280);
    EXPECT_EQ(ModeArray[1], 311);
    EXPECT_EQ(DepthArray2[1], 393);
    EXPECT_EQ(SafetyArray3[3], 400);
    EXPECT_EQ(SafetyArray1[4], 47);
}

} // namespace
