// The road build's frame: the rasterizer over the view's own frame, a pass
// started with the sky and ground backdrop, the terrain of the renderer's
// geometry buffer, the boat and the rose; the same after the frame shrinks
// to the map screen's split, with the focal distance kept.
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kTile = 0;
constexpr int32_t kPitch = 200;             // looking down a little (8192 a turn)
constexpr int32_t kGroundY = -900;

class RoadFrame : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        I3D_ControlInit(frame_.data());
        ASSERT_EQ(M3DQueue_Init(&gM3DQueue), 0);
        ASSERT_EQ(RendererInit(), 0);
        InitNav3D();
        BarcaInit();
        BarcaChange change{};
        BarcaUpdatePos(0, kGroundY + 60, -3000, 30.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, v3d_NearestF((90.0f - 30.0f) * 1024.0f / 360.0f * 8.0f), 1);
        const TreVertex eye = {0, 0, 0};
        Tre_SetCameraPosition(&eye);
        Tre_SetCameraRotation(kPitch, 0);
        Ground();
    }
    void TearDown() override
    {
        gTileResMgr.worldEntry[kTile] = nullptr;
        gRendererGeoDataPtr->tileCount = 0;
        M3DQueue_Destroy(&gM3DQueue);
        View3DTest::TearDown();
    }

    // A ground of 8 x 8 squares in two greens under the camera, as the
    // refiner leaves a tile in the renderer's buffer.
    void Ground()
    {
        constexpr int kSide = 64, kCells = 8, kHalf = 16000;
        texels_.assign(kSide * kSide, 0);
        for (int row = 0; row < kSide; ++row) {
            for (int col = 0; col < kSide; ++col) {
                texels_[static_cast<size_t>(row * kSide + col)] = ((row / 8 + col / 8) % 2) ? 0x2C45 : 0x3DA8;
            }
        }
        entry_ = {};
        entry_.tile = kTile;
        entry_.texture = {kSide, kSide, 6, 6, texels_.data(), nullptr};
        gTileResMgr.worldEntry[kTile] = &entry_;
        GeoData& g = *gRendererGeoDataPtr;
        int32_t n = 0, k = 0;
        for (int row = 0; row <= kCells; ++row) {
            for (int col = 0; col <= kCells; ++col, ++n) {
                g.vertices[3 * n] = -kHalf + col * 2 * kHalf / kCells;
                g.vertices[3 * n + 1] = kGroundY;
                g.vertices[3 * n + 2] = -2 * kHalf + row * 2 * kHalf / kCells;
                g.texCoords[2 * n] = col * 65535 / kCells;
                g.texCoords[2 * n + 1] = row * 65535 / kCells;
            }
        }
        for (int row = 0; row < kCells; ++row) {
            for (int col = 0; col < kCells; ++col) {
                const int a = row * (kCells + 1) + col, b = a + 1, c = a + kCells + 1, d = c + 1;
                for (const int v : {a, c, b, b, c, d}) {
                    g.indices[k++] = v;
                }
            }
        }
        g.vertexCount = n;
        g.indexCount = k;
        g.tiles[0] = {g.vertices, n, g.texCoords, g.indices, k, kTile};
        g.tileCount = 1;
    }

    void CompareFrame(const std::string& name) const
    {
        const I3DFrame& f = gI3DControl.frame;
        Rgb565Image actual;
        actual.width = f.width;
        actual.height = f.height;
        actual.pixels.assign(f.pixels, f.pixels + f.width * f.height);
        const std::string expected =
            (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "view3d/tests/reference" / (name + ".png"))
                .string();
        scr_CompareWithReference(actual, expected, name);
    }

    // Rows of the frame whose first pixel is the colour.
    int RowsOf(uint16_t colour) const
    {
        const I3DFrame& f = gI3DControl.frame;
        int rows = 0;
        for (int32_t row = 0; row < f.height; ++row) {
            rows += f.pixels[row * f.width] == colour;
        }
        return rows;
    }

    std::vector<uint16_t> frame_ = std::vector<uint16_t>(I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT, 0xFFFF);
    std::vector<uint16_t> texels_;
    TileTxtCacheEntry entry_{};
};

TEST_F(RoadFrame, AFrameAtFullSizeAndAfterTheSplitsResize)
{
    RendererPerFrameOps(1, 0);
    const I3DFrame& f = gI3DControl.frame;
    // The sky above the horizon of the pitch, the terrain below it.
    const int32_t horizon = I3D_HorizonRow(f.height, f.focal, kPitch);
    ASSERT_GT(horizon, 40);
    ASSERT_LT(horizon, f.height / 2);
    EXPECT_EQ(f.pixels[0], 0x061D);
    EXPECT_GT(RowsOf(0x061D), horizon - 40);
    EXPECT_GT(gRendererFrameVertices, 0);
    const auto green = [&] {
        return std::count_if(f.pixels, f.pixels + f.width * f.height,
                             [](uint16_t p) { return p == 0x2C45 || p == 0x3DA8; });
    };
    EXPECT_GT(green(), f.width * (f.height - horizon - 20) / 2);
    CompareFrame("road_frame_320");

    // The split of 84: 240 x 278 with the focal distance kept; the next
    // pass fills the smaller frame, its horizon as far from the top.
    const int32_t focal = f.focal;
    ASSERT_EQ(I3D_ResizeFramebuffer(240, 278, I3D_FOV_KEEP_FOCAL), 0);
    EXPECT_EQ(f.focal, focal);
    std::fill(frame_.begin() + 240 * 278, frame_.end(), 0xFFFF);
    RendererPerFrameOps(1, 0);
    EXPECT_EQ(I3D_HorizonRow(f.height, f.focal, kPitch), horizon - 21);
    EXPECT_EQ(f.pixels[0], 0x061D);
    EXPECT_GT(green(), f.width * (f.height - horizon - 20) / 2);
    // Nothing drawn past the smaller frame.
    EXPECT_TRUE(std::all_of(frame_.begin() + 240 * 278, frame_.end(), [](uint16_t p) { return p == 0xFFFF; }));
    CompareFrame("road_frame_278");
}

} // namespace
