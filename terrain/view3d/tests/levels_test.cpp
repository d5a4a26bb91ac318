// Texture levels over the real loader thread: file textures of the tiles
// in level folders (JPEG, JPEG 2000 when the JPEG is missing, regions of a
// tiled picture container through the link file), climbing one level per
// update as the camera nears, the missing level asked for once, the drop
// straight to the wanted level as it leaves, and the fallback to the
// tile's own texture.
#include "cmake/k5_test_source_dir.h"
#include "terrain/view3d/tests/tiles_fixture.h"
#include "tools/sandbox/sandbox.h"

namespace {

constexpr int32_t kMiddle = 4;  // t001_001, spanning 1024..2048 both ways

int32_t Channel(uint16_t pixel, int shift, int bits) { return ((pixel >> shift) & ((1 << bits) - 1)) << (8 - bits); }

void ExpectColour(const TileTxtCacheEntry* e, std::array<uint8_t, 3> c)
{
    const int32_t size = e->texture.width;
    const uint16_t pixel = e->texture.pixels[static_cast<size_t>(size / 2) * size + size / 2];
    EXPECT_NEAR(Channel(pixel, 11, 5), c[0], 14);
    EXPECT_NEAR(Channel(pixel, 5, 6), c[1], 14);
    EXPECT_NEAR(Channel(pixel, 0, 5), c[2], 14);
}

const std::array<uint8_t, 3> kLevelColours[] = {{250, 0, 0}, {250, 0, 0}, {0, 0, 250}, {0, 250, 0}};

class LevelsTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        TileWorldTest::SetUp();
        gTreCamera.dist = 100;
        SetCameraViewDirection(0.0f, 0.0f, -1.0f);
    }

    // The camera above the middle tile: h world units a screen pixel there.
    void CameraAbove(int32_t h)
    {
        int32_t zMin = 0, zMax = 0;
        ASSERT_EQ(GetTileMinMaxZ_Fix(kMiddle, &zMin, &zMax), 1);
        SetCameraPos_Fix(1536, 1536, zMax + h * 100);
    }

    int32_t Level() const { return gTileResMgr.worldEntry[kMiddle]->level; }
};

TEST_F(LevelsTest, ClimbOneLevelAnUpdateAndDropStraightDown)
{
    // Files for levels 0 to 2 of the middle tile only (0 and 1 share R1).
    WriteFile("topdown/R1/t001_001.g1", imagewriter::EncodeJpeg(Solid(256, kLevelColours[0])));
    WriteFile("topdown/R2/t001_001.g1", imagewriter::EncodeJpeg(Solid(512, kLevelColours[2])));
    StartManager(1);
    StartLoader();
    TileResMgr_UpdatePosition(1536, 1536);
    ASSERT_TRUE(WaitForWorld(9));
    const TileTxtCacheEntry* e = gTileResMgr.worldEntry[kMiddle];
    EXPECT_EQ(e->type, TXT_TYPE_FILE);
    EXPECT_EQ(e->level, 0);
    ExpectColour(e, kLevelColours[0]);
    EXPECT_EQ(gTileResMgr.highestLevel[kMiddle], 4);
    EXPECT_EQ(gTileResMgr.worldEntry[0]->type, TXT_TYPE_EMBEDDED);

    // Near: level 4 is wanted; the tile climbs 1, 2, then asks for 3 once.
    CameraAbove(8);
    EXPECT_EQ(TileResMtr_TxtResFromDistance(kMiddle, 0), 4);
    for (int32_t step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        TileResMgr_UpdateTextures();
        EXPECT_EQ(gTileResMgr.textureQueue[kMiddle] != nullptr ? gTileResMgr.textureQueue[kMiddle]->level : -1,
                  step);
        ASSERT_TRUE(WaitForTextures());
        EXPECT_EQ(Level(), step < 3 ? step : 2);
        EXPECT_EQ(gTileResMgr.worldEntry[kMiddle]->texture.width, 128 << Level());
        ExpectColour(gTileResMgr.worldEntry[kMiddle], kLevelColours[Level()]);
    }
    EXPECT_EQ(gTileResMgr.highestLevel[kMiddle], 2);
    TileResMgr_UpdateTextures();
    EXPECT_EQ(gTileResMgr.textureQueue[kMiddle], nullptr);
    // The tiles' own textures stop at level 2.
    ASSERT_TRUE(WaitForTextures());
    for (int i = 0; i < 4; ++i) {
        TileResMgr_UpdateTextures();
        ASSERT_TRUE(WaitForTextures());
    }
    EXPECT_LE(gTileResMgr.worldEntry[0]->level, 2);
    EXPECT_EQ(gTileResMgr.worldEntry[0]->type, TXT_TYPE_EMBEDDED);

    // Far: straight back to level 0, whose texture was kept in its cache.
    CameraAbove(400);
    TileResMgr_UpdateTextures();
    ASSERT_NE(gTileResMgr.textureQueue[kMiddle], nullptr);
    EXPECT_EQ(gTileResMgr.textureQueue[kMiddle]->level, 0);
    ASSERT_TRUE(WaitForTextures());
    EXPECT_EQ(Level(), 0);
    ExpectColour(gTileResMgr.worldEntry[kMiddle], kLevelColours[0]);
}

