// The triangle pipeline: shading, back-face culling, near-plane clipping,
// capacities, render modes and state flags.
#include "terrain/tre/tre_raster.h"
#include "tre_fixture.h"

#include <cmath>

namespace {

using TreTriangles = TreFrame;

TEST_F(TreTriangles, VertexShadingFromLightAmbientAndDiffuse)
{
    Tre_SetAmbientLight(0.5f);
    // The second, fourth and last normals give d <= 0 and keep the ambient value alone. The first
    // gives 131072 + 75776 = 206848.
    const TreVertex normals[] = {{0, 512, 0}, {0, -512, 0}, {296, 296, 296}, {-296, -296, -296}, {512, 0, 0}, {0, 0, 0}};
    Tre_CalcVertexShading(normals, 6);
    const TreVertex l = {-296, -296, -296};
    for (int i = 0; i < 6; ++i) {
        const int64_t d = -(static_cast<int64_t>(l.x) * normals[i].x + static_cast<int64_t>(l.y) * normals[i].y +
                            static_cast<int64_t>(l.z) * normals[i].z);
        // There is no upper clamp: the third normal gives d = 262848 and a shade of 131072 +
        // 131424 = 262496, slightly above full brightness at 262144.
        const int64_t want = d <= 0 ? 131072 : 131072 + ((256 * d) >> 9);
        EXPECT_EQ(gShadeBuffer[i], want) << i;
    }
    Tre_CalcFlatShading(3);
    EXPECT_EQ(gShadeBuffer[0], TRE_SHADE_ONE);
    EXPECT_EQ(gShadeBuffer[2], TRE_SHADE_ONE);
    EXPECT_EQ(gShadeBuffer[3], 131072);  // beyond the count: untouched
}

// Camera-space triangles with z chosen per near code (near 100).
constexpr int32_t kIn = -300;
// The camera looks along -z, so a vertex is inside when its z is below that of the plane. At -50
// it lies between the camera and the plane and is outside.
constexpr int32_t kOut = -50;
constexpr int32_t kNear = -100;

// Writes straight into the pipeline's buffers, bypassing the camera transform. Clipping appends
// new points at gVertexCount, so the triangle has to be loaded again after a clipped fill to bring
// the count back to 3. Each vertex has its own texture coordinate and shade, so that interpolating
// between the wrong pair shows.
void LoadTriangle(int32_t z0, int32_t z1, int32_t z2)
{
    gVertexBuffer[0] = {-100, -100, z0};
    gVertexBuffer[1] = {100, -100, z1};
    gVertexBuffer[2] = {0, 100, z2};
    gVertexCount = 3;
    gUserTextCoordBuffer[0] = {0, 0};
    gUserTextCoordBuffer[1] = {60000, 0};
    gUserTextCoordBuffer[2] = {30000, 60000};
    gShadeBuffer[0] = 0;
    gShadeBuffer[1] = 100000;
    gShadeBuffer[2] = 262144;
}

TEST_F(TreTriangles, BackFacesAndDegenerateTrianglesAreCulled)
{
    const int front[] = {0, 1, 2};
    const int back[] = {0, 2, 1};
    LoadTriangle(kIn, kIn, kIn);
    // A return of 1 means that the fill succeeded, not that a polygon came out: a culled triangle
    // also returns 1. The polygon count starts again with each call, so the back face below brings
    // it from 1 to 0.
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(front, 1), 1);
    EXPECT_EQ(gQuadIdxCount, 1);
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(back, 1), 1);
    EXPECT_EQ(gQuadIdxCount, 0);
    // Collinear points: N = 0.
    gVertexBuffer[2] = {300, -100, kIn};
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(front, 1), 1);
    EXPECT_EQ(gQuadIdxCount, 0);
    // Large coordinates are scaled before the products.
    gVertexBuffer[0] = {-20000000, -20000000, -90000000};
    gVertexBuffer[1] = {20000000, -20000000, -90000000};
    gVertexBuffer[2] = {0, 20000000, -90000000};
    // Edges of 40000000 give a normal of 1.6e15, and multiplying that by the depth of 90000000
    // would pass 64 bits. The sign still has to come out right for both windings.
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(front, 1), 1);
    EXPECT_EQ(gQuadIdxCount, 1);
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(back, 1), 1);
    EXPECT_EQ(gQuadIdxCount, 0);
    // Indices outside the vertices name no triangle.
    const int bad[] = {0, 1, 3, -1, 0, 1};
    // Index 3 equals the vertex count and is the first one out of range. Both triangles are
    // skipped without making the call fail.
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(bad, 2), 1);
    EXPECT_EQ(gQuadIdxCount, 0);
}

