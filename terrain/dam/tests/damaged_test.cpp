// Damaged tiles from the terrain writer: node streams that reach out of
// their blocks or past the walk's stack, and small tiles cut at every
// field boundary. They give their codes or missing children, never a read
// outside what was loaded.
#include "terrain/dam/tests/dam_fixture.h"

#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

class DamagedTest : public DamTest {};

double Area(const std::vector<int32_t>& v, int32_t n)
{
    double area = 0;
    for (int32_t t = 0; t < n / 3; ++t) {
        const int32_t* p = v.data() + 9 * t;
        area += (static_cast<double>(p[3] - p[0]) * (p[7] - p[1]) - static_cast<double>(p[4] - p[1]) * (p[6] - p[0])) / 2;
    }
    return area;
}

// The damaged child of tree 0's root is missing: the root's half stands in
// for it, so heights and the mesh still cover the (flat) tile.
TEST_F(DamagedTest, ChildrenOutOfReachAreMissing)
{
    const struct {
        const char* name;
        StreamDamage damage;
    } cases[] = {
        {"an offset past its block's end", StreamDamage::OffsetPastEnd},
        {"a block number of the block count", StreamDamage::BlockPastCount},
        {"a node cut by its block's end", StreamDamage::NodeRunsOut},
        {"a layout-3 length past the block", StreamDamage::LengthRunsOut},
        {"a chain deeper than the stack", StreamDamage::DeepChain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(DamagedStreamTile(c.damage));
        ASSERT_NE(tile, nullptr);
        const int32_t side = tile->trees[0]->nodes[1].x[1];
        for (int32_t y = 0; y <= 8 * side; y += side / 2) {
            for (int32_t x = 0; x <= 8 * side; x += side / 2) {
                int32_t h = -1, depth = -1;
                ASSERT_EQ(TileHeightAt(tile, x, y, &h, &depth), 1) << x << "," << y;
                ASSERT_EQ(h, 0);
                ASSERT_EQ(depth, 0);
            }
        }
        std::vector<int32_t> vertices(3 * 400);
        const int32_t n = DamTree_GetTreeMesh(tile->trees[0], nullptr, -1, vertices.data(), 400);
        EXPECT_GT(n, 0);
        EXPECT_DOUBLE_EQ(Area(vertices, n), side * side / 2.0);
        EXPECT_EQ(tile->trees[0]->depth, 1);
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// A root whose references name itself walks as a full tree down to the
// stack's depth; the mesh stops walking once its buffer is full.
TEST_F(DamagedTest, ARootReferringToItselfEndsAtTheStack)
{
    DamTile* tile = LoadOneTile(DamagedStreamTile(StreamDamage::SelfReference));
    ASSERT_NE(tile, nullptr);
    for (int32_t y = 0; y <= 64; y += 8) {
        for (int32_t x = 0; x + y <= 64; x += 8) {
            int32_t h = -1;
            ASSERT_EQ(DamTree_GetMeshValue(tile->trees[0], x, y, &h, nullptr, nullptr), 1) << x << "," << y;
            ASSERT_EQ(h, 0);
        }
    }
    std::vector<int32_t> vertices(3 * 400, -1);
    EXPECT_EQ(DamTree_GetTreeMesh(tile->trees[0], nullptr, 0, vertices.data(), 400), 399);
    EXPECT_EQ(vertices[3 * 399], -1);
    EXPECT_EQ(DamTree_GetTreeMesh(tile->trees[0], nullptr, 200, vertices.data(), 400), 3);
}

// A tile cut at any boundary of its header, stage table, auxiliary
// directory, water levels or block table is refused as a bad header; cut
// inside its blocks it loads, and the cut block is short.
TEST_F(DamagedTest, TilesCutAtEveryFieldBoundaryAreRefused)
{
    Grid grid = Plane(9, 2, 1, 80);
    grid.water.assign(grid.heights.size(), 100);
    for (Blocks mode : {Blocks::Fixed, Blocks::Raw, Blocks::Zlib}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TileOptions options;
        options.mode = mode;
        options.blockSize = 64;
        options.stages = 2;
        options.otherAuxEntries = 2;
        const TileContent content = BuildTile(grid, options);
        const Bytes whole = WriteTile(content);
        const std::vector<size_t> cuts = TileFieldBoundaries(whole);
        ASSERT_GE(cuts.size(), 39u);
        for (size_t cut : cuts) {
            ASSERT_LT(cut, whole.size());
            const std::string path = folder_.Write("cut.dam", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
            DamTile tile;
            DamTile_DamTile(&tile, 0);
            TileInfoFix info = {0, 0, 64, 64, 0, 0, 1};
            EXPECT_EQ(DamTile_LoadDamData(&tile, path.c_str(), 0, 0, &info), DAM_BAD_HEADER) << "cut at " << cut;
            DamTile_Destructor(&tile);
        }
        folder_.Write("tile.dam", Bytes(whole.begin(), whole.end() - 3));
        const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(content, 1, 1)));
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
        ASSERT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
        DamTile* tile = gDatasetMgr.tileObjects[0];
        const int32_t last = tile->blockCount - 1;
        EXPECT_EQ(DamTile_LoadBlock(tile, last), DAM_SHORT_BLOCK);
        EXPECT_EQ(DamTile_LoadBlock(tile, 0), DAM_OK);
        DatasetMgr_CloseDataset(&gDatasetMgr);
        // Through the manager the refused tile leaves no object.
        folder_.Write("tile.dam", Bytes(whole.begin(), whole.begin() + 150));
        ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
        EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 0);
        EXPECT_EQ(gDatasetMgr.tileObjects[0], nullptr);
        EXPECT_EQ(gDatasetMgr.loadedTiles, 0);
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

// A tile's scale (its grid step over the dataset's resolution) that the
// radii cannot hold refuses the dataset; one that fits alone but not with
// the tile's levels refuses the tile.
TEST_F(DamagedTest, ScalesPastTheRadiiRefuseTheDatasetOrTheTile)
{
    const TileContent content = BuildTile(Rough(17, 5, 6400, 2400), {});
    const int32_t levels = content.levels;
    ASSERT_GT(levels, 0);
    ASSERT_LT(levels, 23);
    folder_.Write("tile.dam", WriteTile(content));
    const auto scale = [](int32_t s) { return 1.0 / s; };
    const struct {
        std::string name;
        double resolution;
        int opened;
        int loaded;
    } cases[] = {
        {"scale 1", 1, 1, 1},
        {"scale 0", 4, 1, 1},
        {"the levels and the scale at 23", scale(23 - levels), 1, 1},
        {"the levels and the scale one past", scale(24 - levels), 1, 0},
        {"scale 23", scale(23), 1, 0},
        {"scale 24", scale(24), 0, 0},
        {"no resolution, the highest scale", 0, 0, 0},
        {"a negative scale", -1, 0, 0},
        {"the lowest scale", -1e-300, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(content, 1, c.resolution)));
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        EXPECT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), c.opened);
        EXPECT_EQ(gDatasetMgr.open, c.opened);
        if (c.opened == 1) {
            EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), c.loaded);
            EXPECT_EQ(gDatasetMgr.loadedTiles, c.loaded);
        }
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

} // namespace
