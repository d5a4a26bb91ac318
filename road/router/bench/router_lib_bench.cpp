// The router interface over a grid of 225 x 225 crossings 250 m apart
// (100,800 links, 361 tiles of 3 km) with the road modes' class hierarchy
// (every 16th street class 0, every 4th class 1, the others class 2):
// ROUTERLIB_Open of the network (which the program's start-up waits for)
// with class 0 in ".snx" and in the compressed ".sna", and the same with
// every link of class 0, in milliseconds per open (the close is not
// timed); and ROUTERLIB_CalculateCombRoute through
// two via points, 50 requests of four link middles 5 to 30 km apart
// (fixed seed), fastest in travel mode 3, in milliseconds per route, the
// copy of the combined route (ROUTERLIB_GetCombRouteResult) included.
#include "road/router/RouterLib.h"
#include "road/router/bench/bench_support.h"
#include "road/router/utilities.h"
#include "tools/roadnet/roadnet.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSide = BENCH_GRID_SIDE;
constexpr int32_t kStep = BENCH_GRID_STEP;

roadnet::Network grid(bool compressed, bool allClassZero)
{
    roadnet::Network model = bench_StreetGrid(!allClassZero);
    model.compressedClassZero = compressed;
    return model;
}

// The networks, each written once: class 0 plain or compressed, the class
// hierarchy or every link of class 0.
const std::string& networkPath(bool compressed, bool allClassZero)
{
    static BenchDir folder;
    static std::string paths[4];
    std::string& path = paths[(compressed ? 1 : 0) + (allClassZero ? 2 : 0)];
    if (path.empty()) {
        const std::string base = folder.path + "/" + std::to_string(compressed) + std::to_string(allClassZero) + "/Roads";
        roadnet::Write(grid(compressed, allClassZero), base, nullptr);
        path = base + ".net";
    }
    return path;
}

// Args: 0 ".snx" or 1 ".sna"; 0 the class hierarchy or 1 every link of
// class 0.
void OpenNetwork(benchmark::State& state)
{
    const std::string& path = networkPath(state.range(0) == 1, state.range(1) == 1);
    QuietStdout quiet;
    int32_t links = 0;
    for (auto _ : state) {
        int32_t handle = 0;
        int32_t geographic = 0;
        if (ROUTERLIB_Open(path.c_str(), &handle, &links, &geographic, 4) != 1) {
            state.SkipWithError("the network does not open");
            break;
        }
        state.PauseTiming();
        ROUTERLIB_Close(handle);
        state.ResumeTiming();
    }
    state.counters["links"] = links;
}
BENCHMARK(OpenNetwork)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void CombinedRouteThroughTwoViaPoints(benchmark::State& state)
{
    const std::string& path = networkPath(false, false);
    QuietStdout quiet;
    int32_t handle = 0;
    int32_t links = 0;
    int32_t geographic = 0;
    if (ROUTERLIB_Open(path.c_str(), &handle, &links, &geographic, 4) != 1) {
        state.SkipWithError("the network does not open");
        return;
    }
    ROUTERLIB_SetTravelMode(handle, 3);
    ROUTERLIB_SetRouteType(handle, 2);
    ROUTERLIB_SetRouteLevel(handle, 2);
    std::mt19937 random(23);
    const auto middle = [&] {
        const int32_t i = static_cast<int32_t>(random() % (kSide - 1));
        const int32_t j = static_cast<int32_t>(random() % kSide);
        return random() % 2 == 0 ? POINT{i * kStep + kStep / 2, j * kStep} : POINT{j * kStep, i * kStep + kStep / 2};
    };
    std::vector<std::vector<POINT>> requests;
    while (requests.size() < 50) {
        std::vector<POINT> points = {middle(), middle(), middle(), middle()};
        bool apart = true;
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const int32_t d = PointDistance(points[k], points[k + 1], 0);
            apart = apart && d >= 5000 && d <= 30000;
        }
        if (apart) {
            requests.push_back(points);
        }
    }
    size_t next = 0;
    int64_t routedLinks = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const std::vector<POINT>& points = requests[next++ % requests.size()];
        int32_t length = 0, time = 0, reserved = 0, count = 0;
        int16_t starts[3] = {};
        int16_t ends[3] = {};
        if (ROUTERLIB_CalculateCombRoute(handle, points.data(), 4, &length, &time, &reserved, &count, 0, starts, ends,
                                         -1, 1) != 1) {
            continue;
        }
        std::vector<int32_t> ids(static_cast<size_t>(count));
        ROUTERLIB_GetCombRouteResult(handle, ids.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr);
        routedLinks += count;
        ++found;
    }
    state.counters["links/route"] = found > 0 ? static_cast<double>(routedLinks) / static_cast<double>(found) : 0.0;
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    ROUTERLIB_Close(handle);
}
BENCHMARK(CombinedRouteThroughTwoViaPoints)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
