// A tile with more triangles than the rasterizer takes in one call is drawn
// whole.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/i3d_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws one oversized tile twice into a frame in memory and counts the pixels left in the
// background colour, first with a single rasterizer call and then through RendererDrawTile. The
// texture has one colour and shading is off, so a covered pixel can be compared exactly. The
// library keeps pointers to the frame and the texture, so both have to outlive the drawing.
constexpr uint16_t kBackground = 0x0000;
constexpr uint16_t kTerrain = 0x07E0;

// A wall of side x side squares (two triangles each) facing the camera at
// distance 1000, just larger than the view, rows from the bottom up.
struct Wall {
    // Flat arrays: three numbers a vertex, two a texture coordinate.
    std::vector<int32_t> vertices, texCoords;
    std::vector<int32_t> indices;
    explicit Wall(int32_t side)
    {
        for (int32_t row = 0; row <= side; ++row) {
            for (int32_t column = 0; column <= side; ++column) {
                // Multiplying before dividing makes the outer edges land exactly on 1300 and 1700
                // for whatever side is given.
                vertices.insert(vertices.end(), {-1300 + 2600 * column / side, -1700 + 3400 * row / side, -1000});
                texCoords.insert(texCoords.end(), {0, 0});
            }
        }
        for (int32_t row = 0; row < side; ++row) {
            for (int32_t column = 0; column < side; ++column) {
                // A row holds side + 1 vertices. With side 100, row 1 and column 2 give a = 103, b
                // = 104, c = 204 and d = 205; both triangles share the diagonal a-d and wind the
                // same way.
                const int32_t a = row * (side + 1) + column;
                const int32_t b = a + 1;
                const int32_t c = a + side + 1;
                const int32_t d = c + 1;
                indices.insert(indices.end(), {a, b, d, a, d, c});
            }
        }
    }
    // The entry only points into this wall's vectors, so the wall must stay alive and unchanged
    // while it is used.
    GeoTileEntry Entry()
    {
        return {vertices.data(), static_cast<int32_t>(vertices.size() / 3), texCoords.data(), indices.data(),
                static_cast<int32_t>(indices.size()), 0};
    }
};

int Uncovered(const std::vector<uint16_t>& frame)
{
    int n = 0;
    for (uint16_t p : frame) {
        n += p == kBackground;
    }
    return n;
}

TEST(RoadRenderer, ATileOfTwentyThousandTrianglesIsDrawnWhole)
{
    ASSERT_EQ(Tre_LibInit(0, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, I3D_TRE_TRIANGLES, I3D_TRE_VERTICES, I3D_TRE_INDICES),
              1);
    std::vector<uint16_t> frame(I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT);
    Tre_BindFrameBuffer(frame.data());
    Tre_InitCamera();
    Tre_SetFOV(I3D_FRAME_FOV);
    Tre_SetCameraNearPlane(400);
    Tre_SetRenderMode(TRE_RENDER_FILL);
    std::vector<uint16_t> texels(128 * 128, kTerrain);
    TreTexture texture{128, 128, 7, 7, texels.data(), nullptr};
    Tre_SetTexture(&texture);
    Tre_EnableTexture();
    Tre_DisableShading();

    Wall wall(100);
    ASSERT_EQ(wall.indices.size(), 60000u) << "20000 triangles";
    ASSERT_LE(wall.vertices.size() / 3, static_cast<size_t>(GEO_MAX_VERTICES));
    GeoTileEntry tile = wall.Entry();

    // In one call the rasterizer takes its first 15000 triangles only.
    Tre_SetBkgColor(kBackground);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    Tre_DrawTriangles(reinterpret_cast<const TreVertex*>(tile.vertices), tile.vertexCount,
                      reinterpret_cast<const TreTexCoord*>(tile.texCoords), nullptr, tile.indices, tile.indexCount);
    // 15000 triangles fill 75 of the 100 rows, leaving the wall bare from y = 850 up. The bound is
    // a loose minimum, not the exact count.
    EXPECT_GT(Uncovered(frame), 240 * 40) << "the wall's top quarter is missing";

    // Without this clear, pixels from the first draw would pass for covered ones.
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    RendererDrawTile(tile);
    EXPECT_EQ(Uncovered(frame), 0);
    EXPECT_EQ(frame[0], kTerrain);
    EXPECT_EQ(frame.back(), kTerrain);
    Tre_LibShutDown();
}

} // namespace
