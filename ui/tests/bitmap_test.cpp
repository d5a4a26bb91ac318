/*
 * Checks bitmap printing, rotation and surface copies by drawing small known inputs and reading
 * single pixels back. A typical test puts pen, direction, zoom, clip or angle into a context,
 * makes one call and compares both the returned status and the pixels. Bitmaps are printed through
 * entries of a global table, so their fixture clears the entries it used. Rotation settings live
 * in a separate GrRotContext, which is reset before a centre and an angle go in. Surface
 * coordinates have y growing upwards; the last test crosses over to screen rows, which count from
 * the top.
 */
#include "platform/sys_display.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/graphics.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Differs from each colour in kImage16, so a printed pixel counts as painted even when it is the
// black one.
constexpr uint16_t kBack = 0x0841;

// A 3 x 2 16-bit image, rows bottom first, pixels big-endian.
const uint8_t kImage16[12] = {0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F,     // bottom: red green blue
                              0xFF, 0xFF, 0x00, 0x00, 0x84, 0x10};    // top: white black grey

// Images are reached through the global BitmapInfo table, which outlives a test: entry 10 holds
// the 16-bit image, entry 11 the packed ones.
class Bitmaps : public ::testing::Test {
protected:
    // Empties both entries so that a size or depth left by one test, such as the refused depth 32,
    // does not reach the next.
    void TearDown() override
    {
        BitmapInfo[10] = {};
        BitmapInfo[11] = {};
    }
    // The final 12 is the byte count: 3 x 2 pixels of 2 bytes. No depth is set afterwards, so the
    // tests rely on gr_InitBitmap leaving the entry readable as 16 bits per pixel.
    static void Install16(Surface& s)
    {
        gr_InitBitmap(&s.ctx, kImage16, 10, 3, 2, 12);
    }
};

// The pen marks the image's lower-left pixel: the bytes F8 00 become 0xF800 at (2, 3), and the
// second row of bytes lands one higher, at y = 4.
TEST_F(Bitmaps, SixteenBitPixelsAreBigEndianAndRowsRunUp)
{
    Surface s(8, 8, kBack);
    Install16(s);
    gr_SetAbsPenPos(&s.ctx, 2, 3);
    ASSERT_EQ(gr_PrintBitmapWithType(&s.ctx, 10, 0), KTX_SUCCESS);
    EXPECT_EQ(s.At(2, 3), 0xF800);
    EXPECT_EQ(s.At(3, 3), 0x07E0);
    EXPECT_EQ(s.At(4, 3), 0x001F);
    EXPECT_EQ(s.At(2, 4), 0xFFFF);
    EXPECT_EQ(s.At(3, 4), 0x0000);
    EXPECT_EQ(s.At(4, 4), 0x8410);
    EXPECT_EQ(s.Painted(kBack).size(), 6u);
    int32_t pen[2];
    gr_GetLogicPosition(&s.ctx, pen);
    EXPECT_EQ(pen[0], 2) << "the pen does not move";
}

// Red is the image's first pixel and stays at the pen in all four directions; blue (column 2, row
// 0) and white (column 0, row 1) show where the two image axes point.
TEST_F(Bitmaps, DirectionsTurnTheImageAroundThePen)
{
    struct Case {
        uint8_t direction;
        int redX, redY, blueX, blueY, whiteX, whiteY;
    };
    // For image column c and row r the pixel lands at (4 + c, 4 + r), (4 + r, 4 - c), (4 - c, 4 -
    // r) and (4 - r, 4 + c) for directions 0 to 3. Blue in direction 1 is thus (4, 4 - 2) = (4,
    // 2).
    const Case cases[] = {
        {0, 4, 4, 6, 4, 4, 5},   // upright
        {1, 4, 4, 4, 2, 5, 4},   // quarter turn clockwise: the bottom row runs down
        {2, 4, 4, 2, 4, 4, 3},   // half turn, first pixel at the pen
        {3, 4, 4, 4, 6, 3, 4},   // quarter turn counter-clockwise
    };
    for (const Case& c : cases) {
        Surface s(9, 9, kBack);
        Install16(s);
        gr_SetBitmapDirection(&s.ctx, c.direction);
        gr_SetAbsPenPos(&s.ctx, 4, 4);
        // gf_PrintBitmap takes no table index; it prints the entry that gr_InitBitmap last set up
        // through this context.
        gf_PrintBitmap(&s.ctx, 0);
        EXPECT_EQ(s.At(c.redX, c.redY), 0xF800) << int(c.direction);
        EXPECT_EQ(s.At(c.blueX, c.blueY), 0x001F) << int(c.direction);
        EXPECT_EQ(s.At(c.whiteX, c.whiteY), 0xFFFF) << int(c.direction);
    }
}

