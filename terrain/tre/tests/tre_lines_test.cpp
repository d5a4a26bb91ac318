// 3D lines: near-plane and screen clipping with cut fractions, depth along
// the line, and the solid, two-pixel and highlight rasters.
#include "terrain/tre/tre_raster.h"
#include "tre_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

class TreLines : public TreFrame {
protected:
    void SetUp() override
    {
        TreFrame::SetUp();
        LookDownMinusZ(100);
        Tre_SetColor(0xF800);
    }

    // Perspective-correct depth value at fraction t from |z0| to |z1|.
    static double DepthValue(double z0, double z1, double t) { return 3.0 / ((1 - t) / z0 + t / z1); }
};

TEST_F(TreLines, NearPlaneClip)
{
    TreVertex pts[2] = {{0, 0, -50}, {10, 10, -99}};
    EXPECT_EQ(Tre_Clip3DLine(pts), 0);  // both behind
    // One end on the plane counts as in front: nothing is cut, the nearer end first.
    pts[0] = {5, 6, -300};
    pts[1] = {7, 8, -100};
    EXPECT_EQ(Tre_Clip3DLine(pts), 1);
    EXPECT_EQ(pts[0].z, -100);
    EXPECT_EQ(pts[0].x, 7);
    EXPECT_EQ(pts[1].z, -300);
    // One behind: the first point becomes the cut on the plane.
    pts[0] = {-1000, 500, -1100};
    pts[1] = {1000, -500, 900};
    EXPECT_EQ(Tre_Clip3DLine(pts), 1);
    EXPECT_EQ(pts[0].z, -100);
    EXPECT_NEAR(pts[0].x, -1000 + 2000 * 0.5, 2);
    EXPECT_NEAR(pts[0].y, 500 - 1000 * 0.5, 2);
    EXPECT_EQ(pts[1].x, -1000);
    EXPECT_EQ(pts[1].z, -1100);
}

