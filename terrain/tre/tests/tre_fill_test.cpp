// Screen clipping of polygons and the span fill: segments, cut points,
// coverage, depth, shading and texturing.
#include "terrain/tre/tre_raster.h"
#include "tre_fixture.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

class TreFill : public TreFrame {
protected:
    void SetUp() override
    {
        TreFrame::SetUp();
        Tre_SetColor(0xFFFF);
        texels.resize(256 * 256);
        for (int row = 0; row < 256; ++row) {
            for (int col = 0; col < 256; ++col) {
                texels[static_cast<size_t>(col + row * 256)] = static_cast<uint16_t>(col | (row << 8));
            }
        }
        texture = {256, 256, 8, 8, texels.data(), nullptr};
        Tre_SetTexture(&texture);
    }

    // Screen points with their depth, texture coordinates and shade.
    struct Corner {
        int x, y, z;
        int u = 0, v = 0, shade = TRE_SHADE_ONE;
    };

    TreQuadIdx Load(std::initializer_list<Corner> corners)
    {
        TreQuadIdx q = {{-1, -1, -1, -1}};
        int i = 0;
        for (const Corner& c : corners) {
            gVertexBuffer[i] = {c.x, c.y, c.z};
            gUserTextCoordBuffer[i] = {c.u, c.v};
            gShadeBuffer[i] = c.shade;
            q.idx[i] = i;
            ++i;
        }
        gVertexCount = i;
        return q;
    }

    bool RowsAtRest() const
    {
        for (int y = 0; y < gTreMaxFBufferHeight; ++y) {
            if (gFrameBuffer.leftX[y] != gTreMaxFBufferWidth || gFrameBuffer.rightX[y] != -1) {
                return false;
            }
        }
        return gFrameBuffer.minRow == gTreMaxFBufferHeight && gFrameBuffer.maxRow == -1;
    }

    std::vector<uint16_t> texels;
    TreTexture texture{};
};

TEST_F(TreFill, SegmentsOfTheFastPathAndOfClippedPolygons)
{
    TreSegmentList out;
    TreQuadIdx q = Load({{10, 10, -100}, {100, 20, -100}, {50, 200, -100}});
    Tre_QuadIdxClip_TxtOff_ShdOn(&q, &out);
    ASSERT_EQ(out.count, 6);
    const int order[6] = {0, 1, 1, 2, 2, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out.points[i].x, gVertexBuffer[order[i]].x) << i;
        EXPECT_EQ(out.points[i].y, gVertexBuffer[order[i]].y) << i;
    }
    // All on the last column: still inside.
    q = Load({{239, 10, -100}, {239, 20, -100}, {239, 200, -100}});
    Tre_QuadIdxClip_TxtOn_ShdOff(&q, &out);
    EXPECT_EQ(out.count, 6);
    // A quadrilateral always goes through the edge clippers: its four edges.
    q = Load({{10, 10, -100}, {100, 10, -100}, {100, 100, -100}, {10, 100, -100}});
    Tre_QuadIdxClip_TxtOn_ShdOn(&q, &out);
    EXPECT_EQ(out.count, 8);
    // One past the right edge: clipped, with a border edge along column 239.
    q = Load({{100, 10, -100}, {240, 100, -100}, {100, 200, -100}});
    Tre_QuadIdxClip_TxtOff_ShdOn(&q, &out);
    ASSERT_EQ(out.count, 8);
    int onBorder = 0;
    for (int i = 0; i < out.count; ++i) {
        EXPECT_LE(out.points[i].x, 239);
        onBorder += out.points[i].x == 239;
    }
    EXPECT_EQ(onBorder, 4);
    // Wholly outside: nothing.
    q = Load({{-100, 10, -100}, {-1, 100, -100}, {-50, 200, -100}});
    Tre_QuadIdxClip_TxtOff_ShdOn(&q, &out);
    EXPECT_EQ(out.count, 0);
    q = Load({{10, -100, -100}, {100, -100, -100}, {50, -1, -100}});
    Tre_QuadIdxClip_TxtOff_ShdOn(&q, &out);
    EXPECT_EQ(out.count, 0);
    // Over the whole frame on every side: the left and right borders; the
    // parts above and below are dropped.
    q = Load({{-1000, -1000, -100}, {2000, -1000, -100}, {2000, 2000, -100}, {-1000, 2000, -100}});
    Tre_QuadIdxClip_TxtOff_ShdOn(&q, &out);
    ASSERT_EQ(out.count, 4);
    EXPECT_EQ(out.points[0].x, 239);
    EXPECT_EQ(out.points[0].y, 0);
    EXPECT_EQ(out.points[1].y, 319);
    EXPECT_EQ(out.points[2].x, 0);
    EXPECT_EQ(out.points[2].y, 319);
    EXPECT_EQ(out.points[3].y, 0);
}