// Zoom 2 x 3 makes each image pixel a block 2 wide and 3 high, so column c starts at x = 1 + 2c
// and row r at y = 1 + 3r. Black (column 1, row 1) would cover x 3 to 4 and y 4 to 6; the five
// other blocks of 6 pixels are painted.
TEST_F(Bitmaps, ZoomAndTransparentColour)
{
    Surface s(12, 12, kBack);
    Install16(s);
    gr_SetBitmapZoom(&s.ctx, 2, 3);
    gr_SetTranspAttr(&s.ctx, 1, 0x0000);    // the black pixel stays transparent
    gr_SetAbsPenPos(&s.ctx, 1, 1);
    gf_PrintBitmap(&s.ctx, 0);
    EXPECT_EQ(s.Painted(kBack).size(), 5u * 6u);
    // The upper right pixel of the red block, which spans (1, 1) to (2, 3); one row further up
    // white begins.
    EXPECT_EQ(s.At(2, 3), 0xF800);
    EXPECT_EQ(s.At(2, 4), 0xFFFF) << "top row from y = 4";
    EXPECT_EQ(s.At(3, 6), kBack) << "black skipped";
    EXPECT_EQ(s.At(5, 6), 0x8410);
}

TEST_F(Bitmaps, PackedDepthsUseTheCorrespondenceTables)
{
    // 4 bits per pixel, 4 x 1: indexes 1 0 1 2 (first pixel in the top bits).
    static const uint8_t packed4[2] = {0x10, 0x12};
    static const uint8_t packed1[1] = {0xA0};   // 1 bit: 1 0 1 0
    // Entries are 32 bits wide, but a 16-bit surface receives the low half: 0xABCD0123 prints as
    // 0x0123.
    uint32_t colors16[16] = {0x0000, 0xABCD0123, 0x4567};
    gf_SetBmpCorresponceTable(colors16, 16);
    uint32_t two[2] = {0x1111, 0x2222};
    // The entry count picks the table. Loading two colours for 1-bit images must leave the 16
    // colours for 4-bit images alone, which the read-back below confirms.
    gf_SetBmpCorresponceTable(two, 2);
    uint32_t* table = nullptr;
    gf_GetBmpCorresponceTable4bpp(&table);
    EXPECT_EQ(table[1], 0xABCD0123u);

    Surface s(8, 2, kBack);
    // The bytes 0x10 0x12 split into the indexes 1, 0, 1, 2, high half first, and so print as
    // 0x0123, 0x0000, 0x0123, 0x4567.
    gr_InitBitmap(&s.ctx, packed4, 11, 4, 1, 2);
    gr_SetBmpColorDepth(11, 4);
    gr_SetAbsPenPos(&s.ctx, 0, 0);
    ASSERT_EQ(gf_PrintBitmap(&s.ctx, 0), KTX_SUCCESS);
    EXPECT_EQ(s.At(0, 0), 0x0123) << "the entry's low 16 bits";
    EXPECT_EQ(s.At(1, 0), 0x0000);
    EXPECT_EQ(s.At(2, 0), 0x0123);
    EXPECT_EQ(s.At(3, 0), 0x4567);

    gr_InitBitmap(&s.ctx, packed1, 11, 4, 1, 1);
    // gr_InitBitmap has no depth parameter, so the depth is set after it. The byte 0xA0 is then
    // read from its top bit as 1, 0, 1, 0, giving 0x2222, 0x1111 and so on.
    gr_SetBmpColorDepth(11, 1);
    gr_SetAbsPenPos(&s.ctx, 0, 1);
    gf_PrintBitmap(&s.ctx, 0);
    EXPECT_EQ(s.At(0, 1), 0x2222);
    EXPECT_EQ(s.At(1, 1), 0x1111);

    // An unsupported depth is reported when the bitmap is printed, so a caller has to look at the
    // print's status.
    for (uint8_t depth : {3, 17, 32}) {
        gr_SetBmpColorDepth(11, depth);
        EXPECT_EQ(gf_PrintBitmap(&s.ctx, 0), GR_ERR_COLOR_DEPTH) << int(depth);
    }
    EXPECT_EQ(gr_PrintBitmapWithType(&s.ctx, 100, 0), GR_ERR_TABLE_INDEX);
    EXPECT_EQ(gr_PrintBitmapWithType(&s.ctx, 255, 0), GR_ERR_TABLE_INDEX);
}

