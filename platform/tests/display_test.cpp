/*
 * Drives the display layer inside a sandbox and judges many calls by the files they leave behind:
 * pixels in /dev/fb and text in the sysfs files for backlight and panel. The fixture's Read, Write
 * and Path reach those files, and ScreenPixel decodes the frame buffer. Failures are mostly
 * provoked by removing a file before the call that needs it. Order matters within a test, as a
 * level, table or open frame buffer set by one call stays in force for the next.
 */
#include "platform/sys_display.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

constexpr const char* kMax = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel";
constexpr const char* kLevels = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels";
constexpr const char* kBrightness = "/sys/class/backlight/nav-bl/brightness";
constexpr const char* kBacklightPower = "/sys/class/backlight/nav-bl/power";
constexpr const char* kPanel = "/sys/devices/platform/s3c2410-lcd/power/state";

class DisplayTest : public SandboxTest {
protected:
    // Pixel (x, y) of the frame-buffer file, top-down rows.
    uint16_t ScreenPixel(int x, int y) const
    {
        // The caller keeps x below 240 and y below 320, and the file must hold the full frame of
        // 153600 bytes: (239, 319) is read from offset 153598.
        std::string bytes = Read("/dev/fb");
        uint16_t pixel = 0;
        std::memcpy(&pixel, bytes.data() + (static_cast<size_t>(y) * 240 + static_cast<size_t>(x)) * 2, 2);
        return pixel;
    }
};

TEST_F(DisplayTest, FastCopyWritesRectanglesIntoTheMappedFile)
{
    ASSERT_EQ(Smartcpy_Init(), 0);
    EXPECT_EQ(Smartcpy_Width(), 240u);
    EXPECT_EQ(Smartcpy_Height(), 320u);

    // A 10 x 6 source with a distinct value per pixel.
    std::vector<uint16_t> source(10 * 6);
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<uint16_t>(0x1000 + i);
    }
    // Left, top, right and bottom of the source come first, both ends included, then its row
    // length in bytes. Columns 2 to 4 and rows 1 to 3 make 3 x 3 pixels, which land on (100, 200)
    // to (102, 202).
    SmartcpyRequest request{2, 1, 4, 3, 10 * 2, source.data(), 100, 200};
    EXPECT_EQ(_Smartcpy_Copy(&request), 0);
    EXPECT_EQ(ScreenPixel(100, 200), 0x1000 + 1 * 10 + 2);
    EXPECT_EQ(ScreenPixel(102, 202), 0x1000 + 3 * 10 + 4);
    EXPECT_EQ(ScreenPixel(103, 200), 0);  // right edge is inclusive, nothing beyond
    EXPECT_EQ(ScreenPixel(100, 203), 0);

    // One pixel.
    SmartcpyRequest single{5, 5, 5, 5, 10 * 2, source.data(), 239, 319};
    EXPECT_EQ(_Smartcpy_Copy(&single), 0);
    EXPECT_EQ(ScreenPixel(239, 319), 0x1000 + 55);
    EXPECT_EQ(ScreenPixel(238, 319), 0);
}

TEST_F(DisplayTest, CopyWithoutAMappingDoesNothing)
{
    // Without the device file the mapping fails, so the copy has no target and must report
    // SYS_ERR_FB.
    unlink(Path("/dev/fb").c_str());
    EXPECT_EQ(Smartcpy_Init(), -1);
    EXPECT_EQ(Smartcpy_Screen(), nullptr);
    uint16_t pixel = 0xFFFF;
    SmartcpyRequest request{0, 0, 0, 0, 2, &pixel, 0, 0};
    EXPECT_EQ(_Smartcpy_Copy(&request), SYS_ERR_FB);
}

TEST_F(DisplayTest, BacklightLevelUsesTheDriverTable)
{
    struct Case {
        const char* maximum;
        int level;
        const char* entry;
        // Level that sys_Get_LCD_BackLight gives back afterwards. Clamping to the maximum changes
        // it (12 becomes 9), the bound of the table does not (100 stays 100).
        int recorded;
    } cases[] = {
        {"9", 12, "1, 150", 9},   // clamped to the maximum; the default table gives 150 for 9
        {"150", 3, "1, 15", 3},
        {"150", 100, "1, 150", 100},  // beyond the table: its last entry
        {"150", 0, "1, 0", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write(kMax, c.maximum));
        ASSERT_EQ(sys_LCD_BackLight(c.level), 0);
        EXPECT_EQ(Read(kLevels), c.entry) << c.level;
        EXPECT_EQ(Read(kBrightness), "1");
        int level = -1;
        EXPECT_EQ(sys_Get_LCD_BackLight(&level), 0);
        EXPECT_EQ(level, c.recorded);
    }
    unlink(Path(kMax).c_str());
    EXPECT_EQ(sys_LCD_BackLight(3), SYS_ERR_BACKLIGHT);
}

