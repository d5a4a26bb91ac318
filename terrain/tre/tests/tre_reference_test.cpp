// Rendered 240 x 320 scenes compared pixel by pixel with reference PNGs. A
// mismatch writes the actual picture to reference-failures/ in the test's
// build folder; K5_UPDATE_REFERENCES=1 rewrites the references.
#include "terrain/tre/tre_lib.h"
#include "tre_fixture.h"
#include "tre_scene.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TreReference : public TreFrame {
protected:
    void SetUp() override
    {
        TreFrame::SetUp();
        // The 3D view's settings.
        Tre_SetFOV(70.0f);
        Tre_SetCameraNearPlane(400);
        Tre_SetBkgColor(0x061D);
        Tre_SetAmbientLight(0.5f);
        Tre_ClearBuffer(3);
    }

    void Compare(const std::string& name)
    {
        // The library's test folder is terrain/tests; the references sit beside these tests.
        const std::string expected =
            (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "tre/tests/reference" / (name + ".png")).string();
        Rgb565Image actual;
        actual.width = kWidth;
        actual.height = kHeight;
        actual.pixels = pixels;
        scr_CompareWithReference(actual, expected, name);
    }

    static void Camera(TreVertex position, TreVertex target)
    {
        Tre_SetCameraPosition(&position);
        Tre_CameraPointAt(&target);
    }

    static void Draw(const tre_scene::Mesh& m, bool texCoords, bool normals)
    {
        ASSERT_EQ(Tre_DrawTriangles(m.vertices.data(), static_cast<int>(m.vertices.size()),
                                    texCoords ? m.texCoords.data() : nullptr, normals ? m.normals.data() : nullptr,
                                    m.indices.data(), static_cast<int>(m.indices.size())),
                  1);
    }
};

TEST_F(TreReference, TexturedQuadThroughTheNearPlane)
{
    // A ground quad from behind the camera to far ahead, seen from 30 m up.
    Camera({0, 240, 0}, {0, 0, -3000});
    std::vector<uint16_t> texels = tre_scene::CheckTexture(64, 8);
    TreTexture texture = {64, 64, 6, 6, texels.data(), nullptr};
    Tre_SetTexture(&texture);
    Tre_DisableShading();
    Tre_EnableTexture();
    Tre_SetRenderMode(2);
    tre_scene::Mesh quad;
    quad.vertices = {{-2500, 0, -9000}, {-300, 0, 1200}, {2500, 0, 600}, {2500, 0, -9000}};
    quad.texCoords = {{0, 0}, {0, 65535}, {65535, 65535}, {65535, 0}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    Draw(quad, true, false);
    // Vertex 1 is behind the camera: its triangle was cut at the near plane.
    EXPECT_GT(gVertexCount, 4);
    Compare("textured_quad_near_plane");
}

TEST_F(TreReference, ShadedBoatDart)
{
    Camera({-700, 1100, 500}, {0, 90, 0});
    TreTransformRecord t{};
    Tre_SetTransformRotation(&t, 0, 600);
    const tre_scene::Mesh dart = tre_scene::Dart();
    tre_scene::Mesh turned = dart;
    Tre_ApplyTransform(&t, dart.vertices.data(), turned.vertices.data(), 12);
    Tre_ApplyRotation(&t, dart.normals.data(), turned.normals.data(), 12);
    Tre_SetAmbientLight(0.4f);
    Tre_EnableShading();
    Tre_DisableTexture();
    Tre_SetColor(Tre_RgbToColor(255, 0, 0));
    Tre_SetRenderMode(2);
    Draw(turned, false, true);
    Compare("boat_dart");
}

TEST_F(TreReference, TwoPixelLineOverAShadedSurface)
{
    Camera({0, 3500, 6000}, {0, 600, -2000});
    const tre_scene::Mesh tile = tre_scene::TerrainTile(-4000, -6000, 8000, 12);
    Tre_EnableShading();
    Tre_DisableTexture();
    Tre_SetColor(Tre_RgbToColor(120, 200, 90));
    Tre_SetRenderMode(2);
    Draw(tile, false, true);
    // A route across, partly below the surface where it dips into a hill.
    Tre_SetColor(0xF81F);
    const TreVertex route[4] = {{-3500, 1500, 1500}, {-500, 1200, -1500}, {1500, 1300, -2500}, {3500, 1800, -5500}};
    for (int i = 0; i < 3; ++i) {
        Tre_Draw3DLine2_Solid(&route[i]);
    }
    const TreVertex thin[2] = {{-3500, 600, -5000}, {3500, 600, 1500}};
    Tre_SetColor(0xFFE0);
    Tre_Draw3DLine_Solid(thin);
    Compare("two_pixel_line");
}

TEST_F(TreReference, BillboardAtTheLastColumn)
{
    Camera({0, 3500, 6000}, {0, 600, -2000});
    const tre_scene::Mesh tile = tre_scene::TerrainTile(-4000, -6000, 8000, 12);
    Tre_EnableShading();
    Tre_SetColor(Tre_RgbToColor(120, 200, 90));
    Tre_SetRenderMode(2);
    Draw(tile, false, true);
    std::vector<uint16_t> arrow = tre_scene::ArrowPicture(28, 28);
    TreTexture picture = {28, 28, 4, 4, arrow.data(), nullptr};
    Tre_SetTexture(&picture);
    // One whole in the frame, one reaching past the right edge, one scaled.
    const TreVertex anchor = {0, 1500, -1000};
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(anchor.x, anchor.y, anchor.z, 0, 0, 0), 1);
    int screen[2];
    Tre_GetScreenCoord(&anchor, screen);
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(anchor.x, anchor.y, anchor.z, 0, 239 - screen[0], 60), 1);
    EXPECT_EQ(Tre_DrawBillBoardScaledWithTrasp(anchor.x, anchor.y, anchor.z, 0, 2.0f, -60, -80), 1);
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_NE(Pixel(239, y), 0xF800) << y;
    }
    Compare("billboard_last_column");
}

TEST_F(TreReference, WireOverFill)
{
    Camera({0, 3500, 6000}, {0, 600, -2000});
    const tre_scene::Mesh tile = tre_scene::TerrainTile(-4000, -6000, 8000, 8);
    Tre_EnableShading();
    Tre_SetColor(0xFFE0);
    Tre_SetRenderMode(3);
    Draw(tile, false, true);
    Compare("wire_over_fill");
}

}  // namespace
