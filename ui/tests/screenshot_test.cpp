/*
 * Checks that 16-bit surfaces and raw frame buffer files survive being written as PNG and read
 * back. Each test writes through the screenshot functions to a sandbox path, reads the file with
 * scr_ReadPng and compares pixels. Failing input must return false, and a frame buffer file that
 * is too short must also explain itself.
 */
#include "tools/sandbox/sandbox_test.h"
#include "ui/screenshot.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Screenshot : public SandboxTest {};

TEST_F(Screenshot, SurfaceRoundTripsThroughPng)
{
    Surface s(7, 5);
    const uint16_t colors[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x8410, 0x0841, 0xA5F3};
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Neighbouring pixels differ in both directions, so a flipped or shifted image cannot
            // compare equal.
            s.Set(x, y, colors[(x + y) % 7]);
        }
    }
    const std::string path = Path("/tmp/surface.png");
    std::string error;
    ASSERT_TRUE(scr_WriteSurfacePng(&s.ctx, path, &error)) << error;
    Rgb565Image image;
    ASSERT_TRUE(scr_ReadPng(path, &image, &error)) << error;
    ASSERT_EQ(image.width, 7);
    ASSERT_EQ(image.height, 5);
    // Row 0 of the PNG is the top row of the surface.
    EXPECT_EQ(image.pixels[0], s.At(0, 4));
    EXPECT_EQ(image.pixels, scr_SurfaceImage(&s.ctx).pixels);
}

TEST_F(Screenshot, FrameBufferFileBecomesAPng)
{
    std::string fb(240 * 320 * 2, '\0');
    const uint16_t red = 0xF800;
    // Two bytes per pixel, top row first: byte offset (10 * 240 + 20) * 2 = 4840.
    std::memcpy(&fb[(10 * 240 + 20) * 2], &red, 2);   // row 10 from the top, column 20
    ASSERT_TRUE(Write("/dev/fb", fb));
    std::string error;
    ASSERT_TRUE(scr_WriteFrameBufferPng(Path("/dev/fb"), 240, 320, Path("/tmp/screen.png"), &error)) << error;
    Rgb565Image image;
    ASSERT_TRUE(scr_ReadPng(Path("/tmp/screen.png"), &image, &error)) << error;
    EXPECT_EQ(image.pixels[10 * 240 + 20], red);
    EXPECT_EQ(image.pixels[10 * 240 + 21], 0);

    // Five bytes where 240 * 320 * 2 = 153600 are required.
    ASSERT_TRUE(Write("/dev/fb", "short"));
    EXPECT_FALSE(scr_WriteFrameBufferPng(Path("/dev/fb"), 240, 320, Path("/tmp/screen.png"), &error));
    EXPECT_NE(error.find("needed"), std::string::npos);
    Surface tiny(2, 2);
    EXPECT_FALSE(scr_WriteSurfacePng(&tiny.ctx, Path("/no/such/dir/x.png"), &error));
    EXPECT_FALSE(scr_ReadPng(Path("/dev/tty0"), &image, &error));
}

} // namespace