TEST_F(TreFill, EdgeClippersCutOnTheBorder)
{
    TreClipPoint a, b;
    TreClipPoint* first;
    TreClipPoint* second;
    int moved = -1;
    // The cut at x = 0 of an edge ending there is that end.
    a = {-10, 5, -100, 0, 0, 7};
    b = {0, 20, -300, 0, 0, 9};
    first = &a;
    second = &b;
    ASSERT_EQ(Tre_Line2DXClip_TxtOff_ShdOn(&first, &second, &moved), 1);
    EXPECT_EQ(moved, 1);
    EXPECT_NE(first, &a);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 20);
    EXPECT_EQ(first->shade, 9);
    EXPECT_EQ(second, &b);
    // Bisection: screen-linear attributes, the second point given low.
    a = {50, 100, -1000, 0, 0, 1000};
    b = {-50, 0, -2000, 0, 0, 0};
    first = &a;
    second = &b;
    ASSERT_EQ(Tre_Line2DXClip_TxtOff_ShdOn(&first, &second, &moved), 1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(first, &a);
    EXPECT_EQ(second->x, 0);
    EXPECT_NEAR(second->y, 50, 1);
    EXPECT_NEAR(second->shade, 500, 12);
    EXPECT_NEAR(second->z, -1500, 12);
    // Wholly outside.
    a = {-20, 0, -1, 0, 0, 0};
    b = {-1, 0, -1, 0, 0, 0};
    first = &a;
    second = &b;
    EXPECT_EQ(Tre_Line2DXClip_TxtOff_ShdOn(&first, &second, &moved), 0);
    a.x = 240;
    b.x = 500;
    EXPECT_EQ(Tre_Line2DXClip_TxtOn_ShdOn(&first, &second, &moved), 0);
    // The high border: 239, and rows against 319.
    a = {200, 0, -1, 0, 0, 0};
    b = {300, 100, -1, 0, 0, 0};
    first = &a;
    second = &b;
    ASSERT_EQ(Tre_Line2DXClip_TxtOn_ShdOff(&first, &second, &moved), 1);
    EXPECT_EQ(second->x, 239);
    EXPECT_NEAR(second->y, 39, 1);
    a = {0, 300, -1, 0, 0, 0};
    b = {100, 400, -1, 0, 0, 0};
    first = &a;
    second = &b;
    ASSERT_EQ(Tre_Line2DYClip_TxtOn_ShdOn(&first, &second), 1);
    EXPECT_EQ(second->y, 319);
    EXPECT_NEAR(second->x, 19, 1);
    EXPECT_EQ(first, &a);

    // Textured clippers cut with perspective-correct attributes.
    a = {-100, 0, -1000, 0, 0, 0};
    b = {100, 0, -10000, 60000, 30000, 262144};
    first = &a;
    second = &b;
    ASSERT_EQ(Tre_Line2DXClip_TxtOn_ShdOn(&first, &second, &moved), 1);
    EXPECT_EQ(first->x, 0);
    const double w = 0.5 / 10000 + 0.5 / 1000;  // 1/z at the middle of the screen
    EXPECT_NEAR(first->u, 0.5 * 60000 / 10000 / w, 60);
    EXPECT_NEAR(first->v, 0.5 * 30000 / 10000 / w, 30);
    EXPECT_NEAR(first->shade, 0.5 * 262144 / 10000 / w, 300);
    EXPECT_NEAR(first->z, -1 / w, 1 / w / 100);
    // Far depths are shifted to 15 bits for the product.
    a = {-100, 0, -100000, 0, 0, 0};
    b = {300, 0, -4000000, 60000, 30000, 262144};
    first = &a;
    second = &b;
    ASSERT_EQ(Tre_Line2DXClip_TxtOn_ShdOff(&first, &second, &moved), 1);
    const double far = 0.75 / 100000 + 0.25 / 4000000;
    EXPECT_NEAR(first->z, -1 / far, 1 / far / 100);
    EXPECT_NEAR(first->u, 0.25 * 60000 / 4000000 / far, 20);
}

// Distance of (x, y) inside the triangle's edges: negative outside.
double InsideDistance(const double p[3][2], double x, double y)
{
    const double area = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]);
    double d = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double* a = p[i];
        const double* b = p[(i + 1) % 3];
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
        d = std::min(d, (area > 0 ? cross : -cross) / len);
    }
    return d;
}

