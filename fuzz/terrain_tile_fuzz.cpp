// Tiles as a card brings them, through a dataset of their own: the first
// byte's bit 0 makes the rest a ".tdm" (a byte counting 1 to 3 tiles, their
// offsets as 32-bit words, then the file) instead of a ".dam"; bit 1 gives
// the block cache 3 blocks instead of 300; bits 2-3 the tile's grid step
// over the dataset's resolution (the scale). Each tile is loaded, its
// stages and blocks loaded, heights asked across both trees' triangles and
// fixed-level meshes taken at three error limits, with and without bounds;
// then the tiles are released. Every mesh stays within its buffer, every
// walk returns to its depth, the cache's list holds together.
#include "fuzz/terrain_fuzz.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kMeshCapacity = 1200;  // vertices
constexpr int32_t kSteps = 12;            // query points a side

void checkTree(DamTree* tree)
{
    const DamNode& root = tree->nodes[1];
    const int64_t x0 = std::min({root.x[0], root.x[1], root.x[2]}), x1 = std::max({root.x[0], root.x[1], root.x[2]});
    const int64_t y0 = std::min({root.y[0], root.y[1], root.y[2]}), y1 = std::max({root.y[0], root.y[1], root.y[2]});
    for (int32_t j = 0; j <= kSteps; ++j) {
        for (int32_t i = 0; i <= kSteps; ++i) {
            const int32_t x = static_cast<int32_t>(8 * x0 + (8 * (x1 - x0) * i) / kSteps);
            const int32_t y = static_cast<int32_t>(8 * y0 + (8 * (y1 - y0) * j) / kSteps);
            int32_t height = 0, depth = 0, triangle[9];
            const int found = DamTree_GetMeshValue(tree, x, y, &height, &depth, triangle);
            fuzz_Require(found == 0 || found == 1, "a height query gives no flag");
            fuzz_Require(found == 0 || depth >= 0, "a water depth is negative");
            fuzz_Require(tree->depth == 1, "a height query leaves the stack deeper");
        }
    }
    std::vector<int32_t> vertices(3 * kMeshCapacity);
    const int32_t bounds[4] = {static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                               static_cast<int32_t>((x0 + x1) / 2), static_cast<int32_t>((y0 + y1) / 2)};
    for (int32_t limit : {1 << 30, 40, 0}) {
        for (const int32_t* b : {static_cast<const int32_t*>(nullptr), bounds}) {
            const int32_t n = DamTree_GetTreeMesh(tree, b, limit, vertices.data(), kMeshCapacity);
            fuzz_Require(n >= 0 && n <= kMeshCapacity - 1 && n % 3 == 0, "a mesh passes its buffer");
        }
    }
}

void loadAndWalk(int32_t index)
{
    if (DatasetMgr_LoadTile(&gDatasetMgr, index) != 1) {
        fuzz_Require(gDatasetMgr.tileObjects[index] == nullptr, "a refused tile stays");
        return;
    }
    DamTile* tile = gDatasetMgr.tileObjects[index];
    fuzz_Require(tile->stageCount <= DAM_MAX_STAGES && tile->levelCount <= DAM_MAX_LEVELS &&
                     tile->blockCount <= DAM_MAX_FIXED_BLOCKS,
                 "a tile passes its tables");
    for (int32_t s = 0; s < tile->stageCount; ++s) {
        DoLoadStage(index, s);
    }
    fuzz_Require(DatasetMgr_GetTileLoadedStages(&gDatasetMgr, index) == -1, "a stage reads loaded");
    for (int32_t b = 0; b < tile->blockCount; ++b) {
        DamTile_LoadBlock(tile, b);
    }
    fuzz_Require(tile->cachedBlocks >= 0 && tile->cachedBlocks <= gBlockCache.handedOut, "a tile miscounts its blocks");
    terrain_CheckCache();
    checkTree(tile->trees[0]);
    checkTree(tile->trees[1]);
    terrain_CheckCache();
    // Given back, then fetched again by the walks.
    DatasetMgr_DiscardAllTileBlocks(&gDatasetMgr, index);
    fuzz_Require(tile->cachedBlocks == 0, "a discarded tile keeps blocks");
    int32_t height = 0;
    DamTree_GetMeshValue(tile->trees[1], 0, 0, &height, nullptr, nullptr);
    terrain_CheckCache();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    FuzzBytes in(data, size);
    const uint8_t flags = in.u8();
    terrain_SetUp((flags & 0x02) != 0 ? 3 : 300);
    const bool packed = (flags & 0x01) != 0;
    const int32_t scale = (flags >> 2) & 3;

    terrainwriter::DatasetContent d;
    d.resolution = 1;
    int32_t count = 1;
    std::vector<int32_t> offsets = {0};
    if (packed) {
        count = 1 + in.u8() % 3;
        offsets.clear();
        for (int32_t i = 0; i < count; ++i) {
            offsets.push_back(static_cast<int32_t>(in.u32()));
        }
        d.gridA = 1;
        d.gridB = 1;
        d.supertiles = {terrainwriter::DatasetSupertile{"FUZZ", {0, 0, 64.0 * count, 64}, 0, 100, 0,
                                                        static_cast<uint16_t>(count), 0}};
    }
    d.world = {0, 0, 64.0 * count, 64};
    for (int32_t i = 0; i < count; ++i) {
        terrainwriter::DatasetTile t;
        t.name = "FUZZ";
        t.rect = {64.0 * i, 0, 64.0 * i + 64, 64};
        t.gridStep = scale == 0 ? 0.25 : scale;
        t.gridSize = 17;
        t.offset = offsets[static_cast<size_t>(i)];
        d.tiles.push_back(t);
    }
    const std::vector<uint8_t> rest = in.take(size);
    fuzz_WriteFile(std::string(kTerrainFolder) + (packed ? "FUZZ.tdm" : "FUZZ.dam"), rest.data(), rest.size());
    const terrainwriter::Bytes dds = terrainwriter::WriteDataset(d);
    const std::string path = std::string(kTerrainFolder) + "FUZZ.dds";
    fuzz_WriteFile(path, dds.data(), dds.size());
    fuzz_Require(DatasetMgr_OpenDataset(&gDatasetMgr, path.c_str()) == 1, "the tiles' dataset does not open");
    for (int32_t i = 0; i < count; ++i) {
        loadAndWalk(i);
    }
    for (int32_t i = 0; i < count; ++i) {
        fuzz_Require(DatasetMgr_ReleaseTile(&gDatasetMgr, i) == 1, "a tile is kept");
    }
    terrain_Close();
    return 0;
}
