// The router's spatial queries over a written network of 200 x 200
// crossings 100 m apart (79,600 links, tiles of 2 km, 100 tiles):
// links near a point as the point search gathers them (the tiles of the
// square, their codes loaded, collected, cleared), and the tiles of a
// long leg's corridor polygon over a grid of 1000 x 1000 tiles.
// Then the route search's link records: every directed id of a network of
// 225 x 225 crossings (100,800 links, 144 tiles) loaded through the tile
// reader at the default cache size, in the order of the ids or shuffled,
// as records per second and tile decodes per second.
// And routes: a grid of 225 x 225 crossings 250 m apart (100,800 links, 361
// tiles of 3 km), with a class hierarchy of the road modes (every 16th
// street class 0, every 4th class 1, the others class 2) or all of class 0; 200 pairs of link
// middles 5 to 60 km apart (fixed seed), fastest in travel mode 3: the time
// per route through SetRoutePoints and Calculate at tile caches of 2000 and
// 8000 KB, and the plain Dijkstra of the checks (tools/roadnet/reference.h)
// over the same graph in memory, from the same attached start edges, with
// the same costs and rules, stopping at the first settled edge of the goal
// link, over every class; their ratio, the edges each analysed per route
// and, on the hierarchical grid, the route's cost over the optimum.
#include "road/router/CLinkCache.h"
#include "road/router/CRestrictions.h"
#include "road/router/CRouteEngine.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/CTileIndex.h"
#include "road/router/utilities.h"
#include "road/router/bench/bench_support.h"
#include "road/router/bench/route_grid.h"
#include "tools/roadnet/reference.h"
#include "tools/roadnet/roadnet.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <numeric>
#include <random>

namespace {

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

// Arg 0: 0 the class hierarchy, 1 all class 0; arg 1: the tile cache in KB.
void RouteSearch(benchmark::State& state)
{
    static std::unique_ptr<RouteGrid> grids[2];
    const bool hierarchy = state.range(0) == 0;
    std::unique_ptr<RouteGrid>& grid = grids[hierarchy ? 0 : 1];
    if (grid == nullptr) {
        grid = std::make_unique<RouteGrid>(hierarchy);
    }
    CRouteTileReader& reader = CRouteTileReader::Instance();
    reader.LoadClassZeroIndex(grid->network->GetTileIndex());
    const int32_t kept = grouterCacheSize;
    grouterCacheSize = static_cast<int32_t>(state.range(1));
    RouterLines lines;
    using Clock = std::chrono::steady_clock;
    double routerSeconds = 0.0;
    double dijkstraSeconds = 0.0;
    int64_t routes = 0;
    int64_t analysed = 0;
    int64_t settled = 0;
    double overOptimum = 0.0;
    size_t next = 0;
    for (auto _ : state) {
        const auto& [p, q] = grid->pairs[next++ % grid->pairs.size()];
        lines.Begin();
        const Clock::time_point t0 = Clock::now();
        const int32_t found = grid->engine.SetRoutePoints({p, q}) == 1 ? grid->engine.Calculate(0) : 0;
        const Clock::time_point t1 = Clock::now();
        const int64_t count = lines.End();
        state.PauseTiming();
        if (found == 1) {
            routerSeconds += std::chrono::duration<double>(t1 - t0).count();
            const LocatedPoint& s = grid->engine.GetLocatedPoints()[0];
            const LocatedPoint& g = grid->engine.GetLocatedPoints()[1];
            const roadnet::RouteEnd start = {s.link, s.distanceFromStart, s.distanceToEnd};
            const roadnet::RouteEnd goal = {g.link, g.distanceFromStart, g.distanceToEnd};
            const int32_t d0 = PointDistance(POINT{s.attachX, s.attachY}, POINT{g.attachX, g.attachY}, 0);
            const Clock::time_point t2 = Clock::now();
            const roadnet::ReferencePath plain = grid->reference->Search(start, goal, d0, true);
            const Clock::time_point t3 = Clock::now();
            dijkstraSeconds += std::chrono::duration<double>(t3 - t2).count();
            benchmark::DoNotOptimize(plain.cost);
            ++routes;
            analysed += std::max<int64_t>(count, 0);
            settled += plain.settled;
            if (hierarchy) {
                const roadnet::ReferencePath best = grid->reference->Search(start, goal, d0, false);
                const CRouteResult& r = grid->engine.GetResult();
                overOptimum += static_cast<double>(grid->reference->Price(r.links, r.linkLengths)) /
                               static_cast<double>(std::max<int64_t>(best.cost, 1));
            }
        }
        state.ResumeTiming();
    }
    grouterCacheSize = kept;
    reader.ReleaseClassZeroTable();
    const double n = static_cast<double>(std::max<int64_t>(routes, 1));
    state.counters["routes"] = static_cast<double>(routes);
    state.counters["router_ms"] = 1000.0 * routerSeconds / n;
    state.counters["dijkstra_ms"] = 1000.0 * dijkstraSeconds / n;
    state.counters["ratio"] = dijkstraSeconds > 0.0 ? routerSeconds / dijkstraSeconds : 0.0;
    state.counters["analysed"] = static_cast<double>(analysed) / n;
    state.counters["dijkstra_settled"] = static_cast<double>(settled) / n;
    if (hierarchy) {
        state.counters["cost/optimum"] = overOptimum / n;
    }
}
BENCHMARK(RouteSearch)
    ->Args({0, 2000})
    ->Args({0, 8000})
    ->Args({1, 2000})
    ->Args({1, 8000})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
