// Frames of the renderer over the writer dataset loaded by the real loader
// and refined by the refiner: terrain wearing the tiles' own textures,
// height-coloured composite textures and regions of a tiled picture
// container, each with the boat, a route, two signs and the compass, in the
// view's frame order; and the warning for a tile that lost its world entry.
#include "cmake/k5_test_source_dir.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/tiles_fixture.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <cmath>
#include <utility>

namespace {

int64_t FixedClock() { return int64_t{5} << 40; }

class FrameTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        previousClock_ = v3d_SetClock(FixedClock);
        TileWorldTest::SetUp();
        SetVerticalExageration(1.0f);
        // The window toolkit with the label fonts, as the front end has it.
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
        fnt_INIT_Quillarex06x11(&fonts_[0]);
        fnt_INIT_Quillarex07x13(&fonts_[1]);
        WinAddFont small = {2, &fonts_[0]}, label = {3, &fonts_[1]};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &label, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
        ASSERT_EQ(RendererInit(), 0);
        InitNav3D();
        BarcaInit();
        ASSERT_EQ(R3DInit(), 0);
    }
    void TearDown() override
    {
        gSignsMgr.initialised = 0;
        RendererShutDown();
        for (int i = 0; i < GR_FONT_SLOTS; ++i) {
            gr_AddFont(nullptr, i);
        }
        TileWorldTest::TearDown();
        v3d_SetClock(previousClock_);
    }

    terrainwriter::TileImages ImagesOf(int32_t k) override
    {
        terrainwriter::TileImages images = TileWorldTest::ImagesOf(k);
        if (!composite_) {
            return images;
        }
        // A height-map image rising to the north-east, lit from the west.
        imagewriter::Picture height{64, 64, 1, {}}, shade{64, 64, 1, {}};
        for (int32_t y = 0; y < 64; ++y) {
            for (int32_t x = 0; x < 64; ++x) {
                height.pixels.push_back(static_cast<uint8_t>((k % 3) * 80 + x + (63 - y) / 2));
                shade.pixels.push_back(static_cast<uint8_t>(255 - 2 * x));
            }
        }
        images.heightMap = {imagewriter::EncodeJpeg(height), 64, 2};
        images.shading = {imagewriter::EncodeJpeg(shade), 64, 2};
        images.heightMapMin = 0;
        images.heightMapMax = 300;
        return images;
    }

    // The world loaded, refined for the camera south of the dataset looking
    // north at its middle, and one frame drawn.
    void Frame()
    {
        StartLoader();
        TileResMgr_UpdatePosition(1536, 1536);
        ASSERT_TRUE(WaitForWorld(9));
        const TreVertex eye = {1536, 11000, 900}, target = {1536, 7200, -1700};
        Tre_SetCameraPosition(&eye);
        Tre_CameraPointAt(&target);
        SetCameraPos_Fix(eye.x, -eye.z, eye.y);
        const float dn = static_cast<float>(-target.z + eye.z), du = static_cast<float>(target.y - eye.y);
        const float length = std::sqrt(dn * dn + du * du);
        SetCameraViewDirection(0.0f, dn / length, du / length);
        SetFieldOfViewParams(60.0f, 70.0f, 240);
        SetScreenError(6.0f);
        TileResMgr_UpdateTextures();  // the world's bounds for the route
        ASSERT_TRUE(WaitForTextures());
        BeginNewRefinement();
        Refiner_RefineWorld();
        std::swap(gRendererGeoDataPtr, gRefinerGeoDataPtr);
        ASSERT_EQ(gRendererGeoDataPtr->tileCount, 9);

        BarcaChange change{};
        const TreVertex boat = {1400, 9200, -1300};
        BarcaUpdatePos(boat.x, boat.y, boat.z, 30.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, v3d_NearestF((90.0f - 30.0f) * 1024.0f / 360.0f * 8.0f), 1);
        const TreVertex route[] = {{400, 9000, -400}, {1400, 9200, -1300}, {2000, 9200, -2200}, {2800, 9000, -2900}};
        R3DSetRoute(route, 4);
        R3DSetStatus(ROUTE3D_NAVIGATING);
        R3DSetTarget(2);
        PlaceSigns();
        RendererPerFrameOps(1, 0);
    }

    // Two light icons standing on the terrain's far side.
    void PlaceSigns()
    {
        NavSignsManager& m = gSignsMgr;
        m.initialised = 1;
        m.mode = 1;
        m.visible = {0, 1, 0, 1};
        NavSignCell& cell = m.cells[0][0];
        cell.count = 2;
        for (int32_t i = 0; i < 2; ++i) {
            BillBoard& b = m.billboards[i];
            m.textures[i].pixels = signPixels_[i];
            b = {900 + 1300 * i, 8200, -2900, &m.textures[i], 0, 0, 0, 1.0f, 0};
            ASSERT_EQ(TextureFromNavTable('9', 3 + i, &b), 0);
            cell.billboards[i] = &b;
        }
    }

    void Compare(const std::string& name) const
    {
        Rgb565Image actual;
        actual.width = RENDERER_WIDTH;
        actual.height = RENDERER_HEIGHT;
        actual.pixels.assign(gImgBuffer, gImgBuffer + RENDERER_WIDTH * RENDERER_HEIGHT);
        const std::string expected =
            (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "view3d/tests/reference" / (name + ".png"))
                .string();
        scr_CompareWithReference(actual, expected, name);
    }

    GrFont fonts_[2] = {};
    bool composite_ = false;
    V3DClock previousClock_ = nullptr;
    uint16_t signPixels_[2][NAV_SIGN_TEXTURE_PIXELS] = {};
};

