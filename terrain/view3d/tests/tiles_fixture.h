// What the tile streaming tests share: a writer dataset of 3 x 3 tiles of
// 128 m (33 samples 4 m apart) in a folder of its own, each with an
// embedded RGB texture of its own colour, opened in the terrain library,
// with the four standard texture caches, the resource manager over it
// (tile step 1024, recentre 588, half range 1126 for RANGE 3) and the
// refiner's semaphores. The loader thread is started by the tests that
// want it and stopped with the fixture.
#pragma once

#include "terrain/dam/dam_lib.h"
#include "terrain/image/iit.h"
#include "terrain/image/itl.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/txtcache.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class TileWorldTest : public ::testing::Test {
protected:
    static constexpr int32_t kTileStep = 1024;   // 128 m in world units
    static constexpr int32_t kAcross = 3;

    void SetUp() override
    {
        char pattern[] = "/tmp/k5_tilesXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_EQ(iitInitToolkit(0x400000, 0, nullptr, nullptr), 0);
        ASSERT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 1);
        ASSERT_TRUE(WriteDataset());
        ASSERT_EQ(OpenDataset(dds_.c_str()), 1);
        const int32_t sizes[] = {128, 256, 512, 1024};
        const int32_t counts[] = {20, 12, 6, 2};
        ASSERT_EQ(InitTileTxtCaches(sizes, counts, 4), 0);
        StartManager(0);
        ASSERT_EQ(Refiner_Init(), 0);
        LoaderResetQueues();
    }

    void TearDown() override
    {
        if (loaderStarted_) {
            EXPECT_EQ(LoaderInterfaceShutDown(), 0);
        }
        LoaderResetQueues();
        TileResMgr_Destroy();
        ReleaseAllTileTxtCaches();
        CloseTextureLinkFile();
        ShutDownDamLib();
        iitShutdown();
        std::filesystem::remove_all(folder_);
    }

    void StartManager(int32_t texturesInFolders, int32_t useTpg = 0)
    {
        const char* names[] = {"R1", "R2", "R3", "R4"};
        TileResMgr_Init(kTileStep, 588, 1126, (folder_ + "/topdown").c_str(), "g1", texturesInFolders, 4, names,
                        useTpg);
        TileResMgr_AlignToDataset();
    }

    void StartLoader()
    {
        ASSERT_EQ(LoaderInterfaceInit(SCHED_RR, 1), 0);
        loaderStarted_ = true;
    }

    // Takes loaded tiles into the world until it holds `count` (10 s at most).
    bool WaitForWorld(int32_t count)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gTileResMgr.worldCount < count && std::chrono::steady_clock::now() < end) {
            TileResMgr_ProcessLoadedTiles();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return gTileResMgr.worldCount == count;
    }

    // Waits until every texture request came back and was installed.
    bool WaitForTextures()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gTileResMgr.textureQueueCount > 0 && std::chrono::steady_clock::now() < end) {
            TileResMgr_ProcessLoadedTextures();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return gTileResMgr.textureQueueCount == 0;
    }

    // A solid square picture.
    static imagewriter::Picture Solid(int32_t size, std::array<uint8_t, 3> c)
    {
        imagewriter::Picture picture{size, size, 3, {}};
        for (int32_t i = 0; i < size * size; ++i) {
            picture.pixels.insert(picture.pixels.end(), c.begin(), c.end());
        }
        return picture;
    }

    void WriteFile(const std::string& relative, const terrainwriter::Bytes& bytes) const
    {
        const std::filesystem::path path = folder_ + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        terrainwriter::WriteFile(path.string(), bytes);
    }

    // A 768-pixel container at `path` over the 3 x 3 tiles (256 pixels a
    // tile, north up) coloured by pixel, and the link file of one
    // resolution naming it for every tile (`edit` may change the links),
    // opened.
    void WriteArea(const std::string& path, const std::function<std::array<uint8_t, 3>(int32_t, int32_t)>& colour,
                   const std::function<void(std::vector<terrainwriter::TextureLink>&)>& edit = {}) const
    {
        imagewriter::Picture picture{768, 768, 3, {}};
        for (int32_t y = 0; y < 768; ++y) {
            for (int32_t x = 0; x < 768; ++x) {
                const auto c = colour(x, y);
                picture.pixels.insert(picture.pixels.end(), c.begin(), c.end());
            }
        }
        WriteFile(path, imagewriter::WriteTpg(picture));
        terrainwriter::TextureLinks links;
        links.tiles = 9;
        std::vector<terrainwriter::TextureLink> table(9);
        for (int32_t t = 0; t < 9; ++t) {
            table[t] = {"AREA", 256 * (t % 3), 256 * (2 - t / 3), 256, 256};
        }
        if (edit) {
            edit(table);
        }
        links.links.push_back(table);
        WriteFile("links.d2t", terrainwriter::WriteTextureLinks(links));
        ASSERT_EQ(OpenTextureLinkFile((folder_ + "/links.d2t").c_str()), 1);
    }

    // The colour of tile k's embedded texture (R, G, B).
    static std::array<uint8_t, 3> TileColour(int32_t k)
    {
        return {static_cast<uint8_t>(40 + 20 * k), static_cast<uint8_t>(200 - 15 * k), static_cast<uint8_t>(90)};
    }

    // The images stored with tile k: its RGB texture of its own colour.
    virtual terrainwriter::TileImages ImagesOf(int32_t k)
    {
        terrainwriter::TileImages images;
        images.rgb = {imagewriter::EncodeJpeg(Solid(256, TileColour(k))), 256, 2};
        return images;
    }

    std::string folder_;
    std::string dds_;
    bool loaderStarted_ = false;

private:
    bool WriteDataset()
    {
        terrainwriter::TerrainPlan plan;
        plan.across = kAcross;
        plan.down = kAcross;
        plan.gridSize = 33;
        plan.gridStepMetres = 4;
        std::vector<std::pair<std::string, terrainwriter::Bytes>> files;
        terrainwriter::PlanTerrain(plan, &files);
        int32_t k = 0;
        for (auto& [name, bytes] : files) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".dam") {
                terrainwriter::AddTileImages(bytes, ImagesOf(k++));
            }
            const std::string path = folder_ + "/" + name;
            terrainwriter::WriteFile(path, bytes);
            if (name.size() > 4 && name.substr(name.size() - 4) == ".dds") {
                dds_ = path;
            }
        }
        return !dds_.empty() && k == kAcross * kAcross;
    }
};
