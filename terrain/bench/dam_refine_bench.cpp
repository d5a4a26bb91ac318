// DamTile_RefineTileStrip_Fix as the 3D view's refiner calls it: the 40
// tiles of a writer terrain (8 x 5 tiles of 33 x 33 samples, 8 m cells,
// 2 x 1.3 km) refined into one 4000-vertex, 12000-index buffer for each of
// 100 camera poses along a flight across it at 1.3 km, at screen errors 2,
// 6 and 10, blocks warm (in the cache) and cold (every tile's blocks
// discarded before each pose, so each pose reads its blocks from the
// files). Time per refinement of the 40 tiles, and the vertices
// and indices made per refinement.
#include "terrain/dam/dam_angle.h"
#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_tile_mesh.h"
#include "terrain/dam/dataset_mgr.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

constexpr int32_t kPoses = 100;
constexpr int32_t kVertices = 4000;
constexpr int32_t kIndices = 12000;

bool openTerrain()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/k5_refine_benchXXXXXX";
        const std::string path = mkdtemp(pattern);
        TerrainPlan plan;
        plan.name = "flight";
        plan.across = 8;
        plan.down = 5;
        plan.gridSize = 33;
        plan.gridStepMetres = 8;
        WriteTerrain(path, plan);
        return path;
    }();
    InitCosSinTables();
    InitBlockCache(300, 4096, nullptr);
    DatasetMgr_DatasetMgr(&gDatasetMgr);
    if (DatasetMgr_OpenDataset(&gDatasetMgr, (folder + "/flight.dds").c_str()) != 1) {
        return false;
    }
    for (int32_t t = 0; t < gDatasetMgr.tileCount; ++t) {
        if (DatasetMgr_LoadTile(&gDatasetMgr, t) != 1) {
            return false;
        }
    }
    return gDatasetMgr.tileCount == 40;
}

// Pose i of the flight: from the south-west corner towards the north-east,
// weaving, looking ahead and down.
void pose(int32_t i)
{
    DamCamera& c = gDamCamera;
    const double t = static_cast<double>(i) / (kPoses - 1);
    const double x = -200 + 2200 * t, y = -200 + 1500 * t + 150 * std::sin(6 * t);
    c.x = static_cast<int32_t>(8 * x);
    c.y = static_cast<int32_t>(8 * y);
    c.z = 8 * 1300;
    const double heading = 0.6 + 0.5 * std::cos(5 * t);
    DamCamera_SetViewDirection(&c, static_cast<float>(std::sin(heading)), static_cast<float>(std::cos(heading)), -0.35f);
}

void BM_DamTile_RefineTileStrip_Fix(benchmark::State& state)
{
    const int32_t error = static_cast<int32_t>(state.range(0));
    const bool cold = state.range(1) != 0;
    if (!openTerrain()) {
        state.SkipWithError("the terrain does not load");
        return;
    }
    DamCamera_DamCamera(&gDamCamera);
    gDamCamera.exaggeration = 8;
    gDamCamera.screenError = 8 * error;
    std::vector<int32_t> vertices(3 * kVertices), tex(2 * kVertices), indices(kIndices);
    int64_t made = 0, indexed = 0, refinements = 0;
    for (auto _ : state) {
        for (int32_t p = 0; p < kPoses; ++p) {
            pose(p);
            if (cold) {
                for (int32_t t = 0; t < gDatasetMgr.tileCount; ++t) {
                    DamTile_DiscardAllBlocks(gDatasetMgr.tileObjects[t]);
                }
            }
            int32_t v = 0, n = 0;
            for (int32_t t = 0; t < gDatasetMgr.tileCount; ++t) {
                int32_t count = 0;
                const DamIndexOutput out = {indices.data() + n, kIndices - n, &count};
                v += DamTile_RefineTileStrip_Fix(gDatasetMgr.tileObjects[t], nullptr, vertices.data() + 3 * v, nullptr,
                                                 tex.data() + 2 * v, 0, kVertices - v, &out);
                n += count;
            }
            made += v;
            indexed += n;
            ++refinements;
        }
    }
    benchmark::DoNotOptimize(vertices.data());
    state.counters["s_per_refinement"] =
        benchmark::Counter(static_cast<double>(refinements), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["vertices"] = static_cast<double>(made) / static_cast<double>(refinements);
    state.counters["indices"] = static_cast<double>(indexed) / static_cast<double>(refinements);
    DatasetMgr_CloseDataset(&gDatasetMgr);
    ReleaseBlockCache();
}
BENCHMARK(BM_DamTile_RefineTileStrip_Fix)
    ->ArgsProduct({{2, 6, 10}, {0, 1}})
    ->ArgNames({"error", "cold"})
    ->Unit(benchmark::kMillisecond);

} // namespace
