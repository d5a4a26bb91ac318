// The router's spatial queries over a written network of 200 x 200
// crossings 100 m apart (79,600 links, tiles of 2 km, 100 tiles):
// links near a point as the point search gathers them (the tiles of the
// square, their codes loaded, collected, cleared), and the tiles of a
// long leg's corridor polygon over a grid of 1000 x 1000 tiles.
// Then the route search's link records: every directed id of a network of
// 225 x 225 crossings (100,800 links, 144 tiles) loaded through the tile
// reader at the default cache size, in the order of the ids or shuffled,
// as records per second and tile decodes per second.
#include "road/router/CLinkCache.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/CTileIndex.h"
#include "road/router/utilities.h"
#include "tools/roadnet/roadnet.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

namespace {

// A folder of its own, removed at exit.
struct BenchDir {
    BenchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_router_bench_XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// A network written and opened, its tile index and link-cache grid read.
struct Written {
    explicit Written(const roadnet::Network& network)
    {
        roadnet::Write(network, dir.path + "/net", nullptr);
        files.OpenAll((dir.path + "/net").c_str());
        files.SetDataVersion(network.dataVersion);
        index.ReadHeader(&files);
        index.Load();
        cache.LoadHeader(&files);
    }
    BenchDir dir;
    CNetworkFiles files;
    CTileIndex index;
    CLinkCache cache;
};

roadnet::Network streets()
{
    roadnet::SampleOptions options;
    options.columns = 200;
    options.rows = 200;
    options.step = 100;
    options.tileSize = 2000;
    return roadnet::SampleNetwork(options);
}

void LinksNearAPoint(benchmark::State& state)
{
    static Written network(streets());
    const int32_t radius = static_cast<int32_t>(state.range(0));
    std::mt19937 random(7);
    size_t found = 0;
    for (auto _ : state) {
        const POINT p = {static_cast<int32_t>(random() % 19900), static_cast<int32_t>(random() % 19900)};
        NETRECT square = SquareAround(p, radius);
        std::vector<int32_t> tiles;
        network.index.TilesInRect(&square, &tiles);
        for (int32_t t : tiles) {
            network.cache.LoadTile(t, network.index.GetLinksInTile(t),
                                   EdgeToLink(network.index.GetRecord(t)->firstDirected));
        }
        std::vector<int32_t> links;
        network.cache.Collect(p.x, p.y, &links, radius);
        network.cache.Clear();
        found += links.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["links"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(LinksNearAPoint)->Arg(100)->Arg(800);

void TilesOfACorridor(benchmark::State& state)
{
    // 1000 x 1000 tiles of 1 km and no links.
    roadnet::Network grid;
    grid.tileSize = 1000;
    grid.extent = std::vector<int32_t>{0, 0, 1000000, 1000000};
    static Written network(grid);
    POINT corridor[4] = {};
    calculateAClassNet(corridor, 4, POINT{100000, 150000}, POINT{800000, 700000});
    size_t tiles = 0;
    for (auto _ : state) {
        std::vector<int32_t> out;
        network.index.TilesInPolygon(corridor, 4, &out);
        tiles = out.size();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(TilesOfACorridor);

// A pass over every directed id per iteration, each with a new cache of
// grouterCacheSize KB; Arg(1) shuffles the ids.
void LoadEveryLink(benchmark::State& state)
{
    static BenchDir dir;
    static const std::string base = [] {
        roadnet::SampleOptions options;
        options.columns = 225;
        options.rows = 225;
        options.step = 100;
        options.tileSize = 2000;
        const std::string path = dir.path + "/links";
        roadnet::Write(roadnet::SampleNetwork(options), path, nullptr);
        return path;
    }();
    CRoadNetwork* network = AcquireNetwork(base.c_str(), 4);
    CTileIndex* index = network->GetTileIndex();
    CRouteTileReader& reader = CRouteTileReader::Instance();
    reader.LoadClassZeroIndex(index);
    std::vector<int32_t> ids(static_cast<size_t>(2 * network->GetLinkStore().GetLinkCount()));
    std::iota(ids.begin(), ids.end(), 0);
    if (state.range(0) == 1) {
        std::shuffle(ids.begin(), ids.end(), std::mt19937(11));
    }
    CRouteOptions options;
    const int64_t decodesBefore = reader.GetDecodeCount();
    int64_t successors = 0;
    for (auto _ : state) {
        reader.CreateCache(index->GetRows(), index->GetColumns());
        for (int32_t d : ids) {
            LINKRECORD record;
            successors += reader.LoadLink(&record, d, network, &options)->successorCount;
        }
        reader.ReleaseCache();
    }
    benchmark::DoNotOptimize(successors);
    const double decodes = static_cast<double>(reader.GetDecodeCount() - decodesBefore);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
    state.counters["decodes/s"] = benchmark::Counter(decodes, benchmark::Counter::kIsRate);
    state.counters["decodes/pass"] = decodes / static_cast<double>(state.iterations());
    reader.ReleaseClassZeroTable();
    ReleaseNetwork(base.c_str());
}
BENCHMARK(LoadEveryLink)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
