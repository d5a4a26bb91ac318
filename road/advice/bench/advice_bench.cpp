// The static instruction list of 2,000 way-description records of every
// kind over the sample settings (standard output, where each record leaves
// its traces, goes to /dev/null meanwhile): the rate is in records per
// second. The path plans of a route of 32,767 links with 20 via points: the
// time is per route, the rate in links per second.
#include "road/advice/ADVICEGEN.h"
#include "tools/inifiles/inifiles.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// The generator over the sample settings, in a folder removed at the end.
class SampleGenerator {
public:
    SampleGenerator()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_advice_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        folder_ = pattern;
        const std::string path = folder_ + "/rg_configuresettings.ini";
        std::ofstream(path) << inifiles_Text(inifiles_ConfigureSettings());
        ADVICEGEN_Create(path, "roads");
    }
    ~SampleGenerator()
    {
        ADVICEGEN_Destroy();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

// Standard output to /dev/null while it lives.
class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

void StaticInstructions2000Records(benchmark::State& state)
{
    SampleGenerator generator;
    // Codes of every kind: crossings, location words, roundabouts, via
    // points, T-junctions, forks, highways, road changes, U-turns.
    const uint8_t codes[][3] = {{0, 0, 3},   {0, 0, 6},   {19, 0, 4},  {21, 20, 10}, {17, 3, 9},  {16, 0, 2},
                                {23, 0, 9},  {22, 31, 7}, {24, 91, 4}, {25, 26, 6},  {27, 90, 5}, {29, 28, 6},
                                {29, 0, 6},  {0, 18, 8},  {0, 0, 11},  {0, 0, 12}};
    std::mt19937 random(104);
    std::vector<ROUTESECTION> records(2000);
    for (size_t i = 0; i < records.size(); ++i) {
        ROUTESECTION& r = records[i];
        const uint8_t* c = codes[random() % std::size(codes)];
        r.manoeuvre = c[0];
        r.qualifier = c[1];
        r.direction = i == 0 ? 0 : i + 1 == records.size() ? 1 : c[2];
        r.length = static_cast<int32_t>(random() % 20000);
        r.roadName.Set(i % 5 == 0 ? "  " : ("Road " + std::to_string(i)).c_str());
        r.roadNumber.Set(("B" + std::to_string(i % 300)).c_str());
        r.firstLinkIndex = static_cast<uint16_t>(i * 3);
        r.lastLinkIndex = static_cast<int16_t>(i * 3 + 2);
    }
    int16_t count = static_cast<int16_t>(records.size());
    QuietOutput quiet;
    for (auto _ : state) {
        std::vector<MYSTRING> list;
        list.reserve(records.size());
        ADVICEGEN_GetStaticInstructions(records.data(), &count, &list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(StaticInstructions2000Records)->Unit(benchmark::kMillisecond);

void PathPlans32767LinksWith20ViaPoints(benchmark::State& state)
{
    SampleGenerator generator;
    constexpr int32_t kLinks = 32767;
    constexpr int kViaPoints = 20;
    std::vector<int32_t> ids;
    std::vector<int32_t> lengths;
    std::vector<int32_t> times;
    std::mt19937 random(2089);
    // 21 legs of 1,560 links (the last of 1,567), each via point's link
    // twice in a row: it ends one leg and begins the next.
    for (int32_t id = 1000; static_cast<int32_t>(ids.size()) < kLinks; ++id) {
        ids.push_back(id);
        if (ids.size() % 1560 == 0 && ids.size() <= 1560 * kViaPoints) {
            ids.push_back(id);
        }
    }
    for (int32_t i = 0; i < kLinks; ++i) {
        lengths.push_back(static_cast<int32_t>(20 + random() % 400));
        times.push_back(static_cast<int32_t>(2 + random() % 30));
    }
    const POINT shape[] = {{0, 0}, {10, 10}};
    std::vector<const POINT*> shapes(kViaPoints + 1, shape);
    std::vector<int16_t> shapeCounts(kViaPoints + 1, 2);
    PATHPLAN route;
    route.linkIds = ids.data();
    route.startShapes = shapes.data();
    route.endShapes = shapes.data();
    route.linkLengths = lengths.data();
    route.linkTravelTimes = times.data();
    route.linkCount = kLinks;
    route.startShapeCounts = shapeCounts.data();
    route.endShapeCounts = shapeCounts.data();
    route.routePointCount = kViaPoints + 2;
    QuietOutput quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ADVICEGEN_InitPathPlans(&route));
    }
    if (g_adviceGenerator->legLinkCounts.size() != kViaPoints + 1 || g_adviceGenerator->legLinkCounts[0] != 1560 ||
        g_adviceGenerator->pathPlans.back().linkCount != kLinks - 1560 * kViaPoints) {
        state.SkipWithError("the route does not have its 21 legs");
    }
    state.SetItemsProcessed(state.iterations() * kLinks);
}
BENCHMARK(PathPlans32767LinksWith20ViaPoints)->Unit(benchmark::kMicrosecond);

} // namespace