TEST_F(TreTriangles, NearCodesEmitTheirPolygons)
{
    Tre_SetCameraNearPlane(100);
    struct {
        // One bit for each inside vertex: 4 for vertex 0, 2 for vertex 1 and 1 for vertex 2. One
        // inside vertex leaves a triangle, with -1 in the fourth slot, and two leave a
        // quadrilateral. The code itself only labels failures.
        int code;
        int32_t z[3];
        TreQuadIdx polygon;
        int outside[2];  // the outside vertex of new points 3 and 4
        // The vertex at the other end of each cut edge. The order of the pairs matters, because it
        // decides which new point becomes index 3 and which becomes 4.
        int inside[2];
    } cases[] = {
        {1, {kOut, kOut, kIn}, {{2, 3, 4, -1}}, {0, 1}, {2, 2}},
        {2, {kOut, kIn, kOut}, {{1, 3, 4, -1}}, {2, 0}, {1, 1}},
        {4, {kIn, kOut, kOut}, {{0, 3, 4, -1}}, {1, 2}, {0, 0}},
        {3, {kOut, kIn, kIn}, {{1, 2, 3, 4}}, {0, 0}, {2, 1}},
        {5, {kIn, kOut, kIn}, {{2, 0, 3, 4}}, {1, 1}, {0, 2}},
        {6, {kIn, kIn, kOut}, {{0, 1, 3, 4}}, {2, 2}, {1, 0}},
    };
    const int indices[] = {0, 1, 2};
    for (const auto& c : cases) {
        LoadTriangle(c.z[0], c.z[1], c.z[2]);
        // The inputs are copied before the call, so the expected values cannot depend on anything
        // the clipper writes.
        const TreVertex original[3] = {gVertexBuffer[0], gVertexBuffer[1], gVertexBuffer[2]};
        const TreTexCoord uv[3] = {gUserTextCoordBuffer[0], gUserTextCoordBuffer[1], gUserTextCoordBuffer[2]};
        const int32_t shade[3] = {gShadeBuffer[0], gShadeBuffer[1], gShadeBuffer[2]};
        // The attribute arrays passed in are also where the clipper appends the values of its new
        // points, at the same indices as the vertices.
        ASSERT_EQ(Tre_FillPolyBuffer_TxtOn_ShdOn(indices, 1, gUserTextCoordBuffer, gShadeBuffer), 1);
        ASSERT_EQ(gQuadIdxCount, 1) << c.code;
        EXPECT_EQ(gVertexCount, 5) << c.code;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(gQuadIdxBuffer[0].idx[k], c.polygon.idx[k]) << c.code << " " << k;
        }
        for (int k = 0; k < 2; ++k) {
            const TreVertex& o = original[c.outside[k]];
            const TreVertex& in = original[c.inside[k]];
            // The fraction of the edge from the outside vertex to the plane, here 50 / 250 = 0.2.
            // For code 1 the first new point is x = -100 + 100 x 0.2 = -80 and y = -100 + 200 x
            // 0.2 = -60.
            const double t = static_cast<double>(o.z - kNear) / (o.z - in.z);
            const TreVertex& p = gVertexBuffer[3 + k];
            // The depth must equal the plane exactly, without the tolerance that the interpolated
            // values get.
            EXPECT_EQ(p.z, kNear);
            EXPECT_NEAR(p.x, o.x - (o.x - in.x) * t, 1.0) << c.code;
            EXPECT_NEAR(p.y, o.y - (o.y - in.y) * t, 1.0) << c.code;
            const TreTexCoord& ou = uv[c.outside[k]];
            const TreTexCoord& iu = uv[c.inside[k]];
            // The tolerances grow with the range of the values: 1 for positions around 100, 2 for
            // texture coordinates up to 60000 and 8 for shades up to 262144.
            EXPECT_NEAR(gUserTextCoordBuffer[3 + k].u, ou.u - (ou.u - iu.u) * t, 2.0) << c.code;
            EXPECT_NEAR(gUserTextCoordBuffer[3 + k].v, ou.v - (ou.v - iu.v) * t, 2.0) << c.code;
            const double s = shade[c.outside[k]] - (shade[c.outside[k]] - shade[c.inside[k]]) * t;
            EXPECT_NEAR(gShadeBuffer[3 + k], s, 8.0) << c.code;
        }
    }
    // All inside: the triangle itself; all outside or on the plane: nothing.
    LoadTriangle(kIn, kIn, kIn);
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOn(indices, 1, gShadeBuffer), 1);
    EXPECT_EQ(gQuadIdxBuffer[0].idx[3], -1);
    EXPECT_EQ(gVertexCount, 3);
    for (int32_t z : {kOut, kNear}) {
        LoadTriangle(z, z, z);
        ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOn(indices, 1, gShadeBuffer), 1);
        EXPECT_EQ(gQuadIdxCount, 0) << z;
    }
    // A vertex on the plane counts as outside: the new points coincide with it.
    LoadTriangle(kNear, kIn, kIn);
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOn_ShdOff(indices, 1, gUserTextCoordBuffer), 1);
    ASSERT_EQ(gQuadIdxCount, 1);
    // Two vertices are inside, so a quadrilateral comes out although its new points share one
    // place. The cut fraction is 0 / 200, which puts both on vertex 0.
    EXPECT_EQ(gQuadIdxBuffer[0].idx[3], 4);
    for (int k = 3; k < 5; ++k) {
        EXPECT_EQ(gVertexBuffer[k].x, -100);
        EXPECT_EQ(gVertexBuffer[k].y, -100);
        EXPECT_EQ(gUserTextCoordBuffer[k].u, 0);
    }
}

