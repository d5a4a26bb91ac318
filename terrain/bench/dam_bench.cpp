// The terrain library's point lookups: DatasetMgr_FindTileByPos at 10^4
// random points of a dataset of 16383 tiles (127 x 129 tiles of 64 m),
// without supertiles and with 16 x 16 tiles a supertile; and
// DamTree_GetMeshValue (tree 0, then tree 1) at 10^4 random points of a
// loaded 257 x 257 tile in 4096-byte fixed blocks, its blocks warm (in the
// cache) and cold (discarded before each point, so that every point reads
// its walk's blocks from the file). Microseconds a call.
#include "terrain/dam/dam_angle.h"
#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_tile.h"
#include "terrain/dam/dataset_mgr.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

// Points tried in one pass of a timed loop. The point lists hold two numbers a point, so they are
// 2 * kCalls long, and the time counters multiply by the same constant.
constexpr int32_t kCalls = 10000;

// The folder is made at the first call and kept for the process. mkdtemp writes the final name
// into its argument, so the pattern has to be a writable array and not a literal.
const std::string& folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/k5_dam_benchXXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return path;
}

// Runs its set-up once however many benchmarks call it. The tables, the block cache and the
// manager have to be ready before a dataset is opened.
void library()
{
    static bool ready = false;
    if (!ready) {
        InitCosSinTables();
        InitBlockCache(300, 4096, nullptr);
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        ready = true;
    }
}

// Builds the tile list group by group, so that the tiles of a supertile form one unbroken run in
// d.tiles, described by base and count. The open result is not returned; the caller checks the
// manager's tile count.
void openTiles(bool supertiles)
{
    constexpr int32_t across = 127, down = 129, side = 16;
    DatasetContent d;
    d.world = {0, 0, 64.0 * across, 64.0 * down};
    std::vector<std::vector<int32_t>> groups;
    // Division rounded up: 127 tiles give 8 groups across and 129 give 9 down, 72 in all. The last
    // column is 15 tiles wide and the last row 1 tile high.
    const int32_t ga = (across + side - 1) / side, gd = (down + side - 1) / side;
    // Without supertiles both loops run once and the single group takes in the whole grid.
    for (int32_t gj = 0; gj < (supertiles ? gd : 1); ++gj) {
        for (int32_t gi = 0; gi < (supertiles ? ga : 1); ++gi) {
            DatasetSupertile s;
            s.id = "s" + std::to_string(gi) + "_" + std::to_string(gj);
            // Taken before the group's tiles are added, so it is the index of its first tile: the
            // second group starts at 256.
            s.base = static_cast<int32_t>(d.tiles.size());
            const int32_t j0 = supertiles ? gj * side : 0, j1 = supertiles ? std::min(down, j0 + side) : down;
            const int32_t i0 = supertiles ? gi * side : 0, i1 = supertiles ? std::min(across, i0 + side) : across;
            for (int32_t j = j0; j < j1; ++j) {
                for (int32_t i = i0; i < i1; ++i) {
                    DatasetTile t;
                    t.name = "t" + std::to_string(i) + "_" + std::to_string(j);
                    t.rect = {64.0 * i, 64.0 * j, 64.0 * i + 64, 64.0 * j + 64};
                    t.gridSize = 65;
                    // The group is appended after its tiles, so the present size is the index it
                    // will get.
                    t.supertile = static_cast<uint16_t>(d.supertiles.size());
                    d.tiles.push_back(t);
                }
            }
            s.count = static_cast<uint16_t>(d.tiles.size() - static_cast<size_t>(s.base));
            // The clipped bounds keep edge groups inside the world: the last column ends at 64 *
            // 127 = 8128, not at 8192.
            s.rect = {64.0 * i0, 64.0 * j0, 64.0 * i1, 64.0 * j1};
            d.supertiles.push_back(s);
        }
    }
    if (supertiles) {
        d.gridA = static_cast<uint16_t>(ga);
        d.gridB = static_cast<uint16_t>(gd);
    } else {
        // The helper group must not reach the file, or the plain dataset would have one supertile.
        d.supertiles.clear();
    }
    const std::string path = folder() + (supertiles ? "/packed.dds" : "/tiles.dds");
    WriteFile(path, WriteDataset(d));
    DatasetMgr_OpenDataset(&gDatasetMgr, path.c_str());
}