// With the pen at x = 6 on a surface 8 wide, columns 6 and 7 fit and the third falls off: 2
// columns x 2 rows = 4 pixels. The warning therefore means partly drawn, not refused.
TEST_F(Bitmaps, ClippedPixelsWarn)
{
    Surface s(8, 8, kBack);
    Install16(s);
    gr_SetAbsPenPos(&s.ctx, 6, 0);
    EXPECT_EQ(gf_PrintBitmap(&s.ctx, 0), GR_WARN_CLIPPED);
    EXPECT_EQ(s.Painted(kBack).size(), 4u);
    EXPECT_TRUE(s.GuardIntact());
}

// Positive angles turn counter-clockwise: an offset (x, y) from the centre goes to (-y, x) at 90
// degrees. Red, at (-1, 0) from green, moves to (0, -1) and lands on (5, 4).
TEST_F(Bitmaps, RotatedPrintTurnsAboutTheCentre)
{
    struct Case {
        double degrees;
        int redX, redY, blueX, blueY;
    };
    // Centre on the green pixel (1, 0), printed at (5, 5).
    const Case cases[] = {{0, 4, 5, 6, 5}, {90, 5, 4, 5, 6}, {180, 6, 5, 4, 5}, {-90, 5, 6, 5, 4}};
    for (const Case& c : cases) {
        Surface s(11, 11, kBack);
        Install16(s);
        GrRotContext rotation{};
        // The reset comes first because it puts the centre and the cosine back to their defaults;
        // later it would wipe the settings below.
        gr_ResetRotationContext(&rotation);
        gr_SetCenterOfRotation(&rotation, 1, 0);
        gr_SetRotationAngle(&rotation, c.degrees);
        gr_SetAbsPenPos(&s.ctx, 5, 5);
        ASSERT_EQ(gr_PrintRotatedBitmap(&s.ctx, &rotation, 10, 0), KTX_SUCCESS);
        EXPECT_EQ(s.At(5, 5), 0x07E0) << c.degrees;
        EXPECT_EQ(s.At(c.redX, c.redY), 0xF800) << c.degrees;
        EXPECT_EQ(s.At(c.blueX, c.blueY), 0x001F) << c.degrees;
    }
}