TEST_F(DisplayTest, FrontendLevelsMapThroughTheirTable)
{
    EXPECT_EQ(LCD_Initialize(), KTX_SUCCESS);
    EXPECT_EQ(LCD_GetBackLight(), 9);
    EXPECT_EQ(LCD_GetBackLightMax(), 10);
    EXPECT_EQ(LCD_SetBackLight(0), KTX_SUCCESS);
    EXPECT_EQ(Read(kLevels), "1, 0");
    EXPECT_EQ(LCD_SetBackLight(9), KTX_SUCCESS);
    EXPECT_EQ(Read(kLevels), "1, 150");
    EXPECT_EQ(LCD_SetBackLight(42), KTX_SUCCESS);  // bounded by the 10-entry table
    // Here the bounded index is kept, 9 for 42 and 0 for -3, whereas sys_LCD_BackLight keeps a
    // level of 100 as given when the maximum allows it.
    EXPECT_EQ(LCD_GetBackLight(), 9);
    EXPECT_EQ(LCD_SetBackLight(-3), KTX_SUCCESS);
    EXPECT_EQ(LCD_GetBackLight(), 0);
    unlink(Path(kLevels).c_str());
    unlink(Path(kMax).c_str());
    // The status carries KTX_DRIVER_ERROR and the driver's own code together.
    EXPECT_EQ(LCD_SetBackLight(4), KTX_DRIVER_ERROR | SYS_ERR_BACKLIGHT);
}

TEST_F(DisplayTest, CustomLevelTablesAreClampedAndFreed)
{
    ASSERT_TRUE(Write(kMax, "100"));
    const unsigned int table[3] = {5, 250, 60};
    ASSERT_EQ(sys_Set_LCD_BackLight_Levels(3, table), 0);
    // Level 1 picks the entry 250, which is cut to the maximum of 100. The default table differs:
    // its 150 is written even under a maximum of 9.
    ASSERT_EQ(sys_LCD_BackLight(1), 0);
    EXPECT_EQ(Read(kLevels), "1, 100");
    ASSERT_EQ(sys_LCD_BackLight(7), 0);  // bounded by the three entries
    EXPECT_EQ(Read(kLevels), "1, 60");
    EXPECT_EQ(Free_LCD_Backlight_Levels(), 0);
    // No custom table is left to free. The driver is back on its default table, where level 7
    // gives 75.
    EXPECT_EQ(Free_LCD_Backlight_Levels(), SYS_ERR_BACKLIGHT);
    ASSERT_EQ(sys_LCD_BackLight(7), 0);
    EXPECT_EQ(Read(kLevels), "1, 75");

    int maximum = 0;
    EXPECT_EQ(sys_Set_Max_LCD_BacklightValue(90), 0);
    EXPECT_EQ(sys_Get_Max_LCD_BacklightValue(&maximum), 0);
    EXPECT_EQ(maximum, 90);
}

TEST_F(DisplayTest, PanelAndBacklightPower)
{
    EXPECT_EQ(sys_LCD_On_Off(0x100), 0);  // low byte 0: off
    // Both power files are inverted: 1 means off and 0 means on.
    EXPECT_EQ(Read(kPanel), "1");
    EXPECT_EQ(Read(kBacklightPower), "1");
    EXPECT_EQ(sys_LCD_On_Off(1), 0);
    EXPECT_EQ(Read(kPanel), "0");
    EXPECT_EQ(Read(kBacklightPower), "0");
    EXPECT_EQ(sys_LCD_DriveBackLight(0), 0);
    EXPECT_EQ(Read(kBacklightPower), "1");
    EXPECT_EQ(sys_LCD_DriveBackLight(0x101), 0);
    EXPECT_EQ(Read(kBacklightPower), "0");
    std::filesystem::remove_all(Path("/sys/devices/platform/s3c2410-lcd/power"));
    EXPECT_EQ(sys_LCD_On_Off(1), SYS_ERR_LCD);
}

