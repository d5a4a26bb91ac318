// Tiles as a card brings them, through a dataset of their own: the first
// byte's bit 0 makes the rest a ".tdm" (a byte counting 1 to 3 tiles, their
// offsets as 32-bit words, then the file) instead of a ".dam"; bit 1 gives
// the block cache 3 blocks instead of 300; bits 2-3 the tile's grid step
// over the dataset's resolution (the scale); bit 4 takes the resolution
// from the next 8 bytes (a double) instead of 1, and the dataset may then
// be refused. Each tile is loaded, its
// stages and blocks loaded, heights asked across both trees' triangles and
// fixed-level meshes taken at three error limits, with and without bounds;
// the tile refined for the terrain camera in all four forms, whole and by
// sub-squares, at screen errors 0, 2 and 10 from cameras over, beside and
// away from it; then the tiles are released. Every mesh stays within its
// buffer, every index names a vertex made, every walk returns to its
// depth, the cache's list holds together.
#include "fuzz/terrain_fuzz.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_refine.h"
#include "terrain/dam/dam_tile_mesh.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kMeshCapacity = 1200;  // vertices
constexpr int32_t kSteps = 12;            // query points a side

// Asks heights on a grid over the box around the root triangle, then takes meshes with and without
// bounds. The box is wider than the triangle, so a query that finds nothing is a valid answer.
// After each query the tree's stack must be back at depth 1.
void checkTree(DamTree* tree)
{
    const DamNode& root = tree->nodes[1];
    const int64_t x0 = std::min({root.x[0], root.x[1], root.x[2]}), x1 = std::max({root.x[0], root.x[1], root.x[2]});
    const int64_t y0 = std::min({root.y[0], root.y[1], root.y[2]}), y1 = std::max({root.y[0], root.y[1], root.y[2]});
    for (int32_t j = 0; j <= kSteps; ++j) {
        for (int32_t i = 0; i <= kSteps; ++i) {
            // A query unit is an eighth of a node unit, and the product is formed in 64 bits
            // before the cast. With x0 = 0 and x1 = 16, i = 5 asks at 128 * 5 / 12 = 53.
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

constexpr int32_t kRefineCapacity = 900;  // vertices

// Looks at the first count entries alone, since the buffer is reused and may hold older indices
// behind them. A count still at the caller's preset of -1 fails.
void checkIndices(const std::vector<int32_t>& indices, int32_t count, int32_t vertices)
{
    fuzz_Require(count >= 0 && count <= static_cast<int32_t>(indices.size()) && count % 3 == 0,
                 "an index list passes its buffer");
    for (int32_t i = 0; i < count; ++i) {
        fuzz_Require(indices[static_cast<size_t>(i)] >= 0 && indices[static_cast<size_t>(i)] < vertices,
                     "an index names no vertex");
    }
}

// Drives the refinement through the global camera, which is set anew for each pose. The whole tile
// and its rectangles come first, then sub-squares of both trees. The calls share their buffers, so
// a result has to be checked before the next call overwrites it.
void refineTile(DamTile* tile)
{
    struct Pose {
        int32_t error;
        float dx, dy, dz;
        int32_t back;
    };
    const Pose poses[] = {{0, 0, 1, -0.5f, 80}, {2, 0, 1, -0.7f, 40}, {10, 1, 0.3f, -0.2f, 300}, {10, 0, -1, -0.3f, 60}};
    std::vector<int32_t> vertices(3 * kRefineCapacity), water(kRefineCapacity), tex(2 * kRefineCapacity);
    std::vector<int32_t> indices(3 * kRefineCapacity);
    std::vector<float> fvertices(3 * kRefineCapacity), fwater(kRefineCapacity), ftex(2 * kRefineCapacity);
    std::vector<int16_t> attributes(kRefineCapacity);
    for (const Pose& p : poses) {
        DamCamera_DamCamera(&gDamCamera);
        gDamCamera.exaggeration = 8;
        // Fixed-point lengths here are in eighths, so a screen error of 2 becomes 16.
        gDamCamera.screenError = 8 * p.error;
        gDamCamera.x = tile->centreX;
        gDamCamera.y = tile->y0 - 8 * p.back;
        gDamCamera.z = tile->zMax + 8 * 200;
        DamCamera_SetViewDirection(&gDamCamera, p.dx, p.dy, p.dz);
        const int32_t side = tile->x1 - tile->x0;
        // The whole tile, its half with the larger x, an inner strip, and a neighbour that just
        // touches the x0 edge. With a side of 512 and a corner at 0, the strip runs from 64 to 128
        // in x and from 128 in y.
        const int32_t rects[][4] = {{tile->x0, tile->y0, tile->x1, tile->y1},
                                    {tile->x0 + side / 2, tile->y0, tile->x1, tile->y1},
                                    {tile->x0 + side / 8, tile->y0 + side / 4, tile->x0 + side / 4, tile->y1},
                                    {tile->x0 - side / 4, tile->y0, tile->x0, tile->y1}};
        for (int r = -1; r < 4; ++r) {
            const int32_t* rect = r < 0 ? nullptr : rects[r];
            for (int32_t mode = 0; mode < 2; ++mode) {
                int32_t n = DamTile_RefineTileMesh_Fix(tile, rect, vertices.data(), water.data(), tex.data(), mode,
                                                       kRefineCapacity);
                fuzz_Require(n >= 0 && n <= kRefineCapacity && n % 3 == 0, "a mesh passes its buffer");
                // Preset to -1 so that an untouched count can be told from a list with no indices.
                int32_t count = -1;
                const DamIndexOutput out = {indices.data(), static_cast<int32_t>(indices.size()), &count};
                n = DamTile_RefineTileStrip_Fix(tile, rect, vertices.data(), water.data(), tex.data(), mode,
                                                kRefineCapacity, &out);
                fuzz_Require(n >= 0 && n <= kRefineCapacity && (count < 0 || n == DamNode_sVertexCount), "a strip passes its buffer");
                // A call may leave the count at -1, which passes as an empty list only if it made
                // no vertices either.
                checkIndices(indices, n == 0 && count < 0 ? 0 : count, n);
                // The float forms take the same rectangle in whole units: 100 becomes 12.5, exact
                // in binary. Without a rectangle these zeros are not passed on.
                const double drect[4] = {rect != nullptr ? rect[0] / 8.0 : 0, rect != nullptr ? rect[1] / 8.0 : 0,
                                         rect != nullptr ? rect[2] / 8.0 : 0, rect != nullptr ? rect[3] / 8.0 : 0};
                const double* d = rect != nullptr ? drect : nullptr;
                n = DamTile_RefineTileMesh(tile, d, fvertices.data(), fwater.data(), ftex.data(), mode, kRefineCapacity);
                fuzz_Require(n >= 0 && n <= kRefineCapacity && n % 3 == 0, "a float mesh passes its buffer");
                count = -1;
                // Passes no water or texture buffer, which this form must accept; the count was
                // reset because out still points at it.
                n = DamTile_RefineTileStrip(tile, d, fvertices.data(), nullptr, nullptr, mode, kRefineCapacity, &out);
                checkIndices(indices, n == 0 && count < 0 ? 0 : count, n);
            }
        }
        // The trees by sub-square, with attributes and water levels.
        for (int32_t depth = 1; depth <= 3; ++depth) {
            // Takes the diagonal on which both indices add up to the last one: at depth 2 the
            // pairs are (0,3), (1,2), (2,1) and (3,0). The three depths give 2 + 4 + 8 = 14
            // requests a tree.
            for (int32_t k = 0; k < (1 << depth); ++k) {
                const DamRefineRequest q = {depth, k, (1 << depth) - 1 - k, {0, 0, gDamCamera.z}, 8 * p.error, 4800};
                for (DamTree* tree : tile->trees) {
                    const int32_t n = DamTree_RefineTreeScreen(tree, &q, vertices.data(), attributes.data(),
                                                               water.data(), kRefineCapacity);
                    fuzz_Require(n >= 0 && n <= kRefineCapacity && n % 3 == 0, "a sub-square passes its buffer");
                    fuzz_Require(tree->depth <= 1 && DamNode_sZeroCorner == 0, "a walk leaves its stack or corner");
                }
            }
        }
        terrain_CheckCache();
    }
}

// Takes one tile through loading, walking, refining, discarding its blocks and one more query. The
// tile stays loaded on return; the caller releases the tiles after the last one has been through,
// so they share the cache until then.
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
    // The results of loading stages and blocks are ignored, as damaged ones may be refused; the
    // checks after the loops must hold either way.
    for (int32_t s = 0; s < tile->stageCount; ++s) {
        DoLoadStage(index, s);
    }
    fuzz_Require(DatasetMgr_GetTileLoadedStages(&gDatasetMgr, index) == -1, "a stage reads loaded");
    for (int32_t b = 0; b < tile->blockCount; ++b) {
        DamTile_LoadBlock(tile, b);
    }
    // Other tiles may hold blocks too, so the tile's count is bounded by the cache's total and
    // need not equal it.
    fuzz_Require(tile->cachedBlocks >= 0 && tile->cachedBlocks <= gBlockCache.handedOut, "a tile miscounts its blocks");
    terrain_CheckCache();
    checkTree(tile->trees[0]);
    checkTree(tile->trees[1]);
    terrain_CheckCache();
    refineTile(tile);
    // Given back, then fetched again by the walks.
    DatasetMgr_DiscardAllTileBlocks(&gDatasetMgr, index);
    fuzz_Require(tile->cachedBlocks == 0, "a discarded tile keeps blocks");
    int32_t height = 0;
    DamTree_GetMeshValue(tile->trees[1], 0, 0, &height, nullptr, nullptr);
    terrain_CheckCache();
}

} // namespace

// Reads the input in a fixed order: flags, resolution if bit 4 is set, count and offsets if
// packed, then the rest as the file. The seeds' prefixes depend on this order. Tiles are released
// before the dataset is closed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    FuzzBytes in(data, size);
    const uint8_t flags = in.u8();
    // The cache lives on between inputs and is started again when the size differs from the last
    // one.
    terrain_SetUp((flags & 0x02) != 0 ? 3 : 300);
    const bool packed = (flags & 0x01) != 0;
    const int32_t scale = (flags >> 2) & 3;
    const bool resolved = (flags & 0x10) != 0;

    terrainwriter::DatasetContent d;
    d.resolution = 1;
    if (resolved) {
        // A short input gives the bytes it has, none at its end.
        const std::vector<uint8_t> bytes = in.take(sizeof d.resolution);
        uint8_t resolution[sizeof d.resolution] = {};
        std::copy(bytes.begin(), bytes.end(), resolution);
        // Any bit pattern can arrive, NaN and infinities included, which is why a refusal is
        // accepted below.
        std::memcpy(&d.resolution, resolution, sizeof resolution);
    }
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
    if (DatasetMgr_OpenDataset(&gDatasetMgr, path.c_str()) != 1) {
        // With the resolution fixed at 1, a refusal counts as an error, whatever offsets the input
        // gave.
        fuzz_Require(resolved && gDatasetMgr.open == 0, "the tiles' dataset does not open");
        terrain_Close();
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        loadAndWalk(i);
    }
    for (int32_t i = 0; i < count; ++i) {
        // Release must also succeed for a tile that was refused at loading, since the loop does
        // not tell them apart.
        fuzz_Require(DatasetMgr_ReleaseTile(&gDatasetMgr, i) == 1, "a tile is kept");
    }
    terrain_Close();
    return 0;
}