// Random triangles, filled and compared pixel by pixel with the reference:
// pixels farther inside than tolerance are filled, pixels farther outside
// are not.
void CheckCoverage(const std::vector<uint16_t>& frame, int seed, int lowX, int highX, int lowY, int highY, double tolerance)
{
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> x(lowX, highX);
    std::uniform_int_distribution<int> y(lowY, highY);
    int filledPixels = 0;
    for (int n = 0; n < 40; ++n) {
        Tre_ClearBuffer(3);
        gVertexBuffer[0] = {x(random), y(random), -500};
        gVertexBuffer[1] = {x(random), y(random), -500};
        gVertexBuffer[2] = {x(random), y(random), -500};
        gVertexCount = 3;
        gShadeBuffer[0] = gShadeBuffer[1] = gShadeBuffer[2] = TRE_SHADE_ONE;
        const TreQuadIdx q = {{0, 1, 2, -1}};
        double p[3][2];
        for (int i = 0; i < 3; ++i) {
            p[i][0] = gVertexBuffer[i].x;
            p[i][1] = gVertexBuffer[i].y;
        }
        const double area =
            std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]));
        if (area < 50) {
            continue;
        }
        Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
        for (int py = 0; py < 320; ++py) {
            for (int px = 0; px < 240; ++px) {
                const double d = InsideDistance(p, px, py);
                const bool filled = frame[static_cast<size_t>(px + py * 240)] == 0xFFFF;
                if (d > tolerance) {
                    ASSERT_TRUE(filled) << n << ": " << px << "," << py << " of " << p[0][0] << "," << p[0][1] << " " << p[1][0] << "," << p[1][1] << " " << p[2][0] << "," << p[2][1];
                } else if (d < -tolerance) {
                    ASSERT_FALSE(filled) << n << ": " << px << "," << py << " of " << p[0][0] << "," << p[0][1] << " " << p[1][0] << "," << p[1][1] << " " << p[2][0] << "," << p[2][1] << " d " << d;
                }
                filledPixels += filled;
            }
        }
    }
    EXPECT_GT(filledPixels, 40000);
}

TEST_F(TreFill, CoverageMatchesABarycentricReference)
{
    // Inside the frame: edges within a pixel.
    CheckCoverage(pixels, 41, 0, 239, 0, 319, 1.0);
    EXPECT_TRUE(RowsAtRest());
    // Cut at the borders: the integer bisection floors both coordinates at
    // every halving, so a cut point drifts a few pixels off a long edge.
    CheckCoverage(pixels, 42, -240, 480, -320, 640, 6.0);
    EXPECT_TRUE(RowsAtRest());
}

TEST_F(TreFill, SmallPolygonsAndSharedEdges)
{
    TreQuadIdx q = Load({{50, 60, -100}, {50, 60, -100}, {50, 60, -100}});
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
    EXPECT_EQ(Count(0xFFFF), 1);
    EXPECT_EQ(Pixel(50, 60), 0xFFFF);
    EXPECT_EQ(Depth(50, 60), 300u);
    // A flat triangle: its horizontal edge is one row.
    Tre_ClearBuffer(3);
    q = Load({{10, 70, -100}, {90, 70, -100}, {50, 70, -100}});
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
    EXPECT_EQ(Count(0xFFFF), 81);
    EXPECT_TRUE(RowsAtRest());

    // Two triangles over a shared edge: both cover it, the second only where nearer.
    Tre_ClearBuffer(3);
    Tre_SetColor(0xF800);
    q = Load({{20, 20, -1000}, {200, 20, -1000}, {20, 200, -1000}});
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
    const int red = Count(0xF800);
    Tre_SetColor(0x001F);
    q = Load({{200, 20, -1000}, {200, 200, -1000}, {20, 200, -1000}});
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
    EXPECT_EQ(Pixel(110, 110), 0xF800);  // on the shared diagonal: equal depth loses
    EXPECT_EQ(Count(0xF800), red);
    q = Load({{200, 20, -999}, {200, 200, -999}, {20, 200, -999}});
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
    EXPECT_EQ(Pixel(110, 110), 0x001F);
    EXPECT_LT(Count(0xF800), red);
    EXPECT_EQ(Depth(110, 110), static_cast<uint32_t>(-((3 * (-999 * 128)) >> 7)));
}

