// The marine edition's images: own-ship icon 2 as the filled disc, the same
// at every course and on the runway at both sizes, and the eight marker
// symbols (a fish, an anchor and a wreck at 1 to 3) of the 24 x 24 and
// 16 x 16 sets as markers show them, in one reference picture.
#include "frontend/core/tests/draw_area_window.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/features/fe_marker.h"
#include "frontend/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t kWidth = 8 * 26, kHeight = 48 + 2 + 26 + 18;
constexpr uint16_t kShip = 0xE041;
constexpr int32_t kMarkerIndex = 9;   // red, as a marker's colour
constexpr int32_t kDiscSmall = 12, kDiscLarge = 30;

class MarineIcons : public FrontEndTest {
protected:
    void TearDown() override
    {
        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 1);
        pc_SetInt(db->settings, PC_OLD_EYES, 1);
        FrontEndTest::TearDown();
    }

    // A bottom-first 4-bit image put with its top-left corner at (x, y).
    void Put(const uint8_t* image, int32_t size, int32_t x, int32_t y)
    {
        for (int32_t row = 0; row < size; ++row) {
            for (int32_t col = 0; col < size; ++col) {
                const uint8_t pair = image[(size - 1 - row) * size / 2 + col / 2];
                picture.pixels[(y + row) * kWidth + x + col] = Col_16[col % 2 ? pair & 0x0F : pair >> 4];
            }
        }
    }

    Rgb565Image picture{kWidth, kHeight, std::vector<uint16_t>(kWidth * kHeight, 0x8410)};
};

TEST_F(MarineIcons, TheOwnShipDiscAndTheNauticalMarkerSymbols)
{
    // The disc's pixels in the mark colour: about 16 and 24 across.
    for (const auto& [image, across] : {std::pair{kDiscSmall, 16}, std::pair{kDiscLarge, 24}}) {
        const uint8_t* icon = Bitmap_24x24CS + image * FE_SHIP_ICON_BYTES;
        int32_t mark = 0;
        for (int32_t i = 0; i < FE_SHIP_ICON_BYTES; ++i) {
            mark += (icon[i] >> 4) == 9;
            mark += (icon[i] & 0x0F) == 9;
        }
        const double area = 3.14159 * across * across / 4;
        EXPECT_GT(mark, area * 0.6) << image;
        EXPECT_LT(mark, area * 1.05) << image;
    }

    DrawAreaWindow runway;
    ASSERT_EQ(WN_WinCreate(&runway.frame, &runway.info), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_SKIER);
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        std::vector<uint16_t> first;
        for (const double course : {0.0, 135.0}) {
            ASSERT_EQ(WN_DAClearAll(&runway.frame, 0, &scrfull), KTX_SUCCESS);
            ASSERT_EQ(fe_DrawShipCursorOnRunWay(db, course, &runway.frame, WK_DRAW_AREA, 0, 24, 24, FE_SHIP_SOLID),
                      KTX_SUCCESS);
            std::vector<uint16_t> shown;
            for (int32_t y = 0; y < 48; ++y) {
                for (int32_t x = 0; x < 48; ++x) {
                    shown.push_back(runway.At(x, y));
                    picture.pixels[(47 - y) * kWidth + (eyes - 1) * 50 + x] = runway.At(x, y);
                }
            }
            if (first.empty()) {
                first = shown;
                EXPECT_GT(std::count(shown.begin(), shown.end(), kShip), eyes == 2 ? 300 : 120);
            } else {
                EXPECT_EQ(shown, first) << "the same disc at every course";
            }
        }
    }
    for (int32_t symbol = 0; symbol < FE_MARKER_SYMBOLS; ++symbol) {
        uint8_t large[FE_SHIP_ICON_BYTES];
        uint8_t small[FE_MARKER16_BYTES];
        ASSERT_EQ(fe_SUB_MarkerPicture(symbol, true, kMarkerIndex, large), KTX_SUCCESS);
        ASSERT_EQ(fe_SUB_MarkerPicture(symbol, false, kMarkerIndex, small), KTX_SUCCESS);
        Put(large, 24, symbol * 26, 50);
        Put(small, 16, symbol * 26 + 4, 76);
    }
    fe_CompareWithReference(picture, std::string(K5_TEST_SOURCE_DIR) + "/reference", "icons-failures",
                            "marine_icons");
}

} // namespace