TEST_F(DisplayTest, ConsoleModeIsAnsweredByTheHost)
{
    EXPECT_EQ(sys_Set_LCD_mode(SYS_LCD_MODE_GRAPHICS), 0);
    int mode = -1;
    EXPECT_EQ(sys_Get_LCD_mode(&mode), 0);
    EXPECT_EQ(mode, SYS_LCD_MODE_GRAPHICS);
    EXPECT_EQ(sys_Set_LCD_mode(SYS_LCD_MODE_TEXT), 0);
    unlink(Path("/dev/tty0").c_str());
    EXPECT_EQ(sys_Set_LCD_mode(SYS_LCD_MODE_GRAPHICS), SYS_ERR_LCD);
}

TEST_F(DisplayTest, OpenedFrameBufferWritesRotatedFrames)
{
    void* mapping = nullptr;
    EXPECT_EQ(sys_FB_Open(320, 240, 16, 0, 0, &mapping), SYS_ERR_FB_FORMAT);
    // The rejected open left nothing open, so a write has no target.
    EXPECT_EQ(sys_FB_Write(240, 320, 16, 0, 0, nullptr), SYS_ERR_FB);
    ASSERT_EQ(sys_FB_Open(240, 320, 16, 0, 2, &mapping), 0);
    ASSERT_NE(mapping, nullptr);

    LcdInformation info{};
    EXPECT_EQ(sys_GetLCDInformation(&info), 0);
    EXPECT_EQ(info.xres, 240);
    EXPECT_EQ(info.yres, 320);
    EXPECT_EQ(info.bpp, 16);
    EXPECT_EQ(info.rotation, 2);

    std::vector<uint16_t> frame(240 * 320, 0);
    frame[0] = 0xABCD;
    frame[1] = 0x1234;
    EXPECT_EQ(sys_FB_Write(240, 320, 16, 0, 2, frame.data()), 0);
    // Rotation 2 is half a turn: source index k goes to 76799 - k, so index 0 reaches (239, 319)
    // and index 1 reaches (238, 319).
    EXPECT_EQ(ScreenPixel(239, 319), 0xABCD);
    EXPECT_EQ(ScreenPixel(238, 319), 0x1234);

    // Rotation 1: source (row i, column j) to row j, column xres - 1 - i.
    frame.assign(frame.size(), 0);
    // The marker sits in row 2, column 5. Rotation 1 puts it at x = 237, y = 5 and rotation 3 at x
    // = 2, y = 314. The rotation given to each write counts, not the 2 given at opening.
    frame[2 * 240 + 5] = 0x0F0F;
    EXPECT_EQ(sys_FB_Write(240, 320, 16, 0, 1, frame.data()), 0);
    EXPECT_EQ(ScreenPixel(239 - 2, 5), 0x0F0F);
    // Rotation 3: to row yres - 1 - j, column i.
    EXPECT_EQ(sys_FB_Write(240, 320, 16, 0, 3, frame.data()), 0);
    EXPECT_EQ(ScreenPixel(2, 319 - 5), 0x0F0F);

    EXPECT_EQ(sys_FB_Write(240, 320, 16, 0, 4, frame.data()), SYS_ERR_FB_FORMAT);
    // One byte past the start is an odd address, which is refused for 16-bit pixels.
    EXPECT_EQ(sys_FB_Write(240, 320, 16, 0, 0, reinterpret_cast<const uint8_t*>(frame.data()) + 1),
              SYS_ERR_FB_FORMAT);
    EXPECT_EQ(sys_LCD_Clear(), 0);
    // The rotation 3 write had set this pixel, so a zero shows that the clear reached it.
    EXPECT_EQ(ScreenPixel(2, 314), 0);
    EXPECT_EQ(sys_FB_Close(), 0);
    EXPECT_EQ(sys_FB_Close(), SYS_ERR_FB);
    EXPECT_EQ(sys_LCD_Clear(), SYS_ERR_LCD);

    EXPECT_EQ(sys_GetLCDInformation(&info), 0);
    // Closing resets the rotation from 2 to 0, while the information can still be queried.
    EXPECT_EQ(info.rotation, 0);
}

TEST(DisplayHooks, ChartColoursAndVideoHooks)
{
    EXPECT_EQ(__getbrown(), 0x8400);
    EXPECT_EQ(__getgreen(), 0x0400);
    EXPECT_EQ(__getcyan(), 0x0410);
    EXPECT_EQ(__getlightcyan(), 0x07FF);
    // The getter follows the variable, so a change shows at once. The default is put back below
    // because the variable outlives this test.
    ChartColorCyan = 0x1111;
    EXPECT_EQ(__getcyan(), 0x1111);
    ChartColorCyan = 0x0410;
    EXPECT_EQ(hw_GetVideoBufferAddress(), nullptr);
}

} // namespace