TEST_F(TreTriangles, FarCutsDivideExactly)
{
    // A floor reaching behind the camera: O.z - near beyond 65536 takes the
    // division, whose products pass 32 bits.
    Tre_SetCameraNearPlane(100);
    gVertexBuffer[0] = {-400000, -1000, 900000};
    gVertexBuffer[1] = {400000, -1000, 900000};
    gVertexBuffer[2] = {0, -1000, -300000};
    gVertexCount = 3;
    const int indices[] = {0, 1, 2};
    ASSERT_EQ(Tre_FillPolyBuffer_TxtOff_ShdOff(indices, 1), 1);
    ASSERT_EQ(gQuadIdxCount, 1);
    EXPECT_EQ(gQuadIdxBuffer[0].idx[0], 2);
    // About 0.75008, so the first new x is -400000 + 300033.3 = -99966.7. The numerator of 900100
    // is what exceeds 65536.
    const double t = (900000.0 + 100) / (900000.0 + 300000);
    EXPECT_NEAR(gVertexBuffer[3].x, -400000 + 400000 * t, 1.0);
    EXPECT_NEAR(gVertexBuffer[4].x, 400000 - 400000 * t, 1.0);
    EXPECT_EQ(gVertexBuffer[3].y, -1000);
    EXPECT_EQ(gVertexBuffer[4].z, -100);
}

