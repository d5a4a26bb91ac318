// What the terrain library's tests share: a folder of fixture files, the
// library's block cache and manager in their standard set-up, and one-tile
// datasets written by the terrain writer.
#pragma once

#include "terrain/dam/dam_angle.h"
#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_tile.h"
#include "terrain/dam/dataset_mgr.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder removed with the test.
class DamFolder {
public:
    DamFolder()
    {
        char pattern[] = "/tmp/k5_damXXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~DamFolder() { std::filesystem::remove_all(folder_); }
    DamFolder(const DamFolder&) = delete;
    DamFolder& operator=(const DamFolder&) = delete;

    std::string Write(const std::string& name, const terrainwriter::Bytes& bytes) const
    {
        const std::string path = folder_ + "/" + name;
        terrainwriter::WriteFile(path, bytes);
        return path;
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

// The standard set-up: 300 blocks of 4096 bytes; the manager emptied.
class DamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitCosSinTables();
        ASSERT_EQ(InitBlockCache(300, 4096, nullptr), 300 * 4096);
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        gBlockLoader = DoLoadBlock;
    }
    void TearDown() override
    {
        DatasetMgr_CloseDataset(&gDatasetMgr);
        ReleaseBlockCache();
        ReleaseLoadBuffer();
        gBlockLoader = DoLoadBlock;
    }

    // A dataset of the one tile (named "tile", grid step in whole metres
    // and the dataset resolution), opened; the .dds path.
    std::string WriteOneTile(const terrainwriter::TileContent& tile, double gridStep = 1, double resolution = 1,
                             const std::string& name = "tile")
    {
        folder_.Write(name + ".dam", terrainwriter::WriteTile(tile));
        return folder_.Write("one.dds", terrainwriter::WriteDataset(OneTileDataset(tile, gridStep, resolution, name)));
    }

    static terrainwriter::DatasetContent OneTileDataset(const terrainwriter::TileContent& tile, double gridStep,
                                                        double resolution, const std::string& name = "tile")
    {
        terrainwriter::DatasetContent d;
        const double width = (tile.gridSize - 1) * gridStep;
        d.world = {0, 0, width, width};
        d.resolution = resolution;
        terrainwriter::DatasetTile t;
        t.name = name;
        t.rect = {0, 0, width, width};
        t.gridStep = gridStep;
        t.gridSize = static_cast<uint16_t>(tile.gridSize);
        t.stageCount = static_cast<uint16_t>(tile.stages.size());
        d.tiles = {t};
        return d;
    }

    // Opens the one-tile dataset and loads the tile; the tile object.
    DamTile* LoadOneTile(const terrainwriter::TileContent& tile, double gridStep = 1, double resolution = 1)
    {
        const std::string dds = WriteOneTile(tile, gridStep, resolution);
        if (DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()) != 1 || DatasetMgr_LoadTile(&gDatasetMgr, 0) != 1) {
            return nullptr;
        }
        return gDatasetMgr.tileObjects[0];
    }

    DamFolder folder_;
};

// The height (and water depth) of the tile at a point in node units x 8:
// tree 0, then tree 1, as the tile layer asks them; 1 when found.
inline int TileHeightAt(DamTile* tile, int32_t x, int32_t y, int32_t* height, int32_t* depth = nullptr,
                        int32_t* triangle = nullptr)
{
    return DamTree_GetMeshValue(tile->trees[0], x, y, height, depth, triangle) != 0 ||
                   DamTree_GetMeshValue(tile->trees[1], x, y, height, depth, triangle) != 0
               ? 1
               : 0;
}