// Degrees are first brought into the range above -180 up to 180, then written as (quarter - 1) *
// 90 + residual, modulo 360. For -45.5 that is quarter 4 with 44.5, since 270 + 44.5 = 314.5. The
// residual can pass 45: 135.5 stays in quarter 2 with 45.5.
TEST(Rotation, AnglesAreNormalisedAndSplitIntoQuarterTurns)
{
    struct Case {
        double in, degrees;
        int quarter;
        double residual;
    };
    const Case cases[] = {
        {370, 10, 1, 10},     {-190, 170, 3, -10},   {135.5, 135.5, 2, 45.5}, {180, 180, 3, 0},
        {720, 0, 1, 0},       {-540, 180, 3, 0},     {44.9, 44.9, 1, 44.9},   {45, 45, 2, -45},
        {-45, -45, 1, -45},   {-45.5, -45.5, 4, 44.5}, {-135, -135, 4, -45},  {-135.5, -135.5, 3, 44.5},
    };
    for (const Case& c : cases) {
        GrRotContext r{};
        gr_SetRotationAngle(&r, c.in);
        // The context keeps radians; 57.29577951 is 180 / pi.
        EXPECT_NEAR(r.angle * 57.29577951, c.degrees, 1e-6) << c.in;
        EXPECT_EQ(r.quarterTurn, c.quarter) << c.in;
        EXPECT_NEAR(r.residual * 57.29577951, c.residual, 1e-6) << c.in;
    }
    GrRotContext r{};
    // Not-a-number becomes angle 0, and a huge finite value must still end inside one turn,
    // checked loosely with 3.2 for pi.
    gr_SetRotationAngle(&r, std::nan(""));
    EXPECT_EQ(r.angle, 0.0);
    gr_SetRotationAngle(&r, 1e300);
    EXPECT_TRUE(r.angle > -3.2 && r.angle <= 3.2);
    gr_SetRotationAngle(&r, 350);
    // A step is normalised too: 350 is held as -10, and adding 20 gives 10.
    gr_StepRotationAngle(&r, 20);
    EXPECT_NEAR(r.angle * 57.29577951, 10, 1e-6);
    gr_SetRotationAreaDestOrg(&r, 4, 5);
    gr_SetRotationAngle(&r, 0);
    EXPECT_EQ(r.destOrgX, 4) << "angle 0 keeps the destination origin";
    gr_SetRotationAngle(&r, 1);
    // A non-zero angle clears the destination origin, so one set before the turn is lost.
    EXPECT_EQ(r.destOrgX, 0);
}