TEST_F(TreTriangles, VertexRoomForClippedTriangles)
{
    Tre_LibShutDown();
    // Room for 20 vertices and 300 indices; the refusals at the end go one past each. A start
    // brings back the default state, with render mode 0 and shading on, so the camera, mode and
    // flags are set after it.
    Start(240, 320, 100, 20, 300);
    LookDownMinusZ(100);
    Tre_SetRenderMode(2);
    Tre_DisableShading();
    // k triangles that each need clipping, over 20 - 2k vertices.
    auto mesh = [](int vertices, int clipped, std::vector<TreVertex>* v, std::vector<int>* idx) {
        // The vertices that no triangle uses only take up room. Each clipped triangle has its own
        // three, so the vertex count must be at least three times the number of triangles.
        v->assign(static_cast<size_t>(vertices), TreVertex{0, 0, -500});
        idx->clear();
        for (int k = 0; k < clipped; ++k) {
            (*v)[3 * k] = {-100, -100, -50};
            (*v)[3 * k + 1] = {100, -100, -50};
            (*v)[3 * k + 2] = {0, 100, -500};
            idx->insert(idx->end(), {3 * k, 3 * k + 1, 3 * k + 2});
        }
    };
    std::vector<TreVertex> v;
    std::vector<int> idx;
    for (int k = 1; k <= 3; ++k) {
        mesh(20 - 2 * k, k, &v, &idx);
        // Each of these triangles has one inside vertex and adds two points, so the buffer fills
        // exactly: for k = 3, 14 + 6 = 20. With one more input vertex the last triangle no longer
        // fits and the whole draw fails.
        EXPECT_EQ(Tre_DrawTriangles(v.data(), 20 - 2 * k, nullptr, nullptr, idx.data(), 3 * k), 1) << k;
        EXPECT_EQ(gVertexCount, 20) << k;
        mesh(20 - 2 * k + 1, k, &v, &idx);
        EXPECT_EQ(Tre_DrawTriangles(v.data(), 20 - 2 * k + 1, nullptr, nullptr, idx.data(), 3 * k), 0) << k;
    }
    // A full vertex buffer: the first clipped triangle fails, nothing is drawn.
    mesh(19, 1, &v, &idx);
    // Earlier draws succeeded and left pixels behind, so the frame is cleared before counting that
    // the failed one adds none.
    Tre_ClearBuffer(3);
    EXPECT_EQ(Tre_DrawTriangles(v.data(), 19, nullptr, nullptr, idx.data(), 3), 0);
    EXPECT_EQ(Count(0), 240 * 320);
    // Capacities refuse at once.
    std::vector<TreVertex> many(21, TreVertex{0, 0, -500});
    // The indices are still valid here, so the refusal comes from the vertex count alone.
    EXPECT_EQ(Tre_DrawTriangles(many.data(), 21, nullptr, nullptr, idx.data(), 3), 0);
    std::vector<int> manyIdx(301, 0);
    EXPECT_EQ(Tre_DrawTriangles(many.data(), 3, nullptr, nullptr, manyIdx.data(), 301), 0);
    EXPECT_EQ(Tre_DrawTriangles(many.data(), -1, nullptr, nullptr, manyIdx.data(), 3), 0);
}

class TreModes : public TreFrame {
protected:
    void SetUp() override
    {
        TreFrame::SetUp();
        LookDownMinusZ(10);
        Tre_SetColor(0xF800);
    }

    // A triangle facing the camera over the middle of the frame (or its back).
    int Draw(bool facing, const TreVertex* normals = nullptr, const TreTexCoord* uv = nullptr)
    {
        // With a projection distance of 277 the half width is about 200 x 277 / 500 = 111 pixels
        // around the centre (120, 160). That puts the bottom edge near row 271 and (120, 200) well
        // inside. The triangle lies wholly beyond the near plane, so it is not clipped.
        const TreVertex v[3] = {{-200, -200, -500}, {200, -200, -500}, {0, 200, -500}};
        const int front[3] = {0, 1, 2};
        const int back[3] = {0, 2, 1};
        return Tre_DrawTriangles(v, 3, uv, normals, facing ? front : back, 3);
    }
};

TEST_F(TreModes, RenderModeSelectsFillAndEdges)
{
    EXPECT_EQ(Draw(true), 1);  // mode 0 until set: nothing
    EXPECT_EQ(Count(0), 240 * 320);
    Tre_DisableShading();
    Tre_SetRenderMode(1);
    EXPECT_EQ(Draw(true), 1);
    // The three edges alone: the bottom one is about 220 pixels long and each side spans as many
    // rows.
    const int edges = Count(0xF800);
    EXPECT_GT(edges, 300);
    EXPECT_EQ(Pixel(120, 200), 0);  // interior left empty
    // Edges ignore depth.
    EXPECT_EQ(gZBuffer[120 + 271 * 240], 0xFFFFFFFFu);
    Tre_ClearBuffer(3);
    Tre_SetRenderMode(2);
    EXPECT_EQ(Draw(true), 1);
    const int filled = Count(0xF800);
    EXPECT_GT(filled, 20000);
    EXPECT_EQ(Pixel(120, 200), 0xF800);
    EXPECT_EQ(Depth(120, 200), 1497u);  // 3 x 499, the camera z of -500
    // Back faces in every mode.
    for (uint16_t mode : {1, 2, 3}) {
        Tre_ClearBuffer(3);
        Tre_SetRenderMode(mode);
        EXPECT_EQ(Draw(false), 1);
        // Culling comes before both fill and edges, so a back face leaves no outline either.
        EXPECT_EQ(Count(0), 240 * 320) << mode;
    }
    // Any other mode draws nothing.
    Tre_SetRenderMode(5);
    // 5 includes the bit of mode 1 but draws no edges, so the mode cannot be taken as a set of
    // bits. The call still returns 1.
    EXPECT_EQ(Draw(true), 1);
    EXPECT_EQ(Count(0), 240 * 320);
}