TEST_F(TreLines, ScreenClipReportsTheCutFractions)
{
    struct {
        TreVertex p0, p1;
        int result;
        int f0, s0, f1, s1;
        int x0, y0, x1, y1;
    } cases[] = {
        {{-100, 0, 0}, {100, 50, 0}, 1, 1, 1, 1, 0, 0, 25, 100, 50},      // cut at 1/2
        {{-50, 0, 0}, {150, 80, 0}, 1, 1, 2, 1, 0, 0, 20, 150, 80},       // at 1/4
        {{-150, 0, 0}, {50, 80, 0}, 1, 3, 2, 1, 0, 0, 60, 50, 80},        // at 3/4
        {{0, 0, 0}, {478, 10, 0}, 1, 1, 0, 1, 1, 0, 0, 239, 5},           // high border at 1/2
        {{10, 5, 0}, {10, 7, 0}, 1, 1, 0, 1, 0, 10, 5, 10, 7},            // inside
        {{239, 5, 0}, {300, 7, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0},            // starts on the last column
        {{-30, 5, 0}, {0, 7, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // ends on the first
    };
    for (const auto& c : cases) {
        TreVertex p0 = c.p0, p1 = c.p1;
        int f0 = -1, s0 = -1, f1 = -1, s1 = -1;
        ASSERT_EQ(Tre_Line3DClip_X(&p0, &p1, &f0, &s0, &f1, &s1), c.result) << c.p0.x << " " << c.p1.x;
        if (!c.result) {
            continue;
        }
        EXPECT_EQ(f0, c.f0) << c.p0.x;
        EXPECT_EQ(s0, c.s0) << c.p0.x;
        EXPECT_EQ(f1, c.f1) << c.p0.x;
        EXPECT_EQ(s1, c.s1) << c.p0.x;
        EXPECT_EQ(p0.x, c.x0);
        EXPECT_EQ(p0.y, c.y0) << c.p0.x;
        EXPECT_EQ(p1.x, c.x1);
        EXPECT_EQ(p1.y, c.y1) << c.p0.x;
    }
    // Rows: the same against the height.
    TreVertex p0 = {5, -320, 0}, p1 = {9, 320, 0};
    int f0, s0, f1, s1;
    ASSERT_EQ(Tre_Line3DClip_Y(&p0, &p1, &f0, &s0, &f1, &s1), 1);
    EXPECT_EQ(p0.y, 0);
    EXPECT_EQ(p0.x, 7);
    EXPECT_EQ(s0, 1);
    EXPECT_EQ(p1.y, 319);
    EXPECT_EQ(Tre_Line3DClip_Y(&p1, &p0, &f0, &s0, &f1, &s1), 0);
}

TEST_F(TreLines, PixelsAndDepthAlongTheRaster)
{
    struct {
        int length;
        int pixels;
    } lengths[] = {{8, 9}, {10, 11}, {1, 2}, {16, 17}, {23, 24}};
    for (const auto& l : lengths) {
        Tre_ClearBuffer(3);
        const TreVertex a = {20, 40, -100}, b = {20 + l.length, 40, -1000};
        const int end = Tre_LineDraw_ZBuff_Solid(&a, &b);
        EXPECT_EQ(end, (384 * 1000) >> 7);
        EXPECT_EQ(Count(0xF800), l.pixels) << l.length;
        EXPECT_EQ(Depth(20, 40), 300u);
        EXPECT_EQ(Depth(20 + l.length, 40), 3000u);
        // Exact depth at every eighth pixel, screen-linear steps between.
        for (int v = 0; v <= l.length; ++v) {
            if (v % 8 == 0) {
                EXPECT_NEAR(Depth(20 + v, 40), DepthValue(100, 1000, static_cast<double>(v) / l.length), 3.0)
                    << l.length << " " << v;
                continue;
            }
            const int before = v - v % 8;
            const int after = std::min(before + 8, l.length);
            const double t = static_cast<double>(v - before) / (after - before);
            const double low = Depth(20 + before, 40);
            const double linear = low + t * (static_cast<double>(Depth(20 + after, 40)) - low);
            EXPECT_NEAR(Depth(20 + v, 40), linear, 3.0) << l.length << " " << v;
        }
    }
    // Coinciding ends: the point and its diagonal neighbour.
    Tre_ClearBuffer(3);
    const TreVertex p = {30, 50, -200};
    Tre_LineDraw_ZBuff_Solid(&p, &p);
    EXPECT_EQ(Count(0xF800), 2);
    EXPECT_EQ(Pixel(30, 50), 0xF800);
    EXPECT_EQ(Pixel(31, 51), 0xF800);
    // Equal end depths stay equal everywhere.
    Tre_ClearBuffer(3);
    const TreVertex e0 = {0, 0, -700}, e1 = {200, 77, -700};
    Tre_LineDraw_ZBuff_Solid(&e0, &e1);
    for (int x = 0; x <= 200; ++x) {
        bool found = false;
        for (int y = 0; y < 80; ++y) {
            if (Pixel(x, y) == 0xF800) {
                EXPECT_EQ(Depth(x, y), 2100u) << x;
                found = true;
            }
        }
        EXPECT_TRUE(found) << x;
    }
    // Nearer wins, farther loses.
    Tre_SetColor(0x001F);
    const TreVertex far0 = {0, 0, -800}, far1 = {200, 77, -800};
    Tre_LineDraw_ZBuff_Solid(&far0, &far1);
    EXPECT_EQ(Count(0x001F), 0);
    const TreVertex near0 = {0, 0, -600}, near1 = {200, 77, -600};
    Tre_LineDraw_ZBuff_Solid(&near0, &near1);
    EXPECT_EQ(Count(0xF800), 0);
}

TEST_F(TreLines, TwoPixelAndHighlightRasters)
{
    // x-major: the pixel above, none on row 0.
    const TreVertex a = {10, 0, -100}, b = {50, 0, -100};
    Tre_LineDraw2_ZBuff_Solid(&a, &b);
    EXPECT_EQ(Count(0xF800), 41);
    const TreVertex c = {10, 20, -100}, d = {50, 20, -100};
    Tre_LineDraw2_ZBuff_Solid(&c, &d);
    EXPECT_EQ(Count(0xF800), 41 + 82);
    EXPECT_EQ(Pixel(30, 19), 0xF800);
    EXPECT_EQ(Depth(30, 19), 300u);
    // y-major: the pixel to the left, none on column 0.
    Tre_ClearBuffer(3);
    const TreVertex e = {0, 10, -100}, f = {3, 60, -100};
    Tre_LineDraw2_ZBuff_Solid(&e, &f);
    int left = 0;
    for (int y = 10; y <= 60; ++y) {
        left += Pixel(0, y) == 0xF800;
    }
    EXPECT_GT(Count(0xF800), 51);
    EXPECT_LT(Count(0xF800), 102);
    EXPECT_GT(left, 0);

    // Highlight: halfway to white, depth untouched, hides nothing.
    Tre_SetBkgColor(0x0000);
    Tre_ClearBuffer(3);
    pixels[5 + 5 * 240] = 0x8410;
    const TreVertex h0 = {0, 5, -100}, h1 = {20, 5, -100};
    Tre_LineDraw_ZBuff(&h0, &h1);
    EXPECT_EQ(Pixel(3, 5), ((31 >> 1) << 11) | ((63 >> 1) << 5) | (31 >> 1));
    EXPECT_EQ(Pixel(5, 5), (((16 + 31) >> 1) << 11) | (((32 + 63) >> 1) << 5) | ((16 + 31) >> 1));
    EXPECT_EQ(Depth(3, 5), 0xFFFFFFFFu);
    const TreVertex s0 = {0, 5, -900}, s1 = {20, 5, -900};
    Tre_LineDraw_ZBuff_Solid(&s0, &s1);
    EXPECT_EQ(Pixel(3, 5), 0xF800);
}

TEST_F(TreLines, WorldLinesClipAndProject)
{
    // Wholly behind the near plane.
    const TreVertex behind[2] = {{0, 0, -50}, {100, 0, 50}};
    EXPECT_EQ(Tre_Draw3DLine_Solid(behind), 0);
    EXPECT_EQ(Count(0), 240 * 320);
    // From the near plane straight ahead: drawn whole from the centre.
    const TreVertex ahead[2] = {{0, -100, -100}, {0, -100, -5000}};
    EXPECT_GT(Tre_Draw3DLine_Solid(ahead), 0);
    int screen[2];
    Tre_GetScreenCoord(&ahead[0], screen);
    // Off the bottom of the frame at the plane, up to row 165 far away.
    EXPECT_GT(screen[1], 319);
    EXPECT_EQ(Count(0xF800), 319 - (160 + 5) + 1);
    EXPECT_EQ(Pixel(120, 165), 0xF800);
    EXPECT_EQ(Pixel(120, 319), 0xF800);
    // A long line crossing the frame and passing behind the camera.
    Tre_ClearBuffer(3);
    const TreVertex across[2] = {{-2000, -50, -2000}, {1030, -50, 850}};
    EXPECT_GT(Tre_Draw3DLine2_Solid(across), 0);
    EXPECT_GT(Count(0xF800), 2 * 170);
    // From the cut on the near plane (175, 298) to the left border near row 229.
    int leftBorder = -1;
    for (int y = 0; y < 320; ++y) {
        leftBorder = Pixel(0, y) == 0xF800 ? y : leftBorder;
    }
    EXPECT_NEAR(leftBorder, 229, 3);
    EXPECT_TRUE(Pixel(175, 298) == 0xF800 || Pixel(174, 298) == 0xF800 || Pixel(176, 298) == 0xF800);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            if (Pixel(x, y) == 0xF800) {
                EXPECT_LE(Depth(x, y), 3u * 2000 + 10);
                EXPECT_GE(Depth(x, y), 3u * 100 - 3);
            }
        }
    }
    // The highlight form draws the same pixels.
    Tre_ClearBuffer(3);
    EXPECT_GT(Tre_Draw3DLine(ahead), 0);
    EXPECT_GT(Count(((31 >> 1) << 11) | ((63 >> 1) << 5) | (31 >> 1)), 10);
}

}  // namespace
