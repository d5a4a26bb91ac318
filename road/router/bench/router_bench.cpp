// The router's spatial queries over a written network of 200 x 200
// crossings 100 m apart (79,600 links, tiles of 2 km, 100 tiles):
// links near a point as the point search gathers them (the tiles of the
// square, their codes loaded, collected, cleared), and the tiles of a
// long leg's corridor polygon over a grid of 1000 x 1000 tiles.
#include "road/router/CLinkCache.h"
#include "road/router/CTileIndex.h"
#include "road/router/utilities.h"
#include "tools/roadnet/roadnet.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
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

}  // namespace
