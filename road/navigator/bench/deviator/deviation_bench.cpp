// The route deviator's deviation check with the real road map matcher.
// Input: a grid of 72 x 72 nodes 190 units apart (10,224 streets of 20
// vertices, turned by 30 degrees), the route the first 60 streets of its
// serpentine (along the first row), and 11, 50, 100 or 300 samples about 10
// units apart (noise of 2 on position and heading) at 60 km/h along the
// grid's 41st row, far off the route, matched to streets that are not on
// it. Every check matches all held
// samples, projects the chosen one and matches it again; the samples are
// put back as they were before each check (a copy of at most 300 records)
// so that every check sees the same input.
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/mm_host.h"
#include "road/navigator/CRouteDeviator.h"
#include "road/navigator/tests/deviator/deviator_test_support.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kNodes = 72;
constexpr int kBlock = 190;
constexpr int kStreetVertices = 20;
constexpr size_t kRouteLegs = 60;
constexpr int kSampleRow = 40;

const networkgen::Frame kFrame{1000000.0, 5800000.0, 30.0};

const networkgen::Network& Grid()
{
    static const networkgen::Network grid = networkgen::MakeGrid(kFrame, kNodes, kNodes, kBlock, kStreetVertices);
    return grid;
}

// The fixes along the sample row, eastward from its first node.
const std::vector<networkgen::Fix>& RowTrace()
{
    static const std::vector<networkgen::Fix> fixes = [] {
        networkgen::Path row;
        for (int i = 0; i + 1 < kNodes; ++i) {
            row.push_back(networkgen::Leg{1 + kSampleRow * (kNodes - 1) + i, false});
        }
        networkgen::TraceOptions options;
        options.speed = 10.0;
        options.positionSigma = 2.0;
        options.headingSigma = 2.0;
        options.seed = 7;
        return networkgen::MakeTrace(Grid(), row, options);
    }();
    return fixes;
}

void BM_CheckDeviation(benchmark::State& state)
{
    const auto held = static_cast<size_t>(state.range(0));
    const networkgen::Network& grid = Grid();
    StartMatcher(grid, MM_USE_FREE);
    dev_ResetCalls();

    const networkgen::Path path = networkgen::GridSerpentine(kNodes, kNodes, kRouteLegs);
    std::vector<int32_t> links;
    std::vector<int32_t> lengths;
    for (const networkgen::Leg& leg : path) {
        links.push_back(leg.segment);
        lengths.push_back(kBlock);
    }
    std::vector<int32_t> times(links.size(), 10);
    std::vector<uint8_t> bytes(links.size(), 0);
    std::vector<int32_t*> items(links.size(), nullptr);
    const std::vector<networkgen::Vertex> first = networkgen::TravelShape(grid, path.front());
    const std::vector<networkgen::Vertex> last = networkgen::TravelShape(grid, path.back());
    POINT startConn[2]{{first.front().x, first.front().y}, {first.front().x, first.front().y}};
    POINT endConn[2]{{last.back().x, last.back().y}, {last.back().x, last.back().y}};

    CRouteDeviator deviator;
    deviator.SetThemeName("Roads");
    deviator.SetRoute({ROUTEPOINT{}, ROUTEPOINT{}}, static_cast<int32_t>(links.size()), links.data(), lengths.data(),
                      times.data(), 2, 2, startConn, endConn, bytes.data(), items.data(), bytes.data(), 10, 10.0f,
                      1.0f);
    deviator.OnRouteMatch(links.front(), first.front().x, first.front().y);
    const std::vector<networkgen::Fix>& fixes = RowTrace();
    // Fixes nearer than 5 to the last kept one are not kept: go on to the
    // next.
    for (size_t i = 0; deviator.m_vecSamples.size() < held && i < fixes.size(); ++i) {
        deviator.AddOffRouteSample(dev_Sample(fixes[i].x, fixes[i].y, fixes[i].heading, 60.0f));
    }
    const std::vector<tagGPSSIGNAL> samples = deviator.m_vecSamples;
    if (samples.size() != held) {
        state.SkipWithError("samples not kept");
        return;
    }

    int64_t reported = 0;
    for (auto _ : state) {
        deviator.m_vecSamples = samples;
        reported += deviator.CheckDeviation() ? 1 : 0;
    }
    MAPMATCHERLIB_Release();
    if (reported != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a check did not report the deviation");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(held));
    state.SetLabel(std::to_string(grid.Segments().size()) + " streets, " + std::to_string(held) + " samples");
}
BENCHMARK(BM_CheckDeviation)->Arg(11)->Arg(50)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
