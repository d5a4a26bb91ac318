// The device layer's start-up step: a keypad the process holds already ends
// it as a keypad that cannot be opened. The window libraries' step installs
// the map's symbols and the pattern table the map drawing reads.
#include "platform/sys_input.h"
#include "platform/sys_serial.h"
#include "road/core/app/road_startup.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/graphics.h"
#include "ui/wfr_init.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class StartupStepsTest : public SandboxTest {};

TEST_F(StartupStepsTest, AKeypadAlreadyOpenIsFatal)
{
    ASSERT_GE(OpenSerialPort(), 0);
    ASSERT_EQ(sys_KB_Open(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(init_nav_libs(), 3u);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("failed initializing keyboard"), std::string::npos);
    sys_KB_Close();
    // The keypad free again, the step goes through.
    sys_SD_Close(1);
    EXPECT_EQ(init_nav_libs(), 0x80000000u);
    sys_KB_Close();
    sys_SD_Close(1);
}

// The colour index of pixel (x, y), y counted up, of a 16 x 16 image of 4
// bits stored bottom row first.
int Nibble(const uint8_t* image, int x, int y)
{
    const uint8_t b = image[y * 8 + x / 2];
    return x % 2 ? b & 0x0F : b >> 4;
}

TEST_F(StartupStepsTest, TheWindowLibrariesBringTheMapsSymbolsAndPatterns)
{
    ASSERT_EQ(init_window_libraries(), 0x80000000u);
    // Pattern type 0: the toolkit's patterns (the dashed line's is index 4),
    // the other indexes up to 255 solid.
    const GrPatternInfo& patterns = PatternInfo[0];
    ASSERT_NE(patterns.data, nullptr);
    EXPECT_EQ(patterns.bytesPerPattern, WTK_PATTERN_BYTES);
    EXPECT_EQ(std::memcmp(patterns.data, pattern8x8.data(), pattern8x8.size()), 0);
    for (const int index : {16, 100, 252, 255}) {
        for (int b = 0; b < WTK_PATTERN_BYTES; ++b) {
            EXPECT_EQ(patterns.data[index * WTK_PATTERN_BYTES + b], 0xFF) << index;
        }
    }
    // Table 0: the map symbols, among them the mark of road class 31 (a
    // yellow diamond on the transparent grey) and distinct town and
    // village signs.
    const GrBitmapInfo& symbols = BitmapInfo[0];
    ASSERT_EQ(symbols.data, rvx_Bitmap(0).data);
    EXPECT_EQ(symbols.width, 16);
    EXPECT_EQ(symbols.colorDepth, 4);
    const uint8_t* mark = symbols.data + 86 * symbols.bytesPerImage;
    EXPECT_EQ(Nibble(mark, 7, 7), 11);
    EXPECT_EQ(Nibble(mark, 0, 0), 8);
    EXPECT_NE(std::memcmp(symbols.data + 10 * 128, symbols.data + 11 * 128, 128), 0);
}

} // namespace
