// Matches a second of the map matcher through its interface, with the
// callbacks serving generated networks behind a grid index (the test
// host's), built once for the outdoor program (k5_mapmatch_bench) and once
// for the road program (k5_mapmatch_road_bench):
// - ConfirmPath: a grid of 40,044 streets with 20 vertices each, a trace of
//   10,000 fixes winding through it in free matching; nearly every fix
//   confirms the current segment.
// - SearchPath: 100 segments of 1000 vertices each from one vertex, fixes
//   20 units off all of them, so that no fix confirms the current segment
//   and every one weighs the 100 candidates.
// - RouteMatching: a trace of 10,000 fixes along a route of 200 segments of
//   the grid.
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/build_traits.h"
#include "mapmatch/tests/mm_host.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using networkgen::Fix;
using networkgen::Frame;
using networkgen::Network;
using networkgen::Path;

constexpr int kGridNodes = 142;
constexpr int kBlock = 190;
constexpr int kStreetVertices = 20;
constexpr size_t kFixes = 10000;
constexpr size_t kRouteLegs = 200;
constexpr int kCandidates = 100;
constexpr int kCandidateVertices = 1000;

const Frame kFrame{1000000.0, 5800000.0, 30.0};

const Network& Grid()
{
    static const Network grid = networkgen::MakeGrid(kFrame, kGridNodes, kGridNodes, kBlock, kStreetVertices);
    return grid;
}

std::vector<Fix> Trace(const Network& network, const Path& path, double speed)
{
    networkgen::TraceOptions options;
    options.speed = speed;
    options.positionSigma = 2.0;
    options.headingSigma = 2.0;
    options.seed = 11;
    std::vector<Fix> fixes = networkgen::MakeTrace(network, path, options);
    fixes.resize(std::min(fixes.size(), kFixes));
    return fixes;
}

// Runs the fixes over and over, one match an iteration; `start` sets the
// library up again (untimed) at the beginning of each round.
template <typename Start>
void MatchRounds(benchmark::State& state, const std::vector<Fix>& fixes, Start start)
{
    size_t next = 0;
    int64_t matched = 0;
    start();
    for (auto _ : state) {
        if (next == fixes.size()) {
            state.PauseTiming();
            start();
            next = 0;
            state.ResumeTiming();
        }
        const Fix& fix = fixes[next++];
        tagGPSMATCHEDINFO info{};
        matched += MAPMATCHERLIB_MatchGPSPosition(Signal(fix.x, fix.y, fix.heading, fix.speed), &info) == MM_DONE;
        benchmark::DoNotOptimize(info);
    }
    MAPMATCHERLIB_Release();
    state.SetItemsProcessed(state.iterations());
    state.counters["matched"] = benchmark::Counter(static_cast<double>(matched) / state.iterations());
    state.SetLabel(std::string(kBuild.name) + " build, " + std::to_string(fixes.size()) + " fixes");
}

void BM_ConfirmPath(benchmark::State& state)
{
    const Network& grid = Grid();
    static const std::vector<Fix> fixes =
        Trace(grid, networkgen::GridSerpentine(kGridNodes, kGridNodes, 1000), 10.0);
    MatchRounds(state, fixes, [&] { StartMatcher(grid); });
}
BENCHMARK(BM_ConfirmPath);

// 100 segments from one vertex, fanned out by a hundredth of a degree each:
// their first two sub-segments run 200 units, the rest goes on far off.
const Network& Fan()
{
    static const Network fan = [] {
        Network network;
        for (int i = 0; i < kCandidates; ++i) {
            const double a = (90.0 + 0.01 * i) * std::numbers::pi / 180.0;
            std::vector<networkgen::Vertex> vertices;
            for (int k = 0; k < kCandidateVertices; ++k) {
                const double along = k <= 2 ? 100.0 * k : 200.0 + 10.0 * (k - 2);
                vertices.push_back(kFrame.Place(along * std::sin(a), along * std::cos(a)));
            }
            network.Add(std::move(vertices));
        }
        return network;
    }();
    return fan;
}

void BM_SearchPath(benchmark::State& state)
{
    const Network& fan = Fan();
    std::vector<int32_t> all;
    for (int id = 1; id <= kCandidates; ++id) {
        all.push_back(id);
    }
    static const std::vector<Fix> fixes = [] {
        std::vector<Fix> trace;
        for (size_t i = 0; i < kFixes; ++i) {
            Fix fix;
            const networkgen::Vertex at = kFrame.Place(20.0 + static_cast<double>(i % 160), 20.0);
            fix.x = at.x;
            fix.y = at.y;
            fix.heading = 120;
            fix.speed = 10;
            trace.push_back(fix);
        }
        return trace;
    }();
    MatchRounds(state, fixes, [&] {
        StartMatcher(fan);
        Host().ids = all;
    });
}
BENCHMARK(BM_SearchPath);

void BM_RouteMatching(benchmark::State& state)
{
    const Network& grid = Grid();
    static const Path path = networkgen::GridSerpentine(kGridNodes, kGridNodes, kRouteLegs);
    static const std::vector<Fix> fixes = Trace(grid, path, kRouteLegs * kBlock / static_cast<double>(kFixes));
    static const TestRoute route = MakeRoute(grid, path, networkgen::UsedPart(grid, path, 5.0));
    MatchRounds(state, fixes, [&] {
        StartMatcher(grid, MM_USE_ROUTE);
        InstallRoute(route);
    });
}
BENCHMARK(BM_RouteMatching);

} // namespace
