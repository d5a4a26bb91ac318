// The route simulation's positions along a route of 1,000 links (a street
// of 20 rows of 50 links, each 100 m with a bend, every third stored the
// other way; 13,000 positions at step 8): every position of the route
// through LOGGEN_GetNextMatchedPosition with the shapes read from the
// network's ".pts" file (as without a shape callback) and from a callback
// over shapes in memory, and through CSimulator::NextPoint with the pause
// left out. Reported: positions per second, and the median and the longest
// time of a request that generates a batch of five links, in microseconds.
#include "road/navigator/CLogGenerator.h"
#include "road/navigator/CSimulator.h"
#include "road/navigator/LOGGEN.h"
#include "tools/roadnet/roadnet.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t kLinks = 1000;
constexpr int32_t kPerRow = 50;
constexpr int32_t kLinkLength = 100;

struct Route {
    std::string folder;
    std::string netPath;
    std::vector<int32_t> ids, lengths;
    std::vector<tagVERTEX> start, end;
    std::map<int32_t, std::vector<tagVERTEX>> shapes;  // by link id
    const tagVERTEX* startPointer = nullptr;
    const tagVERTEX* endPointer = nullptr;
    int16_t startCount = 0;
    int16_t endCount = 0;
};

// The crossing before link i of the street (rows alternate direction, a
// diagonal link up to the next row).
tagVERTEX crossing(int32_t i)
{
    const int32_t row = i / kPerRow;
    const int32_t column = row % 2 == 0 ? i % kPerRow : kPerRow - i % kPerRow;
    return {column * kLinkLength, row * kLinkLength};
}

Route& route()
{
    static Route r = [] {
        Route out;
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_loggen_bench_XXXXXX").string();
        out.folder = mkdtemp(pattern.data()) ? pattern : std::string();
        roadnet::Network network;
        network.tileSize = 2000;
        std::vector<std::vector<tagVERTEX>> driven;
        for (int32_t i = 0; i < kLinks; ++i) {
            const tagVERTEX a = crossing(i);
            const tagVERTEX b = crossing(i + 1);
            std::vector<tagVERTEX> shape = {a, {(a.x + b.x) / 2 + 7, (a.y + b.y) / 2 + 7}, b};
            driven.push_back(shape);
            if (i % 3 == 2) {
                std::reverse(shape.begin(), shape.end());
            }
            roadnet::Link link;
            for (const tagVERTEX& p : shape) {
                link.shape.push_back({p.x, p.y});
            }
            network.links.push_back(link);
        }
        roadnet::Layout layout;
        out.netPath = out.folder + "/street.net";
        if (!roadnet::Write(network, out.folder + "/street", &layout).empty()) {
            std::abort();
        }
        for (int32_t i = 0; i < kLinks; ++i) {
            const int32_t id = layout.linkNumbers[static_cast<size_t>(i)];
            out.ids.push_back(id);
            out.lengths.push_back(layout.lengths[static_cast<size_t>(i)]);
            std::vector<tagVERTEX> stored;
            for (const roadnet::Point& p : network.links[static_cast<size_t>(i)].shape) {
                stored.push_back({p.x, p.y});
            }
            out.shapes[id] = stored;
        }
        const std::vector<tagVERTEX>& first = driven.front();
        out.start = {{(first[0].x + first[1].x) / 2, (first[0].y + first[1].y) / 2}, first[1], first[2]};
        const std::vector<tagVERTEX>& last = driven.back();
        out.end = {last[0], last[1]};
        out.startPointer = out.start.data();
        out.endPointer = out.end.data();
        out.startCount = static_cast<int16_t>(out.start.size());
        out.endCount = static_cast<int16_t>(out.end.size());
        return out;
    }();
    return r;
}

int32_t shapeFromMemory(int32_t link, int16_t* count, tagVERTEX** points)
{
    auto found = route().shapes.find(link);
    if (found == route().shapes.end()) {
        return 0;
    }
    *count = static_cast<int16_t>(found->second.size());
    *points = found->second.data();
    return 1;
}

int noPause(useconds_t) { return 0; }

void prepare(CSimulator& simulator, bool fromFile)
{
    Route& r = route();
    simulator.PrepareRoute(r.ids.data(), r.lengths.data(), kLinks, &r.startPointer, &r.startCount, &r.endPointer,
                           &r.endCount, r.netPath.c_str());
    simulator.SetShapeProvider(fromFile ? nullptr : shapeFromMemory);
}

// One pass over the route per iteration; the requests that generated a
// batch (their record is the batch's first) timed one by one.
template <typename Next>
void drive(benchmark::State& state, bool fromFile, Next next)
{
    CSimulator simulator;
    simulator.SetSleeper(noPause);
    int64_t positions = 0;
    std::vector<double> batches;
    for (auto _ : state) {
        prepare(simulator, fromFile);
        simulator.Start();
        for (;;) {
            const auto begin = std::chrono::steady_clock::now();
            const int16_t answer = next(simulator);
            const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            if (answer != 1) {
                if (answer == 0) {
                    state.SkipWithError("the route broke");
                }
                break;
            }
            if (g_pLogGenerator->m_sPositionIndex == 1) {
                batches.push_back(took);
            }
            ++positions;
        }
    }
    std::sort(batches.begin(), batches.end());
    state.SetItemsProcessed(positions);
    state.counters["positions_per_route"] = static_cast<double>(positions) / static_cast<double>(state.iterations());
    if (!batches.empty()) {
        state.counters["batch_median_us"] = batches[batches.size() / 2];
        state.counters["batch_longest_us"] = batches.back();
    }
}

void GeneratorPositions(benchmark::State& state)
{
    drive(state, state.range(0) == 1, [](CSimulator&) {
        tagGPSMATCHEDINFO matched{};
        const int16_t answer = LOGGEN_GetNextMatchedPosition(&matched);
        return answer == LOGGEN_ROUTE_FINISHED ? int16_t{2} : answer;
    });
}
BENCHMARK(GeneratorPositions)->ArgName("from_file")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void SimulatorPoints(benchmark::State& state)
{
    drive(state, state.range(0) == 1, [](CSimulator& simulator) {
        tagGPSMATCHEDINFO matched{};
        GPSSIGNAL signal{};
        return simulator.NextPoint(&matched, &signal);
    });
}
BENCHMARK(SimulatorPoints)->ArgName("from_file")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