TEST_F(LevelsTest, JpegTwoThousandWhenTheJpegIsMissingAndContainerRegions)
{
    // Tile 5 (t002_001) has only a JPEG 2000 file; tile 4 a damaged JPEG
    // beside a JPEG 2000.
    WriteFile("topdown/t002_001R1.g2", imagewriter::EncodeJp2(Solid(128, {0, 250, 0})));
    WriteFile("topdown/t001_001R1.g1", terrainwriter::Bytes{0xFF, 0xD8, 0xFF});
    WriteFile("topdown/t001_001R1.g2", imagewriter::EncodeJp2(Solid(256, {0, 0, 250})));
    StartManager(0);
    StartLoader();
    TileResMgr_UpdatePosition(1536, 1536);
    ASSERT_TRUE(WaitForWorld(9));
    EXPECT_EQ(gTileResMgr.worldEntry[5]->type, TXT_TYPE_FILE);
    ExpectColour(gTileResMgr.worldEntry[5], {0, 250, 0});
    EXPECT_EQ(gTileResMgr.worldEntry[kMiddle]->type, TXT_TYPE_FILE);
    ExpectColour(gTileResMgr.worldEntry[kMiddle], {0, 0, 250});
    EXPECT_EQ(gTileResMgr.worldEntry[3]->type, TXT_TYPE_EMBEDDED);
    ExpectColour(gTileResMgr.worldEntry[3], TileColour(3));
    // A file texture request whose file is missing: status 5, no fallback.
    // Level 1 shares level 0's file; level 2 has none.
    TileResMgr_HandleResolutionIncrease(5, 4);
    ASSERT_TRUE(WaitForTextures());
    EXPECT_EQ(gTileResMgr.worldEntry[5]->level, 1);
    TileResMgr_HandleResolutionDecrease(5, 2);
    ASSERT_TRUE(WaitForTextures());
    EXPECT_EQ(gTileResMgr.worldEntry[5]->type, TXT_TYPE_FILE);
    EXPECT_EQ(gTileResMgr.worldEntry[5]->level, 1);
    EXPECT_EQ(gTileResMgr.highestLevel[5], 1);
}

TEST_F(LevelsTest, ContainerRegionsThroughTheLinkFile)
{
    // One 768-pixel picture of the 3 x 3 tiles (256 pixels each, 2 m a
    // pixel), each tile its own colour; tile 8 has no link at level 0.
    const auto colourOf = [](int32_t t) -> std::array<uint8_t, 3> {
        return {static_cast<uint8_t>(20 * t), static_cast<uint8_t>(250 - 20 * t), 128};
    };
    WriteArea(
        "topdown/R1/AREA.tpg", [&](int32_t x, int32_t y) { return colourOf((2 - y / 256) * 3 + x / 256); },
        [](std::vector<terrainwriter::TextureLink>& table) { table[8].width = 0; });
    StartManager(1, 1);
    StartLoader();
    TileResMgr_UpdatePosition(1536, 1536);
    ASSERT_TRUE(WaitForWorld(9));
    for (int32_t t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(gTileResMgr.worldEntry[t]->type, TXT_TYPE_FILE);
        ExpectColour(gTileResMgr.worldEntry[t], colourOf(t));
    }
    EXPECT_EQ(gTileResMgr.worldEntry[8]->type, TXT_TYPE_EMBEDDED);
    // Level 1 decimates the same region by 1 (256 is within 1.5 x 256).
    CameraAbove(8);
    TileResMgr_HandleResolutionIncrease(2, 4);
    ASSERT_TRUE(WaitForTextures());
    EXPECT_EQ(gTileResMgr.worldEntry[2]->level, 1);
    ExpectColour(gTileResMgr.worldEntry[2], colourOf(2));
}

} // namespace

namespace {

TEST_F(LevelsTest, TheCardsDirectoryInEitherCase)
{
    // The settings' default directory and the chart engine's upper-case
    // name reach one folder of the FAT card.
    char pattern[] = "/tmp/k5-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    ASSERT_EQ(sandbox_Create(root), "");
    const std::filesystem::path file = root + "/mnt/UPDATE/QUILLARE/CHARTS/TOPDOWN/t001_001R1.g1";
    std::filesystem::create_directories(file.parent_path());
    terrainwriter::WriteFile(file.string(), imagewriter::EncodeJpeg(Solid(128, kLevelColours[2])));
    const char* names[] = {"R1", "R2", "R3", "R4"};
    TileResMgr_Init(kTileStep, 588, 1126, "/mnt/UPDATE/Quillare/Charts/topdown", "g1", 0, 4, names, 0);
    TileResMgr_AlignToDataset();
    StartLoader();
    TileResMgr_UpdatePosition(1536, 1536);
    const bool loaded = WaitForWorld(9);
    LoaderInterfaceShutDown();
    loaderStarted_ = false;
    sandbox_Remove(root);
    unsetenv("K5_ROOT");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(gTileResMgr.worldEntry[kMiddle]->type, TXT_TYPE_FILE);
    ExpectColour(gTileResMgr.worldEntry[kMiddle], kLevelColours[2]);
}

TEST_F(LevelsTest, TilesPastTheFortiethGetNoGeometry)
{
    std::vector<int32_t> tiles;
    for (int32_t i = 0; i < 54; ++i) {
        tiles.push_back(i % 9);
        LoadTile(i % 9);
    }
    SetCameraPos_Fix(1536, -1000, 12000);
    SetCameraViewDirection(0.0f, 0.7f, -0.7f);
    SetScreenError(30.0f);
    BeginNewRefinement();
    Refiner_DoRefine(tiles.data(), 54, gRefinerGeoDataPtr);
    EXPECT_EQ(gRefinerGeoDataPtr->tileCount, GEO_MAX_TILES);
    EXPECT_EQ(gRefinerGeoDataPtr->tiles[39].tile, 39 % 9);
    EXPECT_LE(gRefinerGeoDataPtr->vertexCount, GEO_MAX_VERTICES);
    EXPECT_LE(gRefinerGeoDataPtr->indexCount, GEO_MAX_INDICES);
}

} // namespace
