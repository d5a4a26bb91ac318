// The sandbox's 3D card read back as the 3D view reads it: its settings
// from the chart directory, the dataset there holding the start-up
// position on a tile, and that tile loaded from the settings' tile folder;
// the top-down textures as regions of one picture container a level,
// through the dataset's link file.
#include "tools/sandbox/sandbox.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/terrainwriter/card3d.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/dam/dam_txtlink.h"
#include "terrain/image/iit.h"
#include "terrain/image/itl.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/tpginterface.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/3d_main.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

class Terrain3DCard : public SandboxTest {
protected:
    // The sandbox's card written and its settings read from the chart
    // directory, as the view starts.
    void WriteAndReadSettings()
    {
        ASSERT_EQ(sandbox_WriteTerrain3D(root_), "");
        char error[CONF3D_TEXT_SIZE] = "";
        char warnings[CONF3D_TEXT_SIZE] = "";
        ASSERT_EQ(ReadConfigFile((charts + "/conf3D.txt").c_str(), error, warnings), 0) << error;
        EXPECT_STREQ(warnings, "");
    }
    const std::string charts = "/mnt/UPDATE/QUILLARE/CHARTS";
};

TEST_F(Terrain3DCard, TheViewFindsItsSettingsDatasetAndTilesWhereItLooks)
{
    ASSERT_NO_FATAL_FAILURE(WriteAndReadSettings());
    EXPECT_EQ(std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue), charts + "/3D");
    EXPECT_EQ(Read(charts + "/3D/" + gConfigData[CONF3D_DYNAMICMAPFILE].stringValue).size(), 768u);

    ASSERT_EQ(InitDamLib(0xC0000, nullptr, 300, 4096, nullptr), 1);
    ASSERT_EQ(OpenDataset((charts + "/alps.dds").c_str()), 1);
    SetDataPath((std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue) + "/").c_str());
    const double at[4] = {1141227 + 300.0, 5416633 + 300.0, 1141228 + 300.0, 5416634 + 300.0};
    int32_t tile = -1;
    ASSERT_EQ(GetTilesInRect(at, 0, &tile, 1), 1);
    EXPECT_EQ(LoadTile(tile), 1);
    float height = 0.0f;
    float depth = 0.0f;
    EXPECT_EQ(GetZValue(at[0], at[1], 0, &height, &depth, &tile), 1);
    EXPECT_GT(height, 0.0f);
    CloseDataset();
    ShutDownDamLib();
}

// The lake at the start-up position: 8 m of water there, shallower than
// the default safety depth of 5 m towards its shores and deeper in its
// hollows, and dry land (no depth) beyond them.
TEST_F(Terrain3DCard, TheLakeAtTheStartUpPositionHasDepthsOnBothSidesOfTheSafetyDepth)
{
    ASSERT_NO_FATAL_FAILURE(WriteAndReadSettings());
    ASSERT_EQ(InitDamLib(0xC0000, nullptr, 300, 4096, nullptr), 1);
    ASSERT_EQ(OpenDataset((charts + "/alps.dds").c_str()), 1);
    SetDataPath((std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue) + "/").c_str());
    constexpr double kStartX = 1141227, kStartY = 5416633, kSample = 64;
    for (int32_t tile = 0; tile < 4; ++tile) {
        ASSERT_EQ(LoadTile(tile), 1) << tile;
    }
    auto depthAt = [](double x, double y) {
        float height = 0.0f;
        float depth = -1.0f;
        int32_t tile = -1;
        EXPECT_EQ(GetZValue(x, y, 0, &height, &depth, &tile), 1) << x << " " << y;
        return depth;
    };
    EXPECT_FLOAT_EQ(depthAt(kStartX, kStartY), 8.0f);
    int shallow = 0;
    int deep = 0;
    for (int dy = -9; dy <= 9; ++dy) {
        for (int dx = -9; dx <= 9; ++dx) {
            if (dx * dx + dy * dy <= 81) {
                const float depth = depthAt(kStartX + dx * kSample, kStartY + dy * kSample);
                shallow += depth > 0.0f && depth <= 5.0f;
                deep += depth > 5.0f;
            }
        }
    }
    EXPECT_GT(shallow, 0);
    EXPECT_GT(deep, 1);
    for (const double corner : {-1900.0, 1900.0}) {
        EXPECT_EQ(depthAt(kStartX + corner, kStartY + corner), 0.0f) << "dry land at " << corner;
    }
    CloseDataset();
    ShutDownDamLib();
}