void BM_DatasetMgr_FindTileByPos(benchmark::State& state)
{
    library();
    openTiles(state.range(0) != 0);
    if (gDatasetMgr.tileCount != 16383) {
        state.SkipWithError("the dataset does not open");
        return;
    }
    // The fixed seed gives both runs the same points, so their times differ by the dataset alone.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> x(0, 64.0 * 127), y(0, 64.0 * 129);
    std::vector<double> points;
    for (int32_t i = 0; i < kCalls; ++i) {
        points.push_back(x(random));
        points.push_back(y(random));
    }
    int64_t found = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kCalls; ++i) {
            found += DatasetMgr_FindTileByPos(&gDatasetMgr, &points[2 * static_cast<size_t>(i)]);
        }
    }
    benchmark::DoNotOptimize(found);
    // A rate that is then inverted gives seconds a call: 100000 calls in 0.05 s show as 0.5
    // microseconds.
    state.counters["s_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCalls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DatasetMgr_CloseDataset(&gDatasetMgr);
}
BENCHMARK(BM_DatasetMgr_FindTileByPos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Returns the tile object held by gDatasetMgr, or null when the dataset does not open or the tile
// does not load. The pointer is of use until the dataset is closed.
DamTile* loadedTile()
{
    library();
    const std::string dam = folder() + "/big.dam";
    const Grid grid = Rough(257, 3, 6400, 2400);
    const TileContent tile = BuildTile(grid, {});
    WriteFile(dam, WriteTile(tile));
    DatasetContent d;
    d.world = {0, 0, 256, 256};
    DatasetTile t;
    t.name = "big";
    t.rect = d.world;
    t.gridSize = 257;
    d.tiles = {t};
    const std::string dds = folder() + "/big.dds";
    WriteFile(dds, WriteDataset(d));
    if (DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()) != 1 || DatasetMgr_LoadTile(&gDatasetMgr, 0) != 1) {
        return nullptr;
    }
    return gDatasetMgr.tileObjects[0];
}

void BM_DamTree_GetMeshValue(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    DamTile* tile = loadedTile();
    if (tile == nullptr) {
        state.SkipWithError("the tile does not load");
        return;
    }
    std::mt19937 random(2);
    // Coordinates count eighths of a metre from the tile's corner. Both bounds are included, so 0
    // and 2048, the tile's edges, can occur.
    std::uniform_int_distribution<int32_t> coordinate(0, 256 * 8);
    std::vector<int32_t> points;
    for (int32_t i = 0; i < 2 * kCalls; ++i) {
        points.push_back(coordinate(random));
    }
    int64_t sum = 0, missed = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kCalls; ++i) {
            // The discard lies inside the timed loop, so the cold figure includes its cost.
            if (cold) {
                DamTile_DiscardAllBlocks(tile);
            }
            const int32_t x = points[2 * static_cast<size_t>(i)], y = points[2 * static_cast<size_t>(i) + 1];
            int32_t h = 0;
            // Tree 1 is asked only when tree 0 returns 0, so a point costs one walk or two, and it
            // counts as missed when both return 0.
            if (DamTree_GetMeshValue(tile->trees[0], x, y, &h, nullptr, nullptr) == 0 &&
                DamTree_GetMeshValue(tile->trees[1], x, y, &h, nullptr, nullptr) == 0) {
                ++missed;
            }
            sum += h;
        }
    }
    benchmark::DoNotOptimize(sum);
    if (missed != 0) {
        state.SkipWithError("a point has no height");
    }
    state.counters["s_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCalls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Read before the dataset is closed, while the tile object still exists.
    state.counters["blocks"] = tile->cachedBlocks;
    DatasetMgr_CloseDataset(&gDatasetMgr);
}
BENCHMARK(BM_DamTree_GetMeshValue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