TEST_F(FrameTest, TerrainInTheTilesOwnTextures)
{
    Frame();
    EXPECT_GT(gRendererFrameVertices, 0);
    EXPECT_LE(gRendererFrameVertices, GEO_MAX_VERTICES);
    Compare("frame_embedded");

    // A tile that lost its world entry is skipped with a warning.
    const int32_t tile = gRendererGeoDataPtr->tiles[0].tile;
    TileTxtCacheEntry* entry = std::exchange(gTileResMgr.worldEntry[tile], nullptr);
    testing::internal::CaptureStderr();
    RendererPerFrameOps(1, 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    gTileResMgr.worldEntry[tile] = entry;
    EXPECT_EQ(errors, "RendererPerFrameOps warn: Tile Item " + std::to_string(tile) + " is empty \n");
}

class CompositeFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        composite_ = true;
        FrameTest::SetUp();
    }
};

TEST_F(CompositeFrameTest, TerrainColouredByHeight)
{
    const float bands[] = {-100.0f, 0.0f, 75.0f, 150.0f, 225.0f, 300.0f};
    const uint8_t colours[] = {40, 90, 200, 60, 160, 70, 200, 190, 90, 150, 110, 70, 245, 245, 245};
    ASSERT_EQ(SetHeightMap(5, bands, colours), 1);
    gTileResMgr.embeddedTextureMode = DAM_TEXTURE_COMPOSITE;
    Frame();
    Compare("frame_composite");
}

TEST_F(FrameTest, TerrainInContainerTextures)
{
    // A 768-pixel picture over the 3 x 3 tiles: a grid of 64-pixel squares
    // in two greens with a blue river across.
    WriteArea("topdown/AREA.tpg", [](int32_t x, int32_t y) {
        if (std::abs(y - 300 - x / 4) < 14) {
            return std::array<uint8_t, 3>{40, 90, 220};
        }
        return ((x / 64 + y / 64) % 2) ? std::array<uint8_t, 3>{70, 140, 60} : std::array<uint8_t, 3>{110, 170, 80};
    });
    StartManager(0, 1);
    Frame();
    for (int32_t t = 0; t < 9; ++t) {
        EXPECT_EQ(gTileResMgr.worldEntry[t]->type, TXT_TYPE_FILE) << t;
    }
    Compare("frame_container");
}

} // namespace