TEST(Rotation, PointsTurnAndTurnBack)
{
    GrRotContext r{};
    gr_ResetRotationContext(&r);
    gr_SetRotationAngle(&r, 90);
    int32_t x = 0, y = 0;
    // A quarter turn takes the x axis onto the y axis: (10, 0) becomes (0, 10).
    gr_RotatePoint(&r, 10, 0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    for (double angle : {17.0, 90.0, 133.0, -61.0, 180.0}) {
        gr_SetRotationAngle(&r, angle);
        gr_SetCenterOfRotation(&r, 120, 160);
        for (const auto& p : {std::pair{30, -40}, std::pair{-200, 75}, std::pair{5, 5}}) {
            int32_t sx = 0, sy = 0;
            gr_RotatePointFromCenter(&r, p.first, p.second, &x, &y);
            gr_PutStraightPointToCenter(&r, x, y, &sx, &sy);
            // Turning there and back passes through whole pixel coordinates twice, so a deviation
            // of up to 2 is accepted.
            EXPECT_NEAR(sx, p.first, 2) << angle;
            EXPECT_NEAR(sy, p.second, 2) << angle;
        }
    }
    // The area is kept as its last index, 240 - 1 = 239.
    gr_SetRotationAreaDim(&r, 240, 320);
    EXPECT_EQ(r.areaWidthM1, 239);
    gr_ResetRotationContext(&r);
    // The cosine is a scaled integer in which 1024 stands for 1, so a reset context means no
    // rotation.
    EXPECT_EQ(r.cosAngle, 1024);
    EXPECT_EQ(r.centerX, 0);
    EXPECT_EQ(r.areaWidthM1, 0);
}

// Seen from the centre (10, 10), red at (5, 0) turns to (0, 5) and green at (0, 4) to (-4, 0),
// which gives (10, 15) and (6, 10).
TEST(RotateScreen, QuarterTurnMovesPixelsAboutTheCentre)
{
    Surface source(21, 21, 0x0000);
    source.Set(15, 10, 0xF800);     // right of the centre (10, 10)
    source.Set(10, 14, 0x07E0);     // above it
    Surface destination(21, 21, kBack);
    GrRotContext r{};
    gr_ResetRotationContext(&r);
    gr_SetRotationAreaSource(&r, &source.ctx);
    gr_SetCenterOfRotation(&r, 10, 10);
    gr_SetRotationAngle(&r, 90);
    ASSERT_EQ(gr_RotateScreen(&destination.ctx, &r), KTX_SUCCESS);
    EXPECT_EQ(destination.At(10, 15), 0xF800);
    EXPECT_EQ(destination.At(6, 10), 0x07E0);
    EXPECT_EQ(destination.At(0, 0), 0x0000) << "the whole source is drawn";

    // An odd angle leaves no holes in a filled source.
    Surface full(41, 41, 0xFFFF);
    Surface turned(41, 41, 0x0000);
    GrRotContext t{};
    gr_ResetRotationContext(&t);
    gr_SetRotationAreaSource(&t, &full.ctx);
    gr_SetCenterOfRotation(&t, 20, 20);
    gr_SetRotationAngle(&t, 37);
    gr_RotateScreen(&turned.ctx, &t);
    // The square reaches 8 pixels from the centre, about 11.3 at its corners, well inside the 20
    // the source extends. It is covered at any angle, so a black pixel here would be a gap.
    for (int y = 12; y <= 28; ++y) {
        for (int x = 12; x <= 28; ++x) {
            EXPECT_EQ(turned.At(x, y), 0xFFFF) << x << "," << y;
        }
    }
    // With transparency the destination keeps what lies under that colour.
    Surface under(41, 41, kBack);
    // The transparent colour is taken from the destination's context. The source is filled with
    // just that colour, so nothing may be painted.
    gr_SetTranspAttr(&under.ctx, 1, 0xFFFF);
    gr_RotateScreen(&under.ctx, &t);
    EXPECT_EQ(under.Painted(kBack), Pixels{});
}

// Cutting one rectangle has to cut the other equally. From x = 235 only 5 of the 10 source columns
// exist, so 5 x 10 = 50 pixels arrive and column 5 keeps the background.
TEST(CopyScreen, ClipsBothRectanglesTheSameWay)
{
    Surface source(240, 20, 0x1111);
    Surface destination(240, 20, kBack);
    EXPECT_EQ(gr_CopyScreen(&source.ctx, 235, 5, 10, 10, &destination.ctx, 0, 0), GR_WARN_CLIPPED);
    EXPECT_EQ(destination.Painted(kBack).size(), 50u);
    EXPECT_EQ(destination.At(4, 9), 0x1111);
    EXPECT_EQ(destination.At(5, 9), kBack);

    gr_SetClipArea(&destination.ctx, 100, 0, 10, 20);
    destination.Fill(kBack);
    // Columns 95 to 114 meet the clip area 100 to 109 in 10 columns, times 3 rows = 30 pixels. The
    // two calls after this have nothing to draw, being outside the clip or of zero width, and
    // still return the warning, not an error.
    EXPECT_EQ(gr_CopyScreen(&source.ctx, 0, 0, 20, 3, &destination.ctx, 95, 0), GR_WARN_CLIPPED);
    EXPECT_EQ(destination.Painted(kBack).size(), 30u);
    EXPECT_EQ(gr_CopyScreen(&source.ctx, 0, 0, 20, 3, &destination.ctx, 150, 0), GR_WARN_CLIPPED);
    EXPECT_EQ(gr_CopyScreen(&source.ctx, 0, 0, 0, 3, &destination.ctx, 100, 0), GR_WARN_CLIPPED);
    // A context in video mode is refused as a source, although it is accepted as a destination.
    gr_SetVideoGraphMode(&source.ctx);
    EXPECT_EQ(gr_CopyScreen(&source.ctx, 0, 0, 2, 2, &destination.ctx, 100, 0), GR_ERR_VIDEO_MODE);
}

TEST(CopyScreen, CopiesEveryParityWithTheRasterMode)
{
    // Source columns 0 and 1, destination columns 4 and 5 and widths 1 to 5 give every mix of even
    // and odd starts with even and odd widths, in four raster modes.
    for (uint8_t mode : {GR_MODE_REPLACE, GR_MODE_AND, GR_MODE_OR, GR_MODE_XOR}) {
        for (int sx = 0; sx < 2; ++sx) {
            for (int dx = 0; dx < 2; ++dx) {
                for (int w = 1; w <= 5; ++w) {
                    Surface source(12, 4);
                    for (int x = 0; x < 12; ++x) {
                        for (int y = 0; y < 4; ++y) {
                            // Each pixel gets its own value, for example 0x0303 at (3, 2), so in
                            // replace mode a pixel fetched from a wrong place differs from the
                            // expected one.
                            source.Set(x, y, static_cast<uint16_t>(0x0100 * x + y + 1));
                        }
                    }
                    Surface destination(12, 4, 0x0F0F);
                    gr_SetGMode(&destination.ctx, mode);
                    ASSERT_EQ(gr_CopyScreen(&source.ctx, sx, 1, w, 2, &destination.ctx, dx + 4, 0), KTX_SUCCESS);
                    for (int x = 0; x < 12; ++x) {
                        for (int y = 0; y < 4; ++y) {
                            uint16_t expected = 0x0F0F;
                            // Works back from the destination to the source: with sx = 1 and dx =
                            // 0, destination (5, 0) comes from source (2, 1). Pixels outside the
                            // rectangle must keep 0x0F0F.
                            if (x >= dx + 4 && x < dx + 4 + w && y < 2) {
                                const uint16_t p = source.At(sx + x - dx - 4, y + 1);
                                expected = mode == GR_MODE_REPLACE ? p
                                           : mode == GR_MODE_AND   ? (0x0F0F & p)
                                           : mode == GR_MODE_OR    ? (0x0F0F | p)
                                                                   : (0x0F0F ^ p);
                            }
                            ASSERT_EQ(destination.At(x, y), expected)
                                << "mode " << int(mode) << " sx " << sx << " dx " << dx << " w " << w << " at " << x
                                << "," << y;
                        }
                    }
                }
            }
        }
    }
}

// Rows 1 to 3 are both read and written, so copying in the wrong order would read pixels already
// overwritten. Values rise by 7 per column and 1 per row, which makes each one unique on this
// surface.
TEST(CopyScreen, OverlappingCopiesWithinOneSurface)
{
    Surface s(2100, 6);
    for (int x = 0; x < 2100; ++x) {
        for (int y = 0; y < 6; ++y) {
            s.Set(x, y, static_cast<uint16_t>(x * 7 + y));
        }
    }
    gr_CopyScreen(&s.ctx, 0, 0, 2050, 4, &s.ctx, 3, 1);    // right and up, across chunks
    // Columns 3 and 2052 are the first and last ones written; rows 1 and 4 come from source rows 0
    // and 3.
    for (int x : {3, 1000, 1500, 2052}) {
        EXPECT_EQ(s.At(x, 1), static_cast<uint16_t>((x - 3) * 7)) << x;
        EXPECT_EQ(s.At(x, 4), static_cast<uint16_t>((x - 3) * 7 + 3)) << x;
    }
}

class ScreenCopy : public SandboxTest {};

TEST_F(ScreenCopy, VideoDestinationGoesThroughTheFastCopyInScreenRows)
{
    setenv("K5_ROOT", root_.c_str(), 1);
    ASSERT_EQ(Smartcpy_Init(), 0);
    Surface area(20, 10, 0x0000);
    area.Set(3, 0, 0xF800);     // bottom-left part of the area
    area.Set(4, 9, 0x001F);     // top row
    GrContext screen{};
    // The screen context has no pixel buffer of its own; in video mode the copy goes to the memory
    // that Smartcpy_Screen returns.
    gr_InitGC(&screen, 240, 320, nullptr);
    gr_SetVideoGraphMode(&screen);
    ASSERT_EQ(gr_CopyScreen(&area.ctx, 0, 0, 20, 10, &screen, 100, 50), KTX_SUCCESS);
    const uint16_t* fb = Smartcpy_Screen();
    // Public y 50 is screen row 269; the area's top row lands on row 260.
    EXPECT_EQ(fb[269 * 240 + 103], 0xF800);
    // Area row 9 has public y 50 + 9 = 59, and a 320-row screen counted from the top makes that
    // row 319 - 59 = 260.
    EXPECT_EQ(fb[260 * 240 + 104], 0x001F);
    // A rectangle partly off the screen is cut, never written past it.
    EXPECT_EQ(gr_CopyScreen(&area.ctx, 0, 0, 20, 10, &screen, 230, 315), GR_WARN_CLIPPED);
    EXPECT_EQ(fb[4 * 240 + 233], 0xF800) << "public y 315 is screen row 4";
    // Public y 315 to 319 leaves room for 5 of the 10 area rows, so screen row 0 shows area row 4,
    // which is black, and not row 9 with the blue pixel.
    EXPECT_EQ(fb[0 * 240 + 234], 0x0000) << "the area's top rows fell off the screen";
}

} // namespace
