// The outdoor editions' own-position and marker images: the runway figure
// as the runway view draws it (a skier, or the hiking walker) at both
// sizes, the eight marker symbols of the 24 x 24 and 16 x 16 sets as
// markers show them, and own-ship style 2's figure in its 16 courses as the
// chart shows it, in one reference picture per edition.
#include "editions/tests/outdoor_edition.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/tests/draw_area_window.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/features/fe_marker.h"
#include "frontend/tests/reference_compare.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kCourseRows = 100;   // below the markers: two rows of eight courses
constexpr int32_t kWidth = 8 * 26, kHeight = kCourseRows + 2 * 26;
constexpr uint16_t kShip = 0xE041;
constexpr int32_t kMarkerIndex = 9;   // red, as a marker's colour

class EditionIcons : public FrontEndTest {
protected:
    void TearDown() override
    {
        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 2);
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

TEST_F(EditionIcons, RunwayFigureAndMarkerSymbols)
{
    DrawAreaWindow runway;
    ASSERT_EQ(WN_WinCreate(&runway.frame, &runway.info), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_SKIER);
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        ASSERT_EQ(WN_DAClearAll(&runway.frame, 0, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(fe_DrawShipCursorOnRunWay(db, 0.0, &runway.frame, WK_DRAW_AREA, 0, 24, 24, FE_SHIP_SOLID),
                  KTX_SUCCESS);
        int32_t body = 0;
        for (int32_t y = 0; y < 48; ++y) {
            for (int32_t x = 0; x < 48; ++x) {
                body += runway.At(x, y) == kShip;
                picture.pixels[(47 - y) * kWidth + (eyes - 1) * 50 + x] = runway.At(x, y);
            }
        }
        EXPECT_GT(body, eyes == 2 ? 30 : 20) << "the figure's body in the ship colour";
    }
    for (int32_t symbol = 0; symbol < FE_MARKER_SYMBOLS; ++symbol) {
        uint8_t large[FE_SHIP_ICON_BYTES];
        uint8_t small[FE_MARKER16_BYTES];
        ASSERT_EQ(fe_SUB_MarkerPicture(symbol, true, kMarkerIndex, large), KTX_SUCCESS);
        ASSERT_EQ(fe_SUB_MarkerPicture(symbol, false, kMarkerIndex, small), KTX_SUCCESS);
        Put(large, 24, symbol * 26, 50);
        Put(small, 16, symbol * 26 + 4, 76);
    }
    // Own-ship style 2 on the chart: the figure turned to each course.
    for (int32_t course = 0; course < FE_SHIP_COURSES; ++course) {
        Put(Bitmap_24x24Ski + course * FE_SHIP_ICON_BYTES, 24, course % 8 * 26, kCourseRows + course / 8 * 26);
    }
    fe_CompareWithReference(picture, EditionReferenceDir(), "icons-failures", EditionName() + "_icons");
}

} // namespace