// The 3D view's start puts the boat at the height of the terrain (and its
// water) under it with nothing loaded yet: at the start-up position, which
// is the corner of the card's four tiles, and on the tiles' shared edges as
// well as inside one, the tile the look-up reads is the one loaded.
TEST_F(Terrain3DCard, TheStartsHeightLookUpLoadsTheTileItReadsOnEdgesAndCorners)
{
    ASSERT_NO_FATAL_FAILURE(WriteAndReadSettings());
    constexpr double kStartX = 1141227, kStartY = 5416633;
    const struct {
        const char* where;
        double dx;
        double dy;
    } points[] = {{"the corner of the four tiles", 0, 0},
                  {"the edge between east and west", 0, 500},
                  {"the edge between north and south", -700, 0},
                  {"inside a tile", 300, 300}};
    auto open = [&] {
        ASSERT_EQ(InitDamLib(0xC0000, nullptr, 300, 4096, nullptr), 1);
        ASSERT_EQ(OpenDataset((charts + "/alps.dds").c_str()), 1);
        SetDataPath((std::string(gConfigData[CONF3D_DAMDATAPATH].stringValue) + "/").c_str());
        SetVerticalExageration(2.0f);
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        const double x = kStartX + p.dx, y = kStartY + p.dy;
        ASSERT_NO_FATAL_FAILURE(open());
        for (int32_t tile = 0; tile < 4; ++tile) {
            ASSERT_EQ(LoadTile(tile), 1) << tile;
        }
        float height = 0.0f;
        float depth = 0.0f;
        int32_t tile = -1;
        ASSERT_EQ(GetZValue(x, y, 0, &height, &depth, &tile), 1);
        const int32_t expected = static_cast<int32_t>(std::lround((height + depth) * 2.0f * 8.0f));
        ASSERT_GT(expected, 0);
        CloseDataset();
        ShutDownDamLib();

        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(I3D_TerrainHeightAt(static_cast<int64_t>(x), static_cast<int64_t>(y)), expected);
        CloseDataset();
        ShutDownDamLib();
    }
}

// Each tile's region of the level's container, found through its link, is
// the tile's own texture: the same picture the card writes as one file a
// tile when it does without containers.
TEST_F(Terrain3DCard, EachTileTakesItsOwnRegionOfTheLevelsContainer)
{
    ASSERT_NO_FATAL_FAILURE(WriteAndReadSettings());
    EXPECT_EQ(gConfigData[CONF3D_USE_TPG].intValue, 1);
    const std::string topdown = gConfigData[CONF3D_TEXTUREDATAPATH].stringValue;

    // The same card with a file a tile and level, beside it.
    const std::string files = "/mnt/UPDATE/FILES";
    terrainwriter::Card3D card;
    card.centreX = 1141227;
    card.centreY = 5416633;
    card.baseFolder = card.damFolder = Path(files);
    card.topdownFolder = Path(files + "/TOPDOWN");
    card.tpg = false;
    ASSERT_EQ(terrainwriter::WriteCard3D(card), "");

    ASSERT_EQ(iitInitToolkit(0x400000, 0, nullptr, nullptr), 0);
    ASSERT_EQ(InitDamLib(0xC0000, nullptr, 300, 4096, nullptr), 1);
    ASSERT_EQ(OpenDataset((charts + "/alps.dds").c_str()), 1);
    ASSERT_EQ(OpenTextureLinkFile((charts + "/alps.d2t").c_str()), 1);
    struct Level {
        int32_t resolution;
        const char* folder;
        int32_t size;
    };
    for (const Level level : {Level{1, "R1", 128}, Level{2, "R2", 256}}) {
        for (int32_t tile = 0; tile < 4; ++tile) {
            SCOPED_TRACE(std::string(level.folder) + " tile " + std::to_string(tile));
            char stem[17] = {};
            int32_t x = 0, y = 0, w = 0, h = 0;
            ASSERT_EQ(GetTextureLink(tile, level.resolution, stem, &x, &y, &w, &h), 1);
            EXPECT_EQ(w, level.size);
            EXPECT_EQ(h, level.size);
            const std::string container = topdown + "/" + level.folder + "/" + stem + ".tpg";
            const size_t bytes = static_cast<size_t>(level.size) * level.size * 3;
            std::vector<uint8_t> region(bytes);
            ASSERT_EQ(TpgOpen(container.c_str()), 1) << container;
            itlImage image = {region.data(), level.size, level.size, 3, static_cast<int32_t>(bytes)};
            const itlRect rect = {x, y, w, h};
            int32_t hasData = 0;
            EXPECT_EQ(TpgDecompress(&image, &rect, 1, &hasData), 1);
            EXPECT_EQ(hasData, 1);
            TpgClose();

            const std::string file = files + "/TOPDOWN/" + level.folder + "/t00" + std::to_string(tile % 2) +
                                     "_00" + std::to_string(tile / 2) + ".g1";
            std::vector<uint8_t> own(bytes);
            JpegDecodeRecord record = {level.size, level.size, 3, nullptr, 0, own.data(), static_cast<int32_t>(bytes)};
            ASSERT_EQ(JpegFileDecompress(file.c_str(), &record), 1) << file;
            int64_t difference = 0;
            for (size_t i = 0; i < bytes; ++i) {
                difference += std::abs(region[i] - own[i]);
            }
            EXPECT_LT(difference / static_cast<int64_t>(bytes), 4) << "the region is the tile's texture";
        }
    }
    CloseTextureLinkFile();
    CloseDataset();
    ShutDownDamLib();
    iitShutdown();
}