TEST_F(TreFill, ShadeAndTexelValues)
{
    Tre_SetColor(0xFFFF);
    struct {
        int shade;
        uint16_t want;
    } shades[] = {{TRE_SHADE_ONE, 0xFFFF}, {0, 0x0000}, {131072, static_cast<uint16_t>((16 << 11) | (32 << 5) | 16)}};
    for (const auto& s : shades) {
        Tre_ClearBuffer(3);
        TreQuadIdx q = Load({{10, 10, -100, 0, 0, s.shade}, {100, 10, -100, 0, 0, s.shade}, {10, 100, -100, 0, 0, s.shade}});
        Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
        EXPECT_EQ(Pixel(30, 30), s.want) << s.shade;
    }
    // u = 65535 is column 255, u = 0 column 0; v likewise for rows.
    Tre_ClearBuffer(3);
    TreQuadIdx q = Load({{10, 10, -100, 65535, 0}, {100, 10, -100, 65535, 0}, {10, 100, -100, 65535, 0}});
    Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
    EXPECT_EQ(Pixel(30, 30), 255);
    Tre_ClearBuffer(3);
    q = Load({{10, 10, -100, 0, 65535}, {100, 10, -100, 0, 65535}, {10, 100, -100, 0, 65535}});
    Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
    EXPECT_EQ(Pixel(30, 30), 255 << 8);
    // Texel x shade: full shade gives the texel, none black.
    Tre_ClearBuffer(3);
    q = Load({{10, 10, -100, 20000, 40000, TRE_SHADE_ONE}, {100, 10, -100, 20000, 40000, TRE_SHADE_ONE},
              {10, 100, -100, 20000, 40000, TRE_SHADE_ONE}});
    Tre_QuadIdxDrawFill_TxtOn_ShdOn(&q);
    EXPECT_EQ(Pixel(30, 30), texels[(20000 >> 8) + (40000 >> 8) * 256]);
    Tre_ClearBuffer(3);
    q = Load({{10, 10, -100, 20000, 40000, 0}, {100, 10, -100, 20000, 40000, 0}, {10, 100, -100, 20000, 40000, 0}});
    Tre_QuadIdxDrawFill_TxtOn_ShdOn(&q);
    EXPECT_EQ(Pixel(30, 30), 0);
    EXPECT_EQ(Depth(30, 30), 300u);
    // Affine across a row: the columns run 0 .. 255 from left to right.
    Tre_ClearBuffer(3);
    q = Load({{0, 10, -100, 0, 0}, {255, 10, -100, 65535, 0}, {255, 40, -100, 65535, 0}, {0, 40, -100, 0, 0}});
    Tre_SetFrameBufferDim(240, 320);
    Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
    for (int x = 0; x < 240; x += 17) {
        EXPECT_NEAR(Pixel(x, 20) & 0xFF, x, 1) << x;
    }
    // Without a texture the textured fillers draw nothing.
    Tre_SetTexture(nullptr);
    Tre_ClearBuffer(3);
    Tre_QuadIdxDrawFill_TxtOn_ShdOn(&q);
    EXPECT_EQ(Count(0), 240 * 320);
    EXPECT_TRUE(RowsAtRest());
}

// The left-edge texture column at row offset r of a vertical textured edge
// of dy rows from z -100 (u 0) to z -3000 (u 65534).
class TreTexturedEdge : public TreFill {
protected:
    int ColumnAt(int dy, int r)
    {
        Tre_ClearBuffer(3);
        const TreQuadIdx q = Load({{20, 10, -100, 0, 0}, {20, 10 + dy, -3000, 65534, 0}, {200, 10 + dy, -3000, 65534, 0}});
        Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
        return Pixel(20, 10 + r) & 0xFF;
    }

    // Perspective-correct halved u at row r, as a column.
    static double Perspective(int dy, int r)
    {
        const double wT = r * 100.0;
        const double wS = (dy - r) * 3000.0;
        return (wT * 32767) / (wT + wS) / 128.0;
    }

    static double Affine(int dy, int r) { return 32767.0 * r / dy / 128.0; }
};

TEST_F(TreTexturedEdge, PiecesOf32RowsAreCorrectedAtTheirBoundaries)
{
    // 31 and 32 rows: one piece, affine inside.
    for (int dy : {31, 32}) {
        EXPECT_NEAR(ColumnAt(dy, 16), Affine(dy, 16), 1.0) << dy;
        EXPECT_GT(ColumnAt(dy, 16) - Perspective(dy, 16), 50) << dy;
        EXPECT_NEAR(ColumnAt(dy, dy), 255, 1.0) << dy;
    }
    // 33 rows: pieces of 17 and 16 rows, exact at row 17.
    EXPECT_NEAR(ColumnAt(33, 17), Perspective(33, 17), 1.0);
    EXPECT_NEAR(ColumnAt(33, 16), Perspective(33, 17) * 16 / 17, 1.0);
    // 300 rows: 10 pieces of 30 rows, exact at every boundary.
    for (int r = 30; r < 300; r += 30) {
        EXPECT_NEAR(ColumnAt(300, r), Perspective(300, r), 1.0) << r;
    }
    // 100 rows: 4 pieces of 25 rows.
    for (int r : {25, 50, 75}) {
        EXPECT_NEAR(ColumnAt(100, r), Perspective(100, r), 1.0) << r;
    }
    // 70 rows: 3 pieces, 24, 23 and 23 rows.
    EXPECT_NEAR(ColumnAt(70, 24), Perspective(70, 24), 1.0);
    EXPECT_NEAR(ColumnAt(70, 47), Perspective(70, 47), 1.0);
}

}  // namespace