TEST_F(TreModes, WireIsDrawnOverTheFill)
{
    Tre_SetAmbientLight(0.5f);
    const TreVertex light = {0, 0, -512};
    Tre_SetLightDirection(&light);
    Tre_SetRenderMode(3);
    Tre_SetColor(0x8410);  // R 16, G 32, B 16
    // Normals at 45 degrees to the light: 0.5 + 0.5 x 0.707.
    const TreVertex normals[3] = {{0, 362, 362}, {0, 362, 362}, {0, 362, 362}};
    EXPECT_EQ(Draw(true, normals), 1);
    // d = 512 x 362, so the shade is 131072 + 92672 = 223744, about 0.85 of full brightness.
    const int shade = 131072 + ((256 * 362 * 512) >> 9);
    // Adding 0x20000, half of 2^18, rounds to the nearest: 16 gives 13.66, so 14, and 32 gives
    // 27.3, so 27. The lit colour is therefore 0x736E.
    auto channel = [](int c, int s) { return (c * s + 0x20000) >> 18; };
    const uint16_t lit =
        static_cast<uint16_t>((channel(16, shade) << 11) | (channel(32, shade) << 5) | channel(16, shade));
    EXPECT_EQ(Pixel(120, 200), lit);
    EXPECT_NE(lit, 0x8410);
    // The edges keep the pure colour, over the fill.
    int edge = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            // The fill has the darker colour, so pixels of the pure colour can only come from the
            // edges.
            edge += Pixel(x, y) == 0x8410;
        }
    }
    EXPECT_GT(edge, 600);
    EXPECT_EQ(Pixel(120, 271), 0x8410);  // the bottom edge's row
}

TEST_F(TreModes, FlagsZeroDrawsTheColourUnshadedAndFlipTurnsV)
{
    Tre_DisableShading();
    Tre_SetRenderMode(2);
    Tre_SetColor(0x7BEF);
    Draw(true);
    EXPECT_EQ(Pixel(120, 200), 0x7BEF);
    EXPECT_EQ(gShadeBuffer[0], TRE_SHADE_ONE);

    const TreTexCoord uv[3] = {{0, 0}, {65535, 65535}, {100, 7}};
    // Flipping replaces v by 65535 - v, which keeps it in 16 bits: 7 becomes 65528. u stays as it
    // is. Texturing is off here, yet the coordinates are still copied and flipped.
    Tre_SetFlipTextureCoordY(1);
    Draw(true, nullptr, uv);
    EXPECT_EQ(gUserTextCoordCount, 3);
    EXPECT_EQ(gUserTextCoordBuffer[0].v, 65535);
    EXPECT_EQ(gUserTextCoordBuffer[1].v, 0);
    EXPECT_EQ(gUserTextCoordBuffer[2].v, 65528);
    EXPECT_EQ(gUserTextCoordBuffer[1].u, 65535);
    Tre_SetFlipTextureCoordY(0);
    Draw(true, nullptr, uv);
    EXPECT_EQ(gUserTextCoordBuffer[0].v, 0);
    // A draw without coordinates or normals resets their counts, so those of the previous draw are
    // not taken up again.
    Draw(true);
    EXPECT_EQ(gUserTextCoordCount, 0);
    EXPECT_EQ(gUserNormCount, 0);
}

}  // namespace
